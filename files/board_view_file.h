// The board-view file "QUIMBALT.BVW" of the program directory, read over the
// renderer's table of board views at start-up.
#pragma once

// Reads the file's chunks in any order: "QANI" and "FLGS" are dropped, each "QBVW"
// replaces the first views and sets their count, other chunks are passed over.
// BOARDVIEW_FAILED when it is missing, its header is wrong, a payload comes up short
// or a chunk of views does not fit the table or holds a view the camera cannot use.
// A chunk that fails replaces nothing.
enum BoardviewResult : int {
  BOARDVIEW_OK = 0,  // read to its end
  BOARDVIEW_FAILED = 1,
};
BoardviewResult boardview_read();
