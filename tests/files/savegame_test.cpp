// Saved games: the file, the two dialogs with the extension rule and the replace
// question, and the files that are refused without touching the game in progress.
#include <cstring>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data_files_fixture.h"
#include "files/levelset.h"
#include "files/savegame.h"
#include "flow_doubles.h"
#include "files/savegame_impl.h"
#include "rules/board.h"
#include "rules/flow.h"
#include "rules/game_records.h"
#include "tools/qgen/chunk_writer.h"

namespace {

// Arguments of one dialog call, copied as they arrived so that a test can check them once the call
// is over. folder is empty for a null pointer, which stays distinct from a pointer to an empty
// string.
struct DialogRun {
  bool save;
  std::string filter;                 // NULs and all
  std::optional<std::string> folder;  // the initial directory
  std::string starting_name;
  int size;
  uint32_t flags;
};

struct Answer {
  int ok;
  std::string name;
};

// The dialog functions below are free functions with nothing of their own to hold, so they share
// this one object. Answers are used up front to back, while runs and questions only grow until
// SetUp puts a new Script in place.
struct Script {
  std::deque<Answer> answers;
  std::vector<DialogRun> runs;
  std::vector<std::string> questions;
  int replace = 1;
} script;

// Stands in for both dialogs: records the call, then plays the next answer. A call with no answer
// left fails the test and acts as Cancel.
int scripted_dialog(bool save, const char* filter, const char* folder, char* name, int size, uint32_t flags)
{
  const char* end = filter;
  // The filter is a list of strings closed by an empty one, so a single NUL does not end it. The
  // loop stops at the first of two NULs in a row, and end + 2 takes in both.
  while (end[0] != '\0' || end[1] != '\0')
    ++end;
  // name is both input and output: its starting text has to be recorded before the answer is
  // written over it.
  script.runs.push_back({save, std::string(filter, end + 2),
                         folder != nullptr ? std::optional<std::string>(folder) : std::nullopt, name, size, flags});
  if (script.answers.empty()) {
    ADD_FAILURE() << "a dialog no answer was scripted for";
    return 0;
  }
  const Answer a = script.answers.front();
  script.answers.pop_front();
  std::snprintf(name, static_cast<size_t>(size), "%s", a.name.c_str());
  return a.ok;
}

int scripted_open(const char* filter, const char* folder, char* name, int size, uint32_t flags)
{
  return scripted_dialog(false, filter, folder, name, size, flags);
}

int scripted_save(const char* filter, const char* folder, char* name, int size, uint32_t flags)
{
  return scripted_dialog(true, filter, folder, name, size, flags);
}

int scripted_question(const char* name)
{
  script.questions.emplace_back(name);
  return script.replace;
}

// The memory image of the state, which is also the payload of a saved game. Comparing images
// covers each field without naming it.
std::vector<uint8_t> bytes_of(const GameState& g)
{
  const auto* p = reinterpret_cast<const uint8_t*>(&g);
  return {p, p + sizeof g};
}

// With the defaults this is a file the game accepts, provided the payload is sound; the refused
// cases change the payload, a tag or the version.
std::vector<uint8_t> saved_game_file(const std::vector<uint8_t>& payload, const char* tag = "QSVG", int version = 9,
                                     const char* chunk_tag = "QGST")
{
  return qgen::chunk_file_bytes({tag, version, {}, {{chunk_tag, payload, std::nullopt}}});
}

class SavegameTest : public DataFilesTest {
protected:
  void SetUp() override
  {
    DataFilesTest::SetUp();
    // script outlives each test, so answers or questions left by the one before must go.
    script = Script{};
    savegame_set_dialog_port({scripted_open, scripted_save, scripted_question});
    add_level_set("EASY1.QLV", "One", qgen::QUICKENING);
    folders.write_options_ini("[Options]\nInstall Directory=D:\\SCORES\n");
    std::filesystem::create_directories(dir.drive() / "SAVES");
    start_catalogue();
  }

  std::filesystem::path saves(const std::string& name) const { return dir.drive() / "SAVES" / name; }
  void write_save(const std::string& name, const std::vector<uint8_t>& bytes) const { dir.write("../SAVES/" + name, bytes); }

  static void answer(int ok, std::string name) { script.answers.push_back({ok, std::move(name)}); }
};

constexpr uint32_t OPEN_FLAGS = 0x1804;  // path and file must exist, no read-only box
constexpr uint32_t SAVE_FLAGS = 0x0804;  // path must exist, no read-only box; the replace question is ours

TEST_F(SavegameTest, WrittenGameIsReadBackWhole)
{
  game_state = sound_game();
  answer(1, "D:\\SAVES\\mygame");
  EXPECT_EQ(savegame_write(), SAVEGAME_OK);
  const std::vector<uint8_t> file = read_host_file(saves("mygame.QSG"));
  ASSERT_EQ(file.size(), 1959u);
  // The header is 12 bytes: file tag, version 9 as a word with the low byte first, chunk tag, and
  // the payload length 0x079B, which is 1,947. With the payload that makes 1,959 bytes.
  EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 12),
            (std::vector<uint8_t>{'Q', 'S', 'V', 'G', 9, 0, 'Q', 'G', 'S', 'T', 0x9B, 0x07}));
  EXPECT_EQ(std::vector<uint8_t>(file.begin() + 12, file.end()), bytes_of(sound_game()));

  // Later saves of the run write to the same file without asking.
  game_state.score = 99;
  EXPECT_EQ(savegame_write(), SAVEGAME_OK);
  EXPECT_EQ(script.runs.size(), 1u);

  // Cleared first, so that the comparison below can only hold if the read fills the state again.
  game_state = GameState{};
  answer(1, "D:\\SAVES\\mygame.QSG");
  EXPECT_EQ(savegame_read(), SAVEGAME_OK);
  GameState expected = sound_game();
  expected.score = 99;
  EXPECT_EQ(bytes_of(game_state), bytes_of(expected));
  EXPECT_EQ(flow_log.not_available, 0);
}

TEST_F(SavegameTest, DialogsShowTheSavedGameFilterAndStartInTheInstallDirectory)
{
  game_state = sound_game();
  answer(0, "");
  EXPECT_EQ(savegame_write(), SAVEGAME_NOT_DONE);  // cancelled: nothing written, nothing shown
  answer(1, "D:\\SAVES\\first");
  EXPECT_EQ(savegame_write(), SAVEGAME_OK);
  answer(0, "");
  EXPECT_EQ(savegame_read(), SAVEGAME_NOT_DONE);
  EXPECT_EQ(flow_log.not_available, 0);

  // The runs are, in order, a cancelled save, an accepted save and a cancelled open; the indexes
  // below rely on it.
  ASSERT_EQ(script.runs.size(), 3u);
  // The length is given because the text has NULs inside: 24 characters, a NUL, 5 characters and
  // two NULs make 32.
  const std::string filter("Saved Game Files (*.QSG)\0*.QSG\0\0", 32);
  for (const DialogRun& run : script.runs) {
    EXPECT_EQ(run.filter, filter);
    EXPECT_EQ(run.size, 260);
    EXPECT_EQ(run.starting_name, "");
  }
  EXPECT_EQ(script.runs[0].flags, SAVE_FLAGS);
  EXPECT_EQ(script.runs[2].flags, OPEN_FLAGS);
  // A cancelled dialog leaves the next in the install directory; after OK the platform's
  // dialog starts where it last was.
  EXPECT_EQ(script.runs[0].folder, "D:\\SCORES");
  EXPECT_EQ(script.runs[1].folder, "D:\\SCORES");
  EXPECT_EQ(script.runs[2].folder, std::nullopt);
}

TEST_F(SavegameTest, ExtensionIsAddedUnlessTheNameEndsInIt)
{
  // The extension counts as present in all capitals or all small letters, but not in mixed case:
  // mixed.Qsg becomes mixed.Qsg.QSG. A different extension is kept and added to.
  const struct {
    const char* typed;
    const char* written;
  } cases[] = {
    {"mygame", "mygame.QSG"},
    {"UPPER.QSG", "UPPER.QSG"},
    {"lower.qsg", "lower.qsg"},
    {"mixed.Qsg", "mixed.Qsg.QSG"},
    {"dotted.sav", "dotted.sav.QSG"},
  };
  game_state = sound_game();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    answer(1, std::string("D:\\SAVES\\") + c.typed);
    // The dialog is called directly because savegame_write stops asking once a game has been saved
    // under a name. It sets savegame_path, and the write that follows goes there with no second
    // dialog.
    ASSERT_EQ(savegame_save_dialog(), 1);
    EXPECT_EQ(savegame_path, std::string("D:\\SAVES\\") + c.written);
    EXPECT_EQ(savegame_write(), SAVEGAME_OK);
    EXPECT_TRUE(std::filesystem::exists(saves(c.written)));
  }
}

TEST_F(SavegameTest, ReplaceQuestionNamesTheFileThatIsWritten)
{
  const std::vector<uint8_t> old_file = saved_game_file(bytes_of(sound_game()));
  write_save("mygame.QSG", old_file);
  game_state = sound_game();
  game_state.score = 7;

  // No: the dialog opens again with the name as typed; then Cancel.
  script.replace = 0;
  // Two answers are needed: refusing the replacement leads back to the dialog, and only Cancel
  // there ends the attempt.
  answer(1, "D:\\SAVES\\mygame");
  answer(0, "");
  EXPECT_EQ(savegame_write(), SAVEGAME_NOT_DONE);
  // The question carries the completed name although the player typed it without .QSG; asking
  // about the typed name would miss the file that is in the way.
  EXPECT_EQ(script.questions, std::vector<std::string>{"D:\\SAVES\\mygame.QSG"});
  ASSERT_EQ(script.runs.size(), 2u);
  EXPECT_EQ(script.runs[1].starting_name, "D:\\SAVES\\mygame");
  EXPECT_EQ(read_host_file(saves("mygame.QSG")), old_file);

  script.replace = 1;
  answer(1, "D:\\SAVES\\mygame");
  EXPECT_EQ(savegame_write(), SAVEGAME_OK);
  EXPECT_EQ(read_host_file(saves("mygame.QSG")), saved_game_file(bytes_of(game_state)));

  // A new name asks nothing.
  answer(1, "D:\\SAVES\\fresh");
  ASSERT_EQ(savegame_save_dialog(), 1);
  // The two questions are the refused and the accepted one above; the new name added none.
  EXPECT_EQ(script.questions.size(), 2u);
}

TEST_F(SavegameTest, SaveAsAsksAgainAndMovesTheSavedGame)
{
  game_state = sound_game();
  answer(1, "D:\\SAVES\\first");
  EXPECT_EQ(savegame_write(), SAVEGAME_OK);
  answer(1, "D:\\SAVES\\second");
  EXPECT_EQ(savegame_save_as(), 1);
  EXPECT_EQ(savegame_ask_name, 0);
  EXPECT_TRUE(std::filesystem::exists(saves("second.QSG")));
  EXPECT_EQ(game_has_file(), 1);
  // The game's own title and roll calibration went in with it.
  const std::vector<uint8_t> file = read_host_file(saves("second.QSG"));
  GameState stored;
  ASSERT_EQ(file.size(), 12 + sizeof stored);
  std::memcpy(&stored, file.data() + 12, sizeof stored);
  EXPECT_STREQ(stored.title, "One");
  EXPECT_EQ(stored.roll_frames_flat, flow_log.roll_frames_flat);

  game_state.score = 5;
  EXPECT_EQ(savegame_write(), SAVEGAME_OK);  // a plain save now writes the new file
  EXPECT_EQ(script.runs.size(), 2u);
}

TEST_F(SavegameTest, RefusedFilesLeaveTheGameInProgress)
{
  using Edit = std::function<void(GameState&)>;
  // Applies an edit to an otherwise sound game and wraps it in a correct header, so that a refusal
  // must come from the check of the edited field.
  const auto edited = [](const Edit& edit) {
    GameState g = sound_game();
    edit(g);
    return saved_game_file(bytes_of(g));
  };
  std::vector<uint8_t> payload = bytes_of(sound_game());
  std::vector<uint8_t> cut = saved_game_file(payload);
  // Keeps the header and 1,000 of the 1,947 payload bytes, so the stated length promises more than
  // the file holds.
  cut.resize(12 + 1000);
  std::vector<uint8_t> longer = payload;
  // One byte over and, below, one byte under 1,947: chunks that are complete in themselves but not
  // the size of a GameState.
  longer.push_back(0);
  std::vector<uint8_t> shorter = payload;
  shorter.pop_back();

  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
    {"file tag", saved_game_file(payload, "QSVX")},
    {"version 8", saved_game_file(payload, "QSVG", 8)},
    {"chunk tag", saved_game_file(payload, "QSVG", 9, "QGSX")},
    {"chunk of 1,948 bytes", saved_game_file(longer)},
    {"chunk of 1,946 bytes", saved_game_file(shorter)},
    {"payload cut short", cut},
    {"empty file", {}},
    {"state code", edited([](GameState& g) { g.state = 7; })},
    {"music source", edited([](GameState& g) { g.music_source = 2; })},
    {"Light Body off the board", edited([](GameState& g) { g.cube_square = 121; })},
    {"Light Body not placed", edited([](GameState& g) { g.cube_square = -1; })},
    {"life force off the board", edited([](GameState& g) { g.life_force_square = 200; })},
    {"orientation", edited([](GameState& g) { g.orientation = 24; })},
    {"top colour", edited([](GameState& g) { g.top_colour = 6; })},
    {"square kind", edited([](GameState& g) { g.board[0].kind = 8; })},
    {"block colour", edited([](GameState& g) { g.board[12].colour = 6; })},
    {"multiplying factor", edited([](GameState& g) { g.board[30].factor = 1; })},
    {"clock seconds", edited([](GameState& g) { g.board[31].value = 55; })},
    {"saved square kind", edited([](GameState& g) {
       g.board_saved = 1;
       g.saved_kinds[7] = 9;
     })},
    {"timed count", edited([](GameState& g) { g.timed_count = 121; })},
    {"timed slot", edited([](GameState& g) { g.timed_squares[0] = 121; })},
    {"life-force total", edited([](GameState& g) { g.life_force_total = 31; })},
    {"no life force left", edited([](GameState& g) { g.life_forces_left = 0; })},
    {"more left than the level has", edited([](GameState& g) { g.life_forces_left = 4; })},
    {"no flat roll frames", edited([](GameState& g) { g.roll_frames_flat = 0; })},
    {"negative textured roll frames", edited([](GameState& g) { g.roll_frames_textured = -1; })},
    {"clock decrease of no seconds", edited([](GameState& g) { g.decrease_seconds = 0; })},
    {"level index", edited([](GameState& g) { g.level_index = 140; })},
    {"levels completed", edited([](GameState& g) { g.levels_completed = -1; })},
    {"elapsed seconds", edited([](GameState& g) { g.elapsed_seconds = -1; })},
    {"score", edited([](GameState& g) { g.score = -1; })},
    {"level set not in the catalogue", edited([](GameState& g) { std::strcpy(g.title, "Elsewhere"); })},
    {"title without its NUL", edited([](GameState& g) { std::memset(g.title, 'O', sizeof g.title); })},
  };
  GameState live = sound_game();
  // The edited cases are built from sound_game(), so the live game has to differ from it;
  // otherwise a load that copied part of a bad file could pass unseen.
  live.score = 31337;
  live.board[80] = {SQUARE_SIMPLE, 4, 1, 0, 0};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write_save("bad.QSG", c.bytes);
    game_state = live;
    // The count runs on through the table, so each case looks for one more report than there were
    // before it.
    const int reports = flow_log.not_available;
    answer(1, "D:\\SAVES\\bad.QSG");
    EXPECT_EQ(savegame_read(), SAVEGAME_NOT_DONE);
    EXPECT_EQ(flow_log.not_available, reports + 1);
    EXPECT_EQ(bytes_of(game_state), bytes_of(live));
  }
}

TEST_F(SavegameTest, RestoreOfAnotherLevelSetKeepsThePausedGame)
{
  GameState other = sound_game();
  // The file is well formed; only its title, which SetUp does not add as a level set, makes it
  // unfit.
  std::strcpy(other.title, "Elsewhere");
  write_save("other.QSG", saved_game_file(bytes_of(other)));
  game_state = sound_game();
  answer(1, "D:\\SAVES\\other.QSG");
  game_restore();
  EXPECT_EQ(flow_log.not_available, 1);
  EXPECT_EQ(bytes_of(game_state), bytes_of(sound_game()));
  EXPECT_STREQ(levelset_title(), "One");
  EXPECT_EQ(flow_log.play_mode_entries, 0);
}

TEST_F(SavegameTest, FailedWriteKeepsTheOldSavedGame)
{
  const std::vector<uint8_t> old_file = saved_game_file(bytes_of(sound_game()));
  write_save("mygame.QSG", old_file);
  answer(1, "D:\\SAVES\\mygame.QSG");
  // The open dialog only picks the name here. With it chosen, savegame_write below goes straight
  // to the old file and needs no second answer.
  ASSERT_EQ(savegame_open_dialog(), 1);
  game_state = sound_game();
  game_state.score = 1;
  {
    // The whole file would take 1,959 bytes, so a limit of 1,000 makes the write fail partway. The
    // inner block confines the limit to the write.
    FileSizeLimit limit(1000);
    EXPECT_EQ(savegame_write(), SAVEGAME_NOT_DONE);
  }
  EXPECT_EQ(read_host_file(saves("mygame.QSG")), old_file);
  EXPECT_EQ(temporary_files_in(dir.drive() / "SAVES"), 0);
}

} // namespace
