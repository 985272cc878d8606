// Replays a recorded key script through the whole program on the headless machine and compares
// what the program showed with the recording: the message and prompt rows at every key wait,
// the final screen with its attributes, the score, and a count of the sounds.
//
//   replay NAME.keys              compare with NAME.expected; exit 1 on the first difference
//   replay --update NAME.keys     write NAME.expected from this run (a deliberate act)
//   replay --print NAME.keys      print this run's record to standard output
//   replay --count NAME.keys      the inputs the script gives: keys and clicks
//   replay --same-screen A.keys B.keys
//                                 exit 1 unless both runs end alike: the score, how the run
//                                 ended, the final screen and its attributes, the sounds
//
// The program runs from the command menu as start-up leaves it (colour mode, the attribute
// copies made) and ends when it waits for a key the script does not have, or on Quit.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "game/menu.h"
#include "keyscript.h"
#include "platform/headless.h"
#include "slat/slat.h"

namespace {

using keyscript::CLICK;
using keyscript::Key;
using keyscript::parsescript;

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// The headless machine, noting rows 22 and 23 each time the program reads a key or a click.
class Recorder : public platform::Headless {
public:
    explicit Recorder(const std::vector<Key>& k) : platform::Headless(platform::MODECOLOUR),
                                                   script(k) {
        keyscript::give(*this, script);
    }

    // A click is noted at its press, when the program takes it; its release goes unnoted.
    bool readmouse(platform::mouseevent& m) override {
        if (!platform::Headless::readmouse(m)) return false;
        if (m.press && next < script.size()) note(script[next++].shown);
        return true;
    }

    int readkey() override {
        int b = platform::Headless::readkey();
        if (bytesleft == 0 && next < script.size()) {
            const Key& k = script[next++];
            bytesleft = k.code >= 0x80 ? 2 : 1;
            note(k.shown);
        }
        --bytesleft;
        return b;
    }

    std::size_t keysread() const { return next; }

    std::string transcript() {
        flushkeys();
        return log;
    }

private:
    const std::vector<Key>& script;
    std::size_t next = 0;
    int bytesleft = 0;
    std::string log, keylines, keyline;   // keys of the rows last noted: full lines, the rest
    std::string shown22, shown23;   // the rows last noted, not yet written to the log
    bool anyshown = false;

    static constexpr std::size_t KEYLINEWIDTH = 72;

    // A row that was blank and now shows a text is a new state, not an echo.
    static bool extends(const std::string& longer, const std::string& shorter) {
        if (shorter.empty()) return longer.empty();
        return longer.compare(0, shorter.size(), shorter) == 0;
    }

    void flushkeys() {
        if (anyshown) log += "22|" + shown22 + "\n23|" + shown23 + "\n";
        log += keylines;
        if (!keyline.empty()) log += "  >" + keyline + "\n";
        keylines.clear();
        keyline.clear();
        anyshown = false;
    }

    // Rows that only grew since the last key (an answer echoed, the next question of the
    // same line) are noted once, as they stood at the last of those keys.
    void note(const std::string& shown) {
        std::string r22 = trimmed(row(22)), r23 = trimmed(row(23));
        if (!anyshown || r22 != shown22 || r23 != shown23) {
            if (anyshown && !(extends(r22, shown22) && extends(r23, shown23))) flushkeys();
            shown22 = r22;
            shown23 = r23;
            anyshown = true;
        }
        // Printable keys run together as they were typed; named keys stand apart.
        bool named = shown.size() > 1;
        if (keyline.size() + shown.size() > KEYLINEWIDTH) {
            keylines += "  >" + keyline + "\n";
            keyline.clear();
        }
        if (named || keyline.empty() || keyline.back() == '>') keyline += ' ';
        keyline += shown;
    }
};

const char* const HEXDIGITS = "0123456789ABCDEF";

std::string record(const std::vector<Key>& keys) {
    Recorder machine(keys);
    platform::install(&machine, &machine);
    slat::initscreen(3);
    slat::attrtable[10] = slat::attrtable[0];
    slat::attrtable[13] = slat::attrtable[1];
    std::string ending;
    try {
        game::session s;
        game::commandmenu(s);
        ending = "quit";
    } catch (const platform::ScriptExhausted&) {
        ending = "waiting for a key";
    }
    if (machine.keysread() < keys.size())
        ending += " (" + std::to_string(keys.size() - machine.keysread()) + " keys unread)";

    std::ostringstream out;
    std::string top = machine.row(0);
    std::size_t at = top.find("SCORE:");
    // A match's score line names the match: all of it is the score.
    std::size_t match = top.find("-point match");
    std::string score = "not shown";
    if (at != std::string::npos)
        score = trimmed(top.substr(top.find_first_not_of(' ', at + 6)));
    else if (match != std::string::npos)
        score = trimmed(top.substr(top.find_last_of(' ', match) + 1));
    out << "score: " << score << "\n";
    out << "ended: " << ending << "\n";
    out << "\ntranscript (rows 22 and 23 when they changed, then the keys read):\n";
    out << machine.transcript();
    out << "\nscreen:\n";
    for (int r = 0; r < platform::SCREENROWS; ++r) {
        char label[16];
        std::snprintf(label, sizeof label, "%02d|", r);
        out << label << machine.row(r) << "|\n";
    }
    const char* planes[2] = {"foreground (low nibble of each attribute, hex):",
                             "background and blink (high nibble, hex):"};
    for (int plane = 0; plane < 2; ++plane) {
        out << "\n" << planes[plane] << "\n";
        for (int r = 0; r < platform::SCREENROWS; ++r) {
            char label[16];
            std::snprintf(label, sizeof label, "%02d|", r);
            out << label;
            for (int c = 0; c < platform::SCREENCOLS; ++c) {
                int a = machine.attr(c, r);
                out << HEXDIGITS[plane == 0 ? a & 0x0F : a >> 4];
            }
            out << "|\n";
        }
    }
    // Last, so that a change in what is shown is the first difference reported.
    long long notes = 0, counts = 0;
    for (const auto& t : machine.tones) {
        if (t.hz) ++notes;
        counts += t.count;
    }
    out << "\nsound: " << notes << " notes, " << machine.tones.size() - notes
        << " silent waits, " << counts << " tone-loop counts, " << machine.bells << " bells\n";
    platform::install(nullptr, nullptr);
    return out.str();
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l)) out.push_back(l);
    return out;
}

// Glyphs, not bytes, before byte offset n of a UTF-8 line.
std::size_t glyphs(const std::string& s, std::size_t n) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < n && i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++count;
    return count;
}

// The first line that differs, with the section it belongs to and both versions.
std::string firstdifference(const std::string& expected, const std::string& actual) {
    std::vector<std::string> want = lines(expected), got = lines(actual);
    std::string section = "header";
    for (std::size_t i = 0; i < want.size() || i < got.size(); ++i) {
        const std::string* w = i < want.size() ? &want[i] : nullptr;
        const std::string* g = i < got.size() ? &got[i] : nullptr;
        const std::string& here = w ? *w : *g;
        if (!here.empty() && here[0] != ' ' && here.back() == ':' &&
            here.find('|') == std::string::npos)
            section = here.substr(0, here.find(' ') == std::string::npos ? here.size() - 1
                                                                         : here.find(' '));
        if (w && g && *w == *g) continue;
        std::ostringstream out;
        out << "first difference at line " << i + 1 << " (" << section;
        if (w && g) {
            std::size_t c = 0;
            while (c < w->size() && c < g->size() && (*w)[c] == (*g)[c]) ++c;
            // Back to the start of the glyph, so the column names a whole character.
            while (c > 0 && (static_cast<unsigned char>((*w)[c]) & 0xC0) == 0x80) --c;
            std::size_t bar = w->find('|');
            if (bar != std::string::npos && bar < 4 && c > bar && section != "transcript")
                out << " row " << w->substr(0, bar) << ", column " << glyphs(*w, c) - bar - 1;
            out << "):\n  expected: " << *w << "\n  actual:   " << *g << "\n";
            out << "            " << std::string(glyphs(*w, c), ' ') << "^\n";
        } else {
            out << "):\n  expected: " << (w ? *w : std::string("(end of recording)"))
                << "\n  actual:   " << (g ? *g : std::string("(end of this run)")) << "\n";
        }
        return out.str();
    }
    return "";
}

std::string readfile(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

int usage() {
    std::fprintf(stderr,
                 "usage: replay [--update | --print] NAME.keys [--expected FILE]\n"
                 "       replay --count NAME.keys\n"
                 "       replay --same-screen A.keys B.keys\n");
    return 2;
}

bool readscript(const std::string& path, std::vector<Key>& keys) {
    std::string error;
    if (parsescript(path, keys, error)) return true;
    std::fprintf(stderr, "replay: %s\n", error.c_str());
    return false;
}

// What two runs share when they end alike: the score, how the run ended, the final screen
// with its attributes and the sounds; not the transcript of the inputs that led there.
std::string outcome(const std::string& rec) {
    return rec.substr(0, rec.find("\ntranscript")) + rec.substr(rec.find("\nscreen:\n"));
}

int samescreen(const std::string& a, const std::string& b) {
    std::vector<Key> akeys, bkeys;
    if (!readscript(a, akeys) || !readscript(b, bkeys)) return 2;
    std::string diff = firstdifference(outcome(record(akeys)), outcome(record(bkeys)));
    if (diff.empty()) {
        std::printf("replay: %s and %s end alike\n", a.c_str(), b.c_str());
        return 0;
    }
    std::printf("replay: %s (expected) and %s (actual) end differently\n%s", a.c_str(),
                b.c_str(), diff.c_str());
    return 1;
}

int count(const std::string& path) {
    std::vector<Key> keys;
    if (!readscript(path, keys)) return 2;
    std::size_t clicks = 0;
    for (const Key& k : keys) clicks += k.code == CLICK;
    std::printf("%s: %zu inputs, %zu keys and %zu clicks\n", path.c_str(), keys.size(),
                keys.size() - clicks, clicks);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--count") return count(argv[2]);
    if (argc == 4 && std::string(argv[1]) == "--same-screen") return samescreen(argv[2], argv[3]);
    enum { COMPARE, UPDATE, PRINT } mode = COMPARE;
    std::string script, expectedpath;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--update")
            mode = UPDATE;
        else if (a == "--print")
            mode = PRINT;
        else if (a == "--expected" && i + 1 < argc)
            expectedpath = argv[++i];
        else if (!a.empty() && a[0] != '-' && script.empty())
            script = a;
        else
            return usage();
    }
    if (script.empty()) return usage();
    std::string stem = script;
    if (stem.size() > 5 && stem.compare(stem.size() - 5, 5, ".keys") == 0)
        stem.resize(stem.size() - 5);
    if (expectedpath.empty()) expectedpath = stem + ".expected";

    std::vector<Key> keys;
    if (!readscript(script, keys)) return 2;
    std::string actual =
        "# Recorded by: replay --update " + script.substr(script.find_last_of('/') + 1) +
        "  (regenerate, do not edit)\n" + record(keys);

    if (mode == PRINT) {
        std::fputs(actual.c_str(), stdout);
        return 0;
    }
    if (mode == UPDATE) {
        std::ofstream out(expectedpath, std::ios::binary);
        out << actual;
        if (!out) {
            std::fprintf(stderr, "replay: cannot write %s\n", expectedpath.c_str());
            return 2;
        }
        std::printf("replay: wrote %s\n", expectedpath.c_str());
        return 0;
    }
    bool ok;
    std::string expected = readfile(expectedpath, ok);
    if (!ok) {
        std::fprintf(stderr, "replay: %s is missing (record it with --update)\n",
                     expectedpath.c_str());
        return 2;
    }
    std::string diff = firstdifference(expected, actual);
    if (diff.empty()) {
        std::printf("replay: %s matches its recording\n", script.c_str());
        return 0;
    }
    std::printf("replay: %s differs from %s\n%s", script.c_str(), expectedpath.c_str(),
                diff.c_str());
    std::printf("(run with --print to see the whole of this run)\n");
    return 1;
}
