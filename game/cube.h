// The doubling cube's dialogs (the computer's offer and its answer to the player's) and the
// end of a game.
#pragma once

#include "game/session.h"

namespace game {

constexpr int CUBELIMIT = 256;   // the computer offers only below this value

// The computer's judgement of the position for the cube (model::cubeverdict), with the pip
// counts shown again whenever it counts them.
int cubeverdict(session& s);
// Before the computer's roll: whether it offers (in a match, as the score calls for; else, or
// where the score says nothing, by its own rules), and the offer.  ON once the player accepted
// or when there was no offer; OVER when the player refused.
flow considerdouble(session& s);
// The computer offers to double, unless the player holds the cube or it has reached CUBELIMIT;
// ON once the player accepts (the cube then in the player's corner), and the game ended at the
// old value on N or Esc.
flow offerdouble(session& s);
// The player's Double: told off when the computer holds the cube or in the Crawford game, else
// acceptdouble.
flow humandouble(session& s);
// The computer accepts (in a match as the score calls for, else by cubeverdict; the cube
// doubled into its corner) or refuses, which ends the game as the player's single win at the
// old value.
flow acceptdouble(session& s);

// Scores and announces winner's win (far: furthest of the loser, 0 for a refused double), and
// the match's when it wins one; waits for Esc, mirrors the board and ends the game's set-up;
// returns OVER.
flow endgame(session& s, int winner, int far);

}  // namespace game
