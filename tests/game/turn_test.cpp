#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/entry.h"
#include "game/turn.h"
#include "playsupport.h"

using namespace game;
using namespace model;
using namespace display;


class TurnTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        setupgame(s);
    }
    // A new session with a new game's board.
    void freshgame() {
        fresh();
        setupgame(s);
    }
};

TEST_F(TurnTest, TossWinnerMovesFirstWithBothTossDice) {
    struct Case {
        int mine, yours, tomove;
    } cases[] = {{5, 3, ME}, {2, 6, YOU}};
    for (const Case& c : cases) {
        freshgame();
        seektoss(s.random, [&](const auto& r) {
            return r.size() == 1 && r[0] == std::make_pair(c.mine, c.yours);
        });
        EXPECT_EQ(startplay(s), flow::ON);
        EXPECT_EQ(s.match.pos.tomove, c.tomove);
        EXPECT_EQ(s.match.pos.die1, std::max(c.mine, c.yours));
        EXPECT_EQ(s.match.pos.die2, std::min(c.mine, c.yours));
        EXPECT_EQ(s.match.startcube, 1);
        EXPECT_EQ(line(22), "Tossing for first turn...");
        EXPECT_EQ(cells(12, 11, 13), "My Roll> [" + std::to_string(c.mine) + "] ");
        EXPECT_EQ(cells(47, 11, 15), "Your Roll> [" + std::to_string(c.yours) + "] ");
        // The toss is one roll of the record, after the new game: the winner's, with both dice.
        const record toss = {
            {eventkind::NEWGAME},
            {eventkind::ROLL, c.tomove, std::max(c.mine, c.yours), std::min(c.mine, c.yours)}};
        EXPECT_EQ(s.record, toss);
    }
}

TEST_F(TurnTest, TiesDoubleTheCubeUpToEight) {
    struct Case {
        int ties, cube;
    } cases[] = {{1, 2}, {2, 4}, {3, 8}, {4, 8}};
    for (const Case& c : cases) {
        freshgame();
        tones(true);
        machine.tones.clear();
        seektoss(s.random, [&](const auto& r) { return int(r.size()) == c.ties + 1; });
        long long before = machine.nowms;
        EXPECT_EQ(startplay(s), flow::ON);
        EXPECT_EQ(s.match.startcube, c.cube) << c.ties << " ties";
        EXPECT_EQ(s.match.cubevalue, c.cube);
        EXPECT_EQ(s.match.cubeowner, 0);
        EXPECT_EQ(line(23), "Double the cube!");
        EXPECT_EQ(cells(37, 11, 5), "[ " + std::to_string(c.cube) + " ]");
        EXPECT_GE(machine.nowms - before, 1000LL * c.ties) << "each tie pauses";
        // one jingle (three notes of DRAVELIN's) per tie
        EXPECT_EQ(machine.tones.size(), 3u * c.ties);
    }
}

TEST_F(TurnTest, ThreeTiesAndAGammonMakeSixteen) {
    seektoss(s.random, [](const auto& r) { return r.size() == 4 && r[3].first > r[3].second; });
    EXPECT_EQ(startplay(s), flow::ON);   // ME won the toss
    ASSERT_EQ(s.match.cubevalue, 8);
    ASSERT_EQ(s.match.pos.tomove, ME);
    // The computer's first turn bears its last stone off; the player has borne none off.
    position({{1, 1, ME}, {27, 14, ME}, {20, 15, YOU}});
    machine.key(27);
    EXPECT_EQ(playturn(s), flow::OVER);
    EXPECT_EQ(line(22), "I win a Gammon!");
    EXPECT_EQ(s.match.myscore, 16);
}

TEST_F(TurnTest, WhoseTurnQuestionShowsBothGlyphsAndIgnoresOtherKeys) {
    for (const char* keys : {"x\x1bm", "M"}) {
        freshgame();
        s.set.yourdice = 1;
        machine.keys(keys);
        machine.key(' ');       // the roll prompt: roll
        machine.keys("62y");    // the typed dice
        EXPECT_EQ(startplay(s), flow::ON);
        EXPECT_EQ(s.match.pos.tomove, YOU) << keys;
        EXPECT_EQ(s.match.pos.die1, 2);
        EXPECT_EQ(s.match.pos.die2, 6);
        EXPECT_EQ(cells(47, 11, 18), "Your Roll> [2] [6]");
        EXPECT_EQ(machine.pending(), 0u);
    }
    freshgame();
    s.match.pos.tomove = -1;   // resumed after ESC, program dice
    machine.keys("y");
    EXPECT_EQ(startplay(s), flow::ON);
    EXPECT_EQ(s.match.pos.tomove, ME);
    // The player's words, each with the stones of the side it names: "my" the player's (Bold),
    // "your" the computer's (Emphasis), as M and Y answer.
    EXPECT_EQ(line(23), "Is it my () turn or your [] turn?");
    EXPECT_EQ(machine.attr(14, 23), slat::attrtable[1]);
    EXPECT_EQ(machine.attr(30, 23), slat::attrtable[2]);
}

TEST_F(TurnTest, ClicksOnTheWhoseTurnWordsAgreeWithTheirStones) {
    struct Case {
        const char* word;
        int tomove;
    } cases[] = {{"my", YOU}, {"your", ME}};
    for (const Case& c : cases) {
        freshgame();
        s.match.pos.tomove = -1;
        // Where the program will show the word (the question's text is checked above).
        display::question("Is it my () turn or your [] turn? ");
        const int col = slat::findshown(23, 0, c.word);
        ASSERT_GE(col, 0);
        machine.click(col, 23, 1);
        if (c.tomove == YOU) machine.key(' ');   // the player's roll prompt
        EXPECT_EQ(startplay(s), flow::ON) << c.word;
        EXPECT_EQ(s.match.pos.tomove, c.tomove) << c.word;
    }
}

TEST_F(TurnTest, HumanTurnTakeBackRestoresStonesAndHits) {
    position({{1, 2, YOU}, {12, 5, YOU}, {4, 1, ME}, {9, 1, ME}, {13, 13, ME}});
    s.match.pos.tomove = YOU;
    s.match.pos.die1 = 3;
    s.match.pos.die2 = 5;
    machine.keys("24\r21\r");   // 1 -> 4 hits the blot on 4
    machine.keys("13\r8\r");    // 12 -> 17
    machine.keys("xn");         // x ignored; N takes it all back
    machine.keys("24\r19\r");   // 1 -> 6
    machine.keys("19\r16\r");   // 6 -> 9 hits the blot on 9
    machine.key('\r');          // Enter confirms
    EXPECT_EQ(playturn(s), flow::ON);
    EXPECT_EQ(board(1).stones, 1);
    EXPECT_EQ(board(4).owner, ME);   // back and untouched
    EXPECT_EQ(board(4).stones, 1);
    EXPECT_EQ(board(12).stones, 5);
    EXPECT_EQ(board(17).stones, 0);
    EXPECT_EQ(board(9).owner, YOU);
    EXPECT_EQ(board(25).stones, 1);  // one hit: the second line's
    EXPECT_EQ(machine.pending(), 0u);
    const record played = {{eventkind::NEWGAME},
                           {eventkind::MOVE, YOU, 1, 4},  {eventkind::MOVE, YOU, 12, 17},
                           {eventkind::TAKEBACK, YOU},    {eventkind::MOVE, YOU, 1, 6},
                           {eventkind::MOVE, YOU, 6, 9}};
    EXPECT_EQ(s.record, played);
}

TEST_F(TurnTest, DoubletGivesTheHumanFourMoves) {
    s.match.pos.tomove = YOU;
    s.match.pos.die1 = s.match.pos.die2 = 2;
    machine.keys("6\r4\r6\r4\r13\r11\r13\r11\ry");
    EXPECT_EQ(playturn(s), flow::ON);
    EXPECT_EQ(board(19).stones, 3);
    EXPECT_EQ(board(21).stones, 2);
    EXPECT_EQ(board(12).stones, 3);
    EXPECT_EQ(board(14).stones, 2);
    EXPECT_EQ(machine.pending(), 0u);
}

TEST_F(TurnTest, BlockedRollsEndTheTurnAtOnce) {
    position({{0, 1, YOU}, {1, 2, ME}, {2, 2, ME}, {26, 14, YOU}, {3, 13, ME}});
    s.match.pos.tomove = YOU;
    s.match.pos.die1 = 1;
    s.match.pos.die2 = 2;
    question("<> Your roll, using your dice:  First? 1  Second? 2  All Ok? ");
    EXPECT_EQ(playturn(s), flow::ON);   // no keys asked
    EXPECT_EQ(line(22), "All your moves are blocked!");
    EXPECT_EQ(line(23), "") << "the answered dice question stays up under the news";
    EXPECT_GE(machine.nowms, 1000);
    position({{25, 1, ME}, {19, 2, YOU}, {20, 2, YOU}, {27, 14, ME}, {1, 13, YOU}});
    s.match.pos.tomove = ME;
    long long before = machine.nowms;
    s.match.pos.die1 = 5;
    s.match.pos.die2 = 6;
    EXPECT_EQ(playturn(s), flow::ON);
    EXPECT_EQ(line(22), "All my moves are blocked!");
    EXPECT_EQ(machine.nowms, before);
}

// "I move 8 to 5, 6 to 5.": the opener, then " from to to" moves joined by commas, and a full
// stop after the last.
bool ismovesline(const std::string& text) {
    std::size_t at = 0;
    auto take = [&](const char* t) {
        std::size_t n = std::char_traits<char>::length(t);
        if (text.compare(at, n, t) != 0) return false;
        at += n;
        return true;
    };
    auto number = [&] {
        std::size_t start = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
        return at > start;
    };
    if (!take("I move")) return false;
    for (;;) {
        if (!take(" ") || !number() || !take(" to ") || !number()) return false;
        if (take(".")) return at == text.size();
        if (!take(",")) return false;
    }
}

TEST_F(TurnTest, ComputerTurnWritesItsMovesAndAFullStop) {
    s.match.pos.tomove = ME;
    s.match.pos.die1 = 1;
    s.match.pos.die2 = 3;
    int pips = model::mypips(s.match.pos);
    EXPECT_EQ(playturn(s), flow::ON);
    std::string text = line(22);
    EXPECT_TRUE(ismovesline(text)) << text;
    EXPECT_EQ(model::mypips(s.match.pos), pips - 4);
    EXPECT_EQ(s.turn.movesleft, 0);
}

TEST_F(TurnTest, ThePlayersQuestionIsGoneWhenTheComputersTurnBegins) {
    s.match.pos.tomove = ME;
    s.match.pos.die1 = 1;
    s.match.pos.die2 = 3;
    display::question("All ok?  Y/N ");
    EXPECT_EQ(playturn(s), flow::ON);
    EXPECT_EQ(line(23), "");
    EXPECT_TRUE(ismovesline(line(22))) << line(22);
}

TEST_F(TurnTest, ComputerDoubletIsTwoPassesOfTwo) {
    s.match.pos.tomove = ME;
    s.match.pos.die1 = s.match.pos.die2 = 3;
    s.openingmove = 0;
    int pips = model::mypips(s.match.pos);
    EXPECT_EQ(playturn(s), flow::ON);
    EXPECT_EQ(model::mypips(s.match.pos), pips - 12);
    std::string text = line(22);
    EXPECT_EQ(std::count(text.begin(), text.end(), ','), 3) << text;
    EXPECT_EQ(text.back(), '.');
}

TEST_F(TurnTest, EscAtTheRollPromptKeepsTheGameAndResumesWithTheQuestion) {
    s.match.pos.tomove = YOU;
    s.match.pos.die1 = 3;
    s.match.pos.die2 = 5;
    machine.keys("\x1b");
    EXPECT_EQ(playgame(s), flow::LEFT);
    EXPECT_EQ(s.match.pos.tomove, -1);
    EXPECT_EQ(line(22), "Ok.");
    EXPECT_EQ(board(12).stones, 5);
    EXPECT_EQ(s.step, phase::TOSS);
    // The next Play asks whose turn it is, even with program dice.
    machine.keys("m\x1b");
    EXPECT_EQ(playgame(s), flow::LEFT);
    EXPECT_EQ(line(23), "You Roll:  Peek, Double, Quit, or <AnyKey> to Roll");
    EXPECT_EQ(s.match.pos.tomove, -1);
    EXPECT_EQ(machine.pending(), 0u);
}

TEST_F(TurnTest, ComputerOffersInContactWhenHomeAndPlayerRefuses) {
    // ME all home; a stone of YOU still on ME's side keeps the contact.
    position({{3, 5, ME}, {4, 5, ME}, {5, 5, ME}, {1, 2, YOU}, {24, 13, YOU}});
    s.match.pos.tomove = -1;
    s.set.yourdice = 1;
    s.gameon = 1;
    machine.keys("m ");        // my turn; roll
    machine.keys("21y");       // typed dice 1 and 2
    machine.keys("24\r23\r");  // 1 -> 2; the 2 is then blocked
    machine.keys("y");         // All ok
    machine.keys("n");         // refuse the double
    machine.key(27);           // Hit ESC to resume play
    EXPECT_EQ(playgame(s), flow::OVER);
    EXPECT_EQ(machine.pending(), 0u);
    EXPECT_EQ(s.match.myscore, 1);
    EXPECT_EQ(s.gameon, 0);
    EXPECT_EQ(s.match.pos.tomove, 0);
    EXPECT_EQ(s.step, phase::TOSS) << "the next game starts with the toss";
}

TEST_F(TurnTest, ComputerRaceOfferAcceptedPutsTheCubeOnThePlayersSide) {
    // A race in which ME leads by far more than 8 pips.
    position({{1, 5, ME}, {2, 5, ME}, {3, 5, ME}, {19, 5, YOU}, {20, 5, YOU}, {13, 5, YOU}});
    s.match.pos.tomove = -1;
    s.set.yourdice = 1;
    machine.keys("m 12y");              // my turn, roll, dice 1 and 2
    machine.keys("12\r11\r11\r9\ry");   // 13 -> 14 -> 16 in table terms
    machine.keys("y");                  // accept the cube
    machine.keys("12y");                // the computer's typed dice
    machine.key(27);                    // ESC at the player's next roll prompt
    EXPECT_EQ(playgame(s), flow::LEFT);
    EXPECT_EQ(s.match.cubevalue, 2);
    EXPECT_EQ(s.match.cubeowner, YOU);
    EXPECT_EQ(cells(75, 20, 3), "[2]");
    EXPECT_EQ(machine.pending(), 0u);
    EXPECT_EQ(s.match.pos.tomove, -1);
}

TEST_F(TurnTest, NoOfferBeforeTheFirstTurnAfterTheStart) {
    position({{3, 5, ME}, {4, 5, ME}, {5, 5, ME}, {1, 2, YOU}, {24, 13, YOU}});
    s.match.pos.tomove = -1;
    s.set.yourdice = 1;
    machine.keys("y");      // the computer's turn
    machine.keys("12y");    // its dice
    machine.key(27);        // ESC at the player's roll prompt after the computer moved
    EXPECT_EQ(playgame(s), flow::LEFT);
    EXPECT_EQ(s.match.cubevalue, 1);
    EXPECT_EQ(s.match.cubeowner, 0);
    EXPECT_EQ(machine.pending(), 0u);
    EXPECT_EQ(model::mypips(s.match.pos), 60 - 3);
}

// The player's own dice for the computer's first turn: a doublet typed in plays the persona's
// four opening moves and ends the turn.
TEST_F(TurnTest, ADoubletTypedInPlaysFourOpeningMovesAndEndsTheTurn) {
    const char* lines[] = {
        "I move 12 to 16, 12 to 16, 1 to 5, 1 to 5.",
        "I move 12 to 16, 12 to 16, 16 to 20, 16 to 20.",
        "I move 12 to 16, 12 to 16, 16 to 20, 16 to 20.",
    };
    for (int who = 0; who < 3; ++who) {
        setupgame(s);
        s.record.clear();
        s.set.persona = who;
        s.openingmove = 1;
        s.match.pos.tomove = ME;
        s.set.yourdice = 1;
        machine.keys("44y");
        EXPECT_EQ(rollprompt(s, ME), flow::ON);
        ASSERT_EQ(s.match.pos.die1, 4);
        ASSERT_EQ(s.match.pos.die2, 4);
        EXPECT_EQ(playturn(s), flow::ON);
        EXPECT_EQ(line(22), lines[who]) << who;
        EXPECT_EQ(s.turn.movesleft, 0);
        EXPECT_EQ(s.openingmove, 0) << who;
        // The roll and its four moves, and nothing after them.
        ASSERT_EQ(s.record.size(), 5u) << who;
        EXPECT_EQ(s.record[0].kind, eventkind::ROLL);
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(s.record[k].kind, eventkind::MOVE) << who;
        EXPECT_EQ(board(13).stones, 3);
        EXPECT_EQ(machine.pending(), 0u);
    }
}

// Play as a sequence of steps: after the toss the side to move plays; after the player's turn
// the computer considers the cube, then rolls; after the computer's the player rolls.
TEST_F(TurnTest, StepsFollowThePhases) {
    s.match.pos.tomove = -1;
    s.set.yourdice = 1;
    struct Step {
        const char* keys;
        phase before, after;
        int tomove;   // after the step
    } steps[] = {
        {"m 31y", phase::TOSS, phase::MOVE, YOU},      // my turn: the player rolls 3 and 1
        {"24\r21\r24\r23\ry", phase::MOVE, phase::CUBE, ME},
        {"", phase::CUBE, phase::ROLL, ME},            // no offer at the start position
        {"21y", phase::ROLL, phase::MOVE, ME},         // the computer's dice, typed
        {"", phase::MOVE, phase::ROLL, YOU},
    };
    for (const Step& st : steps) {
        machine.keys(st.keys);
        EXPECT_EQ(s.step, st.before) << st.keys;
        EXPECT_EQ(playstep(s), flow::ON) << st.keys;
        EXPECT_EQ(s.step, st.after) << st.keys;
        EXPECT_EQ(s.match.pos.tomove, st.tomove) << st.keys;
        EXPECT_EQ(machine.pending(), 0u) << st.keys;
    }
    // Esc at the roll prompt: the game is left and the next Play begins at the question.
    machine.key(27);
    EXPECT_EQ(playstep(s), flow::LEFT);
    EXPECT_EQ(s.step, phase::TOSS);
}
