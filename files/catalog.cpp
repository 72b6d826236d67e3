// The catalogue: one entry per level-set file of \QLVRL, in listing order, and the
// current entry, whose high-score table is the one in memory.
#include "files/catalog.h"

#include <string>
#include <string_view>
#include <vector>

#include "files/catalog_impl.h"
#include "files/highscore_file.h"
#include "files/highscore_file_impl.h"
#include "files/levelset.h"
#include "files/levelset_impl.h"
#include "files/options_impl.h"
#include "files/paths.h"
#include "files/paths_impl.h"
#include "platform/controls/combobox.h"
#include "platform/controls/listbox.h"
#include "platform/dir_list.h"
#include "platform/profile.h"
#include "rules/flow.h"
#include "rules/game_records.h"
#include "rules/random.h"
#include "shell/commands.h"

namespace {

// Copied from the title record in files/levelset.cpp when a file is listed, because the next
// header read overwrites that record. load_current_entry later puts back the title, play mode and
// challenge; the description is served from here.
struct CatalogEntry {
  uint32_t music_source;  // the MusicSource it is listed under
  int8_t play_mode;
  int8_t challenge;       // 0 Easy, 1 Harder, 2 Hardest
  std::string file_name;  // as the folder lists it
  std::string title;
  std::string description;
};

using win::CB_ADDSTRING;
using win::CB_ERR;
using win::CB_FINDSTRINGEXACT;
using win::CB_GETCOUNT;
using win::CB_GETLBTEXT;
using win::CB_GETLBTEXTLEN;
using win::CB_RESETCONTENT;
using win::CB_SETCURSEL;
using win::LB_ADDSTRING;
using win::LB_DELETESTRING;
using win::LB_GETCOUNT;
using win::LB_GETITEMDATA;
using win::LB_GETTEXT;
using win::LB_GETTEXTLEN;
using win::LB_INSERTSTRING;
using win::LB_RESETCONTENT;
using win::LB_SETITEMDATA;

constexpr char LEVEL_SET_FOLDER[] = "\\QLVRL";
constexpr int NO_ENTRY = -1;
constexpr int ALL_PLAY_MODES = 3;

CatalogPort port{};
std::vector<CatalogEntry> entries;
int current = NO_ENTRY;
int remembered = NO_ENTRY;
std::vector<std::string> win_pictures;
// Owns the text that catalog_pick_win_picture returns, which therefore lasts until the next pick.
std::string win_picture;

intptr_t send(void* control, uint32_t message, uintptr_t wparam = 0, intptr_t lparam = 0)
{
  return port.send_message(control, message, wparam, lparam);
}

intptr_t send_text(void* control, uint32_t message, uintptr_t wparam, const std::string& text)
{
  return send(control, message, wparam, reinterpret_cast<intptr_t>(text.c_str()));
}

// The text of item index, through a buffer of the length the control reports.
std::string item_text(void* control, uint32_t length_message, uint32_t text_message, int index)
{
  const intptr_t length = send(control, length_message, static_cast<uintptr_t>(index));
  // LB_ERR and CB_ERR are negative, so an index out of range gives an empty text.
  if (length < 0)
    return std::string();
  // The reported length leaves out the NUL: 5 characters need 6 bytes, and the resize then cuts at
  // that NUL, back to 5.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  send(control, text_message, static_cast<uintptr_t>(index), reinterpret_cast<intptr_t>(text.data()));
  text.resize(text.find('\0'));
  return text;
}

// Compares bytes exactly, case included, and takes the first of equal titles, so a later entry
// with the same title cannot be reached by title.
int find_title(std::string_view title)
{
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].title == title)
      return static_cast<int>(i);
  return NO_ENTRY;
}

// The level set in play becomes the current entry's.
void load_current_entry()
{
  const CatalogEntry& e = entries[current];
  levelset_set_path(path_build(LEVEL_SET_FOLDER, e.file_name.c_str()));
  levelset_set_title(e.title.c_str());
  levelset_set_play_mode(e.play_mode);
  levelset_set_challenge(e.challenge);
}

// The title the last exit stored; its leading blank was stored as '_'.
std::string last_game_played()
{
  char title[TITLE_FIELD];
  win::GetPrivateProfileString(OPTIONS_SECTION, LAST_GAME_KEY, "", title, sizeof title, options_ini_path(path_buffer));
  if (title[0] == '_')
    title[0] = ' ';
  return title;
}

// Without the last game played, the Quickening level set whose title is smallest in
// byte order; the first listed of equal titles.
bool better_default(const CatalogEntry& candidate, int selection)
{
  return candidate.play_mode == MODE_QUICKENING && (selection == NO_ENTRY || candidate.title < entries[selection].title);
}

} // namespace

void catalog_set_port(const CatalogPort& p) { port = p; }

// Appends to entries without clearing them, so a second build needs catalog_free before it.
void catalog_build()
{
  const std::string last_game = last_game_played();
  int selection = NO_ENTRY;
  bool matched = false;
  for (const std::string& name : win::dir_list_files(path_build(LEVEL_SET_FOLDER, "*.qlv"))) {
    catalog_add_file(name.c_str(), LEVEL_SET_FOLDER, MUSIC_RHYTHM_LOOPS);
    if (matched)
      continue;
    if (entries.back().title == last_game) {
      selection = current;
      matched = true;
    } else if (better_default(entries.back(), selection)) {
      selection = current;
    }
  }

  // catalog_add_file left the last listed file current. Without this reset, the hiscore_write
  // inside catalog_select could store a changed table under that file's name; with no entry
  // current it writes nothing.
  current = NO_ENTRY;
  if (selection != NO_ENTRY) {
    if (matched)
      game_mark_selected();
    catalog_select(entries[selection].title.c_str());
  }
  win_pictures = win::dir_list_files(path_build("\\art\\win", "*.lbm"));
}

void catalog_add_file(const char* file_name, const char* subdirectory, uint32_t music_source)
{
  // A file whose header cannot be read is listed too: "MAZE.qlv" then gets the title "MAZE",
  // Quickening and Easy.
  levelset_read_header(file_name, subdirectory);
  entries.push_back({music_source, static_cast<int8_t>(levelset_play_mode()), static_cast<int8_t>(levelset_challenge()),
                     file_name, levelset_title(), levelset_description()});
  current = static_cast<int>(entries.size()) - 1;
}

void catalog_free()
{
  // A changed table has to be written before this, because hiscore_write has no file name once no
  // entry is current.
  win_pictures.clear();
  entries.clear();
  current = remembered = NO_ENTRY;
}

void catalog_fill_list(void* list_box, uint32_t music_source, int filter)
{
  if (port.send_message == nullptr)
    return;
  send(list_box, LB_RESETCONTENT);
  // The sorted list orders "A"/"B"/"C" + title by challenge, then by title ...
  for (const CatalogEntry& e : entries) {
    if (e.music_source != music_source || (filter != ALL_PLAY_MODES && e.play_mode != filter))
      continue;
    // A Harder "Maze" goes in as "BMaze", after "AZoo" and before "CAnt". The returned position is
    // used at once, since later additions can shift it.
    const intptr_t item = send_text(list_box, LB_ADDSTRING, 0, static_cast<char>('A' + e.challenge) + e.title);
    send(list_box, LB_SETITEMDATA, static_cast<uintptr_t>(item), e.challenge);
  }
  // ... and each item then loses its letter in place.
  const intptr_t count = send(list_box, LB_GETCOUNT);
  for (int i = 0; i < count; ++i) {
    // Read before the deletion, which takes the item data with it.
    const intptr_t data = send(list_box, LB_GETITEMDATA, static_cast<uintptr_t>(i));
    const std::string text = item_text(list_box, LB_GETTEXTLEN, LB_GETTEXT, i);
    send(list_box, LB_DELETESTRING, static_cast<uintptr_t>(i));
    // LB_INSERTSTRING does not sort, so the order by challenge survives. substr(1) would throw on
    // an empty text, hence the test.
    send_text(list_box, LB_INSERTSTRING, static_cast<uintptr_t>(i), text.empty() ? text : text.substr(1));
    send(list_box, LB_SETITEMDATA, static_cast<uintptr_t>(i), data);
  }
}

void catalog_fill_combo(void* combo_box, int kind)
{
  if (port.send_message == nullptr)
    return;
  send(combo_box, CB_RESETCONTENT);
  for (const CatalogEntry& e : entries) {
    if (e.play_mode == kind || (kind == MODE_QUICKENING && e.play_mode == MODE_LONGEVITY))
      send_text(combo_box, CB_ADDSTRING, 0, e.title);
  }
  if (current != NO_ENTRY) {
    // Start index -1 searches the whole list. When the current entry is of the other kind and its
    // title is absent, the first item takes over below.
    const intptr_t item = send_text(combo_box, CB_FINDSTRINGEXACT, static_cast<uintptr_t>(-1), entries[current].title);
    if (item != CB_ERR) {
      send(combo_box, CB_SETCURSEL, static_cast<uintptr_t>(item));
      return;
    }
  }
  if (send(combo_box, CB_GETCOUNT) <= 0)
    return;
  send(combo_box, CB_SETCURSEL, 0);
  // Setting the selection from code sends no change notification, so the entry is made current
  // explicitly. That writes the old table and reads the new one.
  catalog_select(item_text(combo_box, CB_GETLBTEXTLEN, CB_GETLBTEXT, 0).c_str());
}

void catalog_remember_current()
{
  hiscore_write();
  remembered = current;
}

void catalog_restore_current()
{
  if (remembered == current)
    return;
  // Unlike catalog_select, this does not write the table of the entry browsed last; the read below
  // replaces it.
  current = remembered;
  if (current != NO_ENTRY) {
    load_current_entry();
    hiscore_read();
    return;
  }
  if (port.grey_menu_item != nullptr)
    port.grey_menu_item(IDM_ReplayGame);
  // An empty path makes a later levelset_reload fail instead of loading the level set browsed
  // last.
  levelset_set_path("");
}

void catalog_select(const char* title)
{
  const int found = find_title(title);
  if (found == NO_ENTRY)
    return;
  // The order matters, since the file name comes from the current entry. Going from A.qlv to B.qlv
  // writes A.qhs, then reads B.qhs; changing current first would write A's table to B.qhs.
  hiscore_write();
  current = found;
  load_current_entry();
  hiscore_read();
}

int catalog_lists_title(const char* title) { return find_title(title) != NO_ENTRY ? 1 : 0; }

// The pointer goes into the entry's own string, so it ends with catalog_free and may end when an
// entry is added.
const char* catalog_description(const char* title)
{
  const int found = find_title(title);
  return found != NO_ENTRY ? entries[found].description.c_str() : "";
}

const char* catalog_current_title() { return current != NO_ENTRY ? entries[current].title.c_str() : nullptr; }
const char* catalog_current_file_name() { return current != NO_ENTRY ? entries[current].file_name.c_str() : nullptr; }

const char* catalog_pick_win_picture()
{
  if (win_pictures.empty()) {
    win_picture = "title.lbm";
  } else {
    win_picture = "win\\" + win_pictures[random_below(static_cast<int>(win_pictures.size()))];
  }
  return win_picture.c_str();
}
