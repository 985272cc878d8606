#include "platform/screenfit.h"

#include <cstring>

namespace platform {

namespace {
constexpr int ROWBYTES = SCREENCOLS * 2;

bool blank(std::uint8_t ch) { return ch == ' ' || ch == 0 || ch == 0xFF; }
}  // namespace

bool emptyrow(const std::uint8_t* cells, int row) {
    const std::uint8_t* r = cells + row * ROWBYTES;
    for (int c = 0; c < SCREENCOLS; ++c)
        if (!blank(r[2 * c]) || r[2 * c + 1] != r[1]) return false;
    return true;
}

int leftoutrow(const std::uint8_t* cells, int rows, int cursorrow) {
    if (rows >= SCREENROWS) return -1;
    for (int r = 0; r < SCREENROWS; ++r)
        if (r != cursorrow && emptyrow(cells, r)) return r;
    return cursorrow == SCREENROWS - 1 ? SCREENROWS - 2 : SCREENROWS - 1;
}

void foldrows(const std::uint8_t* cells, int cols, std::uint8_t* out) {
    blankscreen(out);
    int k = linesperrow(cols);
    if (k == 1) cols = SCREENCOLS;
    for (int line = 0; line < SCREENROWS; ++line) {
        int row = line / k, from = (line % k) * cols;
        for (int c = 0; c < cols && from + c < SCREENCOLS; ++c) {
            out[(line * SCREENCOLS + c) * 2] = cells[(row * SCREENCOLS + from + c) * 2];
            out[(line * SCREENCOLS + c) * 2 + 1] = cells[(row * SCREENCOLS + from + c) * 2 + 1];
        }
    }
}

void fitrows(const std::uint8_t* cells, int leftout, std::uint8_t* out) {
    if (leftout < 0) {
        std::memcpy(out, cells, SCREENBYTES);
        return;
    }
    std::memcpy(out, cells, static_cast<std::size_t>(leftout) * ROWBYTES);
    std::memcpy(out + leftout * ROWBYTES, cells + (leftout + 1) * ROWBYTES,
                static_cast<std::size_t>(SCREENROWS - 1 - leftout) * ROWBYTES);
    std::uint8_t blanks[SCREENBYTES];
    blankscreen(blanks);
    std::memcpy(out + (SCREENROWS - 1) * ROWBYTES, blanks, ROWBYTES);
}

}  // namespace platform
