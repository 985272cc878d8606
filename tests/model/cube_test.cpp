// The computer's judgement of a position for the cube: the race count with its rounding and
// its corrections, and the pip rule in contact.
#include <string>
#include <vector>

#include "model/cube.h"
#include "modelfixture.h"

namespace {

using namespace model;

using CubeTest = ModelTest;

struct RaceCase {
    const char* name;
    std::vector<Stack> stacks;
    int verdict;
};

class RaceVerdictTest : public ModelTest, public ::testing::WithParamInterface<RaceCase> {};

// e is what ME still needs, l what YOU needs; each name says how they come out.
TEST_P(RaceVerdictTest, CountsWhatEachSideStillNeeds) {
    const RaceCase& c = GetParam();
    for (auto& pt : board) pt.stones = pt.owner = 0;
    for (const Stack& s : c.stacks) board[s.p] = {short(s.n), short(s.side), 0, 0, 0, 0};
    ASSERT_EQ(nocontact(), 1);
    EXPECT_EQ(cubeverdict(), c.verdict);
}

INSTANTIATE_TEST_SUITE_P(
    Races, RaceVerdictTest,
    ::testing::Values(
        // Both home: stones left, YOU's less two, odd counts rounded up.
        RaceCase{"HomeYouOddRoundsUpToMeet_e4_l3to4",
                 {{3, 4, ME}, {27, 11, ME}, {20, 5, YOU}, {26, 10, YOU}}, 1},
        RaceCase{"HomeMeOddRoundsUpPastYou_e5to6_l4",
                 {{3, 5, ME}, {27, 10, ME}, {20, 6, YOU}, {26, 9, YOU}}, 0},
        RaceCase{"HomeBothEven_e4_l4", {{3, 4, ME}, {27, 11, ME}, {20, 6, YOU}, {26, 9, YOU}}, 1},
        // Stones on point 6 count for both, whoever owns them (points 24 and 1 held, so that
        // no correction below applies).
        RaceCase{"PointSixForBoth_e4plus2_l5plus2less2to6",
                 {{6, 2, ME}, {1, 2, ME}, {27, 11, ME}, {24, 1, YOU}, {20, 4, YOU},
                  {26, 10, YOU}},
                 1},
        // A stone outside: two units per 8 pips, plus one, each side rounded up.
        RaceCase{"PipsYouOddRoundsUp_e3to4_l5less2to4",
                 {{10, 1, ME}, {1, 1, ME}, {27, 13, ME}, {24, 1, YOU}, {17, 2, YOU},
                  {26, 12, YOU}},
                 1},
        // Over 4 with the rearmost over 3 from home and the far point empty: one more.
        RaceCase{"MyEmptyTwentyFourAddsOne_e5to6to7_l6",
                 {{5, 4, ME}, {1, 1, ME}, {27, 10, ME}, {20, 8, YOU}, {26, 7, YOU}}, 0},
        RaceCase{"BothCornersEmptyAddOneEach_e6to7_l6to7",
                 {{5, 5, ME}, {27, 10, ME}, {20, 8, YOU}, {26, 7, YOU}}, 1},
        // YOU within 3 pips of home with under 3 left to bear off: never.
        RaceCase{"YouNearlyOff", {{5, 2, ME}, {27, 13, ME}, {23, 2, YOU}, {26, 13, YOU}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CubeTest, RaceWithBothHomeCountsStonesLeft) {
    // ME 5 stones left, YOU 6; point 6 empty; points 24 and 1 occupied: e = 6, l = 4.
    position({{1, 1, ME}, {5, 4, ME}, {27, 10, ME}, {24, 1, YOU}, {20, 5, YOU}, {26, 9, YOU}});
    ASSERT_EQ(nocontact(), 1);
    EXPECT_EQ(cubeverdict(), 0);
    // The same race the other way round: ME needs less than YOU.
    position({{1, 1, ME}, {27, 14, ME}, {24, 1, YOU}, {20, 5, YOU}, {26, 9, YOU}});
    EXPECT_EQ(cubeverdict(), 1);
}

TEST_F(CubeTest, RaceWithAStoneOutsideUsesPipCounts) {
    // ME 10 pips (e = 2*1+1 -> 4), YOU 40 pips (l = 2*5+1-2 -> 10).
    position({{10, 1, ME}, {27, 14, ME}, {17, 5, YOU}, {26, 10, YOU}});
    EXPECT_EQ(cubeverdict(), 1);
    position({{10, 4, ME}, {27, 11, ME}, {23, 1, YOU}, {26, 14, YOU}});
    EXPECT_EQ(cubeverdict(), 0);
}

TEST_F(CubeTest, ContactAcceptsUpToTwentyThreePipsBehind) {
    struct Case {
        const char* name;
        std::vector<Stack> stacks;
        int verdict;
    } cases[] = {
        // YOU 24 pips; ME 47 and 48.
        {"behind23", {{1, 1, YOU}, {13, 3, ME}, {8, 1, ME}}, 1},
        {"behind24", {{1, 1, YOU}, {13, 3, ME}, {9, 1, ME}}, 0},
        // A stone of ME in YOU's home board while YOU is within 11 pips: only 3 behind.
        {"backstone3", {{20, 1, ME}, {14, 1, YOU}, {19, 1, YOU}}, 1},
        {"backstone4", {{20, 1, ME}, {1, 1, ME}, {14, 1, YOU}, {19, 1, YOU}}, 0},
        {"backstone_far_behind", {{20, 3, ME}, {14, 1, YOU}, {19, 1, YOU}}, 0},
        // YOU 12 pips from home: back to the 24-pip rule.
        {"you_twelve_out", {{20, 1, ME}, {1, 1, ME}, {13, 1, YOU}, {19, 1, YOU}}, 1},
    };
    for (const Case& c : cases) {
        for (auto& pt : board) pt.stones = pt.owner = 0;
        for (const Stack& s : c.stacks) board[s.p] = {short(s.n), short(s.side), 0, 0, 0, 0};
        ASSERT_EQ(nocontact(), 0) << c.name;
        EXPECT_EQ(cubeverdict(), c.verdict) << c.name;
        EXPECT_EQ(contactverdict(), c.verdict) << c.name;
    }
}

// Both verdicts take the pip counts through the model, so a shown count stays current.
TEST_F(CubeTest, VerdictsReportTheirPipCounts) {
    recordhooks();
    position({{1, 1, YOU}, {13, 3, ME}, {8, 1, ME}});
    cubeverdict();
    EXPECT_EQ(events, (std::vector<std::string>{"pips 1 47", "pips 2 24"}));
}

}  // namespace
