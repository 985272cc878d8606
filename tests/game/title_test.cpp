// The manual offer, the title screen, the story of the three companions and the choice of
// an opponent.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/menu.h"
#include "game/shell.h"
#include "game/session.h"
#include "game/title.h"
#include "opponent/persona.h"
#include "support/gamefixture.h"

namespace {

// A line of the story as it is printed: a persona's full name in Bold before its paragraph.
std::string storytext(int i) {
    const game::storyline& line = game::story[i];
    std::string text;
    if (line.persona != opponent::NOPERSONA)
        text = std::string("^\xED") + opponent::personas[line.persona].fullname + "^";
    return text + line.text;
}

constexpr int F1 = 0xBB, ESC = 27;

class TitleTest : public GameTest {
protected:
    std::string cells(int col, int row, int n) const {
        std::string s;
        for (int c = col; c < col + n; ++c) s += static_cast<char>(machine.ch(c, row));
        return s;
    }
    std::string screenrow(int row) const { return cells(0, row, 80); }
};

// A text as it shows: markup codes removed, the line end dropped.
std::string shown(const char* text) {
    std::string out;
    for (const char* p = text; *p; ++p) {
        if (*p == '^') {
            const unsigned char next = static_cast<unsigned char>(p[1]);
            if ((next >= '0' && next <= '9') || (next >= 0xEA && next <= 0xEF)) ++p;
            continue;
        }
        if (*p != '\n') out += *p;
    }
    return out;
}

std::string at(int col, const std::string& text) {
    std::string row(80, ' ');
    row.replace(col, text.size(), text);
    return row;
}

TEST_F(TitleTest, TitleScreenRisesToItsFinalRows) {
    const long long start = machine.nowms;
    game::titlescreen();

    const std::string blank(80, ' ');
    for (int r : {0, 1, 2, 3, 4, 6, 17, 19, 20, 21, 22, 23, 24}) EXPECT_EQ(screenrow(r), blank) << r;
    EXPECT_EQ(screenrow(5), at(13, game::productline));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(screenrow(7 + i), at(13, shown(game::logo[i]))) << i;
    EXPECT_EQ(screenrow(18), at(13, shown(game::creditline)));

    // Three seconds on the title, then the whole screen is the window again.
    const long long waited = machine.nowms - start;
    EXPECT_GT(waited, 2000);
    EXPECT_LE(waited, 3000);
    int l, t, r, b;
    slat::getwindow(&l, &t, &r, &b);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(t, 0);
    EXPECT_EQ(r, 79);
    EXPECT_EQ(b, 24);
}

TEST_F(TitleTest, LogoAndCreditFitTheirLines) {
    bool light = false, dark = false, block = false;
    for (int i = 0; i < 10; ++i) {
        const std::string line = game::logo[i];
        const std::string end = i == 9 ? "\n\n" : "\n";
        ASSERT_EQ(line.size(), 50 + end.size()) << i;
        EXPECT_EQ(line.substr(50), end) << i;
        EXPECT_EQ(line.find('^'), std::string::npos) << "no markup in line " << i;
        for (char c : line.substr(0, 50)) {
            light |= c == '\xB0';
            dark |= c == '\xB2';
            block |= c == '\xDB';
        }
    }
    EXPECT_TRUE(light && dark && block);
    const std::string credit = game::creditline;
    EXPECT_EQ(credit.back(), '^');
    EXPECT_EQ(credit.find('\n'), std::string::npos);
    EXPECT_LE(shown(game::creditline).size(), 50u);
}

TEST_F(TitleTest, StoryLines) {
    const struct {
        int line;
        const char* opening;
    } names[] = {{6, "^\xEDNESSALY MOSSEL^ -- "},
                 {12, "^\xED" "CORVEN DRAVELIN^ -- "},
                 {17, "^\xEDKORBUL "}};
    for (int i = 0; i < 22; ++i) {
        const std::string line = storytext(i);
        ASSERT_FALSE(line.empty()) << i;
        EXPECT_EQ(line.back(), '\n') << i;
        EXPECT_LE(line.size() - 1, 79u) << i;
        EXPECT_EQ(line.find('\n'), line.size() - 1) << i;
    }
    for (int blank : {5, 11, 16}) EXPECT_EQ(storytext(blank), "\n") << blank;
    for (const auto& n : names) {
        const std::string line = storytext(n.line);
        EXPECT_EQ(line.rfind(n.opening, 0), 0u) << line;
    }
    // KORBUL's epithet closes the Bold name before the dash.
    const std::string korbul = storytext(17);
    EXPECT_GT(korbul.find("^ -- "), std::string("^\xEDKORBUL ").size());
}

TEST_F(TitleTest, IntroductionWaitsWithAHint) {
    EXPECT_THROW(game::introduction(s), platform::ScriptExhausted);
    for (int i = 0; i < 22; ++i) EXPECT_EQ(screenrow(i), at(0, shown(storytext(i).c_str()))) << i;
    EXPECT_EQ(screenrow(22), at(0, "(Hit any key to continue)"));
    EXPECT_TRUE(machine.tones.empty()) << "no jingle before the key";
}

TEST_F(TitleTest, IntroductionEndsWithTheQuestion) {
    machine.key('x');
    game::introduction(s);
    for (int i = 0; i < 22; ++i) EXPECT_EQ(screenrow(i), at(0, shown(storytext(i).c_str()))) << i;
    EXPECT_EQ(screenrow(22), std::string(80, ' ')) << "the hint is wiped";
    EXPECT_EQ(screenrow(23),
              at(0, "You suggest a friendly game of backgammon, at small stakes, and your"));
    const std::string last = "companions agree instantly.  Who will be your opponent?  (N, D, or K) ";
    EXPECT_EQ(screenrow(24), at(0, last));
    EXPECT_EQ(slat::currow, 24);
    EXPECT_EQ(slat::curcol, static_cast<int>(last.size()));
    // The names in Bold, the portraits in Normal.
    EXPECT_EQ(machine.attr(0, 6), slat::attrtable[13]);
    EXPECT_EQ(machine.attr(13, 6), slat::attrtable[13]);
    EXPECT_EQ(machine.attr(15, 6), slat::attrtable[0]);
    EXPECT_EQ(machine.attr(0, 12), slat::attrtable[13]);
    EXPECT_EQ(machine.attr(0, 17), slat::attrtable[13]);
    EXPECT_EQ(machine.attr(0, 18), slat::attrtable[0]);
}

struct ChoiceCase {
    int key, persona;
};
const ChoiceCase choices[] = {{'D', 0}, {'d', 0}, {'C', 0}, {'c', 0}, {'N', 1},
                              {'n', 1}, {'M', 1}, {'m', 1}, {'K', 2}, {'k', 2}};

class ChoiceTest : public TitleTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ChoiceTest, KeyChoosesThePersona) {
    const ChoiceCase& c = GetParam();
    machine.key(' ');
    for (int ignored : {int{'1'}, F1, 13, int{'x'}, int{'Q'}, 27}) machine.key(ignored);
    machine.key(c.key);
    const char* greeting = game::chooseopponent(s);

    EXPECT_EQ(s.set.persona, c.persona);
    EXPECT_EQ(greeting, opponent::personas[c.persona].greeting);
    EXPECT_EQ(machine.pending(), 0u);
    EXPECT_EQ(machine.bells, 0) << "other keys are ignored without a sound";
    EXPECT_EQ(machine.tones.size(), 3u) << "only the introduction's jingle";
    // Only the frame with its title line and the greeting: no numbers, stones or cube.
    EXPECT_EQ(screenrow(23), at(5, greeting));
    EXPECT_EQ(cells(5, 3, 2), "\xC9\xD1");
    EXPECT_EQ(cells(5, 0, 31), "The Quorrelby Game of TABULORIX");
    EXPECT_EQ(screenrow(2), std::string(80, ' '));
    EXPECT_EQ(screenrow(20), std::string(80, ' '));
    EXPECT_EQ(cells(37, 11, 5), " \xB3\xBA\xB3 ");
    EXPECT_EQ(cells(68, 4, 2), "\xB2\xB2");
}

INSTANTIATE_TEST_SUITE_P(Keys, ChoiceTest, ::testing::ValuesIn(choices));

// The introduction plays the jingle of the persona chosen before; before any choice that
// of NESSALY; nothing with tones off.
TEST_F(TitleTest, IntroductionJingle) {
    using Tones = std::vector<platform::Headless::Tone>;
    const Tones rise = {{587, 2000}, {784, 4000}, {880, 2000}};
    const Tones fall = {{392, 4000}, {440, 2000}, {294, 2000}};
    struct Case {
        int persona, tone;
        Tones heard;
    };
    const Case cases[] = {{3, 1, rise}, {1, 1, rise}, {0, 1, fall}, {3, 0, {}}, {0, 0, {}}};
    for (const Case& c : cases) {
        machine.tones.clear();
        s.set.persona = c.persona;
        s.set.tone = c.tone;
        game::applysettings(s);
        machine.key(' ');
        game::introduction(s);
        EXPECT_EQ(machine.tones, c.heard) << "persona " << c.persona << " tone " << c.tone;
    }
    machine.tones.clear();
    s.set.persona = 2;
    s.set.tone = 1;
    game::applysettings(s);
    machine.key(' ');
    game::introduction(s);
    ASSERT_EQ(machine.tones.size(), 19u);
    EXPECT_EQ(machine.tones.front(), (platform::Headless::Tone{46, 250}));
}

// A small manual in a file of its own, removed at the end.
class ManualFile {
public:
    ManualFile() {
        const int fd = mkstemp(path);
        if (fd < 0) return;
        const std::string text = "Chapter one of the manual.\n";
        ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        close(fd);
    }
    ~ManualFile() { std::remove(path); }
    char path[32] = "/tmp/manualofferXXXXXX";
    bool ok = false;
};

// The question before the title: only Y or N answer it, in either case, and the answer is
// echoed in capitals after the question, once the pager (on Y) has given the screen back.
TEST_F(TitleTest, ManualQuestionTakesOnlyYOrN) {
    ManualFile manual;
    ASSERT_TRUE(manual.ok);
    const std::string question = "*** Do you want to read the Dorvale User's Manual? ";
    struct Case {
        std::vector<int> keys;
        char echoed;
    };
    const Case cases[] = {{{'7', F1, 13, ' ', 'n'}, 'N'},
                          {{'N'}, 'N'},
                          {{'x', 'y', ESC}, 'Y'},
                          {{'Y', ESC}, 'Y'}};
    for (const Case& c : cases) {
        platform::Headless fresh{platform::MODECOLOUR};
        platform::install(&fresh, &fresh);
        slat::resetlibrary();
        slat::initscreen(3);
        // The pager's ESC comes a little later, so that its start does not swallow it.
        for (int k : c.keys) fresh.key(k, k == ESC ? 5 : 0);
        game::offermanual(manual.path);
        EXPECT_EQ(fresh.pending(), 0u) << c.echoed;
        EXPECT_EQ(fresh.bells, 0) << "other keys are ignored without a sound";
        std::string row;
        for (int col = 0; col < 80; ++col) row += static_cast<char>(fresh.ch(col, 1));
        EXPECT_EQ(row, at(0, question + c.echoed)) << c.echoed;
    }
    platform::install(&machine, &machine);
}

TEST_F(TitleTest, ManualYesOpensThePager) {
    // The page is read off the screen while the pager waits at its prompt; Esc then ends it
    // normally, so the pager gives back everything it took.
    struct Watcher : platform::Headless {
        std::string firstline;
        bool keyready() override {
            if (firstline.empty() && ch(0, 0) == 0xC9)  // the pager's frame is up
                for (int c = 2; c < 2 + 26; ++c) firstline += static_cast<char>(ch(c, 1));
            return Headless::keyready();
        }
    } watcher;
    platform::install(&watcher, &watcher);
    slat::resetlibrary();
    slat::initscreen(3);
    ManualFile manual;
    ASSERT_TRUE(manual.ok);
    watcher.key('y');
    watcher.key(ESC, 5);
    game::offermanual(manual.path);
    EXPECT_EQ(watcher.pending(), 0u);
    // Inside the frame, one column of margin.
    EXPECT_EQ(watcher.firstline, "Chapter one of the manual.");
    platform::install(&machine, &machine);
}

// A missing manual is a framed notice for four seconds against the whole-second clock; no
// key is read.
TEST_F(TitleTest, MissingManualNotice) {
    const long long start = machine.nowms;
    game::offermanual("/nonexistent/dorvale6.doc");
    const long long waited = machine.nowms - start;
    EXPECT_GT(waited, 3000);
    EXPECT_LE(waited, 4000);
    EXPECT_EQ(machine.pending(), 0u);
    EXPECT_EQ(cells(25, 11, 10), " Ahem...\x13 ");
    EXPECT_EQ(cells(25, 13, 27), " The Dorvale User's Manual,");
    EXPECT_EQ(cells(25, 14, 30), " \"dorvale6.doc,\" isn't in this");
    EXPECT_EQ(cells(25, 15, 12), " directory\x13 ");
    EXPECT_EQ(machine.ch(24, 10), 0xC9);
    EXPECT_EQ(machine.ch(56, 16), 0xBC);
}

// The manual is looked for in the current folder first, then in the installed documentation
// folder; with neither, the plain name goes to the notice.
TEST_F(TitleTest, ManualFoundHereThenInTheInstalledFolder) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("dorvale-find-" + std::to_string(getpid()));
    const fs::path here = root / "here", docs = root / "docs";
    fs::create_directories(here);
    fs::create_directories(docs);
    const fs::path previous = fs::current_path();
    fs::current_path(here);
    const std::string installed = (docs / "dorvale6.doc").string();
    EXPECT_STREQ(game::findmanual(docs.c_str()), "dorvale6.doc") << "neither has it";
    std::ofstream(installed) << "installed\n";
    EXPECT_EQ(std::string(game::findmanual(docs.c_str())), installed);
    std::ofstream(here / "dorvale6.doc") << "here\n";
    EXPECT_STREQ(game::findmanual(docs.c_str()), "dorvale6.doc") << "the current folder first";
    fs::current_path(previous);
    fs::remove_all(root);
}

}  // namespace
