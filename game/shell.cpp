#include "game/shell.h"

#include <unistd.h>

#include <cstdint>
#include <string>

#include "game/describe.h"
#include "game/arrange.h"
#include "game/menu.h"
#include "game/saves.h"
#include "model/matchplay.h"
#include "slat/slat.h"

namespace game {

const char* const MANUAL = "dorvale6.doc";

const char* findmanual(const char* installed) {
    if (access(MANUAL, F_OK) == 0) return MANUAL;
    static std::string there;
    // The string is static so that the returned pointer outlives the call; a later call that gets
    // this far overwrites it.
    there = std::string(installed ? installed : DORVALE_DOCDIR) + "/" + MANUAL;
    if (access(there.c_str(), F_OK) == 0) return there.c_str();
    return MANUAL;
}

void offermanual(const char* path) {
    if (access(path, F_OK) != 0) {
        slat::framewindow(25, 11, 55, 15);
        slat::writef(" Ahem...%c\n\n", 19);
        slat::writef(" The Dorvale User's Manual,\n");
        slat::writef(" \"%s,\" isn't in this\n", MANUAL);
        slat::writef(" directory%c", 19);
        slat::delaytenths(40);
        return;
    }
    slat::writetext("\n");
    slat::writetext("*** Do you want to read the Dorvale User's Manual? ");
    int k;
    do {
        k = slat::upcase(slat::getkey(slat::noidle));
    } while (k != 'Y' && k != 'N');
    slat::writechar(k);
    if (k == 'Y') slat::typeafile(path, 1, 0, 0, 79, 24);
}

namespace {

// A line of the keeper's words at the cursor, where the start-up question is, and a pause to
// read it; it stays on the player's own screen after the game.
void tellinline(const std::string& text) {
    std::string plain;
    for (char c : text) {
        plain += c;
        if (c == '^') plain += '^';   // a caret in a file's name is no markup
    }
    slat::fullwindow();
    slat::writetext("\n*** ");
    slat::writetext(plain.c_str());
    slat::delaytenths(40);
}

}  // namespace

bool offerresume(const session& saved) {
    if (!worthresuming(saved)) return false;
    // After the missing manual's notice the window is its frame: the question goes below.
    slat::fullwindow();
    slat::writetext("\n*** Go on with ");
    std::string text = resumetext(saved);
    slat::writef("%s? ", text.c_str());
    int k;
    do {
        k = slat::upcase(slat::getkey(slat::noidle));
    } while (k != 'Y' && k != 'N');
    slat::writechar(k);
    return k == 'Y';
}

bool opensession(session& s, filekeeper* keeper) {
    if (!keeper) return false;
    bool resumed = false;
    filekeeper::found last = keeper->load();
    if (!last.notice.empty()) {
        tellinline(last.notice);
    } else if (last.saved && offerresume(*last.saved)) {
        s = *last.saved;
        resumed = true;
    }
    s.keep.by = keeper;
    return resumed;
}

void runprogram(int argc, const char* manualpath, const options& chosen, filekeeper* keeper) {
    slat::initscreen(argc <= 1 ? 3 : 2);
    slat::attrtable[10] = slat::attrtable[0];
    slat::attrtable[13] = slat::attrtable[1];
    slat::screensave record;
    std::uint8_t* saved = slat::savescreen(&record);

    offermanual(manualpath ? manualpath : findmanual());
    session s;
    model::newmatch(s.match, chosen.match);
    const bool resumed = opensession(s, keeper);
    opening how = resumed ? opening::RESUMED : opening::FRESH;
    // A position asked for on the command line: laid on the board as Arrange would, in the
    // session resumed or in a fresh one (the options have read it already).
    std::string why;
    if (const std::optional<model::position> p = positionofid(chosen.position, why); p && !chosen.position.empty()) {
        arrangeposition(s, *p);
        s.gameon = 1;
        s.step = phase::TOSS;
        if (!resumed) how = opening::ARRANGED;
    }
    describing(&s);
    commandmenu(s, how);
    describing(nullptr);

    slat::restorescreen(saved, &record);
    slat::endscreen();
}

}  // namespace game
