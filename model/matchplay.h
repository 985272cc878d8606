// Match play: a match to a number of points, the Crawford game after a side first comes within
// one point of it, and what the match score says of the computer's cube.  Money play (a
// length of 0) has none of it: every function here leaves such a match as the game has it.
#pragma once

#include "model/match.h"

namespace model {

constexpr int MATCHMAX = 25;   // the longest match the game offers

// A match to `length` points (0: money play) at 0 to 0, its Crawford game still to come.
void newmatch(match& m, int length);
// True once a side has the points of a match (never in money play).
bool matchover(const match& m);
// The winner of a match that is over: ME, YOU, or 0 while it goes on.
int matchwinner(const match& m);
// Adds `points` to winner's score, in a match no further than the length; returns the points
// that counted.
int addpoints(match& m, int winner, int points);
// After a game's points are added: the game after the one in which a side first came to one
// point short of the length is the Crawford game, and every game after that is past it.
void nextgame(match& m);
// Whether a side may double at all: not in the Crawford game.
bool maydouble(const match& m);

// What the match score says of a cube decision of the computer.
enum class cubecall {
    VERDICT,   // nothing: the persona decides by its own rules, as in money play
    NEVER,     // never double / never take
    ALWAYS,    // double at the first chance / take
};
// The computer's offer before its roll, the cube at m.cubevalue: never in the Crawford game,
// nor when winning this game at the stake already wins it the match (a dead cube); after the
// Crawford game, at the first chance while it trails.
cubecall matchoffer(const match& m);
// The computer's answer to the player's double of m.cubevalue: it takes when a refusal would
// give the player the match anyway; it refuses a redouble (the player's own cube) that is free
// for him (the computer wins the match with this game at the old stake already) and that
// gives him the match on a win, when a refusal does not; after the Crawford game it takes
// while it leads.
cubecall matchanswer(const match& m);

}  // namespace model
