// What a PC attribute byte looks like on a terminal: colours in the terminal's numbering and
// the modes (bold, blink, underline, reverse) that stand in for what it lacks.
#pragma once

#include <cstdint>

namespace platform {

// How the terminal can show an attribute.
struct palette {
    bool colour = true;     // false: the monochrome adapter's underline, reverse, bright, blink
    bool ansi = true;       // colours through setaf/setab (ANSI order), not setf/setb (PC order)
    bool sixteen = false;   // bright foregrounds are colours 8-15, not bold
};

constexpr unsigned MODEBOLD = 1, MODEBLINK = 2, MODEUNDER = 4, MODEREV = 8;

struct look {
    int fg = -1, bg = -1;   // terminal colour numbers; -1 the terminal's default
    unsigned modes = 0;     // MODE* bits
    bool operator==(const look&) const = default;
};

look lookof(std::uint8_t attribute, const palette& p);

}  // namespace platform
