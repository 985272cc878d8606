// The prompt rows.
#include "display/prompt.h"

#include <cstring>

#include "slat/slat.h"

namespace display {

void message(const char* text) { slat::printat(PROMPTCOL, MESSAGEROW, "%s", text); }
void question(const char* text) { slat::printat(PROMPTCOL, QUESTIONROW, "%s", text); }

void clearmessage() { slat::printat(PROMPTCOL, MESSAGEROW, "%s", ""); }
void clearquestion() { slat::printat(PROMPTCOL, QUESTIONROW, "%s", ""); }

void promptline::set(const char* text) {
    if (text == buffer) return;
    std::strncpy(buffer, text, PROMPTBYTES - 1);
    buffer[PROMPTBYTES - 1] = '\0';
}

void promptline::append(const char* text) {
    std::size_t used = std::strlen(buffer);
    std::strncat(buffer, text, PROMPTBYTES - 1 - used);
}

}  // namespace display
