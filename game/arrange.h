// Arrange mode: any position set up by hand, one stone at a time.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "display/prompt.h"
#include "game/session.h"
#include "model/position.h"

namespace game {

// Arrange mode: stones moved by hand, one at a time, until Esc; the board then redrawn and the
// next Play asks whose turn it is.
void arrange(session& s);
// One move of a stone asked until one is made; LEFT on Esc.
flow arrangestep(session& s);
// One move asked and made (moved 1), or a message why it cannot be made (moved 0).
flow arrangemove(session& s, display::promptline& line, int& moved);
// The stones of a position ID in GNU Backgammon's encoding ("4HPwATDgc/ABMA"), or of a
// position ID and a match ID joined by a colon, as GNU Backgammon writes the two: the match ID
// says which side is on roll, whose stones the position ID lists last; without it the player
// is.  Blanks around it are allowed.  Nothing, with the reason in why, for any other text.
std::optional<model::position> positionofid(std::string_view text, std::string& why);
// Those stones laid on the session's board as Arrange leaves a position: whose turn it is
// unknown until the next Play asks, and the game marked as arranged.  Nothing is drawn.
void arrangeposition(session& s, const model::position& stones);

// The bar or tray (first, ME's, or second, YOU's) a BAR or HOME answer means: the one with
// stones, asking whose when both have some; NOMOVE when neither has.
int whosepoint(session& s, const char* name, int first, int second);

}  // namespace game
