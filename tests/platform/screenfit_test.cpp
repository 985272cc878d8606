// The 80x25 buffer on a terminal of 24 rows (a row that carries nothing left out) and on one
// narrower than 80 columns at the start-up question (its rows folded into lines).
#include "platform/screenfit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::SCREENCOLS;
using platform::SCREENROWS;

struct cells {
    std::vector<std::uint8_t> b = std::vector<std::uint8_t>(platform::SCREENBYTES);
    cells() { platform::blankscreen(b.data()); }
    cells& text(int row, int col, const std::string& t, std::uint8_t attr = 0x07) {
        for (std::size_t i = 0; i < t.size(); ++i) {
            b[(row * SCREENCOLS + col + i) * 2] = static_cast<std::uint8_t>(t[i]);
            b[(row * SCREENCOLS + col + i) * 2 + 1] = attr;
        }
        return *this;
    }
    cells& fill(int from, int to) {
        for (int r = from; r <= to; ++r) text(r, 0, "row " + std::to_string(r));
        return *this;
    }
    cells& attr(int row, std::uint8_t a) {
        for (int c = 0; c < SCREENCOLS; ++c) b[(row * SCREENCOLS + c) * 2 + 1] = a;
        return *this;
    }
    std::string row(int r) const {
        std::string s;
        for (int c = 0; c < SCREENCOLS; ++c) s += static_cast<char>(b[(r * SCREENCOLS + c) * 2]);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
};

TEST(ScreenFit, TheRowLeftOutIsTheTopmostThatCarriesNothing) {
    const struct {
        const char* what;
        cells screen;
        int rows, cursorrow, leftout;
    } cases[] = {
        {"25 rows show all", cells().fill(0, 24), 25, -1, -1},
        {"taller too", cells(), 60, -1, -1},
        {"a blank screen: the first row", cells(), 24, -1, 0},
        {"the board's row under the title", cells().fill(0, 0).fill(2, 23), 24, 23, 1},
        {"not the row of the cursor", cells().fill(0, 0).fill(2, 23), 24, 1, 24},
        {"a hidden cursor does not count", cells().fill(0, 0).fill(2, 24), 24, -1, 1},
        {"a row of one colour carries nothing", cells().fill(0, 2).attr(3, 0x1F), 24, -1, 3},
        {"two colours in a row are something", cells().fill(0, 2).text(3, 40, " ", 0x70), 24, -1,
         4},
        {"the blanks of code 0 and 255", cells().fill(0, 2).text(3, 0, std::string("\0\xFF", 2)),
         24, -1, 3},
        {"a full screen: the last row", cells().fill(0, 24), 24, -1, 24},
        {"a full screen, the cursor on the last row", cells().fill(0, 24), 24, 24, 23},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::leftoutrow(c.screen.b.data(), c.rows, c.cursorrow), c.leftout)
            << c.what;
}

TEST(ScreenFit, TheRowsBelowMoveUpOneAndClicksMoveBackDown) {
    cells screen = cells().fill(0, 0).fill(2, 24);
    cells shown;
    platform::fitrows(screen.b.data(), 1, shown.b.data());
    EXPECT_EQ(shown.row(0), "row 0");
    for (int r = 1; r < 24; ++r) EXPECT_EQ(shown.row(r), "row " + std::to_string(r + 1)) << r;
    EXPECT_EQ(shown.row(24), "") << "the row below the screen is blank";
    for (int r = 0; r < 24; ++r) {
        int at = platform::bufferrow(r, 1);
        EXPECT_EQ(platform::screenrow(at, 1), r);
        EXPECT_EQ(shown.row(r), screen.row(at));
    }
    EXPECT_EQ(platform::screenrow(1, 1), -1);
    EXPECT_EQ(platform::bufferrow(10, -1), 10) << "nothing left out";
}

TEST(ScreenFit, ANarrowTerminalTakesLinesEnoughForEachRow) {
    const std::string question = "*** Do you want to read the Dorvale User's Manual? N";
    cells screen = cells().text(1, 0, question).text(2, 70, "end");
    const struct {
        int cols, perrow;
        std::vector<std::string> lines;  // from the first
    } cases[] = {
        {80, 1, {"", question, std::string(70, ' ') + "end"}},
        {100, 1, {"", question}},
        {0, 1, {"", question}},   // a width not known folds nothing
        {40, 2,
         {"", "", question.substr(0, 40), question.substr(40), "", std::string(30, ' ') + "end"}},
        {30, 3,
         {"", "", "", question.substr(0, 30), question.substr(30), "", "", "",
          std::string(10, ' ') + "end"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::linesperrow(c.cols), c.perrow) << c.cols;
        cells folded;
        platform::foldrows(screen.b.data(), c.cols, folded.b.data());
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(folded.row(static_cast<int>(i)), c.lines[i]) << c.cols << " line " << i;
    }
}

}  // namespace
