// Games started the way the program starts them: the sample tree that qgen writes in
// the game directory, fresh settings and data folders, and the level flow's clock and
// player; the level arrays are left to the start-up, as at program start.
#pragma once

#include <gtest/gtest.h>

#include "files/savegame.h"
#include "game_dir.h"
#include "game_state_reset.h"
#include "rules/startup.h"
#include "settings_dirs.h"
#include "tests/rules/flow_fixture.h"
#include "tools/qgen/sample_data.h"

class GameDataTest : public FlowTest {
protected:
  void SetUp() override
  {
    FlowTest::SetUp();
    game_free_level_arrays();
    reset_game_state();
    ASSERT_TRUE(qgen::write_tree(dir.host("")));
  }

  void TearDown() override
  {
    savegame_set_dialog_port({});
    if (game_levels != nullptr)  // a test that stopped before its shut-down
      game_shutdown();
    FlowTest::TearDown();
  }

  GameDir dir;
  SettingsDirs folders;
};
