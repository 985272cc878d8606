// The game's values: a position and a match copied, changed and compared, a turn taken back by
// a copy, and the generator's fixed sequence carried on by a copy.
#include <functional>
#include <string>
#include <vector>

#include "model/match.h"
#include "model/random.h"
#include "modelfixture.h"

namespace {

using namespace model;

using ValuesTest = ModelTest;

// A position with something in every kind of place: both bars, both trays, points of each side.
position midgame() {
    position pos = startingposition();
    setpoint(pos, 0, 1, YOU);
    setpoint(pos, 1, 1, YOU);
    setpoint(pos, 25, 2, ME);
    setpoint(pos, 24, 0, 0);
    setpoint(pos, 27, 3, ME);
    setpoint(pos, 6, 2, ME);
    setpoint(pos, 26, 4, YOU);
    setpoint(pos, 19, 1, YOU);
    pos.tomove = YOU;
    pos.die1 = 2;
    pos.die2 = 5;
    return pos;
}

TEST_F(ValuesTest, APositionCopyIsIndependentAndEqualityTellsEveryField) {
    const position source = midgame();
    struct Change {
        const char* name;
        std::function<void(position&)> apply;
    };
    const std::vector<Change> changes = {
        {"a stone on a point", [](position& p) { p.board[13].stones = 4; }},
        {"an owner alone", [](position& p) { p.board[19].owner = ME; }},
        {"a stone on YOU's bar", [](position& p) { p.board[0].stones = 2; }},
        {"a stone on ME's bar", [](position& p) { p.board[25].stones = 1; }},
        {"a stone in YOU's tray", [](position& p) { p.board[26].stones = 5; }},
        {"a stone in ME's tray", [](position& p) { p.board[27].stones = 4; }},
        {"a point emptied", [](position& p) { p.board[12] = point{}; }},
        {"the side to move", [](position& p) { p.tomove = ME; }},
        {"the first die", [](position& p) { p.die1 = 3; }},
        {"the second die", [](position& p) { p.die2 = 6; }},
    };
    for (const Change& c : changes) {
        position copy = source;
        ASSERT_EQ(copy, source) << c.name;
        c.apply(copy);
        EXPECT_NE(copy, source) << c.name;
        EXPECT_FALSE(copy == source) << c.name;
        EXPECT_EQ(source, midgame()) << c.name << ": the source changed with its copy";
    }
    // The rules act on the copy they are given.
    position played = source;
    ASSERT_TRUE(applymove(played, 0, 2).moved);
    EXPECT_EQ(source, midgame());
    EXPECT_NE(played, source);
}

TEST_F(ValuesTest, AMatchCopyIsIndependentAndEqualityTellsEveryField) {
    match source;
    source.pos = midgame();
    source.cubevalue = 4;
    source.cubeowner = YOU;
    source.startcube = 2;
    source.myscore = 3;
    source.yourscore = 5;
    source.length = 7;
    const match original = source;
    struct Change {
        const char* name;
        std::function<void(match&)> apply;
    };
    const std::vector<Change> changes = {
        {"a stone of its position", [](match& m) { m.pos.board[6].stones = 1; }},
        {"its side to move", [](match& m) { m.pos.tomove = ME; }},
        {"the cube's value", [](match& m) { m.cubevalue = 8; }},
        {"the cube's owner", [](match& m) { m.cubeowner = ME; }},
        {"the start value", [](match& m) { m.startcube = 1; }},
        {"ME's score", [](match& m) { m.myscore = 4; }},
        {"YOU's score", [](match& m) { m.yourscore = 6; }},
        {"the length", [](match& m) { m.length = 0; }},
        {"the Crawford game", [](match& m) { m.crawford = true; }},
        {"after the Crawford game", [](match& m) { m.postcrawford = true; }},
    };
    for (const Change& c : changes) {
        match copy = source;
        ASSERT_EQ(copy, source) << c.name;
        c.apply(copy);
        EXPECT_FALSE(copy == source) << c.name;
        EXPECT_TRUE(source == original) << c.name << ": the source changed with its copy";
    }
}

// Taking a turn back is a copy of the position made at its start: the hit stone leaves the bar
// again, the moved stones return, the trays and the other bar keep what they had.
TEST_F(ValuesTest, ACopyTakesATurnBackWithItsStonesOwnersBarsAndTrays) {
    position pos = midgame();
    pos.tomove = ME;
    pos.die1 = 1;
    pos.die2 = 5;
    const position saved = pos;
    // ME enters on 20, then hits YOU's blot on 19.
    ASSERT_TRUE(applymove(pos, 25, 20).moved);
    ASSERT_TRUE(applymove(pos, 20, 19).hit);
    ASSERT_EQ(pos.board[0].stones, 2);
    ASSERT_EQ(pos.board[19].owner, ME);
    pos = saved;
    position expected = midgame();
    expected.tomove = ME;
    expected.die1 = 1;
    expected.die2 = 5;
    EXPECT_EQ(pos, expected) << "the saved copy moved with the position";
    EXPECT_EQ(pos.board[0].stones, 1);
    EXPECT_EQ(pos.board[0].owner, YOU);
    EXPECT_EQ(pos.board[25].stones, 2);
    EXPECT_EQ(pos.board[25].owner, ME);
    EXPECT_EQ(pos.board[19].stones, 1);
    EXPECT_EQ(pos.board[19].owner, YOU);
    EXPECT_EQ(pos.board[20].stones, 0);
    EXPECT_EQ(pos.board[20].owner, 0);
    EXPECT_EQ(pos.board[27].stones, 3);
    EXPECT_EQ(pos.board[26].stones, 4);
}

// The generator's first numbers from its start table: the dice of every recorded game follow
// from them, so they must never change.
constexpr int FIRSTNUMBERS[8] = {356, 4052, 1120, 3186, 4689, 3717, 4337, 393};
constexpr int FIRSTDICE[8] = {3, 3, 5, 1, 4, 4, 6, 4};
// Steps 61 to 63, after both indices have gone round the table.
constexpr int AFTERSIXTY[3] = {5764, 4031, 4559};

TEST_F(ValuesTest, TheGeneratorStartsWithItsFixedSequence) {
    random55 r;
    for (int k = 0; k < 8; ++k) EXPECT_EQ(r.rand55(), FIRSTNUMBERS[k]) << "step " << k + 1;
    random55 d;
    for (int k = 0; k < 8; ++k) EXPECT_EQ(d.rolldie(), FIRSTDICE[k]) << "die " << k + 1;
    random55 far;
    for (int k = 0; k < 60; ++k) far.rand55();
    for (int k = 0; k < 3; ++k) EXPECT_EQ(far.rand55(), AFTERSIXTY[k]) << "step " << 61 + k;
}

TEST_F(ValuesTest, TwoGeneratorsFromTheStartGiveTheSameSequence) {
    random55 a, b;
    EXPECT_EQ(a, b);
    for (int k = 0; k < 500; ++k) ASSERT_EQ(a.rand55(), b.rand55()) << "step " << k + 1;
    EXPECT_EQ(a, b);
    a.rand55();
    EXPECT_FALSE(a == b) << "one step apart";
}

// A copy of a stepped generator carries on its source's sequence, and stepping either leaves
// the other where it was.
TEST_F(ValuesTest, ACopyOfASteppedGeneratorContinuesItsSequence) {
    for (int steps : {3, 54, 55, 60, 200}) {
        random55 source;
        for (int k = 0; k < steps; ++k) source.rand55();
        random55 copy = source;
        ASSERT_EQ(copy, source) << steps;
        std::vector<int> fromcopy;
        for (int k = 0; k < 100; ++k) fromcopy.push_back(copy.rand55());
        EXPECT_FALSE(copy == source) << steps << ": the source moved with its copy";
        std::vector<int> fromsource;
        for (int k = 0; k < 100; ++k) fromsource.push_back(source.rand55());
        EXPECT_EQ(fromcopy, fromsource) << steps;
        EXPECT_EQ(copy, source) << steps;
    }
    // The copy made after three steps goes on with the fourth number of the start.
    random55 source;
    for (int k = 0; k < 3; ++k) source.rand55();
    random55 copy = source;
    EXPECT_EQ(copy.rand55(), FIRSTNUMBERS[3]);
    EXPECT_EQ(copy.rand55(), FIRSTNUMBERS[4]);
}

}  // namespace
