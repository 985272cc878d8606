// The position of a session in words, for a player who cannot see the board (the page reads it
// out on Shift-F12): each side's stones point by point in the player's numbering, on the bar
// and borne off, the pip counts when Count shows them, the dice, the cube, the score and the
// match.
#pragma once

#include <string>

#include "game/session.h"

namespace game {

// Plain text, a sentence a line, UTF-8 (the stones' glyphs as the board draws them).
std::string describe(const session& s);

// The session the program plays now, for the page's binding of describe (nullptr when there is
// none); elsewhere it is not kept.
void describing(const session* s);

}  // namespace game
