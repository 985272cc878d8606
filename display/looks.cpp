#include "display/looks.h"

#include "model/position.h"

namespace display {

namespace {

// The two pairs of stone glyphs, ME's first.
const char* const FIRSTME = "^2[]^";
const char* const FIRSTYOU = "^1()^";
const char* const SECONDME = "^2\xDF\xDF^";
const char* const SECONDYOU = "^1\xF0\xF0^";

// The column of the pair k and 25 - k in the normal orientation: five to the left per pair
// from 68, the bars' column 38 skipped between points 6 and 7.
int pointcolumn(int k) {
    int col = 68 - 5 * (k - 1);
    if (k >= 7) col -= 5;
    return col;
}

constexpr int BARCOL = 38, TRAYCOL = 75, REVERSEDTRAYCOL = 0;

}  // namespace

const char* myglyph(const looks& l) {
    if (l.swapped) return l.altglyphs ? SECONDYOU : FIRSTYOU;
    return l.altglyphs ? SECONDME : FIRSTME;
}

const char* yourglyph(const looks& l) {
    if (l.swapped) return l.altglyphs ? SECONDME : FIRSTME;
    return l.altglyphs ? SECONDYOU : FIRSTYOU;
}

void swapglyphs(looks& l) {
    l.swapped = !l.swapped;
    if (!l.swapped) l.altglyphs = !l.altglyphs;
}

place placeof(const looks& l, int p) {
    using namespace model;
    if (p == YOUBAR) return {BARCOL, 17, 0, 0};
    if (p == MEBAR) return {BARCOL, 5, 0, 0};
    const int traycol = l.reversed ? REVERSEDTRAYCOL : TRAYCOL;
    if (p == YOUTRAY) return {traycol, 17, 0, 0};
    if (p == METRAY) return {traycol, 5, 0, 0};
    // Mirrored, the pair k trades columns with the pair 13 - k of its half.
    int k = p <= 12 ? p : 25 - p;
    if (l.reversed) k = 13 - k;
    const int col = pointcolumn(k);
    return p <= 12 ? place{col, 4, col, 2} : place{col, 18, col, 20};
}

}  // namespace display
