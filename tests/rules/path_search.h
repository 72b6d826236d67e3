// A test player: a breadth-first search over the Light Body's squares and orientations
// for a shortest way onto the life force, judging each roll as the board rules do.
#pragma once

struct PathStep {
  int direction = -1;  // the first roll of the way; -1 when there is none
  int length = 0;      // rolls to the life force
};

// The way from the Light Body to the life force over the board as it lies now: empty
// squares, and blocks whose colour the roll brings on top.
PathStep path_to_life_force();
