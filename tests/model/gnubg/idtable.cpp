// Prints a table of positions and match states with our IDs for them, for checkids.py to hold
// against GNU Backgammon:
//
//     P ID ONROLL  25 counts of the side not on roll, 25 of the side on roll
//     M ID  cube owner onroll crawford state turn doubled resigned die1 die2 length score0 score1
//
// Counts are in GNU Backgammon's board order (each side's own points 1 to 24, then its bar);
// players 0 and 1 are ME and YOU, a centred cube's owner -1.
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>

#include "model/positionid.h"

namespace {

using namespace model;

int place(int side, int own) { return side == ME ? own : 25 - own; }  // own 25 is the bar

void row(const position& p, int onroll) {
    std::string id = positionid(p, onroll);
    if (id.empty()) {
        std::fprintf(stderr, "idtable: a position without an ID\n");
        return;
    }
    std::printf("P %s %d", id.c_str(), onroll == ME ? 0 : 1);
    int other = onroll == ME ? YOU : ME;
    for (int side : {other, onroll})
        for (int own = 1; own <= 25; ++own) {
            const point& pt = p.board[place(side, own)];
            std::printf(" %d", pt.owner == side ? pt.stones : 0);
        }
    std::printf("\n");
}

void matchrow(const matchstate& m) {
    auto player = [](int side) { return side == ME ? 0 : 1; };
    std::printf("M %s %d %d %d %d %d %d %d %d %d %d %d %d %d\n", matchid(m).c_str(), m.cubevalue,
                m.cubeowner ? player(m.cubeowner) : -1, player(m.onroll), m.crawford, m.gamestate, player(m.turn),
                m.doubled, m.resigned, m.die1, m.die2, m.matchlength, m.myscore, m.yourscore);
}

position laid(std::initializer_list<int> stacks) {
    // Triples: side, own point (25 the bar), stones.
    position p;
    const int* v = stacks.begin();
    for (size_t i = 0; i + 2 < stacks.size(); i += 3)
        p.board[place(v[i], v[i + 1])] = {static_cast<short>(v[i + 2]), static_cast<short>(v[i])};
    for (int side : {ME, YOU}) {
        int n = 0;
        for (const point& pt : p.board) n += pt.owner == side ? pt.stones : 0;
        if (n < 15) p.board[side == ME ? METRAY : YOUTRAY] = {static_cast<short>(15 - n), static_cast<short>(side)};
    }
    return p;
}

}  // namespace

int main() {
    const position fixed[] = {
        laid({ME, 24, 2, ME, 13, 5, ME, 8, 3, ME, 6, 5, YOU, 24, 2, YOU, 13, 5, YOU, 8, 3, YOU, 6, 5}),
        laid({ME, 25, 2, ME, 6, 13, YOU, 25, 3, YOU, 1, 12}),          // both on the bar
        laid({ME, 25, 15, YOU, 25, 15}),                              // everything on the bars
        laid({ME, 1, 1, YOU, 1, 1}),                                  // one stone each, 14 off
        laid({ME, 6, 15, YOU, 24, 15}),                               // 15 on one point
        laid({}),                                                     // all borne off
        laid({ME, 3, 2, ME, 2, 1, YOU, 5, 4, YOU, 25, 1}),            // bear-off against the bar
        laid({ME, 24, 1, ME, 1, 1, YOU, 24, 1, YOU, 1, 1}),           // the far ends
    };
    for (const position& p : fixed)
        for (int onroll : {ME, YOU}) row(p, onroll);

    // Positions from a fixed sequence: stones anywhere, the bars and trays included.
    unsigned x = 2024;
    auto next = [&](unsigned n) {
        x = x * 1103515245u + 12345u;
        return (x >> 16) % n;
    };
    for (int trial = 0; trial < 300; ++trial) {
        position p;
        for (int side : {ME, YOU}) {
            int placed = 0;
            for (int k = 0; k < 15; ++k) {
                int own = static_cast<int>(next(26));
                if (own == 0) continue;  // borne off
                point& pt = p.board[place(side, own)];
                if (pt.stones && pt.owner != side) continue;
                pt = {static_cast<short>(pt.stones + 1), static_cast<short>(side)};
                ++placed;
            }
            if (placed < 15) p.board[side == ME ? METRAY : YOUTRAY] = {static_cast<short>(15 - placed), static_cast<short>(side)};
        }
        row(p, trial % 2 ? ME : YOU);
    }

    matchstate m;
    matchrow(m);
    // States as a game can reach them (gnubg puts others right when it reads them): a centred
    // cube is 1, money play keeps no score, the Crawford game is the one after a side reaches
    // match point alone, and a double comes from the side on roll when the cube is its to turn.
    for (int trial = 0; trial < 200; ++trial) {
        m = {};
        int owner = static_cast<int>(next(3));
        m.cubeowner = owner == 0 ? 0 : owner == 1 ? ME : YOU;
        m.cubevalue = owner ? 2 << next(6) : 1;
        m.onroll = next(2) ? ME : YOU;
        m.matchlength = next(3) ? static_cast<int>(next(25)) + 1 : 0;
        if (m.matchlength) {
            m.myscore = static_cast<int>(next(static_cast<unsigned>(m.matchlength)));
            m.yourscore = static_cast<int>(next(static_cast<unsigned>(m.matchlength)));
            int atpoint = (m.myscore == m.matchlength - 1) + (m.yourscore == m.matchlength - 1);
            m.crawford = atpoint == 1 && next(2);
        }
        if (m.crawford) {  // no cube in the Crawford game
            m.cubeowner = 0;
            m.cubevalue = 1;
        }
        m.gamestate = matchstate::PLAYING;
        m.turn = m.onroll;
        bool maydouble = !m.crawford && (m.cubeowner == 0 || m.cubeowner == m.onroll);
        switch (next(3)) {
        case 0:  // rolled
            m.die1 = static_cast<int>(next(6)) + 1;
            m.die2 = static_cast<int>(next(6)) + 1;
            if (m.die1 > m.die2) std::swap(m.die1, m.die2);
            break;
        case 1:  // a double offered, the other to answer
            if (maydouble) {
                m.doubled = true;
                m.turn = m.onroll == ME ? YOU : ME;
            }
            break;
        default:  // about to roll
            break;
        }
        matchrow(m);
    }
    return 0;
}
