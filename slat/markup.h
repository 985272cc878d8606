// Text output with attribute markup: "^" and a code byte select an entry of attrtable.
#pragma once

#include <cstdint>

namespace slat {

extern std::uint8_t attrtable[16];  // 0 Normal, 1 Bold, 2 Emphasis, 3 Attention!
extern std::uint8_t curattr;

constexpr int FORMATBYTES = 128;    // one formatted print, terminator included

void writechar(int c);
void writetext(const char* s);
void writef(const char* format, ...) __attribute__((format(printf, 1, 2)));
void printat(int col, int row, const char* format, ...) __attribute__((format(printf, 3, 4)));

}  // namespace slat
