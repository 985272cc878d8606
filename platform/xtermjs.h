// The terminal of the web page (xterm.js) as one more terminal type: a fixed set of xterm's
// capabilities, those that xterm.js carries out, and the key sequences it sends.  Nothing here
// needs a browser, so the tests check it against xterm's own entry.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/keydecoder.h"
#include "platform/renderer.h"

namespace platform::xtermjs {

// xterm's strings for what the renderer uses (sixteen colours by setaf and setab, bold,
// blink, underline, reverse, cup, hpa, cuf, civis and cnorm, autowrap), numbers and flags.
// No alternate screen: the page's terminal is the game's alone.
const capsource& capabilities();

// What the renderer draws with: every CP437 byte as its Unicode glyph, one cell wide, as
// xterm.js measures the characters of that set.
rendercaps renderercaps();

// The keys xterm.js sends with the cursor keys in their normal mode (the game never asks for
// the keypad's own mode): ESC [ A and not ESC O A, the function keys with xterm's modifier
// parameter, DEL for Backspace.
std::vector<std::pair<std::string, std::string>> keycaps();

}  // namespace platform::xtermjs
