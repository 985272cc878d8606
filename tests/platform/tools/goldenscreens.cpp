// Writes the screens the renderer's golden tests draw (tests/platform/golden/*.screen): the
// game's first board with its menu, in colour, in black and white and on the monochrome
// adapter, and each after one stone of the computer's has moved.  Run by hand, only when the
// game's screens change on purpose:
//
//     build/tests/goldenscreens tests/platform/golden
//
// A screen file is a few '#' lines showing it as text, a line "cursor ROW COL START END", and
// 25 lines of 80 cells, each cell its character and attribute bytes in hex.
#include <cstdio>
#include <string>

#include "game/menu.h"
#include "game/session.h"
#include "game/table.h"
#include "platform/headless.h"
#include "slat/slat.h"

namespace {

bool write(const std::string& path, platform::Headless& machine) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    std::string text = machine.text();
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t nl = text.find('\n', at);
        std::fprintf(f, "# %s\n", text.substr(at, nl - at).c_str());
        at = nl + 1;
    }
    std::fprintf(f, "cursor %d %d %d %d\n", machine.cursorrow, machine.cursorcol,
                 machine.cursorstart, machine.cursorend);
    const std::uint8_t* cells = machine.videobuffer();
    for (int r = 0; r < platform::SCREENROWS; ++r) {
        for (int i = 0; i < platform::SCREENCOLS * 2; ++i)
            std::fprintf(f, "%02x", cells[r * platform::SCREENCOLS * 2 + i]);
        std::fprintf(f, "\n");
    }
    return std::fclose(f) == 0;
}

// The menu as start-up shows it, and then the computer's back stones split: two points change.
bool screens(const std::string& dir, const char* name, int adapter, int request) {
    platform::Headless machine(adapter);
    platform::install(&machine, &machine);
    slat::resetlibrary();
    game::session s;
    slat::initscreen(request);
    slat::attrtable[10] = slat::attrtable[0];
    slat::attrtable[13] = slat::attrtable[1];
    try {
        game::commandmenu(s);
    } catch (const platform::ScriptExhausted&) {
    }
    bool ok = write(dir + "/board-" + name + ".screen", machine);
    game::setpoint(s, 24, 1, model::ME);
    game::setpoint(s, 20, 1, model::ME);
    ok = ok && write(dir + "/moved-" + name + ".screen", machine);
    platform::install(nullptr, nullptr);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: goldenscreens DIR\n");
        return 2;
    }
    std::string dir = argv[1];
    bool ok = screens(dir, "colour", platform::MODECOLOUR, 3) &&
              screens(dir, "bw", platform::MODECOLOUR, 2) &&
              screens(dir, "mono", platform::MODEMONO, 3);
    if (!ok) {
        std::fprintf(stderr, "goldenscreens: cannot write in %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
