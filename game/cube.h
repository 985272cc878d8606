// The doubling cube: offers, answers and the computer's judgement.
#pragma once

#include "game/state.h"

namespace game {

extern int cubevalue;
extern int cubeowner;   // 0 in the middle, ME or YOU
extern int startcube;

void offerdouble();
void humandouble();
void acceptdouble();
int cubeverdict();
int contactverdict();

}  // namespace game
