// In a file of its own, so that a suite linking the real level flow never pulls it in.
#include "doubles.h"

#include "rules/flow.h"

void game_next_level(int sub) { double_log.next_levels.push_back(sub); }
