// The rules of moving one stone: legal moves per die, hits, bearing off, the end of a game.
#pragma once

#include "game/state.h"

namespace game {

constexpr int NOMOVE = 999;

extern short movetable[2][28];
extern int movesleft;
extern int usedrow;

struct savedpoint {
    short stones;
    short owner;
};
extern savedpoint savedboard[28];

int furthest(int side);
int bearoffbarred(int from, int die, int far);
void testmove(int dierow, int from, int die, int far);
void scandie(int dierow, int die);
void computemoves();
int allblocked();
int nocontact();
int meinhome();
void applymove(int from, int to);
void hitstone(int p, int side);
void checkwin();
void recordmove(int from, int to, int dierow);
void describemove(int from, int to);
void saveboard();
void restoreboard();

}  // namespace game
