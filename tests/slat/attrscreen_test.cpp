// The attribute setup screen on the headless machine, colour and monochrome.
#include <string>
#include <vector>

#include "support/fixtures.h"
#include "slat/cells.h"

namespace {

// The headless machine that keeps a copy of the screen each time a key is read, and the
// marker's centre glyph at every pause of the opening animation.
struct Recorder : platform::Headless {
    using Headless::Headless;
    std::vector<std::vector<std::uint8_t>> shots;
    std::string frames;  // "row glyph" pairs, a new entry whenever the marker changes
    bool second = false;
    int readkey() override {
        if (!second) shots.emplace_back(videobuffer(), videobuffer() + platform::SCREENBYTES);
        int b = Headless::readkey();
        second = !second && b == 0;
        return b;
    }
    void sleepms(long ms) override {
        for (int r = 0; r < 4; ++r) {
            std::uint8_t g = ch(33, 9 + r);
            if (g == 0x1A || g == 0x19 || g == 0x18 || g == 0x1B || g == ' ') continue;
            std::string f = {static_cast<char>('0' + r), static_cast<char>(g)};
            if (frames.size() < 2 || frames.substr(frames.size() - 2) != f) frames += f;
        }
        Headless::sleepms(ms);
    }
};

std::string rowof(const std::vector<std::uint8_t>& shot, int row, int from, int to) {
    std::string out;
    for (int c = from; c <= to; ++c) out += static_cast<char>(shot[(row * 80 + c) * 2]);
    return out;
}

class AttrScreenTest : public ::testing::Test {
protected:
    Recorder colour{platform::MODECOLOUR};
    Recorder mono{platform::MODEMONO};
    Recorder* machine = &colour;

    void SetUp() override { use(colour); }
    void use(Recorder& m) {
        machine = &m;
        platform::install(&m, &m);
        slat::resetlibrary();
        slat::initscreen(3);
    }
    void TearDown() override {
        slat::setinterrupthandler(nullptr);
        platform::install(nullptr, nullptr);
    }

    // One visit: a key stops the animation, another takes the help box away, then the
    // editing keys and Esc.  Every key after the first comes after a failed poll, so the
    // flush behind the animation leaves it alone.  The key that ends the script answers the
    // flush at the end without being read, and stops the animation of the next visit.
    void visit(const std::vector<int>& keys, bool interrupt = false) {
        if (machine->pending() == 0) machine->key('a', 3);
        machine->key('z', 1);
        for (int k : keys) machine->key(k, 1);
        if (interrupt)
            machine->interrupt(1);
        else
            machine->key(slat::KEYESC, 1);
        machine->key('a', 5);
        slat::attrscreen();
    }
    std::vector<std::uint8_t> screen() {
        return {machine->videobuffer(), machine->videobuffer() + platform::SCREENBYTES};
    }
};

constexpr int UP = slat::KEYUP, DOWN = slat::KEYDOWN, LEFT = slat::KEYLEFT,
              RIGHT = slat::KEYRIGHT, F1 = slat::KEYF1, F2 = slat::KEYF2, F9 = slat::KEYF9;

struct KeyCase {
    std::vector<int> keys;
    std::vector<std::uint8_t> named;  // entries 0 to 3 afterwards
};

TEST_F(AttrScreenTest, ColourKeys) {
    // Colour defaults: 1F 0E 79 CF.
    const KeyCase cases[] = {
        {{RIGHT}, {0x18, 0x0E, 0x79, 0xCF}},
        {{RIGHT, F9, RIGHT}, {0x28, 0x0E, 0x79, 0xCF}},
        {{LEFT}, {0x1E, 0x0E, 0x79, 0xCF}},
        {{F9, LEFT, LEFT}, {0x7F, 0x0E, 0x79, 0xCF}},
        {{F9, F9, RIGHT}, {0x18, 0x0E, 0x79, 0xCF}},
        {{F1, F2}, {0x97, 0x0E, 0x79, 0xCF}},
        {{F1, F1}, {0x1F, 0x0E, 0x79, 0xCF}},
        {{DOWN, RIGHT}, {0x1F, 0x0F, 0x79, 0xCF}},
        {{UP, F1}, {0x1F, 0x0E, 0x79, 0xC7}},
        {{UP, DOWN, LEFT}, {0x1E, 0x0E, 0x79, 0xCF}},
        {{DOWN, DOWN, DOWN, DOWN, F2}, {0x9F, 0x0E, 0x79, 0xCF}},
        {{DOWN, DOWN, F9, RIGHT, F2}, {0x1F, 0x0E, 0x89, 0xCF}},
        {{'x', slat::KEYPGUP, slat::KEYF10, 'q'}, {0x1F, 0x0E, 0x79, 0xCF}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.keys));
        use(colour);
        visit(c.keys);
        EXPECT_EQ(std::vector<std::uint8_t>(slat::attrtable, slat::attrtable + 4), c.named);
        EXPECT_EQ(slat::curattr, c.named[0]);
    }
}

TEST_F(AttrScreenTest, MonochromeKeys) {
    // Monochrome defaults: 07 0F 70 F0.
    const KeyCase cases[] = {
        {{LEFT}, {0x70, 0x0F, 0x70, 0xF0}},
        {{LEFT, LEFT}, {0x01, 0x0F, 0x70, 0xF0}},
        {{LEFT, LEFT, LEFT}, {0x07, 0x0F, 0x70, 0xF0}},
        {{RIGHT, RIGHT}, {0x01, 0x0F, 0x70, 0xF0}},
        {{F9}, {0x70, 0x0F, 0x70, 0xF0}},
        {{F9, F9}, {0x07, 0x0F, 0x70, 0xF0}},
        {{F9, F1}, {0x78, 0x0F, 0x70, 0xF0}},
        {{DOWN, LEFT}, {0x07, 0x78, 0x70, 0xF0}},
        {{UP, F9}, {0x07, 0x0F, 0x70, 0x87}},
        {{UP, LEFT, F2}, {0x07, 0x0F, 0x70, 0x01}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.keys));
        use(mono);
        visit(c.keys);
        EXPECT_EQ(std::vector<std::uint8_t>(slat::attrtable, slat::attrtable + 4), c.named);
    }
}

TEST_F(AttrScreenTest, BoxMarkerAndHelp) {
    visit({F9, DOWN, slat::KEYF10, 'h', F9, slat::KEYF10, 'h'});
    // Screens at each key read: the flushed animation key, the help box's key, F9, Down,
    // F10, the second help box's key, F9, F10, the third help box's key, Esc.
    const auto& s = colour.shots;
    ASSERT_EQ(s.size(), 10u);
    EXPECT_EQ(rowof(s[1], 7, 31, 47), "\xC9" + std::string(15, '\xCD') + "\xBB");
    EXPECT_EQ(rowof(s[1], 14, 31, 47), "\xC8" + std::string(15, '\xCD') + "\xBC");
    EXPECT_EQ(rowof(s[1], 8, 31, 47), "\xBA" "F10  help      \xBA");
    EXPECT_EQ(rowof(s[1], 9, 32, 46), "\x1B\x18\x19\x1A select    ");
    EXPECT_EQ(rowof(s[1], 10, 32, 46), "F1   bright    ");
    EXPECT_EQ(rowof(s[1], 11, 32, 46), "F2   blink     ");
    EXPECT_EQ(rowof(s[1], 12, 32, 46), "F9   inverse   ");
    EXPECT_EQ(rowof(s[1], 13, 32, 46), "ESC  done!     ");
    EXPECT_EQ(s[1][(8 * 80 + 32) * 2 + 1], 0x0F);  // key names in bright white
    EXPECT_EQ(s[1][(8 * 80 + 36) * 2 + 1], 0x07);  // the box's own text
    EXPECT_EQ(s[1][(7 * 80 + 31) * 2 + 1], 0x0F);  // the frame in entry 10 as the visit sets it
    // The editing box on Normal: samples in their own attributes, the cross around "?".
    EXPECT_EQ(rowof(s[2], 8, 32, 46), " \x18" + std::string(13, ' '));
    EXPECT_EQ(rowof(s[2], 9, 32, 46), "\x1B?\x1A Normal     ");
    EXPECT_EQ(rowof(s[2], 10, 32, 46), " \x19  Bold       ");
    EXPECT_EQ(rowof(s[2], 11, 32, 46), "    Emphasis   ");
    EXPECT_EQ(rowof(s[2], 12, 32, 46), "    Attention! ");
    EXPECT_EQ(s[2][(9 * 80 + 36) * 2 + 1], 0x1F);
    EXPECT_EQ(s[2][(10 * 80 + 36) * 2 + 1], 0x0E);
    EXPECT_EQ(s[2][(11 * 80 + 36) * 2 + 1], 0x79);
    EXPECT_EQ(s[2][(12 * 80 + 36) * 2 + 1], 0xCF);
    EXPECT_EQ(s[2][(9 * 80 + 33) * 2 + 1], 0x0F);
    EXPECT_EQ(s[2][(9 * 80 + 32) * 2 + 1], 0x07);
    // F9: background mode shows "b"; Down moves the cross to Bold and erases the old one.
    EXPECT_EQ(rowof(s[3], 9, 32, 35), "\x1B" "b\x1A ");
    EXPECT_EQ(rowof(s[4], 8, 32, 35), "    ");
    EXPECT_EQ(rowof(s[4], 9, 32, 35), " \x18  ");
    EXPECT_EQ(rowof(s[4], 10, 32, 35), "\x1B" "b\x1A ");
    // F10 in background mode: obverse; the key that takes it away is not acted on.
    EXPECT_EQ(rowof(s[5], 12, 32, 46), "F9   obverse   ");
    EXPECT_EQ(rowof(s[6], 10, 32, 35), "\x1B" "b\x1A ");
    // F9 again: the foreground, "?", and the help says inverse.
    EXPECT_EQ(rowof(s[7], 10, 32, 35), "\x1B?\x1A ");
    EXPECT_EQ(rowof(s[8], 12, 32, 46), "F9   inverse   ");
    EXPECT_EQ(std::vector<std::uint8_t>(slat::attrtable, slat::attrtable + 4),
              (std::vector<std::uint8_t>{0x1F, 0x0E, 0x79, 0xCF}));
}

TEST_F(AttrScreenTest, MonochromeHelpSaysReverse) {
    use(mono);
    visit({});
    ASSERT_GE(mono.shots.size(), 2u);
    EXPECT_EQ(rowof(mono.shots[1], 12, 32, 46), "F9   reverse   ");
}

TEST_F(AttrScreenTest, EveryVisitStartsInTheForegroundOfNormal) {
    visit({DOWN, F9});
    colour.shots.clear();
    visit({RIGHT});
    EXPECT_EQ(rowof(colour.shots[1], 12, 32, 46), "F9   inverse   ");
    EXPECT_EQ(slat::attrtable[0], 0x18);
}

TEST_F(AttrScreenTest, EscInTheHelpBoxEndsTheScreen) {
    colour.key('a', 3);
    colour.key(slat::KEYESC, 1);
    colour.key('s', 1000000);
    slat::attrscreen();
    EXPECT_EQ(colour.shots.size(), 2u);  // the animation's key (flushed) and the Esc
    EXPECT_EQ(colour.pending(), 1u);
    EXPECT_EQ(slat::attrtable[0], 0x1F);
}

TEST_F(AttrScreenTest, OpeningAnimationAlternatesUntilAKey) {
    // 380 tests in each of the four pauses of a sweep, one more after it: the key comes
    // during the first pause of the fourth sweep.
    colour.key('a', 3 * (4 * 380 + 1) + 20);
    colour.key(slat::KEYESC, 1);
    colour.key('s', 1000000);
    slat::attrscreen();
    EXPECT_EQ(colour.frames.substr(0, 26), "0?1A2N3Y0K1E2Y3\x13" "0?1A2N3Y0K");
    EXPECT_EQ(colour.frames.size(), 26u) << "the animation stops at the key";
}

TEST_F(AttrScreenTest, KeypauseIsShortAndEndsAtAKey) {
    colour.key('x', 380);
    long long start = colour.nowms;
    slat::keypause();
    EXPECT_EQ(colour.nowms - start, 30);
    EXPECT_EQ(colour.idlepolls, 380);
    start = colour.nowms;
    slat::keypause();  // 'x' is waiting now
    EXPECT_EQ(colour.nowms, start);
}

TEST_F(AttrScreenTest, InterruptCancelsEveryChange) {
    paintpattern(colour, 0x1F);
    auto before = screen();
    visit({RIGHT, RIGHT, DOWN, F1, F2}, true);
    EXPECT_EQ(std::vector<std::uint8_t>(slat::attrtable, slat::attrtable + 4),
              (std::vector<std::uint8_t>{0x1F, 0x0E, 0x79, 0xCF}));
    EXPECT_EQ(slat::attrtable[10], 0x0A);
    EXPECT_EQ(slat::attrtable[13], 0x0D);
    EXPECT_EQ(screen(), before);
    EXPECT_EQ(colour.pending(), 1u);
}

TEST_F(AttrScreenTest, RestoredScreenTakesTheNewAttributes) {
    slat::attrtable[10] = 0x1F;
    slat::attrtable[13] = 0x0E;
    paintpattern(colour, 0x42);
    std::uint8_t* b = colour.videobuffer();
    b[1] = 0x1F;              // Normal
    b[3] = 0x0E;              // Bold
    b[5] = 0x79;              // Emphasis
    b[(24 * 80 + 79) * 2 + 1] = 0xCF;  // Attention!
    slat::setwindow(5, 5, 20, 10);
    colour.cursorrow = 3;
    colour.cursorcol = 7;
    auto before = screen();

    visit({RIGHT, DOWN, F1, DOWN, F9, RIGHT, UP, UP, UP, F2});
    std::vector<std::uint8_t> want = {0x18, 0x06, 0x09, 0x4F};
    ASSERT_EQ(std::vector<std::uint8_t>(slat::attrtable, slat::attrtable + 4), want);
    EXPECT_EQ(slat::attrdup, 0);
    auto after = screen();
    for (int i = 0; i < platform::SCREENBYTES; i += 2) ASSERT_EQ(after[i], before[i]) << i;
    EXPECT_EQ(after[1], 0x18);
    EXPECT_EQ(after[3], 0x06);
    EXPECT_EQ(after[5], 0x09);
    EXPECT_EQ(after[(24 * 80 + 79) * 2 + 1], 0x4F);
    EXPECT_EQ(after[7], 0x42) << "other attributes are kept";
    EXPECT_EQ(slat::attrtable[10], 0x1F);
    EXPECT_EQ(slat::attrtable[13], 0x0E);
    EXPECT_EQ(slat::curattr, 0x18);
    EXPECT_FALSE(slat::tracking);
    EXPECT_EQ(colour.cursorrow, 3);
    EXPECT_EQ(colour.cursorcol, 7);
    int l, t, r, bt;
    slat::getwindow(&l, &t, &r, &bt);
    EXPECT_EQ(std::vector<int>({l, t, r, bt}), std::vector<int>({5, 5, 20, 10}));
}

// Bold set equal to Normal: the next visit reports it, and the cells of both old values take
// the new value of the first, Normal.
TEST_F(AttrScreenTest, EqualEntriesAreReportedAndRemappedToTheFirst) {
    visit({DOWN, F9, RIGHT, F1});  // Bold 0E: background up 1E, bright off 16
    ASSERT_EQ(slat::attrtable[1], 0x16);
    EXPECT_EQ(slat::attrdup, 0);
    slat::attrtable[1] = slat::attrtable[0];  // both 1F
    paintpattern(colour, 0x1F);
    visit({RIGHT, DOWN, LEFT, LEFT});  // Normal 18, Bold 1D
    EXPECT_EQ(slat::attrdup, 1);
    ASSERT_EQ(slat::attrtable[0], 0x18);
    ASSERT_EQ(slat::attrtable[1], 0x1D);
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 80; ++c) ASSERT_EQ(colour.attr(c, r), 0x18) << c << "," << r;
}

}  // namespace
