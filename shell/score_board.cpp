// The score board: a fill pane of the status window from one of three templates, whose
// texts the rules refresh and whose colours flag the last 30 seconds and an assured bonus.
#include "shell/score_board.h"

#include <array>
#include <cstdio>

#include "files/levelset.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/text.h"
#include "platform/user/dialog.h"
#include "platform/user/msgbox.h"
#include "platform/user/pane.h"
#include "platform/user/window.h"
#include "rules/flow.h"
#include "rules/game_records.h"
#include "rules/text.h"
#include "shell/frame.h"
#include "shell/message_box.h"
#include "shell/score_board_pane.h"
#include "shell/strings.h"
#include "win16/flavour.h"

using namespace win;

namespace {

// Builds a pane inside the status window and keeps its text controls in step with the rules'
// values. ui_create_score_board picks a template by width, and the pane's WM_INITDIALOG stores the
// handle in ui_score_board before it asks both update functions for the first texts. Each update
// computes the whole ScoreTexts and writes two of its members. Colour requests of the listed
// controls are answered by BLD_qm_scoreClient1ClProc, and what it leaves goes to
// BLD_qm_scoreClient1DefDlgProc, which makes and frees the brushes. The stored handle is cleared
// by ui_score_board_forget, which the status window calls once the pane is gone.
enum ScoreControl : int {
  SCORE_LIFE_FORCES = 108,
  SCORE_TIMER = 109,
  SCORE_TITLE = 113,
  SCORE_LEVEL = 114,
  SCORE_SCORE = 115,
};
constexpr std::array score_controls = {SCORE_LIFE_FORCES, SCORE_TIMER, SCORE_TITLE, SCORE_LEVEL, SCORE_SCORE};

// Window property under which each score control keeps its own black brush, from WM_INITDIALOG
// until WM_DESTROY.
constexpr char BRUSH_PROPERTY[] = "BLDPROPHBRUSH";
constexpr COLORREF LIGHT_GREY = RGB(192, 192, 192);
constexpr int LONG_BOARD_WIDTH = 640;
constexpr int MIDDLE_BOARD_WIDTH = 432;
constexpr char BONUS_MARK[] = " *";

// Null while there is no board; both update functions then return at once, so they may be called
// at any time.
HWND ui_score_board = nullptr;
// The 16-bit build's procedure instance of the pane, freed with the pane.
FARPROC score_board_proc = nullptr;

// Texts with a single placeholder ignore the surplus b, so one function serves both kinds.
std::string format(int id, int a, int b = 0)
{
  char text[TEXT_SLOT_BYTES];
  // Cuts a text that would not fit the slot and still terminates it.
  std::snprintf(text, sizeof text, text_load_string(id, 0), a, b);
  return text;
}

// Points count in hundreds: "00" follows the score in the text.
std::string format_score(int32_t score)
{
  char text[TEXT_SLOT_BYTES];
  // The cast matches the %8ld of IDS_SCORE: a score of 1234 gives "Score:    123400".
  std::snprintf(text, sizeof text, text_load_string(IDS_SCORE, 0), static_cast<long>(score));
  return text;
}

// Minutes are not wrapped into hours.
std::string clock_text(int id, int seconds) { return format(id, seconds / 60, seconds % 60); }

void set_text(int id, const std::string& text) { SetDlgItemText(ui_score_board, id, text.c_str()); }

// Black on light grey: the timer's odd seconds of the last 30, or the assured bonus.
bool inverted(int id)
{
  const auto time_left = static_cast<int16_t>(game_get_time_left());
  // 29 seconds left is inverted, 28 is not, and 31 is outside the range, so the timer alternates
  // from second to second.
  if (id == SCORE_TIMER && time_left <= 30 && time_left % 2 != 0)
    return true;
  return id == SCORE_SCORE && game_bonus_assured();
}

// The returned brush paints the control's background and stays owned by this side: the system does
// not delete it. Stock brushes need no deletion, and the property's brush goes in WM_DESTROY.
INT_PTR control_colour(HDC dc, HWND control)
{
  const int id = GetDlgCtrlID(control);
  if (inverted(id)) {
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<INT_PTR>(GetStockObject(LTGRAY_BRUSH));
  }
  SetTextColor(dc, LIGHT_GREY);
  SetBkMode(dc, TRANSPARENT);
  // A control without the property falls back to its class brush, then to stock white.
  if (const HANDLE brush = GetProp(control, BRUSH_PROPERTY))
    return reinterpret_cast<INT_PTR>(brush);
  if (const auto class_brush = GetClassLongPtr(control, GCL_HBRBACKGROUND))
    return static_cast<INT_PTR>(class_brush);
  return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
}

bool is_score_control(HWND control)
{
  const int id = GetDlgCtrlID(control);
  for (const int c : score_controls) {
    if (c == id)
      return true;
  }
  return false;
}

INT_PTR BLD_qm_scoreClient1DefDlgProc(HWND pane, UINT message, WPARAM wParam, LPARAM lParam)
{
  LRESULT result = 0;
  if (shell_prefilter_dialog_message(pane, message, wParam, lParam, PANE_KIND_FILL, 0, &result))
    return result;
  if (const auto request = ui_colour_request(message, lParam); request && request->dialog)
    return reinterpret_cast<INT_PTR>(ui_dialog_brush(pane, PANE_KIND_FILL));
  switch (message) {
  case WM_INITDIALOG:
    if (GetParent(pane))
      PaneFitParent(pane);
    // A template may lack some of the controls, so each is looked up first. Each one found gets a
    // brush of its own, which lets WM_DESTROY delete one brush per control.
    for (const int id : score_controls) {
      if (const HWND control = GetDlgItem(pane, id))
        SetProp(control, BRUSH_PROPERTY, CreateSolidBrush(RGB(0, 0, 0)));
    }
    return TRUE;
  // The child controls still exist at WM_DESTROY but no longer at WM_NCDESTROY, so their brushes
  // must be collected here.
  case WM_DESTROY:
    for (const int id : score_controls) {
      if (const HWND control = GetDlgItem(pane, id))
        DeleteObject(RemoveProp(control, BRUSH_PROPERTY));
    }
    return FALSE;
  case WM_NCDESTROY:
    PaneListRemove(pane);
    FreeProcInstance(score_board_proc);
    score_board_proc = nullptr;
    if (const HWND parent = GetParent(pane)) {
      RECT client{};
      GetClientRect(parent, &client);
      // Posted rather than sent, so the parent handles it after this message is done. It carries
      // the unchanged client size, and the status window answers WM_SIZE by laying out its
      // remaining panes.
      PostMessage(parent, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
    }
    return FALSE;
  default:
    return FALSE;
  }
}

INT_PTR BLD_qm_scoreClient1ClProc(HWND pane, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (const auto request = ui_colour_request(message, lParam);
      request && !request->dialog && is_score_control(request->control))
    return control_colour(reinterpret_cast<HDC>(wParam), request->control);
  if (message == WM_INITDIALOG) {
    // Must come before the two updates below, which do nothing while the handle is null.
    ui_score_board = pane;
    SetDlgItemText(pane, SCORE_TITLE, levelset_title());
    ui_update_score_life_force_level();
    ui_update_score_time_score();
  }
  return BLD_qm_scoreClient1DefDlgProc(pane, message, wParam, lParam);
}

HWND dialog_create_score_board(HWND parent, const char* template_name)
{
  HWND pane = nullptr;
  if constexpr (BUILD_16) {
    score_board_proc = MakeProcInstance(BLD_qm_scoreClient1ClProc, shell_instance);
    pane = PaneCreate(shell_instance, template_name, parent, score_board_proc);
  } else {
    pane = PaneCreate(shell_instance, template_name, parent, BLD_qm_scoreClient1ClProc, 0);
  }
  if (!pane) {
    // Without a window no WM_NCDESTROY will come to free the procedure instance, so it is freed
    // here.
    FreeProcInstance(score_board_proc);
    score_board_proc = nullptr;
    ui_message_box(parent, BLD_CannotCreate, template_name, MB_ICONHAND);
    return nullptr;
  }
  if (!PaneListAdd(pane)) {
    ui_message_box(parent, BLD_CannotCreate, template_name, MB_ICONHAND);
    // The pane's WM_NCDESTROY frees the procedure instance, so this path does not free it again.
    DestroyWindow(pane);
    return nullptr;
  }
  ShowWindow(pane, SW_SHOW);
  return pane;
}

} // namespace

ScoreTexts score_board_texts()
{
  const int mode = levelset_play_mode();
  ScoreTexts t;
  t.life_forces = format(IDS_LIFE_FORCE, game_get_life_forces_left());
  // Longevity shows its level number even in a bonus level; the other modes show a fixed text
  // instead.
  if (game_in_bonus_level() && mode != MODE_LONGEVITY) {
    t.level = text_load_string(mode == MODE_ABUNDANCE ? IDS_BONUS_LEVEL : IDS_CHALLENGE, 0);
  } else {
    // Counts from 1: with 4 levels completed of 20 the text is "Level:   5 of  20 ", the first
    // part's trailing blank separating the two.
    t.level = format(IDS_LEVEL, game_get_levels_completed() + 1);
    if (mode != MODE_LONGEVITY)
      t.level += format(IDS_LEVEL_TOTAL, game_get_level_total());
  }
  const int time_left = game_get_time_left();
  // 125 seconds become "Timer 02:05".
  t.timer = clock_text(IDS_TIMER, time_left);
  // The bonus mark goes to the value that the mode shows it on: the timer in Quickening, the score
  // in Abundance.
  if (mode == MODE_QUICKENING && game_bonus_possible())
    t.timer += BONUS_MARK;
  if (mode == MODE_ABUNDANCE) {
    const int32_t score = game_get_score();
    // Zero needs its own text, since the score format would print "000".
    t.score = score != 0 ? format_score(score) : std::string(text_load_string(IDS_SCORE_NONE, 0));
    if (game_bonus_possible())
      t.score += BONUS_MARK;
  } else {
    t.score = clock_text(IDS_ELAPSED_TIME, game_get_elapsed());
  }
  return t;
}

HWND ui_create_score_board(HWND status_window)
{
  RECT board{};
  // The width measured is that of the board surface window, the status window's owner, and not of
  // the small popup itself. 640 and up takes the long template, 432 to 639 the middle one, less
  // the short one.
  GetWindowRect(GetParent(status_window), &board);
  const int width = board.right - board.left;
  const char* name = width >= LONG_BOARD_WIDTH     ? "SCBD_CLIENT_LONG"
                     : width >= MIDDLE_BOARD_WIDTH ? "SCBD_CLIENT"
                                                   : "SCBD_CLIENT_SHORT";
  return dialog_create_score_board(status_window, name);
}

void ui_score_board_forget() { ui_score_board = nullptr; }

void ui_update_score_life_force_level()
{
  if (!ui_score_board)
    return;
  const ScoreTexts t = score_board_texts();
  set_text(SCORE_LIFE_FORCES, t.life_forces);
  set_text(SCORE_LEVEL, t.level);
}

void ui_update_score_time_score()
{
  if (!ui_score_board)
    return;
  const ScoreTexts t = score_board_texts();
  set_text(SCORE_TIMER, t.timer);
  set_text(SCORE_SCORE, t.score);
}
