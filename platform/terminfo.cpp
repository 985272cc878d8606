// The terminal type's capabilities from terminfo, through ncurses' terminfo calls only: the
// program draws and reads keys itself.
#include <unistd.h>

#include <cstring>
#include <cwchar>

#include "platform/platform.h"
#include "platform/terminal.h"
#include "platform/tparm.h"

// Last: term.h defines a macro for every capability name (bell, lines, ...).
#include <term.h>

namespace platform::term {

namespace {

const char* stringcap(const char* name) {
    const char* s = tigetstr(name);
    if (!s || s == reinterpret_cast<const char*>(-1) || !*s) return nullptr;
    return s;
}

class terminfosource : public capsource {
public:
    const char* string(const char* name) const override { return stringcap(name); }
    int number(const char* name) const override { return tigetnum(name); }
    bool flag(const char* name) const override { return tigetflag(name) > 0; }
};

}  // namespace

bool setup(const char* termtype) {
    int err = 0;
    return setupterm(termtype, STDOUT_FILENO, &err) == 0;
}

rendercaps rendercapsnow(bool utf8) {
    bool onecell[256];
    for (int b = 0; b < 256; ++b)
        onecell[b] = wcwidth(static_cast<wchar_t>(cp437unicode(static_cast<std::uint8_t>(b)))) == 1;
    return loadrendercaps(terminfosource(), utf8, onecell);
}

std::vector<std::pair<std::string, std::string>> keycapsnow() {
    std::vector<std::pair<std::string, std::string>> caps;
    // Every standard key capability, so that the keys the PC lacks are read whole too ...
    for (int i = 0; strnames[i]; ++i) {
        if (strnames[i][0] != 'k') continue;
        if (const char* s = stringcap(strnames[i])) caps.emplace_back(strnames[i], s);
    }
    // ... and the terminal's extended ones (kUP5, kpADD, ...), as a terminal library reads them.
    const TERMTYPE& type = cur_term->type;
    for (int i = 0; i < type.ext_Strings; ++i) {
        const char* name = type.ext_Names[type.ext_Booleans + type.ext_Numbers + i];
        if (name[0] != 'k') continue;
        if (const char* s = stringcap(name)) caps.emplace_back(name, s);
    }
    return caps;
}

modestrings modestringsnow(const std::string& termtype, bool mouse) {
    return modestringsof(terminfosource(), termtype, mouse);
}

void sizenow(int& rows, int& cols) {
    rows = tigetnum("lines");
    cols = tigetnum("cols");
    if (rows < 0) rows = 0;
    if (cols < 0) cols = 0;
}

}  // namespace platform::term
