// What each attribute byte looks like on each kind of terminal: colour with sixteen or eight
// colours, in setaf's ANSI order or setf's PC order, the monochrome adapter, and the bytes
// black-and-white mode uses.
#include <gtest/gtest.h>

#include "platform/looks.h"
#include "platform/termdata.h"

namespace {

using platform::look;
using platform::MODEBLINK;
using platform::MODEBOLD;
using platform::MODEREV;
using platform::MODEUNDER;

struct Case {
    std::uint8_t attr;
    look want;
};

void check(const platform::palette& p, const char* what, std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        look got = platform::lookof(c.attr, p);
        EXPECT_TRUE(got == c.want) << what << " attribute " << std::hex << int(c.attr) << ": fg "
                                   << std::dec << got.fg << " bg " << got.bg << " modes "
                                   << got.modes;
    }
}

TEST(Looks, SixteenColours) {
    platform::palette p = terminals::caps("xterm-256color", true).pal;
    ASSERT_TRUE(p.colour && p.ansi && p.sixteen);
    check(p, "16 colours", {
        {0x07, {7, 0, 0}},                 // grey on black
        {0x1F, {15, 4, 0}},                // Normal: bright white on blue
        {0x0E, {11, 0, 0}},                // Bold: yellow (bright brown)
        {0x79, {12, 7, 0}},                // Emphasis: bright blue on grey
        {0xCF, {15, 1, MODEBLINK}},        // Attention!: blinking bright white on red
        {0x42, {2, 1, 0}},                 // green on red
        {0x36, {3, 6, 0}},                 // brown on cyan
        {0x53, {6, 5, 0}},                 // cyan on magenta
        {0x08, {8, 0, 0}},                 // dark grey
        {0x00, {0, 0, 0}},
        {0xFF, {15, 7, MODEBLINK}},
    });
}

TEST(Looks, EightColoursShowBrightAsBold) {
    platform::palette p = terminals::caps("xterm", true).pal;
    ASSERT_TRUE(p.colour && p.ansi && !p.sixteen);
    check(p, "8 colours", {
        {0x07, {7, 0, 0}},
        {0x1F, {7, 4, MODEBOLD}},
        {0x0E, {3, 0, MODEBOLD}},
        {0x79, {4, 7, MODEBOLD}},
        {0xCF, {7, 1, MODEBOLD | MODEBLINK}},
        {0x14, {1, 4, 0}},
        {0x61, {4, 3, 0}},
    });
    // The Linux console is the same kind.
    platform::palette l = terminals::caps("linux", true).pal;
    EXPECT_TRUE(l.colour && l.ansi && !l.sixteen);
}

TEST(Looks, SetfNumbersTheColoursInThePcsOrder) {
    platform::palette p{true, false, false};
    check(p, "setf", {
        {0x07, {7, 0, 0}},
        {0x1F, {7, 1, MODEBOLD}},
        {0x0E, {6, 0, MODEBOLD}},
        {0x14, {4, 1, 0}},
        {0x63, {3, 6, 0}},
        {0x9A, {2, 1, MODEBOLD | MODEBLINK}},
    });
}

TEST(Looks, TheMonochromeAdapter) {
    platform::palette p = terminals::caps("vt100", false).pal;
    ASSERT_FALSE(p.colour);
    check(p, "monochrome", {
        {0x07, {-1, -1, 0}},                          // Normal
        {0x0F, {-1, -1, MODEBOLD}},                   // Bold
        {0x70, {-1, -1, MODEREV}},                    // Emphasis
        {0xF0, {-1, -1, MODEREV | MODEBLINK}},        // Attention!
        {0x01, {-1, -1, MODEUNDER}},                  // underlined
        {0x09, {-1, -1, MODEUNDER | MODEBOLD}},
        {0x87, {-1, -1, MODEBLINK}},
        {0x81, {-1, -1, MODEUNDER | MODEBLINK}},
        {0x8F, {-1, -1, MODEBOLD | MODEBLINK}},
        {0x89, {-1, -1, MODEUNDER | MODEBOLD | MODEBLINK}},
        {0x78, {-1, -1, MODEREV | MODEBOLD}},
        {0x71, {-1, -1, 0}},                          // only foreground 1 on black underlines
        {0x11, {-1, -1, 0}},
        {0x77, {-1, -1, 0}},                          // only black on grey reverses
        {0x00, {-1, -1, 0}},
    });
}

TEST(Looks, BlackAndWhiteModeOnAColourTerminal) {
    // Mode 2 keeps the entries 0-3 of the monochrome table and fills the rest with Normal;
    // on a colour terminal they are grey, white and black.
    for (const char* term : {"xterm-256color", "xterm"}) {
        platform::palette p = terminals::caps(term, true).pal;
        bool sixteen = p.sixteen;
        check(p, term, {
            {0x07, {7, 0, 0}},
            {0x0F, {sixteen ? 15 : 7, 0, sixteen ? 0u : MODEBOLD}},
            {0x70, {0, 7, 0}},
            {0xF0, {0, 7, MODEBLINK}},
        });
    }
}

}  // namespace
