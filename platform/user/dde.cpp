// DDE messages between processes. The message travels over the program link with what its words
// name: the texts of atoms and the bytes of blocks, which the receiving side turns into atoms and
// blocks of its own.
#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "platform/atom.h"
#include "platform/global_mem.h"
#include "platform/user/dde.h"
#include "platform/user/dde_impl.h"
#include "platform/user/ipc_impl.h"
#include "platform/user/window_impl.h"

namespace win::detail {
namespace {

enum class Kind : uint8_t { VALUE, ATOM, BLOCK };

// One word of the long parameter: a plain value, an atom by its text, or a block by its bytes
// (value: the sender's handle of it).
struct Word {
  Kind kind = Kind::VALUE;
  WORD value = 0;
  std::string text;
};

struct Carried {
  UINT message = 0;
  std::string sender;
  Word low;
  Word high;
};

// A block that came with a message: the acknowledgement that returns it names the sender's own.
struct Copy {
  std::string sender;
  WORD origin;
};

std::map<WORD, Copy> copies;

void put_u32(std::string& out, uint32_t v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }

void put_text(std::string& out, const std::string& text)
{
  put_u32(out, static_cast<uint32_t>(text.size()));
  out += text;
}

std::string serialize(const Carried& c)
{
  std::string out;
  put_u32(out, c.message);
  put_text(out, c.sender);
  for (const Word* w : {&c.low, &c.high}) {
    put_u32(out, static_cast<uint32_t>(w->kind) << 16 | w->value);
    put_text(out, w->text);
  }
  return out;
}

class Reader {
public:
  explicit Reader(const std::string& data) : data_(data) {}
  bool u32(uint32_t* v)
  {
    if (data_.size() - at_ < sizeof *v)
      return false;
    std::memcpy(v, data_.data() + at_, sizeof *v);
    at_ += sizeof *v;
    return true;
  }
  bool text(std::string* t)
  {
    uint32_t n = 0;
    if (!u32(&n) || data_.size() - at_ < n)
      return false;
    *t = data_.substr(at_, n);
    at_ += n;
    return true;
  }
  bool done() const { return at_ == data_.size(); }

private:
  const std::string& data_;
  size_t at_ = 0;
};

std::optional<Carried> parse(const std::string& data)
{
  Reader r(data);
  Carried c;
  uint32_t message = 0;
  if (!r.u32(&message) || !r.text(&c.sender))
    return std::nullopt;
  c.message = message;
  for (Word* w : {&c.low, &c.high}) {
    uint32_t packed = 0;
    if (!r.u32(&packed) || !r.text(&w->text) || (packed >> 16) > static_cast<uint32_t>(Kind::BLOCK))
      return std::nullopt;
    w->kind = static_cast<Kind>(packed >> 16);
    w->value = static_cast<WORD>(packed);
  }
  if (!r.done() || !dde_is_carried(c.message))
    return std::nullopt;
  return c;
}

std::optional<Word> atom_word(WORD atom)
{
  if (atom == 0)
    return Word{};
  char name[256];
  if (GlobalGetAtomName(atom, name, sizeof name) == 0)
    return std::nullopt;
  return Word{Kind::ATOM, atom, name};
}

std::optional<Word> block_word(WORD handle)
{
  const HGLOBAL block = global_handle_from_word(handle);
  if (!(GlobalFlags(block) & GMEM_DDESHARE))
    return std::nullopt;
  const auto* bytes = static_cast<const char*>(GlobalLock(block));
  if (!bytes)
    return std::nullopt;
  Word w{Kind::BLOCK, handle, std::string(bytes, GlobalSize(block))};
  GlobalUnlock(block);
  return w;
}

// The high word of a posted acknowledgement: the receiver's own block when it returns one that
// came from it, else an atom or a plain value.
Word returned_word(WORD high, const std::string& target)
{
  if (const auto it = copies.find(high); it != copies.end() && it->second.sender == target)
    return Word{Kind::VALUE, it->second.origin, {}};
  if (std::optional<Word> atom = atom_word(high); atom && high != 0)
    return *atom;
  return Word{Kind::VALUE, high, {}};
}

// The message in carried form, by its published layout; nothing for a message or a word that
// cannot travel.
std::optional<Carried> pack(UINT message, WPARAM wParam, LPARAM lParam, bool post, const std::string& target)
{
  Carried c;
  c.message = message;
  c.sender = ipc_address_of(reinterpret_cast<HWND>(wParam));
  if (c.sender.empty())
    return std::nullopt;
  const WORD low = LOWORD(static_cast<uintptr_t>(lParam));
  const WORD high = HIWORD(static_cast<uintptr_t>(lParam));
  std::optional<Word> l = Word{Kind::VALUE, low, {}};
  std::optional<Word> h = Word{Kind::VALUE, high, {}};
  switch (message) {
  case WM_DDE_INITIATE:
    if (post)
      return std::nullopt;
    l = atom_word(low);
    h = atom_word(high);
    break;
  case WM_DDE_ACK:
    if (!post) {
      l = atom_word(low);
      h = atom_word(high);
    } else {
      h = returned_word(high, target);
    }
    break;
  case WM_DDE_EXECUTE:
    if (!post)
      return std::nullopt;
    h = block_word(high);
    break;
  case WM_DDE_DATA:
    if (!post)
      return std::nullopt;
    l = atom_word(low);
    h = block_word(high);
    break;
  case WM_DDE_TERMINATE:
    break;
  default:
    return std::nullopt;
  }
  if (!l || !h)
    return std::nullopt;
  c.low = *l;
  c.high = *h;
  return c;
}

// Turns a carried word into one of this process; atoms made for a sent message are listed so that
// they go when the call returns.
WORD materialize(const Word& w, const std::string& sender, std::vector<ATOM>* made_atoms)
{
  switch (w.kind) {
  case Kind::ATOM: {
    const ATOM atom = GlobalAddAtom(w.text.c_str());
    made_atoms->push_back(atom);
    return atom;
  }
  case Kind::BLOCK: {
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(w.text.size()));
    void* bytes = GlobalLock(block);
    if (!bytes)
      return 0;
    std::memcpy(bytes, w.text.data(), w.text.size());
    GlobalUnlock(block);
    copies[global_handle_word(block)] = {sender, w.value};
    return global_handle_word(block);
  }
  case Kind::VALUE:
    break;
  }
  return w.value;
}

// What the sender gives up once a posted message has arrived: a data block and its item atom pass
// to the receiver, and a block that came from the receiver goes back to it.
void after_post(const Carried& c, WPARAM, LPARAM lParam)
{
  const WORD low = LOWORD(static_cast<uintptr_t>(lParam));
  const WORD high = HIWORD(static_cast<uintptr_t>(lParam));
  if (c.message == WM_DDE_DATA) {
    GlobalFree(global_handle_from_word(high));
    GlobalDeleteAtom(low);
  }
  if (c.message == WM_DDE_ACK && copies.contains(high) && c.high.kind == Kind::VALUE && c.high.value == copies[high].origin) {
    GlobalFree(global_handle_from_word(high));
    copies.erase(high);
  }
}

} // namespace

bool dde_is_carried(UINT message)
{
  return message == WM_DDE_INITIATE || message == WM_DDE_TERMINATE || message == WM_DDE_ACK ||
         message == WM_DDE_DATA || message == WM_DDE_EXECUTE;
}

LRESULT dde_send_remote(HWND remote, UINT message, WPARAM wParam, LPARAM lParam)
{
  const std::string target = ipc_address_of(remote);
  const std::optional<Carried> c = pack(message, wParam, lParam, false, target);
  LRESULT result = 0;
  if (!c || !ipc_carry(target, false, serialize(*c), &result))
    return 0;
  return result;
}

BOOL dde_post_remote(HWND remote, UINT message, WPARAM wParam, LPARAM lParam)
{
  const std::string target = ipc_address_of(remote);
  const std::optional<Carried> c = pack(message, wParam, lParam, true, target);
  LRESULT ignored = 0;
  if (!c || !ipc_carry(target, true, serialize(*c), &ignored))
    return FALSE;
  after_post(*c, wParam, lParam);
  return TRUE;
}

LRESULT dde_broadcast(UINT message, WPARAM wParam, LPARAM lParam)
{
  for (HWND hwnd : std::vector<HWND>(top_level_windows())) {
    if (const Window* w = window_get(hwnd); w && !w->destroying)
      w->proc(hwnd, message, wParam, lParam);
  }
  if (message == WM_DDE_INITIATE) {
    for (const std::string& address : ipc_other_addresses())
      dde_send_remote(ipc_window_at(address), message, wParam, lParam);
  }
  return 0;
}

bool dde_deliver(HWND target, bool post, const std::string& data, LRESULT* result)
{
  const std::optional<Carried> c = parse(data);
  if (!c || !window_get(target))
    return false;
  const HWND sender = ipc_window_at(c->sender);
  std::vector<ATOM> made_atoms;
  const WORD low = materialize(c->low, c->sender, &made_atoms);
  const WORD high = materialize(c->high, c->sender, &made_atoms);
  const WPARAM wParam = reinterpret_cast<WPARAM>(sender);
  const LPARAM lParam = MAKELPARAM(low, high);
  if (post)
    return PostMessage(target, c->message, wParam, lParam) != FALSE;
  *result = SendMessage(target, c->message, wParam, lParam);
  for (const ATOM atom : made_atoms)
    GlobalDeleteAtom(atom);
  return true;
}

void dde_reset() { copies.clear(); }

} // namespace win::detail
