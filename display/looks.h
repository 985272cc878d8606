// How the board looks, apart from what stands on it: its orientation, the stone glyphs of the
// Swap command, whether the pip counts are shown; and the screen places that follow from them.
#pragma once

namespace display {

struct looks {
    int reversed = 0;    // 1: point 1 stands left of the middle, the board mirrored
    int swapped = 0;     // the Swap state: the two sides' glyphs exchanged,
    int altglyphs = 0;   // and the second pair of glyphs in use
    int showpips = 1;    // 1: both pip counts are shown beside the board whenever counted
    bool operator==(const looks&) const = default;
};

// The stone glyphs, texts with markup, that the Swap state chooses.
const char* myglyph(const looks& l);
const char* yourglyph(const looks& l);
// Cycles the four looks of the stones: the pair exchanged, then the second pair, exchanged,
// and the first pair again.
void swapglyphs(looks& l);

// Where a point is drawn: the left column of its stack and the row of its first stone (the one
// nearest the board's edge), and for points 1 to 24 the place of its number.
struct place {
    int col, row;
    int labelcol, labelrow;
};
place placeof(const looks& l, int p);

}  // namespace display
