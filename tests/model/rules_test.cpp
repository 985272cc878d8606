// The rules of one stone: the move table, the distances and the contact tests, bearing off,
// hits and the end of a game as the hooks see them, and the copy a turn is taken back to.
#include <string>
#include <vector>

#include "modelfixture.h"

namespace {

using namespace model;
using Log = std::vector<std::string>;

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

class MoveTableTest : public ModelTest, public ::testing::WithParamInterface<TableCase> {};

// computemoves takes its input from the model's globals, so side, dice and used row are all set
// before the call. Comparing all 2 * 28 entries makes an extra move fail just as a missing one
// does.
TEST_P(MoveTableTest, HoldsExactlyTheLegalMoves) {
    const TableCase& c = GetParam();
    for (auto& pt : board) pt.stones = pt.owner = 0;
    for (const Stack& s : c.stacks) {
        board[s.p].stones = static_cast<short>(s.n);
        board[s.p].owner = static_cast<short>(s.side);
    }
    tomove = c.side;
    die1 = c.die1;
    die2 = c.die2;
    usedrow = c.usedrow;
    computemoves();
    short expected[2][28];
    for (auto& row : expected)
        for (auto& e : row) e = NOMOVE;
    for (const Entry& e : c.moves) expected[e.row][e.from] = static_cast<short>(e.to);
    for (int r = 0; r < 2; ++r)
        for (int p = 0; p < 28; ++p)
            EXPECT_EQ(movetable[r][p], expected[r][p]) << "row " << r << " from " << p;
    // allblocked reads as 1 exactly when neither row holds a move, as when both entry points are
    // held.
    EXPECT_EQ(allblocked(), c.moves.empty() ? 1 : 0);
}

// YOU moves up the board and ME down. With a 5, ME's stone on 4 may bear off as the rearmost, but
// the one on 2 may not. A single stone on 7 stops all bearing off, so the 6 can only play 7 to 1.
// With 1 and 2, YOU's stones on point 1 cannot land on 2, held by two stones, but may hit the
// single stone on 3.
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
        TableCase{"UsedRowStaysEmpty", YOU, 1, 2, {{1, 2, YOU}}, {{1, 1, 3}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The distance is the point number for ME and 25 less it for YOU, so a stone on either bar is 25
// away. In the last case YOU's stone on 18 gives 7. Stones in the trays do not count, and a side
// with nothing left on the board gives 0.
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
        for (auto& pt : board) pt.stones = pt.owner = 0;
        // This replaces the whole entry, screen place included; SetUp lays the coordinates again
        // before the next test.
        for (const Stack& s : c.stacks) board[s.p] = {short(s.n), short(s.side), 0, 0, 0, 0};
        EXPECT_EQ(furthest(ME), c.me);
        EXPECT_EQ(furthest(YOU), c.you);
    }
}

// In these cases contact is over when the two furthest distances add up to less than 25: ME on 10
// and YOU on 11 give 10 + 14 = 24, while ME on 11 and YOU on 10 give 11 + 15 = 26. ME on its bar
// still counts as contact when YOU has borne everything off. meinhome holds up to a distance of 6.
TEST_F(RulesTest, ContactAndHomeAtTheirEdges) {
    struct Case {
        const char* name;
        std::vector<Stack> stacks;
        int nocontact, meinhome;
    } cases[] = {
        {"passed", {{10, 1, ME}, {11, 1, YOU}}, 1, 0},
        {"sameline", {{10, 1, ME}, {10 + 0, 0, 0}, {9, 1, YOU}}, 0, 0},
        {"adjacent_wrong_way", {{11, 1, ME}, {10, 1, YOU}}, 0, 0},
        {"home_at_six", {{6, 1, ME}, {7, 1, YOU}}, 1, 1},
        {"seven_not_home", {{7, 1, ME}, {8, 1, YOU}}, 1, 0},
        {"my_bar", {{25, 1, ME}, {26, 15, YOU}}, 0, 0},
        {"your_bar", {{1, 1, ME}, {0, 1, YOU}}, 0, 1},
        {"you_all_off", {{3, 1, ME}, {26, 15, YOU}}, 1, 1},
    };
    for (const auto& c : cases) {
        for (auto& pt : board) pt.stones = pt.owner = 0;
        // Entries without stones are skipped, since the empty one for point 10 would otherwise
        // wipe out the stone just laid there.
        for (const Stack& s : c.stacks)
            if (s.n) board[s.p] = {short(s.n), short(s.side), 0, 0, 0, 0};
        EXPECT_EQ(nocontact(), c.nocontact) << c.name;
        EXPECT_EQ(meinhome(), c.meinhome) << c.name;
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

// A hit: the hook first, while the stone still stands, then the point emptied and the bar
// filled, then the move itself and the two pip counts of the win test.
TEST_F(RulesTest, AHitCallsItsHookBeforeTheStonesMoveAndTheWinTestFollows) {
    position({{10, 1, ME}, {8, 2, YOU}, {25, 1, ME}, {27, 5, ME}, {26, 4, YOU}});
    recordhooks();
    tomove = YOU;
    movesleft = 2;
    applymove(8, 10);
    // The hit entry names the point, the side that was hit and the stones still on it. Afterwards
    // ME has two stones on the bar, 2 * 25 = 50, and YOU has 17 + 15 = 32.
    EXPECT_EQ(events, (Log{"hit 10 1 1", "point 10 0/0", "point 25 2/1", "point 8 1/2",
                           "point 10 1/2", "pips 1 50", "pips 2 32"}));
    EXPECT_EQ(movesleft, 1);
}

// SetUp has dropped the hooks, so the model itself must move the hit stone. The point left empty
// loses its owner as well.
TEST_F(RulesTest, WithoutHooksAHitStillSendsTheStoneToItsBar) {
    position({{10, 1, YOU}, {12, 1, ME}, {1, 1, YOU}});
    tomove = ME;
    movesleft = 1;
    applymove(12, 10);
    EXPECT_EQ(board[0].stones, 1);
    EXPECT_EQ(board[0].owner, YOU);
    EXPECT_EQ(board[10].owner, ME);
    EXPECT_EQ(board[12].stones, 0);
    EXPECT_EQ(board[12].owner, 0);
    EXPECT_EQ(movesleft, 0);
}

// In turn: a source below the table, a destination above it, an empty source, and a stone of the
// side not on turn. Each must return before any hook is called or a move is used up.
TEST_F(RulesTest, MovesTheTableNeverOffersAreIgnored) {
    position({{6, 2, ME}, {20, 1, YOU}});
    recordhooks();
    tomove = ME;
    movesleft = 2;
    for (const auto& m : {std::pair{-1, 5}, std::pair{6, 28}, std::pair{7, 5}, std::pair{20, 18}})
        applymove(m.first, m.second);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(movesleft, 2);
    EXPECT_EQ(board[6].stones, 2);
}

// The end of a game: the first count that is 0 calls the win hook with the loser's furthest,
// and the other count is then not taken.
TEST_F(RulesTest, TheLastStoneOffCallsTheWinHookWithTheLosersFurthest) {
    struct Case {
        const char* name;
        std::vector<Stack> stacks;
        Log heard;
    } cases[] = {
        {"ME off, YOU five from home on 20", {{27, 15, ME}, {20, 3, YOU}, {26, 12, YOU}},
         {"pips 1 0", "win 1 5"}},
        {"YOU off, ME on its bar", {{25, 1, ME}, {27, 14, ME}, {26, 15, YOU}},
         {"pips 1 25", "pips 2 0", "win 2 25"}},
        {"nobody off", {{2, 1, ME}, {27, 14, ME}, {24, 1, YOU}, {26, 14, YOU}},
         {"pips 1 2", "pips 2 1"}},
    };
    for (const Case& c : cases) {
        for (auto& pt : board) pt.stones = pt.owner = 0;
        for (const Stack& s : c.stacks) board[s.p] = {short(s.n), short(s.side), 0, 0, 0, 0};
        recordhooks();
        events.clear();
        // ME is counted first, so its win leaves no entry for YOU's pips. YOU's three stones on 20
        // are 25 - 20 = 5 from home, which is the far value handed on.
        checkwin();
        EXPECT_EQ(events, c.heard) << c.name;
    }
}

// ME has no pips left, so the win is found with no hook to call; coming back from checkwin is the
// whole test.
TEST_F(RulesTest, WithoutAWinHookCheckwinReturns) {
    position({{27, 15, ME}, {1, 15, YOU}});
    checkwin();
    SUCCEED();
}

TEST_F(RulesTest, SaveAndRestoreCoverStonesOwnersBarsAndTrays) {
    position({{1, 2, YOU}, {12, 5, YOU}, {17, 3, YOU}, {19, 5, YOU},
              {24, 2, ME}, {13, 5, ME}, {8, 3, ME}, {6, 5, ME}});
    board[0] = {2, YOU, board[0].col, board[0].row, 0, 0};
    saveboard();
    // The position in between fills 27 and 5, which the copy holds as empty, so restoring must
    // clear points as well as fill them.
    position({{27, 15, ME}, {5, 15, YOU}});
    recordhooks();
    restoreboard();
    EXPECT_EQ(board[0].stones, 2);
    EXPECT_EQ(board[1].stones, 2);
    EXPECT_EQ(board[1].owner, YOU);
    EXPECT_EQ(board[24].owner, ME);
    EXPECT_EQ(board[27].stones, 0);
    EXPECT_EQ(board[5].stones, 0);
    EXPECT_EQ(board[1].col, 68);   // coordinates are not part of the copy
    EXPECT_TRUE(events.empty()) << "the caller redraws";
}

}  // namespace
