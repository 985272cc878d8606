// The end of a game and the running score.
#pragma once

#include "game/state.h"

namespace game {

[[noreturn]] void endgame(int winner, int far);
void showscore();

}  // namespace game
