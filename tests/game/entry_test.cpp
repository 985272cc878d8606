#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "game/entry.h"
#include "playsupport.h"

using namespace game;
using namespace model;
using namespace display;

class EntryTest : public PlayTest {
protected:
    // One askpoint that must go on (no Esc); the point it answered.
    int ask(int barvalue, int homevalue, const movetable& table = movetable{}) {
        int point = -1;
        EXPECT_EQ(askpoint(s, table, barvalue, homevalue, point), flow::ON);
        return point;
    }
    // One askmove that must go on; 1 when it played.
    int move(const movetable& table) {
        int played = -1;
        EXPECT_EQ(askmove(s, table, played), flow::ON);
        return played;
    }
    // The player's turn just rolled on the session's position: the moves to play and the table.
    movetable rolled(int d1, int d2, int left = 2) {
        s.match.pos.tomove = YOU;
        s.match.pos.die1 = d1;
        s.match.pos.die2 = d2;
        s.turn.movesleft = left;
        s.turn.usedrow = NOMOVE;
        return computemoves(s.match.pos, s.turn.usedrow);
    }
};

struct PointCase {
    const char* typed;
    int result;
};

TEST_F(EntryTest, AskPointReadsNumbersBarAndHome) {
    const PointCase cases[] = {
        {"13", 12}, {"1", 24}, {"24", 1}, {"0", NOMOVE}, {"25", NOMOVE}, {"A", NOMOVE},
        {"M", NOMOVE}, {"", NOMOVE}, {"bar", 0}, {"b", 0}, {"Home", 26}, {"h", 26},
        {"+5", 20}, {"1a", 24}, {"99999", NOMOVE}, {"ab", 0}, {"3bh", 0}, {"oh", 26},
    };
    s.match.pos.tomove = YOU;
    for (const PointCase& c : cases) {
        machine.keys(c.typed);
        machine.key('\r');
        EXPECT_EQ(ask(0, 26), c.result) << '"' << c.typed << '"';
    }
    // Arrange mode passes its own values for the words.
    machine.keys("BAR\rhome\r");
    EXPECT_EQ(ask(25, 27), 25);
    EXPECT_EQ(ask(25, 27), 27);
    EXPECT_EQ(machine.nowms, 0);   // none of these was a call for help
}

TEST_F(EntryTest, AnswersAreCutAtFiveCharacters) {
    s.match.pos.tomove = YOU;
    machine.keys("000013\r");   // the sixth key is refused with the bell
    EXPECT_EQ(ask(0, 26), 24);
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
        // From 12: row 0 hits on 14, row 1 is held; the advice takes row 0.
        const movetable table = rolled(2, 3);
        s.turn.usedrow = c.usedrow;
        long long before = machine.nowms;
        machine.keys(c.typed);
        machine.key('\r');
        EXPECT_EQ(ask(0, 26, table), NOMOVE) << c.typed;
        EXPECT_EQ(line(23), c.advice) << c.typed;
        EXPECT_GE(machine.nowms - before, 3000) << "the advice stays about four seconds";
    }
}

TEST_F(EntryTest, AdviceNamesHomeAndFallsBackToTheSecondDie) {
    position({{22, 1, YOU}, {23, 2, ME}, {10, 1, YOU}});
    // 22: row 0 held, row 1 -> 24; 10 comes later in the player's order.
    movetable table = rolled(1, 2);
    machine.keys("?\r");
    ask(0, 26, table);
    EXPECT_EQ(line(23), "Are you REALLY blocked?  Try moving From 3 To 1");
    position({{23, 1, YOU}});
    table = rolled(1, 2);
    machine.keys("?\r");
    ask(0, 26, table);
    EXPECT_EQ(line(23), "Are you REALLY blocked?  Try moving From 2 To 1");
    table = rolled(3, 2);
    machine.keys("?\r");
    ask(0, 26, table);
    EXPECT_EQ(line(23), "Are you REALLY blocked?  Try moving From 2 To HOME");
}

TEST_F(EntryTest, HelpWithAStoneOnTheBarMeansBar) {
    position({{0, 1, YOU}, {12, 2, YOU}});
    s.match.pos.tomove = YOU;
    machine.keys("help\r");
    EXPECT_EQ(ask(0, 26), 0);
    EXPECT_EQ(line(23), "You're on the Bar, so let's move that one!  BAR");
    EXPECT_EQ(machine.nowms, 0);
}

TEST_F(EntryTest, ArrangingHasNoHelp) {
    s.arranging = 1;
    s.match.pos.tomove = -1;
    machine.keys("?\rHELP\r");
    EXPECT_EQ(ask(25, 27), NOMOVE);
    EXPECT_EQ(ask(25, 27), 27);   // HELP holds an H
    EXPECT_EQ(machine.nowms, 0);
}

TEST_F(EntryTest, EscWhileTypingLeavesPlay) {
    s.match.pos.tomove = YOU;
    machine.keys("12\x1b");
    int point = -1;
    EXPECT_EQ(askpoint(s, movetable{}, 0, 26, point), flow::LEFT);
    EXPECT_EQ(s.match.pos.tomove, -1);
    EXPECT_EQ(line(22), "Ok.");
    // At either question of a move.
    for (const char* keys : {"\x1b", "13\r\x1b"}) {
        setupgame(s);
        const movetable table = rolled(3, 5);
        machine.keys(keys);
        int played = -1;
        EXPECT_EQ(askmove(s, table, played), flow::LEFT) << keys;
        EXPECT_EQ(played, 0) << keys;
        EXPECT_EQ(s.match.pos.tomove, -1) << keys;
        EXPECT_EQ(board(12).stones, 5) << keys;
    }
}

TEST_F(EntryTest, AskMovePlaysALegalMoveAndMarksItsDie) {
    setupgame(s);
    const movetable table = rolled(3, 5);
    s.openingmove = 1;
    tones(true);
    machine.keys("13\r8\r");
    EXPECT_EQ(move(table), 1);
    EXPECT_EQ(line(23), "Move from? 13 To? 8");
    EXPECT_EQ(s.openingmove, 0);
    EXPECT_EQ(board(12).stones, 4);
    EXPECT_EQ(board(17).stones, 4);
    EXPECT_EQ(s.turn.movesleft, 1);
    EXPECT_EQ(s.turn.usedrow, 1);   // the 5
    EXPECT_EQ(s.record.back(), (event{eventkind::MOVE, YOU, 12, 17}));
    // chirphigh before, chirplow after
    ASSERT_EQ(machine.tones.size(), 12u);
    EXPECT_EQ(machine.tones[0].hz, 466u);
    EXPECT_EQ(machine.tones[6].hz, 392u);
}

TEST_F(EntryTest, AskMoveRefusesWhatTheTableDoesNotOffer) {
    const char* scripts[] = {
        "12\r",        // no stone there
        "13\r9\r",     // four pips: neither die
        "13\rbar\r",   // a bar is never a destination
        "home\r",      // the tray is never a source
        "13\r?\r",     // help at the destination
    };
    for (const char* keys : scripts) {
        setupgame(s);
        const movetable table = rolled(3, 5);
        const model::position before = s.match.pos;
        machine.keys(keys);
        EXPECT_EQ(move(table), 0) << keys;
        EXPECT_EQ(s.match.pos, before) << keys;
        EXPECT_EQ(s.turn.movesleft, 2) << keys;
        EXPECT_EQ(machine.pending(), 0u) << keys;
    }
}

TEST_F(EntryTest, ParseStepReadsTheNotationsPlayersWrite) {
    struct Case {
        const char* typed;   // as askpoint has it: upper case
        int from, to;        // NOMOVE, NOMOVE: no step
    } cases[] = {
        {"13/8", 12, 17},   {"13-8", 12, 17},  {"13 8", 12, 17},  {"13 / 8", 12, 17},
        {" 13 - 8 ", 12, 17}, {"13/8*", 12, 17}, {"24/18", 1, 7},  {"1/0", 24, 26},
        {"BAR/22", 0, 3},   {"B/22", 0, 3},    {"25/22", 0, 3},   {"BAR 20*", 0, 5},
        {"6/OFF", 19, 26},  {"6/H", 19, 26},   {"6/HOME", 19, 26}, {"6/0", 19, 26},
        // Not a step: the answer goes on as before (a point, a word, or a call for help).
        {"13", NOMOVE, NOMOVE},     {"HELP", NOMOVE, NOMOVE},   {"?", NOMOVE, NOMOVE},
        {" ", NOMOVE, NOMOVE},      {"13/", NOMOVE, NOMOVE},    {"/8", NOMOVE, NOMOVE},
        {"13/8/3", NOMOVE, NOMOVE}, {"13 8 3", NOMOVE, NOMOVE}, {"13//8", NOMOVE, NOMOVE},
        {"13X8", NOMOVE, NOMOVE},   {"13/8**", NOMOVE, NOMOVE}, {"26/8", NOMOVE, NOMOVE},
        {"0/8", NOMOVE, NOMOVE},    {"13/25", NOMOVE, NOMOVE},  {"OFF/3", NOMOVE, NOMOVE},
        {"13/BAR", NOMOVE, NOMOVE}, {"6/HO", NOMOVE, NOMOVE},   {"-13/8", NOMOVE, NOMOVE},
        {"130/8", NOMOVE, NOMOVE},
    };
    for (const Case& c : cases) {
        const std::optional<wholestep> step = parsestep(c.typed, YOUBAR, YOUTRAY);
        if (c.from == NOMOVE) {
            EXPECT_FALSE(step) << '"' << c.typed << '"';
            continue;
        }
        ASSERT_TRUE(step) << '"' << c.typed << '"';
        EXPECT_EQ(step->from, c.from) << '"' << c.typed << '"';
        EXPECT_EQ(step->to, c.to) << '"' << c.typed << '"';
    }
}

TEST_F(EntryTest, AStepPlaysAsItsTwoPointsTypedInTurnWould) {
    struct Case {
        const char* keys;
        int played;
        const char* shown;
    } cases[] = {
        {"13/8\r", 1, "Move from? 13/8"},
        {"13 8\r", 1, "Move from? 13 8"},      // no call for help, no pause
        {"13-8*\r", 1, "Move from? 13-8*"},
        {"13/9\r", 0, "Move from? 13/9"},      // four pips: neither die, as if typed
        {"12/7\r", 0, "Move from? 12/7"},      // no stone there
        {"6/off\r", 0, "Move from? 6/off"},    // bearing off is not allowed yet
    };
    for (const Case& c : cases) {
        setupgame(s);
        const movetable table = rolled(3, 5);
        const model::position before = s.match.pos;
        machine.nowms = 0;
        machine.keys(c.keys);
        EXPECT_EQ(move(table), c.played) << c.keys;
        EXPECT_EQ(line(23), c.shown) << c.keys;
        EXPECT_EQ(machine.nowms, 0) << c.keys;
        EXPECT_EQ(machine.pending(), 0u) << c.keys;
        if (c.played) {
            EXPECT_EQ(board(12).stones, 4) << c.keys;
            EXPECT_EQ(board(17).stones, 4) << c.keys;
            EXPECT_EQ(s.turn.usedrow, 1) << c.keys;   // the 5, as for "13" then "8"
        } else {
            EXPECT_EQ(s.match.pos, before) << c.keys;
        }
    }
    // The longest step fits at "Move from?"; the destination alone still takes five.
    position({{0, 1, YOU}, {1, 14, YOU}, {6, 15, ME}});
    const movetable entering = rolled(3, 5);
    machine.keys("bar/22*\r");
    EXPECT_EQ(move(entering), 1);
    EXPECT_EQ(board(3).owner, YOU);
    EXPECT_EQ(machine.bells, 0);
}

TEST_F(EntryTest, HomeAsDestinationBearsOffAndCountsAsTheFirstDie) {
    position({{22, 1, YOU}, {24, 1, YOU}, {26, 13, YOU}, {6, 15, ME}});
    const movetable table = rolled(4, 5, 1);
    ASSERT_EQ(table.to[0][22], 26);
    ASSERT_EQ(table.to[1][22], 26);
    machine.keys("3\rHOME\r");
    EXPECT_EQ(move(table), 1);
    EXPECT_EQ(board(26).stones, 14);
    EXPECT_EQ(s.turn.usedrow, 0);
}

TEST_F(EntryTest, HumanMoveRepeatsWithTheHintUntilAMoveIsPlayed) {
    setupgame(s);
    const movetable table = rolled(3, 5);
    machine.keys("7\r");       // invalid: the hint follows
    machine.keys("6\r3\r");    // 6 to 3 with the 3
    EXPECT_EQ(humanmove(s, table), flow::ON);
    EXPECT_EQ(board(22).stones, 1);
    EXPECT_GE(machine.nowms, 500);   // one second of hint
    EXPECT_EQ(line(22), "");
    EXPECT_EQ(s.turn.usedrow, 0);
}

TEST_F(EntryTest, HumanMoveReportsTheEndOfALineOfPlay) {
    position({{0, 1, YOU}, {1, 2, ME}, {2, 2, ME}, {26, 14, YOU}});
    const movetable table = rolled(1, 2);
    EXPECT_EQ(humanmove(s, table), flow::ON);   // no key: nothing is asked
    EXPECT_EQ(line(22), "You have no more moves in this line of play.");
    EXPECT_EQ(s.turn.movesleft, 0);
}

TEST_F(EntryTest, ShowLeftListsTheDiceStillToPlay) {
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
        s.match.pos.die1 = c.d1;
        s.match.pos.die2 = c.d2;
        s.turn.movesleft = c.left;
        s.turn.usedrow = c.used;
        s.set.expert = c.expert;
        showleft(s);
        EXPECT_EQ(line(22), c.text);
    }
}

TEST_F(EntryTest, HintOnlyOutsideExpertMode) {
    helphint(s);
    EXPECT_EQ(line(22), "HELP, BAR and HOME are useful words in this game.");
    EXPECT_GE(machine.nowms, 1);
    clearmessage();
    s.set.expert = 1;
    long long before = machine.nowms;
    helphint(s);
    EXPECT_EQ(line(22), "");
    EXPECT_EQ(machine.nowms, before);
}

TEST_F(EntryTest, SetPromptIsBoundedAndContainsAnyFindsMembers) {
    std::string longtext(300, 'z');
    promptline prompt;
    prompt.set(longtext.c_str());
    EXPECT_EQ(std::strlen(prompt.text()), std::size_t(PROMPTBYTES - 1));
    prompt.set("I move");
    EXPECT_STREQ(prompt.text(), "I move");
    EXPECT_EQ(containsany("HOME", helpchars), 0);
    EXPECT_EQ(containsany("BAR", helpchars), 0);
    EXPECT_EQ(containsany("1234", helpchars), 0);
    EXPECT_EQ(containsany("HELP", helpchars), 1);
    EXPECT_EQ(containsany("1 2", helpchars), 1);
    EXPECT_EQ(containsany("", helpchars), 0);
}
