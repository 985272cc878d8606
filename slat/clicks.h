// The mouse as a second way to type: while a question waits, whoever asks it says what a click
// means there, as the keys a player would have typed in its place.  The library queues those
// keys, and the key waits that follow read them as typed keys, so a click changes no rule.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace slat {

using platform::mouseevent;
using platform::MOUSELEFT;
using platform::MOUSEMIDDLE;
using platform::MOUSERIGHT;
using platform::WHEELDOWN;
using platform::WHEELUP;

// The keys a press of a mouse button over a screen cell stands for, one byte each, coded as
// getkey returns them (an extended key as 0x80 + its scan code); empty when the press means
// nothing.  Only presses reach a handler: a release, a motion, or a cell off the 80x25
// screen means nothing at any question.
using clickhandler = std::function<std::string(const mouseevent&)>;

// Makes h the meaning of clicks for as long as the scope lives, and then gives the handler
// before it back, also when a non-local return unwinds through it.  An empty h: clicks mean
// nothing meanwhile.
class clickscope {
public:
    explicit clickscope(clickhandler h);
    ~clickscope();
    clickscope(const clickscope&) = delete;
    clickscope& operator=(const clickscope&) = delete;

private:
    clickhandler before;
};

// A left-button press anywhere stands for keys.
clickhandler anyclick(std::string keys);

// A stretch of a screen row and the keys that a left-button press on it stands for.
struct target {
    int col, row, width;
    std::string keys;
};
// A left-button press on one of the targets stands for its keys; anywhere else for nothing.
clickhandler targets(std::vector<target> list);

// A text as a question shows it, and the key that a left-button press on it stands for.
struct choice {
    const char* shown;
    int key;
};
// The choices where row shows them now, each looked for after the one before it, the first
// from fromcol: so "my" and "your" can be told apart in "Is it my .. turn or your ..".  A
// choice that is not shown is left out.
clickhandler choices(int row, int fromcol, std::initializer_list<choice> list);
// The first column from fromcol on at which row shows text (screen coordinates), or -1.
int findshown(int row, int fromcol, const char* text);
// The character shown in a cell of the screen.
int shownchar(int col, int row);

// A click that answers a line of input as a whole: the text it stands for, shown as if typed,
// and the value it means to whoever asked.  While a line reader waits, its pick handler takes
// the place of the click handler; a click it does not pick means nothing there.
struct pick {
    int value;
    std::string text;
};
using pickhandler = std::function<std::optional<pick>(const mouseevent&)>;
// Makes h the meaning of clicks as picks for as long as the scope lives (see clickscope).
class pickscope {
public:
    explicit pickscope(pickhandler h);
    ~pickscope();
    pickscope(const pickscope&) = delete;
    pickscope& operator=(const pickscope&) = delete;

private:
    pickhandler before;
};
// What takekey answers when the oldest input is a pick: only a line reader asks for picks,
// and it then takes the pick with takepick.
constexpr int KEYPICK = 0x100;

// For the library's key waits.  True when a key waits, typed or queued by a click; the mouse
// events ahead of it are taken on the way, each turned into its keys or dropped.
bool keyarrived();
// The oldest waiting key, which keyarrived() has found: queued keys first, as they came
// before whatever is typed after the click.  0 to 255, an extended key as 0x80 + scan code.
int takekey();
// The pick that the last KEYPICK of takekey stood for (true), once; false when there is none.
bool takepick(pick& p);
// No handler and no queued key (for tests, with the rest of the library).
void resetclicks();

}  // namespace slat
