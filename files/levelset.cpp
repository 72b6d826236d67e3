// The level-set reader, the title record of the level set in play and its accessors.
#include "files/levelset.h"

#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "files/chunk_file.h"
#include "files/levelset_check.h"
#include "files/levelset_impl.h"
#include "files/levelset_migrate.h"
#include "files/paths.h"
#include "files/paths_impl.h"

namespace {

ExperienceRecord experience;
char levelset_path[LEVELSET_PATH_CHARS + 1];

// Version 5 files are refused like a bad header: their record layout is not known
// well enough to convert them.
constexpr int OLDEST_VERSION = 6;
constexpr int CURRENT_VERSION = 8;

// Everything one read gathers; committed to the game only when the whole file was sound.
struct LevelSetImage {
  ExperienceRecord experience;
  LevelRecord game_levels[MAX_LEVEL_RECORDS] = {};
  LevelRecord bonus_levels[MAX_LEVEL_RECORDS] = {};
  int game_count = 0;
  int bonus_count = 0;
};

template <size_t N>
void copy_text(char (&field)[N], std::string_view text)
{
  const size_t kept = text.copy(field, N - 1);
  std::memset(field + kept, 0, N - kept);
}

void set_defaults(ExperienceRecord& e)
{
  copy_text(e.win_screen, "qm_win.lbm");
  copy_text(e.lose_screen, "qm_nowin.lbm");
  copy_text(e.win_loop, "!93RHYT.WAV");
  copy_text(e.lose_loop, "!200RHYT.WAV");
  copy_text(e.texture, "texture.lbm");
  e.play_mode = MODE_QUICKENING;
}

bool header_readable(const LevelSetHeader& header)
{
  return chunk_tag_is(header.tag, "QLVD") && header.version >= OLDEST_VERSION;
}

// An "LVTL" payload read over record from its first byte: a shorter one leaves the rest
// of record as it was, a longer one is refused, as is a record whose texts or names
// the payload left unsound. record is replaced only when all of it held.
bool read_title_record(win::HFILE file, const ChunkHeader& chunk, ExperienceRecord& record)
{
  ExperienceRecord read = record;
  if (chunk.length > sizeof read || !chunk_read_whole(file, &read, chunk.length) || !check_experience(read))
    return false;
  record = read;
  return true;
}

int record_bytes(int version) { return version >= 7 ? static_cast<int>(sizeof(LevelRecord)) : LEVEL_RECORD_BYTES_V6; }

// Reads a chunk of count records of record_size bytes into array. The chunk must fit
// the array and hold at least count records; the records past count are read but unused.
bool read_levels(win::HFILE file, const ChunkHeader& chunk, int count, int record_size, LevelRecord* array)
{
  if (chunk.length > LEVEL_ARRAY_BYTES || count <= 0 || count * record_size > chunk.length)
    return false;
  return chunk_read_whole(file, array, chunk.length);
}

// The optional "LVBN" chunk; false leaves the level set without bonus levels.
bool read_bonus_levels(win::HFILE file, const LevelSetHeader& header, LevelSetImage& image)
{
  ChunkHeader chunk;
  if (!chunk_read_record(file, chunk) || !chunk_tag_is(chunk.tag, "LVBN"))
    return false;
  if (!read_levels(file, chunk, header.bonus_level_count, record_bytes(header.version), image.bonus_levels))
    return false;
  image.bonus_count = header.bonus_level_count;
  return true;
}

std::span<uint8_t> bytes_of(LevelRecord (&array)[MAX_LEVEL_RECORDS])
{
  return {reinterpret_cast<uint8_t*>(array), sizeof array};
}

void migrate(LevelSetImage& image, int version)
{
  const std::span<uint8_t> game = bytes_of(image.game_levels);
  const std::span<uint8_t> bonus = bytes_of(image.bonus_levels);
  if (version == 6) {
    levelset_migrate_v6(game, image.game_count, GAME_LEVEL_ARRAY);
    levelset_migrate_v6(bonus, image.bonus_count, BONUS_LEVEL_ARRAY);
  }
  if (version < CURRENT_VERSION) {
    levelset_migrate_v7(game, image.game_count, GAME_LEVEL_ARRAY);
    levelset_migrate_v7(bonus, image.bonus_count, BONUS_LEVEL_ARRAY);
  }
}

bool levels_sound(const LevelRecord* array, int count)
{
  for (int i = 0; i < count; ++i) {
    if (!check_level(array[i], i == 0))
      return false;
  }
  return true;
}

// A level set without usable bonus levels has none: no game level may lead to one.
void drop_bonus_levels(LevelSetImage& image)
{
  image.bonus_count = 0;
  std::memset(image.bonus_levels, 0, sizeof image.bonus_levels);
  for (int i = 0; i < image.game_count; ++i)
    image.game_levels[i].bonus_round = 0;
}

// Reads the file at path into image; false when it is no readable level set.
bool read_image(const char* path, LevelSetImage& image)
{
  const ReadHandle file(path);
  LevelSetHeader header;
  ChunkHeader chunk;
  if (!file.is_open() || !chunk_read_record(file.get(), header) || !chunk_read_record(file.get(), chunk) ||
      !header_readable(header))
    return false;

  set_defaults(image.experience);
  if (chunk_tag_is(chunk.tag, "LVTL")) {
    if (!read_title_record(file.get(), chunk, image.experience) || !chunk_read_record(file.get(), chunk))
      return false;
  }
  if (!chunk_tag_is(chunk.tag, "LVDS") ||
      !read_levels(file.get(), chunk, header.game_level_count, record_bytes(header.version), image.game_levels))
    return false;
  image.game_count = header.game_level_count;
  const bool has_bonus_levels = read_bonus_levels(file.get(), header, image);

  migrate(image, header.version);
  if (!levels_sound(image.game_levels, image.game_count))
    return false;
  if (!has_bonus_levels || !levels_sound(image.bonus_levels, image.bonus_count))
    drop_bonus_levels(image);
  return true;
}

void commit(const LevelSetImage& image, const std::string& path)
{
  experience = image.experience;
  std::memcpy(game_get_level_array(), image.game_levels, LEVEL_ARRAY_BYTES);
  std::memcpy(game_get_bonus_array(), image.bonus_levels, LEVEL_ARRAY_BYTES);
  game_set_level_count(image.game_count);
  game_set_bonus_count(image.bonus_count);
  copy_text(levelset_path, path);
}

} // namespace

LevelsetResult levelset_read(const char* path)
{
  const std::string file_path = path;  // path may be levelset_path itself
  if (file_path.size() > LEVELSET_PATH_CHARS || game_get_level_array() == nullptr || game_get_bonus_array() == nullptr)
    return LEVELSET_FAILED;
  auto image = std::make_unique<LevelSetImage>();
  image->experience = experience;
  if (!read_image(file_path.c_str(), *image))
    return LEVELSET_FAILED;
  commit(*image, file_path);
  return LEVELSET_OK;
}

LevelsetResult levelset_reload() { return levelset_read(levelset_path); }

void levelset_read_header(const char* file_name, const char* subdirectory)
{
  const std::string_view name(file_name);
  copy_text(experience.title, name.substr(0, name.find('.')));
  experience.play_mode = MODE_QUICKENING;
  experience.challenge = 0;
  copy_text(experience.description, "");

  const ReadHandle file(path_build(subdirectory, file_name));
  LevelSetHeader header;
  ChunkHeader chunk;
  if (file.is_open() && chunk_read_record(file.get(), header) && chunk_read_record(file.get(), chunk) &&
      header_readable(header) && chunk_tag_is(chunk.tag, "LVTL"))
    read_title_record(file.get(), chunk, experience);
}

void levelset_set_path(const char* path)
{
  // A path that does not fit is not cut into the name of another file: the level set is then unreadable.
  const std::string_view text(path);
  copy_text(levelset_path, text.size() <= LEVELSET_PATH_CHARS ? text : std::string_view());
}

const char* levelset_title() { return experience.title; }
const char* levelset_win_screen() { return experience.win_screen; }
const char* levelset_lose_screen() { return experience.lose_screen; }
const char* levelset_win_loop() { return experience.win_loop; }
const char* levelset_lose_loop() { return experience.lose_loop; }
const char* levelset_texture() { return experience.texture; }
const char* levelset_description() { return experience.description; }

const char* levelset_relative_path()
{
  const char* directory = path_module_directory();
  size_t i = 0;
  while (levelset_path[i] != '\0' && levelset_path[i] == directory[i])
    ++i;
  if (levelset_path[i] == '\\')
    ++i;
  return levelset_path + i;
}

int levelset_play_mode() { return experience.play_mode; }
int levelset_challenge() { return experience.challenge; }
void levelset_set_play_mode(int mode) { experience.play_mode = static_cast<int8_t>(mode); }
void levelset_set_challenge(int challenge) { experience.challenge = static_cast<int8_t>(challenge); }

void levelset_set_title(const char* text) { copy_text(experience.title, text); }
void levelset_set_description(const char* text) { copy_text(experience.description, text); }
void levelset_set_win_screen(const char* text) { copy_text(experience.win_screen, text); }
void levelset_set_lose_screen(const char* text) { copy_text(experience.lose_screen, text); }
void levelset_set_win_loop(const char* text) { copy_text(experience.win_loop, text); }
void levelset_set_lose_loop(const char* text) { copy_text(experience.lose_loop, text); }
void levelset_set_texture(const char* text) { copy_text(experience.texture, text); }
