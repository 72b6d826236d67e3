/*
 * Builds the input files for the readers' tests, some well formed and others bent in a chosen way.
 * Level-set cases, apart from the empty file, start from a fresh fixture_level_set and are changed
 * at one of three stages: as a level set before layout, as chunks after layout, or as finished
 * bytes cut short. Board-view cases are put together from chunks around fixture_views, and text
 * cases are literal or generated lines. write_fixtures runs the three builders and stores each
 * kind in its own folder.
 */
#include "tools/qgen/fixtures.h"

#include <functional>
#include <limits>

#include "tools/qgen/le_writer.h"
#include "tools/qgen/sample_data.h"

namespace qgen {
namespace {

// Chunks of a level-set file as levelset_chunks lays them out.
constexpr size_t TITLE_CHUNK = 0;
constexpr size_t LEVELS_CHUNK = 1;
constexpr size_t BONUS_CHUNK = 2;
// Bytes before the payload of the level chunk: file header, title chunk, chunk header.
constexpr size_t LEVELS_PAYLOAD_AT = 8 + 6 + EXPERIENCE_RECORD_SIZE + 6;
// The life-force count of a record: offset 221, six bytes earlier in version 6.
constexpr size_t LIFE_FORCE_COUNT_AT = 221;
// Both offsets count from the start of a record. Used on the whole level payload they reach the
// first level's record, since that one begins at 0.
constexpr size_t LIFE_FORCE_COUNT_AT_V6 = 215;

using SetEdit = std::function<void(LevelSet&)>;
using ChunkEdit = std::function<void(ChunkFile&)>;

// Edits the level set before it is laid out, so the bytes are produced from the changed values.
// For damage that the layout step would not produce by itself, use from_chunks.
Fixture from_set(std::string name, const SetEdit& edit)
{
  LevelSet set = fixture_level_set();
  edit(set);
  return {std::move(name), levelset_file(set)};
}

// Edits the chunks after layout. The header's count bytes are already fixed by then, so removing
// or resizing a chunk leaves them as they were, while a chunk's length field follows its new
// payload size unless length is set. The version is applied before layout because record offsets
// depend on it.
Fixture from_chunks(std::string name, const ChunkEdit& edit, int version = 8)
{
  LevelSet set = fixture_level_set();
  set.version = version;
  ChunkFile file = levelset_chunks(set);
  edit(file);
  return {std::move(name), chunk_file_bytes(file)};
}

// Keeps the first size bytes of the valid file. The size must lie below the full length, because
// resize would otherwise append zeros instead of cutting.
Fixture cut(std::string name, size_t size)
{
  std::vector<uint8_t> bytes = levelset_file(fixture_level_set());
  bytes.resize(size);
  return {std::move(name), bytes};
}

// Stores the low 16 bits, low byte first: 31 becomes 1F 00 and -1 becomes FF FF. The at calls
// throw if the offset lies outside the payload, so a wrong offset cannot pass unnoticed.
void set_word(std::vector<uint8_t>& bytes, size_t at, int v)
{
  bytes.at(at) = static_cast<uint8_t>(v & 0xFF);
  bytes.at(at + 1) = static_cast<uint8_t>((v >> 8) & 0xFF);
}

// Overwrites just the stored count of the first level and leaves the life forces themselves alone,
// so count and contents disagree. Version 7 shares the offset of version 8.
Fixture life_force_count(std::string name, int version, int count)
{
  return from_chunks(
    std::move(name),
    [&](ChunkFile& f) { set_word(f.chunks[LEVELS_CHUNK].payload, version == 6 ? LIFE_FORCE_COUNT_AT_V6 : LIFE_FORCE_COUNT_AT, count); },
    version);
}

// Sound files and files the reader takes although they bend the format.
void add_readable_level_sets(std::vector<Fixture>& out)
{
  out.push_back(from_set("valid.qlv", [](LevelSet&) {}));
  out.push_back(from_set("version-6.qlv", [](LevelSet& s) { s.version = 6; }));
  out.push_back(from_set("version-7.qlv", [](LevelSet& s) { s.version = 7; }));
  out.push_back(from_set("version-9.qlv", [](LevelSet& s) { s.version = 9; }));
  out.push_back(from_chunks("no-lvtl.qlv", [](ChunkFile& f) { f.chunks.erase(f.chunks.begin() + TITLE_CHUNK); }));
  out.push_back(from_chunks("no-lvbn.qlv", [](ChunkFile& f) { f.chunks.pop_back(); }));
  out.push_back(from_chunks("no-lvbn-v6.qlv", [](ChunkFile& f) { f.chunks.pop_back(); }, 6));
  // The largest level chunk in the readable group; lvds-64821 in add_broken_chunks is one byte
  // longer. The added bytes are zeros and the header still counts two levels.
  out.push_back(from_chunks("lvds-64820.qlv", [](ChunkFile& f) { f.chunks[LEVELS_CHUNK].payload.resize(64820); }));
  // Shorter title records: the fields they do not reach keep what they held.
  for (size_t length : {20, 96, 256})
    out.push_back(from_chunks("lvtl-" + std::to_string(length) + ".qlv",
                              [length](ChunkFile& f) { f.chunks[TITLE_CHUNK].payload.resize(length); }));
  out.push_back(from_set("life-force-count-zero.qlv", [](LevelSet& s) {
    s.levels[1].board.clear();
    s.levels[1].life_force_count = 0;
  }));
  // A broken bonus chunk leaves the level set without bonus levels.
  out.push_back(from_chunks("bonus-count-zero.qlv", [](ChunkFile& f) { f.header_extra[1] = 0; }));
  // 0xFF is -1 when the count byte is read as signed and 255 when read as unsigned.
  out.push_back(from_chunks("bonus-count-negative.qlv", [](ChunkFile& f) { f.header_extra[1] = 0xFF; }));
  // Asks for two bonus levels where the fixture set holds one.
  out.push_back(from_chunks("bonus-count-beyond-chunk.qlv", [](ChunkFile& f) { f.header_extra[1] = 2; }));
  out.push_back(from_chunks("lvbn-65000.qlv", [](ChunkFile& f) { f.chunks[BONUS_CHUNK].payload.resize(65000); }));
  out.push_back(from_chunks("lvbn-wrong-tag.qlv", [](ChunkFile& f) { f.chunks[BONUS_CHUNK].tag = "LVBX"; }));
  // The length field claims one byte more than a single record. This is the last chunk, so the
  // file ends before the claimed length is reached.
  out.push_back(from_chunks("lvbn-cut.qlv", [](ChunkFile& f) { f.chunks[BONUS_CHUNK].length = LEVEL_RECORD_SIZE + 1; }));
  // A bad value inside a bonus record belongs in this group, whereas board-view-30 puts a similar
  // value in an ordinary level and is listed with the bad values.
  out.push_back(from_set("bonus-bad-view.qlv", [](LevelSet& s) { s.bonus_levels[0].board_view = 31; }));
}

// Files that fail before any level data matters: too few bytes for a header, a foreign tag, or a
// version outside those in the readable group.
void add_unreadable_headers(std::vector<Fixture>& out)
{
  out.push_back({"empty.qlv", {}});
  // Five bytes hold the tag and half of the version.
  out.push_back(cut("header-short.qlv", 5));
  // Eight bytes of file header plus three of the six that a chunk header needs.
  out.push_back(cut("chunk-header-short.qlv", 11));
  out.push_back(from_chunks("tag-wrong.qlv", [](ChunkFile& f) { f.tag = "QLVX"; }));
  out.push_back(from_set("version-4.qlv", [](LevelSet& s) { s.version = 4; }));
  out.push_back(from_set("version-5.qlv", [](LevelSet& s) { s.version = 5; }));
  // Changed after layout, so the records keep the version 8 form and only the header's version
  // field becomes negative.
  out.push_back(from_chunks("version-negative.qlv", [](ChunkFile& f) { f.version = -8; }));
}

// The header is readable here, but the title or level chunk is absent, mislabelled, of a wrong
// size, cut off, or at odds with the level count.
void add_broken_chunks(std::vector<Fixture>& out)
{
  out.push_back(from_chunks("no-lvds.qlv", [](ChunkFile& f) { f.chunks.erase(f.chunks.begin() + LEVELS_CHUNK); }));
  out.push_back(from_chunks("lvtl-only.qlv", [](ChunkFile& f) { f.chunks.resize(1); }));
  out.push_back(from_chunks("lvds-wrong-tag.qlv", [](ChunkFile& f) { f.chunks[LEVELS_CHUNK].tag = "LVDX"; }));
  out.push_back(from_chunks("lvds-64821.qlv", [](ChunkFile& f) { f.chunks[LEVELS_CHUNK].payload.resize(64821); }));
  // Ends 600 bytes into the level payload, while the chunk's length field still states the full
  // size.
  out.push_back(cut("lvds-cut.qlv", LEVELS_PAYLOAD_AT + 600));
  out.push_back(cut("lvtl-cut.qlv", 8 + 6 + 100));
  out.push_back(from_chunks("lvtl-258.qlv", [](ChunkFile& f) { f.chunks[TITLE_CHUNK].payload.resize(258); }));
  // Filled with 'x' instead of zeros, so the surplus bytes are not mistaken for empty padding.
  out.push_back(from_chunks("lvtl-600.qlv", [](ChunkFile& f) { f.chunks[TITLE_CHUNK].payload.resize(600, 'x'); }));
  out.push_back(from_chunks("count-zero.qlv", [](ChunkFile& f) { f.header_extra[0] = 0; }));
  out.push_back(from_chunks("count-negative.qlv", [](ChunkFile& f) { f.header_extra[0] = 0xFF; }));
  // The set has two levels, so a count of 3 is the smallest that overruns the chunk. The next case
  // repeats it for version 6, whose records are laid out differently.
  out.push_back(from_chunks("count-beyond-chunk.qlv", [](ChunkFile& f) { f.header_extra[0] = 3; }));
  out.push_back(from_chunks("count-beyond-chunk-v6.qlv", [](ChunkFile& f) { f.header_extra[0] = 3; }, 6));
}

// Apart from the patched life-force counts, values are changed before layout, so the chunks stay
// in their usual order and the reader has to notice the value itself. Numeric cases mostly sit
// next to a limit, so an off-by-one check shows up.
void add_bad_values(std::vector<Fixture>& out)
{
  out.push_back(from_set("title-unterminated.qlv", [](LevelSet& s) { s.experience.title = std::string(30, 'T'); }));
  out.push_back(from_set("description-unterminated.qlv", [](LevelSet& s) { s.experience.description = std::string(160, 'd'); }));
  out.push_back(from_set("texture-unterminated.qlv", [](LevelSet& s) { s.experience.texture = "texture12.lbm"; }));
  // This and the similar cases below put a separator, a drive or a parent folder into a field
  // meant for a plain file name.
  out.push_back(from_set("texture-with-separator.qlv", [](LevelSet& s) { s.experience.texture = "win\\sun.lbm"; }));
  out.push_back(from_set("lose-screen-with-drive.qlv", [](LevelSet& s) { s.experience.lose_screen = "C:lose.lbm"; }));
  out.push_back(from_set("play-mode-3.qlv", [](LevelSet& s) { s.experience.mode = static_cast<Mode>(3); }));
  out.push_back(from_set("challenge-negative.qlv", [](LevelSet& s) { s.experience.challenge = static_cast<Challenge>(-1); }));
  out.push_back(from_set("background-unterminated.qlv", [](LevelSet& s) { s.levels[0].background = "background1.lbm"; }));
  out.push_back(from_set("background-dotdot.qlv", [](LevelSet& s) { s.levels[0].background = ".."; }));
  out.push_back(from_set("palette-with-slash.qlv", [](LevelSet& s) { s.levels[1].palette = "art/one.lbm"; }));
  out.push_back(from_set("rloop-parent.qlv", [](LevelSet& s) { s.levels[1].rloop = "..\\x.wav"; }));
  out.push_back(from_set("message-unterminated.qlv", [](LevelSet& s) { s.levels[0].losing_message = std::string(40, 'm'); }));
  // The board is 11 by 11, so squares run from 0 to 120 and 121 is the first one outside.
  out.push_back(from_set("cube-start-121.qlv", [](LevelSet& s) { s.levels[0].cube_square = 121; }));
  out.push_back(from_set("life-force-square-121.qlv", [](LevelSet& s) { s.levels[1].life_forces = {LifeForce{5, 121}}; }));
  out.push_back(from_set("life-force-square-minus-2.qlv", [](LevelSet& s) { s.levels[1].life_forces = {LifeForce{5, -2}}; }));
  out.push_back(life_force_count("life-force-count-31.qlv", 8, 31));
  out.push_back(life_force_count("life-force-count-negative.qlv", 8, -1));
  out.push_back(life_force_count("life-force-count-31-v7.qlv", 7, 31));
  out.push_back(life_force_count("life-force-count-40-v6.qlv", 6, 40));
  // Thirty views have indices 0 to 29, so 30 is the first index past them; qbvw-600 holds exactly
  // that many.
  out.push_back(from_set("board-view-30.qlv", [](LevelSet& s) { s.levels[0].board_view = 30; }));
  out.push_back(from_set("board-view-negative.qlv", [](LevelSet& s) { s.levels[1].board_view = -1; }));
  out.push_back(from_set("carry-over-101.qlv", [](LevelSet& s) { s.levels[1].carry_over = 101; }));
  out.push_back(from_set("carry-over-negative.qlv", [](LevelSet& s) { s.levels[1].carry_over = -5; }));
  out.push_back(from_set("simple-period-zero.qlv", [](LevelSet& s) { s.levels[0].simple_min = 0; }));
  out.push_back(from_set("first-level-sub.qlv", [](LevelSet& s) { s.levels[0].sub_level = true; }));
}

// Copies by iterator range, so zero bytes inside the text are kept.
std::vector<uint8_t> text_bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::string numbered_lines(int count)
{
  std::string text;
  for (int i = 0; i < count; ++i) {
    std::string number = std::to_string(i);
    text += "Line " + std::string(4 - number.size(), '0') + number + "\r\n";
  }
  return text;
}

// The empty third member means no count bytes, so the first chunk starts right after the six-byte
// header.
Fixture views_fixture(std::string name, std::vector<Chunk> chunks, int version = 1, std::string tag = "QCFG")
{
  return {std::move(name), chunk_file_bytes(ChunkFile{std::move(tag), version, {}, std::move(chunks)})};
}

// Shortens the fixture views to count, or lengthens them by repeating the last one. A count of 0
// gives a chunk with an empty payload. The payload is count times 20 bytes, which is where the
// numbers in the qbvw names come from.
Chunk views_chunk(size_t count)
{
  std::vector<View> views = fixture_views();
  views.resize(count, views.back());
  return {"QBVW", view_records(views), std::nullopt};
}

// The filler byte is not zero, so a reader that takes it for data gets visibly odd values.
Chunk chunk_of(std::string tag, size_t size) { return {std::move(tag), std::vector<uint8_t>(size, 0x5A), std::nullopt}; }

// Replaces the fourth view and keeps its neighbours, so a reader has to check beyond the first
// record. fixture_views must return at least four views, as the index is not checked.
Fixture bad_view(std::string name, View view)
{
  std::vector<View> views = fixture_views();
  views[3] = view;
  return {std::move(name), boardview_file(views)};
}

} // namespace

// The common base of the level-set cases. Their edits index levels[0], levels[1] and
// bonus_levels[0], and the count cases rely on there being exactly two levels and one bonus level,
// so adding or removing one changes what those cases test. Members not named in an initialiser
// keep the defaults of Level.
LevelSet fixture_level_set()
{
  LevelSet set{"FIXTURE.QLV", 8,
               {"Fixture Set", "qm_win.lbm", "lose.lbm", "win.wav", "lose.wav", "sheet.lbm", ABUNDANCE, HARDER,
                "A level set for the readers' tests."},
               {},
               {}};
  set.levels.push_back(Level{.name = "One", .play_time = 60, .roll_period = 150, .simple_min = 40, .simple_max = 60,
                             .capture_value = 3, .carry_over = 25, .multiplying = timed(12, 100, 150, 50, 80),
                             .global = timed(25, 200, 260, 70, 90), .bonus_round = true, .bonus_time = 4,
                             .bonus_level = 0, .board_view = 2, .background = "one.lbm", .palette = "onep.lbm",
                             .spare_name = "spare.dat", .rloop = "!104RHYT.WAV", .cd_track = 2,
                             .losing_message = "Lost in one",
                             .board = {"#..........",
                                       ".1.......2.",
                                       "...........",
                                       "...###.....",
                                       "...........",
                                       ".....@.....",
                                       "...........",
                                       "...........",
                                       "...........",
                                       ".3.........",
                                       ".........##"},
                             .life_force_value = 7, .life_force_sound = 2});
  set.levels.push_back(Level{.name = "Two", .flat = true, .play_time = 75, .simple_min = 30, .simple_max = 50,
                             .capture_value = -2, .clock = timed(-15, 150, 220, 60, 80), .board_view = 5,
                             .background = "two.lbm", .palette = "two.lbm", .rloop = "!106RHYT.WAV", .cd_track = 3,
                             .life_force_count = 4, .life_force_value = -3});
  Level bonus{.name = "Bonus", .play_time = 40, .simple_min = 400, .simple_max = 400, .capture_value = 9,
              .bonus_level = 13, .board_view = 7, .rloop = "!130RHYT.WAV", .cd_track = 6, .life_force_count = 3,
              .life_force_value = 12, .jump_distance = 2, .jump_period = 25};
  set.bonus_levels.push_back(bonus);
  return set;
}

// Shares the presets of the sample data, so a change to those also changes the bytes of the
// board-view fixtures.
std::vector<View> fixture_views() { return sample_board_views(); }

std::vector<Fixture> levelset_fixtures()
{
  std::vector<Fixture> out;
  add_readable_level_sets(out);
  add_unreadable_headers(out);
  add_broken_chunks(out);
  add_bad_values(out);
  return out;
}

std::vector<Fixture> boardview_fixtures()
{
  std::vector<Fixture> out;
  out.push_back(views_fixture("valid.bvw", {views_chunk(8)}));
  out.push_back(views_fixture("qbvw-100.bvw", {views_chunk(5)}));
  Chunk partial = views_chunk(6);
  // Six views take 120 bytes; 110 leaves five whole records and half of the sixth.
  partial.payload.resize(110);
  out.push_back(views_fixture("qbvw-110.bvw", {partial}));
  out.push_back(views_fixture("qbvw-0.bvw", {views_chunk(0)}));
  out.push_back(views_fixture("qbvw-600.bvw", {views_chunk(30)}));
  out.push_back(views_fixture("qbvw-620.bvw", {views_chunk(31)}));
  Chunk cut_views = views_chunk(3);
  // Three views supply 60 bytes where the field promises 100, and nothing follows them.
  cut_views.length = 100;
  out.push_back(views_fixture("qbvw-cut.bvw", {cut_views}));
  // The two chunks differ in both number and values, so a test can tell which of them, or which
  // mixture, the reader kept.
  out.push_back(views_fixture("two-qbvw.bvw", {views_chunk(8), Chunk{"QBVW", view_records({{-0.1f, 0.1f, 0.2f, 30.0f, 300.0f}, {-0.2f, 0.3f, 0.4f, 35.0f, 310.0f}}), std::nullopt}}));
  out.push_back(views_fixture("version-2.bvw", {views_chunk(8)}, 2));
  out.push_back(views_fixture("tag-wrong.bvw", {views_chunk(8)}, 1, "QCFX"));
  out.push_back({"header-short.bvw", {'Q', 'C', 'F', 'G', 1}});
  out.push_back({"empty.bvw", {}});
  Chunk animation = chunk_of("QANI", 2);
  // The field says 4 but two bytes follow, so a reader that skips by the stated length lands
  // inside the next chunk's header.
  animation.length = 4;
  out.push_back(views_fixture("qani-length-4.bvw", {animation, views_chunk(5)}));
  // Here the length field agrees with the single byte present, and the file ends there.
  out.push_back(views_fixture("qani-cut.bvw", {views_chunk(4), chunk_of("QANI", 1)}));
  out.push_back(views_fixture("unknown-chunk.bvw", {chunk_of("ZZZZ", 0), views_chunk(3)}));
  out.push_back(views_fixture("flgs-20.bvw", {chunk_of("FLGS", 20), views_chunk(6)}));
  out.push_back(views_fixture("flgs-40.bvw", {views_chunk(2), chunk_of("FLGS", 40)}));
  Chunk cut_flags = chunk_of("FLGS", 5);
  cut_flags.length = 20;
  out.push_back(views_fixture("flgs-cut.bvw", {views_chunk(7), cut_flags}));
  Fixture trailing = views_fixture("trailing-bytes.bvw", {views_chunk(8)});
  // Three bytes after the last chunk are too few for another six-byte chunk header.
  trailing.bytes.insert(trailing.bytes.end(), {'Q', 'B', 'V'});
  out.push_back(trailing);
  out.push_back(bad_view("view-nan.bvw", {-0.8f, 0.0f, std::numeric_limits<float>::quiet_NaN(), 50.0f, 200.0f}));
  out.push_back(bad_view("view-infinite.bvw", {-0.8f, 0.0f, 0.0f, 50.0f, std::numeric_limits<float>::infinity()}));
  out.push_back(bad_view("view-fov-0.bvw", {-0.8f, 0.0f, 0.0f, 0.0f, 200.0f}));
  out.push_back(bad_view("view-fov-180.bvw", {-0.8f, 0.0f, 0.0f, 180.0f, 200.0f}));
  out.push_back(bad_view("view-distance-0.bvw", {-0.8f, 0.0f, 0.0f, 50.0f, 0.0f}));
  return out;
}

// Texts around the "[Win Messages]" line: missing, cut off, repeated, or followed by more text,
// along with blank lines, control characters and a missing final line end.
std::vector<Fixture> affirmation_fixtures()
{
  // The embedded-nul text passes its length of 11 explicitly, because building a string from a
  // plain literal would stop at the zero byte after B.
  return {
    {"three-lines.txt", text_bytes("Be calm\r\n[Win Messages]\r\nYou won\r\n")},
    {"no-final-newline.txt", text_bytes("Be calm\r\n[Win Messages]\r\nYou won")},
    {"no-marker.txt", text_bytes("One\r\nTwo\r\n")},
    {"blank-and-spaces.txt", text_bytes("\r\n\r\nA\r\n   \r\n\r\n[Win Messages]\r\n\r\nB\r\n\r\n")},
    {"leading-controls.txt", text_bytes("\tTabbed\r\n\x85\xA0High\r\n[Win Messages]\r\n\x01W\r\n")},
    {"marker-with-text.txt", text_bytes("L\r\n[Win Messages] follow\r\nW\r\n[Win Messages]\r\n")},
    {"marker-cut.txt", text_bytes("A\r\n[Win Mess")},
    {"embedded-nul.txt", text_bytes(std::string("A\r\nB\0C\r\nD\r\n", 11))},
    {"empty.txt", {}},
    {"too-long.txt", text_bytes(numbered_lines(3000))},
  };
}

// The write comes before "&& ok" in each loop, so one failure does not skip the files after it;
// the result is false if any write failed.
bool write_fixtures(const std::filesystem::path& dir)
{
  bool ok = true;
  for (const Fixture& f : levelset_fixtures())
    ok = write_file(dir / "levelsets" / f.name, f.bytes) && ok;
  for (const Fixture& f : boardview_fixtures())
    ok = write_file(dir / "boardviews" / f.name, f.bytes) && ok;
  for (const Fixture& f : affirmation_fixtures())
    ok = write_file(dir / "affirmations" / f.name, f.bytes) && ok;
  return ok;
}

} // namespace qgen
