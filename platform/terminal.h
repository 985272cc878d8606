// The parts of the terminal backend's key decoding that need no terminal, for the tests.
#pragma once

#include <string>

namespace platform::keys {

// DOS modifier groups of the function keys.
constexpr int MODNONE = 0, MODSHIFT = 1, MODCTRL = 2, MODALT = 3;

// PC scan code of function key n (1-12) in a modifier group; -1 for any other n.
int functionkey(int n, int group);

// PC scan code of the curses key KEY_F(n): ncurses numbers Shift-F1 as 13, Ctrl-F1 as 25,
// Ctrl-Shift-F1 as 37, Alt-F1 as 49, Alt-Shift-F1 as 61.  -1 when n is out of range.
int ncursesfunction(int n);

// The same for a terminal that sends Shift-F1..F10 as F11..F20 (the Linux console, rxvt): kf1-
// kf10 are the plain keys, kf11-kf20 the shifted ones; -1 for any other n.
int vt220function(int n);

// PC scan code of Alt with a letter (either case); -1 for anything else.
int altletter(int c);

// PC scan code of an xterm-style sequence ESC intro params final ("ESC [1;5P": intro '[',
// params "1;5", final 'P'); -1 when it is no key the PC has.
int csi(char intro, const std::string& params, char final);

}  // namespace platform::keys
