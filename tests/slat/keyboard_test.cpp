#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "slat/cells.h"
#include "support/fixtures.h"

using namespace slat;
using Tone = platform::Headless::Tone;

namespace {

int hookcalls = 0;
int countinghook() { return ++hookcalls; }

int interrupts = 0;
void countinginterrupt() { ++interrupts; }

struct Interrupted {};
// Leaves the library by an exception, which is how a test tells that the handler ran in the middle
// of a wait.
[[noreturn]] void throwinginterrupt() { throw Interrupted{}; }

int escapes = 0;
void countingesc() { ++escapes; }

class KeyboardTest : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        initscreen(3);
        hookcalls = interrupts = escapes = 0;
        cursoron();
        // Line input echoes from the cursor, so the echo tests look at row 3 from column 10 on.
        cursorto(10, 3);
    }
};

}  // namespace

TEST_F(KeyboardTest, ExtendedKeysArriveAsScanCodePlus128) {
    const int codes[] = {'a', 27, 13, 8, 0xFF & 'Z', KEYF1, KEYF10, KEYPGUP, KEYSHIFTF1,
                         KEYCTRLF1, KEYALTF1, KEYDEL, KEYHOME, KEYDOWN};
    // All keys are queued before the first is read, so a mistake in pairing the two bytes of an
    // extended key would shift the codes after it and show up in the second loop.
    for (int c : codes) machine.key(c);
    for (int c : codes) EXPECT_EQ(getkey(noidle), c);
}

TEST_F(KeyboardTest, ALoneZeroIsReturnedAsZero) {
    machine.lonezero();
    machine.key('q', 1);  // arrives later, so it is no scan code
    EXPECT_EQ(getkey(noidle), 0);
    EXPECT_EQ(getkey(noidle), 'q');
}

TEST_F(KeyboardTest, TheHookRunsOnceBeforeEachTestOfTheKeyboard) {
    struct Case {
        int polls, calls;
    } cases[] = {{0, 1}, {1, 2}, {7, 8}, {250, 251}};
    // The test that finds the key has its hook call too, hence one more than the failed polls: 7
    // failures and 1 success make 8.
    for (const Case& c : cases) {
        hookcalls = 0;
        machine.key('k', c.polls);
        EXPECT_EQ(getkey(countinghook), 'k');
        EXPECT_EQ(hookcalls, c.calls) << c.polls;
    }
}

TEST_F(KeyboardTest, AnInstalledInterruptHandlerRunsAndTheWaitGoesOn) {
    setinterrupthandler(countinginterrupt);
    machine.interrupt(2);
    machine.key('x', 3);
    EXPECT_EQ(getkey(noidle), 'x');
    EXPECT_EQ(interrupts, 1);
    EXPECT_FALSE(machine.wasshutdown);
}

TEST_F(KeyboardTest, AnInterruptHandlerMayLeaveTheWait) {
    setinterrupthandler(throwinginterrupt);
    // The interrupt is taken off the script before the handler throws; otherwise the second getkey
    // would throw again in place of returning 'x'.
    machine.interrupt();
    machine.key('x');
    EXPECT_THROW(getkey(noidle), Interrupted);
    EXPECT_EQ(getkey(noidle), 'x');  // the key behind it is still there

    machine.interrupt();
    machine.key('y');
    // Polling with keywaiting runs the handler as well, not just the blocking wait.
    EXPECT_THROW(keywaiting(), Interrupted);
    EXPECT_EQ(keywaiting(), 1);
}

namespace {

// A machine whose key waits take as long as the test says, as the terminal's sleeps do: the
// hook is not called while it sleeps, and getkey makes its calls up afterwards.
struct SleepingMachine : platform::Headless {
    long tookus = 0;
    long askedus = 0;
    long waitforkey(long maxus) override {
        askedus = maxus;
        // The base class still does its own waiting on the script; just the length it reports is
        // replaced by the one under test.
        Headless::waitforkey(maxus);
        return tookus;
    }
};

int callsafter(long us) {
    SleepingMachine m;
    platform::install(&m, &m);
    // The library may hold state from the previous machine, so it is reset and the screen set up
    // again on the new one.
    resetlibrary();
    initscreen(3);
    m.tookus = us;
    m.key('k', 1);  // one poll finds nothing, then one wait of `us`
    // Cleared after the set-up so that the count covers the getkey call alone.
    hookcalls = 0;
    EXPECT_EQ(getkey(countinghook), 'k');
    EXPECT_LT(m.askedus, 0) << "the wait has a time limit: it wakes up for nothing";
    // m is a local, so it must be uninstalled before it goes out of scope, or the platform would
    // keep pointers to a dead object.
    platform::install(nullptr, nullptr);
    return hookcalls;
}

}  // namespace

TEST(KeyWait, TheHookCallsOfASleepAreMadeUpFromItsLength) {
    // One call before the poll, one after the wait, and one for each 50 us it took past
    // the first.
    struct Case {
        // Whole steps of 50 us count: 49 us holds none and stays at the basic 2 calls, 100 us
        // holds two and gives 2 + 1 = 3, and 1000 us holds twenty and gives 2 + 19 = 21.
        long us;
        int calls;
    } cases[] = {{0, 2}, {49, 2}, {100, 3}, {1000, 21}, {250000, 5001}, {10000000, 200001}};
    for (const Case& c : cases) EXPECT_EQ(callsafter(c.us), c.calls) << c.us;
}

TEST(KeyWait, AfterAVeryLongWaitTheCallsAreCappedYetStillFollowTheTime) {
    // The product is 3,600,000,000, too big for a 32-bit int; the L makes it a long, which must
    // have 64 bits for this and for the day below.
    const long HOURUS = 3600L * 1000000;
    // Uncapped, an hour would mean 72,000,000 calls. Clamping to a fixed number would not do
    // either: hour and later would then be equal, and the check on their difference below would
    // fail.
    int hour = callsafter(HOURUS);
    int later = callsafter(HOURUS + 50);
    int day = callsafter(24 * HOURUS + 12345);
    for (int calls : {hour, later, day}) {
        EXPECT_GE(calls, (1 << 19) + 1);
        EXPECT_LE(calls, (1 << 20) + 1);
    }
    EXPECT_EQ(later, hour + 1) << "a key 50 us later must stir the dice once more";
    EXPECT_NE(day, hour);
}

TEST_F(KeyboardTest, WithoutAHandlerTheInterruptKeyEndsTheProgram) {
    machine.interrupt();
    machine.key('x');
    // EXPECT_EXIT runs its statement in a child process, so the interrupt is used up there and is
    // still queued in this process for the second check.
    EXPECT_EXIT(getkey(noidle), ::testing::ExitedWithCode(130), "");
    setinterrupthandler(countinginterrupt);
    setinterrupthandler(nullptr);  // back to the default action
    EXPECT_EXIT(getkey(noidle), ::testing::ExitedWithCode(130), "");
}

TEST_F(KeyboardTest, FlushKeysDiscardsOnlyWhatIsWaiting) {
    machine.keys("abc");
    machine.key(KEYF2);
    machine.key('z', 1);
    flushkeys();
    EXPECT_EQ(machine.pending(), 1u);
    EXPECT_EQ(getkey(noidle), 'z');
}

TEST_F(KeyboardTest, InputLineStopsAtTheMaximumWithABeep) {
    struct Case {
        int maximum, limit;
    } cases[] = {{5, 5}, {1, 1}, {0, 79}, {-4, 79}, {100, 79}, {79, 79}};
    for (const Case& c : cases) {
        clearscreen();
        machine.bells = 0;
        // One character more than the limit is typed, and the last is an X so that the refused one
        // can be told from those kept. For maximum 5 the script is "mmmmmX" and Enter: five are
        // stored, the X rings the bell and 5 is returned. A maximum of zero, below zero or above
        // 79 counts as 79.
        std::string typed(c.limit + 1, 'm');
        typed.back() = 'X';
        machine.keys(typed);
        machine.key(13);
        char buffer[100];
        // Filling the buffer with '#' makes a missing terminating zero show up as extra characters
        // in the comparison.
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(inputline(buffer, c.maximum, noidle, nullptr), c.limit) << c.maximum;
        EXPECT_EQ(std::string(buffer), std::string(c.limit, 'm')) << c.maximum;
        EXPECT_EQ(machine.bells, 1) << c.maximum;
        std::string screen = cellsat(machine, 0) + cellsat(machine, 1);
        EXPECT_EQ(screen.find('X'), std::string::npos) << c.maximum;
    }
}

TEST_F(KeyboardTest, InputLineEditing) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        const char* result;
        int bells;
    } cases[] = {
        {"backspace on empty", {8, 127, 'a', 13}, "a", 0},
        {"backspace", {'a', 'b', 'c', 8, 'd', 13}, "abd", 0},
        {"delete", {'a', 'b', 127, 127, 127, 'e', 10}, "e", 0},
        {"ctrl-u", {'a', 'b', KEYCTRLU, 'c', 13}, "c", 0},
        {"ctrl-x", {'a', 'b', KEYCTRLX, KEYCTRLX, 13}, "", 0},
        {"function key", {'a', KEYF1, 'b', 13}, "ab", 1},
        {"extended and high bytes", {KEYUP, 0xE9, 200, 'z', 13}, "z", 3},
        {"control bytes", {1, 9, 31, 'y', 13}, "y", 3},
        {"esc keeps the text", {'a', 'b', 27, 'c', 13}, "abc", 0},
    };
    // readline edits alike; only Esc differs (below), so its case is inputline's alone.
    for (bool reader : {false, true}) {
        for (const Case& c : cases) {
            if (reader && std::find(c.keys.begin(), c.keys.end(), 27) != c.keys.end()) continue;
            const std::string name = std::string(c.name) + (reader ? " (readline)" : "");
            resetlibrary();
            initscreen(3);
            clearscreen();
            cursoron();
            cursorto(10, 3);
            machine.bells = 0;
            for (int k : c.keys) machine.key(k);
            char buffer[80];
            int n = reader ? readline(buffer, 10, noidle, nullptr, nullptr)
                           : inputline(buffer, 10, noidle, countingesc);
            EXPECT_STREQ(buffer, c.result) << name;
            EXPECT_EQ(n, static_cast<int>(std::strlen(c.result))) << name;
            EXPECT_EQ(machine.bells, c.bells) << name;
            // The echo shows exactly the text kept, erased characters blanked behind it.
            std::string shown = cellsat(machine, 3, 10, 20);
            EXPECT_EQ(shown, std::string(c.result) + std::string(11 - std::strlen(c.result), ' '))
                << name;
            EXPECT_EQ(curcol, 10 + n) << name;
            EXPECT_EQ(machine.cursorcol, 10 + n) << name;
        }
    }
}

TEST_F(KeyboardTest, EscEndsReadLineAtOnceWithWhatWasTyped) {
    machine.keys("ab");
    machine.key(27, 3);
    machine.keys("c\r");
    char buffer[80];
    EXPECT_EQ(readline(buffer, 5, countinghook, nullptr, nullptr), LINEESCAPED);
    EXPECT_STREQ(buffer, "ab");
    EXPECT_EQ(hookcalls, 3 + 3);   // one per key, one per failed poll
    EXPECT_EQ(machine.pending(), 2u);   // the keys after Esc are left to the next reader
}

TEST_F(KeyboardTest, AnIdleHookMayCarryItsOwnState) {
    int stirred = 0;
    machine.key('k', 4);
    EXPECT_EQ(getkey([&stirred] { return ++stirred; }), 'k');
    EXPECT_EQ(stirred, 5);
    machine.key('j');
    EXPECT_EQ(getkey(nullptr), 'j');   // no hook: the wait still works
}

TEST_F(KeyboardTest, InputLineCallsTheEscHandlerAndItsHook) {
    machine.keys("ab");
    machine.key(27, 2);
    machine.key(27);
    machine.key(13, 1);
    char buffer[80];
    // The maximum 0 stands for 79 here. The script holds 5 keys and 2 + 1 = 3 polls of delay, and
    // Esc neither ends the line nor adds to its length.
    EXPECT_EQ(inputline(buffer, 0, countinghook, countingesc), 2);
    EXPECT_EQ(escapes, 2);
    EXPECT_EQ(hookcalls, 5 + 3);  // one per key, one per failed poll

    machine.key('a');
    machine.key(27);
    machine.key('b');
    machine.key(13);
    EXPECT_EQ(inputline(buffer, 0, noidle, nullptr), 2);  // no handler: Esc is ignored
    EXPECT_STREQ(buffer, "ab");
}

TEST_F(KeyboardTest, EscHandlerMayLeaveInputLine) {
    struct Leave {};
    // There is no Enter in the script, so the exception is the intended way out of inputline.
    machine.keys("ab\x1b");
    char buffer[80];
    EXPECT_THROW(inputline(buffer, 0, noidle, [] { throw Leave{}; }), Leave);
}

TEST_F(KeyboardTest, UpcaseChangesLowerCaseLettersOnly) {
    // The back quote and the brace are the neighbours of 'a' and 'z' in ASCII and catch a range
    // that is one too wide; 0xE1 and KEYF1 check that codes above 127 pass unchanged.
    const int cases[][2] = {{'a', 'A'}, {'z', 'Z'}, {'q', 'Q'}, {'A', 'A'},  {'`', '`'},
                            {'{', '{'}, {'@', '@'}, {'1', '1'}, {0xE1, 0xE1}, {KEYF1, KEYF1},
                            {0, 0},     {KEYESC, KEYESC}};
    for (const auto& c : cases) EXPECT_EQ(upcase(c[0]), c[1]) << c[0];
}

TEST_F(KeyboardTest, TonesAndJinglesPlayTheirTables) {
    using V = std::vector<Tone>;
    struct Case {
        const char* name;
        void (*play)();
        V tones;
    } cases[] = {
        {"chirphigh", chirphigh,
         V{{466, 38}, {1865, 27}, {466, 60}, {1865, 30}, {466, 28}, {1865, 17}}},
        {"chirplow", chirplow,
         V{{392, 38}, {1568, 27}, {392, 60}, {1568, 30}, {392, 28}, {1568, 17}}},
        {"jinglerise", jinglerise, V{{587, 2000}, {784, 4000}, {880, 2000}}},
        {"jinglefall", jinglefall, V{{392, 4000}, {440, 2000}, {294, 2000}}},
        {"jingledrone", jingledrone,
         V{{46, 250}, {185, 600}, {740, 350}, {46, 150}, {185, 800}, {740, 250}, {46, 250},
           {185, 600}, {740, 350}, {46, 250}, {185, 600}, {740, 350}, {46, 400}, {185, 400},
           {740, 400}, {46, 250}, {185, 600}, {740, 350}, {98, 1600}}},
    };
    for (const Case& c : cases) {
        machine.tones.clear();
        tone = 1;
        c.play();
        EXPECT_EQ(machine.tones, c.tones) << c.name;
        machine.tones.clear();
        tone = 0;
        c.play();
        EXPECT_TRUE(machine.tones.empty()) << c.name << " with tone off";
    }
    // The last pass of the loop cleared the list with tone off, so it is empty here. The 19 tones
    // at the end are one full jingledrone: the silent call added nothing and left nothing to be
    // caught up.
    ASSERT_EQ(machine.tones.size(), 0u);
    jingledrone();
    tone = 1;
    jingledrone();
    EXPECT_EQ(machine.tones.size(), 19u);
}

TEST_F(KeyboardTest, ToneOffLeavesTheBell) {
    tone = 0;
    beep();
    // The second bell comes from setwindow, given a window whose right and bottom edges equal its
    // left and top.
    setwindow(5, 5, 5, 5);
    EXPECT_EQ(machine.bells, 2);
}

TEST_F(KeyboardTest, PlayToneSilenceAndUnplayablePitches) {
    // Silence waits as long as a tone of the same count; a pitch the timer cannot make is
    // silence too, and nothing divides by zero.
    playtone(0, 123);
    playtone(440, 5);
    // The divisor is the PC timer's clock of about 1.19 MHz over the pitch and has to fit in 16
    // bits, from 1 to 65535. Outside that range the tone is recorded with pitch 0 but keeps its
    // count.
    playtone(18, 7);       // divisor 66287: too big for the timer
    playtone(19, 8);       // divisor 62798: fits
    playtone(2000000, 9);  // divisor 0
    EXPECT_EQ(machine.tones, (std::vector<Tone>{{0, 123}, {440, 5}, {0, 7}, {19, 8}, {0, 9}}));
    playtone(0, 1);  // the speaker was switched off after each tone
    EXPECT_EQ(machine.tones.back(), (Tone{0, 1}));
}

TEST_F(KeyboardTest, DelayTenthsEndsAtAChangeOfTheWholeSecond) {
    struct Case {
        long long startms;
        int tenths;
        long long endms;
    } cases[] = {
        {0, 0, 0},       {600, 0, 600},     {250, -7, 250},   {0, 1, 1000},
        {0, 10, 1000},   {999, 10, 1000},   {500, 10, 1000},  {1999, 10, 2000},
        {0, 11, 2000},   {0, 15, 2000},     {300, 15, 2000},  {999, 15, 2000},
        {0, 20, 2000},   {4100, 40, 8000},  {5000, 21, 8000},
    };
    // The tenths are rounded up to whole seconds, and that many changes of the second are waited
    // for. From 4100 ms, 40 tenths means four changes, at 5000, 6000, 7000 and 8000; from 5000 ms,
    // 21 tenths means three and also ends at 8000. So 10 tenths last 1 ms from 999 but 1000 ms
    // from 0. Zero or less returns at once.
    for (const Case& c : cases) {
        machine.nowms = c.startms;
        // A waiting key must not cut the delay short. It is read at the end of the pass so that
        // the next case again finds just one pending.
        machine.key('k');
        delaytenths(c.tenths);
        EXPECT_EQ(machine.nowms, c.endms) << c.startms << " " << c.tenths;
        EXPECT_EQ(machine.pending(), 1u);  // no key was read
        getkey(noidle);
    }
}
