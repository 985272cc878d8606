// Prints the screen that the game shows on the headless machine after a sequence of keys,
// for comparison with the real terminal.  Each argument is one key: a single character, or
// 0xNN for any code (0x80 and above are extended keys).  The program runs as start-up runs
// it, in colour mode, and the screen is printed when it waits for the key after the last.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/menu.h"
#include "platform/headless.h"
#include "slat/slat.h"

int main(int argc, char** argv) {
    platform::Headless machine(platform::MODECOLOUR);
    platform::install(&machine, &machine);
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strlen(arg) == 1) {
            machine.key(static_cast<unsigned char>(arg[0]));
        } else if (std::strncmp(arg, "0x", 2) == 0) {
            machine.key(static_cast<int>(std::strtol(arg, nullptr, 16)));
        } else {
            std::fprintf(stderr, "menuscreen: %s is not a key (one character or 0xNN)\n", arg);
            return 2;
        }
    }
    slat::initscreen(3);
    slat::attrtable[10] = slat::attrtable[0];
    slat::attrtable[13] = slat::attrtable[1];
    bool waiting = false;
    try {
        game::session s;
        game::commandmenu(s);
    } catch (const platform::ScriptExhausted&) {
        waiting = true;
    }
    std::fputs(machine.text().c_str(), stdout);
    platform::install(nullptr, nullptr);
    return waiting ? 0 : 3;   // 3: the keys quit the menu
}
