// The board view the camera takes.
#pragma once

// Makes board view i the current one; an index outside the table selects view 0.
void view_set_current_view(int i);
