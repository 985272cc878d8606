// The game's one source of chance: an additive generator over a table of 55 words, stepped
// by every key wait of play, so that the dice follow the player's timing.
#pragma once

namespace model {

class random55 {
public:
    random55();   // the fixed start table, as every run begins
    // One step; returns the new table entry, 0 to 65535.
    int rand55();
    // A die from the generator, 1 to 6.
    int rolldie();
    bool operator==(const random55&) const = default;

    unsigned short table[55];
    int i = 0, j = 32;
};

}  // namespace model
