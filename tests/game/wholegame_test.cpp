// Whole programs on the headless machine: the command menu, Play and Arrange with typed dice.
#include <gtest/gtest.h>

#include <string>

#include "game/menu.h"
#include "playsupport.h"

using namespace game;
using namespace model;
using namespace display;

class WholeGameTest : public GameTest {
protected:
    std::string script;

    // Arrange-mode keys: `count` stones from one point to another, as the player types them.
    void shift(const char* from, const char* to, int count = 1) {
        for (int n = 0; n < count; ++n) script += std::string(from) + "\r" + to + "\r";
    }
    void run() {
        machine.keys(script);
        commandmenu(s);
    }
    std::string line(int r) const {
        std::string s = machine.row(r).substr(5);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
    std::string scoreline() const {
        std::string s;
        for (int c = 53; c < 80; ++c) s += static_cast<char>(machine.ch(c, 0));
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
    // Start of every run: typed dice, and an opponent chosen on the first Play.
    static constexpr const char* FIRSTPLAY = "P" "x" "d";   // Play, any key, DRAVELIN

    // Arranges the end of a race: YOU's last stone on its 6 point, ME with one stone left.
    void arrangebearoff() {
        script += "A";
        shift("24", "HOME", 2);
        shift("13", "HOME", 5);
        shift("8", "HOME", 3);
        shift("6", "HOME", 4);
        shift("1", "HOME", 2);
        shift("12", "HOME", 5);
        shift("17", "HOME", 3);
        shift("19", "HOME", 4);
        script += "\x1b";
    }
};

TEST_F(WholeGameTest, ArrangedBearOffWinsASingleGame) {
    script = "U";
    arrangebearoff();
    script += FIRSTPLAY;
    script += "m";           // my turn
    script += " ";           // roll
    script += "9" "61n";     // a refused key, then dice typed again
    script += "61y";
    script += "6\rHOME\r";   // the last stone off
    // The script ends while the game waits for ESC.
    EXPECT_THROW(run(), platform::ScriptExhausted);
    EXPECT_EQ(line(22), "You win!");
    EXPECT_EQ(line(23), "Hit ESC to resume play");
    EXPECT_EQ(scoreline(), "SCORE:  You 1, Me 0");
    EXPECT_EQ(s.match.pos.board[26].stones, 15);
}

TEST_F(WholeGameTest, ComputerBearsOffAfterTheWhoseTurnQuestion) {
    script = "U";
    arrangebearoff();
    script += FIRSTPLAY;
    script += "y";     // the computer's turn
    script += "65y";   // its dice: the 6 bears the last stone off
    EXPECT_THROW(run(), platform::ScriptExhausted);
    EXPECT_EQ(line(22), "I win!");
    EXPECT_EQ(scoreline(), "SCORE:  You 0, Me 1");
}

TEST_F(WholeGameTest, FourEndingsAddUpOnTheScoreLine) {
    script = "U";
    // 1. Bear-off: the player wins 1.
    arrangebearoff();
    script += FIRSTPLAY;
    script += "m 61y6\rHOME\r\x1b";
    // 2. Resignation on the fresh (mirrored) board: stones far back, a backgammon, 3 to me.
    script += "P" "m" "q" "\x1b";
    // 3. The computer 35 pips behind in contact refuses the player's double: 1 to the player.
    script += "A";
    shift("19", "12", 5);
    script += "\x1b";
    script += "P" "m" "d" "\x1b";
    // 4. The computer all home in contact doubles; the player refuses: 1 to the computer.
    script += "A";
    shift("1", "20", 2);
    shift("12", "21", 5);
    shift("17", "22", 3);
    script += "\x1b";
    script += "P" "m" " " "21y" "24\r23\r" "13\r11\r" "y";
    script += "n" "\x1b";
    script += "Q";
    run();
    EXPECT_EQ(machine.pending(), 0u);
    EXPECT_EQ(s.match.yourscore, 2);
    EXPECT_EQ(s.match.myscore, 4);
    EXPECT_EQ(scoreline(), "SCORE:  You 2, Me 4");
}

TEST_F(WholeGameTest, EscLeavesTheGameAndPlayResumesWithTheQuestion) {
    script = "U";
    script += FIRSTPLAY;
    script += "m";       // my turn
    script += "\x1b";    // ESC at the roll prompt: back to the menu
    script += "P";       // resume: the question again
    script += "m ";      // my turn, roll
    script += "31y";     // dice
    script += "13\r10\r" "10\r9\r";   // one stone 13 -> 10 -> 9
    script += "n";       // take it back
    script += "24\r21\r" "24\r23\r" "y";
    // The script ends at the computer's typed dice.
    EXPECT_THROW(run(), platform::ScriptExhausted);
    EXPECT_EQ(line(23), "<> My roll, using your dice:  First?");
    const model::point* board = s.match.pos.board;
    EXPECT_EQ(board[1].stones, 0);   // both back stones moved: 24 -> 21 and 24 -> 23
    EXPECT_EQ(board[4].stones, 1);
    EXPECT_EQ(board[2].stones, 1);
    EXPECT_EQ(board[12].stones, 5);  // the taken-back moves left no trace
    EXPECT_EQ(board[16].stones, 0);
}
