// The board views the camera takes: the current view, its viewing transform and
// the fit of its distance to the window.
#pragma once

// Makes board view i the current one; an index outside the table selects view 0.
void view_set_current_view(int i);
int view_get_current_view();
// Makes view i current, counts it in, and shows the board in it.
void view_select_view(int i);
int view_get_auto_fit();
void view_toggle_auto_fit();
// The viewing transform of the current view.
void camera_set_from_view();
// Fits the current view's distance to the window and centres the board in the frame.
void camera_auto_fit();
