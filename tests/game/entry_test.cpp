/*
 * Drives the text entry of the player's move with scripted keys. askpoint turns a typed answer
 * into a board index, askmove asks for source and destination and checks them against the table
 * that computemoves filled, and humanmove repeats askmove with a hint until a move is played or
 * none is possible. The position and the dice must therefore be set before computemoves is called.
 * The fake clock tells a test whether advice or a hint was held on the screen.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/entry.h"
#include "playsupport.h"

using namespace game;
using namespace model;
using namespace display;
using namespace opponent;

using EntryTest = PlayTest;

struct PointCase {
    const char* typed;
    int result;
};

TEST_F(EntryTest, AskPointReadsNumbersBarAndHome) {
    // The player counts points from the other end, so a number n becomes 25 - n: 13 gives 12 and
    // +5 gives 20. Digits are read up to the first other character, so 1a is 1. A B anywhere wins
    // over both a number and an H, as 3bh shows.
    const PointCase cases[] = {
        {"13", 12}, {"1", 24}, {"24", 1}, {"0", NOMOVE}, {"25", NOMOVE}, {"A", NOMOVE},
        {"M", NOMOVE}, {"", NOMOVE}, {"bar", 0}, {"b", 0}, {"Home", 26}, {"h", 26},
        {"+5", 20}, {"1a", 24}, {"99999", NOMOVE}, {"ab", 0}, {"3bh", 0}, {"oh", 26},
    };
    tomove = YOU;
    for (const PointCase& c : cases) {
        machine.keys(c.typed);
        machine.key('\r');
        EXPECT_EQ(askpoint(0, 26), c.result) << '"' << c.typed << '"';
    }
    // Arrange mode passes its own values for the words.
    machine.keys("BAR\rhome\r");
    EXPECT_EQ(askpoint(25, 27), 25);
    EXPECT_EQ(askpoint(25, 27), 27);
    EXPECT_EQ(machine.nowms, 0);   // none of these was a call for help
}

TEST_F(EntryTest, AnswersAreCutAtFiveCharacters) {
    tomove = YOU;
    // The 3 is the key refused, so 00001 is read, which is point 1 and board index 24.
    machine.keys("000013\r");   // the sixth key is refused with the bell
    EXPECT_EQ(askpoint(0, 26), 24);
    EXPECT_EQ(machine.bells, 1);
}

TEST_F(EntryTest, HelpRequestsAdviseTheFirstPlayablePoint) {
    struct Case {
        const char* typed;
        int usedrow;
        const char* advice;
    } cases[] = {
        {"HELP", NOMOVE, "Are you REALLY blocked?  Try moving From 13 To 11"},
        {"?", NOMOVE, "Are you REALLY blocked?  Try moving From 13 To 11"},
        {" 13", NOMOVE, "Are you REALLY blocked?  Try moving From 13 To 11"},
        {"x", 0, "Are you blocked?  Try moving From 13 To 11"},
    };
    for (const auto& c : cases) {
        position({{12, 2, YOU}, {14, 1, ME}, {16, 2, ME}});
        tomove = YOU;
        die1 = 2;
        die2 = 3;
        usedrow = NOMOVE;
        computemoves();   // from 12: row 0 hits on 14, row 1 is held; the advice takes row 0
        // Set only after computemoves, so every case has the same move table and only the wording
        // of the advice depends on usedrow.
        usedrow = c.usedrow;
        long long before = machine.nowms;
        machine.keys(c.typed);
        machine.key('\r');
        EXPECT_EQ(askpoint(0, 26), NOMOVE) << c.typed;
        EXPECT_EQ(line(23), c.advice) << c.typed;
        EXPECT_GE(machine.nowms - before, 3000) << "the advice stays about four seconds";
    }
}

TEST_F(EntryTest, AdviceNamesHomeAndFallsBackToTheSecondDie) {
    // Both dice are tried on one point before the next point is looked at. The stone at 10 could
    // use the 1, but the stone at 22 is reached first and its second die gives 24, which the
    // player reads as 3 to 1.
    position({{22, 1, YOU}, {23, 2, ME}, {10, 1, YOU}});
    tomove = YOU;
    die1 = 1;
    die2 = 2;
    computemoves();   // 22: row 0 held, row 1 -> 24; 10 comes later in the player's order
    machine.keys("?\r");
    askpoint(0, 26);
    EXPECT_EQ(line(23), "Are you REALLY blocked?  Try moving From 3 To 1");
    position({{23, 1, YOU}});
    computemoves();
    machine.keys("?\r");
    askpoint(0, 26);
    EXPECT_EQ(line(23), "Are you REALLY blocked?  Try moving From 2 To 1");
    // The stone at 23 needs 2 pips, so the 3 overshoots and bears it off, and the destination is
    // printed as a word.
    die1 = 3;
    computemoves();
    machine.keys("?\r");
    askpoint(0, 26);
    EXPECT_EQ(line(23), "Are you REALLY blocked?  Try moving From 2 To HOME");
}

TEST_F(EntryTest, HelpWithAStoneOnTheBarMeansBar) {
    position({{0, 1, YOU}, {12, 2, YOU}});
    tomove = YOU;
    machine.keys("help\r");
    EXPECT_EQ(askpoint(0, 26), 0);
    EXPECT_EQ(line(23), "You're on the Bar, so let's move that one!  BAR");
    EXPECT_EQ(machine.nowms, 0);
}

// In play HELP is caught before its H can mean HOME. While arranging that check is off, so the
// same word returns the home value and a question mark is just an invalid point.
TEST_F(EntryTest, ArrangingHasNoHelp) {
    arranging = 1;
    tomove = -1;
    machine.keys("?\rHELP\r");
    EXPECT_EQ(askpoint(25, 27), NOMOVE);
    EXPECT_EQ(askpoint(25, 27), 27);   // HELP holds an H
    EXPECT_EQ(machine.nowms, 0);
}

TEST_F(EntryTest, EscWhileTypingLeavesPlay) {
    tomove = YOU;
    machine.keys("12\x1b");
    EXPECT_THROW(askpoint(0, 26), LeaveGame);
    EXPECT_EQ(tomove, -1);
    EXPECT_EQ(line(22), "Ok.");
}

TEST_F(EntryTest, AskMovePlaysALegalMoveAndMarksItsDie) {
    setupgame();
    tomove = YOU;
    die1 = 3;
    die2 = 5;
    movesleft = 2;
    usedrow = NOMOVE;
    openingmove = 1;
    slat::tone = 1;
    computemoves();
    // 13 is index 12 and 8 is index 17, five pips on, so row 1, the row of die2, is the one marked
    // as used.
    machine.keys("13\r8\r");
    EXPECT_EQ(askmove(), 1);
    EXPECT_EQ(line(23), "Move from? 13 To? 8");
    EXPECT_EQ(openingmove, 0);
    EXPECT_EQ(board[12].stones, 4);
    EXPECT_EQ(board[17].stones, 4);
    EXPECT_EQ(movesleft, 1);
    EXPECT_EQ(usedrow, 1);   // the 5
    // chirphigh before, chirplow after
    ASSERT_EQ(machine.tones.size(), 12u);
    EXPECT_EQ(machine.tones[0].hz, 466u);
    EXPECT_EQ(machine.tones[6].hz, 392u);
}

TEST_F(EntryTest, AskMoveRefusesWhatTheTableDoesNotOffer) {
    // Each script holds exactly the keys that are read: a bad source ends the attempt before the
    // destination is asked, and the empty queue afterwards proves it.
    const char* scripts[] = {
        "12\r",        // no stone there
        "13\r9\r",     // four pips: neither die
        "13\rbar\r",   // a bar is never a destination
        "home\r",      // the tray is never a source
        "13\r?\r",     // help at the destination
    };
    for (const char* keys : scripts) {
        setupgame();
        tomove = YOU;
        die1 = 3;
        die2 = 5;
        movesleft = 2;
        usedrow = NOMOVE;
        computemoves();
        machine.keys(keys);
        EXPECT_EQ(askmove(), 0) << keys;
        EXPECT_EQ(board[12].stones, 5) << keys;
        EXPECT_EQ(movesleft, 2) << keys;
        EXPECT_EQ(machine.pending(), 0u) << keys;
    }
}

TEST_F(EntryTest, HomeAsDestinationBearsOffAndCountsAsTheFirstDie) {
    position({{22, 1, YOU}, {24, 1, YOU}, {26, 13, YOU}, {6, 15, ME}});
    tomove = YOU;
    // The stone at 22 is 3 pips from home, so both the 4 and the 5 take it off and both rows hold
    // 26. Row 0 is matched first, so the smaller die is spent.
    die1 = 4;
    die2 = 5;
    movesleft = 1;
    usedrow = NOMOVE;
    computemoves();
    ASSERT_EQ(movetable[0][22], 26);
    ASSERT_EQ(movetable[1][22], 26);
    machine.keys("3\rHOME\r");
    EXPECT_EQ(askmove(), 1);
    EXPECT_EQ(board[26].stones, 14);
    EXPECT_EQ(usedrow, 0);
}

TEST_F(EntryTest, HumanMoveRepeatsWithTheHintUntilAMoveIsPlayed) {
    setupgame();
    tomove = YOU;
    die1 = 3;
    die2 = 5;
    movesleft = 2;
    usedrow = NOMOVE;
    computemoves();
    machine.keys("7\r");       // invalid: the hint follows
    // humanmove returns after one played move; with a die still left, a second question would find
    // no key and throw.
    machine.keys("6\r3\r");    // 6 to 3 with the 3
    humanmove();
    EXPECT_EQ(board[22].stones, 1);
    EXPECT_GE(machine.nowms, 500);   // one second of hint
    EXPECT_EQ(line(22), "");
    EXPECT_EQ(usedrow, 0);
}

TEST_F(EntryTest, HumanMoveReportsTheEndOfALineOfPlay) {
    // With these dice the stone on the bar could enter only on 1 or 2, and the computer holds
    // both. humanmove then sets movesleft to 0 itself.
    position({{0, 1, YOU}, {1, 2, ME}, {2, 2, ME}, {26, 14, YOU}});
    tomove = YOU;
    die1 = 1;
    die2 = 2;
    movesleft = 2;
    computemoves();
    humanmove();   // no key: nothing is asked
    EXPECT_EQ(line(22), "You have no more moves in this line of play.");
    EXPECT_EQ(movesleft, 0);
}

TEST_F(EntryTest, ShowLeftListsTheDiceStillToPlay) {
    // used names the row already played, so with 3 and 5 a used 0 leaves the 5. For doubles the
    // number of dice shown follows left, so 4 4 with three left prints three fours.
    struct Case {
        int d1, d2, left, used, expert;
        const char* text;
    } cases[] = {
        {3, 5, 2, NOMOVE, 0, "You () have [5] [3] left, moving from high to low."},
        {3, 5, 1, 0, 0, "You () have [5] left, moving from high to low."},
        {3, 5, 1, 1, 0, "You () have [3] left, moving from high to low."},
        {4, 4, 4, NOMOVE, 0, "You () have [4] [4] [4] [4] left, moving from high to low."},
        {4, 4, 3, NOMOVE, 0, "You () have [4] [4] [4] left, moving from high to low."},
        {4, 4, 1, 0, 0, "You () have [4] left, moving from high to low."},
        {2, 6, 2, NOMOVE, 1, "You have [6] [2] left."},
    };
    for (const auto& c : cases) {
        die1 = c.d1;
        die2 = c.d2;
        movesleft = c.left;
        usedrow = c.used;
        expert = c.expert;
        showleft();
        EXPECT_EQ(line(22), c.text);
    }
}

TEST_F(EntryTest, HintOnlyOutsideExpertMode) {
    helphint();
    EXPECT_EQ(line(22), "HELP, BAR and HOME are useful words in this game.");
    EXPECT_GE(machine.nowms, 1);
    slat::printat(5, 22, "%s", "");
    expert = 1;
    long long before = machine.nowms;
    helphint();
    EXPECT_EQ(line(22), "");
    EXPECT_EQ(machine.nowms, before);
}

TEST_F(EntryTest, SetPromptIsBoundedAndContainsAnyFindsMembers) {
    std::string longtext(300, 'z');
    setprompt(longtext.c_str());
    EXPECT_EQ(std::strlen(promptbuf), std::size_t(PROMPTBYTES - 1));
    setprompt("I move");
    EXPECT_STREQ(promptbuf, "I move");
    EXPECT_EQ(containsany("HOME", helpchars), 0);
    EXPECT_EQ(containsany("BAR", helpchars), 0);
    EXPECT_EQ(containsany("1234", helpchars), 0);
    // HELP is recognised by its L or P, since H and E also occur in HOME, which must not count as
    // a request.
    EXPECT_EQ(containsany("HELP", helpchars), 1);
    EXPECT_EQ(containsany("1 2", helpchars), 1);
    EXPECT_EQ(containsany("", helpchars), 0);
}
