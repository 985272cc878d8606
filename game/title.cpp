// The three screens before play: the title, the story of the three companions, the choice.
#include "game/title.h"

#include "display/render.h"
#include "game/ask.h"
#include "game/table.h"
#include "opponent/persona.h"
#include "slat/slat.h"

namespace game {

const char* const productline = "DORVALE:  The Quorrelby Game of Tabulorix v. 6.1";

// The rows carry their own line ends, and the last has two, which leaves a blank line before the
// credit.
const char* const logo[10] = {
    "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB\n",
    "\xBA\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xBA\n",
    "\xC7\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xB6\n",
    "\xBA\xB0\xB0\xB0\xDB\xDB\xDB\xB0\xB0\xB0\xB0\xDB\xDB\xB0\xB0\xB0\xDB\xDB\xDB\xB0\xB0\xB0\xDB\xB0\xB0\xB0\xDB\xB0\xB0\xB0\xDB\xDB\xB0\xB0\xB0\xDB\xB0\xB0\xB0\xB0\xB0\xDB\xDB\xDB\xDB\xB0TM\xB0\xBA\n",
    "\xBA\xB0\xB0\xB0\xDB\xB0\xB0\xDB\xB0\xB0\xDB\xB0\xB0\xDB\xB0\xB0\xDB\xB0\xB0\xDB\xB0\xB0\xDB\xB0\xB0\xB0\xDB\xB0\xB0\xDB\xB0\xB0\xDB\xB0\xB0\xDB\xB0\xB0\xB0\xB0\xB0\xDB\xDB\xDB\xB0\xB0\xB0\xB0\xB0\xBA\n",
    "\xBA\xB0\xB0\xB0\xDB\xB0\xB0\xDB\xB0\xB0\xDB\xB0\xB0\xDB\xB0\xB0\xDB\xDB\xDB\xB0\xB0\xB0\xB0\xDB\xB0\xDB\xB0\xB0\xB0\xDB\xDB\xDB\xDB\xB0\xB0\xDB\xB0\xB0\xB0\xB0\xB0\xDB\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xBA\n",
    "\xBA\xB0\xB0\xB0\xDB\xDB\xDB\xB0\xB0\xB0\xB0\xDB\xDB\xB0\xB0\xB0\xDB\xB0\xDB\xB0\xB0\xB0\xB0\xB0\xDB\xB0\xB0\xB0\xB0\xDB\xB0\xB0\xDB\xB0\xB0\xDB\xDB\xDB\xDB\xB0\xB0\xDB\xDB\xDB\xDB\xB0\xB0\xB0\xB0\xBA\n",
    "\xC7\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xB6\n",
    "\xBA\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xBA\n",
    "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC\n\n",
};

const char* const creditline = "       Carved and dealt by the Dorvale workshop^";

// It heads the first empty frame, and greeting falls back on it while no opponent is chosen.
const char* const banner =
    "Dorvale 6.1 -- a table game for one, with three companions to play against.";

namespace {
constexpr int NONE = opponent::NOPERSONA;
}  // namespace

// A persona number makes introduction print that companion's full name in front of the text, which
// is why those texts begin with a dash. The numbers index opponent::personas and must follow its
// order, not the order of the story.
const storyline story[22] = {
    {NONE, "Your liner is laid over at Tessary Halt for six long hours, and the lounge ran\n"},
    {NONE, "out of things to look at some time ago. Down a curving ramp you find the Amber\n"},
    {NONE, "Wheel, a casino half asleep at this hour. At a corner table three strangers are\n"},
    {NONE, "playing backgammon on a worn leather board; one of them catches your eye and\n"},
    {NONE, "waves you over, and before you quite know how, you are being introduced.\n"},
    {NONE, "\n"},
    {1, " -- a young woman with a quick smile and an untidy braid,\n"},
    {NONE, "who looks as if she came in to get out of the rain. Watch her hands, though:\n"},
    {NONE, "she has counted the pips before the dice stop rolling, and the gentlemen who\n"},
    {NONE, "took her for an easy mark are the ones now buying her drinks. She laughs\n"},
    {NONE, "easily and forgives nothing on the board.\n"},
    {NONE, "\n"},
    {0, " -- a dark-eyed young man in a well-cut coat, courteous to a\n"},
    {NONE, "fault, with a dry remark for every roll and a faint smile that says he has seen\n"},
    {NONE, "it all before. Nobody at the table knows quite where he comes from; he trusts\n"},
    {NONE, "luck rather less than he trusts people, and people find they can trust him.\n"},
    {NONE, "\n"},
    {2, " -- a hulking traveller of the Grask, a race that most\n"},
    {NONE, "ports will not let past the customs gate; it travels on the papers of its two\n"},
    {NONE, "friends. It sits very still, eyes half shut, lost in some private rapture, and\n"},
    {NONE, "now and then it makes a soft, contented noise -- \"Gromf\" -- that may be praise\n"},
    {NONE, "or may be a warning. Nobody has ever guessed what it will do next.\n"},
};

namespace {

const char* const HITKEY = "(Hit any key to continue)";
// This must equal the length of HITKEY, since introduction steps back over the hint by this many
// characters.
constexpr int HITKEYLENGTH = 25;

}  // namespace

void titlescreen() {
    slat::clearscreen();
    // Rows 3 to 18 make a window of 16 rows, so row 15, counted from 0 inside it, is the last.
    slat::setwindow(13, 3, 65, 18);
    slat::clearwindow();
    // Starting on the window's last row, every line end scrolls: the text rises as it is
    // printed.
    slat::cursorto(0, 15);
    slat::writef("%s\n\n", productline);
    for (const char* line : logo) slat::writetext(line);
    slat::writetext(creditline);
    // The title stands for three seconds. The full window is set again afterwards, or later
    // drawing would stay confined to the small one.
    slat::delaytenths(30);
    slat::fullwindow();
}

void introduction(session& s) {
    slat::clearscreen();
    for (const storyline& line : story) {
        if (line.persona != opponent::NOPERSONA)
            slat::writef("^\xED%s^", opponent::personas[line.persona].fullname);
        slat::writef("%s", line.text);
    }
    slat::writef("%s", HITKEY);
    askkey(s, slat::anyclick(ANYKEY));
    for (int i = 0; i < HITKEYLENGTH; ++i) slat::writechar(8);
    slat::cleareol();
    slat::writef("\nYou suggest a friendly game of backgammon, at small stakes, and your\n");
    slat::writef("companions agree instantly.");
    // Before the first choice this is the rising jingle.
    jingle(s);
    slat::writef("  Who will be your opponent?  (N, D, or K) ");
}

const char* chooseopponent(session& s) {
    introduction(s);
    // The question stands at the end of the story's last row, its letters in brackets.
    const int row = slat::currow;
    const int from = slat::findshown(row, 0, "(N, D, or K)");
    const slat::clickhandler letters =
        slat::choices(row, from, {{"N", 'N'}, {"D", 'D'}, {"K", 'K'}});
    int chosen;
    do {
        chosen = opponent::personaforkey(askkey(s, letters));
    } while (chosen == opponent::NOPERSONA);
    s.set.persona = chosen;
    slat::clearscreen();
    display::drawframe(greeting(s));
    return greeting(s);
}

const char* greeting(const session& s) {
    const int persona = s.set.persona;
    return persona >= 0 && persona < opponent::personacount ? opponent::personas[persona].greeting
                                                            : banner;
}

}  // namespace game
