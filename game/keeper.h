// Where a session is kept between runs.  The game tells its keeper at the moments worth
// keeping: after every step of play and every cube action, after every command of the menu
// (a setting changed, a game left with Esc, a new game), at the end of a game and at Quit; and
// while the player arranges a position, the position as it stands for the way out.  What the
// keeper does with it (the files of game/saves.h, or nothing) is its own affair: play goes on
// whatever happens to the files.
#pragma once

#include <string>

#include "game/session.h"

namespace game {

class keeper {
public:
    virtual ~keeper() = default;
    // The session as it stands: to be found at the next start.  The keeper may note in it
    // where the game under way will be recorded (s.records).
    virtual void save(session& s) = 0;
    // The same, but only needed should the program end before the next save: kept ready.
    virtual void stage(const session& s) = 0;
    // The game just scored (its record ends with its WIN), the score before it mine and
    // yours: into the records, and s.records moved on to it.
    virtual void gameover(session& s, int mine, int yours) = 0;
    // The folder of the records, for their statistics; "" when none are kept.
    virtual std::string recordsfolder() const { return ""; }
};

inline void save(session& s) {
    if (s.keep.by) s.keep.by->save(s);
}
inline void stage(const session& s) {
    if (s.keep.by) s.keep.by->stage(s);
}
inline void recordgame(session& s, int mine, int yours) {
    if (s.keep.by) s.keep.by->gameover(s, mine, yours);
}

}  // namespace game
