// A list box and a combo box that answer the catalogue's messages as the platform's
// sorted controls do (case-insensitive text order), for the catalogue's port.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

struct FakeItem {
  std::string text;
  intptr_t data = 0;
  bool operator==(const FakeItem&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const FakeItem& item)
{
  return out << '"' << item.text << "\" " << item.data;
}

struct FakeControl {
  std::vector<FakeItem> items;
  intptr_t selection = -1;
};

// The port's send_message over FakeControl windows.
intptr_t fake_send_message(void* control, uint32_t message, uintptr_t wparam, intptr_t lparam);
// The menu commands the catalogue greyed, for the port's grey_menu_item.
extern std::vector<int> greyed_commands;
void fake_grey_menu_item(int command);
