// This machine's terminfo still says what the stored terminal types say, so the tests built on
// them (the key tables, the golden bytes) show what the backend really does here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/keydecoder.h"
#include "platform/termdata.h"
#include "platform/terminal.h"

// Last: it defines a macro for every capability's long name.
#include <term.h>

namespace {

// Whether the decoder reads these bytes as no key even when its table does not name them.
bool nokeyanyway(const std::string& bytes) {
    platform::keydecoder d({}, true);
    d.feed(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    d.expire();
    platform::keyevent e;
    return !d.next(e);
}

// The table as the keys it makes: a binding to no key for bytes that are no key anyway reads
// the same as none, so an entry that names one more such sequence (ncurses 6.5 names the
// xterm family's focus reports, ESC [ I and ESC [ O) still agrees.
std::vector<std::pair<std::string, int>> sorted(const std::vector<platform::keybinding>& table) {
    std::vector<std::pair<std::string, int>> v;
    for (const auto& b : table)
        if (b.key != platform::NOKEY || !nokeyanyway(b.bytes)) v.emplace_back(b.bytes, b.key);
    std::sort(v.begin(), v.end());
    return v;
}

TEST(Terminfo, TheMachineAgreesWithTheStoredTerminalTypes) {
    for (const auto& t : terminals::all()) {
        ASSERT_TRUE(platform::term::setup(t.name)) << t.name;
        EXPECT_EQ(sorted(platform::keytable(platform::term::keycapsnow())),
                  sorted(platform::keytable(terminals::keycaps(t.name))))
            << t.name;
        platform::rendercaps machine = platform::term::rendercapsnow(true);
        platform::rendercaps stored = terminals::caps(t.name, true);
        const std::string platform::rendercaps::*fields[] = {
            &platform::rendercaps::cup,   &platform::rendercaps::hpa,   &platform::rendercaps::cuf1,
            &platform::rendercaps::cuf,   &platform::rendercaps::cub1,  &platform::rendercaps::cub,
            &platform::rendercaps::cuu,
            &platform::rendercaps::civis, &platform::rendercaps::cnorm, &platform::rendercaps::sgr0,
            &platform::rendercaps::bold,  &platform::rendercaps::blink, &platform::rendercaps::smul,
            &platform::rendercaps::rev,   &platform::rendercaps::setaf, &platform::rendercaps::setab,
            &platform::rendercaps::setf,  &platform::rendercaps::setb,  &platform::rendercaps::clear,
            &platform::rendercaps::smam,  &platform::rendercaps::rmam,
            &platform::rendercaps::cnormshort};
        for (auto f : fields) EXPECT_EQ(machine.*f, stored.*f) << t.name;
        EXPECT_EQ(machine.am, stored.am) << t.name;
        EXPECT_EQ(machine.xenl, stored.xenl) << t.name;
        EXPECT_EQ(machine.pal.colour, stored.pal.colour) << t.name;
        EXPECT_EQ(machine.pal.ansi, stored.pal.ansi) << t.name;
        EXPECT_EQ(machine.pal.sixteen, stored.pal.sixteen) << t.name;
        platform::term::modestrings modes = platform::term::modestringsnow(t.name, true);
        platform::term::modestrings storedmodes =
            platform::term::modestringsof(terminals::source(t), t.name, true);
        EXPECT_EQ(modes.smcup, storedmodes.smcup) << t.name;
        EXPECT_EQ(modes.rmcup, storedmodes.rmcup) << t.name;
        EXPECT_EQ(modes.smkx, storedmodes.smkx) << t.name;
        EXPECT_EQ(modes.rmkx, storedmodes.rmkx) << t.name;
        EXPECT_EQ(modes.bel, storedmodes.bel) << t.name;
        EXPECT_EQ(modes.mouseon, storedmodes.mouseon) << t.name;
        EXPECT_EQ(modes.mouseoff, storedmodes.mouseoff) << t.name;
        del_curterm(cur_term);
    }
}

TEST(Terminfo, AnUnknownTypeIsRefused) {
    EXPECT_FALSE(platform::term::setup("no-such-terminal-type"));
}

}  // namespace
