/*
 * Checks the move table, the helpers for distance, contact and bearing off, and what a played or
 * described move does to the board, the prompt line and the sound. The table cases run as a
 * parameterized suite: a position and dice go into the model's shared globals, computemoves fills
 * movetable, and all 56 cells are compared. The other tests set up stones, call one function or a
 * short series, and read back the globals, screen row 22 or the recorded tones. Since that state
 * is global, a test must set what it relies on before the call.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/endgame.h"
#include "game/entry.h"
#include "playsupport.h"

using namespace game;

using RulesTest = PlayTest;

// One filled cell of the move table: row 0 belongs to die1, row 1 to die2. With dice 3 and 6, {1,
// 0, 6} is a stone entering from bar 0 on point 6.
struct Entry {
    int row, from, to;
};

// Indices 1 to 24 are points, 0 and 25 the bars of YOU and ME, 26 and 27 their trays. YOU moves
// upward and ME downward.
struct TableCase {
    const char* name;
    int side;
    int die1, die2;
    std::vector<Stack> stacks;
    std::vector<Entry> moves;   // every legal entry; all others must be NOMOVE
    // The row whose die is already spent. NOMOVE leaves both open; the last case passes 0, so 1 to
    // 2 must be missing although point 2 is empty.
    int usedrow = NOMOVE;
};

class MoveTableTest : public PlayTest, public ::testing::WithParamInterface<TableCase> {};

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
    // Starting from NOMOVE everywhere makes an extra move fail just as a missing one does.
    for (auto& row : expected)
        for (auto& e : row) e = NOMOVE;
    for (const Entry& e : c.moves) expected[e.row][e.from] = static_cast<short>(e.to);
    for (int r = 0; r < 2; ++r)
        for (int p = 0; p < 28; ++p)
            EXPECT_EQ(movetable[r][p], expected[r][p]) << "row " << r << " from " << p;
    // allblocked has to agree with the table, as in YouBothEntriesHeld, where ME holds both 3 and
    // 6.
    EXPECT_EQ(allblocked(), c.moves.empty() ? 1 : 0);
}

// The case names become test names, so they must be unique and free of blanks.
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

// The distance is the index for ME and 25 - index for YOU; a bar counts 25 and a tray 0. In the
// last case ME's rear stone on 12 gives 12, and YOU's on 18 gives 7.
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
        for (const Stack& s : c.stacks) board[s.p] = {short(s.n), short(s.side), 0, 0, 0, 0};
        EXPECT_EQ(furthest(ME), c.me);
        EXPECT_EQ(furthest(YOU), c.you);
    }
}

// A race needs ME's stones below YOU's: 10 against 11 has passed, 10 against 9 has not. A stone on
// a bar still means contact, even in my_bar, where YOU has borne off everything.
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
        // A stack of no stones is skipped; writing it would clear the ME stone just put on point
        // 10 in the second case.
        for (const Stack& s : c.stacks)
            if (s.n) board[s.p] = {short(s.n), short(s.side), 0, 0, 0, 0};
        EXPECT_EQ(nocontact(), c.nocontact) << c.name;
        EXPECT_EQ(meinhome(), c.meinhome) << c.name;
    }
}

// An exact die is barred only while a stone stands outside home, a larger one also when the stone
// is not the furthest. From 22 the distance is 3, so a 5 is allowed with far 3 and barred with far
// 4.
TEST_F(RulesTest, BearOffBarredByDistance) {
    // from, die, far -> barred
    const int cases[][4] = {{6, 6, 6, 0}, {4, 6, 4, 0}, {4, 6, 5, 1}, {4, 2, 4, 0},
                            {3, 3, 7, 1}, {19, 6, 6, 0}, {22, 5, 3, 0}, {22, 5, 4, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(bearoffbarred(c[0], c[1], c[2]), c[3]) << c[0] << " " << c[1] << " " << c[2];
}

TEST_F(RulesTest, HitSendsTheBlotToItsBarWithTheJingle) {
    // ME already has a stone on the bar, so the hit must add to it: 1 becomes 2.
    position({{10, 1, ME}, {8, 2, YOU}, {25, 1, ME}});
    tomove = YOU;
    movesleft = 2;
    slat::tone = 1;
    applymove(8, 10);
    EXPECT_EQ(board[10].stones, 1);
    EXPECT_EQ(board[10].owner, YOU);
    EXPECT_EQ(board[8].stones, 1);
    EXPECT_EQ(board[25].stones, 2);
    EXPECT_EQ(board[25].owner, ME);
    EXPECT_EQ(movesleft, 1);
    // DRAVELIN's jingle is the falling one, first note 392 Hz.
    ASSERT_FALSE(machine.tones.empty());
    EXPECT_EQ(machine.tones.front().hz, 392u);
    EXPECT_EQ(machine.tones.front().count, 4000u);
}

TEST_F(RulesTest, HitIsSilentWithTonesOff) {
    position({{10, 1, YOU}, {12, 1, ME}, {1, 1, YOU}});
    tomove = ME;
    movesleft = 1;
    applymove(12, 10);
    EXPECT_EQ(board[0].stones, 1);
    EXPECT_EQ(board[0].owner, YOU);
    // An emptied point must lose its owner along with its last stone.
    EXPECT_EQ(board[12].stones, 0);
    EXPECT_EQ(board[12].owner, 0);
    EXPECT_TRUE(machine.tones.empty());
}

TEST_F(RulesTest, LastStoneOffEndsTheGameWithoutReturning) {
    position({{2, 1, ME}, {27, 14, ME}, {20, 3, YOU}, {26, 12, YOU}});
    tomove = ME;
    movesleft = 2;
    // This 27 is the ESC key, not the tray. It is queued first because the end of the game waits
    // for a key inside applymove.
    machine.key(27);
    bool returned = false;
    try {
        applymove(2, 27);
        returned = true;
    } catch (const LeaveGame&) {
    }
    EXPECT_FALSE(returned);
    EXPECT_EQ(line(22), "I win!");
    EXPECT_EQ(myscore, 1);
}

TEST_F(RulesTest, RecordMoveChirpsDescribesAndMarksTheUsedDie) {
    position({{25, 1, ME}, {13, 2, ME}, {1, 2, YOU}});
    tomove = ME;
    slat::tone = 1;
    setprompt("I move");
    movesleft = 2;
    usedrow = NOMOVE;
    recordmove(25, 19, 1);
    EXPECT_EQ(usedrow, 1);   // the first move of the pair uses up its die
    recordmove(13, 7, 0);
    EXPECT_EQ(usedrow, 0);
    // ME's points are shown as 25 - index, so 13 to 7 reads 12 to 18.
    EXPECT_EQ(line(22), "I move Bar to 6, 12 to 18,");
    // chirplow before, chirphigh after each move: 392, ..., then 466, ...
    ASSERT_EQ(machine.tones.size(), 24u);
    // Two moves at twelve notes make the 24: the low chirp fills 0 to 5, the high one 6 to 11.
    EXPECT_EQ(machine.tones[0].hz, 392u);
    EXPECT_EQ(machine.tones[6].hz, 466u);
    EXPECT_EQ(machine.tones[11].hz, 1865u);
}

TEST_F(RulesTest, DescribeMoveUsesThePlayersNumbering) {
    const struct {
        int from, to;
        const char* text;
    } cases[] = {{3, 27, " 22 to Home,"}, {25, 22, " Bar to 3,"}, {24, 18, " 1 to 7,"}};
    for (const auto& c : cases) {
        // describemove appends, so the text of the case before has to go first.
        promptbuf[0] = '\0';
        describemove(c.from, c.to);
        EXPECT_STREQ(promptbuf, c.text);
        EXPECT_EQ(line(22), std::string(c.text));
    }
}

TEST_F(RulesTest, DescribeMoveNeverOverrunsThePromptBuffer) {
    // This leaves room for four characters and the terminator: the first call is cut to " 1 t" and
    // the other nine add nothing.
    std::memset(promptbuf, 'x', PROMPTBYTES - 5);
    promptbuf[PROMPTBYTES - 5] = '\0';
    for (int n = 0; n < 10; ++n) describemove(24, 18);
    EXPECT_EQ(std::strlen(promptbuf), std::size_t(PROMPTBYTES - 1));
    EXPECT_EQ(std::string(promptbuf).substr(PROMPTBYTES - 5), " 1 t");
}

TEST_F(RulesTest, SaveAndRestoreCoverStonesOwnersBarsAndTrays) {
    setupgame();
    board[0] = {2, YOU, board[0].col, board[0].row, 0, 0};
    saveboard();
    // Restoring must therefore both refill points and empty 5 and 27, which held nothing when the
    // board was saved.
    position({{27, 15, ME}, {5, 15, YOU}});
    restoreboard();
    EXPECT_EQ(board[0].stones, 2);
    EXPECT_EQ(board[1].stones, 2);
    EXPECT_EQ(board[1].owner, YOU);
    EXPECT_EQ(board[24].owner, ME);
    EXPECT_EQ(board[27].stones, 0);
    EXPECT_EQ(board[5].stones, 0);
    EXPECT_EQ(board[1].col, 68);   // coordinates are not part of the copy
}
