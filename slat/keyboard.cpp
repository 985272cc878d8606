#include "slat/keyboard.h"

#include <cstdlib>

#include "platform/platform.h"
#include "slat/clicks.h"
#include "slat/markup.h"

namespace slat {

int tone = 1;

namespace {

interrupthandler oninterrupt = nullptr;

// One idle call stands for this many microseconds of waiting: twenty calls a millisecond
// keep the dice tied to the player's timing at a cost too small to measure.
constexpr long IDLECALLUS = 50;
// The most calls made up after one wait: 2^20 calls (about 52 s of waiting) take a few
// milliseconds, so even a key pressed after an hour is answered at once.
constexpr long MAXIDLECALLS = 1L << 20;

void checkinterrupt() {
    if (!platform::console().interrupted()) return;
    if (oninterrupt)
        oninterrupt();
    else
        defaultinterrupt();
}

struct note {
    unsigned hz, count;
};

template <std::size_t N>
void playnotes(const note (&notes)[N]) {
    if (!tone) return;
    for (const note& n : notes) playtone(n.hz, n.count);
}

constexpr note CHIRPHIGH[] = {{466, 38}, {1865, 27}, {466, 60}, {1865, 30}, {466, 28}, {1865, 17}};
constexpr note CHIRPLOW[] = {{392, 38}, {1568, 27}, {392, 60}, {1568, 30}, {392, 28}, {1568, 17}};
constexpr note JINGLERISE[] = {{587, 2000}, {784, 4000}, {880, 2000}};
constexpr note JINGLEFALL[] = {{392, 4000}, {440, 2000}, {294, 2000}};
constexpr note JINGLEDRONE[] = {{46, 250}, {185, 600}, {740, 350}, {46, 150},  {185, 800},
                                {740, 250}, {46, 250}, {185, 600}, {740, 350}, {46, 250},
                                {185, 600}, {740, 350}, {46, 400}, {185, 400}, {740, 400},
                                {46, 250}, {185, 600}, {740, 350}, {98, 1600}};

// How many idle calls stand for `us` microseconds of a key wait: one per 50 us, and after a
// very long wait between 2^19 and 2^20, still depending on the exact time.
long idlecallsfor(long us) {
    if (us <= 0) return 0;
    long calls = us / IDLECALLUS;
    // Past the cap the count runs on round its upper half, so that it still varies with the
    // very microsecond the key came: a long wait must not always stir the dice alike.
    if (calls >= MAXIDLECALLS) calls = MAXIDLECALLS / 2 + calls % (MAXIDLECALLS / 2);
    return calls;
}

}  // namespace

int noidle() { return 0; }

void setinterrupthandler(interrupthandler h) { oninterrupt = h; }

void defaultinterrupt() {
    platform::console().shutdown();
    std::exit(130);
}

int keywaiting() {
    checkinterrupt();
    return keyarrived() ? 1 : 0;
}

int getkey(idlehook hook) {
    platform::Console& con = platform::console();
    if (!hook) hook = noidle;
    for (;;) {
        hook();
        checkinterrupt();
        if (keyarrived()) break;
        // The wait sleeps until a key (or the interrupt key, or a signal) comes, waking
        // nobody meanwhile; the hook's calls are made up afterwards from the time the player
        // took, so whatever it stirs (the dice) still depends on that time.
        long us = con.waitforkey(-1);
        for (long calls = idlecallsfor(us); calls > 1; --calls) hook();
    }
    return takekey();
}

void flushkeys() {
    while (keywaiting()) takekey();
}

namespace {

// The line editor of inputline and readline: one key handled; true when it ends the line.
bool editline(int k, char* buffer, int maximum, int& count) {
    switch (k) {
    case 13:
    case 10:
        buffer[count] = '\0';
        return true;
    case 8:
    case 127:
        if (count > 0) {
            --count;
            writechar(127);
        }
        return false;
    case 21:
    case 24:
        while (count > 0) {
            --count;
            writechar(127);
        }
        return false;
    default:
        if (count == maximum || k < 32 || k >= 127) {
            beep();
        } else {
            writechar(k);
            buffer[count++] = static_cast<char>(k);
        }
        return false;
    }
}

int linemaximum(int maximum) { return maximum < 1 || maximum > 79 ? 79 : maximum; }

}  // namespace

int inputline(char* buffer, int maximum, idlehook hook, eschandler onesc) {
    maximum = linemaximum(maximum);
    int count = 0;
    for (;;) {
        int k = getkey(hook);
        if (k == 27) {
            if (onesc) onesc();
            continue;
        }
        if (editline(k, buffer, maximum, count)) return count;
    }
}

int readline(char* buffer, int maximum, idlehook hook, const pickhandler& picks, int* picked) {
    maximum = linemaximum(maximum);
    if (!hook) hook = noidle;
    clickscope noclicks(nullptr);
    pickscope scope(picks);
    int count = 0;
    for (;;) {
        int k = getkey(hook);
        if (k == 27) {
            buffer[count] = '\0';
            return LINEESCAPED;
        }
        pick p;
        if (k == KEYPICK && takepick(p)) {
            // Shown as the keys would show it: what was typed erased, the text typed, Enter.
            editline(KEYCTRLU, buffer, maximum, count);
            for (char c : p.text) {
                hook();
                editline(static_cast<unsigned char>(c), buffer, maximum, count);
            }
            hook();
            buffer[count] = '\0';
            if (picked) *picked = p.value;
            return LINEPICKED;
        }
        if (editline(k, buffer, maximum, count)) return count;
    }
}

int upcase(int key) { return (key >= 'a' && key <= 'z') ? key - 'a' + 'A' : key; }

void beep() { platform::console().bell(); }

void setpitch(unsigned frequency) {
    // A pitch the timer cannot divide down to (0, or too low for a 16-bit divisor) is silence.
    unsigned divisor = frequency ? TIMERCLOCK / frequency : 0;
    platform::speaker().setpitch(divisor >= 1 && divisor <= 0xFFFF ? frequency : 0);
}

void speakeron() { platform::speaker().speakeron(); }

void speakeroff() { platform::speaker().speakeroff(); }

void playtone(unsigned frequency, unsigned count) {
    // The screen is shown first: a move drawn just before its chirp must be seen with it.
    platform::console().present();
    if (frequency > 0) {
        setpitch(frequency);
        speakeron();
        platform::speaker().toneloop(count);
        speakeroff();
    } else {
        platform::speaker().toneloop(count);
    }
}

void chirphigh() { playnotes(CHIRPHIGH); }
void chirplow() { playnotes(CHIRPLOW); }
void jinglerise() { playnotes(JINGLERISE); }
void jinglefall() { playnotes(JINGLEFALL); }
void jingledrone() { playnotes(JINGLEDRONE); }

void delaytenths(int tenths) {
    if (tenths <= 0) return;
    platform::Console& con = platform::console();
    long long start = con.clockms() / 1000;
    for (;;) {
        long long now = con.clockms();
        // Whole seconds against tenths, in integers: n/10 seconds have gone by exactly when
        // ten times the elapsed seconds reach n.
        if ((now / 1000 - start) * 10 >= tenths) return;
        con.sleepms(static_cast<long>(1000 - now % 1000));
    }
}

}  // namespace slat
