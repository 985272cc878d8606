// The rules of moving one stone: the legal moves of each die, hits, bearing off, the end of a
// game, and the copy of the position that a turn can be taken back to.  Every operation acts
// on the stones of tomove unless a side is passed.
#pragma once

namespace model {

constexpr int NOMOVE = 999;
constexpr int BARDISTANCE = 25;   // how far from home a stone on the bar is

// The legal single-stone moves of the dice: row 0 for die1, row 1 for die2, indexed by the
// source point; each entry the destination (1 to 24 or a tray) or NOMOVE.
extern short movetable[2][28];
extern int movesleft;   // single moves still to play in this turn or pass
extern int usedrow;     // the row of the die used up in this pass, or NOMOVE

struct savedpoint {
    short stones;
    short owner;
};
extern savedpoint savedboard[28];

// The distance from home of side's rearmost stone: BARDISTANCE with a stone on its bar, else
// 1 to 24, or 0 when every stone of side is in its tray.
int furthest(int side);
// 1 when bearing off from `from` with `die` is forbidden, far being furthest(tomove): always
// while far is over 6, else unless die is the stone's distance from home or the stone is the
// rearmost one (far is its distance); 0 when allowed.
int bearoffbarred(int from, int die, int far);
// Enters the move of one stone from `from` with `die` in movetable row dierow when it is legal.
void testmove(int dierow, int from, int die, int far);
// Fills row dierow for die from the bar and points 1 to 24; nothing when dierow is usedrow.
void scandie(int dierow, int die);
// Every entry NOMOVE, then row 0 for die1 and row 1 for die2 (the used row stays empty).
void computemoves();
// 1 when no entry of either row holds a move, else 0.
int allblocked();
// 1 when every stone of ME lies below every stone of YOU (a pure race), else 0; a stone on
// either bar is contact.
int nocontact();
// 1 when every stone of ME left on the board is on points 1 to 6, none on the bar, else 0.
int meinhome();
// Moves one stone of tomove from `from` to `to`, hitting a lone stone of the other side there,
// counts movesleft down and ends the game through checkwin when it was the last stone.  A move
// with a point out of 0..27 or without a stone of tomove at `from` is ignored.
void applymove(int from, int to);
// Calls the hit hook, then sends side's stone on p to side's bar.
void hitstone(int p, int side);
// Computes mypips, and yourpips after it unless the first is 0; the first count that is 0
// calls the win hook with the winner and furthest of the loser, and checkwin then returns.
void checkwin();
// Copies stones and owners of all 28 points to savedboard.
void saveboard();
// Puts savedboard's stones and owners back, without the point hook: the caller redraws.
void restoreboard();

// The hook hitstone calls before it moves the stone (the game's jingle); nullptr for none.
void sethithook(void (*hit)(int p, int side));
// The hook checkwin calls when a side has no stone left outside its tray, with the winner and
// the loser's furthest; it is meant not to return.  nullptr for none.
void setwinhook(void (*won)(int winner, int far));

// The move table empty, no move left or die used, the saved copy zero and no hit or win hook.
void resetrules();

}  // namespace model
