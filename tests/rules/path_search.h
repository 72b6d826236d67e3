// A test player: a breadth-first search over the Light Body's squares and orientations
// for a shortest way onto a wanted square, judging each roll as the board rules do.
#pragma once

struct PathStep {
  int direction = -1;  // the first roll of the way; -1 when there is none
  int length = 0;      // rolls to the goal
};

// The way from the Light Body to the life force over the board as it lies now: empty
// squares, and blocks whose colour the roll brings on top.
PathStep path_to_life_force();

// The way over the same squares onto the nearest block (simple, multiplying, global or
// clock) that the Light Body can capture; the life force is never entered.
PathStep path_to_block();
