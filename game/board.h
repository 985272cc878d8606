// The table of 28 points, the two sides, and the Swap and Reverse commands.
#pragma once

#include "game/state.h"

namespace game {

struct point {
    short stones;
    short owner;
    short col;
    short row;
    short labelcol;
    short labelrow;
};

extern point board[28];
extern const char* myglyph;
extern const char* yourglyph;
extern int swapped, altglyphs;

int barpoint(int side);
int homepoint(int side);
int otherside(int side);
bool isbar(int p);
bool ishome(int p);
bool reversed();   // point 1 drawn left of the middle
void setpoint(int p, int count, int side);
void clearboard();
void setupgame();
void swapglyphs();
void reverseboard();
void mirrorrow(int first);
// Empties all 28 records and gives them the screen places of the normal orientation.
void setcoordinates();

}  // namespace game
