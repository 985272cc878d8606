// The terminfo parameter interpreter against ncurses' own tiparm: every parameterised string
// of the six terminal types, and the corners of the %-language, must expand the same.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/terminals.h"
#include "platform/tparm.h"

// Last: it defines a macro for every capability's long name.
#include <term.h>

namespace {

using params = std::array<int, 9>;

std::string theirs(const std::string& cap, const params& p) {
    const char* r = tiparm(cap.c_str(), p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]);
    return r ? r : "(null)";
}

std::string ours(const std::string& cap, const params& p) {
    return platform::tparm(cap, {p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]});
}

std::vector<params> paramsets() {
    std::vector<params> sets = {
        {0, 0, 0, 0, 0, 0, 0, 0, 0},         {1, 2, 3, 4, 5, 6, 7, 8, 9},
        {24, 79, 0, 0, 0, 0, 0, 0, 0},       {7, 15, 8, 255, 16, 231, 232, 0, 1},
        {255, 254, 253, 0, 0, 0, 0, 0, 0},   {-1, -200, 3, 0, 0, 0, 0, 0, 0},
        {100, 1000, 10000, 65535, 9, 99, 999, 9999, 5},
    };
    // Every combination of nine flags, for sgr and the like.
    for (int bits = 0; bits < 512; ++bits) {
        params p{};
        for (int i = 0; i < 9; ++i) p[i] = (bits >> i) & 1;
        sets.push_back(p);
    }
    return sets;
}

// A string with a %s or %l: its parameters are strings (the clipboard's, a title), not numbers.
bool takesstring(const std::string& cap) {
    for (std::size_t i = 0; i < cap.size(); ++i) {
        if (cap[i] != '%') continue;
        std::size_t j = i + 1;
        if (j < cap.size() && cap[j] == ':') ++j;
        while (j < cap.size() && std::string("-# 0123456789.").find(cap[j]) != std::string::npos) ++j;
        if (j < cap.size() && (cap[j] == 's' || cap[j] == 'l')) return true;
        if (j < cap.size() && cap[j] == '%') i = j;  // a literal %
    }
    return false;
}

TEST(Tparm, EveryParameterisedStringOfTheTestedTerminalsExpandsAsNcursesDoes) {
    // u6 is the form of a report the terminal sends, not a string to send.
    int compared = 0;
    for (const auto& t : terminals::all()) {
        for (const auto& [name, cap] : t.strings) {
            if (cap.find('%') == std::string::npos || name == "u6" || takesstring(cap)) continue;
            for (const params& p : paramsets()) {
                ASSERT_EQ(ours(cap, p), theirs(cap, p))
                    << t.name << " " << name << " with " << p[0] << "," << p[1] << "," << p[2];
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 40 * 519);  // the strings really were there
}

TEST(Tparm, TheCornersOfTheLanguageExpandAsNcursesDoes) {
    struct Case {
        const char* cap;
        params p;
    } cases[] = {
        {"%p1%c|%p2%c", {0, 65}},                     // a NUL is sent as 0200
        {"%p1%:-5d|%p1%5d|%p1%05d|%p1%.3d", {42}},    // flags, width, precision
        {"%p1%05.3d|%p1%:-05d|%p1%10.10d|", {42}},
        {"%p1%#x %p1%X %p1%o %p1%#o %p1%x", {255}},
        {"%p1% d|%p1%3d|%p1%d", {-7}},
        {"%{10}%p1%/%d %{10}%p1%m%d", {0}},           // division by zero gives 0
        {"%{17}%p1%/%d %{17}%p1%m%d %p1%p2%-%d %p1%p2%*%d", {5, 3}},
        {"%p1%Pa%ga%ga%+%d %gb%d", {5}},              // variables, one not set
        {"%p1%?%{1}%=%tone%e%p1%{2}%=%ttwo%eelse%;", {1}},
        {"%p1%?%{1}%=%tone%e%p1%{2}%=%ttwo%eelse%;", {2}},
        {"%p1%?%{1}%=%tone%e%p1%{2}%=%ttwo%eelse%;", {3}},
        {"%?%p1%t%?%p2%tAB%eA%;%eN%;|", {1, 0}},      // nested conditions
        {"%?%p1%t%?%p2%tAB%eA%;%eN%;|", {1, 1}},
        {"%?%p1%t%?%p2%tAB%eA%;%eN%;|", {0, 1}},
        {"%?%p1%t%%t%e%%e%;", {0}},                  // %% inside a branch not taken
        {"%'a'%p1%+%c%'%'%c", {1}},
        {"%p1%{3}%<%d %p1%{3}%>%d %p1%!%d %p1%~%d %p1%p2%=%d", {2, 2}},
        {"%p1%p2%A%d %p1%p2%O%d %p1%p2%&%d %p1%p2%|%d %p1%p2%^%d", {6, 3}},
        {"%i%p1%d;%p2%d;%p3%d", {0, 0, 7}},           // %i raises the first two only
        {"%p1%d %i%p1%d", {5}},
        {"%d%d|%p9%d", {1, 2, 0, 0, 0, 0, 0, 0, 9}}, // popping an empty stack gives 0
        {"%z%p1%d%", {7}},                           // unknown and cut-off codes
        {"%p0%d%p%d", {7}},
        {"%{}%d%{12", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ours(c.cap, c.p), theirs(c.cap, c.p)) << c.cap;
}

TEST(Tparm, PaddingIsDropped) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"\033[m\017$<2>", "\033[m\017"},
        {"\033[H\033[J$<50>", "\033[H\033[J"},
        {"a$<5*/>b$<1.5>c", "abc"},
        {"$5 and $<unclosed", "$5 and $<unclosed"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::padless(c.in), c.out) << c.in;
}

}  // namespace
