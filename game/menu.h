// The command menu under the board, which runs the games until the player quits.
#pragma once

#include "game/session.h"

namespace game {

// The program's start: default settings, the title, the empty frame with the banner.
void initprogram(session& s);
// How the command menu begins.
enum class opening {
    FRESH,     // the title, and a new game set up
    RESUMED,   // a session saved by an earlier run: its board drawn as it was, without the
               // title, and its game going on at once when it was saved in play
    ARRANGED,  // the title, then the session's board as it stands (a position given at start)
};
// initprogram, then one game set up per pass and one command key per inner pass until Quit;
// the session kept after every command.
void commandmenu(session& s, opening how = opening::FRESH);
// The console library told the settings that it carries out itself (the tone, the colours).
void applysettings(const session& s);

}  // namespace game
