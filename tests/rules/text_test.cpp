// String-table texts in the two slots of text_load_string.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "rules/text.h"
#include "shell/strings.h"

namespace {

// A returned pointer refers to the slot itself, so its text lasts only until the next load into
// that slot. Loading into slot 0 must leave the caption in slot 1 unchanged.
TEST(Text, TwoSlotsHoldTwoTextsAtOnce)
{
  const char* message = text_load_string(IDS_DISPLAY_HINT, 0);
  const char* caption = text_load_string(IDS_DISPLAY_HINT_CAPTION, 1);
  EXPECT_STREQ(message, "To enjoy Quimbalt to the fullest, screen resolution should be 640x480 256 colors.");
  EXPECT_STREQ(caption, "Quimbalt Hint");

  EXPECT_EQ(text_load_string(IDS_TRANSCENDING, 0), message); // the same buffer, overwritten
  EXPECT_STREQ(message, "Transcending...");
  EXPECT_STREQ(caption, "Quimbalt Hint");
}

TEST(Text, UnknownIdGivesAnEmptyText)
{
  for (int id : {0, 56, 65, 92, 3999, 4006, -1}) {
    // The slot is filled with a known text first, so an empty result proves that the failed load
    // cleared it and that no old text shows through.
    text_load_string(IDS_APP_TITLE, 1);
    EXPECT_STREQ(text_load_string(id, 1), "") << id;
    EXPECT_FALSE(string_table_find(id).has_value()) << id;
  }
}

TEST(Text, LongTextIsCutTo254Characters)
{
  const std::string text(300, 'x');
  const char* slot = text_store(text, 0);
  EXPECT_EQ(std::strlen(slot), size_t{TEXT_MAX_CHARS});
  EXPECT_EQ(std::string(slot), text.substr(0, TEXT_MAX_CHARS));
  // Exactly 254 characters is the longest text kept whole. Slot 1 then still holds it when the
  // empty text is stored, which must replace it.
  EXPECT_EQ(std::string(text_store(text.substr(0, 254), 1)), text.substr(0, 254));
  EXPECT_STREQ(text_store("", 1), "");
}

TEST(Text, TableTextsAreExact)
{
  struct Case { int id; const char* text; };
  const Case cases[] = {
    {IDS_LEVEL, "Level: %3d "},
    {IDS_SCORE_NONE, "Score:    0"},
    {IDS_CANNOT_READ_TITLE, "Quimbalt cannot read 'title.lbm'!\n File may be damaged or missing."},
    {IDS_KEY_IN_USE, "Key is already in use.\nPlease select a different key."},
    {IDS_SAVED_GAME_FILTER, "Saved Game Files (*.QSG)|*.QSG|"},
    {IDS_LONGEVITY, "Longevity"},
    {BLD_CannotCreateWindow, "Cannot create window "},
  };
  // The lookup gives an optional, and an empty one equals no text, so a missing id fails the
  // comparison without being dereferenced.
  for (const Case& c : cases)
    EXPECT_EQ(string_table_find(c.id), std::string_view(c.text)) << c.id;
  EXPECT_EQ(std::strlen(text_load_string(IDS_CANNOT_READ_TITLE, 0)), 66u); // "\n" is one character
}

} // namespace
