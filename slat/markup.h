// Text output with attribute markup: "^" and a code byte select an entry of attrtable.
#pragma once

#include <cstdint>

namespace slat {

extern std::uint8_t attrtable[16];  // 0 Normal, 1 Bold, 2 Emphasis, 3 Attention!
extern std::uint8_t curattr;

constexpr int FORMATBYTES = 128;    // one formatted print, terminator included

// Puts one byte at the cursor and advances it, wrapping at the window's right edge and
// scrolling at its bottom; 10 and 13 start the next row, 8 steps back (to the end of the row
// above at the left edge, never above the window's top) and 127 steps back and blanks the cell.
void writechar(int c);
// Writes a text with markup at the cursor: "^0".."^9" and "^\xEA".."^\xEF" select entries 0 to
// 15, "^^" writes a caret, a "^" before anything else (or at the end) selects Normal.  A null
// text writes nothing.
void writetext(const char* s);
// Formats as printf does, at most FORMATBYTES - 1 characters (the rest is cut), then writetext.
void writef(const char* format, ...) __attribute__((format(printf, 1, 2)));
// writef at (col, row) of the window, then blanks the rest of the row and shows the cursor.
void printat(int col, int row, const char* format, ...) __attribute__((format(printf, 3, 4)));
// The table back to the monochrome values it holds until initscreen chooses by mode, and the
// current attribute to Normal.
void resetattributes();

}  // namespace slat
