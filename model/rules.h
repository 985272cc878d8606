// The rules of moving one stone: the legal moves of each die, hits, bearing off and the end of
// a game.  Each is a function of a position and acts on the stones of its side to move.
#pragma once

#include "model/position.h"

namespace model {

constexpr int NOMOVE = 999;
constexpr int BARDISTANCE = 25;   // how far from home a stone on the bar is

// The legal single-stone moves of the dice: row 0 for die1, row 1 for die2, indexed by the
// source point; each entry the destination (1 to 24 or a tray) or NOMOVE.
struct movetable {
    short to[2][POINTS];
    constexpr movetable() : to{} {   // every entry NOMOVE
        for (auto& row : to)
            for (auto& entry : row) entry = NOMOVE;
    }
};

// The distance from home of side's rearmost stone: BARDISTANCE with a stone on its bar, else
// 1 to 24, or 0 when every stone of side is in its tray.
int furthest(const position& pos, int side);
// 1 when bearing off from `from` with `die` is forbidden, far being furthest of the side to
// move: always while far is over 6, else unless die is the stone's distance from home or the
// stone is the rearmost one (far is its distance); 0 when allowed.
int bearoffbarred(int from, int die, int far);
// Enters the move of one stone of pos.tomove from `from` with `die` in row dierow of table
// when it is legal.
void testmove(const position& pos, movetable& table, int dierow, int from, int die, int far);
// Fills row dierow for die from the bar and points 1 to 24.
void scandie(const position& pos, movetable& table, int dierow, int die);
// The table of pos.die1 (row 0) and pos.die2 (row 1); the row of a die used up in this turn
// (usedrow 0 or 1; NOMOVE for none) stays empty.
movetable computemoves(const position& pos, int usedrow);
// 1 when no entry of either row holds a move, else 0.
int allblocked(const movetable& table);
// True when side has no stone left outside its tray (its pip count is 0).
bool borneoff(const position& pos, int side);
// 1 when every stone of ME lies below every stone of YOU (a pure race), else 0; a stone on
// either bar is contact.
int nocontact(const position& pos);
// 1 when every stone of ME left on the board is on points 1 to 6, none on the bar, else 0.
int meinhome(const position& pos);

// What one move did.
struct moveresult {
    bool moved = false;   // false: the move was not one of pos.tomove's, and nothing changed
    bool hit = false;     // a lone stone of the other side on `to` went to its bar
    int winner = 0;       // ME or YOU when the move bore off that side's last stone
    int far = 0;          // then furthest of the loser
};
// Moves one stone of pos.tomove from `from` to `to`, hitting a lone stone of the other side
// there.  A move with a point out of 0..27 or without a stone of tomove at `from` changes
// nothing.  The game is won when, looked at in this order, ME or else YOU has borne off its
// last stone.
moveresult applymove(position& pos, int from, int to);

}  // namespace model
