// Level-set files and the level set in play.
#pragma once

// PlayMode of the level set in play.
int levelset_play_mode();
