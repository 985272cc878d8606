// Entry and exit: the real terminal and speaker are put in place, the program runs, and the
// terminal is given back.
#include <cstdio>
#include <string>

#include "game/shell.h"
#include "platform/backends.h"

int main(int argc, char** argv) {
    (void)argv;
    std::string why;
    platform::Console* console = platform::openterminal(why);
    if (!console) {
        std::fprintf(stderr, "dorvale: %s\n", why.c_str());
        return 1;
    }
    platform::install(console, platform::openspeaker());
    game::runprogram(argc);
    console->shutdown();
    return 0;
}
