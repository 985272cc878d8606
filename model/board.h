// The small rules of the table of points that every other part uses: the sides' bars and
// trays, a point's contents, the pip counts and the layout of a new game.
#pragma once

#include "model/position.h"

namespace model {

// MEBAR for ME, YOUBAR for any other value.
int barpoint(int side);
// YOUTRAY for YOU, METRAY for any other value.
int homepoint(int side);
// YOU for ME, ME for any other value.
int otherside(int side);
// True for YOUBAR and MEBAR.
bool isbar(int p);
// True for YOUTRAY and METRAY.
bool ishome(int p);
int larger(int a, int b);    // the larger of two numbers (either when equal)
int smaller(int a, int b);   // the smaller

// Stores count stones of side on p (a count below 1 stores 0 stones and owner 0, whatever
// side says).
void setpoint(position& pos, int p, int count, int side);

// ME's pip count: point number times stones over points 1 to 25 that ME owns (the bar counts
// 25 a stone, the tray nothing).
int mypips(const position& pos);
// YOU's: (25 - point) times stones over points 0 to 24 that YOU owns.
int yourpips(const position& pos);

// The layout of a new game as the stones leave the trays: after the trays are filled with 15
// each, every step takes stones from a tray (the first of a pair) and puts them on their point
// (the second).  Applied in order to an empty board they give the starting position.
struct layoutstep {
    int p, count, side;
};
constexpr int LAYOUTSTEPS = 18;
extern const layoutstep layout[LAYOUTSTEPS];
// The starting position, no side to move and no dice: the layout applied to an empty board.
position startingposition();

}  // namespace model
