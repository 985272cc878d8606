// Match play in the game: the Match command, the score line, the Crawford game's cube, the
// computer's cube at match scores, the end of a match; and money play left as it was.
#include <gtest/gtest.h>

#include "game/menu.h"
#include "game/turn.h"
#include "model/matchplay.h"
#include "playsupport.h"

using namespace game;
using namespace model;
using namespace display;

class MatchTest : public PlayTest {
protected:
    void match(int length, int mine, int yours, bool crawford = false, bool post = false) {
        newmatch(s.match, length);
        s.match.myscore = mine;
        s.match.yourscore = yours;
        s.match.crawford = crawford;
        s.match.postcrawford = post;
    }
};

TEST_F(MatchTest, TheScoreLineShowsTheMatch) {
    struct Case {
        int length, mine, yours;
        bool crawford;
        int col;
        const char* shown;
    } cases[] = {
        {0, 3, 12, false, 53, "SCORE:  You 12, Me 3"},
        {5, 1, 2, false, 53, "5-point match:  You 2, Me 1"},
        {5, 4, 2, true, 43, "5-point match, Crawford:  You 2, Me 4"},
        {25, 24, 24, true, 40, "25-point match, Crawford:  You 24, Me 24"},
    };
    for (const Case& c : cases) {
        slat::cursorto(0, 0);
        slat::writetext("The Quorrelby Game of TABULORIX.61  Terminal release, second printing");
        match(c.length, c.mine, c.yours, c.crawford);
        showscore(s.match);
        const std::string shown = c.shown;
        EXPECT_EQ(cells(c.col, 0, static_cast<int>(shown.size())), shown) << c.shown;
        // Row 0 is blank from column 39 but for the score.
        EXPECT_EQ(cells(39, 0, c.col - 39), std::string(c.col - 39, ' ')) << c.shown;
        const int end = c.col + static_cast<int>(shown.size());
        EXPECT_EQ(cells(end, 0, 80 - end), std::string(80 - end, ' ')) << c.shown;
    }
}

TEST_F(MatchTest, TheMatchCommandAsksItsLength) {
    struct Case {
        const char* keys;
        int length;     // -1: nothing changed
        const char* said;
    } cases[] = {
        {"3\r", 3, nullptr},
        {"25\r", 25, nullptr},
        {"0\r", 0, nullptr},
        {"26\r", -1, "A match is 1 to 25 points long; 0 plays for money."},
        {"\r", -1, "A match is 1 to 25 points long; 0 plays for money."},
        {"x\r", -1, "A match is 1 to 25 points long; 0 plays for money."},
        {"4\x1b", -1, nullptr},
    };
    for (const Case& c : cases) {
        fresh();
        s.match.length = 7;
        s.match.myscore = 2;
        s.match.yourscore = 5;
        s.gameon = 1;
        message("");
        // M at the menu, and then the answer; Q leaves the menu.
        machine.key('M');
        machine.keys(c.keys);
        machine.key('Q');
        commandmenu(s);
        if (c.length < 0) {
            EXPECT_EQ(s.match.length, 7) << c.keys;
            EXPECT_EQ(s.match.yourscore, 5) << c.keys;
        } else {
            EXPECT_EQ(s.match.length, c.length) << c.keys;
            EXPECT_EQ(s.match.myscore, 0) << c.keys;
            EXPECT_EQ(s.match.yourscore, 0) << c.keys;
        }
        EXPECT_EQ(machine.pending(), 0u) << c.keys;
    }
}

TEST_F(MatchTest, NoDoublingInTheCrawfordGame) {
    setupgame(s);
    match(5, 2, 4, true);
    tones(true);
    const std::size_t events = s.record.size();
    EXPECT_EQ(humandouble(s), flow::ON);
    EXPECT_EQ(line(22), "No doubling in the Crawford game.");
    EXPECT_EQ(s.match.cubevalue, 1);
    EXPECT_EQ(s.match.cubeowner, 0);
    EXPECT_EQ(s.record.size(), events);
    EXPECT_FALSE(machine.tones.empty());
    // Past it the cube is back.
    s.match.crawford = false;
    s.match.postcrawford = true;
    EXPECT_EQ(humandouble(s), flow::ON);
    EXPECT_EQ(line(22), "I accept the cube.");
}

TEST_F(MatchTest, ATiedTossDoesNotDoubleInAMatch) {
    for (int length : {0, 5}) {
        fresh();
        setupgame(s);
        newmatch(s.match, length);
        // A tie first, then a toss that decides.
        seektoss(s.random, [](const auto& r) { return r.size() == 2; });
        EXPECT_EQ(startplay(s), flow::ON);
        EXPECT_EQ(s.match.startcube, length ? 1 : 2) << length;
        EXPECT_EQ(s.match.cubevalue, length ? 1 : 2) << length;
    }
}

TEST_F(MatchTest, TheComputersOfferFollowsTheScore) {
    // The computer all home in contact: by its own rules it offers.
    const auto home = [this] {
        position({{6, 5, ME}, {5, 5, ME}, {4, 5, ME}, {24, 5, YOU}, {12, 10, YOU}});
        s.match.pos.tomove = ME;
    };
    struct Case {
        const char* what;
        int length, mine, yours;
        bool crawford, post;
        bool offers;
    } cases[] = {
        {"money play: its rules", 0, 0, 0, false, false, true},
        {"a match, early: its rules", 5, 1, 1, false, false, true},
        {"the Crawford game: never", 5, 1, 4, true, false, false},
        {"a dead cube: never", 5, 4, 1, false, true, false},
    };
    for (const Case& c : cases) {
        fresh();
        home();
        match(c.length, c.mine, c.yours, c.crawford, c.post);
        if (c.offers) machine.key('y');
        EXPECT_EQ(considerdouble(s), flow::ON) << c.what;
        EXPECT_EQ(s.match.cubevalue, c.offers ? 2 : 1) << c.what;
        EXPECT_EQ(machine.pending(), 0u) << c.what;
    }
    // Trailing after the Crawford game it doubles where its own rules would not: a race it
    // trails badly.
    fresh();
    position({{12, 15, ME}, {19, 15, YOU}});
    s.match.pos.tomove = ME;
    match(5, 1, 4, false, true);
    machine.key('y');
    EXPECT_EQ(considerdouble(s), flow::ON);
    EXPECT_EQ(s.match.cubevalue, 2);
    EXPECT_EQ(s.match.cubeowner, YOU);
}

TEST_F(MatchTest, TheComputersAnswerFollowsTheScore) {
    // 24 pips behind in contact: by its own rules it refuses.
    const auto behind = [this] {
        position({{13, 3, ME}, {9, 1, ME}, {27, 11, ME}, {1, 1, YOU}, {26, 14, YOU}});
    };
    behind();
    match(5, 1, 4);   // a refusal gives the player the match: it takes
    EXPECT_EQ(humandouble(s), flow::ON);
    EXPECT_EQ(line(22), "I accept the cube.");
    EXPECT_EQ(s.match.cubevalue, 2);

    // Level pips: by its own rules it takes; a free redouble that wins the player the match
    // is refused, and the player scores the old stake.
    fresh();
    setupgame(s);
    match(5, 4, 1);
    s.match.cubevalue = 2;
    s.match.cubeowner = YOU;
    machine.key(27);   // Hit ESC to resume play
    EXPECT_EQ(humandouble(s), flow::OVER);
    EXPECT_EQ(s.match.yourscore, 3);
}

TEST_F(MatchTest, TheLastGameOfAMatchSaysWhoWonIt) {
    struct Case {
        int winner, mine, yours;
        const char* said;
        int myafter, yourafter;
        bool crawford;
    } cases[] = {
        {ME, 2, 1, "I win!  The match is mine, 3 to 1!", 3, 1, false},
        {YOU, 0, 2, "You win!  The match is yours, 3 to 0!", 0, 3, false},
        {YOU, 0, 1, "You win!", 0, 2, true},   // match point: the next game is Crawford
    };
    for (const Case& c : cases) {
        fresh();
        position({{6, 1, ME}, {27, 14, ME}, {19, 1, YOU}, {26, 14, YOU}});
        match(3, c.mine, c.yours);
        machine.key(27);
        EXPECT_EQ(endgame(s, c.winner, 6), flow::OVER);
        EXPECT_EQ(line(22), c.said);
        EXPECT_EQ(s.match.myscore, c.myafter);
        EXPECT_EQ(s.match.yourscore, c.yourafter);
        EXPECT_EQ(s.match.crawford, c.crawford);
    }
}
