#include <gtest/gtest.h>

#include <vector>

#include "game/entry.h"
#include "game/turn.h"
#include "playsupport.h"

using namespace game;
using namespace model;
using namespace display;
using namespace opponent;

namespace {
// The toss rounds the generator would give after `offset` more steps: each side's rollprompt
// draws a full roll (three steps) and only its first die counts.
std::vector<std::pair<int, int>> tossafter(int offset) {
    unsigned short table[55];
    std::copy(std::begin(randtable), std::end(randtable), table);
    int i = randi, j = randj;
    for (int n = 0; n < offset; ++n) rand55();
    std::vector<std::pair<int, int>> rounds;
    for (int r = 0; r < 12; ++r) {
        int mine = rolldie();
        rand55();
        rand55();
        int yours = rolldie();
        rand55();
        rand55();
        rounds.push_back({mine, yours});
        if (mine != yours) break;
    }
    std::copy(table, table + 55, randtable);
    randi = i;
    randj = j;
    return rounds;
}

// Advances the generator to the first state whose toss satisfies `want`.
template <class Want>
std::vector<std::pair<int, int>> seektoss(Want want) {
    for (int offset = 0; offset < 200000; ++offset) {
        auto rounds = tossafter(offset);
        if (want(rounds)) {
            for (int n = 0; n < offset; ++n) rand55();
            return rounds;
        }
    }
    ADD_FAILURE() << "no such toss in reach";
    return {};
}
}  // namespace

class TurnTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        persona = 0;
        setupgame();
    }
};

TEST_F(TurnTest, TossWinnerMovesFirstWithBothTossDice) {
    struct Case {
        int mine, yours, tomove;
    } cases[] = {{5, 3, ME}, {2, 6, YOU}};
    for (const Case& c : cases) {
        resetgame();
        setcoordinates();
        persona = 0;
        setupgame();
        seektoss([&](const auto& r) { return r.size() == 1 && r[0] == std::make_pair(c.mine, c.yours); });
        startplay();
        EXPECT_EQ(tomove, c.tomove);
        EXPECT_EQ(die1, std::max(c.mine, c.yours));
        EXPECT_EQ(die2, std::min(c.mine, c.yours));
        EXPECT_EQ(startcube, 1);
        EXPECT_EQ(line(22), "Tossing for first turn...");
        EXPECT_EQ(cells(12, 11, 13), "My Roll> [" + std::to_string(c.mine) + "] ");
        EXPECT_EQ(cells(47, 11, 15), "Your Roll> [" + std::to_string(c.yours) + "] ");
    }
}

TEST_F(TurnTest, TiesDoubleTheCubeUpToEight) {
    struct Case {
        int ties, cube;
    } cases[] = {{1, 2}, {2, 4}, {3, 8}, {4, 8}};
    for (const Case& c : cases) {
        resetgame();
        setcoordinates();
        persona = 0;
        slat::tone = 1;
        setupgame();
        machine.tones.clear();
        seektoss([&](const auto& r) { return int(r.size()) == c.ties + 1; });
        long long before = machine.nowms;
        startplay();
        EXPECT_EQ(startcube, c.cube) << c.ties << " ties";
        EXPECT_EQ(cubevalue, c.cube);
        EXPECT_EQ(cubeowner, 0);
        EXPECT_EQ(line(23), "Double the cube!");
        EXPECT_EQ(cells(37, 11, 5), "[ " + std::to_string(c.cube) + " ]");
        EXPECT_GE(machine.nowms - before, 1000LL * c.ties) << "each tie pauses";
        // one jingle (three notes of DRAVELIN's) per tie
        EXPECT_EQ(machine.tones.size(), 3u * c.ties);
    }
}

TEST_F(TurnTest, ThreeTiesAndAGammonMakeSixteen) {
    seektoss([](const auto& r) { return r.size() == 4 && r[3].first > r[3].second; });
    startplay();   // ME won the toss
    ASSERT_EQ(cubevalue, 8);
    position({{27, 15, ME}, {20, 15, YOU}});
    machine.key(27);
    EXPECT_THROW(checkwin(), LeaveGame);
    EXPECT_EQ(line(22), "I win a Gammon!");
    EXPECT_EQ(myscore, 16);
}

TEST_F(TurnTest, WhoseTurnQuestionShowsBothGlyphsAndIgnoresOtherKeys) {
    for (const char* keys : {"x\x1bm", "M"}) {
        resetgame();
        setcoordinates();
        setupgame();
        yourdice = 1;
        machine.keys(keys);
        machine.key(' ');       // the roll prompt: roll
        machine.keys("62y");    // the typed dice
        startplay();
        EXPECT_EQ(tomove, YOU) << keys;
        EXPECT_EQ(die1, 2);
        EXPECT_EQ(die2, 6);
        EXPECT_EQ(cells(47, 11, 18), "Your Roll> [2] [6]");
        EXPECT_EQ(machine.pending(), 0u);
    }
    resetgame();
    setcoordinates();
    setupgame();
    tomove = -1;   // resumed after ESC, program dice
    machine.keys("y");
    startplay();
    EXPECT_EQ(tomove, ME);
    EXPECT_EQ(line(23), "Is it my [] turn or your () turn?");
    EXPECT_EQ(machine.attr(14, 23), slat::attrtable[2]);   // the glyphs in their own attributes
    EXPECT_EQ(machine.attr(30, 23), slat::attrtable[1]);
}

TEST_F(TurnTest, HumanTurnTakeBackRestoresStonesAndHits) {
    position({{1, 2, YOU}, {12, 5, YOU}, {4, 1, ME}, {9, 1, ME}, {13, 13, ME}});
    tomove = YOU;
    die1 = 3;
    die2 = 5;
    machine.keys("24\r21\r");   // 1 -> 4 hits the blot on 4
    machine.keys("13\r8\r");    // 12 -> 17
    machine.keys("xn");         // x ignored; N takes it all back
    machine.keys("24\r19\r");   // 1 -> 6
    machine.keys("19\r16\r");   // 6 -> 9 hits the blot on 9
    machine.key('\r');          // Enter confirms
    playturn();
    EXPECT_EQ(board[1].stones, 1);
    EXPECT_EQ(board[4].owner, ME);   // back and untouched
    EXPECT_EQ(board[4].stones, 1);
    EXPECT_EQ(board[12].stones, 5);
    EXPECT_EQ(board[17].stones, 0);
    EXPECT_EQ(board[9].owner, YOU);
    EXPECT_EQ(board[25].stones, 1);  // one hit: the second line's
    EXPECT_EQ(machine.pending(), 0u);
}

TEST_F(TurnTest, DoubletGivesTheHumanFourMoves) {
    tomove = YOU;
    die1 = die2 = 2;
    machine.keys("6\r4\r6\r4\r13\r11\r13\r11\ry");
    playturn();
    EXPECT_EQ(board[19].stones, 3);
    EXPECT_EQ(board[21].stones, 2);
    EXPECT_EQ(board[12].stones, 3);
    EXPECT_EQ(board[14].stones, 2);
    EXPECT_EQ(machine.pending(), 0u);
}

TEST_F(TurnTest, BlockedRollsEndTheTurnAtOnce) {
    position({{0, 1, YOU}, {1, 2, ME}, {2, 2, ME}, {26, 14, YOU}, {3, 13, ME}});
    tomove = YOU;
    die1 = 1;
    die2 = 2;
    slat::printat(PROMPTCOL, QUESTIONROW, "<> Your roll, using your dice:  First? 1  Second? 2  All Ok? ");
    playturn();   // no keys asked
    EXPECT_EQ(line(22), "All your moves are blocked!");
    EXPECT_EQ(line(23), "") << "the answered dice question stays up under the news";
    EXPECT_GE(machine.nowms, 1000);
    position({{25, 1, ME}, {19, 2, YOU}, {20, 2, YOU}, {27, 14, ME}, {1, 13, YOU}});
    tomove = ME;
    long long before = machine.nowms;
    die1 = 5;
    die2 = 6;
    playturn();
    EXPECT_EQ(line(22), "All my moves are blocked!");
    EXPECT_EQ(machine.nowms, before);
}

// "I move 8 to 5, 6 to 5.": the opener, then " from to to" moves joined by commas, and a full
// stop after the last.
bool ismovesline(const std::string& text) {
    std::size_t at = 0;
    auto take = [&](const char* s) {
        std::size_t n = std::char_traits<char>::length(s);
        if (text.compare(at, n, s) != 0) return false;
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
    tomove = ME;
    die1 = 1;
    die2 = 3;
    int pips = model::mypips();
    playturn();
    std::string text = line(22);
    EXPECT_TRUE(ismovesline(text)) << text;
    EXPECT_EQ(model::mypips(), pips - 4);
    EXPECT_EQ(movesleft, 0);
}

TEST_F(TurnTest, ComputerDoubletIsTwoPassesOfTwo) {
    tomove = ME;
    die1 = die2 = 3;
    openingmove = 0;
    int pips = model::mypips();
    playturn();
    EXPECT_EQ(model::mypips(), pips - 12);
    std::string text = line(22);
    EXPECT_EQ(std::count(text.begin(), text.end(), ','), 3) << text;
    EXPECT_EQ(text.back(), '.');
}

TEST_F(TurnTest, EscAtTheRollPromptKeepsTheGameAndResumesWithTheQuestion) {
    tomove = YOU;
    die1 = 3;
    die2 = 5;
    machine.keys("\x1b");
    playgame();   // leaves through the return point
    EXPECT_EQ(tomove, -1);
    EXPECT_EQ(line(22), "Ok.");
    EXPECT_EQ(board[12].stones, 5);
    // The next Play asks whose turn it is, even with program dice.
    machine.keys("m\x1b");
    playgame();
    EXPECT_EQ(line(23), "You Roll:  Peek, Double, Quit, or <AnyKey> to Roll");
    EXPECT_EQ(tomove, -1);
    EXPECT_EQ(machine.pending(), 0u);
}

TEST_F(TurnTest, ComputerOffersInContactWhenHomeAndPlayerRefuses) {
    // ME all home; a stone of YOU still on ME's side keeps the contact.
    position({{3, 5, ME}, {4, 5, ME}, {5, 5, ME}, {1, 2, YOU}, {24, 13, YOU}});
    tomove = -1;
    yourdice = 1;
    machine.keys("m ");        // my turn; roll
    machine.keys("21y");       // typed dice 1 and 2
    machine.keys("24\r23\r");  // 1 -> 2; the 2 is then blocked
    machine.keys("y");         // All ok
    machine.keys("n");         // refuse the double
    machine.key(27);           // Hit ESC to resume play
    playgame();
    EXPECT_EQ(machine.pending(), 0u);
    EXPECT_EQ(myscore, 1);
    EXPECT_EQ(gameon, 0);
    EXPECT_EQ(tomove, 0);
}

TEST_F(TurnTest, ComputerRaceOfferAcceptedPutsTheCubeOnThePlayersSide) {
    // A race in which ME leads by far more than 8 pips.
    position({{1, 5, ME}, {2, 5, ME}, {3, 5, ME}, {19, 5, YOU}, {20, 5, YOU}, {13, 5, YOU}});
    tomove = -1;
    yourdice = 1;
    machine.keys("m 12y");              // my turn, roll, dice 1 and 2
    machine.keys("12\r11\r11\r9\ry");   // 13 -> 14 -> 16 in table terms
    machine.keys("y");                  // accept the cube
    machine.keys("12y");                // the computer's typed dice
    machine.key(27);                    // ESC at the player's next roll prompt
    playgame();
    EXPECT_EQ(cubevalue, 2);
    EXPECT_EQ(cubeowner, YOU);
    EXPECT_EQ(cells(75, 20, 3), "[2]");
    EXPECT_EQ(machine.pending(), 0u);
    EXPECT_EQ(tomove, -1);
}

TEST_F(TurnTest, NoOfferBeforeTheFirstTurnAfterTheStart) {
    position({{3, 5, ME}, {4, 5, ME}, {5, 5, ME}, {1, 2, YOU}, {24, 13, YOU}});
    tomove = -1;
    yourdice = 1;
    machine.keys("y");      // the computer's turn
    machine.keys("12y");    // its dice
    machine.key(27);        // ESC at the player's roll prompt after the computer moved
    playgame();
    EXPECT_EQ(cubevalue, 1);
    EXPECT_EQ(cubeowner, 0);
    EXPECT_EQ(machine.pending(), 0u);
    EXPECT_EQ(model::mypips(), 60 - 3);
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
        setupgame();
        persona = who;
        openingmove = 1;
        tomove = ME;
        yourdice = 1;
        machine.keys("44y");
        rollprompt(ME);
        ASSERT_EQ(die1, 4);
        ASSERT_EQ(die2, 4);
        playturn();
        EXPECT_EQ(line(22), lines[who]) << who;
        EXPECT_EQ(movesleft, 0);
        EXPECT_LE(passes, 0);
        EXPECT_EQ(board[13].stones, 3);
        EXPECT_EQ(machine.pending(), 0u);
    }
}
