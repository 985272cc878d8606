// The strings that hand the terminal over and back, worked out apart from the tty so that the
// tests can read them for any terminal type.
#include <string>

#include "platform/terminal.h"
#include "platform/tparm.h"

namespace platform::term {

namespace {
// The type itself or one of its variants: "xterm", "xterm-256color", but not "xterms".
bool offamily(const std::string& type, const std::string& family) {
    return type.compare(0, family.size(), family) == 0 &&
           (type.size() == family.size() || type[family.size()] == '-');
}
}  // namespace

// A terminal that takes mode 1000 but not 1006 would send its reports in the older form, whose
// coordinate bytes the decoder would read as typed keys; so reports are asked for only where
// they will come in the SGR form.  That is a terminal whose entry names the SGR report (kmous
// ESC [ <: xterm's own entries, kitty, alacritty, putty, konsole), or one of the xterm family
// or tmux, which take mode 1006 although some of their entries still name the older report.
// An entry without a mouse report, or with one sent otherwise than after ESC [, is a terminal
// that cannot report clicks in a form the program reads (a VT100, the Linux console, screen,
// an xterm sending 8-bit controls).
bool reportsclicks(const std::string& termtype, const char* kmous) {
    if (!kmous) return false;
    const std::string report = kmous;
    if (report.compare(0, 2, "\033[") != 0) return false;
    return report == "\033[<" || offamily(termtype, "xterm") || offamily(termtype, "tmux");
}

modestrings modestringsof(const capsource& src, const std::string& termtype, bool mouse) {
    auto plain = [&](const char* name) {
        const char* s = src.string(name);
        return s ? padless(s) : std::string();
    };
    modestrings modes{plain("smcup"), plain("rmcup"), plain("smkx"), plain("rmkx"), plain("bel"),
                      "", ""};
    if (mouse && reportsclicks(termtype, src.string("kmous"))) {
        modes.mouseon = MOUSEON;
        modes.mouseoff = MOUSEOFF;
    }
    return modes;
}

std::string givebackbytes(const rendercaps& caps, const modestrings& modes,
                          const shownscreen& shown, bool whole, bool fromsignal) {
    // Reports stop before anything else, so that a click meanwhile reaches nobody: once the
    // terminal is the shell's, it would be typed at the prompt.
    std::string bytes = whole ? modes.mouseoff + caps.sgr0 : endinline(caps, shown);
    if (fromsignal) return bytes + caps.cnorm + modes.rmkx + (whole ? modes.rmcup : "");
    if (shown.fullcnormsent && !caps.cnormshort.empty())
        bytes += caps.cnormshort;
    else
        bytes += caps.cnorm;
    if (whole) bytes += modes.rmcup;
    return bytes + modes.rmkx;
}

}  // namespace platform::term
