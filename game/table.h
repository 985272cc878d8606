// The board at the table: every change of the position made on the session's match and shown
// on the screen as it is made, and the companion's tune.
#pragma once

#include "game/session.h"
#include "model/rules.h"

namespace game {

// The chosen persona's jingle (while none is chosen, the rising one); it sounds only while the
// console library's tone is on.
void jingle(const session& s);

// Stores count stones of side on p (see model::setpoint) and draws the point.
void setpoint(session& s, int p, int count, int side);
// The whole board drawn again from the match.
void redrawboard(const session& s);
// A pip count, shown when the looks show them; the counts are brought up to date on the screen
// whenever the game counts them.
int mypips(const session& s);
int yourpips(const session& s);

// The cube in the middle: its value the game's start value, no owner, and shown so.
void centrecube(session& s);
// No side to move, the cube in the middle, every point empty, and the whole board redrawn.
void clearboard(session& s);
// A new game's board: start value 1, dice areas blank, clearboard, then the stones laid out
// from the trays step by step, each step drawn.
void setupgame(session& s);

// One stone of the side to move from `from` to `to` (a move of the table), shown as it
// happens: the companion's jingle on a hit (tone on), the points drawn, the pip counts, ME's
// first and YOU's unless ME has won.  The caller ends the game when the result says it is won.
model::moveresult playmove(session& s, int from, int to);

}  // namespace game
