// The command menu driven by scripted keys: what each key does on each menu line.
#include <ostream>
#include <string>
#include <vector>

#include "display/render.h"
#include "game/session.h"
#include "game/menu.h"
#include "model/board.h"
#include "opponent/persona.h"
#include "support/gamefixture.h"

namespace {

// An extended key is its PC scan code plus 0x80, so F1, scan code 0x3B, is 0xBB. The ten function
// keys take ten codes in a row, and the Shift, Ctrl and Alt rows start at 0xD4, 0xDE and 0xE8,
// each ten after the one before.
constexpr int ESC = 27, F1 = 0xBB, F2 = 0xBC, F3 = 0xBD, F4 = 0xBE, F5 = 0xBF, F6 = 0xC0,
              F7 = 0xC1, F9 = 0xC3, F10 = 0xC4, SHIFTF1 = 0xD4, SHIFTF4 = 0xD7, SHIFTF10 = 0xDD,
              CTRLF1 = 0xDE, CTRLF3 = 0xE0, ALTF1 = 0xE8, ALTF5 = 0xEC, ALTN = 0xB1,
              DOWN = 0xD0;
constexpr int OTHER = ' ';   // a key that is no command: it switches the menu line

using Tones = std::vector<platform::Headless::Tone>;
// RISE is the jingle heard before any opponent has been chosen, and FALL the one after D is
// picked. The tests compare the recorded tones with sequences built from these two.
const Tones RISE = {{587, 2000}, {784, 4000}, {880, 2000}};
const Tones FALL = {{392, 4000}, {440, 2000}, {294, 2000}};

Tones operator+(Tones a, const Tones& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Tones times(const Tones& t, int n) {
    Tones out;
    for (int i = 0; i < n; ++i) out.insert(out.end(), t.begin(), t.end());
    return out;
}

// Adds a way to queue keys and to read text off the fake screen. Keys queued by script have no
// delay, so each is ready at the next key wait, and a wait with nothing queued throws
// ScriptExhausted instead of hanging.
class MenuTest : public GameTest {
protected:
    void script(const std::vector<int>& keys) {
        for (int k : keys) machine.key(k);
    }
    std::string cells(int col, int row, int n) const {
        std::string s;
        for (int c = col; c < col + n; ++c) s += static_cast<char>(machine.ch(c, row));
        return s;
    }
    std::string tail(int col, int row) const { return cells(col, row, 80 - col); }
    // s must not be longer than width, because the difference is unsigned and would wrap to a huge
    // count.
    static std::string padded(const std::string& s, int width) {
        return s + std::string(width - s.size(), ' ');
    }
};

// The switches that menu keys can change; the defaults are the state in which the menu starts in
// these tests. SettingsAfterTheKeys fills the struct by position, so a new member has to be added
// there in the same order, and in the printing operator as well.
struct Settings {
    int yourdice = 0, expert = 0, tone = 1, showpips = 1, reversed = 0, swapped = 0,
        secondmenu = 0;
    bool operator==(const Settings&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Settings& s) {
    return o << "{dice " << s.yourdice << ", expert " << s.expert << ", tone " << s.tone
             << ", pips " << s.showpips << ", reversed " << s.reversed << ", swapped "
             << s.swapped << ", second " << s.secondmenu << "}";
}

struct KeyCase {
    const char* what;
    std::vector<int> keys;   // Q is appended unless the keys end the menu themselves
    Settings after;
    bool quits = false;
};

// Starts from the defaults and applies one change, so a case names only what differs. A plain
// function pointer is enough because the lambdas capture nothing.
Settings with(void (*change)(Settings&)) {
    Settings s;
    change(s);
    return s;
}

// Plain function keys depend on the menu line: F3 is New on the first and Xpert on the second,
// while a letter such as U works on both. The cases fit a step of 0x23 added on the second line:
// F1, 0xBB, becomes Ctrl-F1, 0xDE, and Alt-N, 0xB1, becomes Shift-F1, 0xD4, both of which switch
// the dice. A key that fits no command flips secondmenu, so two of them cancel out.
const KeyCase keycases[] = {
    {"U on the first line", {'U'}, with([](Settings& s) { s.yourdice = 1; })},
    {"lower-case u", {'u'}, with([](Settings& s) { s.yourdice = 1; })},
    {"D is Use dice too", {'D'}, with([](Settings& s) { s.yourdice = 1; })},
    {"U on the second line", {OTHER, 'U'}, with([](Settings& s) { s.yourdice = s.secondmenu = 1; })},
    {"F1 on the second line", {OTHER, F1}, with([](Settings& s) { s.yourdice = s.secondmenu = 1; })},
    {"Shift-F1 on the first line", {SHIFTF1}, with([](Settings& s) { s.yourdice = 1; })},
    {"Ctrl-F1 on the first line", {CTRLF1}, with([](Settings& s) { s.yourdice = 1; })},
    {"Alt-F1 on the first line", {ALTF1}, with([](Settings& s) { s.yourdice = 1; })},
    {"Alt-N on the second line is raised to Shift-F1", {OTHER, ALTN},
     with([](Settings& s) { s.yourdice = s.secondmenu = 1; })},
    {"Alt-N on the first line only switches lines", {ALTN}, with([](Settings& s) { s.secondmenu = 1; })},
    {"X", {'x'}, with([](Settings& s) { s.expert = 1; })},
    {"F3 on the second line", {OTHER, F3}, with([](Settings& s) { s.expert = s.secondmenu = 1; })},
    {"Ctrl-F3 on the first line", {CTRLF3}, with([](Settings& s) { s.expert = 1; })},
    {"F3 on the first line is New: settings stay", {F3}, Settings{}},
    {"New keeps the settings", {'X', 'U', 'N'}, with([](Settings& s) { s.expert = s.yourdice = 1; })},
    {"T", {'T'}, with([](Settings& s) { s.tone = 0; })},
    {"F4 on the second line", {OTHER, F4}, with([](Settings& s) { s.tone = 0; s.secondmenu = 1; })},
    {"Shift-F4 on the first line", {SHIFTF4}, with([](Settings& s) { s.tone = 0; })},
    {"R", {'r'}, with([](Settings& s) { s.reversed = 1; })},
    {"F4 on the first line", {F4}, with([](Settings& s) { s.reversed = 1; })},
    {"R on the second line", {OTHER, 'R'}, with([](Settings& s) { s.reversed = s.secondmenu = 1; })},
    {"S", {'S'}, with([](Settings& s) { s.swapped = 1; })},
    {"F5 on the first line", {F5}, with([](Settings& s) { s.swapped = 1; })},
    {"C", {'c'}, with([](Settings& s) { s.showpips = 0; })},
    {"F5 on the second line", {OTHER, F5}, with([](Settings& s) { s.showpips = 0; s.secondmenu = 1; })},
    {"Alt-F5 on the first line", {ALTF5}, with([](Settings& s) { s.showpips = 0; })},
    {"Z", {'Z'}, Settings{}},
    {"F6 on the second line is Zero, no switch", {OTHER, F6}, with([](Settings& s) { s.secondmenu = 1; })},
    {"ESC ends expert mode and the second line", {'X', OTHER, ESC}, Settings{}},
    {"a non-command once", {OTHER}, with([](Settings& s) { s.secondmenu = 1; })},
    {"a non-command twice", {'7', OTHER}, Settings{}},
    {"Enter", {13}, with([](Settings& s) { s.secondmenu = 1; })},
    {"F7 on the first line", {F7}, with([](Settings& s) { s.secondmenu = 1; })},
    {"F9 on the second line raises to no command", {OTHER, F9}, Settings{}},
    {"Shift-F10", {SHIFTF10}, with([](Settings& s) { s.secondmenu = 1; })},
    {"an extended key is never a letter (Down is 0x80 + 'P')", {DOWN},
     with([](Settings& s) { s.secondmenu = 1; })},
    {"Q on the second line", {OTHER, 'Q'}, with([](Settings& s) { s.secondmenu = 1; }), true},
    {"lower-case q", {'q'}, Settings{}, true},
    {"F10 on the first line", {F10}, Settings{}, true},
    {"F10 on the second line", {OTHER, F10}, with([](Settings& s) { s.secondmenu = 1; }), true},
};

class MenuKeyTest : public MenuTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MenuKeyTest, SettingsAfterTheKeys) {
    const KeyCase& c = GetParam();
    script(c.keys);
    if (!c.quits) machine.key('Q');
    ASSERT_NO_THROW(game::commandmenu(s)) << c.what;
    EXPECT_EQ(machine.pending(), 0u) << c.what;
    const game::settings& set = s.set;
    const Settings got{set.yourdice, set.expert, set.tone, set.looks.showpips,
                       set.looks.reversed, set.looks.swapped, s.secondmenu};
    EXPECT_EQ(got, c.after) << c.what;
    EXPECT_EQ(slat::tone, set.tone) << "the console library is told the tone: " << c.what;
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuKeyTest, ::testing::ValuesIn(keycases));

// Commands that run another screen: the script ends inside it, which shows where it went.
struct LeaveCase {
    const char* what;
    std::vector<int> keys;
    int col, row;
    const char* shows;
};
const LeaveCase leavecases[] = {
    {"P before any choice runs the introduction", {'P'}, 0, 22, "(Hit any key to continue)"},
    {"F1 on the first line is Play", {F1}, 0, 22, "(Hit any key to continue)"},
    {"p on the second line", {OTHER, 'p'}, 0, 22, "(Hit any key to continue)"},
    {"O", {'O'}, 0, 22, "(Hit any key to continue)"},
    {"F2 on the second line is Opponent", {OTHER, F2}, 0, 22, "(Hit any key to continue)"},
    {"A", {'a'}, 5, 22, "Type BAR or HOME, or the Number of a Point."},
    {"F2 on the first line is Arrange", {F2}, 5, 22, "Type BAR or HOME, or the Number of a Point."},
};

class MenuLeaveTest : public MenuTest, public ::testing::WithParamInterface<LeaveCase> {};

// The script ends inside the screen that the command runs, which shows where it went.
TEST_P(MenuLeaveTest, ScreenOfTheCommand) {
    const LeaveCase& c = GetParam();
    script(c.keys);
    EXPECT_THROW(game::commandmenu(s), platform::ScriptExhausted) << c.what;
    EXPECT_EQ(cells(c.col, c.row, static_cast<int>(std::string(c.shows).size())), c.shows) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Commands, MenuLeaveTest, ::testing::ValuesIn(leavecases));

// Hues runs the attribute screen: there F1 makes Normal bright and ESC closes it.  Keys
// after the first arrive a little later, so that the screen's flushes do not eat them.
TEST_F(MenuTest, HuesRunsTheAttributeScreen) {
    struct Case {
        std::vector<int> keys;
        bool opens;
    };
    const Case cases[] = {{{'H'}, true}, {{'h'}, true}, {{F6}, true}, {{OTHER, F6}, false}};
    for (const Case& c : cases) {
        platform::Headless fresh{platform::MODECOLOUR};
        platform::install(&fresh, &fresh);
        slat::resetlibrary();
        game::session session;
        slat::initscreen(3);
        const std::uint8_t normal = slat::attrtable[0];
        for (int k : c.keys) fresh.key(k);
        fresh.key('!');
        for (int k : {int{'?'}, F1, ESC, int{'Q'}}) fresh.key(k, 5);
        if (!c.opens) {
            fresh.key('Q', 5);   // the keys meant for the screen fall to the menu
        }
        EXPECT_NO_THROW(game::commandmenu(session)) << c.keys.back();
        EXPECT_EQ(slat::attrtable[0], c.opens ? (normal ^ 0x08) : normal) << c.keys.back();
        EXPECT_EQ(fresh.ch(5, 3), 0xC9) << "the board is back " << c.keys.back();
        // The session keeps the attributes the screen left, to be told to the library again.
        EXPECT_EQ(session.set.colourschosen, c.opens) << c.keys.back();
        if (c.opens) {
            EXPECT_EQ(session.set.colours[0], normal ^ 0x08);
            for (int k = 1; k < 4; ++k) EXPECT_EQ(session.set.colours[k], slat::attrtable[k]) << k;
        }
    }
    platform::install(&machine, &machine);
}

TEST_F(MenuTest, ArrangeThenEscBackToTheMenu) {
    script({'A', ESC, 'Q'});
    game::commandmenu(s);
    EXPECT_EQ(s.arranging, 1);
    EXPECT_EQ(s.match.pos.tomove, -1);
    EXPECT_EQ(tail(5, 22), std::string(75, ' '));
}

TEST_F(MenuTest, PlayChoosesAnOpponentOnceAndEscLeavesTheGame) {
    // After Arrange, Play asks whose turn it is (M: "my turn", the computer's, which hands
    // the roll to the player) and ESC at the roll prompt leaves the game.
    script({'A', ESC, 'P', ' ', 'n', 'M', ESC, 'Q'});
    game::commandmenu(s);
    EXPECT_EQ(s.set.persona, 1);
    EXPECT_EQ(s.arranging, 0);
    EXPECT_EQ(s.match.pos.tomove, -1);
    // Back on the board with its stones.
    EXPECT_EQ(cells(5, 3, 2), "\xC9\xD1");
    int stones = 0;
    for (const auto& pt : s.match.pos.board) stones += pt.stones;
    EXPECT_EQ(stones, 30);
}

struct PromptCase {
    std::vector<int> keys;
    const char* row23;   // from column 5
};
const char* const FIRSTLINE = "Select:  Play, Arrange, New, Reverse, Swap, Hues, Quit ";
// U flips the wording as well as the setting: the line offers my dice once the player's are in
// use. Expert mode replaces both lines by the same short prompt, so switching the line shows no
// difference.
const PromptCase promptcases[] = {
    {{}, FIRSTLINE},
    {{OTHER}, "Select:  Use your dice, Opponent, Xpert, Tone, Count, Zero, Quit "},
    {{'U', OTHER}, "Select:  Use my dice, Opponent, Xpert, Tone, Count, Zero, Quit "},
    {{'U', 'U', OTHER}, "Select:  Use your dice, Opponent, Xpert, Tone, Count, Zero, Quit "},
    {{'X'}, "Your pleasure? "},
    {{'X', OTHER}, "Your pleasure? "},
    {{'X', 'X'}, FIRSTLINE},
};

class MenuPromptTest : public MenuTest, public ::testing::WithParamInterface<PromptCase> {};

// Quit leaves the last prompt on the screen as it was when Q was pressed.
TEST_P(MenuPromptTest, PromptLine) {
    const PromptCase& c = GetParam();
    script(c.keys);
    machine.key('Q');
    game::commandmenu(s);
    EXPECT_EQ(tail(5, 23), padded(c.row23, 75));
    EXPECT_EQ(tail(5, 22), std::string(75, ' ')) << "the hint line is cleared";
}

INSTANTIATE_TEST_SUITE_P(Prompts, MenuPromptTest, ::testing::ValuesIn(promptcases));

TEST_F(MenuTest, KeyLettersInBold) {
    machine.key('Q');
    game::commandmenu(s);
    // "Select:  " from column 5: P at 14, l at 15, A at 20.
    EXPECT_EQ(machine.ch(14, 23), 'P');
    EXPECT_EQ(machine.attr(14, 23), slat::attrtable[13]);
    EXPECT_EQ(machine.attr(15, 23), slat::attrtable[0]);
    EXPECT_EQ(machine.ch(20, 23), 'A');
    EXPECT_EQ(machine.attr(20, 23), slat::attrtable[13]);
    EXPECT_NE(slat::attrtable[13], slat::attrtable[0]);
}

TEST_F(MenuTest, HiliteOnMonochrome) {
    slat::videomode = 7;
    machine.key('Q');
    game::commandmenu(s);
    EXPECT_EQ(cells(14, 23, 48), "Play, Arrange, New, Reverse, Swap, Hilite, Quit ");
}

TEST_F(MenuTest, PipCountsBlankedAndShownAgain) {
    script({'C', 'C', 'C', 'Q'});
    game::commandmenu(s);
    EXPECT_EQ(cells(0, 3, 6), "     \xC9");
    EXPECT_EQ(cells(0, 19, 6), "     \xC8");
    EXPECT_EQ(s.set.looks.showpips, 0);
}

TEST_F(MenuTest, PipCountsShown) {
    script({'C', 'C', 'Q'});
    game::commandmenu(s);
    EXPECT_EQ(cells(0, 3, 6), "167  \xC9");
    EXPECT_EQ(cells(0, 19, 6), "167  \xC8");
}

// The persona's jingle after every command, the menu-line switch included, and none with
// tones off.
struct JingleCase {
    std::vector<int> keys;
    int jingles;
};
// The jingle comes at the start of a pass, before its key is read, so Q alone gives one. With T
// first, the first pass has already sounded and the later ones are silent; a second T brings the
// sound back for the pass that reads Q, which makes two.
const JingleCase jinglecases[] = {
    {{'Q'}, 1},
    {{OTHER, OTHER, 'Q'}, 3},
    {{'R', 'S', 'C', 'X', 'U', 'N', ESC, 'Q'}, 8},
    {{'T', OTHER, 'Q'}, 1},
    {{'T', 'T', 'Q'}, 2},
    {{OTHER, F4, OTHER, 'Q'}, 2},
};

class MenuJingleTest : public MenuTest, public ::testing::WithParamInterface<JingleCase> {};

TEST_P(MenuJingleTest, OnePerPassWhileTonesAreOn) {
    const JingleCase& c = GetParam();
    script(c.keys);
    game::commandmenu(s);
    EXPECT_EQ(machine.tones, times(RISE, c.jingles));
}

INSTANTIATE_TEST_SUITE_P(Jingles, MenuJingleTest, ::testing::ValuesIn(jinglecases));

// Opponent: the introduction plays the old persona's jingle, the menu the new one's.
TEST_F(MenuTest, OpponentChangesTheJingle) {
    script({'O', 'x', 'd', 'O', 'x', 'k', 'Q'});
    game::commandmenu(s);
    EXPECT_EQ(s.set.persona, 2);
    Tones drone;
    for (const auto& t : machine.tones)
        if (t.hz == 46 || t.hz == 185 || t.hz == 740 || t.hz == 98) drone.push_back(t);
    const Tones before(machine.tones.begin(), machine.tones.begin() + 12);
    EXPECT_EQ(before, times(RISE, 2) + FALL + FALL)
        << "menu and introduction before a choice, then menu and introduction as DRAVELIN";
    EXPECT_EQ(drone.size(), 19u) << "KORBUL's jingle once, on the last pass";
}

}  // namespace
