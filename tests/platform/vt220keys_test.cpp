// The Linux console and rxvt send Shift-F1..F10 with the strings of F11..F20, so their
// terminfo entries name them kf11-kf20; read as xterm's numbering, Shift-F3 would be Shift-F1.
#include <gtest/gtest.h>

#include "platform/keydecoder.h"

namespace platform {
namespace {

TEST(TerminalKeys, Vt220FunctionKeyNumbering) {
    struct Case {
        int n, scan;
    } cases[] = {
        {1, 0x3B}, {10, 0x44},                 // plain F1, F10
        {11, 0x54}, {12, 0x55}, {13, 0x56},    // Shift-F1, Shift-F2, Shift-F3
        {20, 0x5D},                            // Shift-F10
        {0, -1}, {21, -1}, {25, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(keys::vt220function(c.n), c.scan) << "kf" << c.n;
}

}  // namespace
}  // namespace platform
