#include "game/options.h"

#include <algorithm>
#include <cstring>

#include "game/arrange.h"
#include "model/positionid.h"

namespace game {

namespace {

std::string sethelp(options& o, const std::vector<std::string>&) {
    o.help = true;
    return "";
}

std::string setversion(options& o, const std::vector<std::string>&) {
    o.version = true;
    return "";
}

std::string setnomouse(options& o, const std::vector<std::string>&) {
    o.mouse = false;
    return "";
}

std::string setmatch(options& o, const std::vector<std::string>& operands) {
    const std::string& n = operands[0];
    const bool digits = !n.empty() && n.size() <= 2 && n.find_first_not_of("0123456789") == std::string::npos;
    const int length = digits ? std::stoi(n) : 0;
    if (length < 1 || length > 25) return "option \"--match\" takes 1 to 25 points, not \"" + n + "\"";
    o.match = length;
    return "";
}

// Two dice, 1 to 6: "31", "3-1" or "3,1".
bool readdice(const std::string& s, int& d1, int& d2) {
    std::string digits;
    for (char c : s)
        if (c != '-' && c != ',') digits += c;
    if (digits.size() != 2 || s.size() > 3) return false;
    d1 = digits[0] - '0';
    d2 = digits[1] - '0';
    return d1 >= 1 && d1 <= 6 && d2 >= 1 && d2 <= 6;
}

std::string sethint(options& o, const std::vector<std::string>& operands) {
    o.hint = true;
    o.hintid = operands[0];
    std::string why;
    if (!model::positionfromid(o.hintid, model::YOU, &why)) return "--hint: " + why;
    if (operands.size() > 1 && !readdice(operands[1], o.hintdie1, o.hintdie2))
        return "--hint: \"" + operands[1] + "\" is no roll (two dice of 1 to 6, as 31)";
    return "";
}

std::string setnosave(options& o, const std::vector<std::string>&) {
    o.save = false;
    return "";
}

std::string setstats(options& o, const std::vector<std::string>&) {
    o.stats = true;
    return "";
}

std::string setposition(options& o, const std::vector<std::string>& operands) {
    std::string why;
    if (!positionofid(operands[0], why)) return "--position: " + why;
    o.position = operands[0];
    return "";
}

const option OPTIONS[] = {
    {"--help", "-h", "", "show this text and exit", true, sethelp},
    {"--version", nullptr, "", "show the version and exit", true, setversion},
    {"--no-mouse", nullptr, "",
     "take no clicks: the mouse selects text as it always does", false, setnomouse},
    {"--match", nullptr, "N", "play a match to N points (1 to 25), not for money", false, setmatch},
    {"--hint", nullptr, "ID [DICE]",
     "the coach's plays of DICE at position ID; no DICE: the cube",
     true, sethint},
    {"--no-save", nullptr, "", "keep nothing: read no saved game and write none", false,
     setnosave},
    {"--position", nullptr, "ID", "start with the position of a GNU Backgammon position ID", false,
     setposition},
    {"--stats", nullptr, "", "print the games won and lost per opponent, and exit", true, setstats},
};

const menukey KEYS[] = {
    {"M", "a match: asks its length, 1 to 25 points (0: money play)"},
    {"V", "the coach on or off: it rates moves; HELP gives its play"},
    {"I", "the board's position ID and match ID, as GNU Backgammon's"},
    {"G", "the games won and lost per opponent, from the records"},
};

// The operands an option must have, and those in brackets that it may.
int operandcount(const option& o, bool optional = false) {
    int n = 0;
    for (const char* p = o.operands; *p;) {
        while (*p == ' ') ++p;
        if (!*p) break;
        n += (*p == '[') == optional;
        while (*p && *p != ' ') ++p;
    }
    return n;
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

const option* find(std::span<const option> table, const std::string& name) {
    for (const option& o : table)
        if (name == o.name || (o.alias && name == o.alias)) return &o;
    return nullptr;
}

// How an option is shown in the usage: "-h, --help", "--match N".
std::string label(const option& o) {
    std::string s = o.alias ? std::string(o.alias) + ", " + o.name : std::string(o.name);
    if (*o.operands) s += std::string(" ") + o.operands;
    return s;
}

}  // namespace

std::span<const option> programoptions() { return OPTIONS; }

std::span<const menukey> extrakeys() { return KEYS; }

parsed parseoptions(int argc, const char* const* argv, std::span<const option> table) {
    parsed p;
    bool ended = false;  // after "--": plain arguments only
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (ended || arg.empty() || arg[0] != '-') {
            ++p.chosen.plain;
            continue;
        }
        if (arg == "--") {
            ended = true;
            continue;
        }
        std::string name = arg;
        std::vector<std::string> operands;
        bool given = false;  // --name=VALUE
        std::size_t eq = arg.find('=');
        if (arg.compare(0, 2, "--") == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            operands.push_back(arg.substr(eq + 1));
            given = true;
        }
        const option* o = find(table, name);
        if (!o) {
            p.error = "unknown option " + quoted(given ? name : arg);
            return p;
        }
        int want = operandcount(*o);
        if (given && want == 0) {
            p.error = "option " + quoted(o->name) + " takes no value";
            return p;
        }
        while (static_cast<int>(operands.size()) < want && i + 1 < argc)
            operands.push_back(argv[++i]);
        if (static_cast<int>(operands.size()) < want) {
            p.error = "option " + quoted(o->name) + " needs " + o->operands;
            return p;
        }
        for (int may = operandcount(*o, true); may > 0 && i + 1 < argc && argv[i + 1][0] != '-'; --may)
            operands.push_back(argv[++i]);
        std::string wrong = o->apply(p.chosen, operands);
        if (!wrong.empty()) {
            p.error = wrong;
            return p;
        }
        if (o->answers) return p;
    }
    return p;
}

std::string usage(std::span<const option> table) {
    std::string text = "usage: dorvale";
    std::string answers;
    std::size_t width = std::strlen("ANY");
    for (const option& o : table) {
        width = std::max(width, label(o).size());
        std::string named = std::string(o.name) + (*o.operands ? " " : "") + o.operands;
        if (o.answers)
            answers += (answers.empty() ? " " : " | ") + named;
        else
            text += " [" + named + "]";
    }
    text += " [ANY]\n";
    if (!answers.empty()) text += "       dorvale" + answers + "\n";
    text += "Backgammon for one player against the computer, on an 80x25 board.\n\n";
    auto line = [&](const std::string& left, const char* help) {
        text += "  " + left + std::string(width + 3 - left.size(), ' ') + help + "\n";
    };
    for (const option& o : table) line(label(o), o.help);
    line("ANY", "any other argument starts the screen in black and white");
    line("--", "ends the options: an ANY after it may start with -");
    text += "\nAt the command menu, besides the commands its two lines show:\n";
    for (const menukey& k : extrakeys()) line(k.key, k.help);
    text += "\nThe manual, dorvale6.doc, is read from the current folder, or else from\n"
            DORVALE_DOCDIR ".\n";
    return text;
}

}  // namespace game
