// A projected corner: integer column and row, and the view-space depth carried along.
#pragma once

#include "win16/flavour.h"

struct ScreenPoint {
  NativeInt x;
  NativeInt y;
  float z;
};
