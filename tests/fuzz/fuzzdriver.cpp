#include "fuzz/fuzzdriver.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>

#include "game/menu.h"
#include "game/session.h"
#include "game/shell.h"
#include "model/board.h"
#include "model/rules.h"
#include "opponent/persona.h"
#include "platform/headless.h"
#include "slat/slat.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define FUZZ_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define FUZZ_SANITIZED 1
#endif
#ifdef FUZZ_SANITIZED
#include <sanitizer/common_interface_defs.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace fuzz {

namespace {

// More waiting calls than this without a key read is a program that no longer listens.
// The longest honest stretch (a computer turn of chirps and jingles, or a four-second
// notice) is a few thousand calls.
constexpr long long HANGCALLS = 5'000'000;

const char* const MANUAL = "dorvale6.doc";
const char* const NOMANUAL = "dorvale6.doc.not-here";

// ---- reporting -------------------------------------------------------------------------

std::string reportwhat;
std::string reportpath;
const keylog* activelog = nullptr;
std::uint8_t activeconfig = 0;
std::size_t activekeys = 0;
int recent[32];
std::size_t recentcount = 0;

// Async-signal-safe: only write(2) on memory that already exists.
void writelogfile() {
    if (!activelog || reportpath.empty()) return;
    int fd = ::open(reportpath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    ssize_t ignored = ::write(fd, &activeconfig, 1);
    if (!activelog->empty()) ignored = ::write(fd, activelog->data(), activelog->size());
    (void)ignored;
    ::close(fd);
}

void writestderr(const char* s) {
    ssize_t ignored = ::write(2, s, std::strlen(s));
    (void)ignored;
}

void reportcontext() {
    char line[256];
    std::snprintf(line, sizeof line, "keyfuzz: %s, after %zu keys of this run\n",
                  reportwhat.empty() ? "run" : reportwhat.c_str(), activekeys);
    writestderr(line);
    std::string tail = "keyfuzz: last keys read:";
    std::size_t n = recentcount < 32 ? recentcount : 32;
    for (std::size_t i = recentcount - n; i < recentcount; ++i) {
        char k[8];
        std::snprintf(k, sizeof k, " %02X", recent[i % 32]);
        tail += k;
    }
    tail += "\n";
    writestderr(tail.c_str());
    if (activelog && !reportpath.empty()) {
        writelogfile();
        std::snprintf(line, sizeof line, "keyfuzz: the run's keys are in %s (replay: keyfuzz --replay %s)\n",
                      reportpath.c_str(), reportpath.c_str());
        writestderr(line);
    }
}

[[noreturn]] void fail(const char* what) {
    writestderr("keyfuzz: FAILED: ");
    writestderr(what);
    writestderr("\n");
    reportcontext();
    std::abort();
}

bool inrun = false;

void ondeath() {
    if (inrun) reportcontext();
}

void onsignal(int sig) {
    if (inrun) {
        writestderr("keyfuzz: crashed with a signal\n");
        reportcontext();
    }
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

// The program must only end through Quit or the interrupt key; any other exit (a fatal
// error of the console library, an exit hidden in a screen) is a finding.
void onexit() {
    if (inrun) {
        writestderr("keyfuzz: FAILED: the program called exit() in the middle of a run\n");
        reportcontext();
        std::_Exit(134);
    }
}

void installguards() {
    static bool done = false;
    if (done) return;
    done = true;
    std::atexit(onexit);
#ifdef FUZZ_SANITIZED
    __sanitizer_set_death_callback(ondeath);
    (void)onsignal;
#else
    (void)ondeath;
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) ::signal(sig, onsignal);
#endif
}

// ---- the machine -----------------------------------------------------------------------

struct interruptexit {};  // the interrupt key's default action: the program ends

class fuzzmachine;

}  // namespace

class keysource {
public:
    virtual ~keysource() = default;
    // Puts at least one event into the machine's script; false when there is nothing left.
    virtual bool next(fuzzmachine& m) = 0;
    keylog log;
};

namespace {

class fuzzmachine : public platform::Headless {
public:
    fuzzmachine(int startmode, keysource& s, std::size_t winddown)
        : Headless(startmode), source(s), winddownleft(winddown) {}

    std::size_t keysread = 0;
    bool ending = false;  // shut-down after Quit: shutdown() is expected

    // An event from the source goes into the log and onto the script.
    void emit(int code, int polls) {
        if (polls > 0) {
            source.log.push_back(0);
            source.log.push_back(static_cast<std::uint8_t>(polls + 2));
        }
        if (code == 0) {  // no key code 0: a lone zero stands for it
            source.log.push_back(0);
            source.log.push_back(1);
            lonezero();
            return;
        }
        source.log.push_back(static_cast<std::uint8_t>(code));
        key(code, polls);
    }
    void emitinterrupt(int polls) {
        if (polls > 0) {
            source.log.push_back(0);
            source.log.push_back(static_cast<std::uint8_t>(polls + 2));
        }
        source.log.push_back(0);
        source.log.push_back(0);
        interrupt(polls);
    }

    // Screen text helpers for the prompt-aware generator.
    bool shows(int row, const char* text) const {
        char line[81];
        for (int c = 0; c < 80; ++c) {
            std::uint8_t b = ch(c, row);
            line[c] = b ? static_cast<char>(b) : ' ';
        }
        line[80] = '\0';
        return std::strstr(line, text) != nullptr;
    }
    bool showsbottom(const char* text) const {
        return shows(22, text) || shows(23, text) || shows(24, text);
    }

    bool keyready() override {
        waiting();
        if (fresh) {
            fresh = false;
            checkinvariants("a key wait");
        }
        if (Headless::keyready()) return true;
        if (pending() > 0) return false;  // a key is on its way
        // A key is made only once the program has found the keyboard empty and tests it
        // again: a flush of the keys already typed must not be fed an endless supply.
        if (!idlebefore) {
            idlebefore = true;
            return false;
        }
        idlebefore = false;
        refill();
        return Headless::keyready();
    }
    int readkey() override {
        // Nothing typed and the program reads anyway: the player types now.
        if (pending() == 0 && !Headless::keyready()) {
            refill();
            for (int polls = 0; polls < 300 && !Headless::keyready(); ++polls) {
            }
        }
        int b = Headless::readkey();
        calls = 0;
        fresh = true;
        gotinterrupt = false;
        ++keysread;
        activekeys = keysread;
        recent[recentcount++ % 32] = b;
        return b;
    }
    bool interrupted() override {
        waiting();
        bool was = Headless::interrupted();
        if (was) gotinterrupt = true;
        return was;
    }
    long waitforkey(long maxus) override {
        waiting();
        if (pending() == 0 && !Headless::keyready()) {
            idlebefore = false;
            refill();  // the program sleeps for a key: the player types one
        }
        return Headless::waitforkey(maxus);
    }
    long long clockms() override {
        waiting();
        return Headless::clockms();
    }
    void sleepms(long ms) override {
        waiting();
        Headless::sleepms(ms);
    }
    void toneloop(unsigned count) override {
        waiting();
        checkinvariants("a tone");
        Headless::toneloop(count);
        tones.clear();  // the record is of no use here and would grow without end
    }
    void shutdown() override {
        Headless::shutdown();
        if (ending) return;
        if (gotinterrupt) throw interruptexit{};
        fail("the terminal was given back in the middle of a run (a fatal error path?)");
    }

    void checkinvariants(const char* when) {
        if (played) checkstate(*played, armed, when);
    }
    // The session of the run, once it plays; the generator reads its legal moves too.
    const game::session* played = nullptr;

private:
    keysource& source;
    std::size_t winddownleft;
    std::size_t winddownstep = 0;
    bool dry = false;
    bool fresh = true;
    bool idlebefore = false;
    bool tracing = std::getenv("KEYFUZZ_TRACE") != nullptr;  // the screen before every new key
    bool armed = false;  // the board has held a full set of stones since the run began
    bool gotinterrupt = false;
    long long calls = 0;

    void waiting() {
        if (++calls > HANGCALLS) {
            char what[160];
            std::snprintf(what, sizeof what,
                          "hang: %lld waiting calls to the machine without a key read", calls);
            fail(what);
        }
    }

    // Keys are made as they are needed, so the generator sees the prompt it answers.
    void refill() {
        if (pending() > 0) return;
        if (tracing) std::fprintf(stderr, "---- before key %zu\n%s", keysread, text().c_str());
        if (!dry && source.next(*this)) return;
        dry = true;
        // Out of keys: steer towards Quit from wherever the program stands, so the run ends
        // the way a player ends it and every screen has given back what it took.  The cycle
        // answers each kind of question: ESC leaves play, the pager and the attribute
        // screen; N the manual question and New; D the opponent; M whose turn; 1 whose bar;
        // Y All ok; Enter ends a typed answer; Q quits the menu (or resigns, then ESC).
        static const int cycle[] = {27, 'N', 'D', 'M', '1', 'Y', 13, 'Q'};
        if (winddownleft == 0) return;  // the script runs out: ScriptExhausted ends the run
        --winddownleft;
        key(cycle[winddownstep++ % (sizeof cycle / sizeof cycle[0])]);
    }
};

}  // namespace

void checkstate(const game::session& s, bool& armed, const char* when) {
    char what[200];
    int total[3] = {0, 0, 0};
    bool empty = true;
    const model::match& m = s.match;
    for (int p = 0; p < 28; ++p) {
        const model::point& pt = m.pos.board[p];
        if (pt.stones < 0 || pt.stones > 15) {
            std::snprintf(what, sizeof what, "at %s point %d holds %d stones", when, p, pt.stones);
            fail(what);
        }
        if (pt.owner < 0 || pt.owner > 2) {
            std::snprintf(what, sizeof what, "at %s point %d has owner %d", when, p, pt.owner);
            fail(what);
        }
        if ((pt.owner == 0) != (pt.stones == 0)) {
            std::snprintf(what, sizeof what, "at %s point %d has %d stones but owner %d", when, p,
                          pt.stones, pt.owner);
            fail(what);
        }
        if (pt.owner != 0 && (p == 0 || p == 26) && pt.owner != model::YOU) {
            std::snprintf(what, sizeof what, "at %s the player's bar or tray %d holds stones of side %d",
                          when, p, pt.owner);
            fail(what);
        }
        if (pt.owner != 0 && (p == 25 || p == 27) && pt.owner != model::ME) {
            std::snprintf(what, sizeof what, "at %s the computer's bar or tray %d holds stones of side %d",
                          when, p, pt.owner);
            fail(what);
        }
        total[pt.owner] += pt.stones;
        if (pt.stones) empty = false;
    }
    if (!armed) {
        // Before the first game is laid out the board is all empty; after that, always full.
        if (total[model::ME] == 15 && total[model::YOU] == 15)
            armed = true;
        else if (!empty) {
            std::snprintf(what, sizeof what, "at %s, before the first set-up, ME has %d stones and YOU %d",
                          when, total[model::ME], total[model::YOU]);
            fail(what);
        }
    } else if (total[model::ME] != 15 || total[model::YOU] != 15) {
        std::snprintf(what, sizeof what, "at %s ME has %d stones and YOU %d", when, total[model::ME],
                      total[model::YOU]);
        fail(what);
    }

    int v = m.cubevalue;
    if (v < 1 || v > 512 || (v & (v - 1)) != 0) {
        std::snprintf(what, sizeof what, "at %s the cube shows %d", when, v);
        fail(what);
    }
    const int persona = s.set.persona;
    if (m.cubeowner < 0 || m.cubeowner > 2 || m.pos.tomove < -1 || m.pos.tomove > 2 ||
        m.pos.die1 < 0 || m.pos.die1 > 6 || m.pos.die2 < 0 || m.pos.die2 > 6 ||
        persona < opponent::NOPERSONA || persona >= opponent::personacount) {
        std::snprintf(what, sizeof what,
                      "at %s cubeowner %d, tomove %d, dice %d %d, persona %d out of range", when,
                      m.cubeowner, m.pos.tomove, m.pos.die1, m.pos.die2, persona);
        fail(what);
    }
}

namespace {

// ---- the generator ---------------------------------------------------------------------

enum context { CMENU, CROLL, CMOVE, CALLOK, COPPONENT, CWHOSE, CENDGAME, CDOUBLE, CBAR, CTYPED,
               CARRANGE, CPAGER, CATTR, CMANUAL, COTHER, CONTEXTS };
const char* const contextnames[CONTEXTS] = {
    "menu", "roll prompt", "move entry", "All ok", "opponent choice", "whose turn", "end of game",
    "double offer", "whose bar", "typed dice", "arrange", "pager", "attribute screen",
    "manual question", "elsewhere"};
unsigned long long contextcounts[CONTEXTS];

class generator : public keysource {
public:
    generator(std::uint64_t seed, std::size_t budget) : state(seed * 0x9E3779B97F4A7C15ull + 1), left(budget) {}

    // One key per call, as a replay gives them: a typed word's later letters arrive only
    // when the program has taken the earlier ones, and a flush cannot see them early.
    bool next(fuzzmachine& m) override {
        if (queued.empty()) {
            if (left == 0) return false;
            token(m);
        }
        queuedkey k = queued.front();
        queued.pop_front();
        if (k.code < 0)
            m.emitinterrupt(k.polls);
        else
            m.emit(k.code, k.polls);
        return true;
    }

private:
    struct queuedkey {
        int code;  // -1 the interrupt key
        int polls;
    };
    std::deque<queuedkey> queued;
    std::uint64_t state;
    std::size_t left;

    std::uint64_t rnd() {  // splitmix64: the same stream on every platform
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(rnd() % static_cast<std::uint64_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }

    // How long the player takes: mostly quick, sometimes slow; the dice follow it.
    int polls() {
        int r = below(100);
        if (r < 60) return below(4);
        if (r < 95) return below(60);
        return below(254);
    }
    void put(fuzzmachine&, int code) {
        if (left > 0) --left;
        queued.push_back({code, polls()});
    }
    void puts(fuzzmachine& m, const char* s) {
        for (; *s; ++s) put(m, static_cast<unsigned char>(*s));
    }
    void pick(fuzzmachine& m, const char* choices) {
        put(m, static_cast<unsigned char>(choices[below(static_cast<int>(std::strlen(choices)))]));
    }

    void number(fuzzmachine& m, int n) {
        char s[16];
        std::snprintf(s, sizeof s, "%d\r", n);
        puts(m, s);
    }

    // A move that the table offers, typed as the player would.
    bool legalmove(fuzzmachine& m) {
        if (!m.played) return false;
        const game::session& s = *m.played;
        const model::movetable table = model::computemoves(s.match.pos, s.turn.usedrow);
        int sources[28], n = 0;
        for (int p = 0; p < 26; ++p)
            if (table.to[0][p] != model::NOMOVE || table.to[1][p] != model::NOMOVE)
                sources[n++] = p;
        if (n == 0) return false;
        int from = sources[below(n)];
        int to = table.to[0][from];
        if (to == model::NOMOVE || (table.to[1][from] != model::NOMOVE && chance(50)))
            to = table.to[1][from];
        if (from == 0)
            puts(m, chance(80) ? "BAR\r" : "b\r");
        else
            number(m, 25 - from);
        if (to == 26)
            puts(m, chance(80) ? "HOME\r" : "h\r");
        else if (to >= 1 && to <= 24)
            number(m, 25 - to);
        else
            number(m, to);  // not a destination a move can have: let the program refuse it
        return true;
    }

    void menukey(fuzzmachine& m) {
        int r = below(1000);
        if (r < 3) { put(m, chance(50) ? 'Q' : slat::KEYF10); return; }
        if (r < 380) { put(m, chance(70) ? 'P' : slat::KEYF1); return; }
        if (r < 700) { pick(m, "ANRSHUDOXTCZanrshudoxtcz"); return; }
        if (r < 850) { put(m, slat::KEYF1 + below(9)); return; }  // F1..F9
        if (r < 920) { put(m, slat::KEYSHIFTF1 + below(40)); return; }  // Shift, Ctrl, Alt F-keys
        if (r < 960) { put(m, 27); return; }
        anykey(m);
    }

    // The weighted alphabet: keys that mean something somewhere, and everything else.
    void anykey(fuzzmachine& m) {
        int r = below(1000);
        if (below(4000) == 0) { put(m, -1); return; }
        if (r < 150) { pick(m, "PANRSHUDOXTCZYMKpanrshudoxtczymk"); return; }
        if (r < 250) { pick(m, "0123456789"); return; }
        if (r < 330) { put(m, slat::KEYF1 + below(10)); return; }
        if (r < 390) { put(m, slat::KEYSHIFTF1 + below(30)); return; }
        if (r < 470) {
            static const int cursor[] = {slat::KEYUP, slat::KEYDOWN, slat::KEYLEFT, slat::KEYRIGHT,
                                         slat::KEYPGUP, slat::KEYPGDN, slat::KEYHOME, slat::KEYEND,
                                         slat::KEYINS, slat::KEYDEL};
            put(m, cursor[below(10)]);
            return;
        }
        if (r < 560) {
            static const int edit[] = {27, 13, 10, 8, 127, slat::KEYCTRLU, slat::KEYCTRLX, ' '};
            put(m, edit[below(8)]);
            return;
        }
        if (r < 640) {
            static const char* const words[] = {"BAR\r", "HOME\r", "HELP\r", "?\r", "bar\r",
                                                "home\r", " \r", "-3\r", "+7\r", "99999\r",
                                                "123456\r", "0\r", "25\r", "\r"};
            puts(m, words[below(14)]);
            return;
        }
        if (r < 700) { number(m, 1 + below(24)); return; }
        if (r < 760) { put(m, 0x90 + below(0x23)); return; }  // Alt + letter scan codes
        put(m, below(256));  // anything at all; 0 becomes a lone zero byte
    }

    void token(fuzzmachine& m) {
        // Now and then ignore the prompt altogether.
        if (chance(20)) { anykey(m); return; }

        // The attribute screen's box stands over the board and its menu line.
        if (m.shows(9, "Normal") && m.shows(10, "Bold") && m.shows(11, "Emphasis")) {
            ++contextcounts[CATTR];
            int r = below(100);
            static const int keys[] = {slat::KEYUP, slat::KEYDOWN, slat::KEYLEFT, slat::KEYRIGHT,
                                       slat::KEYF1, slat::KEYF2, 0xC3 /* F9 */, slat::KEYF10};
            if (r < 80) put(m, keys[below(8)]);
            else if (r < 90) put(m, 27);
            else anykey(m);
            return;
        }
        if (m.showsbottom("Move a Stone From?")) {
            ++contextcounts[CARRANGE];
            int r = below(100);
            if (r < 8) put(m, 27);
            else if (r < 50) number(m, 1 + below(24));
            else if (r < 65) puts(m, chance(50) ? "BAR\r" : "HOME\r");
            else anykey(m);
            return;
        }
        if (m.showsbottom("Move from?")) {
            ++contextcounts[CMOVE];
            if (chance(85) && legalmove(m)) return;
            if (chance(5)) { put(m, 27); return; }
            anykey(m);
            return;
        }
        if (m.showsbottom("All ok?")) {
            ++contextcounts[CALLOK];
            int r = below(100);
            if (r < 75) put(m, chance(50) ? 'Y' : 13);
            else if (r < 90) pick(m, "Nn");
            else anykey(m);
            return;
        }
        if (m.showsbottom("Who will be your opponent?")) {
            ++contextcounts[COPPONENT];
            if (chance(85)) pick(m, "DNKCMdnkcm"); else anykey(m);
            return;
        }
        if (m.showsbottom("Is it my ")) {
            ++contextcounts[CWHOSE];
            if (chance(85)) pick(m, "MYmy"); else anykey(m);
            return;
        }
        if (m.showsbottom("Hit ESC to resume play")) {
            ++contextcounts[CENDGAME];
            if (chance(85)) put(m, 27); else anykey(m);
            return;
        }
        if (m.showsbottom("I double.")) {
            ++contextcounts[CDOUBLE];
            int r = below(100);
            if (r < 60) pick(m, "Yy");
            else if (r < 80) pick(m, "Nn");
            else if (r < 90) put(m, 27);
            else anykey(m);
            return;
        }
        if (m.showsbottom("Whose ")) {
            ++contextcounts[CBAR];
            if (chance(85)) pick(m, "12"); else anykey(m);
            return;
        }
        if (m.showsbottom("First?") || m.showsbottom("Second?") || m.showsbottom("All Ok?")) {
            ++contextcounts[CTYPED];
            int r = below(100);
            if (r < 75) pick(m, "123456");
            else if (r < 88) pick(m, "Yy\r");
            else if (r < 91) put(m, 27);
            else anykey(m);
            return;
        }
        if (m.showsbottom("You Roll:")) {
            ++contextcounts[CROLL];
            int r = below(1000);
            if (r < 780) pick(m, " rR\r");
            else if (r < 860) put(m, chance(50) ? 'D' : slat::KEYF2);
            else if (r < 930) put(m, chance(50) ? 'P' : slat::KEYF1);
            else if (r < 940) put(m, chance(50) ? 'Q' : slat::KEYF10);
            else if (r < 970) put(m, 27);
            else anykey(m);
            return;
        }
        if (m.showsbottom("Select:") || m.showsbottom("Your pleasure?")) {
            ++contextcounts[CMENU];
            menukey(m);
            return;
        }
        if (m.showsbottom("--PgUp reviews")) {
            ++contextcounts[CPAGER];
            int r = below(100);
            if (r < 55) put(m, ' ');
            else if (r < 75) put(m, slat::KEYPGUP);
            else if (r < 80) put(m, '9');
            else if (r < 88) put(m, 27);
            else anykey(m);
            return;
        }
        if (m.shows(1, "Do you want to read") || m.shows(0, "Do you want to read")) {
            ++contextcounts[CMANUAL];
            if (chance(85)) pick(m, "YNyn"); else anykey(m);
            return;
        }
        ++contextcounts[COTHER];
        anykey(m);
    }
};

class replay : public keysource {
public:
    replay(const std::uint8_t* d, std::size_t n) : data(d, d + n) {}

    bool next(fuzzmachine& m) override {
        int pollsnext = 0;
        while (at < data.size()) {
            std::uint8_t b = data[at++];
            if (b != 0) {
                m.emit(b, pollsnext);
                return true;
            }
            if (at >= data.size()) {
                m.emit(0, pollsnext);
                return true;
            }
            std::uint8_t x = data[at++];
            if (x == 0) {
                m.emitinterrupt(pollsnext);
                return true;
            }
            if (x == 1) {
                m.emit(0, pollsnext);
                return true;
            }
            pollsnext = x - 2;
        }
        return false;
    }

private:
    keylog data;
    std::size_t at = 0;
};

}  // namespace

keysource* makegenerator(std::uint64_t seed, std::size_t budget) { return new generator(seed, budget); }
keysource* makereplay(const std::uint8_t* data, std::size_t size) { return new replay(data, size); }
void freesource(keysource* s) { delete s; }
const keylog& sourcelog(const keysource* s) { return s->log; }

std::string contextreport() {
    std::string out;
    for (int c = 0; c < CONTEXTS; ++c) {
        char part[64];
        std::snprintf(part, sizeof part, "%s%s %llu", c ? ", " : "", contextnames[c], contextcounts[c]);
        out += part;
    }
    return out;
}

void setreportcontext(const std::string& description, const std::string& logpath) {
    reportwhat = description;
    reportpath = logpath;
}

std::size_t configfrombytes(const std::uint8_t* data, std::size_t size, runconfig& config) {
    if (size == 0) return 0;
    config.blackwhite = data[0] & 1;
    config.monochrome = data[0] & 2;
    config.manualmissing = data[0] & 4;
    return 1;
}

runresult runprogram(keysource& source, const runconfig& config) {
    installguards();
    runresult result;
    fuzzmachine machine(config.monochrome ? platform::MODEMONO : platform::MODECOLOUR, source,
                        config.windownkeys);
    platform::install(&machine, &machine);
    slat::resetlibrary();
    game::session session;
    machine.played = &session;

    activelog = &source.log;
    activeconfig = static_cast<std::uint8_t>((config.blackwhite ? 1 : 0) | (config.monochrome ? 2 : 0) |
                                             (config.manualmissing ? 4 : 0));
    activekeys = 0;
    recentcount = 0;
    inrun = true;

    slat::screensave record{};
    std::uint8_t* saved = nullptr;
    try {
        slat::initscreen(config.blackwhite ? 2 : 3);
        slat::attrtable[10] = slat::attrtable[0];
        slat::attrtable[13] = slat::attrtable[1];
        saved = slat::savescreen(&record);
        game::offermanual(config.manualmissing ? NOMANUAL : MANUAL);
        game::commandmenu(session);
        machine.ending = true;
        slat::restorescreen(saved, &record);
        saved = nullptr;
        slat::endscreen();
        machine.shutdown();
        result.quit = true;
    } catch (const platform::ScriptExhausted&) {
    } catch (const interruptexit&) {
        result.interrupted = true;
    }
    machine.ending = true;
    // Gives the block back; a run cut short may have left the library without it.
    if (saved && slat::initialised && record.marker == slat::SAVEMARK) slat::restorescreen(saved, &record);
    inrun = false;
    result.keysread = machine.keysread;
    std::uint64_t h = 1469598103934665603ull;
    for (char c : machine.text()) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    result.screenhash = h;

    slat::setinterrupthandler(nullptr);
    slat::resetlibrary();
    platform::install(nullptr, nullptr);
#ifdef FUZZ_SANITIZED
    // Everything a run took must be given back by its end; checked here, the leak is
    // pinned to the run whose keys caused it.
    inrun = true;
    if (__lsan_do_recoverable_leak_check()) fail("memory leaked by this run (see the report above)");
    inrun = false;
#endif
    activelog = nullptr;
    return result;
}

}  // namespace fuzz
