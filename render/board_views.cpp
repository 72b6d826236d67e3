#include "render/board_views.h"

BoardView board_views[MAX_BOARD_VIEWS];
int board_view_count = 1;

BoardView* view_board_views() { return board_views; }
int view_board_view_size() { return sizeof(BoardView); }
void view_set_view_count(int n) { board_view_count = n < MAX_BOARD_VIEWS ? n : MAX_BOARD_VIEWS; }
int view_get_view_count() { return board_view_count; }
