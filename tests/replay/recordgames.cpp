// Plays recorded key scripts through the whole program on the headless machine, as the replay
// test does, with the program's keeper writing the records of the games into a folder, and
// prints what the game itself went through, for GNU Backgammon to be held against
// (tests/replay/gnubg/checkgames.py):
//
//   recordgames FOLDER NAME.keys...
//   recordgames --random SEED KEYS FOLDER
//                 the same for a player who answers whatever the screen asks at random (legal
//                 moves, doubles, resignations, take-backs, games left and resumed), until it
//                 has made KEYS keys; its match files go to FOLDER/random-SEED/data
//
// Each script's match files go to FOLDER/NAME/data.  Printed, one line each:
//   SCRIPT name                       a script begins
//   ROLL side die1 die2 positionid    a roll about to be played, the position as it stands for
//                                     the side to play it (side 1 is the computer, GNU
//                                     Backgammon's player 0, the left column)
//   NEW                               a game set up: the ROLLs before it are in no game that ends
//   END file winner points startcube myscore yourscore positionid positionid crawford
//                                     a game's end, written to that match file: what the win was
//                                     worth, the cube's value at the start (after tied tosses),
//                                     the score after it and the final position for each side on
//                                     roll, and 1 if it was a match's Crawford game, else 0
//   SKIP                              a game's end that is not recorded (an arranged position, a
//                                     side that rolled twice running): its ROLLs are in no file
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/menu.h"
#include "game/saves.h"
#include "keyscript.h"
#include "model/positionid.h"
#include "platform/headless.h"
#include "slat/slat.h"
#include "support/randomplayer.h"

namespace {

// The program's keeper, and a note of every roll and every end that the game made.
class watcher final : public game::keeper {
public:
    explicit watcher(const std::string& f) : folder(f), files(f + "/state", f + "/data") {}

    void save(game::session& s) override {
        // A game set up since the last save: the rolls before it belong to no recorded game.
        std::size_t games = 0;
        for (const model::event& e : s.record) games += e.kind == model::eventkind::NEWGAME;
        if (games != setups) std::printf("NEW\n");
        setups = games;
        // Saved right after the dice are rolled: the position the roll is played from.
        if (s.step == game::phase::MOVE) {
            const model::position& p = s.match.pos;
            std::printf("ROLL %d %d %d %s\n", p.tomove, p.die1, p.die2, model::positionid(p, p.tomove).c_str());
            // Taken while the game is played: at its end the match has already moved on to the next.
            crawford = s.match.crawford;
        }
        files.save(s);
    }
    void stage(const game::session& s) override { files.stage(s); }
    void gameover(game::session& s, int mine, int yours) override {
        const std::string before = s.records.file;
        const int games = s.records.games;
        files.gameover(s, mine, yours);
        const bool written = s.records.games != games || s.records.file != before;
        const model::event& win = s.record.back();
        if (!written) {
            std::printf("SKIP\n");
            return;
        }
        std::printf("END %s/data/%s %d %d %d %d %d %s %s %d\n", folder.c_str(), s.records.file.c_str(), win.side, win.a,
                    s.match.startcube, s.match.myscore, s.match.yourscore,
                    model::positionid(s.match.pos, model::ME).c_str(), model::positionid(s.match.pos, model::YOU).c_str(),
                    crawford ? 1 : 0);
    }

    std::string folder;
    game::filekeeper files;
    std::size_t setups = 0;
    bool crawford = false;
};

}  // namespace

// Plays session s on the machine, as start-up leaves the program, with the watcher keeping it,
// until the keys run out or Quit; `name` heads its lines.
static void play(platform::Headless& machine, game::session& s, const std::string& name, const std::string& out) {
    platform::install(&machine, &machine);
    slat::resetlibrary();
    slat::initscreen(3);
    slat::attrtable[10] = slat::attrtable[0];
    slat::attrtable[13] = slat::attrtable[1];
    watcher keep(out);
    std::printf("SCRIPT %s\n", name.c_str());
    try {
        s.keep.by = &keep;
        game::commandmenu(s);
    } catch (const platform::ScriptExhausted&) {
    }
    s.keep.by = nullptr;
    slat::resetlibrary();
    platform::install(nullptr, nullptr);
}

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--random") {
        const unsigned seed = static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10));
        const std::string out = std::string(argv[4]) + "/random-" + argv[2];
        game::session s;
        testsupport::randomplayer machine(seed, s, std::atoi(argv[3]));
        play(machine, s, std::string("random-") + argv[2], out);
        return 0;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: recordgames FOLDER NAME.keys...\n       recordgames --random SEED KEYS FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string path = argv[i];
        std::vector<keyscript::Key> keys;
        std::string error;
        if (!keyscript::parsescript(path, keys, error)) {
            std::fprintf(stderr, "recordgames: %s\n", error.c_str());
            return 1;
        }
        std::string name = path.substr(path.rfind('/') + 1);
        name = name.substr(0, name.rfind('.'));
        const std::string out = folder + "/" + name;
        platform::Headless machine(platform::MODECOLOUR);
        keyscript::give(machine, keys);
        game::session s;
        play(machine, s, name, out);
    }
    return 0;
}
