// The game in a web page: the video buffer drawn into the page's terminal (xterm.js) by the
// shared renderer, the terminal's bytes read through the shared key decoder, waits that end on
// a promise that a key or a timer settles, and the speaker's square waves played on the page's
// audio clock.  The page is behind an interface, so the backend's logic runs in the tests as
// well; the program reaches it through openterminal() and openspeaker() (platform/backends.h),
// which platform/browserpage.cpp binds to the page's JavaScript.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/inputqueue.h"
#include "platform/keydecoder.h"
#include "platform/platform.h"
#include "platform/renderer.h"
#include "platform/screenoutput.h"
#include "platform/squarewave.h"

namespace platform::web {

// The longest wait a browser's timer can stand for (2^31 - 1 ms, about 24.8 days); a longer one
// fires at once, so a wait past it is a wait for input alone.
constexpr double LONGESTTIMERMS = 2147483647.0;

// What the page does for the backend.  In the browser, wait() and sleep() give the page back
// its events until they end (the program's stack is put aside meanwhile).
class Page {
public:
    virtual ~Page() = default;
    virtual void write(const std::string& bytes) = 0;  // to the terminal
    // The oldest piece of input not taken yet, or "" when there is none.  A piece is what the
    // terminal sent at one time (a key's whole sequence, a paste): nothing of it is still to
    // come, so an ESC at its end is the Esc key.
    virtual std::string input() = 0;
    virtual double nowms() = 0;              // a monotonic clock
    virtual long long timeofdayms() = 0;     // since 1970
    // Returns when input is waiting (at once when some is) or `ms` have passed; a negative
    // `ms` waits for input alone, without a timer.
    virtual void wait(double ms) = 0;
    // Returns when `ms` have passed; input does not end it.
    virtual void sleep(double ms) = 0;
    // Whether sound can be heard now: a browser starts audio only after a key press.
    virtual bool audible() = 0;
    // Mono samples at `rate`, to start as soon as what the page played before has ended.
    // They are the speaker's notes `firstnote` to `firstnote + notes - 1`, counted from the
    // start of the program (a record of its test mode lines them up with the native ones).
    virtual void play(const std::int16_t* samples, std::size_t count, int rate, long firstnote,
                      long notes) = 0;
    // A key as the decoder gave it: getkey's code, 0x80 plus the scan code for an extended key.
    virtual void decoded(int code) = 0;
    // The program is done with the terminal.
    virtual void ended() = 0;
};

// The console and the speaker of the page, in one, since every wait of the console first
// waits out the tones that the speaker has scheduled.
class Browser final : public queuedconsole, public Speaker {
public:
    explicit Browser(Page& page, long countus = TONECOUNTUS);

    // Whether clicks are asked of the page's terminal (they are unless the player said
    // otherwise); decided before the first screen is shown.
    void reportclicks(bool on) { clicks = on; }

    // Console
    // Before a tone: the cells, but a cursor that is to appear waits for the next pause.  An
    // unchanged screen sends nothing and leaves the tones scheduled so far running on.
    void present() override { show(false); }
    bool keyready() override;
    long waitforkey(long maxus) override;
    bool interrupted() override;
    long long clockms() override;
    void sleepms(long ms) override;
    void bell() override;
    void shutdown() override;

    // Speaker.  A tone-loop wait schedules its note and returns; the time it stands for is
    // waited out at the next thing the game shows or reads (settle()).
    void setpitch(unsigned hz) override { pitch = hz; }
    void speakeron() override { on = true; }
    void speakeroff() override { on = false; }
    void toneloop(unsigned count) override;

private:
    class pagesink : public bytesink {
    public:
        explicit pagesink(Browser& b) : owner(b) {}
        long put(const char* data, std::size_t n) override;

    private:
        Browser& owner;
    };

    Page& page;
    rendercaps caps;
    keydecoder decoder;
    screenoutput screen;
    pagesink sink{*this};
    bool up = true;
    int interrupts = 0;
    bool clicks = true;
    bool reporting = false;      // the terminal has been asked for click reports
    double sleepwoke = -1e300;   // when the last sleep ended (page ms)
    double sleepowed = 0;        // how late it woke, still to be made up

    unsigned pitch = 0;
    bool on = false;
    SquareWave wave;
    std::vector<Note> pending;   // notes scheduled and not yet handed to the page
    std::vector<std::int16_t> samples;
    long notes = 0;              // tone-loop calls since the start
    double batchstart = 0;       // when the pending notes begin (page ms)
    long long batchsamples = 0;
    double soundend = 0;         // when the last note scheduled ends (page ms)

    // The page's terminal has colour: the two 80-column colour text modes.
    bool takesmode(int m) const override { return m == MODECOLOUR || m == MODEBW; }
    void settle();
    void show(bool cursornow);
    void pump();
};

}  // namespace platform::web
