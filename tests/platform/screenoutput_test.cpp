// The output loop: whatever a sink takes of each update and however often it fails, what a
// terminal fed the bytes it took shows must be the wanted screen once an update succeeds.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/screenmodel.h"
#include "platform/screenoutput.h"
#include "platform/termdata.h"

namespace {

using platform::screenoutput;
using platform::wantedscreen;

// Takes one to seven bytes at a time, and fails now and then (one call in `oneinn`, never
// when it is 0) before taking any.
class flakysink : public platform::bytesink {
public:
    flakysink(screenmodel::terminal& m, unsigned seed, unsigned oneinn)
        : model(m), rng(seed), fail(oneinn) {}
    long put(const char* data, std::size_t n) override {
        ++calls;
        if (fail == 1 || (fail > 1 && rng() % fail == 0)) {
            ++failures;
            return -1;
        }
        std::size_t k = 1 + rng() % 7;
        if (k > n) k = n;
        model.feed(std::string(data, k));
        return static_cast<long>(k);
    }
    int calls = 0, failures = 0;

private:
    screenmodel::terminal& model;
    std::mt19937 rng;
    unsigned fail;
};

// A screen of the game's kind that changes a little at each step: a few cells, a row of text,
// the cursor shown or hidden and moved.
class changingscreen {
public:
    explicit changingscreen(unsigned seed) : rng(seed) { platform::blankscreen(cells.data()); }
    wantedscreen next() {
        // Runs of text in one attribute each, now and then many (a new screen).
        int runs = rng() % 8 == 0 ? 30 + rng() % 30 : rng() % 4;
        const std::uint8_t attrs[] = {0x1F, 0x0E, 0x79, 0xCF, 0x07, 0x70, 0x0F, 0x01, 0x87};
        for (int i = 0; i < runs; ++i) {
            int at = rng() % (platform::SCREENROWS * platform::SCREENCOLS);
            int length = 1 + rng() % 40;
            std::uint8_t attr = attrs[rng() % (sizeof attrs)];
            for (int k = 0; k < length && at + k < platform::SCREENROWS * platform::SCREENCOLS; ++k) {
                cells[(at + k) * 2] = static_cast<std::uint8_t>(rng() % 256);
                cells[(at + k) * 2 + 1] = attr;
            }
        }
        if (rng() % 3 == 0) {
            cursor = rng() % 2;
            row = rng() % platform::SCREENROWS;
            col = rng() % platform::SCREENCOLS;
        }
        return {cells.data(), row, col, cursor, rng() % 4 != 0};
    }

private:
    std::mt19937 rng;
    std::vector<std::uint8_t> cells = std::vector<std::uint8_t>(platform::SCREENBYTES);
    int row = 0, col = 0;
    bool cursor = true;
};

TEST(ScreenOutput, AFlakySinkNeverLeavesTheShownCellsApartFromTheTerminal) {
    for (const char* term : {"xterm-256color", "xterm", "vt100"}) {
        platform::rendercaps caps = terminals::caps(term, std::string(term) != "vt100");
        for (unsigned seed = 1; seed <= 6; ++seed) {
            screenmodel::terminal model;
            flakysink sink(model, seed, 2000);
            changingscreen screens(seed * 7919);
            screenoutput out;
            int good = 0, bad = 0;
            for (int step = 0; step < 150; ++step) {
                wantedscreen want = screens.next();
                if (out.update(caps, want, sink)) {
                    ++good;
                    ASSERT_EQ(model.differs(caps, want), "") << term << " seed " << seed << " step " << step;
                } else {
                    ++bad;
                    // Nothing of the terminal is known now: the next update draws it all.
                    ASSERT_FALSE(out.shown.cellsvalid);
                    ASSERT_TRUE(out.shown.needclear);
                }
            }
            EXPECT_GT(good, 100) << term << " seed " << seed;
            EXPECT_GT(bad, 2) << term << " seed " << seed;
        }
    }
}

TEST(ScreenOutput, AfterAnErrorTheSameScreenIsDrawnAgainWhole) {
    // The computer's move reached the prompt line but the write failed before the board:
    // the next update, with nothing new to show, must still bring the board up to date.
    platform::rendercaps caps = terminals::caps("xterm-256color", true);
    std::vector<std::uint8_t> cells(platform::SCREENBYTES);
    platform::blankscreen(cells.data());
    wantedscreen want{cells.data(), 0, 0, false, true};
    screenmodel::terminal model;
    flakysink reliable(model, 1, 0);
    screenoutput out;
    ASSERT_TRUE(out.update(caps, want, reliable));

    for (int i = 0; i < 40; ++i) cells[(5 * platform::SCREENCOLS + i) * 2] = 'B';    // the board
    for (int i = 0; i < 40; ++i) cells[(23 * platform::SCREENCOLS + i) * 2] = 'P';   // the prompt
    struct failing : platform::bytesink {
        screenmodel::terminal& m;
        std::size_t left;
        failing(screenmodel::terminal& t, std::size_t n) : m(t), left(n) {}
        long put(const char* d, std::size_t n) override {
            if (left == 0) return -1;
            std::size_t k = n < left ? n : left;
            m.feed(std::string(d, k));
            left -= k;
            return static_cast<long>(k);
        }
    } cut(model, 30);
    EXPECT_FALSE(out.update(caps, want, cut));
    EXPECT_NE(model.differs(caps, want), "");
    EXPECT_TRUE(out.update(caps, want, reliable));
    EXPECT_EQ(model.differs(caps, want), "");
}

TEST(ScreenOutput, AFailedSendForgetsTheTerminalToo) {
    platform::rendercaps caps = terminals::caps("xterm-256color", true);
    std::vector<std::uint8_t> cells(platform::SCREENBYTES);
    platform::blankscreen(cells.data());
    screenmodel::terminal model;
    flakysink reliable(model, 1, 0), broken(model, 1, 1);
    screenoutput out;
    ASSERT_TRUE(out.update(caps, {cells.data(), 0, 0, false, true}, reliable));
    EXPECT_TRUE(out.shown.cellsvalid);
    EXPECT_TRUE(out.send("", broken));  // nothing to send cannot fail
    EXPECT_TRUE(out.shown.cellsvalid);
    EXPECT_FALSE(out.send("\a", broken));
    EXPECT_FALSE(out.shown.cellsvalid);
}

}  // namespace
