// The computer opponent: scanners and rules, opening replies, the computer's turn.  Every
// scanner and rule reads the board model and movetable as computemoves left them for ME.
#pragma once

namespace opponent {

using moverule = int (*)(int from, int to);
using pairrule = int (*)(int from1, int to1, int from2, int to2);

// The computer's turn in progress, set by the turn sequence and by the computer itself.
extern int openingmove;   // 1 from a game's set-up until its first move: the reply may be played
extern int passes;        // two-move passes of this turn still to run (2 for a doublet, else 1)
extern int mayretry;      // 1 until a blocked roll has been retried in this turn

// The second move of a pair chosen one call earlier, and the point a routine works towards.
extern int pendingflag, pendingfrom, pendingto;
extern int targetpoint;

// Stores from-to as the pending second move of a pair.
void setpending(int from, int to);
// No move pending.
void clearpending();
// Plays, through recordmove, the first move of row 0 and then row 1 that rule accepts, sources
// from point 1 up to 24; returns 1 when it played, else 0.
int scanlow(moverule rule);
// The same with the sources from the bar (25) down to point 1.
int scanhigh(moverule rule);
// Tries every pair of a row-0 move and a row-1 move (sources 1 to 25) on rule and plays the
// first pair's row-0 move (the rule may leave the other pending); 0 while a move is pending.
int scanpairs(pairrule rule);

// Board tests: 1 or 0.
// Three or more blots of ME on points 1 to 24.
int manyblots();
// Three or more blots of YOU on points 18 to 24.
int yourblots();
// Five points made (two or more stones of ME) on 4 to 9, or four made and at most one blot
// on 1 to 6.
int strongboard();
// The distance from p down to the nearest stone of YOU below it; 7 when there is none, or for
// a tray.
int shotdistance(int p);
// 1 when moving a stone from p leaves a blot that YOU can hit: p up to 12 holds two stones
// and a stone of YOU is within 6 below it.
int leavesshot(int p);
// 1 for a point in YOU's entry zone (1 to 6) that YOU holds or may enter on (YOU on the bar).
int entryzone(int p);

// Single-move rules: 1 when the move from-to is one of the kind, else 0.
int hitblot(int from, int to);       // lands on a stone of YOU
int hitdeep(int from, int to);       // hits on 18 or higher
int coverblot(int from, int to);     // from 8 or higher onto a lone stone of ME
int safemove(int from, int to);      // breaks no pair, to at most one stone out of every shot
int safeshift(int from, int to);     // leaves no shot; a lone stone, or onto ME's 1 to 3
int slotpoint(int from, int to);     // from two or more, leaving no shot, to an empty point
int fromoutfield(int from, int to);  // a stone from 10 to 18
int toempty(int from, int to);       // to an empty point
int walktoblot(int from, int to);    // steps of the same die reach a blot within this turn
int bearoff(int from, int to);       // into ME's tray
int fromback(int from, int to);      // from 20 or higher
int crossquarter(int from, int to);  // from 7 or higher across a quarter boundary
int raceshape(int from, int to);     // from 7 or higher, from or onto a good race point
int anymove(int from, int to);       // every move
int covertarget(int from, int to);   // onto targetpoint, held by ME, not breaking a pair
int beyondtarget(int from, int to);  // from above targetpoint
int beyondtoblot(int from, int to);  // from above targetpoint onto a blot

// Pair rules, 1 when the pair is taken; each may leave the second move pending.
// The first move lands where the second starts, which ends on a blot.
int combotoblot(int from1, int to1, int from2, int to2);
// Both land on targetpoint (a doublet from a stack of two or more), without breaking a
// pair on 7 or lower.
int makepointpair(int from1, int to1, int from2, int to2);

// Routines: 1 when they played a move.
extern const int makelist[12];   // the points to make, in the order tried
extern const int coverlist[12];  // the blots of ME to cover, in the order tried
// Makes the first point of makelist with at most one stone of ME that a pair of moves reaches.
int makepoint();
// Covers the first blot of coverlist that a move reaches (lowest source first).
int coverpoint();
// Plays past a prime at targetpoint: onto a blot beyond it, from above it, or any move.
int comeover();
// 1 when five of the six points from p down are made by ME.
int primeat(int p);
// With a prime of ME at its top point from 12 down to 6, comeover; else 0.
int primeplay();

// Opening replies.
struct openingroll {
    int high, low;     // the roll, larger die first
    int moves[4][2];   // source, destination; a roll of unequal dice uses the first two
};
// The place of a roll in a persona's table of 21: 1-1, 2-1 ... 6-1, 2-2, 3-2 ... 6-6.
int openingindex(int high, int low);
// 1 when the reply can be played as listed on the board as it stands now: each move, in turn,
// is legal on the position the earlier ones leave.
int replylegal(const openingroll& reply);
// While openingmove is 1 (and then never again this game) plays the persona's reply to the
// roll, the whole pass or doublet, when it fits the board; 1 when it played.
int openingreply();
// Two moves through recordmove, the pass then over; returns 1.
int playtwo(int from1, int to1, int from2, int to2);
// Four moves of a doublet, the turn then over; returns 1.
int playfour(int from1, int to1, int from2, int to2, int from3, int to3, int from4, int to4);

// The computer's turn.
// The computer's way to play a move of the table: chirp, applymove, chirp, the move's text on
// the prompt line, and the used die noted when fewer than two moves are left.
void recordmove(int from, int to, int dierow);
// Appends the text of ME's move in the player's numbering (" 12 to 17,", " Bar to 3,",
// " 22 to Home,") to promptbuf and shows promptbuf on the message row.
void describemove(int from, int to);
// Chooses and plays one single-stone move of ME, or retries or ends a blocked roll.
void computermove();
// The common head of the rules and then the persona's list; 1 when it played.
int personamove();
int attacklist();   // the attacking rule list in contact: hits first; 1 when it played
int guardlist();    // the guarding one: deep hits, then safe moves first
// A whole computer turn with die1 and die2 once the turn sequence has filled the table and
// saved the board: "I move", the passes of computermove and the closing full stop.
void computerturn();

// Makes the board model play the persona's jingle on a hit (tone on); the display attached too.
void attach();
// The opponent and the layers below back to program start, attached again (for tests).
void resetopponent();

}  // namespace opponent
