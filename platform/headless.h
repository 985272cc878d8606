// The machine of the tests: a screen in memory, a scripted keyboard, a clock that moves only
// when the program waits, and a record of every tone and bell.
#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bufferedconsole.h"
#include "platform/inputqueue.h"
#include "platform/platform.h"
#include "platform/screenfit.h"
#include "platform/squarewave.h"

namespace platform {

// Thrown when the program waits for a key the script does not have: a test that runs
// past its script fails at once instead of hanging.
struct ScriptExhausted : std::runtime_error {
    ScriptExhausted() : std::runtime_error("headless keyboard: the script has no more keys") {}
};

// Thrown when the program reads a key byte while the oldest input is a mouse event: a
// console hands its input on in order, so such a read is a fault of the program.
struct MouseFirst : std::logic_error {
    MouseFirst() : std::logic_error("headless keyboard: readkey() with a mouse event first") {}
};

class Headless : public bufferedconsole, public Speaker {
public:
    // The pitch (0 for a silent wait) and the passes of the tone loop: what the speaker's
    // synthesiser takes, so a recorded game can be turned into its notes.
    using Tone = ToneCall;

    explicit Headless(int startmode = MODECOLOUR);

    // Script.  A code of 0x80 or more is an extended key and arrives as 0 then code - 0x80.
    // A key becomes ready after `idlepolls` failed keyready() tests, so each key wait calls
    // the idle hook a known number of times and the dice come out the same on every run.
    void key(int code, int idlepolls = 0);
    void keys(std::string_view bytes, int idlepolls = 0);  // every byte one key
    void interrupt(int idlepolls = 0);   // the interrupt key (Ctrl-C) at that point of the script
    void lonezero();                     // a 0 byte with nothing behind it (give the key
                                         // after it at least one idle poll, or the two
                                         // bytes arrive together as an extended key)
    // Mouse events take their place among the keys and wait their idle polls as keys do.
    void mouse(const mouseevent& m, int idlepolls = 0);
    // A click of a button over (col, row): the press, then at once its release.
    void click(int col, int row, int idlepolls = 0, int button = MOUSELEFT);
    // One notch of the wheel (WHEELUP or WHEELDOWN) over (col, row).
    void wheel(int button, int col, int row, int idlepolls = 0);
    std::size_t pending() const { return script.size(); }

    // What the program showed and played.
    std::uint8_t ch(int col, int row) const;
    std::uint8_t attr(int col, int row) const;
    std::string row(int r) const;        // one screen row as UTF-8 (80 glyphs)
    std::string text() const;            // all 25 rows, each ending with "\n"
    std::vector<Tone> tones;             // every toneloop, with the pitch if the speaker was on
    int bells = 0;
    long long idlepolls = 0;             // keyready() tests that found nothing
    // The cursor and the mode, open to the tests.
    using bufferedconsole::cursorcol;
    using bufferedconsole::cursorend;
    using bufferedconsole::cursorrow;
    using bufferedconsole::cursorstart;
    using bufferedconsole::mode;
    // The rows of the terminal it stands for: at 24 the screen is one row short, which the
    // pager, say, makes room for (platform/screenfit.h shows what such a terminal shows).
    int rows = SCREENROWS;
    long long nowms = 0;                 // the virtual clock
    bool wasshutdown = false;

    // Console
    void present() override {}
    int shownrows() override { return shownrowsfor(rows); }
    bool keyready() override;
    int readkey() override;
    bool readmouse(mouseevent& m) override;
    long waitforkey(long maxus) override;
    bool interrupted() override;
    long long clockms() override;
    void sleepms(long ms) override;
    void bell() override;
    void shutdown() override;

    // Speaker
    void setpitch(unsigned hz) override;
    void speakeron() override;
    void speakeroff() override;
    void toneloop(unsigned count) override;

private:
    struct Event {
        enum Kind { Byte, Pair, Interrupt, LoneZero, Mouse } kind;
        std::uint8_t code;
        int delay;
        mouseevent mouse{};
    };
    static constexpr long EMPTYPOLLLIMIT = 1000000;
    long emptypolls = 0;
    std::deque<Event> script;
    inputqueue ready;                    // the bytes of the key now being read, or a mouse event
    bool interruptflag = false;
    unsigned pitch = 0;
    bool speaking = false;
    void advance();
};

}  // namespace platform
