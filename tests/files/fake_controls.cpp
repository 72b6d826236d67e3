/*
 * Answers list box and combo box messages from a plain vector of items, so that the catalogue can
 * fill its controls without a window. The control pointer passed with each message is really a
 * FakeControl, and messages of both kinds that do the same work share one branch. Added strings
 * are placed in sorted order and the index is returned, which the caller can use to attach data to
 * the item. Greyed menu commands are collected in one global list, which a test has to clear
 * itself.
 */
#include "fake_controls.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include <gtest/gtest.h>

std::vector<int> greyed_commands;

void fake_grey_menu_item(int command) { greyed_commands.push_back(command); }

namespace {

// When one text is the start of the other, the shorter comes first: "Moon" before "Moonlight". The
// casts keep bytes above 127 from reaching tolower as negative numbers, which it does not allow.
int compare_ignoring_case(const std::string& a, const std::string& b)
{
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    const int ca = std::tolower(static_cast<unsigned char>(a[i]));
    const int cb = std::tolower(static_cast<unsigned char>(b[i]));
    if (ca != cb)
      return ca < cb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Inserts before the first item that is greater, so equal texts stay in the order they were added.
intptr_t add_sorted(FakeControl& c, const char* text)
{
  const auto at = std::find_if(c.items.begin(), c.items.end(),
                               [&](const FakeItem& item) { return compare_ignoring_case(text, item.text) < 0; });
  const auto added = c.items.insert(at, {text, 0});
  return added - c.items.begin();
}

// The index is unsigned, so a -1 passed as wparam becomes a huge number and is refused too.
bool valid(const FakeControl& c, uintptr_t index) { return index < c.items.size(); }

intptr_t copy_text(const FakeControl& c, uintptr_t index, intptr_t buffer)
{
  if (!valid(c, index))
    return -1;
  // The buffer must have room for the text and its closing NUL; the length returned leaves the NUL
  // out.
  std::strcpy(reinterpret_cast<char*>(buffer), c.items[index].text.c_str());
  return static_cast<intptr_t>(c.items[index].text.size());
}

} // namespace

intptr_t fake_send_message(void* control, uint32_t message, uintptr_t wparam, intptr_t lparam)
{
  FakeControl& c = *static_cast<FakeControl*>(control);
  const char* text = reinterpret_cast<const char*>(lparam);
  switch (message) {
  case 0x0180:  // LB_ADDSTRING
  case 0x0143:  // CB_ADDSTRING
    return add_sorted(c, text);
  case 0x0181:  // LB_INSERTSTRING
    // Goes exactly where the caller says, without sorting; the index may be at most the number of
    // items.
    c.items.insert(c.items.begin() + static_cast<ptrdiff_t>(wparam), {text, 0});
    return static_cast<intptr_t>(wparam);
  case 0x0182:  // LB_DELETESTRING
    c.items.erase(c.items.begin() + static_cast<ptrdiff_t>(wparam));
    return static_cast<intptr_t>(c.items.size());
  case 0x0184:  // LB_RESETCONTENT
  case 0x014B:  // CB_RESETCONTENT
    c.items.clear();
    c.selection = -1;
    return 0;
  case 0x0189:  // LB_GETTEXT
  case 0x0148:  // CB_GETLBTEXT
    return copy_text(c, wparam, lparam);
  case 0x018A:  // LB_GETTEXTLEN
  case 0x0149:  // CB_GETLBTEXTLEN
    return valid(c, wparam) ? static_cast<intptr_t>(c.items[wparam].text.size()) : -1;
  case 0x018B:  // LB_GETCOUNT
  case 0x0146:  // CB_GETCOUNT
    return static_cast<intptr_t>(c.items.size());
  case 0x0199:  // LB_GETITEMDATA
    return valid(c, wparam) ? c.items[wparam].data : -1;
  case 0x019A:  // LB_SETITEMDATA
    if (!valid(c, wparam))
      return -1;
    c.items[wparam].data = lparam;
    return 0;
  case 0x014E:  // CB_SETCURSEL
    // An index out of range clears the selection and returns -1, as does asking for -1 on purpose.
    c.selection = valid(c, wparam) ? static_cast<intptr_t>(wparam) : -1;
    return c.selection;
  case 0x0158:  // CB_FINDSTRINGEXACT, from the start
    for (size_t i = 0; i < c.items.size(); ++i)
      if (compare_ignoring_case(text, c.items[i].text) == 0)
        return static_cast<intptr_t>(i);
    return -1;
  default:
    // A message not handled above fails the test instead of passing unnoticed with a made-up
    // answer.
    ADD_FAILURE() << "message " << message << " is not one the catalogue sends";
    return -1;
  }
}
