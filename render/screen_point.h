// A projected corner: integer column and row, and the view-space depth carried along.
#pragma once

struct ScreenPoint {
  int x;
  int y;
  float z;
};
