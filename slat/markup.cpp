#include "slat/markup.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <iterator>

#include "slat/screen.h"
#include "slat/video.h"

namespace slat {

std::uint8_t attrtable[16];
std::uint8_t curattr;

namespace {

// The monochrome adapter's attributes: what the table holds until initscreen chooses by mode.
constexpr std::uint8_t MONOTABLE[16] = {0x07, 0x0F, 0x70, 0xF0, 0x01, 0x09, 0x87, 0x81,
                                        0x8F, 0x89, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07};

// The table holds its start values before main() runs.
const bool tableset = (resetattributes(), true);

// The entry a markup code selects, or -1 for a byte that is no code.
int codeentry(unsigned char code) {
    if (code >= '0' && code <= '9') return code - '0';
    if (code >= 0xEA && code <= 0xEF) return code - 0xEA + 10;
    return -1;
}

void advance() {
    if (curcol < winright) {
        ++curcol;
        return;
    }
    curcol = winleft;
    if (currow < winbottom)
        ++currow;
    else
        scrollup();
}

void writeformatted(const char* format, va_list args) {
    // vsnprintf stops at the buffer's end, so an over-long text is cut, never overrun.
    char buffer[FORMATBYTES];
    std::vsnprintf(buffer, sizeof buffer, format, args);
    writetext(buffer);
}

}  // namespace

void resetattributes() {
    std::copy(std::begin(MONOTABLE), std::end(MONOTABLE), attrtable);
    curattr = MONOTABLE[0];
}

void writechar(int c) {
    ensureinitialised();
    c &= 0xFF;
    if (c == 10 || c == 13) {
        curcol = SCREENCOLS;
        advance();
    } else if (c == 8 || c == 127) {
        --curcol;
        if (curcol < winleft) {
            --currow;
            if (currow < wintop) {
                currow = wintop;
                curcol = winleft;
            } else {
                curcol = winright;
            }
        }
        if (c == 127) writecells(' ', 1);
    } else {
        writecells(c, 1);
        advance();
    }
    if (tracking) placecursor();
}

void writetext(const char* s) {
    ensureinitialised();
    if (!s) s = "";
    bool was = tracking;
    tracking = false;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
    while (*p) {
        if (*p != '^') {
            writechar(*p++);
            continue;
        }
        unsigned char code = p[1];
        int entry = codeentry(code);
        if (entry >= 0) {
            curattr = attrtable[entry];
            p += 2;
        } else if (code == '^') {
            writechar('^');
            p += 2;
        } else {
            // Only the caret is consumed: the byte after it is an ordinary character (or the end).
            curattr = attrtable[0];
            p += 1;
        }
    }
    tracking = was;
    if (tracking) placecursor();
}

void writef(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeformatted(format, args);
    va_end(args);
}

void printat(int col, int row, const char* format, ...) {
    ensureinitialised();
    cursorto(col, row);
    va_list args;
    va_start(args, format);
    writeformatted(format, args);
    va_end(args);
    cleareol();
    cursoron();
}

}  // namespace slat
