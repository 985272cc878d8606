// The console that waits out a speaker's owed silence: before which calls it waits, and that
// a present() showing nothing new does not.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fakeaudio.h"
#include "tonecalls.h"
#include "platform/silence.h"
#include "platform/speaker.h"
#include "slat/slat.h"

namespace {

using Log = std::vector<std::string>;

// A console that writes each call it gets into the log.
class LoggedConsole final : public platform::Console {
public:
    explicit LoggedConsole(Log& log) : log(log) { std::memset(cells, ' ', sizeof cells); }
    Log& log;
    std::uint8_t cells[platform::SCREENBYTES];
    int row = 0, col = 0, start = 6, end = 7, mode = platform::MODECOLOUR;

    int videomode() override { return mode; }
    void setvideomode(int m) override { log.push_back("setvideomode"), mode = m; }
    std::uint8_t* videobuffer() override { return cells; }
    void setcursorpos(int r, int c) override { log.push_back("setcursorpos"), row = r, col = c; }
    void setcursortype(int s, int e) override {
        log.push_back("setcursortype"), start = s, end = e;
    }
    void getcursor(int& r, int& c, int& s, int& e) override { r = row, c = col, s = start, e = end; }
    void present() override { log.push_back("present"); }
    int shownrows() override { return 24; }
    bool keyready() override { return log.push_back("keyready"), false; }
    int readkey() override { return log.push_back("readkey"), 0; }
    bool readmouse(platform::mouseevent&) override { return log.push_back("readmouse"), false; }
    long waitforkey(long) override { return log.push_back("waitforkey"), 0; }
    bool interrupted() override { return log.push_back("interrupted"), false; }
    long long clockms() override { return log.push_back("clockms"), 0; }
    void sleepms(long) override { log.push_back("sleepms"); }
    void bell() override { log.push_back("bell"); }
    void shutdown() override { log.push_back("shutdown"); }
};

class OwingSpeaker final : public platform::Speaker, public platform::OwedSilence {
public:
    explicit OwingSpeaker(Log& log) : log(log) {}
    Log& log;
    void setpitch(unsigned) override {}
    void speakeron() override {}
    void speakeroff() override {}
    void toneloop(unsigned) override {}
    void settle() override { log.push_back("settle"); }
};

// The same, with the time on the clock of every present().
class TimedConsole final : public platform::Console {
public:
    explicit TimedConsole(platform::SpeakerClock& clock) : clock(clock) {}
    platform::SpeakerClock& clock;
    std::vector<long long> presents;
    std::uint8_t cells[platform::SCREENBYTES] = {};

    int videomode() override { return platform::MODECOLOUR; }
    void setvideomode(int) override {}
    std::uint8_t* videobuffer() override { return cells; }
    void setcursorpos(int, int) override {}
    void setcursortype(int, int) override {}
    void getcursor(int& r, int& c, int& s, int& e) override { r = c = s = e = 0; }
    void present() override { presents.push_back(clock.nowus()); }
    bool keyready() override { return false; }
    int readkey() override { return 0; }
    long waitforkey(long) override { return 0; }
    bool interrupted() override { return false; }
    long long clockms() override { return clock.nowus() / 1000; }
    void sleepms(long) override {}
    void bell() override {}
    void shutdown() override {}
};

class PlainSpeaker final : public platform::Speaker {
public:
    void setpitch(unsigned) override {}
    void speakeron() override {}
    void speakeroff() override {}
    void toneloop(unsigned) override {}
};

struct Rig {
    Log log;
    LoggedConsole inner{log};
    OwingSpeaker speaker{log};
    std::unique_ptr<platform::Console> console{platform::settledconsole(&inner, &speaker)};
    // The log of one step alone.
    Log after(const std::function<void(platform::Console&)>& step) {
        log.clear();
        step(*console);
        return log;
    }
};

}  // namespace

// Everything that shows, reads, tells the time or ends waits first; reading the buffer's
// state does not.
TEST(SettledConsole, WaitsBeforeEveryCallThatCanBeNoticed) {
    using Step = std::function<void(platform::Console&)>;
    platform::mouseevent m;
    int r, c, s, e;
    struct Case {
        const char* call;
        Step step;
        bool settles;
    } cases[] = {
        {"setvideomode", [](platform::Console& k) { k.setvideomode(platform::MODEBW); }, true},
        {"setcursorpos", [](platform::Console& k) { k.setcursorpos(3, 4); }, true},
        {"setcursortype", [](platform::Console& k) { k.setcursortype(0x20, 0); }, true},
        {"keyready", [](platform::Console& k) { k.keyready(); }, true},
        {"readkey", [](platform::Console& k) { k.readkey(); }, true},
        {"readmouse", [&](platform::Console& k) { k.readmouse(m); }, true},
        {"waitforkey", [](platform::Console& k) { k.waitforkey(-1); }, true},
        {"interrupted", [](platform::Console& k) { k.interrupted(); }, true},
        {"clockms", [](platform::Console& k) { k.clockms(); }, true},
        {"sleepms", [](platform::Console& k) { k.sleepms(10); }, true},
        {"bell", [](platform::Console& k) { k.bell(); }, true},
        {"shutdown", [](platform::Console& k) { k.shutdown(); }, true},
        {"videomode", [](platform::Console& k) { k.videomode(); }, false},
        {"videobuffer", [](platform::Console& k) { k.videobuffer()[0] = 'x'; }, false},
        {"getcursor", [&](platform::Console& k) { k.getcursor(r, c, s, e); }, false},
        {"shownrows", [](platform::Console& k) { EXPECT_EQ(k.shownrows(), 24); }, false},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.call);
        Rig rig;
        Log got = rig.after(t.step);
        Log want;
        if (t.settles) want = {"settle", t.call};
        EXPECT_EQ(got, want);
    }
}

// A present() that shows what the last one showed waits for nothing; one with a changed
// cell, cursor or mode waits first; after any other call what is shown is not known, and
// the next present() waits.
TEST(SettledConsole, PresentWaitsOnlyToShowSomethingNew) {
    using Step = std::function<void(Rig&)>;
    struct Case {
        const char* name;
        Step between;
        bool settles;
    } cases[] = {
        {"nothing changed", [](Rig&) {}, false},
        {"a cell changed", [](Rig& rig) { rig.inner.cells[1999] = '*'; }, true},
        {"an attribute changed", [](Rig& rig) { rig.inner.cells[3999] = 0x1F; }, true},
        {"the cursor moved", [](Rig& rig) { rig.inner.row = 9; }, true},
        {"the cursor's shape changed", [](Rig& rig) { rig.inner.start = 0x20; }, true},
        {"the mode changed", [](Rig& rig) { rig.inner.mode = platform::MODEBW; }, true},
        {"a cell changed and changed back", [](Rig& rig) {
             rig.inner.cells[5] = '*';
             rig.inner.cells[5] = ' ';
         }, false},
        {"a key test between", [](Rig& rig) { rig.console->keyready(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        EXPECT_EQ(rig.after([](platform::Console& k) { k.present(); }), (Log{"settle", "present"}))
            << "the first present() waits: nothing is known to be shown yet";
        c.between(rig);
        Log got = rig.after([](platform::Console& k) { k.present(); });
        Log want = c.settles ? Log{"settle", "present"} : Log{"present"};
        EXPECT_EQ(got, want);
    }
}

// A speaker that owes nothing ever gets the console as it is.
TEST(SettledConsole, OnlyForASpeakerThatOwesSilence) {
    Log log;
    LoggedConsole inner(log);
    PlainSpeaker plain;
    EXPECT_EQ(platform::settledconsole(&inner, &plain), &inner);
    OwingSpeaker owing(log);
    std::unique_ptr<platform::Console> settled(platform::settledconsole(&inner, &owing));
    EXPECT_NE(settled.get(), &inner);
}

// The whole way, through the console library, on a clock in which no real time passes: a
// chirp where no sound can be heard returns at once, its notes' presents are shown as they
// come, and the move drawn after it is shown when the chirp has had its time.
TEST(SettledConsole, AMoveDrawnAfterItsChirpIsShownWhenTheChirpHasEnded) {
    long long chirpus = 0;  // what the console library's chirp makes, worked out first
    for (const platform::ToneCall& c : tonecalls::of(slat::chirplow))
        chirpus += static_cast<long long>(c.count) * platform::TONECOUNTUS;
    fakeaudio::FakeClock clock;
    fakeaudio::FakeOutput output(clock);
    platform::SpeakerOptions options;
    options.audible = [] { return false; };
    options.owesilence = true;
    std::unique_ptr<platform::Speaker> speaker = platform::pacedspeaker(output, clock, options);
    TimedConsole inner(clock);
    std::unique_ptr<platform::Console> console(platform::settledconsole(&inner, speaker.get()));
    platform::install(console.get(), speaker.get());
    slat::resetlibrary();
    slat::tone = 1;

    inner.cells[0] = 'A';
    slat::chirplow();
    EXPECT_EQ(clock.nowus(), 0) << "the chirp was slept through";
    EXPECT_EQ(inner.presents, std::vector<long long>(6, 0));
    inner.cells[0] = 'B';  // the move
    console->present();
    EXPECT_EQ(inner.presents.back(), chirpus);
    slat::chirphigh();
    EXPECT_EQ(console->clockms(), 2 * chirpus / 1000) << "the clock read before the chirp ended";
    platform::install(nullptr, nullptr);
}
