// The command menu: one key per pass, one command per key, until Quit.
#include "game/menu.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "display/prompt.h"
#include "display/render.h"
#include "game/arrange.h"
#include "game/ask.h"
#include "game/coaching.h"
#include "game/dice.h"
#include "game/entry.h"
#include "game/keeper.h"
#include "game/records.h"
#include "game/table.h"
#include "game/title.h"
#include "game/turn.h"
#include "model/matchplay.h"
#include "model/positionid.h"
#include "slat/slat.h"

namespace game {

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

int decode(const session& s, int key) {
    key = slat::upcase(key);
    if (s.secondmenu && key >= FIRSTEXTENDED && key < slat::KEYF10)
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
slat::clickhandler showprompt(const session& s) {
    if (s.set.expert) {
        display::clearmessage();
        display::question("Your pleasure? ");
        return nullptr;
    }
    display::message("^");
    display::question("Select:  ");
    const int from = slat::curcol;
    if (s.secondmenu)
        slat::writef(SECONDMENU, s.set.yourdice ? "my" : "your");
    else
        slat::writef(FIRSTMENU, slat::videomode == 7 ? "ilite" : "ues");
    return menuclicks(QUESTIONROW, from, slat::curcol);
}

void play(session& s) {
    s.arranging = 0;
    if (s.set.persona == opponent::NOPERSONA) {
        chooseopponent(s);
        redrawboard(s);
        save(s);   // the companion chosen is kept before the first roll is asked for
    }
    playgame(s);
}

// The four named attributes as the attribute screen left them, kept with the settings.
void keepcolours(session& s) {
    for (int k = 0; k < 4; ++k) s.set.colours[k] = slat::attrtable[k];
    s.set.colourschosen = true;
}

// The Match command: a length asked for on the question row.  A length of 1 to MATCHMAX starts
// a match, 0 money play, each at 0 to 0 with a new game; Esc, or an answer that is neither,
// changes nothing.
void choosematch(session& s) {
    char answer[3] = "";
    display::question("A match to how many points (1 to 25, 0 for money play)? ");
    slat::cursoron();
    const int end = slat::readline(answer, 2, [&s] { return s.idle(); }, nullptr, nullptr);
    slat::cursoroff();
    if (end == slat::LINEESCAPED) return;
    int length = -1;
    if (end >= 1 && std::strspn(answer, "0123456789") == static_cast<std::size_t>(end))
        length = std::atoi(answer);
    if (length < 0 || length > model::MATCHMAX) {
        display::message("A match is 1 to 25 points long; 0 plays for money.");
        slat::delaytenths(20);
        return;
    }
    model::newmatch(s.match, length);
    s.gameon = 0;
}

// The I command: the board's position ID and match ID in GNU Backgammon's encodings, on the
// message row until a key.  With no side to move (a game set up, left or arranged) the player
// is taken to be on roll.
void showids(session& s) {
    const model::match& m = s.match;
    const int onroll = m.pos.tomove == model::ME || m.pos.tomove == model::YOU ? m.pos.tomove : model::YOU;
    model::matchstate state;
    state.cubevalue = m.cubevalue;
    state.cubeowner = m.cubeowner;
    state.onroll = state.turn = onroll;
    state.crawford = m.crawford;
    state.matchlength = m.length;
    state.myscore = m.myscore;
    state.yourscore = m.yourscore;
    const std::string position = model::positionid(m.pos, onroll);
    const std::string match = model::matchid(state);
    display::message("Position ID: ");
    slat::writef("%s", position.empty() ? "(none for these stones)" : position.c_str());
    // A running score past what the match ID holds: the position alone.
    if (!match.empty()) slat::writef("  Match ID: %s", match.c_str());
    askkey(s, slat::anyclick(ANYKEY));
}

// Carries out one decoded key; false on Quit.
bool command(session& s, int key) {
    int second = secondlinecommand(key);
    switch (key) {
    case 'U': case 'D': second = 0; break;
    case 'O': second = 1; break;
    case 'X': second = 2; break;
    case 'T': second = 3; break;
    case 'C': second = 4; break;
    case 'Z': second = 5; break;
    default: break;
    }
    settings& set = s.set;
    switch (second) {
    case 0: set.yourdice = 1 - set.yourdice; return true;
    case 1: chooseopponent(s); s.gameon = 0; return true;
    case 2: set.expert = 1 - set.expert; return true;
    case 3: set.tone = 1 - set.tone; applysettings(s); return true;
    case 4: set.looks.showpips = 1 - set.looks.showpips; return true;
    case 5: model::newmatch(s.match, s.match.length); display::showscore(s.match); return true;
    default: break;
    }
    switch (key) {
    case 'P': case slat::KEYF1:
        play(s);
        break;
    case 'A': case slat::KEYF2:
        s.arranging = 1;
        arrange(s);
        display::clearmessage();
        break;
    case 'N': case slat::KEYF1 + 2:
        s.gameon = 0;
        s.match.pos.tomove = 0;
        break;
    case 'R': case slat::KEYF1 + 3:
        display::reverseboard(set.looks);
        redrawboard(s);
        break;
    case 'S': case slat::KEYF1 + 4:
        display::swapglyphs(set.looks);
        redrawboard(s);
        break;
    case 'H': case slat::KEYF1 + 5:
        slat::attrscreen();
        keepcolours(s);
        if (slat::attrdup) redrawboard(s);
        break;
    case 'M':
        choosematch(s);
        break;
    case 'I':
        showids(s);
        break;
    case 'G':
        showstats(s);
        break;
    case 'V':
        togglecoach(s);
        break;
    case 'Q': case slat::KEYF10:
        return false;
    case slat::KEYESC:
        set.expert = 0;
        s.secondmenu = 0;
        break;
    default:
        s.secondmenu = 1 - s.secondmenu;
        break;
    }
    return true;
}

}  // namespace

void applysettings(const session& s) {
    slat::tone = s.set.tone;
    if (s.set.colourschosen)
        for (int k = 0; k < 4; ++k) slat::attrtable[k] = s.set.colours[k];
}

void initprogram(session& s) {
    applysettings(s);
    slat::cursoroff();
    titlescreen();
    display::drawframe(banner);
}

// A saved session's board as it was left, and its game going on at the step it was saved at:
// the roll, or the move of the side to move with the dice it had rolled.
void resumeprogram(session& s) {
    applysettings(s);
    slat::cursoroff();
    display::drawframe(greeting(s));
    redrawboard(s);
    s.secondmenu = 0;
    if (s.gameon && s.step != phase::TOSS) {
        s.arranging = 0;
        if (s.step == phase::MOVE) showdice(s, s.match.pos.tomove);
        continuegame(s);
        save(s);
    }
}

void commandmenu(session& s, opening how) {
    if (how == opening::RESUMED) {
        resumeprogram(s);
    } else {
        initprogram(s);
        helphint(s);
    }
    // The first pass sets up no game when the session's board is to stand.
    bool stands = how != opening::FRESH;
    for (;;) {
        if (!stands || !s.gameon) {
            s.secondmenu = 0;
            // A match won is followed by a new one of the same length.
            if (model::matchover(s.match)) model::newmatch(s.match, s.match.length);
            display::question(greeting(s));
            s.openingmove = 1;
            setupgame(s);
            s.gameon = 1;
        } else if (how == opening::ARRANGED) {
            display::question(greeting(s));
            redrawboard(s);
        }
        stands = false;
        while (s.gameon) {
            slat::cursoroff();
            if (s.set.looks.showpips) {
                mypips(s);
                yourpips(s);
            } else {
                display::blankpips();
            }
            if (slat::tone) jingle(s);
            const bool more = command(s, decode(s, askkey(s, showprompt(s))));
            // Every command may have changed what is kept: a setting, the game left with
            // Esc, the position arranged, a new game; and Quit keeps the session as it stands.
            save(s);
            if (!more) return;
        }
    }
}

}  // namespace game
