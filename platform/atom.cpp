/*
 * Keeps a counted table of texts in a map ordered by atom number. Adding a known text raises its
 * count and gives the same atom, so each add needs its own delete before the entry goes. Lookups
 * by text scan the entries, lookups by number use the map's key.
 */
#include "platform/atom.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "platform/text_util.h"

namespace {

constexpr win::ATOM FIRST = 0xC000;
constexpr size_t MAX_NAME = 255;

struct Entry {
  std::string name;
  int count;
};

std::map<win::ATOM, Entry> atoms;

std::map<win::ATOM, Entry>::iterator find_name(const char* name)
{
  return std::find_if(atoms.begin(), atoms.end(),
                      [name](const auto& entry) { return win::detail::equal_nocase(entry.second.name, name); });
}

} // namespace

namespace win {

ATOM GlobalAddAtom(LPCSTR name)
{
  if (!name || !*name || std::strlen(name) > MAX_NAME)
    return 0;
  if (const auto it = find_name(name); it != atoms.end()) {
    it->second.count++;
    return it->first;
  }
  // The counter is wider than an atom: a 16-bit one would wrap from 0xFFFF to 0 and never end the
  // loop. The lowest free number wins, so deleted ones are used again.
  for (uint32_t atom = FIRST; atom <= 0xFFFF; ++atom) {
    if (!atoms.contains(static_cast<ATOM>(atom))) {
      atoms[static_cast<ATOM>(atom)] = {name, 1};
      return static_cast<ATOM>(atom);
    }
  }
  return 0;
}

ATOM GlobalDeleteAtom(ATOM atom)
{
  const auto it = atoms.find(atom);
  if (it == atoms.end())
    return atom;
  if (--it->second.count == 0)
    atoms.erase(it);
  return 0;
}

ATOM GlobalFindAtom(LPCSTR name)
{
  if (!name)
    return 0;
  const auto it = find_name(name);
  return it == atoms.end() ? 0 : it->first;
}

UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size)
{
  const auto it = atoms.find(atom);
  if (it == atoms.end() || !buffer || size <= 0)
    return 0;
  // One byte is kept for the NUL: size 5 cuts "System" to "Syst" and returns 4.
  const size_t n = std::min(it->second.name.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, it->second.name.data(), n);
  buffer[n] = '\0';
  return static_cast<UINT>(n);
}

} // namespace win

namespace win::test {

int global_atoms_in_use() { return static_cast<int>(atoms.size()); }

void reset_global_atoms() { atoms.clear(); }

} // namespace win::test
