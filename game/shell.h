// The program's start-up and shut-down around the command menu.
#pragma once

#include "game/options.h"
#include "game/saves.h"

namespace game {

extern const char* const MANUAL;   // "dorvale6.doc"

// Where the manual is: MANUAL in the current directory when it is there, else the copy in
// the installed documentation folder when that is there, else MANUAL (whose absence the
// notice then reports).  `installed` is that folder; nullptr means the one compiled in.
const char* findmanual(const char* installed = nullptr);

// The question whether to read the manual at `path` (and the pager on Y), or the framed
// notice that it is missing.
void offermanual(const char* path);

// From taking the screen over to giving it back: the video mode by the argument count,
// the two attribute copies, the screen saved, the manual offered, the games, the restore.
// manualpath nullptr: wherever findmanual finds it.
// `chosen`: what the command line asked for (a match to play).  `keeper`: where the session
// is kept (nothing without one); a save it finds is offered after the manual, a damaged one
// reported in a line there.
void runprogram(int argc, const char* manualpath = nullptr, const options& chosen = options{},
                filekeeper* keeper = nullptr);
// The question whether to go on with a saved session, at the cursor below the manual's;
// false without asking when it holds nothing to go on with.
bool offerresume(const session& saved);
// The keeper's save read back at the start: a damaged one told in a line, one worth going on
// with offered, and s made that session on Yes (true then).  s is kept by the keeper from now
// on; without a keeper nothing happens.
bool opensession(session& s, filekeeper* keeper);

}  // namespace game
