// Keys with an idle hook, line input, tones and jingles, the bell and delays.
#pragma once

#include <cstdint>

namespace slat {

// Called over and over while a key is awaited; its result is ignored.
using idlehook = int (*)();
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

int noidle();
int getkey(idlehook hook);
int keywaiting();  // a key is ready (the keyboard status test)
void flushkeys();
int inputline(char* buffer, int maximum, idlehook hook, eschandler onesc);

// The interrupt key (Ctrl-C) is noticed while a key is awaited.  A screen that catches it
// installs a handler for its duration; nullptr gives back the default action, which gives
// the terminal back and ends the program.
void setinterrupthandler(interrupthandler h);
[[noreturn]] void defaultinterrupt();

void beep();
void setpitch(unsigned frequency);
void speakeron();
void speakeroff();
void playtone(unsigned frequency, unsigned count);
void chirphigh();
void chirplow();
void jinglerise();
void jinglefall();
void jingledrone();
void personajingle(int p);
void delaytenths(int tenths);

}  // namespace slat
