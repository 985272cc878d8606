// The board tests and the single-move and pair rules, each against small positions at its edges.
#include <string>
#include <vector>

#include "opponent/position.h"

using model::ME;
using model::YOU;
using namespace opponent;

namespace {

struct BoardCase {
    const char* what;
    std::vector<OpponentTest::stack> stacks;
    int (*test)(const thinker&);
    int expected;
};

class BoardTests : public OpponentTest {
protected:
    // The rules read the thinker's board alone: no dice, no table.
    static thinker on(const std::vector<stack>& stacks) {
        thinker t;
        t.pos = layout(stacks);
        return t;
    }
};

TEST_F(BoardTests, CountsBlotsAndMadePoints) {
    const BoardCase cases[] = {
        {"three blots of mine", {{3, 1}, {11, 1}, {24, 1}}, manyblots, 1},
        {"two blots of mine", {{3, 1}, {11, 1}, {12, 2}}, manyblots, 0},
        {"your blots and my bar are not my blots", {{3, 1}, {11, 1}, {25, 1}, {5, -1}}, manyblots, 0},
        {"three of your blots from 18 up", {{18, -1}, {21, -1}, {24, -1}}, yourblots, 1},
        {"a blot on 17 is outside", {{17, -1}, {21, -1}, {24, -1}}, yourblots, 0},
        {"made points do not count as blots", {{18, -1}, {21, -2}, {24, -1}}, yourblots, 0},
        {"five of 4..9 made", {{4, 2}, {5, 2}, {6, 2}, {8, 3}, {9, 2}}, strongboard, 1},
        {"four of 4..9 made and blots", {{4, 2}, {5, 2}, {8, 2}, {9, 2}, {6, 1}, {7, 1}}, strongboard, 0},
        {"four home points and one home blot", {{1, 2}, {2, 2}, {3, 2}, {6, 2}, {5, 1}}, strongboard, 1},
        {"four home points and two home blots", {{1, 2}, {2, 2}, {3, 2}, {6, 2}, {5, 1}, {4, 1}}, strongboard, 0},
        {"three home points", {{1, 2}, {2, 2}, {3, 2}}, strongboard, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.test(on(c.stacks)), c.expected) << c.what;
}

TEST_F(BoardTests, ShotDistanceLooksBelowOnly) {
    struct Case {
        const char* what;
        std::vector<stack> stacks;
        int p, expected;
    };
    const Case cases[] = {
        {"nearest of two below", {{3, -2}, {7, -1}}, 10, 3},
        {"a stone above does not count", {{11, -1}}, 10, 7},
        {"your bar does not count", {{0, -1}}, 10, 7},
        {"my own stones do not count", {{9, 2}}, 10, 7},
        {"far below", {{1, -1}}, 20, 19},
        {"down to point 1", {{1, -2}}, 2, 1},
        {"nothing below point 1", {{1, -2}}, 1, 7},
        {"a stone borne off is never in range", {{1, -2}, {26, -3}}, 27, 7},
    };
    for (const auto& c : cases) EXPECT_EQ(shotdistance(on(c.stacks), c.p), c.expected) << c.what;
}

TEST_F(BoardTests, LeavesShotAndEntryZone) {
    struct Case {
        const char* what;
        std::vector<stack> stacks;
        int (*test)(const thinker&, int);
        int p, expected;
    };
    const Case cases[] = {
        {"two on 12, you 6 below", {{12, 2}, {6, -2}}, leavesshot, 12, 1},
        {"two on 13 is too far back", {{13, 2}, {7, -2}}, leavesshot, 13, 0},
        {"three on 12 leave two", {{12, 3}, {6, -2}}, leavesshot, 12, 0},
        {"you 7 below is out of range", {{12, 2}, {5, -2}}, leavesshot, 12, 0},
        {"a hit on 6 is in the entry zone", {{6, -1}}, entryzone, 6, 1},
        {"your stone on the bar covers 1..6", {{0, -1}}, entryzone, 6, 1},
        {"but not 7", {{0, -1}}, entryzone, 7, 0},
        {"an empty 5 with your bar empty", {{5, 0}}, entryzone, 5, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.test(on(c.stacks), c.p), c.expected) << c.what;
}

// A rule sees only the source and the destination and reads the rest from the board. No dice are
// rolled for these rows, so from and to need not match a die, and the rules are not asked whether
// the move is legal.
struct RuleCase {
    const char* what;
    std::vector<OpponentTest::stack> stacks;
    moverule rule;
    int from, to, expected;
};

TEST_F(BoardTests, SingleMoveRules) {
    const RuleCase cases[] = {
        {"hitblot: a hit", {{10, 2}, {7, -1}}, hitblot, 10, 7, 1},
        {"hitblot: an empty point", {{10, 2}}, hitblot, 10, 7, 0},
        {"hitdeep: a hit on 18", {{20, 1}, {18, -1}}, hitdeep, 20, 18, 1},
        {"hitdeep: a hit on 17", {{20, 1}, {17, -1}}, hitdeep, 20, 17, 0},
        {"coverblot: from 8", {{8, 3}, {5, 1}}, coverblot, 8, 5, 1},
        {"coverblot: from 7", {{7, 3}, {5, 1}}, coverblot, 7, 5, 0},
        {"coverblot: your blot", {{8, 3}, {5, -1}}, coverblot, 8, 5, 0},
        {"coverblot: already made", {{8, 3}, {5, 2}}, coverblot, 8, 5, 0},
        {"safemove: out of range", {{13, 3}, {20, -2}}, safemove, 13, 10, 1},
        {"safemove: in range", {{13, 3}, {4, -2}}, safemove, 13, 10, 0},
        {"safemove: breaks a point", {{13, 2}, {20, -2}}, safemove, 13, 10, 0},
        {"safemove: onto my point", {{13, 3}, {10, 2}}, safemove, 13, 10, 0},
        {"safemove: entry zone", {{9, 3}, {0, -1}}, safemove, 9, 5, 0},
        {"safeshift: a lone stone", {{9, 1}, {3, -2}}, safeshift, 9, 6, 1},
        {"safeshift: onto my third", {{9, 3}, {6, 3}}, safeshift, 9, 6, 1},
        {"safeshift: onto my fourth", {{9, 3}, {6, 4}}, safeshift, 9, 6, 0},
        {"safeshift: leaves a shot", {{9, 2}, {6, 2}, {4, -2}}, safeshift, 9, 6, 0},
        {"slotpoint: a spare to an empty point", {{9, 3}}, slotpoint, 9, 6, 1},
        {"slotpoint: a lone stone", {{9, 1}}, slotpoint, 9, 6, 0},
        {"slotpoint: onto a blot", {{9, 3}, {6, 1}}, slotpoint, 9, 6, 0},
        {"slotpoint: entry zone", {{9, 3}, {0, -1}}, slotpoint, 9, 6, 0},
        {"slotpoint: leaves a shot", {{9, 2}, {4, -2}}, slotpoint, 9, 7, 0},
        {"fromoutfield: 10", {{10, 1}}, fromoutfield, 10, 5, 1},
        {"fromoutfield: 18", {{18, 1}}, fromoutfield, 18, 13, 1},
        {"fromoutfield: 9", {{9, 1}}, fromoutfield, 9, 4, 0},
        {"fromoutfield: 19", {{19, 1}}, fromoutfield, 19, 14, 0},
        {"toempty: bearing off into an empty tray", {{3, 1}}, toempty, 3, 27, 1},
        {"toempty: the tray holds a stone", {{3, 1}, {27, 1}}, toempty, 3, 27, 0},
        {"bearoff", {{3, 1}}, bearoff, 3, 27, 1},
        {"bearoff: not to 1", {{3, 1}}, bearoff, 3, 1, 0},
        {"fromback: 20", {{20, 1}}, fromback, 20, 15, 1},
        {"fromback: the bar", {{25, 1}}, fromback, 25, 20, 1},
        {"fromback: 19", {{19, 1}}, fromback, 19, 14, 0},
        {"crossquarter: 19 to 18", {{19, 1}}, crossquarter, 19, 18, 1},
        {"crossquarter: 18 to 13", {{18, 1}}, crossquarter, 18, 13, 0},
        {"crossquarter: 13 to 12", {{13, 1}}, crossquarter, 13, 12, 1},
        {"crossquarter: 12 to 7", {{12, 1}}, crossquarter, 12, 7, 0},
        {"crossquarter: 7 to 6", {{7, 1}}, crossquarter, 7, 6, 1},
        {"crossquarter: 6 to 1", {{6, 1}}, crossquarter, 6, 1, 0},
        {"raceshape: 11 to 9", {{11, 1}}, raceshape, 11, 9, 1},
        {"raceshape: 11 to 8", {{11, 1}}, raceshape, 11, 8, 1},
        {"raceshape: 12 to 9", {{12, 1}}, raceshape, 12, 9, 1},
        {"raceshape: 12 to 11", {{12, 1}}, raceshape, 12, 11, 1},
        {"raceshape: 10 to 7", {{10, 1}}, raceshape, 10, 7, 1},
        {"raceshape: 10 to 9", {{10, 1}}, raceshape, 10, 9, 0},
        {"raceshape: 13 to 9", {{13, 1}}, raceshape, 13, 9, 0},
        {"raceshape: 6 to 1", {{6, 1}}, raceshape, 6, 1, 0},
        {"raceshape: 6 to 4", {{6, 1}}, raceshape, 6, 4, 0},
        {"raceshape: 5 to 2", {{5, 1}}, raceshape, 5, 2, 0},
        {"anymove", {{5, 1}}, anymove, 5, 2, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(c.rule(on(c.stacks), c.from, c.to), c.expected) << c.what;
}

TEST_F(BoardTests, RulesAboutTheTargetPoint) {
    struct Case {
        const char* what;
        std::vector<stack> stacks;
        int target;
        moverule rule;
        int from, to, expected;
    };
    const Case cases[] = {
        {"covertarget: a spare covers", {{8, 3}, {5, 1}}, 5, covertarget, 8, 5, 1},
        {"covertarget: the last two stay", {{8, 2}, {5, 1}}, 5, covertarget, 8, 5, 0},
        {"covertarget: a lone stone may go", {{8, 1}, {5, 1}}, 5, covertarget, 8, 5, 1},
        {"covertarget: your blot is no cover", {{8, 3}, {5, -1}}, 5, covertarget, 8, 5, 0},
        {"covertarget: elsewhere", {{8, 3}, {5, 1}, {6, 1}}, 5, covertarget, 8, 6, 0},
        {"beyondtarget: above", {{13, 1}}, 12, beyondtarget, 13, 8, 1},
        {"beyondtarget: on it", {{12, 1}}, 12, beyondtarget, 12, 8, 0},
        {"beyondtoblot: my blot", {{13, 1}, {8, 1}}, 12, beyondtoblot, 13, 8, 1},
        {"beyondtoblot: your blot", {{13, 1}, {8, -1}}, 12, beyondtoblot, 13, 8, 1},
        {"beyondtoblot: an empty point", {{13, 1}}, 12, beyondtoblot, 13, 8, 0},
        {"beyondtoblot: from the target", {{12, 1}, {8, 1}}, 12, beyondtoblot, 12, 8, 0},
    };
    for (const auto& c : cases) {
        thinker t = on(c.stacks);
        t.targetpoint = c.target;
        EXPECT_EQ(c.rule(t, c.from, c.to), c.expected) << c.what;
    }
}

TEST_F(BoardTests, WalkToBlotSpendsThePassBudget) {
    // A doublet of 3s from 20: the walk visits 17, 14, 11, 8 as far as the budget allows.
    struct Case {
        const char* what;
        std::vector<stack> stacks;
        int passes, movesleft, expected;
    };
    const Case cases[] = {
        {"fourth step on the first move", {{20, 1}, {8, 1}}, 2, 2, 1},
        {"not on the second move", {{20, 1}, {8, 1}}, 2, 1, 0},
        {"second step on the third move", {{20, 1}, {14, -1}}, 1, 2, 1},
        {"third step is beyond the third move", {{20, 1}, {11, -1}}, 1, 2, 0},
        {"first step on the last move", {{20, 1}, {17, 1}}, 1, 1, 1},
        {"second step is beyond the last move", {{20, 1}, {14, 1}}, 1, 1, 0},
        {"my points are walked over", {{20, 1}, {17, 3}, {14, 2}, {11, -1}}, 2, 2, 1},
        {"your point stops the walk", {{20, 1}, {17, -2}, {14, -1}}, 2, 2, 0},
        {"the walk ends below point 1", {{5, 1}}, 2, 2, 0},
    };
    for (const auto& c : cases) {
        thinker t = on(c.stacks);
        t.pos.die1 = t.pos.die2 = 3;
        t.passes = c.passes;
        t.movesleft = c.movesleft;
        int from = c.stacks[0].p;
        EXPECT_EQ(walktoblot(t, from, from - 3), c.expected) << c.what;
    }
    // Bearing off never qualifies, even with a blot just below the stone.
    thinker t = on({{3, 1}, {2, 1}});
    t.passes = t.movesleft = 2;
    EXPECT_EQ(walktoblot(t, 3, 27), 0);
}

TEST_F(BoardTests, ComboToBlotCarriesOnToABlot) {
    struct Case {
        const char* what;
        std::vector<stack> stacks;
        int from1, to1, from2, to2, expected;
    };
    const Case cases[] = {
        {"on to your blot", {{13, 2}, {10, 2}, {8, -1}}, 13, 10, 10, 8, 1},
        {"on to my blot", {{13, 2}, {10, 2}, {8, 1}}, 13, 10, 10, 8, 1},
        {"another stone", {{13, 2}, {11, 2}, {9, -1}}, 13, 10, 11, 9, 0},
        {"onto a made point", {{13, 2}, {10, 2}, {8, 2}}, 13, 10, 10, 8, 0},
    };
    for (const auto& c : cases) {
        thinker t = on(c.stacks);
        setpending(t, 1, 2);
        EXPECT_EQ(combotoblot(t, c.from1, c.to1, c.from2, c.to2), c.expected) << c.what;
        EXPECT_EQ(t.pendingflag, c.expected) << c.what;
        if (c.expected) {
            EXPECT_EQ(t.pendingfrom, c.from2) << c.what;
            EXPECT_EQ(t.pendingto, c.to2) << c.what;
        }
    }
}

TEST_F(BoardTests, MakePointPairNeedsBothStonesOnTheTarget) {
    struct Case {
        const char* what;
        std::vector<stack> stacks;
        int d1, d2, target, from1, from2, expected;
    };
    const Case cases[] = {
        {"two spares", {{8, 3}, {10, 3}}, 1, 3, 7, 8, 10, 1},
        {"a last pair above 7 may break", {{8, 2}, {10, 2}}, 1, 3, 7, 8, 10, 1},
        {"the first would leave a blot on 6", {{6, 2}, {8, 3}}, 1, 3, 5, 6, 8, 0},
        {"the second would leave a blot on 7", {{7, 2}, {9, 3}}, 4, 2, 5, 9, 7, 0},
        {"not both onto the target", {{8, 3}, {10, 3}}, 1, 3, 7, 8, 11, 0},
        {"a doublet from one stone", {{6, 1}}, 2, 2, 4, 6, 6, 0},
        {"a doublet from two stones", {{6, 2}}, 2, 2, 4, 6, 6, 1},
    };
    for (const auto& c : cases) {
        thinker t = on(c.stacks);
        t.pos.die1 = c.d1;
        t.pos.die2 = c.d2;
        t.targetpoint = c.target;
        int to1 = c.from1 - c.d1, to2 = c.from2 - c.d2;
        EXPECT_EQ(makepointpair(t, c.from1, to1, c.from2, to2), c.expected) << c.what;
        EXPECT_EQ(t.pendingflag, c.expected) << c.what;
        if (c.expected) {
            EXPECT_EQ(t.pendingfrom, c.from2) << c.what;
            EXPECT_EQ(t.pendingto, to2) << c.what;
        }
    }
}

TEST_F(BoardTests, PrimeAtCountsSixPointsDown) {
    const thinker low = on({{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}});
    EXPECT_EQ(primeat(low, 6), 1);   // 6..1, point 1 included
    EXPECT_EQ(primeat(low, 7), 0);   // 7..2: four
    // Five of six; the blot on 9 is no point.
    EXPECT_EQ(primeat(on({{12, 2}, {11, 2}, {10, 3}, {8, 2}, {7, 2}, {9, 1}}), 12), 1);
    EXPECT_EQ(primeat(on({{12, 2}, {11, 2}, {10, -2}, {8, 2}, {7, 2}}), 12), 0);
}

}  // namespace
