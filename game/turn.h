// The sequence of turns: who starts, then the computer and the human by turns, as explicit
// steps that end in a result instead of a jump.
#pragma once

#include "game/session.h"
#include "opponent/plan.h"

namespace game {

// The Play command: from the toss (or the whose-turn question) turn after turn, until the
// player leaves the game (LEFT) or the game ends (OVER).
flow playgame(session& s);
// The same from the step the session's phase names, as a game resumed from its save goes on;
// the session is kept after every step.
flow continuegame(session& s);
// One step of play from where the session's phase stands, the phase then moved on.
flow playstep(session& s);
// Decides the side to move and its dice: asks whose turn it is (own dice, or a game resumed
// or arranged), or tosses, doubling the starting cube on each tie up to 8.
flow startplay(session& s);
// The turn of tomove with die1 and die2: blocked, the computer's, or the human's with its
// "All ok?" and take-back.
flow playturn(session& s);
// The computer's turn: its plan chosen and played out step by step, each move chirped, drawn
// and written on the message row as it is made.
flow computerturn(session& s);
// The steps of a plan shown and made on the session, as computerturn does once it has it.  A
// retry puts back s.turn.saved, the position the plan was chosen on, as playturn leaves it.
flow playplan(session& s, const opponent::plan& p);

}  // namespace game
