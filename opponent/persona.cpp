// The three companions, one record each: who they are, what they say, their tune, their
// replies to the opening roll and the rules they play by.
#include "opponent/persona.h"

#include <cstring>
#include <iterator>

namespace opponent {

namespace {

// Where a companion answers an opening roll otherwise than the standard table does.
// clang-format off
const openingroll DRAVELINREPLIES[] = {
    {2, 1, {{24, 23}, {13, 11}}},
    {4, 1, {{24, 23}, {13, 9}}},
    {5, 1, {{24, 23}, {13, 8}}},
    {6, 2, {{24, 18}, {13, 11}}},
    {5, 3, {{13, 10}, {13, 8}}},
    {6, 3, {{24, 18}, {13, 10}}},
    {4, 4, {{13, 9}, {13, 9}, {24, 20}, {24, 20}}},
    {6, 4, {{24, 18}, {18, 14}}},
    {6, 5, {{24, 18}, {18, 13}}},
};

const openingroll NESSALYREPLIES[] = {
    {2, 1, {{13, 11}, {6, 5}}},
    {4, 1, {{13, 9}, {6, 5}}},
    {5, 1, {{13, 8}, {6, 5}}},
    {6, 2, {{13, 7}, {7, 5}}},
    {3, 3, {{13, 10}, {13, 10}, {8, 5}, {8, 5}}},
};

const openingroll KORBULREPLIES[] = {
    {2, 2, {{6, 4}, {6, 4}, {24, 22}, {24, 22}}},
};
// clang-format on

// NESSALY reads the position afresh on every move: she attacks a scattered opponent, or from a
// strong board when her own stones are not scattered.
int readerlist(thinker& t) {
    return yourblots(t) || (!manyblots(t) && strongboard(t)) ? attacklist(t) : guardlist(t);
}

}  // namespace

int attacklist(thinker& t) {
    return scanhigh(t, hitblot) || scanpairs(t, combotoblot) || scanhigh(t, safeshift) ||
           scanlow(t, fromoutfield) || scanhigh(t, slotpoint) || scanhigh(t, anymove);
}

int guardlist(thinker& t) {
    return scanhigh(t, hitdeep) || scanhigh(t, safemove) || scanlow(t, coverblot) ||
           scanpairs(t, combotoblot) || scanhigh(t, safeshift) || scanhigh(t, fromoutfield) ||
           scanhigh(t, slotpoint) || scanhigh(t, anymove);
}

const personarecord personas[] = {
    {"DRAVELIN", "CORVEN DRAVELIN", "DC", "DRAVELIN:  At your service!", "I move", "Blocked!",
     tune::FALL, DRAVELINREPLIES, static_cast<int>(std::size(DRAVELINREPLIES)), guardlist},
    {"NESSALY", "NESSALY MOSSEL", "NM", "NESSALY:  Delighted!", "Let's try", "Well, no!",
     tune::RISE, NESSALYREPLIES, static_cast<int>(std::size(NESSALYREPLIES)), readerlist},
    {"KORBUL", "KORBUL THE UNHURRIED", "K", "KORBUL:  Is interesting line of occurrence.  Gromf!",
     "Move is", "Gromf!", tune::DRONE, KORBULREPLIES, static_cast<int>(std::size(KORBULREPLIES)),
     attacklist},
};
const int personacount = static_cast<int>(std::size(personas));

int personaforkey(int key) {
    if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
    if (key <= 0 || key > 0x7F) return NOPERSONA;
    for (int p = 0; p < personacount; ++p)
        if (std::strchr(personas[p].keys, key)) return p;
    return NOPERSONA;
}

}  // namespace opponent
