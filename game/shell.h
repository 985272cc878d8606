// The program's start-up and shut-down around the command menu.
#pragma once

namespace game {

extern const char* const MANUAL;   // "dorvale6.doc", looked up in the current directory

// The question whether to read the manual at `path` (and the pager on Y), or the framed
// notice that it is missing.
void offermanual(const char* path);

// From taking the screen over to giving it back: the video mode by the argument count,
// the two attribute copies, the screen saved, the manual offered, the games, the restore.
void runprogram(int argc, const char* manualpath = MANUAL);

}  // namespace game
