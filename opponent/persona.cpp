// The three companions, one record each: who they are, what they say, their tune, their
// replies to the opening roll and the rules they play by.
#include "opponent/persona.h"

#include <cstring>
#include <iterator>

#include "slat/keyboard.h"

namespace opponent {

// The chosen companion is an index into a table of records, and what differs between the three is
// looked up through it. The opening tables are read by openingreply through openingindex, so a
// row's place decides which roll it answers. The rule lists are chains of scans joined by ||: the
// first scan that plays a move stops the chain, so the order of the calls is the order of
// preference, and anymove at the end leaves 0 for a table without moves.
int persona = NOPERSONA;

namespace {

// clang-format off
const openingroll DRAVELINOPENINGS[21] = {
    {1, 1, {{8, 7}, {8, 7}, {6, 5}, {6, 5}}},
    {2, 1, {{24, 23}, {13, 11}}},
    {3, 1, {{8, 5}, {6, 5}}},
    {4, 1, {{24, 23}, {13, 9}}},
    {5, 1, {{24, 23}, {13, 8}}},
    {6, 1, {{13, 7}, {8, 7}}},
    {2, 2, {{6, 4}, {6, 4}, {13, 11}, {13, 11}}},
    {3, 2, {{13, 11}, {13, 10}}},
    {4, 2, {{8, 4}, {6, 4}}},
    {5, 2, {{13, 8}, {13, 11}}},
    {6, 2, {{24, 18}, {13, 11}}},
    {3, 3, {{13, 10}, {13, 10}, {10, 7}, {10, 7}}},
    {4, 3, {{13, 10}, {13, 9}}},
    {5, 3, {{13, 10}, {13, 8}}},
    {6, 3, {{24, 18}, {13, 10}}},
    {4, 4, {{13, 9}, {13, 9}, {24, 20}, {24, 20}}},
    {5, 4, {{13, 8}, {13, 9}}},
    {6, 4, {{24, 18}, {18, 14}}},
    {5, 5, {{13, 8}, {13, 8}, {8, 3}, {8, 3}}},
    {6, 5, {{24, 18}, {18, 13}}},
    {6, 6, {{13, 7}, {13, 7}, {24, 18}, {24, 18}}},
};

// Rows must stay in openingindex order: 4-2 gives 6 + (4 - 2) = 8, the ninth row. replylegal
// checks a row's moves against the row's own dice, not the roll, so it would not notice a
// misplaced row.
const openingroll NESSALYOPENINGS[21] = {
    {1, 1, {{8, 7}, {8, 7}, {6, 5}, {6, 5}}},
    {2, 1, {{13, 11}, {6, 5}}},
    {3, 1, {{8, 5}, {6, 5}}},
    {4, 1, {{13, 9}, {6, 5}}},
    {5, 1, {{13, 8}, {6, 5}}},
    {6, 1, {{13, 7}, {8, 7}}},
    {2, 2, {{6, 4}, {6, 4}, {13, 11}, {13, 11}}},
    {3, 2, {{13, 11}, {13, 10}}},
    {4, 2, {{8, 4}, {6, 4}}},
    {5, 2, {{13, 8}, {13, 11}}},
    {6, 2, {{13, 7}, {7, 5}}},
    {3, 3, {{13, 10}, {13, 10}, {8, 5}, {8, 5}}},
    {4, 3, {{13, 10}, {13, 9}}},
    {5, 3, {{13, 8}, {8, 5}}},
    {6, 3, {{13, 7}, {13, 10}}},
    {4, 4, {{13, 9}, {13, 9}, {9, 5}, {9, 5}}},
    {5, 4, {{13, 8}, {13, 9}}},
    {6, 4, {{13, 7}, {13, 9}}},
    {5, 5, {{13, 8}, {13, 8}, {8, 3}, {8, 3}}},
    {6, 5, {{13, 7}, {13, 8}}},
    {6, 6, {{13, 7}, {13, 7}, {24, 18}, {24, 18}}},
};

// Each move is tried on the position the one before leaves. In 4-4 the stones brought to 9 go on
// to 5, so the moves from 13 come first.
const openingroll KORBULOPENINGS[21] = {
    {1, 1, {{8, 7}, {8, 7}, {6, 5}, {6, 5}}},
    {2, 1, {{13, 11}, {24, 23}}},
    {3, 1, {{8, 5}, {6, 5}}},
    {4, 1, {{13, 9}, {24, 23}}},
    {5, 1, {{13, 8}, {24, 23}}},
    {6, 1, {{13, 7}, {8, 7}}},
    {2, 2, {{6, 4}, {6, 4}, {24, 22}, {24, 22}}},
    {3, 2, {{13, 11}, {13, 10}}},
    {4, 2, {{8, 4}, {6, 4}}},
    {5, 2, {{13, 8}, {13, 11}}},
    {6, 2, {{13, 7}, {13, 11}}},
    {3, 3, {{13, 10}, {13, 10}, {10, 7}, {10, 7}}},
    {4, 3, {{13, 10}, {13, 9}}},
    {5, 3, {{13, 8}, {8, 5}}},
    {6, 3, {{13, 7}, {13, 10}}},
    {4, 4, {{13, 9}, {13, 9}, {9, 5}, {9, 5}}},
    {5, 4, {{13, 8}, {13, 9}}},
    {6, 4, {{13, 7}, {13, 9}}},
    {5, 5, {{13, 8}, {13, 8}, {8, 3}, {8, 3}}},
    {6, 5, {{13, 7}, {13, 8}}},
    {6, 6, {{13, 7}, {13, 7}, {24, 18}, {24, 18}}},
};
// clang-format on

// NESSALY reads the position afresh on every move: she attacks a scattered opponent, or from a
// strong board when her own stones are not scattered.
int readerlist() {
    // The whole || expression is the condition, since ?: binds more loosely. With three blots of
    // her own and two of YOU's she guards, however strong her board.
    return yourblots() || (!manyblots() && strongboard()) ? attacklist() : guardlist();
}

}  // namespace

int attacklist() {
    return scanhigh(hitblot) || scanpairs(combotoblot) || scanhigh(safeshift) ||
           scanlow(fromoutfield) || scanhigh(slotpoint) || scanhigh(anymove);
}

int guardlist() {
    // Outfield stones are scanned from 18 down here but from 10 up in attacklist, so the two lists
    // can move different stones in the same position.
    return scanhigh(hitdeep) || scanhigh(safemove) || scanlow(coverblot) ||
           scanpairs(combotoblot) || scanhigh(safeshift) || scanhigh(fromoutfield) ||
           scanhigh(slotpoint) || scanhigh(anymove);
}

const personarecord personas[] = {
    {"DRAVELIN", "CORVEN DRAVELIN", "DC", "DRAVELIN:  At your service!", "I move", "Blocked!",
     slat::jinglefall, DRAVELINOPENINGS, guardlist},
    {"NESSALY", "NESSALY MOSSEL", "NM", "NESSALY:  Delighted!", "Let's try", "Well, no!",
     slat::jinglerise, NESSALYOPENINGS, readerlist},
    {"KORBUL", "KORBUL THE UNHURRIED", "K", "KORBUL:  Is interesting line of occurrence.  Gromf!",
     "Move is", "Gromf!", slat::jingledrone, KORBULOPENINGS, attacklist},
};
const int personacount = static_cast<int>(std::size(personas));

const personarecord& current() {
    return personas[persona >= 0 && persona < personacount ? persona : 0];
}

int personaforkey(int key) {
    key = slat::upcase(key);
    // Zero must be refused before strchr, which would find it as the end of the first record's
    // keys and choose persona 0. A larger code would be cut to a char there: 0x144 would pass for
    // 0x44, the letter D.
    if (key <= 0 || key > 0x7F) return NOPERSONA;
    for (int p = 0; p < personacount; ++p)
        if (std::strchr(personas[p].keys, key)) return p;
    return NOPERSONA;
}

// The fallback differs from that of current(): it is the second record's tune, not the first's.
void jingle() {
    if (persona >= 0 && persona < personacount)
        personas[persona].jingle();
    else
        slat::jinglerise();
}

}  // namespace opponent
