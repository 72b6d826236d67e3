// The title screen, shown once after the main window is up.
#pragma once

void game_show_title();
