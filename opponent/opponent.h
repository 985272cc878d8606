// The computer opponent's thinking: scanners and rules, opening replies, the computer's turn.
// It all works on a thinker, the computer's own copy of the turn in progress; every scanner
// and rule reads its position and move table as computemoves left them for ME.
#pragma once

#include "model/position.h"
#include "model/rules.h"
#include "opponent/plan.h"

namespace opponent {

struct thinker {
    model::position pos;     // the board as the turn has left it so far; pos.tomove is ME
    model::position saved;   // as the turn found it, for a retry
    model::movetable table;  // the legal moves now
    int persona = 0;
    int openingmove = 0;     // 1 until the opening reply has been tried
    int passes = 0;          // two-move passes of this turn still to run (2 for a doublet)
    int mayretry = 1;        // 1 until a blocked roll has been retried in this turn
    int movesleft = 0;       // single moves still to play in this pass
    int usedrow = model::NOMOVE;   // the row of the die used up in this pass, or NOMOVE
    // The second move of a pair chosen one call earlier, and the point a routine works towards.
    int pendingflag = 0, pendingfrom = 0, pendingto = 0;
    int targetpoint = 0;
    plan out;                // the steps taken so far
};

// The thinker of ME's turn on pos with its dice: the table filled, nothing played yet.
thinker startturn(const model::position& pos, int persona, int openingmove);

using moverule = int (*)(const thinker& t, int from, int to);
using pairrule = int (*)(thinker& t, int from1, int to1, int from2, int to2);

// Stores from-to as the pending second move of a pair.
void setpending(thinker& t, int from, int to);
// No move pending.
void clearpending(thinker& t);
// The order in which a scanner walks the sources.
enum class direction {
    LOW,    // from point 1 up to 24
    HIGH,   // from the bar (25) down to point 1
};
// Plays, through recordmove, the first move of row 0 and then row 1 that rule accepts, the
// sources in the given order; returns 1 when it played, else 0.
int scan(thinker& t, moverule rule, direction d);
inline int scanlow(thinker& t, moverule rule) { return scan(t, rule, direction::LOW); }
inline int scanhigh(thinker& t, moverule rule) { return scan(t, rule, direction::HIGH); }
// Tries every pair of a row-0 move and a row-1 move (sources 1 to 25) on rule and plays the
// first pair's row-0 move (the rule may leave the other pending); 0 while a move is pending.
int scanpairs(thinker& t, pairrule rule);

// Board tests: 1 or 0.
// Three or more blots of ME on points 1 to 24.
int manyblots(const thinker& t);
// Three or more blots of YOU on points 18 to 24.
int yourblots(const thinker& t);
// Five points made (two or more stones of ME) on 4 to 9, or four made and at most one blot
// on 1 to 6.
int strongboard(const thinker& t);
// The distance from p down to the nearest stone of YOU below it; 7 when there is none, or for
// a tray.
int shotdistance(const thinker& t, int p);
// 1 when moving a stone from p leaves a blot that YOU can hit: p up to 12 holds two stones
// and a stone of YOU is within 6 below it.
int leavesshot(const thinker& t, int p);
// 1 for a point in YOU's entry zone (1 to 6) that YOU holds or may enter on (YOU on the bar).
int entryzone(const thinker& t, int p);

// Single-move rules: 1 when the move from-to is one of the kind, else 0.
int hitblot(const thinker& t, int from, int to);       // lands on a stone of YOU
int hitdeep(const thinker& t, int from, int to);       // hits on 18 or higher
int coverblot(const thinker& t, int from, int to);     // from 8 or higher onto a lone stone of ME
int safemove(const thinker& t, int from, int to);      // breaks no pair, to at most one stone out of every shot
int safeshift(const thinker& t, int from, int to);     // leaves no shot; a lone stone, or onto ME's 1 to 3
int slotpoint(const thinker& t, int from, int to);     // from two or more, leaving no shot, to an empty point
int fromoutfield(const thinker& t, int from, int to);  // a stone from 10 to 18
int toempty(const thinker& t, int from, int to);       // to an empty point
int walktoblot(const thinker& t, int from, int to);    // steps of the same die reach a blot within this turn
int bearoff(const thinker& t, int from, int to);       // into ME's tray
int fromback(const thinker& t, int from, int to);      // from 20 or higher
int crossquarter(const thinker& t, int from, int to);  // from 7 or higher across a quarter boundary
int raceshape(const thinker& t, int from, int to);     // from 7 or higher, from or onto a good race point
int anymove(const thinker& t, int from, int to);       // every move
int covertarget(const thinker& t, int from, int to);   // onto targetpoint, held by ME, not breaking a pair
int beyondtarget(const thinker& t, int from, int to);  // from above targetpoint
int beyondtoblot(const thinker& t, int from, int to);  // from above targetpoint onto a blot

// Pair rules, 1 when the pair is taken; each may leave the second move pending.
// The first move lands where the second starts, which ends on a blot.
int combotoblot(thinker& t, int from1, int to1, int from2, int to2);
// Both land on targetpoint (a doublet from a stack of two or more), without breaking a
// pair on 7 or lower.
int makepointpair(thinker& t, int from1, int to1, int from2, int to2);

// Routines: 1 when they played a move.
extern const int makelist[12];   // the points to make, in the order tried
extern const int coverlist[12];  // the blots of ME to cover, in the order tried
// Makes the first point of makelist with at most one stone of ME that a pair of moves reaches.
int makepoint(thinker& t);
// Covers the first blot of coverlist that a move reaches (lowest source first).
int coverpoint(thinker& t);
// Plays past a prime at targetpoint: onto a blot beyond it, from above it, or any move.
int comeover(thinker& t);
// 1 when five of the six points from p down are made by ME.
int primeat(const thinker& t, int p);
// With a prime of ME at its top point from 12 down to 6, comeover; else 0.
int primeplay(thinker& t);

// Opening replies.
struct openingroll {
    int high, low;     // the roll, larger die first
    int moves[4][2];   // source, destination; a roll of unequal dice uses the first two
};
// The place of a roll in a table of 21: 1-1, 2-1 ... 6-1, 2-2, 3-2 ... 6-6.
int openingindex(int high, int low);
// The reply of persona to the roll: the standard reply, or the persona's own where it has one.
const openingroll& openingreplyof(int persona, int high, int low);
// 1 when the reply can be played as listed on pos: each move, in turn, is legal on the
// position the earlier ones leave.
int replylegal(const model::position& pos, const openingroll& reply);
// While openingmove is 1 (and then never again this game) plays the persona's reply to the
// roll, the whole pass or doublet, when it fits the board; 1 when it played.
int openingreply(thinker& t);
// Two moves through recordmove, the pass then over; returns 1.
int playtwo(thinker& t, int from1, int to1, int from2, int to2);
// Four moves of a doublet, the turn then over; returns 1.
int playfour(thinker& t, int from1, int to1, int from2, int to2, int from3, int to3, int from4,
             int to4);

// The computer's turn.
// The computer's way to play a move of the table: the step written to the plan and the move
// made on the thinker's board, the used die noted when fewer than two moves are left.  Nothing
// is played once the game is won.
void recordmove(thinker& t, int from, int to, int dierow);
// Chooses and plays one single-stone move of ME, or retries or ends a blocked roll.
void computermove(thinker& t);
// The common head of the rules and then the persona's list; 1 when it played.
int personamove(thinker& t);
int attacklist(thinker& t);   // the attacking rule list in contact: hits first; 1 when it played
int guardlist(thinker& t);    // the guarding one: deep hits, then safe moves first
// The whole turn: the passes of computermove until the roll is played, retried or blocked.
void computerturn(thinker& t);

}  // namespace opponent
