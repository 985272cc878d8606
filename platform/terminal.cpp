// The terminal the program runs in, through ncursesw: the video buffer mirrored cell by cell,
// PC attributes drawn as colours (or as the monochrome adapter's underline and reverse), keys
// turned into DOS bytes, and the terminal given back on every way out.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <deque>
#include <langinfo.h>
#include <string>
#include <vector>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <ncursesw/curses.h>

#include "platform/backends.h"
#include "platform/clock.h"
#include "platform/keydecoder.h"

namespace platform {

namespace {

// ---------------------------------------------------------------------------------------------
// Signals.  The handlers only note what happened and wake the poll through a pipe; the
// waiting calls act on it outside the handler.

volatile sig_atomic_t gotterm = 0;      // SIGTERM or SIGHUP: its number
volatile sig_atomic_t gotint = 0;       // SIGINT presses not yet seen
volatile sig_atomic_t gotstop = 0;      // SIGTSTP
volatile sig_atomic_t gotwinch = 0;     // SIGWINCH
int wakepipe[2] = {-1, -1};

void wake() {
    if (wakepipe[1] >= 0) {
        int saved = errno;
        char b = 0;
        ssize_t r = write(wakepipe[1], &b, 1);
        (void)r;
        errno = saved;
    }
}

void onsignal(int sig) {
    switch (sig) {
    case SIGTERM: case SIGHUP: gotterm = sig; break;
    case SIGINT: gotint = gotint + 1; break;
    case SIGTSTP: gotstop = 1; break;
    case SIGWINCH: gotwinch = 1; break;
    }
    wake();
}

// A crash must not leave the terminal in raw mode on the alternate screen: put the saved
// modes back with async-signal-safe calls only, then die of the same signal.
struct termios savedtermios;
bool havetermios = false;
char crashreset[256];
std::size_t crashresetlen = 0;

void oncrash(int sig) {
    if (havetermios) tcsetattr(STDIN_FILENO, TCSANOW, &savedtermios);
    if (crashresetlen) {
        ssize_t r = write(STDOUT_FILENO, crashreset, crashresetlen);
        (void)r;
    }
    signal(sig, SIG_DFL);
    raise(sig);
}

void handle(int sig, void (*fn)(int)) {
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = fn;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no SA_RESTART: a signal must end a poll at once
    sigaction(sig, &sa, nullptr);
}

// The eight PC colours in the order black, blue, green, cyan, red, magenta, brown, grey.
const short pccolour[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                           COLOR_RED, COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};


class Terminal;
Terminal* active = nullptr;
void atexitshutdown();

class Terminal : public Console {
public:
    bool open(std::string& why);

    int videomode() override { return mode; }
    void setvideomode(int m) override;
    std::uint8_t* videobuffer() override { return buffer; }
    void setcursorpos(int row, int col) override {
        currow = row;
        curcol = col;
    }
    void setcursortype(int start, int end) override {
        curstart = start;
        curend = end;
    }
    void getcursor(int& row, int& col, int& start, int& end) override {
        row = currow;
        col = curcol;
        start = curstart;
        end = curend;
    }
    // Before a tone: the cells, but a cursor that is to appear waits for the next pause,
    // so a computer move does not flash it on and off between its chirps.
    void present() override { update(false); }
    void update(bool showcursor);
    bool keyready() override;
    int readkey() override;
    long waitforkey(long maxus) override;
    bool interrupted() override;
    long long clockms() override;
    void sleepms(long ms) override;
    void bell() override;
    void shutdown() override;

private:
    std::uint8_t buffer[SCREENBYTES];
    std::uint8_t shadow[SCREENBYTES];
    bool shadowvalid = false;    // false: every cell is drawn again at the next present
    int mode = MODECOLOUR;
    bool colour = true;
    bool utf8 = false;
    bool sixteen = false;        // bright colours are colours 8-15, not bold
    bool vt220keys = false;      // kf11-kf20 are Shift-F1..F10 (the Linux console, rxvt)
    bool glyphok[256] = {};      // the locale can show this byte's Unicode glyph in one cell
    int currow = 0, curcol = 0, curstart = 6, curend = 7;
    int shownrow = -1, showncol = -1, shownvisible = -1;
    bool up = false;             // curses owns the terminal
    bool toosmall = false;
    int interrupts = 0;
    std::deque<std::uint8_t> ready;
    int savedstderr = -1;
    SCREEN* screen = nullptr;
    long long quietuntil = 0;    // a poll found no input just now: keyready need not ask

    void signals();
    void pump();
    void translate(int kind, wint_t ch);
    void escape();
    void pushext(int scan) {
        if (scan < 0) return;
        ready.push_back(0);
        ready.push_back(static_cast<std::uint8_t>(scan));
    }
    int nextchar(wint_t& ch);    // nodelay read: OK, KEY_CODE_YES or ERR
    // The terminal as our own output left it; -1 is not known, so the next use sets it.
    struct look {
        int fg = -1, bg = -1;    // terminal colour numbers; -1 the default or not known
        unsigned modes = 0;      // MODE* bits
        bool operator==(const look&) const = default;
    };
    static constexpr unsigned MODEBOLD = 1, MODEBLINK = 2, MODEUNDER = 4, MODEREV = 8;
    std::string out;             // bytes of the update being built
    look termlook;
    bool lookknown = false;
    int termrow = -1, termcol = -1;
    bool fullcnormsent = false;  // the long form of cnorm has set the cursor's other modes
    bool needclear = true;       // the terminal's screen is not ours: clear before drawing
    struct caps {
        const char *cup, *hpa, *cuf1, *cuf, *cub1, *cub, *civis, *cnorm, *sgr0, *bold, *blink,
            *smul, *rev, *setaf, *setab, *setf, *setb, *clear, *ech, *smam, *rmam;
        std::string cnormshort;  // the part of cnorm that undoes civis, when it can stand alone
        bool am = false, xenl = false, bce = false;
    } cap{};

    void loadcaps();
    void emit(const char* s) {
        if (s) out += s;
    }
    bool cellbytes(int row, int col, std::string& bytes);
    void moveto(int row, int col);
    void setlook(const look& want);
    look lookof(std::uint8_t a);
    void drawcell(int row, int col);
    void showcursor(bool visible);
    void flushout();
    void forget();
    void handover(bool cursor);
    void repaintall();
    void checksize();
    void waitbigenough();
    void suspend();
    void quitfor(int sig);
    void mutestderr();
    void unmutestderr();
    bool pollinput(int timeoutms);
};

bool Terminal::open(std::string& why) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        why = "standard input and output must be a terminal";
        return false;
    }
    // Only the character set (UTF-8 or not) and the language of system messages matter
    // here; loading the other categories would only lengthen start-up.
    std::setlocale(LC_CTYPE, "");
    std::setlocale(LC_MESSAGES, "");
    const char* cs = nl_langinfo(CODESET);
    utf8 = cs && (std::strcmp(cs, "UTF-8") == 0 || std::strcmp(cs, "utf8") == 0);
    const char* term = std::getenv("TERM");
    if (!term || !*term) {
        why = "TERM is not set";
        return false;
    }
    if (tcgetattr(STDIN_FILENO, &savedtermios) == 0) havetermios = true;

    if (pipe(wakepipe) == 0) {
        fcntl(wakepipe[0], F_SETFL, O_NONBLOCK);
        fcntl(wakepipe[1], F_SETFL, O_NONBLOCK);
        fcntl(wakepipe[0], F_SETFD, FD_CLOEXEC);
        fcntl(wakepipe[1], F_SETFD, FD_CLOEXEC);
    }
    // Ours before curses starts, so that curses installs none of its own.
    handle(SIGINT, onsignal);
    handle(SIGTERM, onsignal);
    handle(SIGHUP, onsignal);
    handle(SIGTSTP, onsignal);
    handle(SIGWINCH, onsignal);

    ESCDELAY = 25;
    screen = newterm(nullptr, stdout, stdin);
    if (!screen) {
        why = std::string("cannot use the terminal type \"") + term + "\"";
        return false;
    }
    set_term(screen);
    // xterm's kf13 carries a modifier parameter (ESC [1;2P); a terminal whose kf13 has none
    // numbers its shifted keys F11 and up instead.
    const char* kf13 = tigetstr("kf13");
    vt220keys = kf13 && kf13 != reinterpret_cast<const char*>(-1) && !std::strchr(kf13, ';');
    mutestderr();
    up = true;
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    meta(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    leaveok(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    set_escdelay(25);

    loadcaps();
    // Curses only reads the keys; the cells are drawn here from the terminfo strings, so
    // that an update sends no attribute reset and no cursor motion it does not need.
    int colours = tigetnum("colors");
    colour = colours >= 8 && ((cap.setaf && cap.setab) || (cap.setf && cap.setb));
    if (colour) {
        sixteen = colours >= 16 && cap.setaf;
        mode = MODECOLOUR;
    } else {
        mode = MODEMONO;
    }
    for (int b = 0; b < 256; ++b) {
        int w = wcwidth(static_cast<wchar_t>(cp437unicode(static_cast<std::uint8_t>(b))));
        glyphok[b] = utf8 && w == 1;
    }
    // The sequences that give the terminal back, for the crash handler.
    for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
        const char* c = tigetstr(name);
        if (!c || c == reinterpret_cast<const char*>(-1)) continue;
        std::size_t n = std::strlen(c);
        if (crashresetlen + n < sizeof crashreset) {
            std::memcpy(crashreset + crashresetlen, c, n);
            crashresetlen += n;
        }
    }
    handle(SIGSEGV, oncrash);
    handle(SIGBUS, oncrash);
    handle(SIGFPE, oncrash);
    handle(SIGILL, oncrash);
    handle(SIGABRT, oncrash);

    blankscreen(buffer);
    active = this;
    std::atexit(atexitshutdown);
    // Curses enters the alternate screen and the keypad mode at its first update.
    erase();
    refresh();
    checksize();
    return true;
}

void Terminal::mutestderr() {
    if (savedstderr >= 0) return;
    std::fflush(stderr);
    savedstderr = dup(STDERR_FILENO);
    int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
        dup2(null, STDERR_FILENO);
        close(null);
    }
}

void Terminal::unmutestderr() {
    if (savedstderr < 0) return;
    std::fflush(stderr);
    dup2(savedstderr, STDERR_FILENO);
    close(savedstderr);
    savedstderr = -1;
}

void Terminal::setvideomode(int m) {
    // A colour adapter takes the two 80-column text modes; the monochrome one only its own.
    if (colour ? (m != MODECOLOUR && m != MODEBW) : (m != MODEMONO)) return;
    mode = m;
    blankscreen(buffer);
    currow = curcol = 0;
}

namespace {
// Terminfo's padding ("$<5>") is for terminals of long ago: a pty wants none, and sent as it
// stands it would show as text.
std::string padless(const char* s) {
    std::string r;
    if (!s) return r;
    for (const char* p = s; *p; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* e = std::strchr(p, '>');
            if (e) {
                p = e;
                continue;
            }
        }
        r += *p;
    }
    return r;
}

std::deque<std::string> capstore;  // the padless strings the caps point into

const char* capstring(const char* name) {
    const char* c = tigetstr(name);
    if (!c || c == reinterpret_cast<const char*>(-1) || !*c) return nullptr;
    // Parameterised strings keep their padding until expanded.
    if (std::strchr(c, '%')) return c;
    capstore.push_back(padless(c));
    return capstore.back().c_str();
}
}  // namespace

void Terminal::loadcaps() {
    cap.cup = capstring("cup");
    cap.hpa = capstring("hpa");
    cap.cuf1 = capstring("cuf1");
    cap.cuf = capstring("cuf");
    cap.cub1 = capstring("cub1");
    cap.cub = capstring("cub");
    cap.civis = capstring("civis");
    cap.cnorm = capstring("cnorm");
    cap.sgr0 = capstring("sgr0");
    cap.bold = capstring("bold");
    cap.blink = capstring("blink");
    cap.smul = capstring("smul");
    cap.rev = capstring("rev");
    cap.setaf = capstring("setaf");
    cap.setab = capstring("setab");
    cap.setf = capstring("setf");
    cap.setb = capstring("setb");
    cap.clear = capstring("clear");
    cap.ech = capstring("ech");
    cap.smam = capstring("smam");
    cap.rmam = capstring("rmam");
    cap.am = tigetflag("am") > 0;
    cap.xenl = tigetflag("xenl") > 0;
    cap.bce = tigetflag("bce") > 0;
    // A cnorm of the form "<other cursor modes> <the inverse of civis>" only needs its tail
    // once the rest has been sent: nothing here sets those other modes again.
    cap.cnormshort.clear();
    if (cap.cnorm && cap.civis) {
        std::string on = cap.civis, full = cap.cnorm;
        if (!on.empty() && on.back() == 'l') {
            on.back() = 'h';
            if (full.size() > on.size() && full.compare(full.size() - on.size(), on.size(), on) == 0)
                cap.cnormshort = on;
        }
    }
}

namespace {
// "ESC [ digits m" and nothing else: two of these can be sent as one.
bool plainsgr(const std::string& s) {
    if (s.size() < 4 || s[0] != '\033' || s[1] != '[' || s.back() != 'm') return false;
    for (std::size_t i = 2; i + 1 < s.size(); ++i)
        if (!((s[i] >= '0' && s[i] <= '9') || s[i] == ';')) return false;
    return true;
}

std::string expanded(const char* s, int a) {
    if (!s) return {};
    const char* t = tiparm(s, a);
    return padless(t);
}
}  // namespace

// The shortest way there from where our last output left the cursor.
void Terminal::moveto(int row, int col) {
    if (row == termrow && col == termcol) return;
    std::string best;
    if (cap.cup) {
        best = padless(tiparm(cap.cup, row, col));
    }
    if (row == termrow && termcol >= 0) {
        std::string alt;
        int d = col - termcol;
        if (d == 1 && cap.cuf1)
            alt = cap.cuf1;
        else if (d > 0 && cap.cuf)
            alt = expanded(cap.cuf, d);
        else if (d == -1 && cap.cub1)
            alt = cap.cub1;
        else if (d < 0 && cap.cub)
            alt = expanded(cap.cub, -d);
        if (!alt.empty() && (best.empty() || alt.size() < best.size())) best = alt;
        if (cap.hpa) {
            std::string h = expanded(cap.hpa, col);
            if (!h.empty() && h.size() < best.size()) best = h;
        }
        // A short gap of cells already in the current look is cheaper written again.
        if (d > 0 && d < static_cast<int>(best.size()) && lookknown) {
            std::string again, one;
            bool ok = true;
            for (int c = termcol; c < col && ok; ++c)
                ok = lookof(buffer[(row * SCREENCOLS + c) * 2 + 1]) == termlook &&
                     cellbytes(row, c, one) && (again += one, true);
            if (ok && again.size() < best.size()) best = again;
        }
    }
    out += best;
    termrow = row;
    termcol = col;
}

Terminal::look Terminal::lookof(std::uint8_t a) {
    look l;
    int fg = a & 7, bright = a & 8, bg = (a >> 4) & 7, blink = a & 0x80;
    if (!colour) {
        // What the monochrome adapter makes of an attribute byte.
        if (fg == 1 && bg == 0) l.modes |= MODEUNDER;
        if (bg == 7 && fg == 0) l.modes |= MODEREV;
        if (bright) l.modes |= MODEBOLD;
        if (blink) l.modes |= MODEBLINK;
        return l;
    }
    if (cap.setaf) {
        l.fg = pccolour[fg] + (bright && sixteen ? 8 : 0);
        l.bg = pccolour[bg];
    } else {
        l.fg = fg;  // setf and setb number the colours in the PC's own order
        l.bg = bg;
    }
    if (bright && !sixteen) l.modes |= MODEBOLD;
    if (blink) l.modes |= MODEBLINK;
    return l;
}

// Sets what the next cells are drawn in, changing only what differs from the terminal's.
void Terminal::setlook(const look& want) {
    if (lookknown && want == termlook) return;
    if (!lookknown || (termlook.modes & ~want.modes)) {
        emit(cap.sgr0);
        termlook = look{};
        lookknown = true;
    }
    unsigned add = want.modes & ~termlook.modes;
    if (add & MODEBOLD) emit(cap.bold);
    if (add & MODEBLINK) emit(cap.blink);
    if (add & MODEUNDER) emit(cap.smul);
    if (add & MODEREV) emit(cap.rev);
    if (colour) {
        std::string f, b;
        if (want.fg != termlook.fg) f = expanded(cap.setaf ? cap.setaf : cap.setf, want.fg);
        if (want.bg != termlook.bg) b = expanded(cap.setab ? cap.setab : cap.setb, want.bg);
        if (!f.empty() && !b.empty() && plainsgr(f) && plainsgr(b))
            out += f.substr(0, f.size() - 1) + ";" + b.substr(2);
        else
            out += f + b;
    }
    termlook = want;
}

// What the terminal is sent for a cell's character; false for the corner cell that some
// terminals cannot take without scrolling.
bool Terminal::cellbytes(int row, int col, std::string& bytes) {
    std::uint8_t ch = buffer[(row * SCREENCOLS + col) * 2];
    bytes.clear();
    if (row == LINES - 1 && col == COLS - 1 && cap.am && !cap.xenl) return false;
    if (glyphok[ch]) {
        char mb[MB_LEN_MAX];
        std::mbstate_t st{};
        std::size_t n = std::wcrtomb(mb, static_cast<wchar_t>(cp437unicode(ch)), &st);
        if (n != static_cast<std::size_t>(-1)) {
            bytes.assign(mb, n);
            return true;
        }
    }
    bytes = cp437ascii(ch);
    return true;
}

void Terminal::drawcell(int row, int col) {
    int i = (row * SCREENCOLS + col) * 2;
    std::uint8_t ch = buffer[i], at = buffer[i + 1];
    // A terminal that scrolls when its last cell is written gets that cell without the wrap,
    // or not at all.
    bool corner = row == LINES - 1 && col == COLS - 1 && cap.am && !cap.xenl;
    if (corner && !(cap.rmam && cap.smam)) return;
    moveto(row, col);
    setlook(lookof(at));
    if (corner) emit(cap.rmam);
    std::string bytes;
    if (!cellbytes(row, col, bytes)) bytes = cp437ascii(ch);
    out += bytes;
    if (corner) emit(cap.smam);
    // Past the last column the cursor waits to wrap, and terminals differ on where it is.
    if (col + 1 >= COLS || corner)
        termcol = termrow = -1;
    else
        ++termcol;
}

void Terminal::showcursor(bool visible) {
    if (visible) {
        if (fullcnormsent && !cap.cnormshort.empty()) {
            out += cap.cnormshort;
        } else {
            emit(cap.cnorm);
            fullcnormsent = true;
        }
    } else {
        emit(cap.civis);
    }
    shownvisible = visible ? 1 : 0;
}

void Terminal::flushout() {
    std::size_t at = 0;
    while (at < out.size()) {
        ssize_t n = write(STDOUT_FILENO, out.data() + at, out.size() - at);
        if (n > 0) {
            at += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            struct pollfd p = {STDOUT_FILENO, POLLOUT, 0};
            poll(&p, 1, 100);
        } else {
            break;  // the terminal is gone; the next poll notices
        }
    }
    out.clear();
}

// Someone else (curses, the shell while suspended) wrote to the terminal.
void Terminal::forget() {
    lookknown = false;
    termrow = termcol = -1;
    shownvisible = -1;
    shownrow = showncol = -1;
    fullcnormsent = false;
}

// Before curses writes to the terminal: it believes the attributes are plain and, for a
// clear, some terminals paint the cleared cells in the current background.
void Terminal::handover(bool cursor) {
    emit(cap.sgr0);
    if (cursor) showcursor(true);
    flushout();
    forget();
}

void Terminal::repaintall() {
    shadowvalid = false;
    needclear = true;
    forget();
}

void Terminal::update(bool showcursornow) {
    if (!up) return;
    signals();
    if (toosmall) waitbigenough();
    if (!up) return;
    int visible = (curstart & 0x20) ? 0 : 1;
    int row = currow < 0 ? 0 : (currow >= SCREENROWS ? SCREENROWS - 1 : currow);
    int col = curcol < 0 ? 0 : (curcol >= SCREENCOLS ? SCREENCOLS - 1 : curcol);
    if (needclear) {
        emit(cap.sgr0);  // cleared cells take the current background on some terminals
        termlook = look{};
        lookknown = cap.sgr0 != nullptr;
        emit(cap.clear);
        termrow = termcol = cap.clear ? 0 : -1;
        needclear = false;
    }
    // Hidden first, so that the cursor is not seen running over the cells being drawn.
    if (!visible && shownvisible != 0) showcursor(false);
    // The changed cells, those in the terminal's current look first and then one look after
    // another, so that a few scattered changes switch the look as seldom as they can.
    static thread_local std::vector<int> changed;
    changed.clear();
    for (int r = 0; r < SCREENROWS; ++r) {
        const std::uint8_t* b = buffer + r * SCREENCOLS * 2;
        std::uint8_t* s = shadow + r * SCREENCOLS * 2;
        if (shadowvalid && std::memcmp(b, s, SCREENCOLS * 2) == 0) continue;
        for (int c = 0; c < SCREENCOLS; ++c)
            if (!shadowvalid || b[2 * c] != s[2 * c] || b[2 * c + 1] != s[2 * c + 1])
                changed.push_back(r * SCREENCOLS + c);
        std::memcpy(s, b, SCREENCOLS * 2);
    }
    shadowvalid = true;
    if (changed.size() > 200) {
        for (int cell : changed) drawcell(cell / SCREENCOLS, cell % SCREENCOLS);
    } else {
        std::size_t done = 0;
        std::vector<bool> drawn(changed.size(), false);
        while (done < changed.size()) {
            // The look to draw next: the terminal's own if any cell left wants it.
            int pick = -1;
            for (std::size_t k = 0; k < changed.size(); ++k) {
                if (drawn[k]) continue;
                if (pick < 0) pick = static_cast<int>(k);
                if (lookknown && lookof(buffer[changed[k] * 2 + 1]) == termlook) {
                    pick = static_cast<int>(k);
                    break;
                }
            }
            look want = lookof(buffer[changed[pick] * 2 + 1]);
            for (std::size_t k = 0; k < changed.size(); ++k) {
                if (drawn[k] || !(lookof(buffer[changed[k] * 2 + 1]) == want)) continue;
                drawcell(changed[k] / SCREENCOLS, changed[k] % SCREENCOLS);
                drawn[k] = true;
                ++done;
            }
        }
    }
    // Where a hidden cursor stands is nobody's business: it is placed when it shows.
    if (visible && (showcursornow || shownvisible == 1)) {
        moveto(row, col);
        if (shownvisible != 1) showcursor(true);
        shownrow = row;
        showncol = col;
    }
    if (!out.empty()) flushout();
}

// Reads one character from curses without waiting (beyond the escape delay of a sequence).
int Terminal::nextchar(wint_t& ch) {
    int r = get_wch(&ch);
    return r;
}

void Terminal::pump() {
    wint_t ch;
    int kind;
    while ((kind = nextchar(ch)) != ERR) translate(kind, ch);
}

// Turns the rest of an escape sequence that curses did not recognise into a key: ESC then a
// letter is Alt+letter, ESC [ ... and ESC O ... the xterm forms of modified keys.
void Terminal::escape() {
    wint_t ch;
    int kind = nextchar(ch);
    if (kind == ERR) {
        ready.push_back(27);
        return;
    }
    if (kind == OK && (ch == '[' || ch == 'O')) {
        char intro = static_cast<char>(ch);
        std::string params;
        for (;;) {
            int k = nextchar(ch);
            if (k == ERR) {
                // ESC [ or ESC O with nothing behind: Alt-O, or ESC and a bracket.
                if (intro == 'O')
                    pushext(keys::altletter('O'));
                else {
                    ready.push_back(27);
                    ready.push_back('[');
                }
                for (char c : params) ready.push_back(static_cast<std::uint8_t>(c));
                return;
            }
            if (k == OK && ((ch >= '0' && ch <= '9') || ch == ';') && params.size() < 16) {
                params += static_cast<char>(ch);
                continue;
            }
            if (k == OK && ch >= 0x40 && ch <= 0x7E) {
                int scan = keys::csi(intro, params, static_cast<char>(ch));
                pushext(scan);  // an unknown sequence gives nothing rather than garbage
                return;
            }
            // Not a sequence after all: give what was typed.
            ready.push_back(27);
            ready.push_back(static_cast<std::uint8_t>(intro));
            for (char c : params) ready.push_back(static_cast<std::uint8_t>(c));
            translate(k, ch);
            return;
        }
    }
    if (kind == OK) {
        int scan = keys::altletter(static_cast<int>(ch));
        if (scan >= 0 && ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'))) {
            pushext(scan);
            return;
        }
    }
    ready.push_back(27);
    translate(kind, ch);
}

int cp437fromunicode(wint_t ch) {
    static std::uint8_t table[0x2600 - 0xA0 + 1];
    static bool built = false;
    if (!built) {
        for (int b = 255; b >= 0x80; --b) {
            char32_t u = cp437unicode(static_cast<std::uint8_t>(b));
            if (u >= 0xA0 && u <= 0x2600) table[u - 0xA0] = static_cast<std::uint8_t>(b);
        }
        built = true;
    }
    if (ch >= 0xA0 && ch <= 0x2600) return table[ch - 0xA0] ? table[ch - 0xA0] : -1;
    return -1;
}

void Terminal::translate(int kind, wint_t ch) {
    if (kind == KEY_CODE_YES) {
        int k = static_cast<int>(ch);
        if (k == KEY_RESIZE) {
            gotwinch = 1;
            checksize();
            return;
        }
        if (k >= KEY_F(1) && k <= KEY_F(63)) {
            int n = k - KEY_F(0);
            pushext(vt220keys ? keys::vt220function(n) : keys::ncursesfunction(n));
            return;
        }
        switch (k) {
        case KEY_BACKSPACE: ready.push_back(8); return;
        case KEY_ENTER: ready.push_back(13); return;
        case KEY_HOME: case KEY_A1: pushext(0x47); return;
        case KEY_UP: pushext(0x48); return;
        case KEY_PPAGE: case KEY_A3: pushext(0x49); return;
        case KEY_LEFT: pushext(0x4B); return;
        case KEY_B2: pushext(0x4C); return;
        case KEY_RIGHT: pushext(0x4D); return;
        case KEY_END: case KEY_C1: pushext(0x4F); return;
        case KEY_DOWN: pushext(0x50); return;
        case KEY_NPAGE: case KEY_C3: pushext(0x51); return;
        case KEY_IC: pushext(0x52); return;
        case KEY_DC: pushext(0x53); return;
        case KEY_BTAB: pushext(0x0F); return;
        default: break;
        }
        // Modified cursor keys that terminfo names as extended capabilities (kUP5, kDN3, ...):
        // the PC gives them no codes of their own here, so they count as the plain key.
        const char* name = keyname(k);
        if (name) {
            static const struct { const char* prefix; int scan; } named[] = {
                {"kUP", 0x48}, {"kDN", 0x50}, {"kLFT", 0x4B}, {"kRIT", 0x4D}, {"kHOM", 0x47},
                {"kEND", 0x4F}, {"kPRV", 0x49}, {"kNXT", 0x51}, {"kIC", 0x52}, {"kDC", 0x53}};
            for (const auto& n : named) {
                std::size_t len = std::strlen(n.prefix);
                if (std::strncmp(name, n.prefix, len) == 0 && name[len] >= '2' && name[len] <= '8' &&
                    name[len + 1] == 0) {
                    pushext(n.scan);
                    return;
                }
            }
        }
        return;  // any other curses key gives nothing
    }
    if (kind != OK) return;
    switch (ch) {
    case 3: ++interrupts; return;          // Ctrl-C: the interrupt key, never a key
    case 26: suspend(); return;            // Ctrl-Z
    case 27: escape(); return;
    case 127: ready.push_back(8); return;
    case 10: ready.push_back(13); return;  // a terminal sending LF for Enter
    default: break;
    }
    if (ch < 0x80) {
        ready.push_back(static_cast<std::uint8_t>(ch));
        return;
    }
    int b = cp437fromunicode(ch);
    if (b >= 0) ready.push_back(static_cast<std::uint8_t>(b));
}

bool Terminal::pollinput(int timeoutms) {
    struct pollfd fds[2];
    fds[0] = {STDIN_FILENO, POLLIN, 0};
    fds[1] = {wakepipe[0], POLLIN, 0};
    int n = poll(fds, wakepipe[0] >= 0 ? 2 : 1, timeoutms);
    if (n > 0 && (fds[1].revents & POLLIN)) {
        char drain[64];
        while (read(wakepipe[0], drain, sizeof drain) > 0) {
        }
    }
    if (n > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))) {
        // The terminal went away without a SIGHUP reaching us: the same way out.
        gotterm = SIGHUP;
    }
    return n > 0 && (fds[0].revents & POLLIN);
}

// Acts on what the signal handlers noted.
void Terminal::signals() {
    if (!up) return;
    if (gotterm) quitfor(gotterm);
    while (gotint > 0) {
        gotint = gotint - 1;
        ++interrupts;
    }
    if (gotstop) {
        gotstop = 0;
        suspend();
    }
    if (gotwinch) checksize();
}

void Terminal::quitfor(int sig) {
    shutdown();
    std::exit(128 + sig);
}

void Terminal::checksize() {
    if (!gotwinch && screen && !toosmall && LINES >= SCREENROWS && COLS >= SCREENCOLS) return;
    gotwinch = 0;
    struct winsize ws;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0 &&
        (ws.ws_row != LINES || ws.ws_col != COLS)) {
        resizeterm(ws.ws_row, ws.ws_col);
        // Curses' own update of the new size now, not at some later key read over our cells.
        handover(false);
        erase();
        refresh();
        repaintall();
    }
    bool small = LINES < SCREENROWS || COLS < SCREENCOLS;
    if (small) {
        toosmall = true;
        erase();
        std::string msg = "Dorvale needs a terminal of at least 80x25; this one is " +
                          std::to_string(COLS) + "x" + std::to_string(LINES) + ".";
        attrset(A_NORMAL);
        // Broken between words, so that a narrow terminal still reads it whole.
        int row = 0, col = 0;
        std::size_t at = 0;
        while (at < msg.size() && row < LINES) {
            std::size_t space = msg.find(' ', at);
            std::string word = msg.substr(at, space == std::string::npos ? std::string::npos
                                                                         : space - at);
            at = space == std::string::npos ? msg.size() : space + 1;
            if (col > 0 && col + 1 + static_cast<int>(word.size()) > COLS) {
                ++row;
                col = 0;
            } else if (col > 0) {
                ++col;
            }
            if (row < LINES) mvaddnstr(row, col, word.c_str(), COLS - col);
            col += static_cast<int>(word.size());
        }
        handover(false);
        clearok(curscr, TRUE);
        refresh();
        emit(cap.civis);
        flushout();
        shownvisible = 0;
        shadowvalid = false;
        needclear = true;
    } else {
        toosmall = false;
        repaintall();
    }
}

// Inside the backend while the terminal is too small: keys typed blind are dropped, but
// signals, suspension and the interrupt key still work.
void Terminal::waitbigenough() {
    while (toosmall && up) {
        int before = interrupts;
        pollinput(-1);
        signals();
        wint_t ch;
        int kind;
        while (toosmall && (kind = nextchar(ch)) != ERR) {
            if (kind == KEY_CODE_YES && ch == KEY_RESIZE) {
                gotwinch = 1;
                checksize();
            } else if (kind == OK && ch == 3) {
                ++interrupts;
            } else if (kind == OK && ch == 26) {
                suspend();
            }
        }
        if (interrupts != before) return;  // let the program act on the interrupt key
    }
}

void Terminal::suspend() {
    if (!up) return;
    handover(true);
    mvcur(-1, -1, LINES - 1, 0);
    endwin();
    unmutestderr();
    handle(SIGTSTP, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    kill(0, SIGTSTP);  // the whole job, as the terminal driver would have stopped it
    // Running again.
    handle(SIGTSTP, onsignal);
    mutestderr();
    reset_prog_mode();
    clearok(curscr, TRUE);
    refresh();  // curses takes the alternate screen and the keypad mode back
    repaintall();
    gotwinch = 1;  // the size may have changed while we were away
    checksize();
}

bool Terminal::keyready() {
    if (!up) return false;
    update(true);
    if (ready.empty()) {
        // Right after a wait that found nothing, asking the terminal again is a wasted
        // system call per wake-up; a key that arrives meanwhile ends the next wait at once.
        bool fresh = quietuntil > 0 && monotonicus() < quietuntil;
        quietuntil = 0;
        if (!fresh && pollinput(0)) pump();
        signals();
        if (toosmall) update(true);
    }
    return !ready.empty();
}

int Terminal::readkey() {
    if (ready.empty() && !keyready()) return 0;
    int b = ready.front();
    ready.pop_front();
    return b;
}

long Terminal::waitforkey(long maxus) {
    long long start = monotonicus();
    if (!up) return 0;
    update(true);
    if (!ready.empty() || interrupts > 0) return 0;
    if (maxus > 0) {
        // poll() returns at once when input is already waiting, so no test comes first.
        int ms = static_cast<int>((maxus + 999) / 1000);
        if (pollinput(ms))
            pump();
        else if (!gotwinch && !gotstop && !gotterm && !gotint)
            quietuntil = monotonicus() + 1000;
        signals();
        if (toosmall) update(true);
    } else if (pollinput(0)) {
        pump();
    }
    return static_cast<long>(monotonicus() - start);
}

bool Terminal::interrupted() {
    signals();
    if (interrupts > 0) {
        --interrupts;
        return true;
    }
    return false;
}

long long Terminal::clockms() {
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void Terminal::sleepms(long ms) {
    update(true);
    long long end = monotonicus() + static_cast<long long>(ms) * 1000;
    for (;;) {
        long long left = end - monotonicus();
        if (left <= 0) break;
        // Keys typed meanwhile stay in the terminal; only signals wake us early.
        struct pollfd fd = {wakepipe[0], POLLIN, 0};
        int n = poll(&fd, wakepipe[0] >= 0 ? 1 : 0, static_cast<int>((left + 999) / 1000));
        if (n > 0) {
            char drain[64];
            while (read(wakepipe[0], drain, sizeof drain) > 0) {
            }
        }
        if (up) {
            if (gotterm) quitfor(gotterm);
            if (gotstop || gotwinch) signals();
        }
    }
}

void Terminal::bell() {
    if (up) {
        beep();
    }
}

void Terminal::shutdown() {
    if (!up) return;
    // Show what the program put back (the user's saved screen): on a terminal without an
    // alternate screen that is what stays behind.
    if (!toosmall && !gotterm) update(true);
    up = false;
    handover(true);
    mvcur(-1, -1, LINES - 1, 0);
    endwin();
    std::fflush(stdout);
    if (havetermios) tcsetattr(STDIN_FILENO, TCSADRAIN, &savedtermios);
    unmutestderr();
    handle(SIGINT, SIG_DFL);
    handle(SIGTSTP, SIG_DFL);
    handle(SIGWINCH, SIG_DFL);
    for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) handle(s, SIG_DFL);
    // SIGTERM and SIGHUP keep the flag handler: a late one still ends the process cleanly
    // at the next wait instead of in the middle of the shut-down.
}

void atexitshutdown() {
    if (active) active->shutdown();
}

}  // namespace

Console* openterminal(std::string& why) {
    static Terminal* terminal = nullptr;
    if (terminal) return terminal;
    auto* t = new Terminal;
    if (!t->open(why)) {
        delete t;
        return nullptr;
    }
    terminal = t;
    return t;
}

}  // namespace platform
