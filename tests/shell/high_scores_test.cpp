// The high scores and best times dialog through the real menu commands and after a ranked game,
// with the tables in their files in the data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "files/catalog.h"
#include "platform/controls/button.h"
#include "platform/controls/combobox.h"
#include "platform/ui_test.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/window.h"
#include "rules/flow.h"
#include "rules/game_records.h"
#include "rules/highscore.h"
#include "shell/dispatch.h"
#include "shell/frame.h"
#include "dialog_run.h"
#include "score_files.h"
#include "steering.h"
#include "tests/platform_core/file_size_limit.h"

using namespace win;

namespace {

// Control ids of the dialog. Those of the table's rows are worked out in row.
constexpr int CLEAR = 100;
constexpr int NAME_EDIT = 211;
constexpr int LEVEL_SETS = 212;
constexpr int RECORD = 213;
constexpr int TITLE = 214;

class HighScoresTest : public DialogRun {
protected:
  std::filesystem::path table_file(const char* level_set) const { return folders.data() / (std::string(level_set) + ".qhs"); }

  void write_table(const char* level_set, const HighScoreTable& table) const
  {
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // program starts and reads it.
    std::ofstream(table_file(level_set), std::ios::binary) << score_file_bytes(table);
  }

  // Name, value and level of a row as the dialog shows them.
  std::vector<std::string> row(int index) const
  {
    // Each column has its own run of ids: row 2 is read from controls 183, 193 and 203.
    return {control_text(181 + index), control_text(191 + index), control_text(201 + index)};
  }

  // Read from the window at each call, because the caption changes while the same dialog stays
  // open.
  std::string caption() const
  {
    char text[64] = "";
    SendMessage(dialog, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
  }

  std::vector<std::string> level_sets() const { return combo_items(LEVEL_SETS); }

  // Opens the combo box's list, moves down by steps and closes it on that item with F4.
  void choose_level_set(int steps) const
  {
    // The steps count from the item selected now: from the first of three sets, 2 steps reach the
    // third.
    click_control(LEVEL_SETS);
    for (int i = 0; i < steps; ++i)
      test::press_key(VK_DOWN);
    test::press_key(VK_F4);
  }

  // A game of First Light won with the keys; the pause after it ranks the win.
  void ranked_game_opens_entry()
  {
    start_game("First Light", "Save Game Alert=0\n");
    // This has to be queued before the Esc step, as the pause opens the dialog only for a game
    // that has been won.
    then("the game won with the keys", win_game_by_keys());
    then("the win is ranked at the next pause", [] {
      test::press_key(VK_ESCAPE);
      return true;
    });
    dialog_opens("Quimbalt Best Times: Quickening");
  }

  // Checks the rows from this index to the last one, so a test passes the number of rows it
  // filled.
  void expect_empty_rows(int from) const
  {
    for (int i = from; i < SCORE_ROWS; ++i)
      EXPECT_EQ(row(i), (std::vector<std::string>{"", "", ""})) << "row " << i;
  }
};

using Texts = std::vector<std::string>;

TEST_F(HighScoresTest, BestTimesBrowseTheSetsOfTheKindWithoutChangingTheCurrentOne)
{
  // Each row is a name, seconds and a level counted from 0. UNFINISHED_SECONDS marks a game that
  // was lost, which has a level to show but no time.
  write_table("FIRSTLIT", table_of({{"Ann", 125, 4}, {"Bo", UNFINISHED_SECONDS, 2}}));
  write_table("LONGBRTH", table_of({{"Cy", 3725, 6}}));
  title_left();
  choose(IDM_ShowBestTimes);
  dialog_opens("Quimbalt Best Times: Quickening");
  then("the current set's times: a won game's time, a lost game's level", [this] {
    EXPECT_EQ(level_sets(), (Texts{"First Light", "Still Waters", "The Long Breath"}));
    EXPECT_EQ(SendDlgItemMessage(dialog, LEVEL_SETS, CB_GETCURSEL, 0, 0), 0);
    // 125 seconds are 2 minutes and 5 seconds. A won Quickening game shows no level.
    EXPECT_EQ(row(0), (Texts{"Ann", "02:05", ""}));
    // The stored level 2 is shown as 3, since players count from 1.
    EXPECT_EQ(row(1), (Texts{"Bo", "", "Level  3"}));
    expect_empty_rows(2);
    EXPECT_EQ(control_text(RECORD), "Record Best Times");
    EXPECT_EQ(control_text(CLEAR), "Clear Times");
    EXPECT_FALSE(control_visible(NAME_EDIT));
    EXPECT_FALSE(control_visible(TITLE));
    EXPECT_TRUE(control_visible(LEVEL_SETS));
    EXPECT_EQ(IsDlgButtonChecked(dialog, RECORD), BST_CHECKED);
    choose_level_set(2);
    return true;
  });
  then("a Longevity set shows time and level, and names Longevity", [this] {
    // The caption names the kind of the chosen set, so its change shows that the dialog has
    // switched tables.
    if (caption() != "Quimbalt Best Times: Longevity")
      return false;
    // Minutes are not carried into hours: 3725 seconds are 62 minutes and 5 seconds.
    EXPECT_EQ(row(0), (Texts{"Cy", "62:05", "Level  7"}));
    expect_empty_rows(1);
    // Choosing a set in the dialog changes only what is shown, not the set for play.
    EXPECT_STREQ(catalog_current_title(), "First Light");
    click_control(RECORD);
    return true;
  });
  then("the record check box turns recording off; OK", [this] {
    if (game_get_record_times() != 0)
      return false;
    click_control(IDOK);
    return true;
  });
  dialog_closes();
  then("the set for play is still the one before", [] {
    EXPECT_STREQ(catalog_current_title(), "First Light");
    // 125 is Ann's time in the First Light table, so the scores in memory belong to the set for
    // play again and not to the one browsed last.
    EXPECT_EQ(game_score_value(0), 125);
    return true;
  });
  exit_by_ctrl_f4();
  EXPECT_EQ(run(), 0);
  EXPECT_NE(folders.options_ini().find("Record Winning Times=0"), std::string::npos);

  // The second run has to take the setting from the options file written by the first.
  reset_program_state();
  title_left();
  choose(IDM_ShowBestTimes);
  dialog_opens("Quimbalt Best Times: Quickening");
  then("recording stays off after a restart", [this] {
    EXPECT_EQ(IsDlgButtonChecked(dialog, RECORD), BST_UNCHECKED);
    test::press_key(VK_ESCAPE);
    return true;
  });
  dialog_closes();
  exit_by_ctrl_f4();
  EXPECT_EQ(run(), 0);
}

TEST_F(HighScoresTest, ClearEmptiesTheChosenTableOnDisk)
{
  write_table("HARVEST", table_of({{"Di", 3, 1}}));
  write_table("FIRSTLIT", table_of({{"Ann", 125, 4}}));
  title_left();
  choose(IDM_ShowHighScores);
  dialog_opens("Quimbalt High Scores");
  then("the first Abundance set's scores in hundreds", [this] {
    EXPECT_EQ(level_sets(), (Texts{"Harvest Moon", "Small Wonders"}));
    // Scores are stored in hundreds, so 3 is shown as 300, and level 1 as 2.
    EXPECT_EQ(row(0), (Texts{"Di", "300", "Level  2"}));
    EXPECT_EQ(control_text(RECORD), "Record High Scores");
    EXPECT_EQ(control_text(CLEAR), "Clear Scores");
    click_control(CLEAR);
    return true;
  });
  then("Clear empties the rows and the file at once", [this] {
    // The click takes effect later, so the step waits until the first name is gone.
    if (!row(0)[0].empty())
      return false;
    expect_empty_rows(0);
    // The file is read while the dialog is still open, which proves that Clear writes at once and
    // does not wait for OK.
    EXPECT_EQ(score_table_in(table_file("HARVEST")).count, 0);
    EXPECT_STREQ(catalog_current_title(), "First Light");
    click_control(IDOK);
    return true;
  });
  dialog_closes();
  exit_by_ctrl_f4();
  EXPECT_EQ(run(), 0);
  // Read again after the exit, to see that the shutdown did not write the old rows back, and that
  // the table of the set for play was left alone.
  EXPECT_EQ(score_table_in(table_file("HARVEST")).count, 0);
  EXPECT_EQ(score_table_in(table_file("FIRSTLIT")).count, 1);
}

TEST_F(HighScoresTest, WithoutASetOfTheKindClearIsDisabled)
{
  // Both Abundance sets are removed before the program starts, so the dialog finds none of that
  // kind to list.
  std::filesystem::remove(dir.host("QLVRL") / "HARVEST.QLV");
  std::filesystem::remove(dir.host("QLVRL") / "SMALLWON.QLV");
  write_table("FIRSTLIT", table_of({{"Ann", 125, 4}}));
  title_left();
  choose(IDM_ShowHighScores);
  dialog_opens("Quimbalt High Scores");
  then("an empty box and a disabled Clear", [this] {
    EXPECT_TRUE(level_sets().empty());
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, CLEAR)));
    // The click on the disabled button has to do nothing. If it got through, the table at risk
    // would be that of the set for play.
    click_control(CLEAR);
    return true;
  });
  wait_ms(200);
  then("the table of the set for play is kept", [this] {
    // First Light is still the set for play, and its one row must still be in memory. The file is
    // checked after the exit.
    EXPECT_EQ(game_score_count(), 1);
    click_control(IDOK);
    return true;
  });
  dialog_closes();
  exit_by_ctrl_f4();
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(score_table_in(table_file("FIRSTLIT")).count, 1);
}

TEST_F(HighScoresTest, AClearThatCannotBeWrittenIsReportedAndTheFileStaysWhole)
{
  const HighScoreTable kept = table_of({{"Ann", 125, 4}});
  write_table("FIRSTLIT", kept);
  // The limit begins in one step and ends in another, so the steps share a holder whose content
  // they can set and reset.
  auto limit = std::make_shared<std::unique_ptr<FileSizeLimit>>();
  title_left();
  choose(IDM_ShowBestTimes);
  dialog_opens("Quimbalt Best Times: Quickening");
  then("Clear on a full disk", [this, limit] {
    *limit = std::make_unique<FileSizeLimit>(100);
    // The limit is set just before the click, so that it does not disturb the start of the
    // program.
    click_control(CLEAR);
    return true;
  });
  then("the failed write is reported", [this, limit, kept] {
    const auto box = test::message_box();
    if (!box)
      return false;
    // rfind with position 0 matches only at the start of the text. What follows the bracket is
    // left open except for the file name checked next.
    EXPECT_EQ(box->text.rfind("File save failed! (", 0), 0u) << box->text;
    EXPECT_NE(box->text.find("FIRSTLIT.qhs"), std::string::npos) << box->text;
    EXPECT_EQ(box->owner, dialog);
    // The failed write must leave the old file byte for byte, not cut short or empty.
    EXPECT_EQ(read_bytes(table_file("FIRSTLIT")), score_file_bytes(kept));
    // Lifted before the box is answered, so that the later write of the cleared table can succeed.
    limit->reset();
    test::click_message_box_button(IDOK);
    return true;
  });
  then("the box closes", [this] {
    // The dialog's OK is clicked only when the box, which it owns, is gone.
    if (test::message_box())
      return false;
    click_control(IDOK);
    return true;
  });
  dialog_closes();
  exit_by_ctrl_f4();
  EXPECT_EQ(run(), 0);
  // The cleared table is written at the next occasion, whole.
  EXPECT_EQ(score_table_in(table_file("FIRSTLIT")).count, 0);
}

// A won game opens the dialog for the name of its row; what is typed beyond the field is cut.
TEST_F(HighScoresTest, ARankedGameTakesTheTypedNameIntoTheFile)
{
  ranked_game_opens_entry();
  then("entry mode: the name field in the new row, the set's title for the box", [this] {
    // No table was written beforehand, so the won game takes the first row.
    const int row = game_score_edit_row();
    EXPECT_EQ(row, 0);
    EXPECT_TRUE(control_visible(NAME_EDIT));
    EXPECT_FALSE(control_visible(181 + row));
    EXPECT_FALSE(control_visible(LEVEL_SETS));
    EXPECT_TRUE(control_visible(TITLE));
    EXPECT_EQ(control_text(TITLE), "First Light");
    // The field takes the place of the row's hidden name, so both have the same left edge.
    EXPECT_EQ(screen_rect(GetDlgItem(dialog, NAME_EDIT)).left, screen_rect(GetDlgItem(dialog, 181 + row)).left);
    EXPECT_FALSE(control_text(191 + row).empty());
    // Nothing is clicked first, so the field must already have the focus when the dialog opens.
    test::type_text("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    return true;
  });
  then("the field holds 19 characters; OK", [this] {
    // The letters arrive one by one, so the step waits for 19 of them. A to S are 19 letters, and
    // a field that took more would fail the comparison below.
    if (control_text(NAME_EDIT).size() < 19)
      return false;
    EXPECT_EQ(control_text(NAME_EDIT), "ABCDEFGHIJKLMNOPQRS");
    click_control(IDOK);
    return true;
  });
  dialog_closes();
  then("the row has the name and no row is open", [] {
    EXPECT_STREQ(game_score_name(0), "ABCDEFGHIJKLMNOPQRS");
    // -1 means that no row is waiting for a name.
    EXPECT_EQ(game_score_edit_row(), -1);
    return true;
  });
  then("the name is in the file at once", [this] {
    // Checked while the program still runs, and again after its exit, so that neither the entry
    // nor the shutdown can lose the name.
    EXPECT_STREQ(score_table_in(table_file("FIRSTLIT")).rows[0].name, "ABCDEFGHIJKLMNOPQRS");
    return true;
  });
  exit_by_ctrl_f4();
  EXPECT_EQ(run(), 0);
  EXPECT_STREQ(score_table_in(table_file("FIRSTLIT")).rows[0].name, "ABCDEFGHIJKLMNOPQRS");
}

// A name put into the field by other means than typing, with control characters: only the
// printable ones reach the file.
TEST_F(HighScoresTest, ControlCharactersOfAnEnteredNameDoNotReachTheFile)
{
  ranked_game_opens_entry();
  then("a name with a tab and a control character; OK", [this] {
    // Setting the text directly bypasses the handling of typed keys. The escape \x01 ends before
    // the o, which is no hex digit, so the five printable characters left are AnnBo.
    SetDlgItemText(dialog, NAME_EDIT, "Ann\tB\x01o\x7F");
    click_control(IDOK);
    return true;
  });
  dialog_closes();
  exit_by_ctrl_f4();
  EXPECT_EQ(run(), 0);
  EXPECT_STREQ(score_table_in(table_file("FIRSTLIT")).rows[0].name, "AnnBo");
}

} // namespace
