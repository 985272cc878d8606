// Shows the key codes getkey returns in the real terminal, for the end-to-end key tests and
// for trying a terminal by hand.  Ctrl-C ends it.  With --one every key changes one cell
// only (a digit counting the keys), to measure what a one-cell change sends.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/backends.h"
#include "slat/keyboard.h"

namespace {

void put(std::uint8_t* screen, int row, int col, const std::string& text) {
    for (std::size_t i = 0; i < text.size() && col + static_cast<int>(i) < platform::SCREENCOLS; ++i)
        screen[(row * platform::SCREENCOLS + col + static_cast<int>(i)) * 2] =
            static_cast<std::uint8_t>(text[i]);
}

}  // namespace

int main(int argc, char** argv) {
    bool one = argc > 1 && std::strcmp(argv[1], "--one") == 0;
    std::string why;
    platform::Console* console = platform::openterminal(why);
    if (!console) {
        std::fprintf(stderr, "keycodes: %s\n", why.c_str());
        return 1;
    }
    platform::install(console, nullptr);
    std::uint8_t* screen = console->videobuffer();
    put(screen, 0, 0, "keycodes: press keys, Ctrl-C ends");
    std::string line;
    int row = 2;
    for (;;) {
        int k = slat::getkey(slat::noidle);
        if (one) {
            static int n = 0;
            screen[(12 * platform::SCREENCOLS + 40) * 2] = static_cast<std::uint8_t>('0' + ++n % 10);
            continue;
        }
        char hex[8];
        std::snprintf(hex, sizeof hex, "%02X ", k);
        if (line.size() + 3 > 78) {
            line.clear();
            if (++row >= platform::SCREENROWS) row = 2;
        }
        line += hex;
        put(screen, row, 0, line);
    }
}
