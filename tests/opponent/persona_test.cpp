// The persona records: whose tune the game plays, what each says on a retry, and which key
// chooses whom.  The tunes as they sound are the game's (tests/game/playplan_test.cpp).
#include <cstring>
#include <string>

#include "opponent/position.h"

namespace {

using namespace opponent;

using PersonaTest = OpponentTest;

TEST_F(PersonaTest, EachPersonaHasItsOwnTuneAndWords) {
    const struct {
        const char* name;
        tune jingle;
        const char* exclamation;
        const char* opener;
    } cases[] = {
        {"DRAVELIN", tune::FALL, "Blocked!", "I move"},
        {"NESSALY", tune::RISE, "Well, no!", "Let's try"},
        {"KORBUL", tune::DRONE, "Gromf!", "Move is"},
    };
    ASSERT_EQ(personacount, 3);
    for (int p = 0; p < personacount; ++p) {
        EXPECT_STREQ(personas[p].name, cases[p].name);
        EXPECT_EQ(personas[p].jingle, cases[p].jingle) << cases[p].name;
        EXPECT_STREQ(personas[p].exclamation, cases[p].exclamation);
        EXPECT_STREQ(personas[p].opener, cases[p].opener);
    }
}

TEST_F(PersonaTest, KeysChooseByTheInitialsOfTheNamesInEitherCase) {
    // 0xBB is F1's code and 0xC4 F10's: extended keys, past the ASCII range.
    const struct {
        int key, persona;
    } cases[] = {{'D', 0}, {'d', 0}, {'C', 0}, {'c', 0}, {'N', 1}, {'n', 1}, {'M', 1},
                 {'m', 1}, {'K', 2}, {'k', 2}, {'X', NOPERSONA}, {'1', NOPERSONA},
                 {0, NOPERSONA}, {27, NOPERSONA}, {0xBB, NOPERSONA}, {0xC4, NOPERSONA}};
    for (const auto& c : cases) EXPECT_EQ(personaforkey(c.key), c.persona) << c.key;
}

// A key may choose only one persona, or the choice would depend on the order of the records.
TEST_F(PersonaTest, NoTwoPersonasShareAKey) {
    for (int p = 0; p < personacount; ++p) {
        // Without this check an empty key string would skip the inner loop and the persona would
        // pass untested.
        ASSERT_NE(personas[p].keys[0], '\0') << personas[p].name << " has no key";
        for (const char* k = personas[p].keys; *k; ++k) {
            // personaforkey gives one index per key, so a key held by two records fails for at
            // least one of them.
            EXPECT_EQ(personaforkey(*k), p) << personas[p].name << " key " << *k;
        }
    }
}

}  // namespace
