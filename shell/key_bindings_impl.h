// The key bindings as the shell's own modules reset them.
#pragma once

// Back to the arrow keys of program load.
void key_bindings_reset();
