// The art as the scene's modules use it: the texture sheet, the pictures behind the
// board and their names.
#pragma once

// Shows a picture of the art folder without the board.
void art_show_picture(const char* name);
// Start-up names the sheet it read; no background or colour-range picture is in use.
void art_reset_names(const char* sheet);
// Cuts every texture from the sheet in the background buffer; false when a Light Body or
// life-force texture, or a clock texture, cannot be made.
[[nodiscard]] bool art_cut_all_textures();
void art_free_all_textures();
void art_sync();
