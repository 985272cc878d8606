// The mouse at the game's questions: each click must do what the keys it stands for do, and
// a click anywhere that asks nothing, or with another button, must do nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/arrange.h"
#include "game/ask.h"
#include "game/entry.h"
#include "game/menu.h"
#include "game/title.h"
#include "game/turn.h"
#include "playsupport.h"

using namespace game;
using namespace model;
using namespace display;

namespace {

// What is left of a script that ends with a click: its release, which no wait reads.
constexpr std::size_t LASTRELEASE = 1;

class ClickTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        setupgame(s);
    }
    // A click on the column of the player's point number n, in its half, where the board
    // stands now: on its third row, one column into the stack.
    void clickpoint(int number) {
        const place at = placeof(s.set.looks, 25 - number);
        machine.click(at.col + 1, nextrow(nextrow(at.row)));
    }
    // A new game's board in a new session, mirrored or not.
    void freshgame(bool reversed) {
        fresh();
        drawframe("");
        setupgame(s);
        if (reversed) {
            reverseboard(s.set.looks);
            redrawboard(s);
        }
    }
    void rightclick(int col, int row) { machine.click(col, row, 0, slat::MOUSERIGHT); }
    // One point asked at "Move from?", as the player's move entry asks it.
    int askfrom() {
        int point = -1;
        EXPECT_EQ(askpoint(s, movetable{}, YOUBAR, YOUTRAY, point), flow::ON);
        return point;
    }
};

// The same turn played twice, once typed and once clicked, must leave the same screen.
class TurnByClicks : public ClickTest, public ::testing::WithParamInterface<bool> {};

}  // namespace

TEST_P(TurnByClicks, AWholeTurnClickedShowsWhatTheKeysShow) {
    const bool reversed = GetParam();
    auto turn = [&](bool clicked) {
        freshgame(reversed);
        s.match.pos.tomove = YOU;
        s.match.pos.die1 = 3;
        s.match.pos.die2 = 5;
        if (clicked) {
            clickpoint(13);
            clickpoint(8);    // 13 to 8 with the 5
            clickpoint(8);
            clickpoint(5);    // 8 to 5 with the 3
            machine.click(14, 23);   // the Y of "All ok?  Y/N "
        } else {
            machine.keys("13\r8\r8\r5\ry");
        }
        EXPECT_EQ(playturn(s), flow::ON);
        EXPECT_EQ(machine.pending(), clicked ? LASTRELEASE : 0u);
        return std::make_pair(machine.text(), s);
    };
    const auto typed = turn(false);
    const auto clicked = turn(true);
    EXPECT_EQ(clicked.first, typed.first);
    // The same turn made: the generator aside, which a click stirs as erasing the line, typing
    // the answer and Enter would.
    EXPECT_EQ(clicked.second.match, typed.second.match);
    EXPECT_EQ(clicked.second.record, typed.second.record);
    EXPECT_EQ(board(12).stones, 4);
    EXPECT_EQ(board(17).stones, 3);
    EXPECT_EQ(board(20).stones, 1);
    EXPECT_EQ(board(20).owner, YOU);
}

INSTANTIATE_TEST_SUITE_P(Orientations, TurnByClicks, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Reversed" : "Normal"; });

TEST_F(ClickTest, TheClickedAnswerIsEchoedAsTyped) {
    s.match.pos.tomove = YOU;
    s.match.pos.die1 = 3;
    s.match.pos.die2 = 5;
    s.turn.movesleft = 2;
    const movetable table = computemoves(s.match.pos, NOMOVE);
    machine.keys("4");        // typed and then replaced by the click
    clickpoint(13);
    clickpoint(8);
    int played = 0;
    EXPECT_EQ(askmove(s, table, played), flow::ON);
    EXPECT_EQ(played, 1);
    EXPECT_EQ(line(23), "Move from? 13 To? 8");
    EXPECT_EQ(machine.bells, 0);
}

TEST_F(ClickTest, ClicksOffThePointsAtMoveFromDoNothing) {
    s.match.pos.tomove = YOU;
    struct Case {
        const char* what;
        int col, row;
        int button = slat::MOUSELEFT;
        bool press = true;
    } cases[] = {
        {"the frame", 5, 6},
        {"the frame's top edge over a point", 8, 3},
        {"the middle of the board", 20, 11},
        {"the cube", 37, 11},
        {"an empty part of the screen", 40, 21},
        {"the prompt", 8, 23},
        {"a point with the right button", 9, 6, slat::MOUSERIGHT},
        {"a point with the middle button", 9, 6, slat::MOUSEMIDDLE},
        {"a release over a point", 9, 6, slat::MOUSELEFT, false},
    };
    for (const Case& c : cases) {
        slat::printat(5, 23, "Move from? ");
        platform::mouseevent m;
        m.col = c.col;
        m.row = c.row;
        m.button = c.button;
        m.press = c.press;
        machine.mouse(m);
        machine.keys("6\r");
        EXPECT_EQ(askfrom(), 19) << c.what;
        EXPECT_EQ(line(23), "Move from? 6") << c.what;
        EXPECT_EQ(machine.pending(), 0u) << c.what;
    }
}

TEST_F(ClickTest, BarsTraysAndHomeEnterTheirWords) {
    s.match.pos.tomove = YOU;
    struct Case {
        int col, row;
        int result;
        const char* echo;
    } cases[] = {
        {38, 6, YOUBAR, "BAR"},  {40, 15, YOUBAR, "BAR"}, {76, 7, YOUTRAY, "HOME"},
        {77, 16, YOUTRAY, "HOME"}, {75, 11, YOUTRAY, "HOME"}, {69, 2, 1, "24"},
        {9, 20, 13, "12"},
    };
    for (const Case& c : cases) {
        slat::printat(5, 23, "Move from? ");
        machine.click(c.col, c.row);
        EXPECT_EQ(askfrom(), c.result) << c.col << "," << c.row;
        EXPECT_EQ(line(23), std::string("Move from? ") + c.echo) << c.col << "," << c.row;
    }
}

TEST_F(ClickTest, TakeBackByClickingN) {
    s.match.pos.tomove = YOU;
    s.match.pos.die1 = 3;
    s.match.pos.die2 = 5;
    clickpoint(13);
    clickpoint(8);
    clickpoint(13);
    clickpoint(10);
    machine.click(16, 23);   // N: as it was
    machine.keys("8\r3\r6\r3\r");   // then another line of play, typed
    machine.click(14, 23);
    EXPECT_EQ(playturn(s), flow::ON);
    EXPECT_EQ(board(12).stones, 5);
    EXPECT_EQ(board(15).stones, 0);
    EXPECT_EQ(board(17).stones, 2);
    EXPECT_EQ(board(19).stones, 4);
    EXPECT_EQ(board(22).stones, 2);
    EXPECT_EQ(machine.pending(), LASTRELEASE);
}

TEST_F(ClickTest, ArrangeTakesBarAndHomeByClickAndAsksWhoseBar) {
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reversed" : "normal");
        freshgame(reversed);
        s.arranging = 1;
        const int traycol = reversed ? 1 : 76;
        const int homecol = reversed ? 0 : 75;
        auto step = [&] {
            promptline prompt;
            prompt.set("Move a Stone From? ");
            question(prompt.text());
            int moved = -1;
            EXPECT_EQ(arrangemove(s, prompt, moved), flow::ON);
            return moved;
        };
        clickpoint(24);
        machine.click(homecol + 2, 11);    // HOME: YOU's own tray
        ASSERT_EQ(step(), 1);
        EXPECT_EQ(line(23), "Move a Stone From? 24 To? HOME");
        EXPECT_EQ(board(YOUTRAY).stones, 1);
        machine.click(traycol, 15);        // from YOU's tray, the only one with stones
        machine.click(39, 7);              // to BAR: the stone's own side's bar
        ASSERT_EQ(step(), 1);
        EXPECT_EQ(line(23), "Move a Stone From? HOME To? BAR");
        EXPECT_EQ(board(YOUBAR).stones, 1);
        clickpoint(1);                     // ME's stone on the player's 1
        machine.click(38, 16);
        ASSERT_EQ(step(), 1);
        EXPECT_EQ(board(MEBAR).stones, 1);
        // Both bars hold stones: whose bar is asked, and answered by a click on its digit.
        machine.click(40, 5);
        machine.click(6, 22);              // the word "Whose": nothing
        machine.click(17, 22);             // "1 = ": ME's
        clickpoint(2);
        ASSERT_EQ(step(), 1);
        EXPECT_EQ(line(22), "");
        EXPECT_EQ(line(23), "Move a Stone From? BAR To? 2");
        EXPECT_EQ(board(MEBAR).stones, 0);
        EXPECT_EQ(board(23).stones, 1);
        EXPECT_EQ(board(23).owner, ME);
        // Every click read; a pick answers at its press, so its release is left for the next
        // wait to drop.
        EXPECT_EQ(machine.pending(), LASTRELEASE);
    }
}

TEST_F(ClickTest, WhoseBarIsAnsweredOnItsDigits) {
    s.arranging = 1;
    board(MEBAR) = {1, ME};
    board(YOUBAR) = {1, YOU};
    redrawboard(s);
    struct Case {
        int col;
        int result;
    } cases[] = {{17, MEBAR}, {25, YOUBAR}};
    for (const Case& c : cases) {
        machine.click(20, 22);   // "= " between them: nothing
        machine.click(c.col, 22);
        EXPECT_EQ(whosepoint(s, "bar", MEBAR, YOUBAR), c.result);
        EXPECT_EQ(line(22), c.result == MEBAR ? "From []'s bar" : "From ()'s bar");
    }
    EXPECT_EQ(machine.pending(), LASTRELEASE);
}

TEST_F(ClickTest, WhoseTurnIsAnsweredOnTheWordsMyAndYour) {
    struct Case {
        int col;
        int tomove;
        const char* dice;   // typed, after a click on the roll prompt when the player rolls
    } cases[] = {
        {11, YOU, "62y"}, {12, YOU, "62y"},   // the y of "my" is still "my"
        {25, ME, "62y"}, {28, ME, "62y"},
    };
    for (const Case& c : cases) {
        freshgame(false);
        s.set.yourdice = 1;
        machine.click(9, 23);    // "it": nothing
        machine.click(c.col, 23);
        if (c.tomove == YOU) machine.click(60, 5);   // any click rolls
        machine.keys(c.dice);
        EXPECT_EQ(startplay(s), flow::ON) << c.col;
        EXPECT_EQ(s.match.pos.tomove, c.tomove) << c.col;
        EXPECT_EQ(s.match.pos.die1, 2) << c.col;
        EXPECT_EQ(machine.pending(), 0u) << c.col;
    }
}

TEST_F(ClickTest, TheRollPromptRollsOnAnyLeftClick) {
    s.match.pos.tomove = YOU;
    rightclick(30, 23);       // another button: nothing
    machine.click(30, 23);    // on the word Quit: still only a roll
    EXPECT_EQ(rollprompt(s, YOU), flow::ON);
    EXPECT_EQ(cells(47, 11, 11), "Your Roll> ");
    EXPECT_EQ(machine.pending(), LASTRELEASE);
    EXPECT_EQ(line(22), "");
}

TEST_F(ClickTest, TheOpponentIsChosenOnTheLettersOfTheQuestion) {
    struct Case {
        int col;
        int persona;
    } cases[] = {{58, 1}, {61, 0}, {67, 2}};
    for (const Case& c : cases) {
        machine.click(40, 10);        // (Hit any key to continue)
        machine.click(57, 24);        // the bracket: nothing
        machine.click(2, 24);         // the n of "companions": nothing
        machine.click(c.col, 24);
        chooseopponent(s);
        EXPECT_EQ(s.set.persona, c.persona) << c.col;
        EXPECT_EQ(machine.pending(), LASTRELEASE) << c.col;
    }
}

namespace {

class MenuClickTest : public GameTest {};

struct MenuCase {
    const char* what;
    void (*script)(platform::Headless&);
    int yourdice, expert, tone, showpips, reversed, secondmenu;
};

void click(platform::Headless& m, int col) { m.click(col, 23); }

const MenuCase menucases[] = {
    {"Reverse on the first line", [](platform::Headless& m) { click(m, 34); }, 0, 0, 1, 1, 1, 0},
    {"the last letter of Reverse", [](platform::Headless& m) { click(m, 40); }, 0, 0, 1, 1, 1, 0},
    {"the comma after Reverse", [](platform::Headless& m) { click(m, 41); }, 0, 0, 1, 1, 0, 0},
    {"Reverse with the right button",
     [](platform::Headless& m) { m.click(34, 23, 0, slat::MOUSERIGHT); }, 0, 0, 1, 1, 0, 0},
    {"Select: is no command", [](platform::Headless& m) { click(m, 6); }, 0, 0, 1, 1, 0, 0},
    {"the board is no command", [](platform::Headless& m) { m.click(20, 6); }, 0, 0, 1, 1, 0, 0},
    {"Use your dice on the second line",
     [](platform::Headless& m) {
         m.key(' ');
         click(m, 19);
     },
     1, 0, 1, 1, 0, 1},
    {"Tone and Count on the second line",
     [](platform::Headless& m) {
         m.key(' ');
         click(m, 46);
         click(m, 56);
     },
     0, 0, 0, 0, 0, 1},
    {"Xpert, after which no word is shown",
     [](platform::Headless& m) {
         m.key(' ');
         click(m, 39);
         click(m, 46);   // where Tone was
     },
     0, 1, 1, 1, 0, 1},
};

}  // namespace

TEST_F(MenuClickTest, ACommandsWordIsItsLetterOnTheLineShown) {
    for (const MenuCase& c : menucases) {
        SCOPED_TRACE(c.what);
        s = session{};
        c.script(machine);
        machine.key('Q');
        commandmenu(s);
        EXPECT_EQ(s.set.yourdice, c.yourdice);
        EXPECT_EQ(s.set.expert, c.expert);
        EXPECT_EQ(s.set.tone, c.tone);
        EXPECT_EQ(slat::tone, c.tone);
        EXPECT_EQ(s.set.looks.showpips, c.showpips);
        EXPECT_EQ(s.set.looks.reversed, c.reversed);
        EXPECT_EQ(s.secondmenu, c.secondmenu);
        EXPECT_EQ(machine.pending(), 0u);
    }
}

TEST_F(MenuClickTest, QuitOnEitherLine) {
    for (bool second : {false, true}) {
        s = session{};
        if (second) machine.key(' ');
        click(machine, second ? 65 : 56);
        commandmenu(s);   // returns: Quit
        EXPECT_EQ(machine.pending(), LASTRELEASE);
    }
}
