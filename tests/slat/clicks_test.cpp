// Clicks as keys: the scripted mouse of the headless machine, the handler a question sets, the
// keys a click queues and the waits that read them.
#include <cstring>
#include <string>
#include <vector>

#include "slat/cells.h"
#include "support/fixtures.h"

using namespace slat;

namespace {

int hookcalls = 0;
int countinghook() { return ++hookcalls; }

// What a left press means in these tests: the column and row as two letters, so that a test
// sees which cell reached the handler.
std::string cellkeys(const mouseevent& m) {
    // The button is the one thing tested here: a release, a motion or a cell off the screen with
    // the left button would still get two letters. So when such an event yields no key, it was
    // dropped before the handler saw it. Column 2, row 3 gives "cD"; the modulo folds column 80
    // back to 'c'.
    if (m.button != MOUSELEFT) return "";
    return std::string{static_cast<char>('a' + m.col % 26), static_cast<char>('A' + m.row)};
}

class ClicksTest : public LibraryTest {
protected:
    // The base SetUp comes first because initscreen needs its machine in place. The counter
    // outlives the fixture object, so it is zeroed for a fresh count.
    void SetUp() override {
        LibraryTest::SetUp();
        initscreen(3);
        hookcalls = 0;
    }
    // Blocks in getkey until n keys have come, so the caller has to script at least n of them,
    // clicked or typed.
    std::vector<int> keysread(int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) out.push_back(getkey(noidle));
        return out;
    }
};

}  // namespace

TEST_F(ClicksTest, HeadlessMouseEventsComeInOrderWithTheKeysAfterTheirPolls) {
    machine.key('a');
    machine.click(3, 4, 2);
    machine.key(KEYF1);
    machine.wheel(WHEELDOWN, 7, 8);
    platform::Console& con = machine;
    ASSERT_TRUE(con.keyready());
    platform::mouseevent m;
    EXPECT_FALSE(con.readmouse(m));   // a key is first: nothing taken
    EXPECT_EQ(con.readkey(), 'a');
    EXPECT_FALSE(con.keyready());     // the click waits its two polls
    EXPECT_FALSE(con.keyready());
    ASSERT_TRUE(con.keyready());
    // readkey refuses while a mouse event is at the front and leaves it in place, so the readmouse
    // that follows still gets it.
    EXPECT_THROW(con.readkey(), platform::MouseFirst);
    ASSERT_TRUE(con.readmouse(m));
    EXPECT_EQ(std::vector<int>({m.col, m.row, m.button, m.press}), std::vector<int>({3, 4, 0, 1}));
    ASSERT_TRUE(con.readmouse(m));    // its release, at once
    EXPECT_FALSE(m.press);
    // An extended key is two bytes at this level, a 0 and then the code less 0x80; getkey joins
    // them into one code.
    EXPECT_EQ(con.readkey(), 0);
    EXPECT_EQ(con.readkey(), KEYF1 - 0x80);
    ASSERT_TRUE(con.readmouse(m));
    EXPECT_EQ(std::vector<int>({m.col, m.row, m.button, m.press}),
              std::vector<int>({7, 8, WHEELDOWN, 1}));
    EXPECT_EQ(machine.idlepolls, 2);
}

TEST_F(ClicksTest, AClickIsReadAsItsKeysBetweenTheKeysAroundIt) {
    clickscope scope(cellkeys);
    machine.key('x');
    machine.click(2, 3);
    machine.key('y');
    EXPECT_EQ(keysread(4), std::vector<int>({'x', 'c', 'D', 'y'}));
    // The click's release stands before 'y' in the script, so reading 'y' means that the release
    // was taken off too.
    EXPECT_EQ(machine.pending(), 0u);
}

TEST_F(ClicksTest, EachQueuedKeyCostsTheHookOneCallAsATypedKeyDoes) {
    clickscope scope(anyclick("abc"));
    machine.click(0, 0, 5);
    for (int k : {'a', 'b', 'c'}) EXPECT_EQ(getkey(countinghook), k);
    // Five failed polls and one call per key, exactly as for "abc" typed after five polls.
    EXPECT_EQ(hookcalls, 5 + 3);
}

TEST_F(ClicksTest, ClicksThatMeanNothingAreDropped) {
    struct Case {
        const char* what;
        platform::mouseevent m;
    } cases[] = {
        {"a release", {4, 2, MOUSELEFT, false, false, 0}},
        {"a motion with the button held", {4, 2, MOUSELEFT, true, true, 0}},
        {"the right button", {4, 2, MOUSERIGHT, true, false, 0}},
        {"the middle button", {4, 2, MOUSEMIDDLE, true, false, 0}},
        {"the wheel", {4, 2, WHEELUP, true, false, 0}},
        {"past the right edge", {4, 80, MOUSELEFT, true, false, 0}},
        {"below the last row", {25, 2, MOUSELEFT, true, false, 0}},
        {"a negative cell", {-1, 2, MOUSELEFT, true, false, 0}},
    };
    // The events with the left button test the library's own filter, since cellkeys would answer
    // them; for the other buttons and the wheel cellkeys itself returns an empty string.
    clickscope scope(cellkeys);
    for (const Case& c : cases) {
        machine.mouse(c.m);
        // The delay of one poll hides 'k' from keywaiting, so the 0 below speaks of the mouse
        // event alone. That failed poll also brings 'k' up for the getkey after it.
        machine.key('k', 1);
        EXPECT_EQ(keywaiting(), 0) << c.what;   // taken and dropped: no key waits yet
        EXPECT_EQ(getkey(noidle), 'k') << c.what;
    }
}

TEST_F(ClicksTest, WithoutAHandlerAClickIsNothing) {
    machine.click(1, 1);
    machine.key('k', 1);
    EXPECT_EQ(getkey(noidle), 'k');
    // A scope with a null handler acts like having none: the click is dropped and the wait goes on
    // to 'j'.
    clickscope scope(nullptr);
    machine.click(1, 1);
    machine.key('j', 1);
    EXPECT_EQ(getkey(noidle), 'j');
}

TEST_F(ClicksTest, AScopeGivesTheHandlerBeforeItBackAlsoWhenLeftByAnException) {
    struct Leave {};
    clickscope outer(anyclick("o"));
    try {
        // Unwinding destroys inner, and its destructor puts back the handler of outer; without
        // that the second click would read as 'i'.
        clickscope inner(anyclick("i"));
        machine.click(0, 0);
        EXPECT_EQ(getkey(noidle), 'i');
        throw Leave{};
    } catch (const Leave&) {
    }
    machine.click(0, 0);
    EXPECT_EQ(getkey(noidle), 'o');
}

TEST_F(ClicksTest, QueuedKeysOutliveTheirScopeAsTypedKeysDo) {
    // A click's keys are typed ahead: read by whatever waits next, whatever it says of clicks.
    {
        clickscope scope(anyclick("12"));
        machine.click(0, 0);
        EXPECT_EQ(getkey(noidle), '1');
    }
    EXPECT_EQ(getkey(noidle), '2');
}

TEST_F(ClicksTest, ClickedKeysEditTheLineAndEchoAsTypedKeys) {
    cursoron();
    cursorto(10, 3);
    // The literal is split after \x15 because a hex escape takes in all the hex digits that
    // follow: written as one, the 1 and 3 would become part of the escape.
    clickscope scope(anyclick(std::string("\x15") + "13\r"));
    machine.keys("99");
    machine.click(40, 12);
    char buffer[8];
    // The two typed nines move the cursor from column 10 to 12, Ctrl-U takes it back to 10, "13"
    // moves it to 12 again and the carriage return ends the line with length 2.
    EXPECT_EQ(inputline(buffer, 5, noidle, nullptr), 2);
    EXPECT_STREQ(buffer, "13");
    EXPECT_EQ(cellsat(machine, 3, 10, 13), "13  ");   // what was typed is erased, not kept
    EXPECT_EQ(machine.cursorcol, 12);
    EXPECT_EQ(machine.bells, 0);
}

// A pick handler for a line of input: a click in column 40 picks 7, shown as "13"; any other
// cell picks nothing.
static std::optional<pick> picksat40(const platform::mouseevent& m) {
    if (m.col != 40) return std::nullopt;
    return pick{7, "13"};
}

TEST_F(ClicksTest, APickAnswersTheLineWithItsValueShownAsTyped) {
    cursoron();
    cursorto(10, 3);
    clickscope outer(anyclick("zz"));   // while a line reads, only its picks mean anything
    machine.keys("99");
    machine.click(41, 12);   // picks nothing: ignored
    machine.click(40, 12);
    char buffer[8];
    int value = -1;
    EXPECT_EQ(readline(buffer, 5, noidle, picksat40, &value), LINEPICKED);
    EXPECT_EQ(value, 7);
    EXPECT_STREQ(buffer, "13");
    EXPECT_EQ(cellsat(machine, 3, 10, 13), "13  ");   // what was typed is erased, not kept
    EXPECT_EQ(machine.cursorcol, 12);
    EXPECT_EQ(machine.bells, 0);
    // Outside the line the click handler is back, and no pick is left over.
    machine.click(40, 12);
    EXPECT_EQ(getkey(noidle), 'z');
    pick leftover;
    EXPECT_FALSE(takepick(leftover));
}

TEST_F(ClicksTest, APickStirsTheHookAsTypingItsTextWould) {
    // "13" and Enter typed: three key reads, one hook call each.
    machine.click(40, 12);
    char buffer[8];
    int value = 0;
    EXPECT_EQ(readline(buffer, 5, countinghook, picksat40, &value), LINEPICKED);
    const int picked = hookcalls;
    hookcalls = 0;
    machine.key(KEYCTRLU);
    machine.keys("13\r");
    EXPECT_EQ(readline(buffer, 5, countinghook, picksat40, &value), 2);
    EXPECT_EQ(picked, hookcalls);
}

TEST_F(ClicksTest, FlushKeysDropsQueuedKeysAndWaitingClicks) {
    clickscope scope(anyclick("abc"));
    machine.click(0, 0);
    EXPECT_EQ(getkey(noidle), 'a');
    machine.click(1, 1);
    machine.key('d');
    machine.key('z', 1);
    // At this point 'b' and 'c' are queued in the library, and the second click and 'd' are
    // waiting in the machine. All of these go; 'z' stays, since it needs a failed poll before it
    // shows up.
    flushkeys();
    EXPECT_EQ(getkey(noidle), 'z');
    EXPECT_EQ(machine.pending(), 0u);
}

TEST_F(ClicksTest, ALoneZeroFollowedByAClick) {
    // A 0 normally opens an extended key, so getkey has to look at what follows it. The click must
    // neither be taken for a scan code nor get lost on the way.
    clickscope scope(anyclick("q"));
    machine.lonezero();
    machine.click(0, 0);
    EXPECT_EQ(getkey(noidle), 0);
    EXPECT_EQ(getkey(noidle), 'q');
}

TEST_F(ClicksTest, ResetForgetsTheHandlerAndTheQueue) {
    clickscope scope(anyclick("ab"));
    machine.click(0, 0);
    EXPECT_EQ(getkey(noidle), 'a');
    // The scope is still alive here, so it is the reset and not its destructor that removes the
    // handler; the queued 'b' goes with it.
    resetlibrary();
    initscreen(3);
    machine.click(0, 0);
    machine.key('k', 1);
    EXPECT_EQ(getkey(noidle), 'k');
}

TEST_F(ClicksTest, TargetsAndChoicesAnswerOnlyOnTheirCells) {
    // The ^ marks set attributes and take no cells. With the text starting at column 5, "my" is at
    // 11 and 12, the first "turn" at 17 to 20, "your" at 25 to 28 and the second "turn" at 33 to
    // 36.
    printat(5, 23, "Is it my ^2[]^ turn or your ^1()^ turn? ");
    printat(5, 22, "All ok?  Y/N ");
    EXPECT_EQ(findshown(23, 0, "my"), 11);
    EXPECT_EQ(findshown(23, 12, "my"), -1);
    EXPECT_EQ(findshown(23, 0, "Q"), -1);
    EXPECT_EQ(findshown(25, 0, "my"), -1);
    // "y" of "my" comes before "your": each choice is looked for after the one before.
    clickhandler words = choices(23, 5, {{"my", 'M'}, {"your", 'Y'}, {"none", 'X'}});
    clickhandler letters = choices(22, 5, {{"Y", 'Y'}, {"N", 'N'}});
    // The second "turn" is reachable because its search begins behind the first match; a search
    // from column 5 again would put both choices on 17 to 20.
    clickhandler twice = choices(23, 5, {{"turn", '1'}, {"turn", '2'}});
    struct Case {
        const clickhandler* h;
        int col, row;
        std::string keys;
    } cases[] = {
        {&words, 11, 23, "M"}, {&words, 12, 23, "M"}, {&words, 10, 23, ""},
        {&words, 13, 23, ""},  {&words, 25, 23, "Y"}, {&words, 28, 23, "Y"},
        {&words, 29, 23, ""},  {&words, 11, 22, ""},  {&letters, 14, 22, "Y"},
        {&letters, 15, 22, ""}, {&letters, 16, 22, "N"}, {&letters, 5, 22, ""},
        {&twice, 17, 23, "1"},  {&twice, 20, 23, "1"},  {&twice, 33, 23, "2"},
        {&twice, 37, 23, ""},
    };
    for (const Case& c : cases) {
        // Just the cell is filled in, so the default button of a mouseevent has to be one that a
        // choice answers to.
        platform::mouseevent m;
        m.col = c.col;
        m.row = c.row;
        EXPECT_EQ((*c.h)(m), c.keys) << c.col << "," << c.row;
        m.button = MOUSERIGHT;
        EXPECT_EQ((*c.h)(m), "") << c.col << "," << c.row;
    }
}
