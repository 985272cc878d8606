// Entry and exit: the real terminal and speaker are put in place, the program runs, and the
// terminal is given back.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "coach/hint.h"
#include "game/options.h"
#include "game/records.h"
#include "game/shell.h"
#include "model/positionid.h"
#include "platform/backends.h"
#include "platform/files.h"
#include "platform/silence.h"

namespace {

// Writes the whole text and flushes it: false when it could not (a full disk, a closed pipe).
bool writeall(const std::string& text, std::FILE* to) {
    return std::fwrite(text.data(), 1, text.size(), to) == text.size() && std::fflush(to) == 0;
}

// An answer on standard output; a failed write is a failure, said on standard error.
int answer(const std::string& text) {
    if (writeall(text, stdout)) return 0;
    std::fprintf(stderr, "dorvale: cannot write the answer: %s\n", std::strerror(errno));
    return 1;
}

// --hint: the coach's plays of the roll, or its verdict on the cube, for the player on roll of
// the position ID.
std::string hint(const game::options& o) {
    model::position p = *model::positionfromid(o.hintid, model::YOU);
    coach::board b = coach::fromposition(p, model::YOU);
    coach::evaluator ev;
    if (!o.hintdie1) return coach::cubelines(ev, b);
    if (coach::gameover(b)) return "The game is over: no roll to play.\n";
    return coach::playlines(coach::rankplays(ev, b, o.hintdie1, o.hintdie2));
}

}  // namespace

int main(int argc, char** argv) {
    // The options are read before the terminal is touched, so that the answers and the
    // mistakes are plain lines of output, in a pipe too.
    game::parsed given = game::parseoptions(argc, argv);
    if (!given.error.empty()) {
        writeall("dorvale: " + given.error + "\n" + game::usage(), stderr);
        return 2;
    }
    if (given.chosen.help) return answer(game::usage());
    if (given.chosen.version) return answer("dorvale " DORVALE_VERSION "\n");
    if (given.chosen.hint) return answer(hint(given.chosen));
    if (given.chosen.stats) {
        // The records as they are on disk: a game counts once, whatever ended the runs.
        const game::statsanswer a = game::stats(platform::files::datafolder());
        std::fputs(a.warnings.c_str(), stderr);
        return answer(a.table);
    }
    // The game sees the count of the plain arguments only: any one asks for black and white.
    int gameargc = 1 + given.chosen.plain;
    bool mouse = given.chosen.mouse;
    std::string why;
    platform::Console* console = platform::openterminal(why, mouse);
    if (!console) {
        // Every line of the reason under the program's name, as the shell shows an error.
        for (std::size_t at = 0; at <= why.size();) {
            std::size_t end = why.find('\n', at);
            if (end == std::string::npos) end = why.size();
            std::fprintf(stderr, "dorvale: %.*s\n", static_cast<int>(end - at), why.c_str() + at);
            at = end + 1;
        }
        return 1;
    }
    // The speaker's silences are waited out by the console in front of the terminal.
    platform::Speaker* speaker = platform::openspeaker();
    console = platform::settledconsole(console, speaker);
    platform::install(console, speaker);
    // The game is kept in the XDG folders, unless the player asked for nothing to be kept.
    std::unique_ptr<game::filekeeper> keeper;
    if (given.chosen.save) {
        keeper = std::make_unique<game::filekeeper>(platform::files::statefolder(),
                                                    platform::files::datafolder());
        const std::string name = platform::files::username();
        if (!name.empty()) keeper->player = name;
    }
    game::runprogram(gameargc, nullptr, given.chosen, keeper.get());
    console->shutdown();
    return 0;
}
