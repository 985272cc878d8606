// Key decoding of the terminal backend: the sequences different terminals send for the same
// PC key must all come out as that key's scan code.
#include <gtest/gtest.h>

#include "platform/keydecoder.h"

namespace keys = platform::keys;

TEST(TerminalKeys, XtermSequencesGiveThePcScanCodes) {
    struct Case {
        char intro;
        const char* params;
        char final;
        int scan;
    } cases[] = {
        {'O', "", 'P', 0x3B},       // F1 as most terminals send it
        {'[', "11", '~', 0x3B},     // F1, vt220 style
        {'[', "1;2", 'P', 0x54},    // Shift-F1
        {'[', "1;5", 'P', 0x5E},    // Ctrl-F1
        {'[', "1;3", 'P', 0x68},    // Alt-F1
        {'[', "1;6", 'P', 0x5E},    // Ctrl-Shift-F1: the PC has only Ctrl-F1
        {'[', "1;7", 'P', 0x5E},    // Ctrl-Alt-F1
        {'[', "1;4", 'S', 0x6B},    // Alt-Shift-F4 is Alt-F4
        {'O', "2", 'Q', 0x55},      // Shift-F2 in the SS3 form some terminals use
        {'[', "15~", 'x', -1},      // junk in the parameters
        {'[', "15", '~', 0x3F},     // F5
        {'[', "15;5", '~', 0x62},   // Ctrl-F5
        {'[', "17", '~', 0x40},     // F6: 16 is skipped by the vt220 numbering
        {'[', "21", '~', 0x44},     // F10
        {'[', "21;2", '~', 0x5D},   // Shift-F10
        {'[', "21;3", '~', 0x71},   // Alt-F10
        {'[', "23", '~', 0x85},     // F11
        {'[', "24;5", '~', 0x8A},   // Ctrl-F12
        {'[', "16", '~', -1},
        {'[', "5", '~', 0x49},      // PgUp
        {'[', "6", '~', 0x51},      // PgDn
        {'[', "2", '~', 0x52},      // Ins
        {'[', "3", '~', 0x53},      // Del
        {'[', "1", '~', 0x47},      // Home (vt220 and screen)
        {'[', "4", '~', 0x4F},      // End
        {'[', "", 'A', 0x48},       // Up
        {'O', "", 'B', 0x50},       // Down in keypad mode
        {'[', "1;5", 'C', 0x4D},    // Ctrl-Right counts as Right
        {'[', "", 'D', 0x4B},
        {'[', "", 'H', 0x47},
        {'O', "", 'F', 0x4F},
        {'[', "", 'Z', 0x0F},       // Shift-Tab
        {'O', "", '~', -1},
        {'[', "99", '~', -1},
        {'[', "", 'q', -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keys::csi(c.intro, c.params, c.final), c.scan)
            << "ESC " << c.intro << c.params << c.final;
}

TEST(TerminalKeys, NcursesFunctionKeyNumbering) {
    struct Case {
        int n, scan;
    } cases[] = {
        {1, 0x3B}, {10, 0x44}, {11, 0x85}, {12, 0x86},   // plain
        {13, 0x54}, {22, 0x5D}, {23, 0x87},               // Shift
        {25, 0x5E}, {34, 0x67},                           // Ctrl
        {37, 0x5E},                                       // Ctrl-Shift
        {49, 0x68}, {58, 0x71},                           // Alt
        {61, 0x68}, {63, 0x6A},                           // Alt-Shift
        {0, -1}, {64, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(keys::ncursesfunction(c.n), c.scan) << "kf" << c.n;
}

TEST(TerminalKeys, AltLettersFollowTheKeyboardRows) {
    struct Case {
        int c, scan;
    } cases[] = {
        {'q', 0x10}, {'P', 0x19}, {'a', 0x1E}, {'l', 0x26}, {'z', 0x2C}, {'M', 0x32},
        {'n', 0x31}, {'N', 0x31}, {'x', 0x2D}, {'1', -1}, {'[', -1}, {0, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(keys::altletter(c.c), c.scan) << char(c.c);
}
