// The random generator, the dice, the roll prompt and the way out of a game.
#pragma once

#include "game/state.h"

namespace game {

extern unsigned short randtable[55];
extern int randi, randj;

// Thrown by leavegame; caught by playgame and arrange, the return point of play.
struct LeaveGame {};

int rand55();
int rolldie();
int larger(int a, int b);
int smaller(int a, int b);
void rolldice();
void sortdice();
void peekdice();
int dicecolumn(int side);   // column of side's dice display on row 11, by orientation
void showroll(int side);
void rollprompt(int side);
[[noreturn]] void abandongame();
[[noreturn]] void leavegame();

}  // namespace game
