// The coach at the table, switched on with V: after each of the player's turns it says how the
// play compares with the best one, HELP at "Move from?" gives its best play, and at the end
// of a game the player's error rate.  Off, it shows and costs nothing.
#pragma once

#include <string>

#include "game/session.h"

namespace game {

// An equity lost of at least this much is a blunder, shown as Attention!.
constexpr double BLUNDER = 0.08;

// V at the command menu: the coach on or off, said on the message row.
void togglecoach(session& s);

// After the player's turn from s.turn.saved to the position now: the coach's verdict on the
// message row, for a moment, and the turn counted in the game's error rate.  Nothing with the
// coach off, or for a roll that left no choice.
void rateturn(session& s);

// The coach's best play of the turn's roll from the position the turn started from, as HELP
// shows it ("13/8 6/5").
std::string coachbest(const session& s);

// With the coach on, in money play (its verdicts are for money): when the player doubles,
// whether the position was worth a double, as a text to follow the computer's answer ("" with
// the coach off); when the player has answered the computer's double, whether taking (took)
// or passing was right, on the message row for a moment.
std::string judgedouble(const session& s);
void judgeanswer(session& s, bool took);

// At the end of a game with the coach on: the player's error rate over the game (the average
// equity lost a move in thousandths), for a moment; the count starts again.
void showerrorrate(session& s);

}  // namespace game
