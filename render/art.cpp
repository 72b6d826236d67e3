// The art of the scene: the texture sheet and the textures cut from it, the
// level's background and colour-range picture, and full-window pictures.
#include <cstring>
#include <new>

#include "files/catalog.h"
#include "files/levelset.h"
#include "files/paths.h"
#include "render/art.h"
#include "render/art_impl.h"
#include "render/game_palette.h"
#include "render/gdrv_display.h"
#include "render/ilbm.h"
#include "render/scene_impl.h"
#include "render/view.h"
#include "rules/field_text.h"
#include "rules/game_records.h"
#include "rules/memory.h"
#include "rules/text.h"
#include "shell/mainwin.h"
#include "shell/strings.h"

namespace {

constexpr int TILE = 64;
constexpr uint8_t MISSING_BACKGROUND_COLOUR = 9;

using ArtName = std::array<char, NAME_FIELD + 1>;

ArtName current_texture_name{};
ArtName current_background_name{};
ArtName current_range_picture_name{};

ArtName name_of(const char* field) { return field_text<NAME_FIELD>(field); }

void set_name(ArtName& name, const char* text) { name = name_of(text); }

char* art_path(const char* name) { return path_build("\\art", name); }

void copy_whole(BufferHeader* destination, const BufferHeader* source)
{
  gdrv_copy_rect(destination, scene.frame_width, scene.frame_height, 0, 0, source, 0, 0);
}

Texture* art_cut_texture(const BufferHeader& sheet, int x, int y, Texture* texture)
{
  if (texture == nullptr) {
    auto* bits = static_cast<uint8_t*>(memory_alloc(TILE * TILE));
    texture = bits == nullptr ? nullptr : new (std::nothrow) Texture{TILE, TILE, 8, TEXTURE_OPAQUE, bits, nullptr, 0};
    if (texture == nullptr) {
      memory_free(bits);
      return nullptr;
    }
  }
  for (int r = 0; r < TILE; ++r) {
    uint8_t* row = texture->Bits + r * TILE;
    const int sheet_row = y + r;
    if (sheet_row < 0 || sheet_row >= sheet.height || x < 0 || x + TILE > sheet.width) {
      std::memset(row, 0, TILE);
      continue;
    }
    std::memcpy(row, sheet.bits + static_cast<int64_t>(sheet.pitch) * (sheet.height - 1 - sheet_row) + x, TILE);
  }
  return texture;
}

void free_texture(Texture*& texture)
{
  if (texture == nullptr)
    return;
  memory_free(texture->Bits);
  delete texture;
  texture = nullptr;
}

template <size_t N> void free_set(std::array<Texture*, N>& set)
{
  for (Texture*& texture : set)
    free_texture(texture);
}

// Cuts one tile into slot; a keyed texture gets its mode. False when memory ran out.
bool cut_into(Texture*& slot, int x, int y, bool keyed)
{
  slot = art_cut_texture(scene.background_buffer, x, y, slot);
  if (slot != nullptr && keyed)
    slot->Mode = TEXTURE_KEYED;
  return slot != nullptr;
}

// The loading message: the windows black, then the level's word while a game runs.
void show_loading()
{
  view_clear_windows();
  if (!state_is_active())
    return;
  const int id = game_get_levels_completed() != 0 || game_is_bonus_level() ? IDS_TRANSCENDING : IDS_ASCENDING;
  mainwin_draw_message(text_load_string(id, 0));
}

// A sheet read into the background buffer replaces the textures; a sheet that fails
// midway has still overwritten the buffer, which the caller restores from the scene.
bool load_sheet(const ArtName& sheet)
{
  copy_whole(&scene.scene_buffer, &scene.background_buffer);
  if (ilbm_load_body(&scene.background_buffer, art_path(sheet.data())) != ILBM_OK)
    return false;
  current_texture_name = sheet;
  // Squares whose texture cannot be cut from the new sheet are drawn in flat colours.
  static_cast<void>(art_cut_all_textures());
  scene.full_redraw_pending = 1;
  return true;
}

void load_background(const ArtName& background)
{
  current_background_name = background;
  if (ilbm_load_body(&scene.scene_buffer, art_path(background.data())) != ILBM_OK)
    gdrv_fill_rect(&scene.scene_buffer, scene.frame_width, scene.frame_height, 0, 0, MISSING_BACKGROUND_COLOUR);
  copy_whole(&scene.background_buffer, &scene.scene_buffer);
  scene.background_dirty = 0;
  scene.full_redraw_pending = 1;
}

} // namespace

void art_reset_names(const char* sheet)
{
  set_name(current_texture_name, sheet);
  current_background_name = ArtName{};
  current_range_picture_name = ArtName{};
}

// Loads only the art whose name differs from what is in use.
void art_sync()
{
  const ArtName sheet = name_of(levelset_texture());
  const ArtName background = name_of(game_get_background_name());
  const ArtName range_picture = name_of(game_get_palette_name());
  const bool t = std::strcmp(current_texture_name.data(), sheet.data()) != 0;
  const bool b = std::strcmp(current_background_name.data(), background.data()) != 0;
  const bool p = std::strcmp(current_range_picture_name.data(), range_picture.data()) != 0;
  if (!t && !b && !p)
    return;
  show_loading();
  if (t)
    load_sheet(sheet);
  if (b)
    load_background(background);
  else if (t)
    copy_whole(&scene.background_buffer, &scene.scene_buffer);
  if (p) {
    current_range_picture_name = range_picture;
    ilbm_load_palette(&scene.scene_buffer, art_path(range_picture.data()));
  }
}

bool art_cut_all_textures()
{
  bool ok = true;
  for (int k = 0; k < 6 && ok; ++k)
    ok = cut_into(scene.cube_textures[k], 128 + TILE * k, 128, false);
  for (int k = 0; k < 6 && ok; ++k)
    ok = cut_into(scene.life_force_textures[k], TILE * k, 320, false);
  for (int i = 0; i < MULTIPLYING_TEXTURES && ok; ++i)
    cut_into(scene.multiplying_textures[i], TILE * (i % 10), TILE * (i / 10), true);
  for (int i = 0; i < GLOBAL_TEXTURES; ++i)
    cut_into(scene.global_textures[i], TILE * i, 128, true);
  for (int i = 0; i < CLOCK_TEXTURES; ++i) {
    if (!cut_into(scene.clock_textures[i], TILE * (i % 10), 192 + TILE * (i / 10), true))
      ok = false;
  }
  return ok;
}

void art_free_all_textures()
{
  free_set(scene.cube_textures);
  free_set(scene.life_force_textures);
  free_set(scene.multiplying_textures);
  free_set(scene.global_textures);
  free_set(scene.clock_textures);
}

void art_show_picture(const char* name)
{
  scene.board_shown = 0;
  scene.full_redraw_pending = 0;
  scene.frame_pending = 0;
  // A picture that cannot be read leaves the scene as it was.
  static_cast<void>(ilbm_load_body(&scene.scene_buffer, art_path(name)));
  ilbm_load_palette(&scene.scene_buffer, art_path(name));
  view_blit_board_window();
  gdrv_blit(&scene.scene_buffer, scene.scene_origin.x, scene.scene_origin.y);
  palette_cycling_on();
  current_range_picture_name = ArtName{};
}

void art_show_win_picture() { art_show_picture(catalog_pick_win_picture()); }

void art_show_lose_picture()
{
  art_show_picture(name_of(levelset_lose_screen()).data());
  mainwin_draw_level_text();
}

void view_show_title()
{
  view_paint();
  palette_cycling_on();
  current_range_picture_name = ArtName{};
}
