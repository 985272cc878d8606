// Entry and exit: the screen is taken over, the manual offered, the games run, and the
// user's screen given back.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "game/menu.h"
#include "platform/backends.h"
#include "slat/slat.h"

namespace {

const char* const MANUAL = "dorvale6.doc";

int upper(int k) { return (k >= 'a' && k <= 'z') ? k - 'a' + 'A' : k; }

void offermanual() {
    if (access(MANUAL, F_OK) != 0) {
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
        k = upper(slat::getkey(slat::noidle));
    } while (k != 'Y' && k != 'N');
    slat::writechar(k);
    if (k == 'Y') slat::typeafile(MANUAL, 1, 0, 0, 79, 24);
}

}  // namespace

int main(int argc, char** argv) {
    (void)argv;
    std::string why;
    platform::Console* console = platform::openterminal(why);
    if (!console) {
        std::fprintf(stderr, "dorvale: %s\n", why.c_str());
        return 1;
    }
    platform::install(console, platform::openspeaker());

    slat::initscreen(argc <= 1 ? 3 : 2);
    slat::attrtable[10] = slat::attrtable[0];
    slat::attrtable[13] = slat::attrtable[1];
    slat::screensave record;
    std::uint8_t* saved = slat::savescreen(&record);

    offermanual();
    game::commandmenu();

    slat::restorescreen(saved, &record);
    slat::endscreen();
    console->shutdown();
    return 0;
}
