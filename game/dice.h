// The dice, drawn from the session's generator or typed by the player, the roll prompt and the
// way out of a game by Esc.
#pragma once

#include "display/looks.h"
#include "game/session.h"

namespace game {

// The dice of a roll into the position: drawn, or typed by the player when yourdice is on;
// then sorted.  LEFT when the player pressed Esc while typing them.
flow rolldice(session& s);
// Puts the smaller die in die1, except for the opening toss (tomove 0).
void sortdice(model::position& pos);
// Peek: rolls now and shows the dice on the message row (not with the player's own dice).
void peekdice(session& s);
// Column of side's dice display on row 11, by orientation.
int dicecolumn(const display::looks& l, int side);
// Rolls and shows side's roll at its dice place (both dice once a game is under way).
flow showroll(session& s, int side);
// Shows side's roll of the position's dice at its dice place, as showroll does after rolling.
void showdice(const session& s, int side);
// The roll prompt when the player is to move (Peek, Double, Quit, any key rolls), then
// showroll.  OVER when the player resigned or a double ended the game.
flow rollprompt(session& s, int side);
// Esc at a prompt of play: tomove -1 and "Ok."; returns LEFT.
flow abandongame(session& s);

}  // namespace game
