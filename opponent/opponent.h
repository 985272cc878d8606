// The computer opponent: scanners and rules, opening replies, the personas' strategies.
#pragma once

namespace opponent {

using moverule = int (*)(int from, int to);
using pairrule = int (*)(int from1, int to1, int from2, int to2);

extern int pendingflag, pendingfrom, pendingto;
extern int targetpoint;

void setpending(int from, int to);
void clearpending();
int scanlow(moverule rule);
int scanhigh(moverule rule);
int scanpairs(pairrule rule);

// Board tests.
int manyblots();
int yourblots();
int strongboard();
int shotdistance(int p);
int leavesshot(int p);
int entryzone(int p);

// Single-move rules.
int hitblot(int from, int to);
int hitdeep(int from, int to);
int coverblot(int from, int to);
int safemove(int from, int to);
int safeshift(int from, int to);
int slotpoint(int from, int to);
int fromoutfield(int from, int to);
int toempty(int from, int to);
int walktoblot(int from, int to);
int bearoff(int from, int to);
int fromback(int from, int to);
int crossquarter(int from, int to);
int raceshape(int from, int to);
int anymove(int from, int to);
int covertarget(int from, int to);
int beyondtarget(int from, int to);
int beyondtoblot(int from, int to);

// Pair rules.
int combotoblot(int from1, int to1, int from2, int to2);
int makepointpair(int from1, int to1, int from2, int to2);

// Routines.
extern const int makelist[12];
extern const int coverlist[12];
int makepoint();
int coverpoint();
int comeover();
int primeat(int p);
int primeplay();

// Opening replies.
struct openingroll {
    int high, low;     // the roll, larger die first
    int moves[4][2];   // source, destination; a roll of unequal dice uses the first two
};
// Rolls in the order 1-1, 2-1 ... 6-1, 2-2, 3-2 ... 6-2, 3-3 ... 6-6.
extern const openingroll openingtable[3][21];
int openingindex(int high, int low);
// 1 when the reply can be played as listed on the board as it stands now: each move, in turn,
// is legal on the position the earlier ones leave.
int replylegal(const openingroll& reply);
int openingreply();
int playtwo(int from1, int to1, int from2, int to2);
int playfour(int from1, int to1, int from2, int to2, int from3, int to3, int from4, int to4);

// The computer's turn.
extern const char* const exclamations[3];
extern const char* const openers[3];
void computermove();
int personamove();
int attacklist();   // these three answer 1 when they played a move
int guardlist();

// The opponent's state back to program start, for tests.
void resetopponent();

}  // namespace opponent
