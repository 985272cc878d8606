#include <gtest/gtest.h>

#include "game/arrange.h"
#include "game/entry.h"
#include "playsupport.h"

using namespace game;
using namespace model;
using namespace display;

class ArrangeTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        setupgame(s);
        s.arranging = 1;
        s.match.pos.tomove = -1;
    }
    // One arrangemove with the source and destination typed as given; 1 when it moved.
    int move(const char* keys) {
        machine.keys(keys);
        promptline prompt;
        prompt.set("Move a Stone From? ");
        question(prompt.text());
        int moved = -1;
        EXPECT_EQ(arrangemove(s, prompt, moved), flow::ON) << keys;
        return moved;
    }
};

TEST_F(ArrangeTest, RefusedMovesSayWhy) {
    struct Case {
        const char* keys;
        const char* message;
    } cases[] = {
        {"?\r", "Hit ESC to quit."},                // help characters mean nothing here
        {"30\r", "Hit ESC to quit."},
        {"bar\r", "Hit ESC to quit."},              // both bars empty
        {"home\r", "Hit ESC to quit."},             // both trays empty
        {"2\r", "What's the point?"},
        {"24\r24\r", "Quite easily done!"},
        {"24\rx\r", "Hit ESC to quit."},
        {"24\r1\r", "Evict the other stones first!"},
        {"13\r19\r", "Evict the other stones first!"},
    };
    const model::position before = s.match.pos;
    for (const auto& c : cases) {
        EXPECT_EQ(move(c.keys), 0) << c.keys;
        EXPECT_EQ(line(22), c.message) << c.keys;
        EXPECT_EQ(s.match.pos, before) << c.keys;
    }
    board(23) = {1, YOU};
    EXPECT_EQ(move("12\r2\r"), 0);
    EXPECT_EQ(line(22), "Evict the other stone first!");
    EXPECT_EQ(board(13).stones, 5);
    EXPECT_EQ(machine.pending(), 0u);
}

TEST_F(ArrangeTest, StonesMoveAnyWayOntoEmptyOrOwnPoints) {
    EXPECT_EQ(move("24\r20\r"), 1);   // 1 -> 5, YOU's stone backwards
    EXPECT_EQ(line(23), "Move a Stone From? 24 To? 20");
    EXPECT_EQ(line(22), "");
    EXPECT_EQ(board(1).stones, 1);
    EXPECT_EQ(board(5).stones, 1);
    EXPECT_EQ(board(5).owner, YOU);
    EXPECT_EQ(cells(48, 4, 4), "()  ") << "the point is drawn as it is set";
    EXPECT_EQ(move("19\r12\r"), 1);   // ME 6 -> 13, onto its own
    EXPECT_EQ(board(13).stones, 6);
    EXPECT_EQ(board(6).stones, 4);
}

TEST_F(ArrangeTest, BarAndHomeAsDestinationAreTheStonesOwnSide) {
    EXPECT_EQ(move("24\rBAR\r"), 1);
    EXPECT_EQ(board(0).stones, 1);
    EXPECT_EQ(board(0).owner, YOU);
    EXPECT_EQ(line(23), "Move a Stone From? 24 To? BAR");
    EXPECT_EQ(move("1\rbar\r"), 1);
    EXPECT_EQ(board(25).stones, 1);
    EXPECT_EQ(board(25).owner, ME);
    EXPECT_EQ(move("6\rHOME\r"), 1);
    EXPECT_EQ(board(26).stones, 1);
    EXPECT_EQ(move("12\rh\r"), 1);
    EXPECT_EQ(board(27).stones, 1);
    // A stone goes from a tray back onto the board; both trays hold stones, so 1 picks ME's.
    machine.keys("home\r1");
    EXPECT_EQ(move("3\r"), 1);
    EXPECT_EQ(board(27).stones, 0);
    EXPECT_EQ(board(22).owner, ME);
    EXPECT_EQ(line(23), "Move a Stone From? HOME To? 3");
}

TEST_F(ArrangeTest, WhoseBarIsAskedOnlyWhenBothHoldStones) {
    move("24\rbar\r");   // YOU's bar: 1
    EXPECT_EQ(move("bar\r10\r"), 1);   // only one bar holds stones
    EXPECT_EQ(board(0).stones, 0);
    EXPECT_EQ(board(15).owner, YOU);
    EXPECT_EQ(line(23), "Move a Stone From? BAR To? 10");
    move("24\rbar\r");
    move("1\rbar\r");
    machine.keys("bar\r");
    machine.keys("x\x1b" "3");   // ignored, ESC too, then a 3 and a 1
    machine.keys("1");
    EXPECT_EQ(move("7\r"), 1);
    EXPECT_EQ(line(22), "");
    EXPECT_EQ(board(25).stones, 0);
    EXPECT_EQ(board(18).owner, ME);
    EXPECT_EQ(line(23), "Move a Stone From? BAR To? 7");
}

TEST_F(ArrangeTest, WhosePointShowsTheGlyphs) {
    board(0) = {1, YOU};
    board(25) = {1, ME};
    machine.key('2');
    EXPECT_EQ(whosepoint(s, "bar", 25, 0), 0);
    EXPECT_EQ(line(22), "From ()'s bar");
    board(27) = {3, ME};
    board(26) = {2, YOU};
    machine.key('1');
    EXPECT_EQ(whosepoint(s, "home", 27, 26), 27);
    EXPECT_EQ(line(22), "From []'s home");
    board(0) = {};
    EXPECT_EQ(whosepoint(s, "bar", 25, 0), 25);   // no question for one side
}

TEST_F(ArrangeTest, WhosePointQuestionText) {
    board(0) = {1, YOU};
    board(25) = {1, ME};
    machine.key(27);   // ignored; the script then runs out while the question stands
    EXPECT_THROW(whosepoint(s, "bar", 25, 0), platform::ScriptExhausted);
    EXPECT_EQ(line(22), "Whose bar?  1 = []  2 = ()");
}

TEST_F(ArrangeTest, EscLeavesWithTheBoardRedrawnAndTheTurnUnknown) {
    s.match.pos.tomove = ME;
    machine.keys("24\r20\r");
    machine.keys("\x1b");
    arrange(s);
    EXPECT_EQ(s.match.pos.tomove, -1);
    EXPECT_EQ(line(22), "Ok.");
    EXPECT_EQ(board(5).owner, YOU);
    EXPECT_EQ(cells(0, 19, 3), "163");   // the pip count, refreshed
    EXPECT_EQ(machine.pending(), 0u);
    // The game can no longer be told from its start.
    ASSERT_FALSE(s.record.empty());
    EXPECT_EQ(s.record.back().kind, eventkind::ARRANGED);
}

TEST_F(ArrangeTest, GreetingOnlyOutsideExpertMode) {
    // The script runs out at the first question, with the greeting on the screen.
    EXPECT_THROW(arrange(s), platform::ScriptExhausted);
    EXPECT_EQ(line(22), "Type BAR or HOME, or the Number of a Point.");
    EXPECT_EQ(line(23), "Move a Stone From?");
    s.set.expert = 1;
    clearmessage();
    EXPECT_THROW(arrange(s), platform::ScriptExhausted);
    EXPECT_EQ(line(22), "");
}
