#include "platform/looks.h"

namespace platform {

namespace {
// The eight PC colours (black, blue, green, cyan, red, magenta, brown, grey) as ANSI numbers.
constexpr int ANSI[8] = {0, 4, 2, 6, 1, 5, 3, 7};
}  // namespace

look lookof(std::uint8_t a, const palette& p) {
    look l;
    int fg = a & 7, bright = a & 8, bg = (a >> 4) & 7, blink = a & 0x80;
    if (!p.colour) {
        // What the monochrome adapter makes of an attribute byte.
        if (fg == 1 && bg == 0) l.modes |= MODEUNDER;
        if (bg == 7 && fg == 0) l.modes |= MODEREV;
        if (bright) l.modes |= MODEBOLD;
        if (blink) l.modes |= MODEBLINK;
        return l;
    }
    if (p.ansi) {
        l.fg = ANSI[fg] + (bright && p.sixteen ? 8 : 0);
        l.bg = ANSI[bg];
    } else {
        l.fg = fg;  // setf and setb number the colours in the PC's own order
        l.bg = bg;
    }
    if (bright && !p.sixteen) l.modes |= MODEBOLD;
    if (blink) l.modes |= MODEBLINK;
    return l;
}

}  // namespace platform
