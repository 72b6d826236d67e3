/*
 * Keeps bitmap bytes in a table by name and hands out each entry's address as both the resource
 * handle and the loaded handle. Registration fills the table and FindResource turns a name into an
 * address. The later calls search the table for that address before they use it, so an unknown
 * handle is compared but not dereferenced.
 */
#include "platform/resource_data.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/text_util.h"

namespace win {
namespace {

struct Resource {
  std::vector<uint8_t> bytes;
};

struct NoCase {
  bool operator()(const std::string& a, const std::string& b) const
  {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return detail::ascii_upper(x) < detail::ascii_upper(y);
    });
  }
};

// Each resource keeps its address for the program's life: handles are these addresses.
std::map<std::string, std::unique_ptr<Resource>, NoCase>& bitmaps()
{
  static std::map<std::string, std::unique_ptr<Resource>, NoCase> table;
  return table;
}

Resource* known(const void* handle)
{
  for (const auto& [name, resource] : bitmaps()) {
    if (resource.get() == handle)
      return resource.get();
  }
  return nullptr;
}

} // namespace

bool RegisterBitmapResource(LPCSTR name, std::span<const uint8_t> packed_dib)
{
  if (name == nullptr || packed_dib.empty())
    return false;
  // A repeated name finds its old slot and refills the same Resource, so handles obtained earlier
  // now lead to the new bytes.
  auto& slot = bitmaps()[name];
  if (!slot)
    slot = std::make_unique<Resource>();
  slot->bytes.assign(packed_dib.begin(), packed_dib.end());
  return true;
}

HRSRC FindResource(HINSTANCE, LPCSTR name, LPCSTR type)
{
  // Types are numbers held in a pointer, so they are compared as pointers. A name below 0x10000 is
  // a numeric identifier too, and must be refused before the lookup reads it as a string.
  if (type != RT_BITMAP || name == nullptr || reinterpret_cast<uintptr_t>(name) < 0x10000)
    return nullptr;
  const auto it = bitmaps().find(name);
  return it == bitmaps().end() ? nullptr : reinterpret_cast<HRSRC>(it->second.get());
}

HGLOBAL LoadResource(HINSTANCE, HRSRC resource)
{
  return known(resource) ? reinterpret_cast<HGLOBAL>(resource) : nullptr;
}

const void* LockResource(HGLOBAL loaded)
{
  const Resource* r = known(loaded);
  return r ? r->bytes.data() : nullptr;
}

DWORD SizeofResource(HINSTANCE, HRSRC resource)
{
  const Resource* r = known(resource);
  return r ? static_cast<DWORD>(r->bytes.size()) : 0;
}

} // namespace win

namespace win::test {

void clear_data_resources() { bitmaps().clear(); }

} // namespace win::test
