// The computer's judgement of a position for the cube: the race count with its rounding and
// its corrections, the pip rule in contact and where each of its two margins applies, and when
// the judgement counts the pips.
#include <ostream>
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

// A failing case is named, not dumped as bytes.
void PrintTo(const RaceCase& c, std::ostream* os) { *os << c.name; }

class RaceVerdictTest : public ModelTest, public ::testing::WithParamInterface<RaceCase> {};

// e is what ME still needs, l what YOU needs; each name says how they come out.
TEST_P(RaceVerdictTest, CountsWhatEachSideStillNeeds) {
    const RaceCase& c = GetParam();
    const position pos = lay(c.stacks);
    ASSERT_EQ(nocontact(pos), 1);
    EXPECT_EQ(cubeverdict(pos), c.verdict);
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
    position pos =
        lay({{1, 1, ME}, {5, 4, ME}, {27, 10, ME}, {24, 1, YOU}, {20, 5, YOU}, {26, 9, YOU}});
    ASSERT_EQ(nocontact(pos), 1);
    EXPECT_EQ(cubeverdict(pos), 0);
    // The same race the other way round: ME needs less than YOU.
    pos = lay({{1, 1, ME}, {27, 14, ME}, {24, 1, YOU}, {20, 5, YOU}, {26, 9, YOU}});
    EXPECT_EQ(cubeverdict(pos), 1);
}

TEST_F(CubeTest, RaceWithAStoneOutsideUsesPipCounts) {
    // ME 10 pips (e = 2*1+1 -> 4), YOU 40 pips (l = 2*5+1-2 -> 10).
    EXPECT_EQ(cubeverdict(lay({{10, 1, ME}, {27, 14, ME}, {17, 5, YOU}, {26, 10, YOU}})), 1);
    EXPECT_EQ(cubeverdict(lay({{10, 4, ME}, {27, 11, ME}, {23, 1, YOU}, {26, 14, YOU}})), 0);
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
        const position pos = lay(c.stacks);
        ASSERT_EQ(nocontact(pos), 0) << c.name;
        EXPECT_EQ(cubeverdict(pos), c.verdict) << c.name;
        EXPECT_EQ(contactverdict(pos), c.verdict) << c.name;
    }
}

// Which margin applies in contact: 24 pips unless ME's rearmost stone is over 18 from home and
// YOU's within 11, then 4.  Each position trails by 10 pips, which the 24-pip margin accepts and
// the 4-pip margin refuses, so the verdict shows the margin chosen.  One side's rearmost stone
// stands at 11, 12, 13 (YOU) or 17, 18, 19 (ME) while the other side's keeps its clause false.
TEST_F(CubeTest, TheMarginOfContactChangesAtTwelveAndNineteen) {
    struct Case {
        int youfar, mefar;
        std::vector<Stack> stacks;
        int margin;    // the rule that applies
        int verdict;   // what it gives at 10 pips behind
    } cases[] = {
        // ME's rearmost on 20, over 18 out: YOU's decides.
        {11, 20, {{20, 1, ME}, {1, 1, ME}, {14, 1, YOU}}, 4, 0},
        {12, 20, {{20, 1, ME}, {2, 1, ME}, {13, 1, YOU}}, 24, 1},
        {13, 20, {{20, 1, ME}, {3, 1, ME}, {12, 1, YOU}}, 24, 1},
        // YOU's rearmost on 14, within 11: ME's decides.
        {11, 17, {{17, 1, ME}, {4, 1, ME}, {14, 1, YOU}}, 24, 1},
        {11, 18, {{18, 1, ME}, {3, 1, ME}, {14, 1, YOU}}, 24, 1},
        {11, 19, {{19, 1, ME}, {2, 1, ME}, {14, 1, YOU}}, 4, 0},
    };
    for (const Case& c : cases) {
        const position pos = lay(c.stacks);
        const std::string name = "you " + std::to_string(c.youfar) + " me " +
                                 std::to_string(c.mefar) + " margin " + std::to_string(c.margin);
        ASSERT_EQ(furthest(pos, YOU), c.youfar) << name;
        ASSERT_EQ(furthest(pos, ME), c.mefar) << name;
        ASSERT_EQ(mypips(pos) - yourpips(pos), 10) << name;
        ASSERT_EQ(nocontact(pos), 0) << name;
        EXPECT_EQ(contactverdict(pos), c.verdict) << name;
        EXPECT_EQ(cubeverdict(pos), c.verdict) << name;
    }
}

// The verdict counts both sides' pips in contact and in a race with a stone outside a home
// board; not when both are home, nor when YOU is about to finish (that is judged first).
TEST_F(CubeTest, VerdictCountsPipsInContactAndInALongRace) {
    struct Case {
        const char* name;
        std::vector<Stack> stacks;
        bool counts;
    } cases[] = {
        {"contact", {{1, 1, YOU}, {13, 3, ME}, {8, 1, ME}}, true},
        {"contact_on_my_bar", {{25, 1, ME}, {27, 14, ME}, {24, 1, YOU}, {26, 14, YOU}}, true},
        {"both_home", {{6, 3, ME}, {27, 12, ME}, {19, 3, YOU}, {26, 12, YOU}}, false},
        {"my_stone_on_seven", {{7, 1, ME}, {27, 14, ME}, {19, 3, YOU}, {26, 12, YOU}}, true},
        {"your_stone_on_eighteen", {{6, 3, ME}, {27, 12, ME}, {18, 1, YOU}, {26, 14, YOU}}, true},
        // YOU has 2 left within 3 pips: decided without counting, even with ME far out.
        {"you_nearly_off", {{10, 1, ME}, {27, 14, ME}, {22, 2, YOU}, {26, 13, YOU}}, false},
        // Three left, or one 4 pips out: not nearly off, so ME's stone outside counts.
        {"you_three_left", {{10, 1, ME}, {27, 14, ME}, {22, 3, YOU}, {26, 12, YOU}}, true},
        {"you_four_out", {{10, 1, ME}, {27, 14, ME}, {21, 1, YOU}, {26, 14, YOU}}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(verdictcountspips(lay(c.stacks)), c.counts) << c.name;
}

}  // namespace
