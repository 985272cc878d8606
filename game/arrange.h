// Arrange mode: any position set up by hand, one stone at a time.
#pragma once

#include "display/prompt.h"
#include "game/session.h"

namespace game {

// Arrange mode: stones moved by hand, one at a time, until Esc; the board then redrawn and the
// next Play asks whose turn it is.
void arrange(session& s);
// One move of a stone asked until one is made; LEFT on Esc.
flow arrangestep(session& s);
// One move asked and made (moved 1), or a message why it cannot be made (moved 0).
flow arrangemove(session& s, display::promptline& line, int& moved);
// The bar or tray (first, ME's, or second, YOU's) a BAR or HOME answer means: the one with
// stones, asking whose when both have some; NOMOVE when neither has.
int whosepoint(session& s, const char* name, int first, int second);

}  // namespace game
