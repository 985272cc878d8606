// Entry and exit: the real terminal and speaker are put in place, the program runs, and the
// terminal is given back.
#include <cstdio>
#include <cstring>
#include <string>

#include "game/shell.h"
#include "platform/backends.h"

namespace {

const char* const USAGE =
    "usage: dorvale [--no-mouse] [ANY]\n"
    "       dorvale --help | --version\n"
    "Backgammon for one player against the computer, on an 80x25 board in the terminal.\n"
    "\n"
    "  -h, --help   show this text and exit\n"
    "  --version    show the version and exit\n"
    "  --no-mouse   take no clicks: the terminal's mouse selects text as it always does\n"
    "  ANY          any other argument starts the screen in black and white, not colour\n"
    "\n"
    "The manual, dorvale6.doc, is read from the current folder, or else from\n"
    DORVALE_DOCDIR ".\n";

}  // namespace

int main(int argc, char** argv) {
    // Asking for help or the version is answered before the terminal is touched, so it works
    // in a pipe too; every other argument keeps its one meaning.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("dorvale " DORVALE_VERSION);
            return 0;
        }
    }
    // --no-mouse is an option of the terminal, not one of the arguments that ask for black
    // and white: the game sees the argument count without it.
    int gameargc = 1;
    bool mouse = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-mouse") == 0)
            mouse = false;
        else
            ++gameargc;
    }
    std::string why;
    platform::Console* console = platform::openterminal(why, mouse);
    if (!console) {
        // Every line of the reason under the program's name, as the shell shows an error.
        for (std::size_t at = 0; at <= why.size();) {
            std::size_t end = why.find('\n', at);
            if (end == std::string::npos) end = why.size();
            std::fprintf(stderr, "dorvale: %.*s\n", static_cast<int>(end - at), why.c_str() + at);
            at = end + 1;
        }
        return 1;
    }
    platform::install(console, platform::openspeaker());
    game::runprogram(gameargc);
    console->shutdown();
    return 0;
}
