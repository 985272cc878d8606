// The players of the coach's benchmarks: the evaluator at 0-ply, and GNU Backgammon at 0-ply
// driven through its Python scripting as a long-running process.
#pragma once

#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

#include "coach/evaluator.h"

namespace coach {

class player {
public:
    virtual ~player() = default;
    // The play chosen for side[0] of b with the dice, out of plays (legalplays of b and the
    // dice, never empty): its index.
    virtual int choose(const board& b, int d1, int d2, const std::vector<play>& plays) = 0;
};

class netplayer : public player {
public:
    explicit netplayer(const evaluator& ev) : ev_(ev) {}
    int choose(const board&, int, int, const std::vector<play>& plays) override { return ev_.best(plays); }

private:
    const evaluator& ev_;
};

// One gnubg process; its choice is checked against the plays (a play that the list does not
// hold stops the benchmark: one of the two move generators would be wrong).
class gnubgplayer : public player {
public:
    // script: the path of gnubgplayer.py.
    explicit gnubgplayer(const std::string& script);
    ~gnubgplayer() override;
    int choose(const board& b, int d1, int d2, const std::vector<play>& plays) override;
    // GNU Backgammon's own ID for the position of an ID (to check ours both ways).
    std::string reencode(const std::string& id);

private:
    std::string ask(const std::string& request, const char* answer);
    pid_t pid_ = -1;
    int to_ = -1, from_ = -1;
    std::string buffer_;
};

// The gnubg program: $GNUBG, else gnubg on PATH or in /usr/games.
std::string gnubgprogram();

// The position ID of b with side[0] on roll.
std::string idof(const board& b);

}  // namespace coach
