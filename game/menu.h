// The command menu under the board, which runs the games until the player quits.
#pragma once

#include "game/session.h"

namespace game {

// The program's start: default settings, the title, the empty frame with the banner.
void initprogram(session& s);
// initprogram, then one game set up per pass and one command key per inner pass until Quit.
void commandmenu(session& s);
// The console library told the settings that it carries out itself (the tone, the colours).
void applysettings(const session& s);

}  // namespace game
