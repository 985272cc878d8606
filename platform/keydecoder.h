// The bytes a terminal sends turned into the PC's keys: a push parser that any backend feeds
// as the bytes come, configured with the terminal's own key sequences.  It never blocks and
// reads no clock; the backend says when the escape delay has run out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace platform {

// A key: a plain byte 0-255, or EXTENDED plus a PC scan code (the DOS 0 byte, then the code).
constexpr int EXTENDED = 0x100;
// A sequence of the terminal's that is a key the PC does not have: read whole, giving nothing.
constexpr int NOKEY = -1;

struct keyevent {
    enum kind_t { KEY, INTERRUPT, SUSPEND, MOUSE } kind = KEY;
    int key = 0;           // KEY: a byte, or EXTENDED | scan code
    mouseevent mouse;      // MOUSE
};

struct keybinding {
    std::string bytes;
    int key;               // a key as above, or NOKEY
};

// The table of a terminal's key sequences from its key capabilities (terminfo name and
// string, e.g. {"kf13", "\033[1;2P"}): the function keys in ncurses' numbering of the
// modified ones (or F11-F20 as Shift-F1..F10 where the terminal sends those, as the Linux
// console does), the cursor and editing keys, their modified forms (kUP5, ...) as the plain
// key, Backspace and Enter.  Other sequences of the terminal give nothing; a mouse report
// and the bytes that mean something by themselves (Ctrl-Z) are left to the decoder.
std::vector<keybinding> keytable(const std::vector<std::pair<std::string, std::string>>& caps);

class keydecoder {
public:
    keydecoder(std::vector<keybinding> table, bool utf8);

    void feed(const std::uint8_t* bytes, std::size_t n);
    void feed(std::uint8_t byte) { feed(&byte, 1); }
    // It holds the start of what may be a longer sequence (ESC alone, say).  The backend
    // calls expire() once the escape delay has passed with no more bytes.
    bool waiting() const { return !pend.empty() || discarding; }
    void expire();
    bool next(keyevent& e);    // the oldest decoded event, if any
    void clear();              // forgets what is pending and not yet taken (the fuzzer reuses one)

private:
    struct match {
        std::size_t length = 0;  // a whole sequence of the table, this long
        int key = 0;
        bool prefix = false;     // the bytes are the start of a longer sequence of the table
    };
    std::vector<keybinding> table;  // sorted by bytes
    bool utf8;
    std::string pend;            // bytes not decoded yet, the start of a sequence
    bool discarding = false;     // inside an overlong mouse report: dropped up to its end
    std::deque<keyevent> out;

    match lookup(std::size_t from) const;
    void process(bool final);
    std::size_t step(bool final);
    std::size_t escape(bool final);
    std::size_t sequence(bool final);
    std::size_t mousereport(bool final);
    std::size_t character(bool final);
    void key(int k) { out.push_back({keyevent::KEY, k, {}}); }
    void bytes(std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) key(static_cast<std::uint8_t>(pend[i]));
    }
};

// Button presses and releases (mode 1000) reported in the SGR form (mode 1006), the one form
// the decoder reads; 1006 goes on first and off last, so that no report in the older form can
// slip in between.
extern const char* const MOUSEON;
extern const char* const MOUSEOFF;

// The PC side of the keys, for the table and the xterm-style sequences.
namespace keys {

// DOS modifier groups of the function keys.
constexpr int MODNONE = 0, MODSHIFT = 1, MODCTRL = 2, MODALT = 3;


// PC scan code of terminfo's kfN: ncurses numbers Shift-F1 as 13, Ctrl-F1 as 25,
// Ctrl-Shift-F1 as 37, Alt-F1 as 49, Alt-Shift-F1 as 61.  -1 when n is out of range.
int ncursesfunction(int n);

// The same for a terminal that sends Shift-F1..F10 as F11..F20 (the Linux console, rxvt): kf1-
// kf10 are the plain keys, kf11-kf20 the shifted ones; -1 for any other n.
int vt220function(int n);

// PC scan code of Alt with a letter (either case); -1 for anything else.
int altletter(int c);

// PC scan code of an xterm-style sequence ESC intro params final ("ESC [1;5P": intro '[',
// params "1;5", final 'P'); -1 when it is no key the PC has.
int csi(char intro, const std::string& params, char final);

// The CP437 byte of a Unicode character typed, where the PC has it; -1 where it has not.
int cp437fromunicode(char32_t u);

}  // namespace keys

}  // namespace platform
