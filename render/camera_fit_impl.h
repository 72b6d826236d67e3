// The current board view, its auto fit and the camera's transform, as the scene's
// modules use them.
#pragma once

#include "render/camera_fit.h"

int view_get_current_view();
// Makes view i current, counts it in, and shows the board in it.
void view_select_view(int i);
int view_get_auto_fit();
void view_toggle_auto_fit();
// The viewing transform of the current view.
void camera_set_from_view();
// Fits the current view's distance to the window and centres the board in the frame.
void camera_auto_fit();
