// What only the ranking's own tests look at.
#pragma once

// The bytes of the HighScoreTable as the high-score file stores it.
int game_score_table_size();
