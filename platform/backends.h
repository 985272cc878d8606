// The backends a real run uses.  Tests use platform/headless.h instead.
#pragma once

#include <string>

#include "platform/platform.h"

namespace platform {

// The terminal the program runs in, described by its terminfo entry.  Returns nullptr, with
// the reason in `why`, when standard input or output is not a terminal or its type is unknown.
// Clicks are reported where the terminal can report them, unless `mouse` is false.
Console* openterminal(std::string& why, bool mouse = true);

// The speaker: SDL audio without a window, loaded on the first tone that sounds where sound
// can be heard (platform/audible.h).  When no audio device can be opened it is a silent
// speaker that keeps the same rhythm, its silences waited out by the console that
// settledconsole() (platform/silence.h) puts in front of the terminal.  `countus` is the
// time of one tone-loop pass.
Speaker* openspeaker(long countus = TONECOUNTUS);

}  // namespace platform
