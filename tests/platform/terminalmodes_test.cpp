// Which terminals are asked for click reports, and that every way back turns the reports off
// again before the terminal is the shell's.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "platform/termdata.h"
#include "platform/terminal.h"

namespace {

using platform::term::givebackbytes;
using platform::term::modestrings;
using platform::term::modestringsof;
using platform::term::reportsclicks;

TEST(ClickReports, WhichTerminalTypesAreAsked) {
    struct row {
        const char* type;
        const char* kmous;
        bool asked;
    };
    const row table[] = {
        // The entry names the SGR report.
        {"xterm-256color", "\033[<", true},
        {"kitty", "\033[<", true},
        {"putty", "\033[<", true},
        // The xterm family and tmux take mode 1006 whatever report their entry names.
        {"tmux-256color", "\033[M", true},
        {"tmux", "\033[M", true},
        {"xterm-r6", "\033[M", true},
        {"xterm", "\033[M", true},
        // Others that name only the older report would send it, and its bytes would be keys.
        {"screen-256color", "\033[M", false},
        {"linux", "\033[M", false},
        {"st-256color", "\033[M", false},
        // A name that only begins like the family's is not of it.
        {"xterms", "\033[M", false},
        {"tmuxish", "\033[M", false},
        // No report at all, or one in 8-bit controls, which the decoder does not read.
        {"vt100", nullptr, false},
        {"xterm-vt52", nullptr, false},
        {"xterm-8bit", "\233M", false},
        {"xterm-8bit", "\233<", false},
    };
    for (const row& r : table)
        EXPECT_EQ(reportsclicks(r.type, r.kmous), r.asked) << r.type;
}

TEST(ClickReports, TheStoredTerminalTypes) {
    const std::set<std::string> asked = {"tmux-256color", "xterm-256color", "xterm"};
    for (const auto& t : terminals::all()) {
        modestrings modes = modestringsof(terminals::source(t), t.name, true);
        if (asked.count(t.name)) {
            EXPECT_EQ(modes.mouseon, platform::MOUSEON) << t.name;
            EXPECT_EQ(modes.mouseoff, platform::MOUSEOFF) << t.name;
        } else {
            EXPECT_EQ(modes.mouseon, "") << t.name;
            EXPECT_EQ(modes.mouseoff, "") << t.name;
        }
        // --no-mouse: none anywhere.
        modestrings without = modestringsof(terminals::source(t), t.name, false);
        EXPECT_EQ(without.mouseon + without.mouseoff, "") << t.name;
        EXPECT_EQ(without.smcup, modes.smcup) << t.name;
    }
}

// The DEC private modes a stream of bytes sets and resets, in order: each change, and the
// position of the first reset of each mode.
struct privatemodes {
    std::set<int> on;
    std::vector<std::set<int>> states;  // after each change
    std::vector<std::pair<int, std::size_t>> resets;

    void feed(const std::string& bytes) {
        for (std::size_t i = 0; i + 2 < bytes.size(); ++i) {
            if (bytes[i] != '\033' || bytes[i + 1] != '[' || bytes[i + 2] != '?') continue;
            std::size_t j = i + 3;
            std::vector<int> params(1, 0);
            for (; j < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[j])) ||
                                        bytes[j] == ';');
                 ++j) {
                if (bytes[j] == ';')
                    params.push_back(0);
                else
                    params.back() = params.back() * 10 + (bytes[j] - '0');
            }
            if (j >= bytes.size() || (bytes[j] != 'h' && bytes[j] != 'l')) continue;
            for (int p : params) {
                if (bytes[j] == 'h') {
                    on.insert(p);
                } else {
                    on.erase(p);
                    resets.emplace_back(p, i);
                }
                states.push_back(on);
            }
        }
    }
    // Where mode p was first reset; npos when it never was.
    std::size_t resetat(int p) const {
        for (const auto& [mode, at] : resets)
            if (mode == p) return at;
        return std::string::npos;
    }
};

// The inline state after the start-up question was drawn: row 1 reached, something on it.
platform::shownscreen afterquestion() {
    std::uint8_t blank[platform::SCREENBYTES];
    platform::blankscreen(blank);
    platform::shownscreen shown = platform::inlinescreen(blank);
    shown.inlinerows = 2;
    shown.lastrowdrawn = true;
    shown.row = 1;
    shown.col = 51;
    return shown;
}

TEST(ClickReports, EveryWayBackTurnsThemOffFirst) {
    for (const auto& t : terminals::all()) {
        platform::rendercaps caps = terminals::caps(t.name, true);
        modestrings modes = modestringsof(terminals::source(t), t.name, true);
        platform::shownscreen shown;  // the whole screen, drawn
        shown.cellsvalid = true;
        shown.needclear = false;
        for (bool fromsignal : {false, true}) {
            SCOPED_TRACE(std::string(t.name) + (fromsignal ? ", from a signal" : ", leaving"));
            std::string bytes = givebackbytes(caps, modes, shown, true, fromsignal);
            // Never the older reports on the way (1000 without 1006), there or back.
            auto neverolder = [](const privatemodes& m) {
                for (const auto& state : m.states)
                    EXPECT_FALSE(state.count(1000) && !state.count(1006));
            };
            privatemodes m;
            m.feed(modes.smcup + modes.smkx + modes.mouseon);  // as the whole screen is taken
            bool reports = !modes.mouseon.empty();
            EXPECT_EQ(m.on.count(1000) + m.on.count(1006), reports ? 2u : 0u);
            neverolder(m);
            m.states.clear();
            m.resets.clear();
            m.feed(bytes);
            EXPECT_FALSE(m.on.count(1000));
            EXPECT_FALSE(m.on.count(1006));
            neverolder(m);
            if (reports) {
                // Off before anything else: the bytes begin with it.
                EXPECT_EQ(bytes.rfind(modes.mouseoff, 0), 0u);
                if (!modes.rmcup.empty()) {
                    EXPECT_LT(m.resetat(1006), bytes.find(modes.rmcup));
                }
            } else {
                EXPECT_EQ(bytes.find("\033[?1000"), std::string::npos);
                EXPECT_EQ(bytes.find("\033[?1006"), std::string::npos);
            }
            // A fatal signal's handler sends it whole or not at all.
            if (fromsignal) {
                EXPECT_LT(bytes.size(), platform::term::MAXCRASHRESET);
            }
        }
    }
}

TEST(ClickReports, TheWayBackFromTheUsersOwnScreenHasNone) {
    // Inline, reporting was never turned on, so nothing turns it off either.
    for (const auto& t : terminals::all()) {
        platform::rendercaps caps = terminals::caps(t.name, true);
        modestrings modes = modestringsof(terminals::source(t), t.name, true);
        for (bool fromsignal : {false, true}) {
            std::string bytes = givebackbytes(caps, modes, afterquestion(), false, fromsignal);
            EXPECT_EQ(bytes.find("\033[?1000"), std::string::npos) << t.name;
            EXPECT_EQ(bytes.find("\033[?1006"), std::string::npos) << t.name;
            if (fromsignal) {
                EXPECT_LT(bytes.size(), platform::term::MAXCRASHRESET) << t.name;
            }
        }
    }
}

}  // namespace
