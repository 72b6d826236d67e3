// Field-by-field comparison of level records, naming the field that differs.
#pragma once

#include "rules/game_records.h"

// Expects the first count records of a and b to agree in every field.
void expect_same_levels(const LevelRecord* a, const LevelRecord* b, int count);
