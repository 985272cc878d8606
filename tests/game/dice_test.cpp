#include <gtest/gtest.h>

#include <set>

#include "game/ask.h"
#include "game/entry.h"
#include "playsupport.h"

using namespace game;
using namespace model;
using namespace display;

using DiceTest = PlayTest;

TEST_F(DiceTest, GeneratorStartsWithTheKnownSequence) {
    const int outputs[6] = {356, 4052, 1120, 3186, 4689, 3717};
    for (int expected : outputs) EXPECT_EQ(s.random.rand55(), expected);
    fresh();
    const int faces[6] = {3, 3, 5, 1, 4, 4};
    for (int expected : faces) EXPECT_EQ(s.random.rolldie(), expected);
}

TEST_F(DiceTest, LongRunStaysInThirteenBitsAndDiceInOneToSix) {
    std::set<int> faces;
    for (int n = 0; n < 200000; ++n) {
        int v = s.random.rand55();
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 8192);
        int d = s.random.rolldie();
        ASSERT_GE(d, 1);
        ASSERT_LE(d, 6);
        faces.insert(d);
    }
    EXPECT_EQ(faces.size(), 6u);
}

TEST_F(DiceTest, EveryIdleCallOfAKeyWaitIsOneGeneratorStep) {
    for (int polls : {0, 1, 7, 60}) {
        fresh();
        machine.key('x', polls);
        askkey(s, nullptr);
        EXPECT_EQ(s.random.i, (polls + 1) % 55) << polls << " failed polls";
        EXPECT_EQ(s.random.j, (32 + polls + 1) % 55);
    }
}

TEST_F(DiceTest, NothingButKeyWaitsAdvancesTheGenerator) {
    tones(true);
    slat::printat(5, 22, "text");
    slat::delaytenths(20);
    slat::chirphigh();
    setupgame(s);
    redrawboard(s);
    mypips(s);
    EXPECT_EQ(s.random, random55{});
}

TEST_F(DiceTest, DrawnRollTakesThreeStepsAndIsSortedDuringAGame) {
    s.match.pos.tomove = ME;
    EXPECT_EQ(rolldice(s), flow::ON);
    EXPECT_EQ(s.match.pos.die1, 3);   // 356 and 1120; 4052 is drawn and discarded
    EXPECT_EQ(s.match.pos.die2, 5);
    EXPECT_EQ(s.random.i, 3);
    rolldice(s);           // 3186, 4689 discarded, 3717: 1 and 4
    EXPECT_EQ(s.match.pos.die1, 1);
    EXPECT_EQ(s.match.pos.die2, 4);
}

TEST_F(DiceTest, TossKeepsTheOrderDrawn) {
    for (int n = 0; n < 3; ++n) s.random.rand55();   // next dice: 1 (3186), then 4 (3717)
    s.match.pos.tomove = 0;
    rolldice(s);
    EXPECT_EQ(s.match.pos.die1, 1);
    EXPECT_EQ(s.match.pos.die2, 4);
    model::position pos;
    pos.tomove = YOU;
    pos.die1 = 6;
    pos.die2 = 2;
    sortdice(pos);
    EXPECT_EQ(pos.die1, 2);
    EXPECT_EQ(pos.die2, 6);
}

TEST_F(DiceTest, LargerAndSmallerGiveTheSecondWhenEqual) {
    EXPECT_EQ(larger(2, 5), 5);
    EXPECT_EQ(larger(5, 2), 5);
    EXPECT_EQ(smaller(2, 5), 2);
    EXPECT_EQ(smaller(5, 2), 2);
}

// One typed roll: the keys fed in, the dice expected in sorted order, and the prompt row, which
// keeps the order typed. In Plain, 5 then 3 shows as First? 5 Second? 3 but is stored as die1 3
// and die2 5.
struct TypedCase {
    const char* name;
    int side;
    int expert;
    const char* keys;
    int die1, die2;
    const char* shown;   // row 23 after the last key
};

class TypedDiceTest : public PlayTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedDiceTest, TakesOnlyDigitsOneToSixAndAsksForConfirmation) {
    const TypedCase& c = GetParam();
    s.set.yourdice = 1;
    s.set.expert = c.expert;
    s.match.pos.tomove = c.side;
    machine.keys(c.keys);
    EXPECT_EQ(rolldice(s), flow::ON);
    EXPECT_EQ(s.match.pos.die1, c.die1);
    EXPECT_EQ(s.match.pos.die2, c.die2);
    EXPECT_EQ(line(23), c.shown);
    EXPECT_EQ(machine.pending(), 0u);
}

// BadKeysStartOver puts refused keys and a declined entry ahead of the last one, and only 6 and 1
// survive. Enter and either case of Y confirm.
INSTANTIATE_TEST_SUITE_P(
    Entries, TypedDiceTest,
    ::testing::Values(
        TypedCase{"Plain", YOU, 0, "53y", 3, 5,
                  "<> Your roll, using your dice:  First? 5  Second? 3  All Ok?"},
        TypedCase{"EnterConfirms", ME, 0, "42\r", 2, 4,
                  "<> My roll, using your dice:  First? 4  Second? 2  All Ok?"},
        TypedCase{"BadKeysStartOver", YOU, 0, "07a3x35n61Y", 1, 6,
                  "<> Your roll, using your dice:  First? 6  Second? 1  All Ok?"},
        TypedCase{"Expert", YOU, 1, "11y", 1, 1, "<> Your roll:  First? 1  Second? 1  All Ok?"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiceTest, EscAtAnyDiceQuestionLeavesTheGame) {
    for (const char* keys : {"\x1b", "4\x1b", "45\x1b"}) {
        fresh();
        s.set.yourdice = 1;
        s.match.pos.tomove = YOU;
        machine.keys(keys);
        EXPECT_EQ(rolldice(s), flow::LEFT) << keys;
        EXPECT_EQ(s.match.pos.tomove, -1);
        EXPECT_EQ(line(22), "Ok.");
    }
}

TEST_F(DiceTest, ShowRollUsesTheOrientationsColumns) {
    s.match.pos.tomove = YOU;
    EXPECT_EQ(showroll(s, YOU), flow::ON);
    EXPECT_EQ(cells(47, 11, 18), "Your Roll> [3] [5]");
    showroll(s, ME);
    EXPECT_EQ(cells(12, 11, 18), "My Roll> [1] [4]  ");
    EXPECT_EQ(cells(47, 11, 18), std::string(18, ' '));   // the other display is cleared
    const record rolls = {{eventkind::ROLL, YOU, 3, 5}, {eventkind::ROLL, ME, 1, 4}};
    EXPECT_EQ(s.record, rolls);
    reverseboard(s.set.looks);
    EXPECT_EQ(dicecolumn(s.set.looks, ME), 47);
    EXPECT_EQ(dicecolumn(s.set.looks, YOU), 12);
}

TEST_F(DiceTest, TossShowsOneDieAndClearsNothing) {
    s.match.pos.tomove = 0;
    showroll(s, ME);
    showroll(s, YOU);
    EXPECT_EQ(cells(12, 11, 13), "My Roll> [3] ");
    EXPECT_EQ(cells(47, 11, 15), "Your Roll> [1] ");
    EXPECT_TRUE(s.record.empty()) << "the toss is no roll of a turn";
}

struct PromptCase {
    const char* name;
    int expert, yourdice;
    const char* text;
};

class RollPromptText : public PlayTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(RollPromptText, NamesTheKeysThatApply) {
    const PromptCase& c = GetParam();
    s.set.expert = c.expert;
    s.set.yourdice = c.yourdice;
    s.match.pos.tomove = YOU;
    // Show the prompt, then ESC leaves before the roll.
    machine.key(27);
    EXPECT_EQ(rollprompt(s, YOU), flow::LEFT);
    EXPECT_EQ(line(23), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Prompts, RollPromptText,
    ::testing::Values(
        PromptCase{"ProgramDice", 0, 0, "You Roll:  Peek, Double, Quit, or <AnyKey> to Roll"},
        PromptCase{"YourDice", 0, 1, "You Roll:  Double, Quit, or <AnyKey> to Roll"},
        PromptCase{"Expert", 1, 0, "You Roll:"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiceTest, RollPromptKeyLettersAreInEntry13) {
    s.match.pos.tomove = YOU;
    machine.key(27);
    EXPECT_EQ(rollprompt(s, YOU), flow::LEFT);
    // "You Roll:  Peek" with P at column 16
    EXPECT_EQ(machine.ch(16, 23), 'P');
    EXPECT_EQ(machine.attr(16, 23), slat::attrtable[13]);
    EXPECT_EQ(machine.attr(17, 23), slat::attrtable[0]);
}

TEST_F(DiceTest, PeekShowsTheDiceAsTheyStandAndTheRollDrawsAfresh) {
    for (int key : {int('p'), slat::KEYF1}) {
        fresh();
        s.match.pos.tomove = YOU;
        // A key wait, the peek's three draws, another wait, then the roll.
        auto peeked = drawnafter(1);
        auto rolled = drawnafter(5);
        machine.key(key);
        machine.key(' ');
        EXPECT_EQ(rollprompt(s, YOU), flow::ON);
        EXPECT_EQ(std::make_pair(s.match.pos.die1, s.match.pos.die2), rolled);
        EXPECT_NE(peeked, rolled);
        EXPECT_EQ(s.random.i, 8);
        EXPECT_EQ(line(22), "");   // cleared after the prompt
    }
}

TEST_F(DiceTest, PeekTextBeforeTheRoll) {
    s.match.pos.tomove = YOU;
    peekdice(s);
    EXPECT_EQ(line(22), "The Dice will Rattle until you Roll.  Now on [3] [5] ...");
    s.set.expert = 1;
    peekdice(s);
    EXPECT_EQ(line(22), "[1] [4] ...");
    s.set.yourdice = 1;
    slat::printat(5, 22, "unchanged");
    peekdice(s);
    EXPECT_EQ(line(22), "unchanged");
    EXPECT_EQ(s.random.i, 6);
}

TEST_F(DiceTest, DoubleKeysReachTheCubeAndPromptAgain) {
    for (int key : {int('d'), slat::KEYF2}) {
        fresh();
        s.match.pos.tomove = YOU;
        s.match.cubeowner = ME;
        machine.key(key);
        machine.key(27);
        EXPECT_EQ(rollprompt(s, YOU), flow::LEFT);
        EXPECT_EQ(line(22), "Ok.");
        EXPECT_EQ(line(23), "You Roll:  Peek, Double, Quit, or <AnyKey> to Roll");
    }
    s.match.pos.tomove = YOU;
    s.match.cubeowner = ME;
    auto rolled = drawnafter(2);
    machine.key('D');
    machine.key('r');
    EXPECT_EQ(rollprompt(s, YOU), flow::ON);
    EXPECT_EQ(line(22), "");
    EXPECT_EQ(cells(47, 11, 18), "Your Roll> [" + std::to_string(rolled.first) + "] [" +
                                     std::to_string(rolled.second) + "]");
}

TEST_F(DiceTest, QuitKeysResign) {
    for (int key : {int('q'), slat::KEYF10}) {
        fresh();
        position({{24, 2, ME}, {20, 15, YOU}});
        s.match.pos.tomove = YOU;
        machine.key(key);
        machine.key(27);   // Hit ESC to resume play
        EXPECT_EQ(rollprompt(s, YOU), flow::OVER);
        EXPECT_EQ(line(22), "I win a Gammon!");
        EXPECT_EQ(s.match.myscore, 2);
        const record resigned = {{eventkind::RESIGN, YOU}, {eventkind::WIN, ME, 2, GAMMON}};
        EXPECT_EQ(s.record, resigned);
    }
}

TEST_F(DiceTest, ComputerAndTossRollWithoutAPrompt) {
    s.match.pos.tomove = ME;
    EXPECT_EQ(rollprompt(s, ME), flow::ON);   // no key in the script: any wait would throw
    EXPECT_EQ(cells(12, 11, 16), "My Roll> [3] [5]");
}

TEST_F(DiceTest, AbandonSaysOkAndMarksTheTurnUnknown) {
    s.match.pos.tomove = YOU;
    EXPECT_EQ(abandongame(s), flow::LEFT);
    EXPECT_EQ(s.match.pos.tomove, -1);
    EXPECT_EQ(line(22), "Ok.");
}
