// The command menu: one key per pass, one command per key, until Quit.
#include "game/menu.h"

#include <initializer_list>

#include "display/board.h"
#include "display/prompt.h"
#include "display/render.h"
#include "game/arrange.h"
#include "game/clicks.h"
#include "game/dice.h"
#include "game/entry.h"
#include "game/state.h"
#include "game/title.h"
#include "game/turn.h"
#include "model/board.h"
#include "model/score.h"
#include "opponent/opponent.h"
#include "opponent/persona.h"
#include "slat/slat.h"

namespace game {

using display::MESSAGEROW;
using display::PROMPTCOL;
using display::QUESTIONROW;

namespace {

// "\xED" is split from a following hex letter, which would otherwise join the escape.
const char* const FIRSTMENU =
    "^\xEDP^lay, ^\xED" "A^rrange, ^\xEDN^ew, ^\xEDR^everse, ^\xEDS^wap, ^\xEDH^%s, ^\xEDQ^uit ";
const char* const SECONDMENU =
    "^\xEDU^se %s dice, ^\xEDO^pponent, ^\xEDX^pert, ^\xEDT^one, ^\xED" "C^ount, ^\xEDZ^ero, "
    "^\xEDQ^uit ";

constexpr int FIRSTEXTENDED = 0x80;
constexpr int SECONDLINERAISE = 35;   // F1 to F6 become Ctrl-F1 to Ctrl-F6

// The function keys are raised only while the second line is shown, so F1 means Play on the first
// line and the dice setting on the second. F10 is outside the range and quits from both.
int decode(int key) {
    key = slat::upcase(key);
    if (secondmenu && key >= FIRSTEXTENDED && key < slat::KEYF10)
        key = (key + SECONDLINERAISE) & 0xFF;
    return key;
}

// The second line's commands by their place 0 to 5 (Use dice ... Zero), or -1.
int secondlinecommand(int key) {
    // Shift, Ctrl and Alt with F1 to F6 reach these commands whichever line is shown: Ctrl-F3
    // gives place 2, the expert setting.
    for (int base : {slat::KEYSHIFTF1, slat::KEYCTRLF1, slat::KEYALTF1})
        if (key >= base && key < base + 6) return key - base;
    return -1;
}

// Shows the prompt and answers what clicks mean at it: the words of the menu line shown, and
// nothing in expert mode, which shows none.
slat::clickhandler showprompt() {
    if (expert) {
        slat::printat(PROMPTCOL, MESSAGEROW, "%s", "");
        slat::printat(PROMPTCOL, QUESTIONROW, "Your pleasure? ");
        return nullptr;
    }
    slat::printat(PROMPTCOL, MESSAGEROW, "^");
    slat::printat(PROMPTCOL, QUESTIONROW, "Select:  ");
    // The column is taken before and after the menu is written, so menuclicks gets just the
    // stretch that holds the command words.
    const int from = slat::curcol;
    // The word names what the key would switch to: with yourdice on, the line offers "my" dice.
    if (secondmenu)
        slat::writef(SECONDMENU, yourdice ? "my" : "your");
    else
        slat::writef(FIRSTMENU, slat::videomode == 7 ? "ilite" : "ues");
    return menuclicks(QUESTIONROW, from, slat::curcol);
}

// arranging is cleared because the A command leaves it set, and askpoint gives no help while it is
// on. chooseopponent leaves only the frame on the screen, hence the redraw before play.
void play() {
    arranging = 0;
    if (opponent::persona == opponent::NOPERSONA) {
        chooseopponent();
        display::redrawboard();
    }
    playgame();
}

// Carries out one decoded key; false on Quit.
bool command(int key) {
    int second = secondlinecommand(key);
    // The letters of the second line are accepted on either line. For other keys second keeps the
    // place found from the function keys, or -1, which passes on to the next switch.
    switch (key) {
    case 'U': case 'D': second = 0; break;
    case 'O': second = 1; break;
    case 'X': second = 2; break;
    case 'T': second = 3; break;
    case 'C': second = 4; break;
    case 'Z': second = 5; break;
    default: break;
    }
    switch (second) {
    case 0: yourdice = 1 - yourdice; return true;
    // Clearing gameon ends the inner loop of commandmenu, so the new opponent starts with a fresh
    // game.
    case 1: chooseopponent(); gameon = 0; return true;
    case 2: expert = 1 - expert; return true;
    case 3: slat::tone = 1 - slat::tone; return true;
    case 4: display::showpips = 1 - display::showpips; return true;
    case 5: model::yourscore = model::myscore = 0; display::showscore(); return true;
    default: break;
    }
    switch (key) {
    case 'P': case slat::KEYF1:
        play();
        break;
    case 'A': case slat::KEYF2:
        arranging = 1;
        arrange();
        slat::printat(PROMPTCOL, MESSAGEROW, "%s", "");
        break;
    case 'N': case slat::KEYF1 + 2:
        gameon = 0;
        model::tomove = 0;
        break;
    case 'R': case slat::KEYF1 + 3:
        display::reverseboard();
        display::redrawboard();
        break;
    case 'S': case slat::KEYF1 + 4:
        display::swapglyphs();
        display::redrawboard();
        break;
    case 'H': case slat::KEYF1 + 5:
        slat::attrscreen();
        if (slat::attrdup) display::redrawboard();
        break;
    case 'Q': case slat::KEYF10:
        return false;
    // Esc returns to the plain first line, turning expert mode off as well.
    case slat::KEYESC:
        expert = 0;
        secondmenu = 0;
        break;
    default:
        // A key without a command flips between the two menu lines.
        secondmenu = 1 - secondmenu;
        break;
    }
    return true;
}

}  // namespace

// The title fills the screen, so the frame is drawn only after it; persona must be set beforehand,
// as commandmenu does.
void initprogram() {
    attach();
    model::die1 = model::die2 = model::tomove = 0;
    model::yourscore = model::myscore = 0;
    yourdice = arranging = expert = 0;
    slat::tone = 1;
    display::showpips = 1;
    slat::cursoroff();
    titlescreen();
    display::resetglyphs();
    display::drawframe(banner);
    model::setcoordinates();
}

// With no persona chosen yet, greeting answers the banner and the first Play asks for an opponent.
// N, O and the end of a game clear gameon, which starts another outer pass; the persona and the
// settings carry over, but the menu goes back to its first line.
void commandmenu() {
    opponent::persona = opponent::NOPERSONA;
    initprogram();
    helphint();
    for (;;) {
        secondmenu = 0;
        slat::printat(PROMPTCOL, QUESTIONROW, "%s", greeting());
        opponent::openingmove = 1;
        display::setupgame();
        gameon = 1;
        while (gameon) {
            slat::cursoroff();
            if (display::showpips) {
                model::mypips();
                model::yourpips();
            } else {
                display::blankpips();
            }
            if (slat::tone) opponent::jingle();
            // The calls work from the inside out: the prompt is shown, its click handler goes to
            // askkey, and the key is decoded while secondmenu still matches the line on screen.
            if (!command(decode(askkey(showprompt())))) return;
        }
    }
}

}  // namespace game
