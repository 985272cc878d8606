// The game as start-up leaves it: every global of the game and the layers below at its start
// value, wired for play.
#pragma once

#include "game/state.h"
#include "support/fixtures.h"

using GameTest = LayerTest<game::resetgame>;
