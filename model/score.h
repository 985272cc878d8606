// The end of a game in numbers: what kind of win it is and what it adds to the score.
#pragma once

#include "model/match.h"

namespace model {

constexpr int SINGLE = 1, GAMMON = 2, BACKGAMMON = 3;   // what a win is worth times the cube

// The kind of winner's win on pos, far being furthest of the loser (0 for a refused double):
// SINGLE when far is 0 or the loser has borne a stone off (unless far is over 18), BACKGAMMON
// when far is over 18, else GAMMON.
int winkind(const position& pos, int winner, int far);
// Adds the cube's value times kind to the score of winner (ME; any other value counts as YOU),
// in a match no further than its length, and returns what the win is worth.
int scorewin(match& m, int winner, int kind);

}  // namespace model
