#include "rules/startup.h"

#include "files/affirm.h"
#include "files/catalog.h"
#include "files/highscore_file.h"
#include "files/options.h"
#include "rules/game_records.h"
#include "sound/rhythm_loops.h"

StartupResult game_startup()
{
  if (game_alloc_level_arrays() != LEVEL_ARRAYS_OK)
    return STARTUP_NO_MEMORY;
  // Missing or damaged files leave their defaults: start-up goes on whatever they say.
  options_read();
  catalog_build();
  affirm_load();
  game_state.music_source = MUSIC_RHYTHM_LOOPS;
  return STARTUP_OK;
}

void game_shutdown()
{
  sound_stop_all();
  // The options store the current level set's title, so the catalogue outlives them.
  options_write();
  hiscore_write();
  affirm_free();
  catalog_free();
  game_free_level_arrays();
}
