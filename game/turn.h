// The sequence of turns: who starts, then the computer and the human by turns.
#pragma once

#include "game/state.h"

namespace game {

extern int savedmoves;
extern int passes;
extern int mayretry;

void playgame();
void startplay();
[[noreturn]] void turnloop();
void playturn();

}  // namespace game
