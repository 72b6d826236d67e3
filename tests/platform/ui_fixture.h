// A fresh window layer for each test, with a main window whose procedure records its messages.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "platform/ui_test.h"
#include "platform/user/input.h"
#include "platform/user/menu.h"
#include "platform/user/messages.h"
#include "platform/user/window.h"

struct Logged {
  win::HWND hwnd;
  win::UINT message;
  win::WPARAM wParam;
  win::LPARAM lParam;
};

class UiTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // An overlapped window (the host window) at (100, 80), 496 x 416, with the given menu.
  win::HWND make_main(win::HMENU menu = nullptr);
  // A popup of the recording class owned by owner.
  win::HWND make_popup(win::HWND owner, win::RECT rect);

  // The logged messages of the given kinds, in order.
  std::vector<Logged> logged(std::initializer_list<win::UINT> kinds) const;
  std::vector<win::UINT> logged_messages(win::HWND hwnd, std::initializer_list<win::UINT> kinds) const;
  void clear_log() { log.clear(); }

  // Runs before the default handling; an answer ends the message there.
  static inline std::function<std::optional<win::LRESULT>(win::HWND, win::UINT, win::WPARAM, win::LPARAM)> handler;
  static inline std::vector<Logged> log;

  static win::LRESULT recording_proc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
};

// With a shown main window, its creation's messages dispatched and left out of the log.
class MainWindowTest : public UiTest {
protected:
  void SetUp() override
  {
    UiTest::SetUp();
    main = make_main();
    win::test::pump_messages();
    clear_log();
  }

  win::HWND main = nullptr;
};
