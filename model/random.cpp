#include "model/random.h"

#include <cstring>

namespace model {

namespace {
const unsigned short initialtable[55] = {
    4292, 60,   4947, 3972, 4489, 1917, 3916, 7579, 3048, 6856, 1832, 7589, 1798, 4954,
    2880, 5142, 5187, 3045, 1529, 3110, 4333, 167,  5556, 7237, 5906, 5419, 6632, 5833,
    3760, 1081, 1434, 80,   6212, 344,  7303, 3044, 7675, 5420, 457,  3434, 2657, 700,
    6777, 4436, 620,  2129, 629,  3550, 1639, 4546, 1220, 6469, 862,  3280, 4664,
};
}  // namespace

random55::random55() { std::memcpy(table, initialtable, sizeof table); }

int random55::rand55() {
    i = (i + 1) % 55;
    j = (j + 1) % 55;
    table[i] ^= table[j];
    return table[i];
}

int random55::rolldie() { return rand55() % 6 + 1; }

}  // namespace model
