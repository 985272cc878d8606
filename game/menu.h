// The command menu under the board, which runs the games until the player quits.
#pragma once

#include "game/state.h"

namespace game {

void initprogram();
void commandmenu();

}  // namespace game
