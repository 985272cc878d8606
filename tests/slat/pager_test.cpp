// The pager on the headless machine: files written to a temporary folder, the screen read
// back at every key the pager waits for.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "support/fixtures.h"
#include "slat/cells.h"

namespace {

namespace fs = std::filesystem;

const std::string PAGEPROMPT = "--PgUp reviews, any key continues, Esc quits--";
const std::string EOFPROMPT = " eof  --PgUp reviews, any key quits--";

// The headless machine that keeps a copy of the screen each time a key is read.
struct Recorder : platform::Headless {
    using Headless::Headless;
    std::vector<std::vector<std::uint8_t>> shots;
    bool second = false;  // the next byte is the scan code of an extended key
    int readkey() override {
        if (!second) shot();
        int b = Headless::readkey();
        second = !second && b == 0;
        return b;
    }
    // A press of the mouse is an answer too, whether it means something or not.
    bool readmouse(platform::mouseevent& m) override {
        if (!Headless::readmouse(m)) return false;
        if (m.press) shot();
        return true;
    }
    void shot() { shots.emplace_back(videobuffer(), videobuffer() + platform::SCREENBYTES); }
};

// The bytes of one row of a shot, columns from..to, with the trailing blanks dropped.
std::string rowof(const std::vector<std::uint8_t>& shot, int row, int from = 2, int to = 78) {
    std::string out;
    for (int c = from; c <= to; ++c) out += static_cast<char>(shot[(row * 80 + c) * 2]);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The lines the text window shows, from its first row down to the end prompt's row.
std::vector<std::string> shownupto(const std::vector<std::uint8_t>& shot, const std::string& last) {
    std::vector<std::string> out;
    for (int r = 1; r <= 23; ++r) {
        out.push_back(rowof(shot, r));
        if (out.back() == last) break;
    }
    return out;
}

class PagerTest : public ::testing::Test {
protected:
    Recorder machine{platform::MODECOLOUR};
    fs::path dir;

    void SetUp() override {
        platform::install(&machine, &machine);
        slat::resetlibrary();
        slat::initscreen(3);
        char name[] = "/tmp/pagertest.XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
    }
    void TearDown() override {
        slat::setinterrupthandler(nullptr);
        platform::install(nullptr, nullptr);
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }

    std::string file(const std::string& name, const std::string& contents) {
        fs::path p = dir / name;
        std::ofstream(p, std::ios::binary) << contents;
        return p.string();
    }

    // Each answer arrives after one failed poll, so the flush before every prompt keeps it.
    void answer(std::initializer_list<int> keys) {
        for (int k : keys) machine.key(k, 1);
    }

    std::vector<std::uint8_t> screen() {
        return {machine.videobuffer(), machine.videobuffer() + platform::SCREENBYTES};
    }
};

std::string rep(int n, char c) { return std::string(n, c); }

// W is 76 in the full-screen window.  Every case is paged in one screenful and ended at the
// end prompt; the rows from the top of the window down to that prompt are compared.
TEST_F(PagerTest, BreaksAndJoinsLines) {
    // 70 e, a blank, 10 f, a blank, 18 g: 100 characters whose only blank below W is at 70.
    const std::string para = rep(70, 'e') + " " + rep(10, 'f') + " " + rep(18, 'g');
    const std::string rest = rep(10, 'f') + " " + rep(18, 'g');
    const std::string sentence = rep(70, 'e') + " " + rep(10, 'f') + " " + rep(17, 'g') + ".";
    struct Case {
        const char* name;
        int fill;
        std::string text;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases = {
        {"exactly W", 0, rep(76, 'a') + "\nnext\n", {rep(76, 'a'), "next", "", EOFPROMPT}},
        {"W+1 ending in a blank carries nothing", 1, rep(76, 'a') + " \nnext\n",
         {rep(76, 'a'), "next", "", EOFPROMPT}},
        {"no blank before W is split", 0, rep(100, 'b') + "\n",
         {rep(76, 'b'), rep(24, 'b'), "", EOFPROMPT}},
        {"a blank only at 0 counts as none", 0, " " + rep(99, 'c') + "\n",
         {" " + rep(75, 'c'), rep(24, 'c'), "", EOFPROMPT}},
        {"broken after the last blank below W", 0, rep(60, 'a') + " " + rep(39, 'd') + "\n",
         {rep(60, 'a'), rep(39, 'd'), "", EOFPROMPT}},
        {"fill joins with one blank", 1, para + "\nshort\n",
         {rep(70, 'e'), rest + " short", "", EOFPROMPT}},
        {"fill joins a sentence end with two blanks", 1, sentence + "\nshort\n",
         {rep(70, 'e'), rep(10, 'f') + " " + rep(17, 'g') + ".  short", "", EOFPROMPT}},
        {"non-fill never joins", 0, para + "\nshort\n",
         {rep(70, 'e'), rest, "short", "", EOFPROMPT}},
        {"a blank line ends the paragraph", 1, para + "\n\npara\n",
         {rep(70, 'e'), rest, "", "para", "", EOFPROMPT}},
        {"held text is shown at the end of the file", 1, para,
         {rep(70, 'e'), rest, "", EOFPROMPT}},
        {"the tail of a line longer than a read is joined without a blank", 1,
         rep(130, 'h') + "\nend\n", {rep(76, 'h'), rep(54, 'h'), "end", "", EOFPROMPT}},
        {"a line longer than a read after held text is joined with a blank", 1,
         para + "\n" + rep(130, 'k') + "\n",
         {rep(70, 'e'), rest, rep(76, 'k'), rep(54, 'k'), "", EOFPROMPT}},
        {"a line of exactly one read has no empty line after it", 0, rep(127, 'm') + "\nnext\n",
         {rep(76, 'm'), rep(51, 'm'), "next", "", EOFPROMPT}},
        {"CR LF line ends", 1, "one\r\n\r\ntwo\r\n", {"one", "", "two", "", EOFPROMPT}},
        {"CR LF after exactly one read", 0, rep(127, 'm') + "\r\nnext\r\n",
         {rep(76, 'm'), rep(51, 'm'), "next", "", EOFPROMPT}},
        {"CR LF split by a read", 0, rep(126, 'm') + "\r\nnext\n",
         {rep(76, 'm'), rep(50, 'm'), "next", "", EOFPROMPT}},
        {"lines are joined only to held text", 1, "first line\nlast", {"first line", "last", EOFPROMPT}},
        {"a last line without a line end is joined with a blank", 1, para + "\nend",
         {rep(70, 'e'), rest + " end", EOFPROMPT}},
        {"an empty file", 1, "", {"", EOFPROMPT}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        machine.shots.clear();
        std::string path = file("case.txt", c.text);
        answer({'x'});
        slat::typeafile(path.c_str(), c.fill, 0, 0, 79, 24);
        ASSERT_EQ(machine.shots.size(), 1u);
        EXPECT_EQ(shownupto(machine.shots[0], EOFPROMPT), c.shown);
    }
}

TEST_F(PagerTest, FullScreenLayout) {
    paintpattern(machine);
    std::string path = file("dorvale6.doc", "hello\n");
    answer({'x'});
    slat::typeafile(path.c_str(), 1, 0, 0, 79, 24);
    ASSERT_EQ(machine.shots.size(), 1u);
    const auto& shot = machine.shots[0];
    EXPECT_EQ(rowof(shot, 0, 0, 79).substr(0, path.size() + 6),
              "\xC9\xCD\xB5 " + path + " \xC6");
    EXPECT_EQ(shot[(0 * 80 + 79) * 2], 0xBB);
    EXPECT_EQ(shot[(24 * 80 + 0) * 2], 0xC8);
    // The path in Emphasis, the closing frame glyph back in Normal.
    EXPECT_EQ(shot[(0 * 80 + 4) * 2 + 1], slat::attrtable[2]);
    EXPECT_EQ(shot[(0 * 80 + 5 + path.size()) * 2 + 1], slat::attrtable[0]);
    // The margin column inside the frame, then the text.
    EXPECT_EQ(rowof(shot, 1, 1, 78), " hello");
    EXPECT_EQ(rowof(shot, 3), EOFPROMPT);
    EXPECT_EQ(shot[(3 * 80 + 3) * 2 + 1], slat::attrtable[2]);  // " eof " in Emphasis
    EXPECT_EQ(shot[(3 * 80 + 9) * 2 + 1], slat::attrtable[1]);  // the rest in Bold
}

// On a screen one row short a frame that would reach the last row ends on the row above it,
// which is the last one shown; one higher up stays where it was asked for.
TEST_F(PagerTest, AFrameEndsOnTheLastRowShown) {
    const struct {
        int rows, bottom;  // the terminal's, the rectangle's
        int framerow;      // where the frame's bottom edge is
    } cases[] = {
        {25, 24, 24}, {25, 23, 24}, {25, 22, 23},
        {24, 24, 23}, {24, 23, 23}, {24, 22, 23}, {24, 20, 21},
    };
    std::string text;
    for (int i = 1; i <= 40; ++i) text += "line " + std::to_string(i) + "\n";
    std::string path = file("forty.txt", text);
    for (const auto& c : cases) {
        machine.rows = c.rows;
        machine.shots.clear();
        answer({27});
        slat::typeafile(path.c_str(), 1, 0, 0, 79, c.bottom);
        ASSERT_EQ(machine.shots.size(), 1u);
        const auto& shot = machine.shots[0];
        EXPECT_EQ(shot[(c.framerow * 80) * 2], 0xC8) << c.rows << " rows, " << c.bottom;
        // A page fills the frame: its last line right above the prompt, on the row above it.
        EXPECT_EQ(rowof(shot, c.framerow - 1), PAGEPROMPT) << c.rows << " rows, " << c.bottom;
        EXPECT_EQ(rowof(shot, c.framerow - 2), "line " + std::to_string(c.framerow - 2))
            << c.rows << " rows, " << c.bottom;
    }
}

// 50 numbered lines: pages of 22, the third page ends the file.
class PagingTest : public PagerTest {
protected:
    std::string path;
    void SetUp() override {
        PagerTest::SetUp();
        std::string text;
        for (int i = 1; i <= 50; ++i) text += "line " + std::to_string(i) + "\n";
        path = file("fifty.txt", text);
    }
    // The first line the window shows and the text of its last row.
    static std::pair<std::string, std::string> page(const std::vector<std::uint8_t>& shot) {
        return {rowof(shot, 1), rowof(shot, 23)};
    }
};

TEST_F(PagingTest, ForwardsBackwardsAndTheEnd) {
    auto before = screen();
    answer({'x', slat::KEYPGUP, '9', 'x', 'x', slat::KEYPGUP, 'x', '9'});
    slat::typeafile(path.c_str(), 0, 0, 0, 79, 24);
    const auto& s = machine.shots;
    ASSERT_EQ(s.size(), 8u);
    using P = std::pair<std::string, std::string>;
    EXPECT_EQ(page(s[0]), P("line 1", PAGEPROMPT));
    EXPECT_EQ(rowof(s[0], 22), "line 22");
    EXPECT_EQ(page(s[1]), P("line 23", PAGEPROMPT));
    EXPECT_EQ(rowof(s[1], 22), "line 44");
    EXPECT_EQ(page(s[2]), P("line 1", PAGEPROMPT)) << "PgUp shows the page before";
    EXPECT_EQ(page(s[3]), P("line 1", PAGEPROMPT)) << "9 on the first page shows it again";
    EXPECT_EQ(page(s[4]), P("line 23", PAGEPROMPT));
    // The last page scrolls in under the one before, then an empty line and the end prompt.
    EXPECT_EQ(rowof(s[5], 23), EOFPROMPT);
    EXPECT_EQ(rowof(s[5], 22), "");
    EXPECT_EQ(rowof(s[5], 21), "line 50");
    EXPECT_EQ(rowof(s[5], 16), "line 45");
    EXPECT_EQ(rowof(s[5], 15), "line 44");
    EXPECT_EQ(page(s[6]), P("line 23", PAGEPROMPT)) << "PgUp at the end shows the page before";
    EXPECT_EQ(rowof(s[7], 23), EOFPROMPT);
    // "9" at the end prompt quits: the script is used up and the screen is back.
    EXPECT_EQ(machine.pending(), 0u);
    EXPECT_EQ(screen(), before);
    EXPECT_EQ(slat::pagestackpeak, 3u);
}

TEST_F(PagingTest, AClickGoesOnAndTheWheelPagesBothWays) {
    auto before = screen();
    struct Press {
        int button;
        std::string shows;   // the first line on the screen when the press is read
    } presses[] = {
        {slat::MOUSELEFT, "line 1"},      // goes on
        {slat::WHEELUP, "line 23"},       // reviews
        {slat::MOUSERIGHT, "line 1"},     // means nothing: the same prompt waits
        {slat::WHEELDOWN, "line 1"},      // goes on
        {slat::WHEELDOWN, "line 23"},     // goes on to the end
        {slat::WHEELDOWN, "line 30"},     // at the end: no page further down, nothing
        {slat::WHEELUP, "line 30"},       // reviews from the end
        {slat::MOUSELEFT, "line 23"},     // goes on to the end again
        {slat::MOUSELEFT, "line 30"},     // at the end: quits
    };
    for (const Press& p : presses) {
        platform::mouseevent m;
        m.col = 40;
        m.row = 10;
        m.button = p.button;
        machine.mouse(m, 1);   // after the flush before each prompt
    }
    slat::typeafile(path.c_str(), 0, 0, 0, 79, 24);
    const auto& s = machine.shots;
    ASSERT_EQ(s.size(), std::size(presses));
    for (std::size_t i = 0; i < s.size(); ++i)
        EXPECT_EQ(rowof(s[i], 1), presses[i].shows) << "press " << i;
    EXPECT_EQ(rowof(s[5], 23), EOFPROMPT);
    EXPECT_EQ(machine.pending(), 0u);
    EXPECT_EQ(screen(), before);
}

TEST_F(PagingTest, EscAndTheInterruptKeyRestoreEverything) {
    paintpattern(machine, 0x35);
    slat::setwindow(10, 5, 40, 9);
    slat::cursorto(3, 2);  // tracking on: the hardware cursor follows
    slat::cursoron();
    auto before = screen();
    int row = machine.cursorrow, col = machine.cursorcol;

    answer({'x', slat::KEYESC});
    slat::typeafile(path.c_str(), 1, 0, 0, 79, 24);
    EXPECT_EQ(machine.shots.size(), 2u);
    EXPECT_EQ(screen(), before);
    EXPECT_EQ(machine.cursorrow, row);
    EXPECT_EQ(machine.cursorcol, col);
    EXPECT_EQ(machine.cursorstart, slat::normalstart);
    int l, t, r, b;
    slat::getwindow(&l, &t, &r, &b);
    EXPECT_EQ(std::make_tuple(l, t, r, b), std::make_tuple(10, 5, 40, 9));
    EXPECT_FALSE(slat::tracking);
    EXPECT_EQ(slat::curattr, slat::attrtable[0]);

    machine.shots.clear();
    answer({'x'});
    machine.interrupt(1);
    slat::typeafile(path.c_str(), 1, 0, 0, 79, 24);
    EXPECT_EQ(machine.shots.size(), 1u);
    EXPECT_EQ(screen(), before);
    EXPECT_EQ(machine.pending(), 0u);
}

TEST_F(PagerTest, NarrowestWindowTakesThePromptOnOneLine) {
    // Frame interior 11..58: the text window 12..58, W = 46, H = 18.
    std::string text;
    for (int i = 1; i <= 30; ++i) text += "row " + std::to_string(i) + "\n";
    std::string path = file("narrow.txt", text);
    answer({slat::KEYESC});
    slat::typeafile(path.c_str(), 1, 11, 2, 58, 20);
    ASSERT_EQ(machine.shots.size(), 1u);
    EXPECT_EQ(rowof(machine.shots[0], 20, 12, 57), PAGEPROMPT);
    EXPECT_EQ(rowof(machine.shots[0], 2, 12, 57), "row 1");
    EXPECT_EQ(rowof(machine.shots[0], 19, 12, 57), "row 18");
}

TEST_F(PagerTest, WindowTooSmallEndsTheProgram) {
    std::string path = file("narrow.txt", "text\n");
    std::string out = (dir / "stdout.txt").string();
    struct Case {
        int left, top, right, bottom;
        const char* message;
    };
    const Case cases[] = {
        {11, 2, 57, 20, "\nslat: typeafile ERROR: bad window size: 45x18?"},
        {0, 0, 79, 2, "\nslat: typeafile ERROR: bad window size: 76x1?"},
    };
    for (const Case& c : cases) {
        EXPECT_EXIT(
            {
                std::freopen(out.c_str(), "w", stdout);
                slat::typeafile(path.c_str(), 1, c.left, c.top, c.right, c.bottom);
            },
            ::testing::ExitedWithCode(1), "");
        std::ifstream in(out);
        std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(printed.find(c.message), std::string::npos) << printed;
    }
}

// Files that cannot be paged: the reason is shown inside the frame, one key, then the
// screen is back and the caller goes on.
TEST_F(PagerTest, ReportsWhatCannotBeRead) {
    fs::create_directory(dir / "dorvale6.doc");
    struct Case {
        const char* name;
        std::string path;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"missing", (dir / "nothing.doc").string(), "No such file or directory"},
        {"a directory", (dir / "dorvale6.doc").string(), "Is a directory"},
        {"not a plain file", "/dev/null", "Illegal seek"},
        // Reading a process's memory at offset 0 fails even for root: a real read error.
        {"a read error", "/proc/self/mem", "Input/output error"},
    };
    paintpattern(machine);
    auto before = screen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        machine.shots.clear();
        machine.tones.clear();
        answer({slat::KEYF1});
        machine.key('s', 3);  // a later key, to see that none is left in between
        slat::typeafile(c.path.c_str(), 1, 0, 0, 79, 24);
        ASSERT_EQ(machine.shots.size(), 1u);
        const auto& shot = machine.shots[0];
        EXPECT_EQ(rowof(shot, 1), "");
        EXPECT_EQ(rowof(shot, 2), "slat: typeafile ERROR: couldn't read " + c.path);
        EXPECT_EQ(shot[(2 * 80 + 2) * 2 + 1], slat::attrtable[1]);
        EXPECT_EQ(rowof(shot, 3), std::string("Might have been: ") + c.reason);
        EXPECT_EQ(shot[(3 * 80 + 2) * 2 + 1], slat::attrtable[0]);
        EXPECT_EQ(rowof(shot, 4), "--any key continues--");
        EXPECT_FALSE(machine.tones.empty());
        EXPECT_EQ(machine.tones.front(), (platform::Headless::Tone{46, 250}));
        // The whole extended key is taken: nothing is left over for the next prompt.
        EXPECT_FALSE(machine.keyready());
        EXPECT_EQ(screen(), before);
        while (!machine.keyready()) {
        }
        machine.readkey();
    }
}

TEST_F(PagerTest, UnreadableFileIsReported) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads a file whatever its mode";
    std::string path = file("locked.doc", "secret\n");
    chmod(path.c_str(), 0);
    answer({'x'});
    slat::typeafile(path.c_str(), 1, 0, 0, 79, 24);
    ASSERT_EQ(machine.shots.size(), 1u);
    EXPECT_EQ(rowof(machine.shots[0], 3), "Might have been: Permission denied");
}

// Every byte of the file is one cell: no markup, no control action, no tab expansion.
TEST_F(PagerTest, BytesAreShownAsGlyphs) {
    std::string raw = "a^1b^\tc\bd\re\x7F" "f\x1B[31mg";
    raw += std::string(1, '\0') + "h\x07i\n";
    std::string path = file("raw.txt", raw);
    answer({'x'});
    slat::typeafile(path.c_str(), 0, 0, 0, 79, 24);
    ASSERT_EQ(machine.shots.size(), 1u);
    std::string expect = "a^1b^\tc\bd\re\x7F" "f\x1B[31mg h\x07i";
    EXPECT_EQ(rowof(machine.shots[0], 1), expect);
    EXPECT_EQ(rowof(machine.shots[0], 2), "");
    EXPECT_EQ(rowof(machine.shots[0], 3), EOFPROMPT);
}

// A file of random bytes, LF included at random: paged to its end without a fault.
TEST_F(PagerTest, BinaryFileIsPagedToItsEnd) {
    std::string bytes;
    std::uint32_t x = 12345;
    for (int i = 0; i < 64 * 1024; ++i) {
        x = x * 1103515245u + 12345u;
        bytes += static_cast<char>(x >> 24);
    }
    std::string path = file("binary.bin", bytes);
    for (int i = 0; i < 5000; ++i) machine.key('x', 1);
    slat::typeafile(path.c_str(), 1, 0, 0, 79, 24);
    ASSERT_FALSE(machine.shots.empty());
    EXPECT_EQ(rowof(machine.shots.back(), 23), EOFPROMPT);
    EXPECT_GT(slat::pagestackpeak, 1u);
    EXPECT_LE(slat::pagestackpeak, machine.shots.size());
}

// One 10 MB line without a blank: split at W, 22 lines a page, one stack entry a page.
TEST_F(PagerTest, OneHugeLine) {
    const std::size_t size = 10'000'000;
    for (int fill = 0; fill <= 1; ++fill) {
        SCOPED_TRACE(fill ? "fill" : "non-fill");
        machine.shots.clear();
        std::string path = file("huge.txt", std::string(size, 'z') + "\n");
        // Every page prompt answered, then the end prompt.
        for (int i = 0; i < 8000; ++i) machine.key('x', 1);
        slat::typeafile(path.c_str(), fill, 0, 0, 79, 24);
        ASSERT_FALSE(machine.shots.empty());
        const auto& last = machine.shots.back();
        EXPECT_EQ(rowof(last, 23), EOFPROMPT);
        std::size_t prompts = machine.shots.size() - 1;
        // Fill mode joins the reads into lines of exactly W; non-fill mode shows each read of
        // 127 as a line of 76 and one of 51.
        std::size_t lines = fill ? (size + 75) / 76 : (size / 127) * 2 + 1;
        EXPECT_EQ(prompts, (lines + 1) / 22) << "one empty line after the text";
        EXPECT_EQ(slat::pagestackpeak, prompts + 1);
        EXPECT_EQ(rowof(last, 22), "");
        EXPECT_EQ(rowof(last, 21), std::string(fill ? size % 76 : size % 127, 'z'));
        EXPECT_EQ(rowof(last, 20), std::string(fill ? 76 : 51, 'z'));
    }
}

}  // namespace

namespace {

// A keyboard that answers every prompt at once with "x": after each flush a key is ready.
struct Autokeys : platform::Headless {
    using Headless::Headless;
    long long answers = 0;
    int tests = 0;
    bool keyready() override { return ++tests % 2 == 0; }
    int readkey() override {
        ++answers;
        return 'x';
    }
    bool interrupted() override { return false; }
};

long peakrsskb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

long rsskb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// The benchmark of a 100 MB manual, run by hand:
//   build/tests/slat_tests --gtest_also_run_disabled_tests --gtest_filter='*HundredMegabytes*'
// Prints the time per page and what the memory grew by while the file was paged to its end.
TEST(PagerBenchmark, DISABLED_HundredMegabytes) {
    const std::size_t size = 100u << 20;
    char name[] = "/tmp/pagerbench.XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    fs::path dir = name;
    struct Kind {
        const char* name;
        fs::path path;
    };
    std::vector<Kind> kinds = {{"text", dir / "text.doc"}, {"sparse (all NUL)", dir / "sparse.doc"}};
    {
        std::ofstream out(kinds[0].path, std::ios::binary);
        const std::string para =
            "Backgammon is played with fifteen stones a side on twenty-four points, and a "
            "paragraph of the manual runs on for a while before it ends with a full stop.\n";
        for (std::size_t n = 0; n < size; n += para.size()) out << para;
    }
    {
        std::ofstream(kinds[1].path, std::ios::binary).close();
        fs::resize_file(kinds[1].path, size);
    }
    for (const Kind& k : kinds) {
        Autokeys machine{platform::MODECOLOUR};
        platform::install(&machine, &machine);
        slat::resetlibrary();
        slat::initscreen(3);
        slat::tone = 0;
        long before = rsskb(), peakbefore = peakrsskb();
        auto start = std::chrono::steady_clock::now();
        slat::typeafile(k.path.c_str(), 1, 0, 0, 79, 24);
        double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        long after = rsskb(), peakafter = peakrsskb();
        std::printf("%s: %lld pages in %.2f s, %.2f us a page; page stack %zu offsets "
                    "(%zu KB); RSS %ld -> %ld KB, peak %ld -> %ld KB\n",
                    k.name, machine.answers, seconds, seconds * 1e6 / machine.answers,
                    slat::pagestackpeak, slat::pagestackpeak * sizeof(off_t) / 1024, before,
                    after, peakbefore, peakafter);
        EXPECT_EQ(slat::pagestackpeak, static_cast<std::size_t>(machine.answers));
        platform::install(nullptr, nullptr);
    }
    fs::remove_all(dir);
}

}  // namespace
