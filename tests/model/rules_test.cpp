// The rules of one stone: the move table, the distances and the contact tests, bearing off,
// and what applying a move returns: the hit, the win and the loser's furthest stone.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "modelfixture.h"

namespace {

using namespace model;

using RulesTest = ModelTest;

// One expected move: row 0 belongs to die1 and row 1 to die2, and the points are board indexes, so
// 27 or 26 as a destination means bearing off.
struct Entry {
    int row, from, to;
};

struct TableCase {
    const char* name;
    int side;
    int die1, die2;
    std::vector<Stack> stacks;
    std::vector<Entry> moves;   // every legal entry; all others must be NOMOVE
    // The row of a die already played, which computemoves must leave empty. The default lets most
    // cases omit it.
    int usedrow = NOMOVE;
};

// A failing case is named, not dumped as bytes.
void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

class MoveTableTest : public ModelTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(MoveTableTest, HoldsExactlyTheLegalMoves) {
    const TableCase& c = GetParam();
    const position pos = lay(c.stacks, c.side, c.die1, c.die2);
    const movetable table = computemoves(pos, c.usedrow);
    short expected[2][28];
    for (auto& row : expected)
        for (auto& e : row) e = NOMOVE;
    for (const Entry& e : c.moves) expected[e.row][e.from] = static_cast<short>(e.to);
    for (int r = 0; r < 2; ++r)
        for (int p = 0; p < 28; ++p)
            EXPECT_EQ(table.to[r][p], expected[r][p]) << "row " << r << " from " << p;
    EXPECT_EQ(allblocked(table), c.moves.empty() ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, MoveTableTest,
    ::testing::Values(
        // A stone on the bar: only entries, at die for YOU and 25 - die for ME.
        TableCase{"YouEnterOnly", YOU, 3, 6, {{0, 1, YOU}, {1, 2, YOU}, {12, 3, YOU}},
                  {{0, 0, 3}, {1, 0, 6}}},
        TableCase{"YouEntryPointHeld", YOU, 3, 6, {{0, 1, YOU}, {6, 2, ME}, {12, 3, YOU}},
                  {{0, 0, 3}}},
        TableCase{"YouBothEntriesHeld", YOU, 3, 6, {{0, 1, YOU}, {3, 2, ME}, {6, 3, ME}}, {}},
        TableCase{"MeEntersWithSixAt19", ME, 6, 6, {{25, 1, ME}, {13, 5, ME}},
                  {{0, 25, 19}, {1, 25, 19}}},
        TableCase{"MeEntryHitsABlot", ME, 2, 4, {{25, 1, ME}, {23, 1, YOU}, {21, 2, YOU}},
                  {{0, 25, 23}}},
        // Bearing off.
        TableCase{"SixBearsOffFromSix", ME, 2, 6, {{6, 2, ME}, {3, 1, ME}},
                  {{0, 6, 4}, {0, 3, 1}, {1, 6, 27}}},
        TableCase{"RearmostBearsOffWithLarger", ME, 2, 6, {{4, 1, ME}, {1, 1, ME}},
                  {{0, 4, 2}, {1, 4, 27}}},
        TableCase{"LargerDieNotFromBehindRearmost", ME, 1, 5, {{4, 1, ME}, {2, 1, ME}},
                  {{0, 4, 3}, {0, 2, 1}, {1, 4, 27}}},
        TableCase{"OneStoneOutsideForbidsBearOff", ME, 1, 6, {{7, 1, ME}, {1, 3, ME}, {6, 1, ME}},
                  {{0, 7, 6}, {0, 6, 5}, {1, 7, 1}}},
        TableCase{"SameDestinationInBothRows", ME, 3, 5, {{2, 1, ME}}, {{0, 2, 27}, {1, 2, 27}}},
        TableCase{"YouBearOffExactlyAndWithLarger", YOU, 1, 6, {{19, 1, YOU}, {23, 2, YOU}},
                  {{0, 19, 20}, {0, 23, 24}, {1, 19, 26}}},
        TableCase{"YouRearmostOnTwentyTwo", YOU, 2, 5, {{22, 1, YOU}, {24, 1, YOU}},
                  {{0, 22, 24}, {1, 22, 26}}},   // a 2 may not bear off from behind
        TableCase{"YouStoneOnBarForbidsBearOff", YOU, 1, 2, {{0, 1, YOU}, {24, 5, YOU}},
                  {{0, 0, 1}, {1, 0, 2}}},
        // Points held by the other side, blots, one's own stones.
        TableCase{"HeldPointsAndBlots", YOU, 1, 2,
                  {{1, 2, YOU}, {2, 2, ME}, {3, 1, ME}, {20, 1, YOU}},
                  {{1, 1, 3}, {0, 20, 21}, {1, 20, 22}}},
        TableCase{"UsedRowStaysEmpty", YOU, 1, 2, {{1, 2, YOU}}, {{1, 1, 3}}, 0},
        TableCase{"UsedSecondRowStaysEmpty", YOU, 1, 2, {{1, 2, YOU}}, {{0, 1, 2}}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RulesTest, FurthestCountsFromEachSidesHome) {
    struct Case {
        std::vector<Stack> stacks;
        int me, you;
    } cases[] = {
        {{}, 0, 0},
        {{{27, 15, ME}, {26, 15, YOU}}, 0, 0},
        {{{1, 1, ME}, {24, 1, YOU}}, 1, 1},
        {{{24, 1, ME}, {1, 1, YOU}}, 24, 24},
        {{{25, 1, ME}, {6, 1, ME}, {0, 1, YOU}}, 25, 25},
        {{{7, 2, ME}, {18, 1, YOU}, {12, 1, ME}}, 12, 7},
    };
    for (const Case& c : cases) {
        const position pos = lay(c.stacks);
        EXPECT_EQ(furthest(pos, ME), c.me);
        EXPECT_EQ(furthest(pos, YOU), c.you);
    }
}

TEST_F(RulesTest, ContactAndHomeAtTheirEdges) {
    struct Case {
        const char* name;
        std::vector<Stack> stacks;
        int nocontact, meinhome;
    } cases[] = {
        {"passed", {{10, 1, ME}, {11, 1, YOU}}, 1, 0},
        {"sameline", {{10, 1, ME}, {9, 1, YOU}}, 0, 0},
        {"adjacent_wrong_way", {{11, 1, ME}, {10, 1, YOU}}, 0, 0},
        {"home_at_six", {{6, 1, ME}, {7, 1, YOU}}, 1, 1},
        {"seven_not_home", {{7, 1, ME}, {8, 1, YOU}}, 1, 0},
        {"my_bar", {{25, 1, ME}, {26, 15, YOU}}, 0, 0},
        {"your_bar", {{1, 1, ME}, {0, 1, YOU}}, 0, 1},
        {"you_all_off", {{3, 1, ME}, {26, 15, YOU}}, 1, 1},
    };
    for (const auto& c : cases) {
        const position pos = lay(c.stacks);
        EXPECT_EQ(nocontact(pos), c.nocontact) << c.name;
        EXPECT_EQ(meinhome(pos), c.meinhome) << c.name;
    }
}

// No side is passed: 19 and 22 are measured from YOU's end, so 22 is 3 away. A larger die is
// barred once a stone stands further back, as with 22, a 5 and far 4. An exact die is barred too
// while a stone is outside, as with far 7. A die too small to reach the tray gives 0, so 0 alone
// does not mean that the stone can bear off.
TEST_F(RulesTest, BearOffBarredByDistance) {
    // from, die, far -> barred
    const int cases[][4] = {{6, 6, 6, 0}, {4, 6, 4, 0}, {4, 6, 5, 1}, {4, 2, 4, 0},
                            {3, 3, 7, 1}, {19, 6, 6, 0}, {22, 5, 3, 0}, {22, 5, 4, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(bearoffbarred(c[0], c[1], c[2]), c[3]) << c[0] << " " << c[1] << " " << c[2];
}

// A lone stone of the other side on `to` goes to its bar, on top of any stones there; the move
// is then made and the win test finds nobody finished.
TEST_F(RulesTest, AHitSendsTheStoneToItsBarAndTheMoveFollows) {
    struct Case {
        const char* name;
        position before;
        int from, to;
        bool hit;
        position after;
        int mypips, yourpips;   // the counts the win test sees
    } cases[] = {
        {"YOU hits onto ME's bar of one",
         lay({{10, 1, ME}, {8, 2, YOU}, {25, 1, ME}, {27, 5, ME}, {26, 4, YOU}}, YOU), 8, 10, true,
         lay({{10, 1, YOU}, {8, 1, YOU}, {25, 2, ME}, {27, 5, ME}, {26, 4, YOU}}, YOU), 50, 32},
        {"ME hits onto YOU's empty bar", lay({{10, 1, YOU}, {12, 1, ME}, {1, 1, YOU}}, ME), 12, 10,
         true, lay({{0, 1, YOU}, {10, 1, ME}, {1, 1, YOU}}, ME), 10, 49},
        {"ME onto an empty point", lay({{12, 1, ME}, {1, 1, YOU}}, ME), 12, 9, false,
         lay({{9, 1, ME}, {1, 1, YOU}}, ME), 9, 24},
        {"ME onto its own point", lay({{12, 2, ME}, {9, 1, ME}, {1, 1, YOU}}, ME), 12, 9, false,
         lay({{12, 1, ME}, {9, 2, ME}, {1, 1, YOU}}, ME), 30, 24},
    };
    for (const Case& c : cases) {
        position pos = c.before;
        const moveresult r = applymove(pos, c.from, c.to);
        EXPECT_TRUE(r.moved) << c.name;
        EXPECT_EQ(r.hit, c.hit) << c.name;
        EXPECT_EQ(r.winner, 0) << c.name;
        EXPECT_EQ(r.far, 0) << c.name;
        EXPECT_EQ(pos, c.after) << c.name;
        EXPECT_EQ(mypips(pos), c.mypips) << c.name;
        EXPECT_EQ(yourpips(pos), c.yourpips) << c.name;
    }
}

TEST_F(RulesTest, MovesTheTableNeverOffersAreIgnored) {
    const position before = lay({{6, 2, ME}, {20, 1, YOU}}, ME, 1, 2);
    // Out of the board, from an empty point, from the other side's stone.
    for (const auto& m : {std::pair{-1, 5}, std::pair{6, 28}, std::pair{28, 5}, std::pair{6, -1},
                          std::pair{7, 5}, std::pair{20, 18}}) {
        position pos = before;
        const moveresult r = applymove(pos, m.first, m.second);
        EXPECT_FALSE(r.moved) << m.first << "-" << m.second;
        EXPECT_FALSE(r.hit) << m.first << "-" << m.second;
        EXPECT_EQ(r.winner, 0) << m.first << "-" << m.second;
        EXPECT_EQ(pos, before) << m.first << "-" << m.second;
    }
}

// The end of a game: the move that bears off a side's last stone returns the winner and the
// loser's furthest stone, ME's count taken first.
TEST_F(RulesTest, TheLastStoneOffReturnsTheWinnerWithTheLosersFurthest) {
    struct Case {
        const char* name;
        position before;
        int from, to;
        int winner, far;
    } cases[] = {
        {"ME off, YOU five from home on 20",
         lay({{2, 1, ME}, {27, 14, ME}, {20, 3, YOU}, {26, 12, YOU}}, ME), 2, 27, ME, 5},
        {"YOU off, ME on its bar",
         lay({{25, 1, ME}, {27, 14, ME}, {24, 1, YOU}, {26, 14, YOU}}, YOU), 24, 26, YOU, 25},
        {"YOU off, ME all home",
         lay({{3, 2, ME}, {27, 13, ME}, {23, 1, YOU}, {26, 14, YOU}}, YOU), 23, 26, YOU, 3},
        {"nobody off",
         lay({{2, 1, ME}, {27, 14, ME}, {24, 1, YOU}, {26, 14, YOU}}, ME), 2, 1, 0, 0},
        {"last but one off",
         lay({{2, 2, ME}, {27, 13, ME}, {24, 1, YOU}, {26, 14, YOU}}, ME), 2, 27, 0, 0},
        // Both counts 0 (no game gets there): ME's is the one that is taken.
        {"both off", lay({{27, 15, ME}, {24, 1, YOU}, {26, 14, YOU}}, YOU), 24, 26, ME, 0},
    };
    for (const Case& c : cases) {
        position pos = c.before;
        const moveresult r = applymove(pos, c.from, c.to);
        EXPECT_TRUE(r.moved) << c.name;
        EXPECT_FALSE(r.hit) << c.name;
        EXPECT_EQ(r.winner, c.winner) << c.name;
        EXPECT_EQ(r.far, c.far) << c.name;
    }
}

}  // namespace
