// Where the board is on the screen, for the mouse: the cell under a click found as a point, a
// bar, a tray or the HOME label, in both orientations.
#include <string>
#include <vector>

#include "display/render.h"
#include "model/board.h"
#include "support/displayfixture.h"

namespace {

using display::NOPOINT;
using display::onhomelabel;
using display::pointat;

// The screen columns of points 1 to 12 in the normal orientation (point 25 - k is below k).
constexpr int COLUMNS[13] = {0, 68, 63, 58, 53, 48, 43, 33, 28, 23, 18, 13, 8};

struct Cell {
    int col, row, point;
    // Defaults to false so that most rows name only a point. A HOME cell is listed as NOPOINT with
    // true, since the label is not a point.
    bool home = false;
};

// The board as a new game shows it.
class PointAtTest : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        display::drawframe("");
        match.pos = model::startingposition();
        display::redrawboard(looks, match);
    }
    void expectcells(const std::vector<Cell>& cells, const char* orientation) const {
        for (const Cell& c : cells) {
            EXPECT_EQ(pointat(looks, c.col, c.row), c.point)
                << orientation << " " << c.col << "," << c.row;
            EXPECT_EQ(onhomelabel(looks, c.col, c.row), c.home)
                << orientation << " " << c.col << "," << c.row;
        }
    }
};

}  // namespace

TEST_F(PointAtTest, EveryPointOwnsItsColumnInItsHalfAndItsNumber) {
    for (bool reversed : {false, true}) {
        if (reversed) display::reverseboard(looks);
        for (int k = 1; k <= 12; ++k) {
            const int col = COLUMNS[reversed ? 13 - k : k];
            for (int c = col; c < col + 4; ++c) {
                for (int r = 4; r <= 9; ++r)
                    EXPECT_EQ(pointat(looks, c, r), k) << reversed << " " << k;
                for (int r = 13; r <= 18; ++r)
                    EXPECT_EQ(pointat(looks, c, r), 25 - k) << reversed << " " << k;
            }
            for (int c = col; c < col + 2; ++c) {
                EXPECT_EQ(pointat(looks, c, 2), k) << reversed << " number of " << k;
                EXPECT_EQ(pointat(looks, c, 20), 25 - k) << reversed << " number of " << 25 - k;
            }
            // The gap after a point's four columns and the frame's edges belong to nothing.
            EXPECT_EQ(pointat(looks, col + 4, 6), NOPOINT) << reversed << " " << k;
            EXPECT_EQ(pointat(looks, col, 3), NOPOINT) << reversed << " " << k;
            EXPECT_EQ(pointat(looks, col, 19), NOPOINT) << reversed << " " << k;
            EXPECT_EQ(pointat(looks, col + 2, 2), NOPOINT) << reversed << " " << k;
        }
    }
}

TEST_F(PointAtTest, BarsTraysHomeAndTheRestOfTheScreen) {
    const std::vector<Cell> common = {
        {38, 4, model::MEBAR},   {41, 9, model::MEBAR},   {39, 6, model::MEBAR},
        {38, 13, model::YOUBAR}, {40, 18, model::YOUBAR}, {42, 6, NOPOINT},
        {38, 3, NOPOINT},        {39, 19, NOPOINT},       {38, 10, NOPOINT},
        {37, 11, NOPOINT},       {20, 11, NOPOINT},       {55, 12, NOPOINT},
        {5, 6, NOPOINT},         {6, 15, NOPOINT},        {73, 6, NOPOINT},
        {72, 15, NOPOINT},       {10, 0, NOPOINT},        {40, 22, NOPOINT},
        {14, 23, NOPOINT},       {79, 24, NOPOINT},
    };
    expectcells(common, "normal");
    expectcells({
                    {75, 4, model::METRAY},   {78, 9, model::METRAY},
                    {75, 13, model::YOUTRAY}, {78, 18, model::YOUTRAY},
                    {75, 11, NOPOINT, true},  {78, 11, NOPOINT, true},
                    {79, 11, NOPOINT},        {74, 11, NOPOINT},
                    {75, 2, NOPOINT},         {75, 3, NOPOINT},   // ME's cube slot
                    {76, 19, NOPOINT},        {76, 20, NOPOINT},  // YOU's
                    {0, 3, NOPOINT},          {1, 19, NOPOINT},   // the pip counts
                    {0, 11, NOPOINT},         {0, 5, NOPOINT},
                },
                "normal");
    display::reverseboard(looks);
    display::redrawboard(looks, match);
    expectcells(common, "reversed");
    expectcells({
                    {0, 4, model::METRAY},    {3, 9, model::METRAY},
                    {0, 13, model::YOUTRAY},  {3, 18, model::YOUTRAY},
                    {0, 11, NOPOINT, true},   {3, 11, NOPOINT, true},
                    {4, 11, NOPOINT},         {75, 11, NOPOINT},
                    {75, 5, NOPOINT},         {78, 17, NOPOINT},
                    {0, 3, NOPOINT},          {1, 19, NOPOINT},
                },
                "reversed");
    // The HOME label is where the screen shows it.
    EXPECT_EQ(std::string(1, static_cast<char>(machine.ch(0, 11))), "H");
}
