#include "game/ask.h"

#include <cstring>
#include <utility>
#include <vector>

#include "display/prompt.h"
#include "display/render.h"
#include "model/board.h"

namespace game {

int askkey(session& s, slat::clickhandler h) {
    slat::clickscope scope(std::move(h));
    return slat::getkey([&s] { return s.idle(); });
}

int ask(session& s, int row, const char* text, std::initializer_list<slat::choice> choices,
        const char* accept) {
    slat::printat(display::PROMPTCOL, row, "%s", text);
    return answer(s, row, choices, accept);
}

int answer(session& s, int row, std::initializer_list<slat::choice> choices, const char* accept) {
    const slat::clickhandler clicks = slat::choices(row, display::PROMPTCOL, choices);
    for (;;) {
        const int k = slat::upcase(askkey(s, clicks));
        for (const char* a = accept; *a; ++a)
            if (k == static_cast<unsigned char>(*a)) return k;
    }
}

slat::pickhandler pointpicks(const display::looks& l, int barvalue, int homevalue) {
    return [l, barvalue, homevalue](const slat::mouseevent& m) -> std::optional<slat::pick> {
        if (m.button != slat::MOUSELEFT) return std::nullopt;
        const int p = display::pointat(l, m.col, m.row);
        if (display::onhomelabel(l, m.col, m.row) || model::ishome(p))
            return slat::pick{homevalue, "HOME"};
        if (model::isbar(p)) return slat::pick{barvalue, "BAR"};
        if (p != display::NOPOINT) return slat::pick{p, std::to_string(25 - p)};
        return std::nullopt;
    };
}

slat::clickhandler menuclicks(int row, int fromcol, int tocol) {
    std::vector<slat::target> entries;
    int col = fromcol;
    while (col < tocol) {
        while (col < tocol && slat::shownchar(col, row) == ' ') ++col;
        const int start = col;
        int last = col - 1;   // the entry's last character that is not a blank
        for (; col < tocol && slat::shownchar(col, row) != ','; ++col)
            if (slat::shownchar(col, row) != ' ') last = col;
        if (last >= start) {
            const int initial = slat::upcase(slat::shownchar(start, row));
            entries.push_back(
                {start, row, last - start + 1, std::string(1, static_cast<char>(initial))});
        }
        ++col;   // past the comma
    }
    return slat::targets(std::move(entries));
}

}  // namespace game
