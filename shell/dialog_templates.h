// The dialog templates of the resource script: the score board's three panes and the game's
// modal dialogs.
#pragma once

// Registers every template with the window layer, under the names the dialogs are opened by.
bool dialog_register_templates();
