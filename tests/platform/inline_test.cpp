// Drawing on the user's own screen: the start-up question as a line of output below the
// command, from whichever line the terminal's cursor is on and scrolling at the last one; which
// updates are a whole screen instead; and how the inline output is ended.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/renderer.h"
#include "platform/screenmodel.h"
#include "platform/termdata.h"

namespace {

using platform::rendercaps;
using platform::shownscreen;
using platform::wantedscreen;
constexpr int COLS = platform::SCREENCOLS;

constexpr std::uint8_t NORMAL = 0x1F;  // colour mode's Normal: bright white on blue
const std::string QUESTION = "*** Do you want to read the Dorvale User's Manual? ";

// The program's buffer: blank, then written to as the console library would.
struct buffer {
    std::vector<std::uint8_t> cells = std::vector<std::uint8_t>(platform::SCREENBYTES);
    int row = 0, col = 0, reach = 0;
    bool cursor = true;
    buffer() { platform::blankscreen(cells.data()); }
    void write(int r, int c, const std::string& text, std::uint8_t attr = NORMAL) {
        for (char ch : text) {
            cells[(r * COLS + c) * 2] = static_cast<std::uint8_t>(ch);
            cells[(r * COLS + c) * 2 + 1] = attr;
            ++c;
        }
    }
    // "\n", then the question at the cursor: what start-up writes before it waits.
    void question() {
        row = reach = 1;
        write(1, 0, QUESTION);
        col = static_cast<int>(QUESTION.size());
    }
    wantedscreen want(bool now = true) const {
        wantedscreen w{cells.data(), row, col, cursor, now};
        w.reach = reach;
        return w;
    }
};

// A user's screen: `lines` lines of a shell's output, the cursor at the start of the next.
screenmodel::terminal usersscreen(int lines) {
    screenmodel::terminal t;
    for (int i = 0; i < lines; ++i) t.feed("$ line " + std::to_string(i) + "\r\n");
    return t;
}

std::string userline(int i) { return ("$ line " + std::to_string(i)) + std::string(80, ' '); }

// "" when line `line` of the terminal shows row `r` of the buffer, else what differs.  A
// blank cell in the normal attribute is nothing the program wrote: the user's screen shows
// its own blank there, in the terminal's default colours.
std::string showsrow(const rendercaps& caps, const screenmodel::terminal& t, int line,
                     const buffer& b, int r) {
    for (int c = 0; c < COLS; ++c) {
        int i = (r * COLS + c) * 2;
        bool nothing = b.cells[i] == ' ' && b.cells[i + 1] == 0x07;
        screenmodel::cell want = nothing ? screenmodel::cell{}
                                         : screenmodel::terminal::expected(caps, b.cells[i],
                                                                           b.cells[i + 1]);
        if (!(t.cells[line * COLS + c] == want))
            return "line " + std::to_string(line) + " col " + std::to_string(c) + ": \"" +
                   t.text(line) + "\"";
    }
    return "";
}

platform::rendered drawn(const rendercaps& caps, const shownscreen& shown, const buffer& b,
                         screenmodel::terminal& t) {
    EXPECT_TRUE(platform::fitsinline(caps, shown, b.want()));
    platform::rendered r = platform::render(caps, shown, b.want());
    t.feed(r.bytes);
    return r;
}

shownscreen fresh() {
    buffer blank;
    return platform::inlinescreen(blank.cells.data());
}

TEST(Inline, TheQuestionIsALineBelowTheCommandWhereverTheCursorIs) {
    rendercaps caps = terminals::caps("xterm-256color", true);
    buffer b;
    b.question();
    // The shell's cursor on the first line, in the middle, on the last two (a line feed
    // there scrolls the user's screen), and after the screen has scrolled already.
    for (int lines : {0, 5, 23, 24, 30}) {
        screenmodel::terminal t = usersscreen(lines);
        int start = t.row;
        platform::rendered r = drawn(caps, fresh(), b, t);
        // No cursor address (the question has no H in it): nobody knows the line it is on.
        EXPECT_EQ(r.bytes.find('H'), std::string::npos) << lines;
        int q = start + 1 > 24 ? 24 : start + 1;
        int scrolled = start + 1 - q;
        EXPECT_EQ(showsrow(caps, t, q, b, 1), "") << lines;
        EXPECT_EQ(t.text(q - 1), std::string(80, ' ')) << lines;  // the line the shell left
        // The user's lines above, moved up by as many lines as scrolled.
        for (int line = 0; line < q - 1; ++line) {
            int i = line + scrolled + (lines > 25 ? lines - 24 : 0);
            EXPECT_EQ(t.text(line), userline(i).substr(0, 80)) << lines << " line " << line;
        }
        EXPECT_TRUE(t.cursor);
        EXPECT_EQ(t.row, q);
        EXPECT_EQ(t.col, static_cast<int>(QUESTION.size()));
        // The answer echoed: one character where the cursor is, nothing else.
        buffer a = b;
        a.write(1, a.col, "N");
        ++a.col;
        platform::rendered echo = drawn(caps, r.shown, a, t);
        EXPECT_EQ(echo.bytes, "N");
        EXPECT_EQ(showsrow(caps, t, q, a, 1), "");
    }
}

TEST(Inline, ALineFeedNeverCarriesAColourIntoTheNewLine) {
    rendercaps caps = terminals::caps("xterm-256color", true);
    screenmodel::terminal t = usersscreen(24);  // the cursor on the last line
    buffer b;
    b.question();
    platform::rendered r = drawn(caps, fresh(), b, t);
    // The next line of output, reached by the cursor line by line, at the bottom: it scrolls.
    buffer c = b;
    c.write(2, 0, "ok", 0x07);
    c.row = c.reach = 2;
    c.col = 2;
    r = drawn(caps, r.shown, c, t);
    EXPECT_EQ(showsrow(caps, t, 24, c, 2), "") << "the new line took the blue background";
    EXPECT_EQ(showsrow(caps, t, 23, c, 1), "");
}

TEST(Inline, AChangeOutsideTheProgramsLinesIsAWholeScreen) {
    rendercaps caps = terminals::caps("xterm-256color", true);
    buffer asked;
    asked.question();
    platform::rendered r = platform::render(caps, fresh(), asked.want());
    struct Case {
        const char* what;
        int row, col;          // a change there
        int cursorrow;         // where the cursor is to be shown, -1 hidden
        int reach;
        bool fits;
    } cases[] = {
        {"the echoed answer", 1, 52, 1, 1, true},
        {"a line the cursor went down to", 2, 0, 2, 2, true},
        {"the row the cursor stands on, below the lines", 3, 5, 3, 1, true},
        {"a row below the lines, the cursor hidden on the question", 3, 5, -1, 1, false},
        {"a row the cursor never came to (a frame)", 10, 24, 11, 1, false},
        {"a title's logo, the cursor left on the question", 5, 13, 1, 1, false},
        {"a change above, on the shell's line", 0, 3, 1, 1, true},
    };
    for (const Case& c : cases) {
        buffer b = asked;
        b.write(c.row, c.col, "x", 0x07);
        b.cursor = c.cursorrow >= 0;
        b.row = c.cursorrow >= 0 ? c.cursorrow : 1;
        b.reach = c.reach;
        EXPECT_EQ(platform::fitsinline(caps, r.shown, b.want()), c.fits) << c.what;
    }
    // A terminal that cannot move up cannot go back to a line it has left.
    buffer up = asked;
    up.write(0, 3, "x", 0x07);
    rendercaps nocuu = caps;
    nocuu.cuu.clear();
    EXPECT_FALSE(platform::fitsinline(nocuu, r.shown, up.want()));
    EXPECT_TRUE(platform::fitsinline(nocuu, r.shown, asked.want()));
    // Nothing is inline once the output is lost, nor on a screen that was never inline.
    shownscreen lost = r.shown;
    lost.lost();
    EXPECT_FALSE(platform::fitsinline(caps, lost, asked.want()));
    EXPECT_FALSE(platform::fitsinline(caps, shownscreen{}, asked.want()));
}

TEST(Inline, LinesDrawnInAnyOrderLandOnTheirOwnLines) {
    // Two lines whose looks make the renderer draw the lower first: it goes back up for the
    // upper one and the cursor ends where it belongs.
    rendercaps caps = terminals::caps("xterm-256color", true);
    screenmodel::terminal t = usersscreen(3);
    buffer b;
    b.write(1, 0, "first", 0x07);
    b.write(2, 0, "second", 0x1E);
    b.write(2, 10, "more", 0x07);
    b.row = b.reach = 2;
    b.col = 14;
    drawn(caps, fresh(), b, t);
    EXPECT_EQ(showsrow(caps, t, 4, b, 1), "");
    EXPECT_EQ(showsrow(caps, t, 5, b, 2), "");
    EXPECT_EQ(t.text(2), userline(2).substr(0, 80));
    EXPECT_EQ(t.row, 5);
    EXPECT_EQ(t.col, 14);
}

TEST(Inline, AFullLineLeavesTheCursorOnItsOwnLine) {
    // The last column of an 80-column terminal: a pending wrap (xterm) is settled by a
    // carriage return; a terminal that wraps at once (no xenl) is on the next line already.
    for (bool xenl : {true, false}) {
        rendercaps caps = terminals::caps("xterm-256color", true);
        caps.xenl = xenl;
        screenmodel::terminal t = usersscreen(2);
        buffer b;
        b.write(1, 0, std::string(80, '='), 0x07);
        b.write(2, 0, "next", 0x07);
        b.row = b.reach = 2;
        b.col = 4;
        drawn(caps, fresh(), b, t);
        EXPECT_EQ(showsrow(caps, t, 3, b, 1), "") << xenl;
        EXPECT_EQ(showsrow(caps, t, 4, b, 2), "") << xenl;
        EXPECT_EQ(t.row, 4) << xenl;
        EXPECT_EQ(t.col, 4) << xenl;
    }
}

TEST(Inline, TheEndOfInlineOutputIsTheStartOfTheNextLine) {
    rendercaps caps = terminals::caps("xterm-256color", true);
    buffer asked;
    asked.question();
    shownscreen afterquestion = platform::render(caps, fresh(), asked.want()).shown;
    // The cursor moved back up to the shell's line, with the question drawn below it.
    buffer up = asked;
    up.row = 0;
    up.col = 0;
    shownscreen above = platform::render(caps, afterquestion, up.want()).shown;
    // A line gone down to but left empty, the cursor along it.
    buffer down = asked;
    down.row = down.reach = 2;
    down.col = 5;
    shownscreen empty = platform::render(caps, afterquestion, down.want()).shown;
    struct Case {
        const char* what;
        shownscreen shown;
        std::string bytes;
    } cases[] = {
        {"nothing drawn: the cursor stays where the shell left it", fresh(), caps.sgr0},
        {"after the question", afterquestion, caps.sgr0 + "\r\n"},
        {"from above the last line drawn", above, caps.sgr0 + "\n\r\n"},
        {"on an empty last line", empty, caps.sgr0 + "\r"},
        {"not inline: plain attributes only", shownscreen{}, caps.sgr0},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::endinline(caps, c.shown), c.bytes) << c.what;

    screenmodel::terminal t = usersscreen(24);
    t.feed(platform::render(caps, fresh(), asked.want()).bytes);
    t.feed(platform::endinline(caps, afterquestion));
    EXPECT_EQ(t.row, 24);
    EXPECT_EQ(t.col, 0);
    EXPECT_EQ(showsrow(caps, t, 23, asked, 1), "") << "the question is still there";
}

}  // namespace
