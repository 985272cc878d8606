// The video side of the PC as every backend keeps it: the cells in memory, the mode the
// adapter is in, and the hardware cursor's place and shape.  A backend says which modes its
// adapter takes and shows the cells in its own way.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace platform {

class bufferedconsole : public Console {
public:
    explicit bufferedconsole(int startmode = MODECOLOUR);

    int videomode() override { return mode; }
    // A mode the adapter does not take is ignored; any other blanks the cells and homes the
    // cursor, as a BIOS mode set does.
    void setvideomode(int m) override;
    std::uint8_t* videobuffer() override { return buffer; }
    void setcursorpos(int row, int col) override;
    void setcursortype(int start, int end) override;
    void getcursor(int& row, int& col, int& start, int& end) override;

protected:
    virtual bool takesmode(int m) const {
        (void)m;
        return true;
    }
    // After every setcursorpos(): the terminal draws the line the cursor moved to while it
    // writes on the user's own screen.
    virtual void cursorplaced() {}

    std::uint8_t buffer[SCREENBYTES];
    int mode;
    int cursorrow = 0, cursorcol = 0, cursorstart = 6, cursorend = 7;
};

}  // namespace platform
