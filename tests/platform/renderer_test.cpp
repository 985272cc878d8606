// The renderer: the bytes of a few fixed updates on three kinds of terminal, compared with
// golden files (see tests/README.md), each also checked on a model terminal; and the rules
// that keep an update short: nothing sent twice, a cursor shown only when asked, the corner
// cell, no padding.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/escaped.h"
#include "platform/renderer.h"
#include "platform/screenfit.h"
#include "platform/screenmodel.h"
#include "platform/termdata.h"

namespace {

using platform::rendercaps;
using platform::render;
using platform::shownscreen;
using platform::wantedscreen;

std::string sourcedir() {
    const char* d = std::getenv("DORVALE_SOURCE_DIR");
    return d ? d : ".";
}

std::string golddir() { return sourcedir() + "/tests/platform/golden/"; }

struct screen {
    std::vector<std::uint8_t> cells = std::vector<std::uint8_t>(platform::SCREENBYTES);
    int row = 0, col = 0;
    bool cursor = false;
    wantedscreen want(bool now = true) const { return {cells.data(), row, col, cursor, now}; }
};

screen loadscreen(const std::string& name) {
    std::ifstream in(golddir() + name + ".screen");
    EXPECT_TRUE(in) << "no " << golddir() << name << ".screen (is DORVALE_SOURCE_DIR set?)";
    screen s;
    std::string line;
    int r = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind("cursor ", 0) == 0) {
            int start = 0, end = 0;
            std::istringstream(line.substr(7)) >> s.row >> s.col >> start >> end;
            s.cursor = (start & 0x20) == 0;
            continue;
        }
        for (int i = 0; i < platform::SCREENCOLS * 2 && r < platform::SCREENROWS; ++i)
            s.cells[r * platform::SCREENCOLS * 2 + i] =
                static_cast<std::uint8_t>(std::stoi(line.substr(i * 2, 2), nullptr, 16));
        ++r;
    }
    EXPECT_EQ(r, platform::SCREENROWS) << name;
    return s;
}

void golden(const std::string& name, const std::string& bytes) {
    std::string path = golddir() + name + ".bytes";
    std::string text = testing_bytes::escaped(bytes, true) + "\n";
    const char* mode = std::getenv("DORVALE_GOLDEN");
    if (mode && std::string(mode) == "write") {
        std::ofstream(path, std::ios::binary) << text;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "no golden file " << path;
    std::string want((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (want == text) return;
    std::size_t at = 0;
    while (at < want.size() && at < text.size() && want[at] == text[at]) ++at;
    std::size_t from = at > 40 ? at - 40 : 0;
    ADD_FAILURE() << name << ": the bytes differ from the golden file at " << at << " (of "
                  << want.size() << " escaped, now " << text.size() << ")\n  golden: ..."
                  << want.substr(from, 100) << "\n  now:    ..." << text.substr(from, 100);
}

struct capset {
    const char* name;     // of the golden files
    const char* term;
    bool utf8;
    const char* screens;  // colour, bw or mono
};
const capset SETS[] = {
    {"xterm-256color", "xterm-256color", true, "colour"},
    {"xterm-256color-bw", "xterm-256color", true, "bw"},
    {"xterm", "xterm", true, "colour"},
    {"vt100", "vt100", false, "mono"},
};

// Renders an update, checks it on the model terminal, and gives the new shown state.
shownscreen step(const rendercaps& caps, const shownscreen& shown, const wantedscreen& want,
                 screenmodel::terminal& model, const std::string& gold) {
    platform::rendered r = render(caps, shown, want);
    model.feed(r.bytes);
    EXPECT_EQ(model.differs(caps, want), "") << gold;
    EXPECT_EQ(r.bytes.find("$<"), std::string::npos) << gold << ": padding sent";
    golden(gold, r.bytes);
    // Nothing changed: nothing to send.
    EXPECT_EQ(render(caps, r.shown, want).bytes, "") << gold;
    return r.shown;
}

TEST(RendererGolden, FirstDrawMoveOneCellCursorAndRepaint) {
    for (const capset& set : SETS) {
        rendercaps caps = terminals::caps(set.term, set.utf8);
        std::string name = set.name;
        // The menu waits with the cursor shown; the computer's move hides it.
        screen board = loadscreen(std::string("board-") + set.screens);
        screen moved = loadscreen(std::string("moved-") + set.screens);
        ASSERT_TRUE(board.cursor && !moved.cursor) << set.screens;

        screenmodel::terminal model;
        shownscreen first = step(caps, shownscreen{}, board.want(), model, name + "-first");

        screenmodel::terminal m2 = model;
        step(caps, first, moved.want(), m2, name + "-move");

        screen one = board;
        one.cells[(0 * platform::SCREENCOLS + 65) * 2] = '1';  // the score: You 1
        screenmodel::terminal m3 = model;
        step(caps, first, one.want(), m3, name + "-onecell");

        screen hidden = board;
        hidden.cursor = false;
        screenmodel::terminal m4 = model;
        shownscreen off = step(caps, first, hidden.want(), m4, name + "-cursorhidden");
        screen shown = board;
        shown.row = 22;
        shown.col = 14;
        // A cursor that is to appear waits while the program is busy (between two tones).
        EXPECT_EQ(render(caps, off, shown.want(false)).bytes, "") << name;
        step(caps, off, shown.want(), m4, name + "-cursorshown");

        // The terminal was lost (a resize, a shell while suspended): all again, cleared first.
        shownscreen lost = first;
        lost.lost();
        screenmodel::terminal m5 = model;
        m5.feed("\033[H\033[2J\033[31mgarbage left by someone else");
        step(caps, lost, moved.want(), m5, name + "-repaint");
    }
}

TEST(Renderer, AShownCursorFollowsEvenWhileTheProgramIsBusy) {
    rendercaps caps = terminals::caps("xterm-256color", true);
    screen s = loadscreen("board-colour");
    screenmodel::terminal model;
    platform::rendered r = render(caps, shownscreen{}, s.want());
    model.feed(r.bytes);
    // Typing at the prompt: the cursor moves on with each character, tones or not.
    s.cells[(23 * platform::SCREENCOLS + 60) * 2] = 'x';
    s.col = 61;
    r = render(caps, r.shown, s.want(false));
    model.feed(r.bytes);
    EXPECT_EQ(model.differs(caps, s.want()), "");
    ASSERT_FALSE(r.bytes.empty());
    EXPECT_EQ(r.bytes.back(), 'x') << "no motion is needed after the x";
}

TEST(Renderer, TheCornerCellOfATerminalThatScrollsThere) {
    screen s = loadscreen("board-colour");
    screen t = s;
    t.cells[(24 * platform::SCREENCOLS + 79) * 2] = '\xB2';  // a shade: its ASCII stand-in is #
    struct Case {
        bool xenl, wraptoggle;
        const char* expect;  // what the corner cell is sent as after the motion; "": not sent
    } cases[] = {
        {true, true, "\033[25;80H\xe2\x96\x93"},
        {false, true, "\033[25;80H\033[?7l#\033[?7h"},
        {false, false, ""},
    };
    for (const Case& c : cases) {
        rendercaps caps = terminals::caps("xterm-256color", true);
        caps.xenl = c.xenl;
        if (!c.wraptoggle) caps.smam = caps.rmam = "";
        shownscreen first = render(caps, shownscreen{}, s.want()).shown;
        std::string bytes = render(caps, first, t.want()).bytes;
        if (!*c.expect) {
            EXPECT_EQ(bytes.find("\033[25;80H"), std::string::npos) << "the corner was drawn";
            continue;
        }
        EXPECT_EQ(bytes.find(c.expect), 0u) << bytes;
    }
}

// A terminal of 24 rows gets the buffer with its empty row under the title left out: every
// other row one up, nothing drawn below the last row (which would scroll the screen), the
// cursor on its row, and the last row's corner cell as a 25-row terminal's.
TEST(Renderer, OnATerminalOfTwentyFourRows) {
    screen board = loadscreen("board-colour");
    ASSERT_EQ(platform::leftoutrow(board.cells.data(), 24, board.row), 1);
    screen fitted = board;
    platform::fitrows(board.cells.data(), 1, fitted.cells.data());
    fitted.row = platform::screenrow(board.row, 1);
    for (const capset& set : SETS) {
        rendercaps caps = terminals::caps(set.term, set.utf8);
        caps.rows = 24;
        screenmodel::terminal model(24);
        platform::rendered r = render(caps, shownscreen{}, fitted.want());
        model.feed(r.bytes);
        EXPECT_EQ(model.differs(caps, fitted.want()), "") << set.name;
        EXPECT_EQ(model.text(0).rfind("     The Quorrelby Game", 0), 0u) << model.text(0);
        EXPECT_NE(model.text(1).find("13   14   15"), std::string::npos) << model.text(1);
        EXPECT_EQ(r.bytes.find("\033[25;"), std::string::npos) << set.name << ": row 25 drawn";
        // The corner of the last row shown, on a terminal that scrolls when it is written.
        screen corner = fitted;
        corner.cells[(23 * platform::SCREENCOLS + 79) * 2] = '#';
        caps.xenl = false;
        std::string bytes = render(caps, r.shown, corner.want()).bytes;
        if (caps.rmam.empty())
            EXPECT_EQ(bytes.find("\033[24;80H"), std::string::npos) << set.name << bytes;
        else
            EXPECT_NE(bytes.find("\033[24;80H\033[?7l#\033[?7h"), std::string::npos)
                << set.name << bytes;
    }
}

TEST(Renderer, ShortestMotions) {
    // From a known place on the same row: one step, a few columns, a column number, or the
    // cells between written again when they are in the current look already.
    rendercaps caps = terminals::caps("xterm-256color", true);
    screen s = loadscreen("board-colour");
    s.cursor = false;
    shownscreen shown = render(caps, shownscreen{}, s.want()).shown;
    struct Case {
        std::vector<int> cols;  // changed cells of the empty row 22, a space becoming a star
        std::string expect;
    } cases[] = {
        {{10}, "\033[23;11H*"},
        {{10, 11}, "\033[23;11H**"},
        {{10, 12}, "\033[23;11H* *"},          // cells between: written again while that is
        {{10, 14}, "\033[23;11H*   *"},        // shorter than a motion
        {{10, 15}, "\033[23;11H*\033[4C*"},
        {{10, 70}, "\033[23;11H*\033[59C*"},
        {{70, 10}, "\033[23;11H*\033[59C*"},  // in screen order whatever the order of change
    };
    for (const Case& c : cases) {
        screen t = s;
        for (int col : c.cols) {
            ASSERT_EQ(t.cells[(22 * platform::SCREENCOLS + col) * 2], ' ');
            t.cells[(22 * platform::SCREENCOLS + col) * 2] = '*';
        }
        EXPECT_EQ(render(caps, shown, t.want()).bytes, c.expect);
    }
}

}  // namespace
