// The catalogue of level sets listed in \QLVRL and the current one, whose path,
// title record and high-score table are loaded; the win pictures of \art\win.
#pragma once

#include <cstdint>

// The list box and combo box that the catalogue fills, reached through their
// messages, and the main window's menu. The shell installs the real ones; tests
// stand in for the controls.
struct CatalogPort {
  // Sends message to a control with Windows' LB_ and CB_ values and results.
  intptr_t (*send_message)(void* control, uint32_t message, uintptr_t wparam, intptr_t lparam);
  // Greys a command of the main window's menu.
  void (*grey_menu_item)(int command);
};

void catalog_set_port(const CatalogPort& port);

// Lists every level set of \QLVRL and makes the last game played current (else the
// Quickening level set whose title comes first), and lists the win pictures.
void catalog_build();
void catalog_free();

// Fills a list box with the titles of one MusicSource and play mode (3: every play
// mode), ordered by challenge and then by title, each with its challenge as item data.
void catalog_fill_list(void* list_box, uint32_t music_source, int filter);
// Fills a combo box with the titles of kind 0 (Quickening and Longevity, best times)
// or 1 (Abundance, high scores) and selects the current one, else makes the first current.
void catalog_fill_combo(void* combo_box, int kind);
// Writes the current table and remembers the current entry, around the high-score
// dialog's browsing; the restore makes it current again and reads its table.
void catalog_remember_current();
void catalog_restore_current();

// Makes the entry of that title current; a title not in the catalogue changes nothing.
void catalog_select(const char* title);
// 1 when an entry has that title.
int catalog_lists_title(const char* title);
// The description of the entry of that title, or the empty text.
const char* catalog_description(const char* title);
// The current entry's title, or null when no entry is current.
const char* catalog_current_title();

// The picture to show after a won game, relative to "\art": "win\" and a name of a
// random picture of "\art\win", or "title.lbm" when there is none.
const char* catalog_pick_win_picture();
