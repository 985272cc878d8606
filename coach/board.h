// The coach's own view of a position: the stones of the side on roll and of its opponent, each
// counted from that side's own end of the track, so that a move of either side is the same code
// and the turn passes by exchanging the two halves.
#pragma once

#include <cstdint>

#include "model/position.h"

namespace coach {

constexpr int OFF = 0;   // stones borne off
constexpr int BAR = 25;  // stones on the bar
constexpr int STONES = 15;

// side[0] is the side on roll, side[1] its opponent.  Index 1 to 24 is a point counted from
// the side's own last point (1, from which it bears off with a 1) back to its first (24,
// where it enters from the bar with a 6); 25 its bar; 0 its stones borne off.  A point i of
// one side is point 25 - i of the other.
struct board {
    std::uint8_t side[2][26] = {};
    bool operator==(const board&) const = default;
};

// The start of a game, the same for both sides.
board startboard();

// The opponent on roll: the two halves exchanged.
board swapped(const board& b);

// Pip count of side s (0 or 1): its stones times their distance from off.
int pips(const board& b, int s);

// Stones of side s on the track and the bar (not yet borne off).
int inplay(const board& b, int s);

// No stone of either side can meet one of the other again: every stone of the side on roll
// is past every stone of its opponent.
bool nocontact(const board& b);

// Every stone of both sides on its own six last points or borne off.
bool bothhome(const board& b);

// The game is over: one side has borne off all its stones.  Then winner() is that side
// (0 or 1) and result() the points it wins: 1, 2 for a gammon, 3 for a backgammon.
bool gameover(const board& b);
int winner(const board& b);
int result(const board& b);

// From the game's position, with `onroll` (model::ME or model::YOU) as side[0].
board fromposition(const model::position& p, int onroll);
// Back to the game's places, leaving tomove and the dice at zero.
model::position toposition(const board& b, int onroll);

// A 64-bit digest of the board, for tables of plays and caches.
std::uint64_t digest(const board& b);

}  // namespace coach
