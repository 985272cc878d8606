// The evaluator: the chances of a position for the side on roll, from the bear-off table when
// both sides are home, from the race net when the sides have passed each other, and from the
// contact net otherwise; and the best play of a roll by those chances one move ahead (0-ply).
#pragma once

#include <memory>
#include <vector>

#include "coach/bearoff.h"
#include "coach/moves.h"
#include "coach/net.h"

namespace coach {

enum class kind { contact, race, bearoff };
kind classify(const board& b);

class evaluator {
public:
    // The nets compiled into the program, and a bear-off table of its own (built on the spot).
    evaluator();
    // Other nets (training, tests), with the bear-off table given (evaluators may share one),
    // or one of its own.
    explicit evaluator(netpair nets, std::shared_ptr<const bearofftable> table = nullptr);

    // The chances of the side on roll of b, before it rolls.  A finished game gives its result
    // exactly.
    void evaluate(const board& b, float out[OUTPUTS]) const;
    // The mover's chances after a play: `after` still has the mover as side[0], the other
    // side to roll.
    void afterplay(const board& after, float out[OUTPUTS]) const;

    // The index in plays of the best one by the mover's equity after it, the equities in
    // equities (when given, plays.size() of them).
    int best(const std::vector<play>& plays, float* equities = nullptr) const;

    const netpair& nets() const { return nets_; }
    const bearofftable& bearoff() const { return *table_; }

private:
    netpair nets_;
    std::shared_ptr<const bearofftable> table_;
};

// The weights compiled into the program (the file coach/weights.bin).
const unsigned char* builtinweights(size_t& size);

}  // namespace coach
