// Keys with an idle hook, line input, tones and jingles, the bell and delays.
#pragma once

#include <cstdint>
#include <functional>

#include "slat/clicks.h"

namespace slat {

// Called over and over while a key is awaited; its result is ignored.  A hook may carry its
// own state (a game's random generator); an empty one is noidle.
using idlehook = std::function<int()>;
using eschandler = void (*)();
using interrupthandler = void (*)();

constexpr std::uint32_t TIMERCLOCK = 1193180;

// Key codes: an extended key is 0x80 + its scan code.
constexpr int KEYESC = 27, KEYENTER = 13, KEYBACKSPACE = 8, KEYCTRLU = 21, KEYCTRLX = 24;
constexpr int KEYF1 = 0xBB, KEYF2 = 0xBC, KEYF9 = 0xC3, KEYF10 = 0xC4;
constexpr int KEYSHIFTF1 = 0xD4, KEYCTRLF1 = 0xDE, KEYALTF1 = 0xE8;
constexpr int KEYHOME = 0xC7, KEYUP = 0xC8, KEYPGUP = 0xC9, KEYLEFT = 0xCB, KEYRIGHT = 0xCD;
constexpr int KEYEND = 0xCF, KEYDOWN = 0xD0, KEYPGDN = 0xD1, KEYINS = 0xD2, KEYDEL = 0xD3;

extern int tone;   // 1: chirps and jingles sound

// The idle hook that does nothing; returns 0.
int noidle();
// Waits for a key, calling hook (noidle when null) at least once and then in proportion to the
// time waited; returns 0 to 255, an extended key as 0x80 + its scan code.  The interrupt key
// runs its handler meanwhile.
int getkey(idlehook hook);
// 1 when a key is ready, else 0, without reading it; notices the interrupt key as getkey does.
int keywaiting();
// Reads and drops every key that is ready now.
void flushkeys();
// Reads a line of at most `maximum` characters (1 to 79; anything else means 79) into buffer,
// echoing it at the cursor; printable ASCII only, the others and a full line beep.  Backspace or
// Delete erases one, Ctrl-U or Ctrl-X the whole line; Esc calls onesc (when set) and goes on
// reading if it returns.  Ends at Enter and returns the length, buffer terminated.
int inputline(char* buffer, int maximum, idlehook hook, eschandler onesc);
// What ended a readline other than Enter (which answers the length, 0 or more).
constexpr int LINEESCAPED = -1;   // Esc
constexpr int LINEPICKED = -2;    // a click picked the answer
// inputline with the mouse and with Esc as a way out: a click that `picks` takes up (see
// clicks.h) is the answer, its text shown in place of what was typed and copied to buffer,
// its value in *picked; Esc ends the line at once.  The hook is called as often for a pick as
// for the keys of its text typed and ended with Enter, so that a click stirs the idle hook's
// generator as typing the answer would.
int readline(char* buffer, int maximum, idlehook hook, const pickhandler& picks, int* picked);
// The key with a lower-case ASCII letter made upper case; every other code as it is.
int upcase(int key);

// The interrupt key (Ctrl-C) is noticed while a key is awaited.  A screen that catches it
// installs a handler for its duration; nullptr gives back the default action.
void setinterrupthandler(interrupthandler h);
// The default action of the interrupt key: gives the terminal back and ends with status 130.
[[noreturn]] void defaultinterrupt();

// The bell, whatever tone says.
void beep();
// The speaker's pitch in Hz; one the timer cannot divide down to (0, below 19 Hz or above
// TIMERCLOCK) is silence.
void setpitch(unsigned frequency);
// The speaker on at the last pitch.
void speakeron();
// The speaker off.
void speakeroff();
// Shows the screen, then sounds `frequency` Hz for `count` passes of the tone loop (a
// frequency of 0 waits as long in silence).  Plays whatever tone says.
void playtone(unsigned frequency, unsigned count);
// The fixed note sequences of the sounds; each plays only while tone is 1.
void chirphigh();    // six short notes alternating 466 and 1865 Hz
void chirplow();     // six short notes alternating 392 and 1568 Hz
void jinglerise();   // 587, 784, 880 Hz, about a third of a second
void jinglefall();   // 392, 440, 294 Hz
void jingledrone();  // a 46-185-740 Hz drone that ends on 98 Hz; also the pager's error sound
// Waits `tenths` tenths of a second against the clock's whole seconds (so 1 to 10 tenths end
// at the next change of second); 0 or less returns at once.
void delaytenths(int tenths);

}  // namespace slat
