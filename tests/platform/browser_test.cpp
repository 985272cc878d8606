// The browser backend on a page of the tests' own: a clock that moves only when the backend
// waits, input that arrives at given times, and a log of what the backend asked of the page,
// in order.  The page's JavaScript itself is tested in Chromium (web/tests/).
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/browser.h"
#include "platform/squarewave.h"
#include "platform/terminals.h"
#include "platform/termdata.h"
#include "platform/xtermjs.h"
#include "screenmodel.h"
#include "slat/slat.h"
#include "tonecalls.h"

namespace {

using platform::ToneCall;
using platform::web::Browser;

std::string ms(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

class FakePage : public platform::web::Page {
public:
    double now = 1000;
    double latems = 0;   // how late every sleep's timer fires
    bool audio = true;
    std::string bytes;   // all that was written to the terminal
    std::vector<std::string> log;
    struct Played {
        std::vector<std::int16_t> samples;
        int rate;
        long firstnote, notes;
    };
    std::vector<Played> played;
    std::vector<int> codes;
    int ends = 0;

    // `piece` is sent by the terminal `inms` from now.
    void arrive(double inms, const std::string& piece) { arrivals.push_back({now + inms, piece}); }

    void write(const std::string& b) override {
        bytes += b;
        log.push_back("write");
    }
    std::string input() override {
        if (arrivals.empty() || arrivals.front().at > now) return "";
        std::string piece = arrivals.front().bytes;
        arrivals.pop_front();
        return piece;
    }
    double nowms() override { return now; }
    long long timeofdayms() override { return 1700000000000LL + static_cast<long long>(now); }
    void wait(double limit) override {
        log.push_back("wait " + ms(limit));
        runaway();
        if (!arrivals.empty() && arrivals.front().at <= now) return;
        if (limit < 0 && arrivals.empty()) throw std::runtime_error("waits for input that never comes");
        double next = arrivals.empty() ? INFINITY : arrivals.front().at;
        now = limit < 0 ? next : std::min(now + limit, next);
    }
    void sleep(double length) override {
        log.push_back("sleep " + ms(length));
        runaway();
        now += length + latems;
    }
    bool audible() override { return audio; }
    void play(const std::int16_t* s, std::size_t n, int rate, long firstnote, long notes) override {
        played.push_back({{s, s + n}, rate, firstnote, notes});
        log.push_back("play");
    }
    void decoded(int code) override { codes.push_back(code); }
    void ended() override {
        ++ends;
        log.push_back("ended");
    }

private:
    // A backend that never sees what it waits for fails the test instead of hanging it.
    void runaway() const {
        if (now > 1000000) throw std::runtime_error("the backend waited 1000 s of the test's time");
    }
    struct arrival {
        double at;
        std::string bytes;
    };
    std::deque<arrival> arrivals;
};

class BrowserTest : public ::testing::Test {
protected:
    FakePage page;
    Browser browser{page};
    void SetUp() override {
        platform::install(&browser, &browser);
        slat::resetlibrary();
    }
    void TearDown() override { platform::install(nullptr, nullptr); }
    // What the page was asked for since the last look.
    std::vector<std::string> took() {
        std::vector<std::string> l;
        l.swap(page.log);
        return l;
    }
};

// The samples the native speaker makes of `calls` from a silent start.
std::vector<std::int16_t> nativesamples(const std::vector<ToneCall>& calls, std::size_t from = 0) {
    platform::SquareWave wave;
    std::vector<std::int16_t> all, wanted;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        std::vector<std::int16_t>& out = i < from ? all : wanted;
        wave.play(calls[i].hz, static_cast<long long>(calls[i].count) * platform::TONECOUNTUS, out);
    }
    return wanted;
}

double lengthms(const std::vector<std::int16_t>& samples) {
    return static_cast<double>(samples.size()) * 1000.0 / platform::SAMPLERATE;
}

}  // namespace

// What xterm.js sends for a key (its sequences with the cursor keys in normal mode) comes out
// of getkey as the PC's code.
TEST_F(BrowserTest, TheKeysXtermjsSendsAreThePcKeys) {
    struct Case {
        const char* what;
        const char* bytes;
        int code;
    } cases[] = {
        {"a", "a", 'a'},          {"Z", "Z", 'Z'},          {"7", "7", '7'},
        {"Enter", "\r", 13},      {"Backspace", "\177", 8}, {"Esc", "\033", 27},
        {"Up", "\033[A", 0xC8},   {"Down", "\033[B", 0xD0}, {"Left", "\033[D", 0xCB},
        {"Right", "\033[C", 0xCD}, {"Home", "\033[H", 0xC7}, {"End", "\033[F", 0xCF},
        {"PgUp", "\033[5~", 0xC9}, {"PgDn", "\033[6~", 0xD1}, {"Ins", "\033[2~", 0xD2},
        {"Del", "\033[3~", 0xD3},  {"F1", "\033OP", 0xBB},   {"F4", "\033OS", 0xBE},
        {"F5", "\033[15~", 0xBF},  {"F10", "\033[21~", 0xC4},
        {"Shift-F1", "\033[1;2P", 0xD4},  {"Shift-F6", "\033[17;2~", 0xD9},
        {"Shift-F10", "\033[21;2~", 0xDD}, {"Ctrl-F1", "\033[1;5P", 0xDE},
        {"Ctrl-F5", "\033[15;5~", 0xE2},  {"Ctrl-F10", "\033[21;5~", 0xE7},
        {"Alt-F1", "\033[1;3P", 0xE8},    {"Alt-F4", "\033[1;3S", 0xEB},
        {"Alt-F10", "\033[21;3~", 0xF1},  {"Alt-O", "\033o", 0x98},
        {"Alt-N", "\033n", 0xB1},         {"Alt-Shift-Q", "\033Q", 0x90},
        {"e acute", "\303\251", 0x82},
    };
    for (const Case& c : cases) {
        page.arrive(0, c.bytes);
        EXPECT_EQ(slat::getkey(nullptr), c.code) << c.what;
        EXPECT_EQ(page.codes.back(), c.code) << c.what;
        EXPECT_EQ(slat::keywaiting(), 0) << c.what << " left something behind";
    }
}

// A piece of input is whole: an ESC at its end is Esc at once, and ESC with a letter is Alt
// with it only when they came together.
TEST_F(BrowserTest, EscapeIsEscAtTheEndOfAPiece) {
    page.arrive(0, "\033");
    page.arrive(0, "a");
    EXPECT_EQ(slat::getkey(nullptr), 27);
    EXPECT_EQ(slat::getkey(nullptr), 'a');
    page.arrive(0, "\033a");
    EXPECT_EQ(slat::getkey(nullptr), 0x9E);
    page.arrive(0, "\033\033[A");
    EXPECT_EQ(slat::getkey(nullptr), 27);
    EXPECT_EQ(slat::getkey(nullptr), 0xC8);
}

TEST_F(BrowserTest, CtrlCIsTheInterruptKeyNotAKey) {
    page.arrive(0, "\003");
    EXPECT_TRUE(browser.interrupted());
    EXPECT_FALSE(browser.interrupted());
    EXPECT_FALSE(browser.keyready());
    EXPECT_TRUE(page.codes.empty());
}

// The wait asks the page for one timer of the time allowed, or none when the wait is for a
// key alone, and reports the time that really went by; a key already there needs no wait.
TEST_F(BrowserTest, AKeyWaitIsOneWaitEndedByTheKey) {
    struct Case {
        long maxus;
        const char* asked;
    } cases[] = {
        {250000, "wait 250"},
        {1500, "wait 1.5"},
        {-1, "wait -1"},                           // until a key comes
        {2147483647000L, "wait 2.14748e+09"},      // the longest a timer can be
        {2147483648000L, "wait -1"},               // longer: a timer would fire at once
        {LONG_MAX, "wait -1"},
    };
    browser.keyready();
    for (const Case& c : cases) {
        took();
        page.arrive(40, "x");
        long us = browser.waitforkey(c.maxus);
        long expected = c.maxus >= 0 && c.maxus < 40000 ? c.maxus : 40000;
        EXPECT_EQ(took(), std::vector<std::string>{c.asked}) << c.maxus;
        EXPECT_EQ(us, expected) << c.maxus;
        if (expected == 40000) {
            EXPECT_EQ(browser.waitforkey(c.maxus), 0) << "a key is waiting";
            EXPECT_TRUE(took().empty());
        } else {
            page.now += 40;
        }
        EXPECT_EQ(slat::getkey(nullptr), 'x');
    }
}

// The console library calls the idle hook in proportion to what waitforkey reports, so the
// dice follow the player's timing in the browser too.
TEST_F(BrowserTest, TheIdleHookFollowsTheTimeWaited) {
    static long calls;
    auto count = []() -> int { return static_cast<int>(++calls); };
    long counted[2];
    const double after[2] = {100, 400};
    for (int i = 0; i < 2; ++i) {
        calls = 0;
        page.arrive(after[i], "k");
        EXPECT_EQ(slat::getkey(count), 'k');
        counted[i] = calls;
    }
    EXPECT_GT(counted[0], 100);
    EXPECT_NEAR(static_cast<double>(counted[1]) / counted[0], 4.0, 0.2);
}

// A sequence's notes go to the page as one run of the native speaker's samples when the game
// next reads or shows something, and its length is waited out once, then.
TEST_F(BrowserTest, ASequenceIsPlayedWholeAndWaitedOutOnce) {
    std::vector<ToneCall> calls = tonecalls::of(slat::chirphigh);
    platform::install(&browser, &browser);
    slat::tone = 1;
    browser.keyready();  // the first screen drawn, with its cursor
    took();
    slat::chirphigh();
    EXPECT_TRUE(took().empty()) << "the notes wait for nothing while they are scheduled";
    EXPECT_EQ(slat::keywaiting(), 0);
    std::vector<std::int16_t> wanted = nativesamples(calls);
    EXPECT_EQ(took(), (std::vector<std::string>{"play", "sleep " + ms(lengthms(wanted))}));
    ASSERT_EQ(page.played.size(), 1u);
    EXPECT_EQ(page.played[0].samples, wanted);
    EXPECT_EQ(page.played[0].rate, platform::SAMPLERATE);
    EXPECT_EQ(page.played[0].firstnote, 0);
    EXPECT_EQ(page.played[0].notes, 6);
    EXPECT_EQ(slat::keywaiting(), 0);
    EXPECT_TRUE(took().empty()) << "waited out already";
}

// A screen changed between two sequences shows after the first has sounded, and the second
// runs on in the wave where the first left off.
TEST_F(BrowserTest, AChangeOnTheScreenWaitsForTheSoundBeforeIt) {
    std::vector<ToneCall> calls = tonecalls::of(slat::chirplow);
    std::vector<ToneCall> high = tonecalls::of(slat::chirphigh);
    calls.insert(calls.end(), high.begin(), high.end());
    platform::install(&browser, &browser);
    slat::tone = 1;
    browser.keyready();  // the first screen drawn, with its cursor
    took();
    slat::chirplow();
    browser.videobuffer()[0] = 'X';
    slat::chirphigh();
    std::vector<std::int16_t> first = nativesamples({calls.begin(), calls.begin() + 6});
    EXPECT_EQ(took(), (std::vector<std::string>{"play", "sleep " + ms(lengthms(first)), "write"}));
    browser.sleepms(0);
    ASSERT_EQ(page.played.size(), 2u);
    EXPECT_EQ(page.played[1].firstnote, 6);
    EXPECT_EQ(page.played[1].notes, 6);
    EXPECT_EQ(page.played[1].samples, nativesamples(calls, 6));
}

// Before the page can sound (no key pressed yet) and for a silence the page is given nothing
// to play, but the game waits as long.
TEST_F(BrowserTest, SilenceKeepsTheRhythm) {
    browser.keyready();  // the first screen drawn, with its cursor
    took();
    slat::playtone(0, 1000);
    EXPECT_EQ(browser.clockms(), 1700000000000LL + 1040);
    EXPECT_EQ(took(), std::vector<std::string>{"sleep 40"});
    page.audio = false;
    slat::tone = 1;
    slat::jinglerise();
    browser.sleepms(0);
    EXPECT_EQ(took(), std::vector<std::string>{"sleep 320"});
    EXPECT_TRUE(page.played.empty());
}

// Short sleeps in a row make up for timers that fire late, so an animation of 1 ms pauses
// keeps its speed; after a pause the next sleep owes nothing.
TEST_F(BrowserTest, SleepsInARowKeepTheirTotal) {
    browser.keyready();
    page.latems = 3;
    double start = page.now;
    for (int i = 0; i < 30; ++i) browser.sleepms(1);
    EXPECT_GE(page.now - start, 30);
    EXPECT_LE(page.now - start, 34);
    page.now += 100;
    took();
    browser.sleepms(10);
    EXPECT_EQ(took(), std::vector<std::string>{"sleep 10"});
}

// What the backend writes, played into a model terminal with xterm's sequences, shows the
// video buffer; an unchanged screen sends nothing.
TEST_F(BrowserTest, TheTerminalShowsTheBuffer) {
    std::uint8_t* cells = browser.videobuffer();
    for (int i = 0; i < platform::SCREENCOLS * platform::SCREENROWS; ++i) {
        cells[i * 2] = static_cast<std::uint8_t>(i % 256 == 0 ? ' ' : i % 256);
        cells[i * 2 + 1] = static_cast<std::uint8_t>((i * 7) % 256);
    }
    browser.setcursorpos(22, 14);
    EXPECT_FALSE(browser.keyready());
    screenmodel::terminal model;
    model.feed(page.bytes);
    platform::wantedscreen want{cells, 22, 14, true, true};
    EXPECT_EQ(model.differs(platform::xtermjs::renderercaps(), want), "");
    page.bytes.clear();
    browser.present();
    EXPECT_EQ(page.bytes, "");
}

TEST_F(BrowserTest, ShutdownShowsTheLastScreenAndEndsOnce) {
    browser.keyready();  // the first screen drawn, with its cursor
    took();
    slat::tone = 1;
    slat::chirphigh();
    browser.videobuffer()[0] = 'Q';
    page.bytes.clear();
    browser.shutdown();
    std::vector<std::string> l = took();
    // The chirp, its time waited out, the last change, the click reports off, the end.
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[0], "play");
    EXPECT_EQ(l[2], "write");
    EXPECT_EQ(l[3], "write");
    EXPECT_EQ(l[4], "ended");
    EXPECT_NE(page.bytes.find('Q'), std::string::npos);
    EXPECT_EQ(page.bytes.substr(page.bytes.size() - std::strlen(platform::MOUSEOFF)),
              platform::MOUSEOFF);
    browser.shutdown();
    EXPECT_FALSE(browser.keyready());
    EXPECT_EQ(browser.waitforkey(250000), 0);
    EXPECT_TRUE(took().empty());
    EXPECT_EQ(page.ends, 1);
}

// Clicks are asked of the page's terminal with the first screen and handed on in order with the
// keys; a report never comes out as key bytes.
TEST_F(BrowserTest, ClicksComeInOrderWithTheKeys) {
    EXPECT_FALSE(browser.keyready());
    ASSERT_EQ(page.bytes.compare(0, std::strlen(platform::MOUSEON), platform::MOUSEON), 0)
        << "the reports are not asked for before the first screen";
    page.arrive(0, "a");
    page.arrive(0, "\033[<0;11;6M\033[<0;11;6m");
    page.arrive(0, "b");
    EXPECT_EQ(slat::getkey(nullptr), 'a');
    platform::mouseevent m;
    ASSERT_TRUE(browser.keyready());
    ASSERT_TRUE(browser.readmouse(m));
    EXPECT_EQ(m.col, 10);
    EXPECT_EQ(m.row, 5);
    EXPECT_EQ(m.button, platform::MOUSELEFT);
    EXPECT_TRUE(m.press);
    ASSERT_TRUE(browser.readmouse(m));
    EXPECT_FALSE(m.press);
    EXPECT_FALSE(browser.readmouse(m)) << "a key is next";
    EXPECT_EQ(browser.readkey(), 'b');
    // A reader of keys passes a click over.
    page.arrive(0, "\033[<0;3;4M");
    page.arrive(0, "c");
    EXPECT_EQ(slat::getkey(nullptr), 'c');
    EXPECT_EQ(page.codes, (std::vector<int>{'a', 'b', 'c'}));
}

// The type-ahead is the PC's keyboard buffer of 15 keys: a paste or a held key beyond it is
// dropped, with one bell for the whole burst; clicks take their places too.
TEST_F(BrowserTest, FifteenKeysWaitAndABurstBeyondRingsOnce) {
    const std::string bel = platform::xtermjs::capabilities().string("bel");
    auto bells = [&] {
        std::size_t n = 0;
        for (std::size_t at = page.bytes.find(bel); at != std::string::npos;
             at = page.bytes.find(bel, at + 1))
            ++n;
        return n;
    };
    auto read = [&] {
        std::string got;
        while (slat::keywaiting()) got += static_cast<char>(slat::getkey(nullptr));
        return got;
    };
    EXPECT_FALSE(browser.keyready());
    page.arrive(0, std::string(40, 'j') + "\033[15~");
    EXPECT_TRUE(browser.keyready());
    EXPECT_EQ(bells(), 1u);
    // One read makes room for one key of the next piece; the burst goes on, without
    // another bell.
    EXPECT_EQ(slat::getkey(nullptr), 'j');
    page.arrive(0, "kk");
    EXPECT_TRUE(browser.keyready());
    EXPECT_EQ(read(), std::string(14, 'j') + "k");
    EXPECT_EQ(bells(), 1u);
    // Read empty: the next overflow is a burst of its own.  An F5 counts once, a click by its
    // press.
    page.arrive(0, std::string(13, 'a') + "\033[15~\033[<0;11;6M\033[<0;11;6mbc");
    EXPECT_TRUE(browser.keyready());
    EXPECT_EQ(bells(), 2u);
    std::string got;
    platform::mouseevent m;
    while (browser.keyready()) {
        if (browser.readmouse(m))
            got += m.press ? "<press>" : "<release>";
        else
            got += std::to_string(browser.readkey()) + " ";
    }
    std::string want;
    for (int i = 0; i < 13; ++i) want += "97 ";
    EXPECT_EQ(got, want + "0 63 <press><release>");
    // The page's record of the keys decoded has them all.
    EXPECT_EQ(page.codes.size(), 40u + 1 + 2 + 13 + 1 + 2);
}

// With the clicks refused (--no-mouse) nothing asks for reports, and one that comes all the
// same (a mode left on) is dropped whole.
TEST_F(BrowserTest, NoClicksWhenRefused) {
    browser.reportclicks(false);
    EXPECT_FALSE(browser.keyready());
    page.arrive(0, "\033[<0;11;6M");
    page.arrive(0, "x");
    EXPECT_EQ(slat::getkey(nullptr), 'x');
    platform::mouseevent m;
    EXPECT_FALSE(browser.readmouse(m));
    browser.shutdown();
    EXPECT_EQ(page.bytes.find("\033[?100"), std::string::npos);
}

TEST_F(BrowserTest, OnlyTheColourModes) {
    browser.setvideomode(platform::MODEMONO);
    EXPECT_EQ(browser.videomode(), platform::MODECOLOUR);
    browser.setvideomode(platform::MODEBW);
    EXPECT_EQ(browser.videomode(), platform::MODEBW);
}

// xterm.js is an xterm: each string the renderer uses is xterm's own, but sgr0, which leaves
// out xterm's choice of the ASCII character set; each key it sends is xterm's, with the
// cursor keys in their normal mode.
TEST(XtermjsCaps, AreXtermsOwn) {
    const terminals::terminal xterm = terminals::named("xterm-256color");
    terminals::source source(xterm);
    const platform::capsource& ours = platform::xtermjs::capabilities();
    for (const char* name : {"bel", "blink", "bold", "civis", "clear", "cnorm", "cub", "cub1",
                             "cuf", "cuf1", "cup", "hpa", "rev", "rmam", "setab", "setaf", "smam",
                             "smul"}) {
        ASSERT_NE(ours.string(name), nullptr) << name;
        EXPECT_STREQ(ours.string(name), source.string(name)) << name;
    }
    EXPECT_STREQ(ours.string("sgr0"), "\033[m");
    EXPECT_STREQ(source.string("sgr0"), "\033(B\033[m");
    EXPECT_EQ(ours.string("smcup"), nullptr);
    EXPECT_TRUE(ours.flag("am") && ours.flag("xenl"));
    EXPECT_TRUE(platform::xtermjs::renderercaps().pal.sixteen);

    auto keys = terminals::keycaps("xterm-256color");
    int compared = 0;
    for (const auto& [name, bytes] : platform::xtermjs::keycaps()) {
        const std::string* theirs = nullptr;
        for (const auto& [n, b] : keys)
            if (n == name) theirs = &b;
        ASSERT_NE(theirs, nullptr) << name;
        std::string normal = *theirs;
        if (normal.compare(0, 2, "\033O") == 0 && name.compare(0, 2, "kf") != 0) normal[1] = '[';
        EXPECT_EQ(bytes, normal) << name;
        ++compared;
    }
    EXPECT_EQ(compared, 12 + 63);
}
