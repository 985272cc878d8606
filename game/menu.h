// The command menu under the board, which runs the games until the player quits.
#pragma once

#include "game/session.h"

namespace game {

// The program's start: default settings, the title, the empty frame with the banner.
void initprogram(session& s);
// initprogram, then one game set up per pass and one command key per inner pass until Quit;
// the session kept after every command.  `resumed`: s is a session saved by an earlier run,
// whose board is drawn as it was instead of the title and a new game, and whose game goes on
// at once when it was saved in play.
void commandmenu(session& s, bool resumed = false);
// The console library told the settings that it carries out itself (the tone, the colours).
void applysettings(const session& s);

}  // namespace game
