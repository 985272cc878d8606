// The players of the coach's benchmarks: the evaluator at 0-ply (and one roll ahead), and GNU
// Backgammon at 0-ply driven through its Python scripting as a long-running process.
#pragma once

#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

#include "coach/evaluator.h"
#include "lookahead.h"

namespace coach {

class player {
public:
    virtual ~player() = default;
    // A game starts.
    virtual void newgame() {}
    // The position after the play chosen for side[0] of b with the dice (still with the mover
    // as side[0]); plays are legalplays of b and the dice, never empty.
    virtual board choose(const board& b, int d1, int d2, const std::vector<play>& plays) = 0;
};

class netplayer : public player {
public:
    explicit netplayer(const evaluator& ev) : ev_(ev) {}
    board choose(const board&, int, int, const std::vector<play>& plays) override {
        return plays[static_cast<size_t>(ev_.best(plays))].after;
    }

private:
    const evaluator& ev_;
};

// The evaluator one roll ahead (lookahead.h).  Only to measure what a lookahead is worth: the
// coach in the game chooses at 0-ply.
class lookaheadplayer : public player {
public:
    explicit lookaheadplayer(const evaluator& ev) : ev_(ev) {}
    board choose(const board&, int, int, const std::vector<play>& plays) override {
        return plays[static_cast<size_t>(look_.best(ev_, plays))].after;
    }

private:
    const evaluator& ev_;
    lookahead look_;
};

// One gnubg process; its choice is checked against the plays (a play that the list does not
// hold stops the benchmark: one of the two move generators would be wrong).
class gnubgplayer : public player {
public:
    // script: the path of gnubgplayer.py.
    explicit gnubgplayer(const std::string& script);
    ~gnubgplayer() override;
    board choose(const board& b, int d1, int d2, const std::vector<play>& plays) override;
    // GNU Backgammon's own ID for the position of an ID (to check ours both ways).
    std::string reencode(const std::string& id);

private:
    std::string ask(const std::string& request, const char* answer);
    pid_t pid_ = -1;
    int to_ = -1, from_ = -1;
    std::string buffer_;
};

// One of the game's three companions (0 DRAVELIN, 1 NESSALY, 2 KORBUL), by the game's own
// choice of its moves.  A companion plays by its own rules, which are not always the standard
// ones: a play that legalplays does not list is played all the same, and counted.
class companionplayer : public player {
public:
    explicit companionplayer(int persona) : persona_(persona) {}
    void newgame() override { opening_ = 1; }
    board choose(const board& b, int d1, int d2, const std::vector<play>& plays) override;
    long unlisted = 0;  // plays not among the standard ones
    long turns = 0;

private:
    int persona_, opening_ = 1;
};

// The gnubg program: $GNUBG, else gnubg on PATH or in /usr/games.
std::string gnubgprogram();

// The position ID of b with side[0] on roll.
std::string idof(const board& b);

}  // namespace coach
