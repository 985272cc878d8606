// The prompt line of play.
#include "display/prompt.h"

#include <cstring>

namespace display {

char promptbuf[PROMPTBYTES] = "";

void setprompt(const char* text) {
    if (text == promptbuf) return;
    std::strncpy(promptbuf, text, PROMPTBYTES - 1);
    // strncpy writes no terminator when text has 127 characters or more.
    promptbuf[PROMPTBYTES - 1] = '\0';
}

void appendprompt(const char* text) {
    std::size_t used = std::strlen(promptbuf);
    // strncat's limit excludes the terminator: with 120 characters used, 7 more fit.
    std::strncat(promptbuf, text, PROMPTBYTES - 1 - used);
}

}  // namespace display
