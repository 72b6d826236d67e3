// The items of list boxes and combo boxes.
#include <algorithm>

#include "platform/controls/listbox_impl.h"
#include "platform/text_util.h"

namespace win::detail {
namespace {

// Keeps the items and the selection of a list box or combo box and answers the messages about
// them. The caller passes its own message numbers to answer, which picks the matching operation,
// so one implementation serves both controls. Indexes start at 0, and -1 stands for no selection,
// a bad index or a failed search. Inserting and removing shift the selection so that it stays on
// the same item.
bool less_nocase(const std::string& a, const std::string& b)
{
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return ascii_upper(x) < ascii_upper(y); });
}

} // namespace

// The binary search needs items already in order, while insert places an item wherever it is told,
// sorted or not. Equal texts keep their order of arrival: adding "APPLE" to "Apple", "pear" gives
// index 1.
intptr_t ItemList::add(std::string text)
{
  size_t at = items.size();
  if (sorted)
    at = static_cast<size_t>(std::upper_bound(items.begin(), items.end(), text,
                                              [](const std::string& t, const ListItem& i) { return less_nocase(t, i.text); }) -
                             items.begin());
  return insert(static_cast<intptr_t>(at), std::move(text));
}

intptr_t ItemList::insert(intptr_t index, std::string text)
{
  if (index < 0)
    index = static_cast<intptr_t>(items.size());
  if (index > static_cast<intptr_t>(items.size()))
    return -1;
  items.insert(items.begin() + index, ListItem{std::move(text), 0});
  // A negative index has become the end of the list by now, so a selection of -1 never passes this
  // test. With item 2 selected, inserting at 1 moves the selection to 3.
  if (selection >= index)
    selection++;
  return index;
}

intptr_t ItemList::remove(intptr_t index)
{
  if (!valid(index))
    return -1;
  items.erase(items.begin() + index);
  if (selection == index)
    selection = -1;
  else if (selection > index)
    selection--;
  return static_cast<intptr_t>(items.size());
}

intptr_t ItemList::find_exact(intptr_t start, std::string_view text) const
{
  const auto n = static_cast<intptr_t>(items.size());
  // The search begins after start, wraps round and tries start itself last: with 3 items and start
  // 1 the order is 2, 0, 1. A negative start begins at item 0, and an empty list skips the loop
  // and so the division by zero.
  for (intptr_t k = 1; k <= n; ++k) {
    const intptr_t i = ((start < 0 ? -1 : start) + k) % n;
    if (equal_nocase(items[static_cast<size_t>(i)].text, text))
      return i;
  }
  return -1;
}

// Searching again from the last hit finds the next item with that first letter, so repeated calls
// cycle through them. Items with empty text never match.
intptr_t ItemList::find_prefix(intptr_t start, char c) const
{
  const auto n = static_cast<intptr_t>(items.size());
  for (intptr_t k = 1; k <= n; ++k) {
    const intptr_t i = ((start < 0 ? -1 : start) + k) % n;
    const std::string& t = items[static_cast<size_t>(i)].text;
    if (!t.empty() && ascii_upper(t[0]) == ascii_upper(c))
      return i;
  }
  return -1;
}

bool ItemList::answer(const ItemMessages& kind, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  const auto index = static_cast<intptr_t>(wParam);
  // Called only for adding and inserting, because for other messages lParam may be a plain value
  // or an output buffer instead of a text.
  const auto text = [&]() { return lParam ? std::string(reinterpret_cast<LPCSTR>(lParam)) : std::string(); };
  if (message == kind.add)
    *result = add(text());
  else if (message == kind.insert)
    *result = insert(index, text());
  else if (message == kind.remove)
    *result = remove(index);
  else if (message == kind.reset) {
    items.clear();
    selection = -1;
    *result = 0;
  } else if (message == kind.set_selection) {
    // An index out of range clears the selection and answers -1.
    selection = valid(index) ? index : -1;
    *result = valid(index) ? index : -1;
  } else if (message == kind.get_selection)
    *result = selection;
  else if (message == kind.get_text)
    *result = copy_text(index, lParam);
  else if (message == kind.text_length)
    *result = text_length(index);
  else if (message == kind.count)
    *result = static_cast<LRESULT>(items.size());
  else if (message == kind.get_data)
    *result = data(index);
  else if (message == kind.set_data)
    *result = set_data(index, lParam) ? 0 : -1;
  else if (message == kind.find_exact)
    *result = lParam ? find_exact(index, reinterpret_cast<LPCSTR>(lParam)) : -1;
  else
    return false;
  return true;
}

// No size is passed, so the buffer must have room for text_length plus one for the terminator.
intptr_t ItemList::copy_text(intptr_t index, LPARAM buffer) const
{
  if (!valid(index) || !buffer)
    return -1;
  const std::string& t = items[static_cast<size_t>(index)].text;
  char* out = reinterpret_cast<char*>(buffer);
  std::copy(t.begin(), t.end(), out);
  out[t.size()] = '\0';
  return static_cast<intptr_t>(t.size());
}

intptr_t ItemList::text_length(intptr_t index) const
{
  return valid(index) ? static_cast<intptr_t>(items[static_cast<size_t>(index)].text.size()) : -1;
}

// A stored value of -1 cannot be told from a bad index by this result.
intptr_t ItemList::data(intptr_t index) const { return valid(index) ? items[static_cast<size_t>(index)].data : -1; }

bool ItemList::set_data(intptr_t index, LPARAM value)
{
  if (!valid(index))
    return false;
  items[static_cast<size_t>(index)].data = value;
  return true;
}

} // namespace win::detail
