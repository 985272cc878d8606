#include "model/matchplay.h"

namespace model {

namespace {
int& scoreof(match& m, int side) { return side == ME ? m.myscore : m.yourscore; }
}  // namespace

void newmatch(match& m, int length) {
    m.length = length;
    m.myscore = m.yourscore = 0;
    m.crawford = m.postcrawford = false;
}

bool matchover(const match& m) {
    return m.length > 0 && (m.myscore >= m.length || m.yourscore >= m.length);
}

int matchwinner(const match& m) {
    if (!matchover(m)) return 0;
    return m.myscore >= m.length ? ME : YOU;
}

int addpoints(match& m, int winner, int points) {
    int& score = scoreof(m, winner);
    if (m.length > 0 && score + points > m.length) points = m.length - score;
    score += points;
    return points;
}

void nextgame(match& m) {
    if (m.length == 0) return;
    m.postcrawford = m.postcrawford || m.crawford;
    m.crawford = !matchover(m) && !m.postcrawford &&
                 (m.myscore == m.length - 1 || m.yourscore == m.length - 1);
}

bool maydouble(const match& m) { return m.length == 0 || !m.crawford; }

cubecall matchoffer(const match& m) {
    if (m.length == 0) return cubecall::VERDICT;
    if (m.crawford) return cubecall::NEVER;
    if (m.myscore + m.cubevalue >= m.length) return cubecall::NEVER;
    if (m.postcrawford && m.myscore < m.yourscore) return cubecall::ALWAYS;
    return cubecall::VERDICT;
}

cubecall matchanswer(const match& m) {
    if (m.length == 0) return cubecall::VERDICT;
    const int v = m.cubevalue;
    if (m.yourscore + v >= m.length) return cubecall::ALWAYS;
    if (m.cubeowner == YOU && m.myscore + v >= m.length && m.yourscore + 2 * v >= m.length)
        return cubecall::NEVER;
    if (m.postcrawford && m.myscore > m.yourscore) return cubecall::ALWAYS;
    return cubecall::VERDICT;
}

}  // namespace model
