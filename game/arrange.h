// Arrange mode: any position set up by hand, one stone at a time.
#pragma once

#include "game/state.h"

namespace game {

void arrange();
void arrangestep();
int arrangemove();
int whosepoint(const char* name, int first, int second);

}  // namespace game
