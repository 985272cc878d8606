#include "platform/xtermjs.h"

#include <cstring>

namespace platform::xtermjs {

namespace {

struct entry {
    const char* name;
    const char* value;
};

// As xterm's terminfo entry has them, but for sgr0: xterm's also selects the ASCII character
// set (ESC ( B), which nothing here ever leaves.
const entry STRINGS[] = {
    {"bel", "\007"},
    {"blink", "\033[5m"},
    {"bold", "\033[1m"},
    {"civis", "\033[?25l"},
    {"clear", "\033[H\033[2J"},
    {"cnorm", "\033[?12l\033[?25h"},
    {"cub", "\033[%p1%dD"},
    {"cub1", "\010"},
    {"cuf", "\033[%p1%dC"},
    {"cuf1", "\033[C"},
    {"cup", "\033[%i%p1%d;%p2%dH"},
    {"hpa", "\033[%i%p1%dG"},
    {"rev", "\033[7m"},
    {"rmam", "\033[?7l"},
    {"setab", "\033[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m"},
    {"setaf", "\033[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m"},
    {"sgr0", "\033[m"},
    {"smam", "\033[?7h"},
    {"smul", "\033[4m"},
};

class fixedcaps : public capsource {
public:
    const char* string(const char* name) const override {
        for (const entry& e : STRINGS)
            if (std::strcmp(e.name, name) == 0) return e.value;
        return nullptr;
    }
    int number(const char* name) const override {
        // Sixteen colours are all the game asks for, though xterm.js has 256.
        if (std::strcmp(name, "colors") == 0) return 16;
        return -1;
    }
    bool flag(const char* name) const override {
        return std::strcmp(name, "am") == 0 || std::strcmp(name, "xenl") == 0;
    }
};

}  // namespace

const capsource& capabilities() {
    static const fixedcaps caps;
    return caps;
}

rendercaps renderercaps() {
    bool onecell[256];
    for (bool& b : onecell) b = true;
    return loadrendercaps(capabilities(), true, onecell);
}

std::vector<std::pair<std::string, std::string>> keycaps() {
    std::vector<std::pair<std::string, std::string>> caps = {
        {"kcuu1", "\033[A"}, {"kcud1", "\033[B"}, {"kcuf1", "\033[C"}, {"kcub1", "\033[D"},
        {"khome", "\033[H"}, {"kend", "\033[F"},  {"kpp", "\033[5~"},  {"knp", "\033[6~"},
        {"kich1", "\033[2~"}, {"kdch1", "\033[3~"}, {"kcbt", "\033[Z"}, {"kbs", "\177"},
    };
    // F1-F12 and their modified forms in ncurses' numbering, blocks of twelve: plain, Shift,
    // Ctrl, Ctrl-Shift, Alt, Alt-Shift; xterm's modifier parameter is 1 + Shift 1, Alt 2, Ctrl 4.
    static const int modifier[6] = {1, 2, 5, 6, 3, 4};
    static const int tilde[12] = {0, 0, 0, 0, 15, 17, 18, 19, 20, 21, 23, 24};
    for (int n = 1; n <= 63; ++n) {
        int block = (n - 1) / 12, fn = (n - 1) % 12, m = modifier[block];
        std::string s;
        if (fn < 4)
            s = m == 1 ? std::string("\033O") + char('P' + fn)
                       : "\033[1;" + std::to_string(m) + char('P' + fn);
        else
            s = "\033[" + std::to_string(tilde[fn]) + (m == 1 ? "" : ";" + std::to_string(m)) + "~";
        caps.emplace_back("kf" + std::to_string(n), s);
    }
    return caps;
}

}  // namespace platform::xtermjs
