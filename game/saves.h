// The session kept in files: its text (a save that a crash can only leave whole, the old or
// the new one), read back with every field checked, and the keeper that writes it to the state
// folder and the finished games to the records' folder (platform/files.h).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/keeper.h"
#include "game/session.h"

namespace game {

// The session's text: the settings, the match, the generator, where play stands, the records'
// file and the current game's record (from its set-up on; the games before it are in the
// records), and a check sum.
std::string savetext(const session& s);
// The session of a save's text, or nothing with the reason in `why` ("it is cut short", "it
// was saved by another version of Dorvale", ...).  The session's turn in progress is not
// kept: a turn half played starts again from its roll.
std::optional<session> readsave(std::string_view text, std::string& why);

// Whether a saved session holds anything to go on with: an opponent chosen, or a position
// arranged or left.
bool worthresuming(const session& s);
// The resume question's words for it: "your game against KORBUL (You 6, Me 4)".
std::string resumetext(const session& s);

// The name of the save in the state folder.
extern const char* const SAVENAME;

class filekeeper final : public keeper {
public:
    // The folders: platform::files::statefolder() and datafolder() for the program.
    filekeeper(std::string statefolder, std::string datafolder);

    struct found {
        std::optional<session> saved;   // a save that reads, worth going on with or not
        std::string notice;             // a save that did not read: the one line that says so
    };
    // The save left by the last run.  One that cannot be used is moved aside (its name
    // given a suffix), never deleted; when even that fails, nothing is written over it in
    // this run.
    found load();

    void save(session& s) override;
    void stage(const session& s) override;
    void gameover(session& s, int mine, int yours) override;
    std::string recordsfolder() const override { return datadir; }

    std::string savepath() const;
    // The player's name in the records: the login name, or "You".
    std::string player = "You";
    // Told the bytes of every save just before they are written (the kill test's log).
    std::function<void(const std::string&)> beforewrite;

private:
    std::string statedir, datadir;
    bool keepoff = false;     // the old save stands unreadable where ours would go
    bool told = false;        // the player has heard that the game cannot be saved
    std::string lastwritten;  // the bytes of the last save that reached the disk

    void cannotsave(const std::string& why);
    // The match file that the game under way goes to (its name only: it is written when a
    // game ends), chosen afresh when the opponent, the match or the score (mine and yours)
    // is not the one its last game left.
    void claimfile(session& s, int mine, int yours);
};

}  // namespace game
