// The persona records: whose jingle sounds, and which key chooses whom.
#include <cstring>
#include <string>
#include <vector>

#include "opponent/position.h"

namespace {

using namespace opponent;
using Tones = std::vector<platform::Headless::Tone>;

using PersonaTest = OpponentTest;

// Persona 0 must give the falling notes and 2 a longer tune, while NOPERSONA, personacount itself
// and a negative number must all rise as persona 1 does.
TEST_F(PersonaTest, TheJingleIsTheChosenPersonasAndRisingBeforeAChoice) {
    const Tones fall = {{392, 4000}, {440, 2000}, {294, 2000}};
    const Tones rise = {{587, 2000}, {784, 4000}, {880, 2000}};
    struct Case {
        int persona;
        std::size_t notes;
        Tones first;   // the first three notes
    } cases[] = {{0, 3, fall}, {1, 3, rise}, {2, 19, {{46, 250}, {185, 600}, {740, 350}}},
                 {NOPERSONA, 3, rise}, {personacount, 3, rise}, {-7, 3, rise}};
    for (const Case& c : cases) {
        persona = c.persona;
        watch.tones.clear();
        // Set again for each row, because the second half of the loop leaves the tone at 0.
        slat::tone = 1;
        jingle();
        // A wrong count has to end the test here: the next line reads up to begin() + 3, which is
        // out of bounds with fewer than three tones.
        ASSERT_EQ(watch.tones.size(), c.notes) << c.persona;
        EXPECT_EQ(Tones(watch.tones.begin(), watch.tones.begin() + 3), c.first) << c.persona;
        watch.tones.clear();
        slat::tone = 0;
        jingle();
        EXPECT_TRUE(watch.tones.empty()) << c.persona << " with tone off";
    }
}

TEST_F(PersonaTest, KeysChooseByTheInitialsOfTheNamesInEitherCase) {
    const struct {
        int key, persona;
    } cases[] = {{'D', 0}, {'d', 0}, {'C', 0}, {'c', 0}, {'N', 1}, {'n', 1}, {'M', 1},
                 {'m', 1}, {'K', 2}, {'k', 2}, {'X', NOPERSONA}, {'1', NOPERSONA},
                 {0, NOPERSONA}, {27, NOPERSONA}, {slat::KEYF1, NOPERSONA}, {0xC4, NOPERSONA}};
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
