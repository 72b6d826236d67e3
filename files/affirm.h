// The affirmations shown when a game ends: lose texts and win texts from the
// text file "QUIMISMS.TXT" of the program directory, split at the line that
// begins with "[Win Messages]", or the built-in pairs when there are none.
#pragma once

// Loads and indexes the file; without it (or without memory) the built-in texts stand in.
void affirm_load();
// Frees the loaded texts.
void affirm_free();
// A random lose or win text. A text from the file stays valid until affirm_free; a
// built-in text lies in slot 0 of text_load_string until the next load into it.
const char* affirm_pick_lose();
const char* affirm_pick_win();
