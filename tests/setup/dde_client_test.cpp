// The client window's procedure within one program: data from a window other than the partner is
// freed, the partner's data is left to it.
#include <gtest/gtest.h>

#include "platform/atom.h"
#include "platform/global_mem.h"
#include "platform/ui_test.h"
#include "platform/user/dde.h"
#include "platform/user/messages.h"
#include "platform/user/window.h"
#include "setup/dde_client.h"

using namespace win;

namespace {

HWND client;

// A server of this program that answers every initiate.
LRESULT server_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_DDE_INITIATE && reinterpret_cast<HWND>(wParam) != hwnd) {
    client = reinterpret_cast<HWND>(wParam);
    SendMessage(client, WM_DDE_ACK, reinterpret_cast<WPARAM>(hwnd), lParam);
    return 0;
  }
  if (message == WM_DDE_TERMINATE) {
    PostMessage(reinterpret_cast<HWND>(wParam), WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(hwnd), 0);
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

LPARAM data_message(const char* item)
{
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 8);
  return MAKELPARAM(GlobalAddAtom(item), global_handle_word(block));
}

} // namespace

TEST(DdeClient, DataFromAnotherWindowThanThePartnerIsFreedAndThePartnersIsLeftAlone)
{
  test::reset();
  test::reset_global_atoms();
  WNDCLASS wc{};
  wc.lpfnWndProc = server_proc;
  wc.lpszClassName = "TestServer";
  ASSERT_NE(RegisterClass(&wc), 0);
  // The broadcast goes down the z-order: the window made last answers first and becomes the partner.
  const HWND stranger = CreateWindow("TestServer", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  const HWND partner = CreateWindow("TestServer", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(setup_register_dde_client_class(nullptr), 0);
  const ATOM app = GlobalAddAtom("NOSUCHSERVER");
  const HWND window = CreateWindow("install_DDEClient", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                                   reinterpret_cast<void*>(static_cast<uintptr_t>(MAKELONG(app, app))));
  GlobalDeleteAtom(app);
  ASSERT_EQ(window, client);
  const int blocks = test::global_blocks_in_use();
  const int atoms = test::global_atoms_in_use();

  SendMessage(window, WM_DDE_DATA, reinterpret_cast<WPARAM>(stranger), data_message("ITEM"));
  EXPECT_EQ(test::global_blocks_in_use(), blocks) << "the stranger's block was freed";
  EXPECT_EQ(test::global_atoms_in_use(), atoms) << "and its item atom deleted";
  SendMessage(window, WM_DDE_DATA, reinterpret_cast<WPARAM>(partner), data_message("ITEM"));
  EXPECT_EQ(test::global_blocks_in_use(), blocks + 1) << "the partner's data is its own business";
  EXPECT_EQ(test::global_atoms_in_use(), atoms + 1);

  DestroyWindow(window);
  setup_unregister_dde_client_class(nullptr);
  test::reset();
}
