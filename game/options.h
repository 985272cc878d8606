// The command line.  Each option is one row of a table (options.cpp): its name, what follows
// it, its line of the usage and what it sets; a new option is a new row and a new field.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace game {

// What the command line asked for.
struct options {
    bool help = false;     // answer with the usage and exit
    bool version = false;  // answer with the version and exit
    bool mouse = true;     // ask the terminal for clicks
    int match = 0;         // the length of the match to play, 0 for money play
    bool save = true;      // keep the game between runs, and the records of the games
    std::string position;  // a position ID to start with, arranged; "" for none
    bool stats = false;    // answer with the statistics of the records and exit
    int plain = 0;         // arguments that are no option: any one asks for black and white
    // --hint: the position ID and the roll (0 and 0 for the cube's verdict).
    bool hint = false;
    std::string hintid;
    int hintdie1 = 0, hintdie2 = 0;
};

struct option {
    const char* name;      // "--no-mouse"
    const char* alias;     // "-h", or nullptr
    // The words that follow the option on the command line, as the usage names them ("N",
    // "ID DICE"); "" for none.  The first may also be given as --name=VALUE.  A word in
    // brackets ("ID [DICE]") may be left out: it is taken when an argument follows that is no
    // option.
    const char* operands;
    const char* help;      // its line in the usage
    bool answers;          // it answers and exits: the usage's second line, not the first
    // Takes the operands in; returns what is wrong with them, or "".
    std::string (*apply)(options& into, const std::vector<std::string>& operands);
};

// The program's own options.
std::span<const option> programoptions();

struct parsed {
    options chosen;
    // The line that names what was wrong (an unknown option, a missing or stray operand);
    // "" when all was well.
    std::string error;
};

// Reads argv[1..argc-1] in order against the table.  An argument that starts with "-" must be
// an option, unless it comes after "--", which ends the options; every other argument is a
// plain one.  Reading stops at the first error, and at an option that answers and exits
// (--help, --version), as the options after it do not matter then.
parsed parseoptions(int argc, const char* const* argv,
                    std::span<const option> table = programoptions());

// A key of the command menu that its two lines do not show, and what it does.
struct menukey {
    const char* key;
    const char* help;
};
std::span<const menukey> extrakeys();

// The usage text: the synopsis and one line per option, from the table, and the menu's keys
// that its lines do not show.
std::string usage(std::span<const option> table = programoptions());

}  // namespace game
