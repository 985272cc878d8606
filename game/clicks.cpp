/*
 * Turns mouse presses into the text a player would have typed, so the code reading keys needs no
 * mouse case. Point answers come from the board's layout, menu answers from the characters on the
 * screen, and askkey applies a handler to a single key.
 */
#include "game/clicks.h"

#include <utility>
#include <vector>

#include "display/render.h"
#include "game/dice.h"
#include "model/board.h"

namespace game {

std::string pointclick(const slat::mouseevent& m) {
    if (m.button != slat::MOUSELEFT) return "";
    const int p = display::pointat(m.col, m.row);
    std::string answer;
    if (display::onhomelabel(m.col, m.row) || model::ishome(p))
        answer = "HOME";
    else if (model::isbar(p))
        answer = "BAR";
    else if (p != display::NOPOINT)
        answer = std::to_string(25 - p);
    else
        return "";
    return static_cast<char>(slat::KEYCTRLU) + answer + static_cast<char>(slat::KEYENTER);
}

// The menu must already be on the screen, since its entries are read from there. "Play, Swap" from
// column 5 gives P at columns 5 to 8 and S at 11 to 14.
slat::clickhandler menuclicks(int row, int fromcol, int tocol) {
    std::vector<slat::target> entries;
    int col = fromcol;
    while (col < tocol) {
        while (col < tocol && slat::shownchar(col, row) == ' ') ++col;
        const int start = col;
        int last = col - 1;   // the entry's last character that is not a blank
        for (; col < tocol && slat::shownchar(col, row) != ','; ++col)
            if (slat::shownchar(col, row) != ' ') last = col;
        // With nothing between two commas last stays at start - 1, and no target is made.
        if (last >= start) {
            const int initial = slat::upcase(slat::shownchar(start, row));
            entries.push_back(
                {start, row, last - start + 1, std::string(1, static_cast<char>(initial))});
        }
        ++col;   // past the comma
    }
    return slat::targets(std::move(entries));
}

int askkey(slat::clickhandler h) {
    slat::clickscope scope(std::move(h));
    return slat::getkey(rand55);
}

}  // namespace game
