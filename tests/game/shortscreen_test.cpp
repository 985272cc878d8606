// The game on a terminal of 24 rows, headless: the program's buffer is the one it has on 25
// rows, and every screen shows whole, cell for cell, without the one row that carries nothing
// there; the manual's pager alone is a row shorter, a line less a page.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "game/shell.h"
#include "platform/headless.h"
#include "platform/screenfit.h"
#include "replay/keyscript.h"
#include "slat/slat.h"

#include <gtest/gtest.h>

namespace {

using platform::SCREENCOLS;
using platform::SCREENROWS;

// The screen each time the program reads or waits for a key, or pauses.
class Shots : public platform::Headless {
public:
    struct shot {
        std::vector<std::uint8_t> cells;
        int cursorrow;  // -1: hidden
        bool operator==(const shot&) const = default;
    };
    std::vector<shot> shots;

    int readkey() override {
        snap();
        return Headless::readkey();
    }
    long waitforkey(long maxus) override {
        snap();
        return Headless::waitforkey(maxus);
    }
    void sleepms(long ms) override {
        snap();
        Headless::sleepms(ms);
    }

private:
    void snap() {
        shot s{std::vector<std::uint8_t>(buffer, buffer + platform::SCREENBYTES),
               (cursorstart & 0x20) ? -1 : cursorrow};
        if (shots.empty() || !(shots.back() == s)) shots.push_back(s);
    }
};

std::vector<Shots::shot> play(int rows, const char* script, const std::string& manual) {
    Shots machine;
    machine.rows = rows;
    std::vector<keyscript::Key> keys;
    std::string error;
    EXPECT_TRUE(keyscript::parsetext(script, "script", keys, error)) << error;
    keyscript::give(machine, keys);
    platform::install(&machine, &machine);
    slat::resetlibrary();
    // Each script ends with Quit: a run cut short would leave the screens it saved behind.
    try {
        game::runprogram(1, manual.c_str());
    } catch (const platform::ScriptExhausted&) {
        ADD_FAILURE() << "the script ran out before Quit";
    }
    platform::install(nullptr, nullptr);
    return machine.shots;
}

std::string text(const std::vector<std::uint8_t>& cells, int row) {
    std::string s;
    for (int c = 0; c < SCREENCOLS; ++c) s += static_cast<char>(cells[(row * SCREENCOLS + c) * 2]);
    return s;
}

// The row a screen leaves out on 24 rows: the story its first blank line, the board (the
// attribute screen over it too) the empty row under its title, the title and the notice of a
// missing manual the blank top row.
int expectedleftout(const std::vector<std::uint8_t>& cells) {
    if (text(cells, 0).rfind("Your liner", 0) == 0) return 5;
    if (text(cells, 0).find("The Quorrelby Game of TABULORIX") != std::string::npos) return 1;
    return 0;
}

// What the 24 rows of the terminal show, cell for cell, is the buffer without that row.
void expectshownwithout(const Shots::shot& s, int leftout, const std::string& what) {
    std::vector<std::uint8_t> shown(platform::SCREENBYTES);
    ASSERT_EQ(platform::leftoutrow(s.cells.data(), 24, s.cursorrow), leftout) << what;
    platform::fitrows(s.cells.data(), leftout, shown.data());
    for (int r = 0; r < SCREENROWS - 1; ++r) {
        int from = r < leftout ? r : r + 1;
        for (int i = 0; i < SCREENCOLS * 2; ++i)
            ASSERT_EQ(shown[r * SCREENCOLS * 2 + i], s.cells[from * SCREENCOLS * 2 + i])
                << what << ": row " << r << ", byte " << i;
    }
}

TEST(ShortScreen, EveryScreenOfAGameShowsWholeOnTwentyFourRows) {
    // No manual (the notice), the title, the board, the story and the choice, typed dice, a
    // move with its messages, the computer's reply, Esc, the attribute screen (a key stops its
    // animation, Esc its help), Quit.
    const char* script =
        "U P x d m <Space> 31y 8<Enter>5<Enter> 6<Enter>5<Enter> y 64y <Esc> "
        "H <wait 5> x <wait 5> <Esc> <wait 5> Q";
    std::vector<Shots::shot> tall = play(25, script, "/nonexistent/dorvale6.doc");
    std::vector<Shots::shot> shortone = play(24, script, "/nonexistent/dorvale6.doc");
    ASSERT_EQ(shortone.size(), tall.size());
    ASSERT_GT(shortone.size(), 20u);
    bool kinds[3] = {false, false, false};
    for (std::size_t i = 0; i < shortone.size(); ++i) {
        std::string what = "screen " + std::to_string(i) + "\n" + text(shortone[i].cells, 0);
        EXPECT_TRUE(shortone[i] == tall[i]) << what << ": the buffer differs from 25 rows'";
        int leftout = expectedleftout(shortone[i].cells);
        kinds[leftout == 0 ? 0 : leftout == 1 ? 1 : 2] = true;
        expectshownwithout(shortone[i], leftout, what);
    }
    EXPECT_TRUE(kinds[0] && kinds[1] && kinds[2]) << "the title, the board and the story";
}

TEST(ShortScreen, ThePagerIsARowShorterAndShowsALineLessAPage) {
    char path[] = "/tmp/dorvale-manual-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    {
        std::ofstream manual(path);
        for (int i = 1; i <= 100; ++i) manual << "line " << i << "\r\n";
    }
    // Two pages, then back to the first with PgUp; each key after the prompt is up, since
    // the pager drops the keys typed before it.
    const char* script = "y <wait 5> x <wait 5> <PgUp> <wait 5> <Esc> <wait 5> Q";
    struct {
        int rows, pagelines;
    } cases[] = {{25, 22}, {24, 21}};
    for (const auto& c : cases) {
        std::vector<Shots::shot> shots = play(c.rows, script, path);
        // The shots at the three page prompts.
        std::vector<Shots::shot> pages;
        for (const Shots::shot& s : shots)
            if (text(s.cells, c.pagelines + 1).find("--PgUp reviews, any key continues") !=
                std::string::npos)
                pages.push_back(s);
        ASSERT_EQ(pages.size(), 3u) << c.rows;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const std::vector<std::uint8_t>& cells = pages[p].cells;
            int first = p == 1 ? c.pagelines + 1 : 1;
            for (int r = 1; r <= c.pagelines; ++r)
                EXPECT_EQ(text(cells, r).substr(2, 10),
                          ("line " + std::to_string(first + r - 1) + "          ").substr(0, 10))
                    << c.rows << " rows, page " << p << ", row " << r;
            EXPECT_EQ(cells[(c.pagelines + 2) * SCREENCOLS * 2], 0xC8)
                << c.rows << ": the frame's bottom left corner";
            if (c.rows == 24) expectshownwithout(pages[p], 24, "the pager");
        }
    }
    std::remove(path);
}

}  // namespace
