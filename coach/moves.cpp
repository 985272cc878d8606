#include "coach/moves.h"

#include <algorithm>
#include <cstdio>

namespace coach {

namespace {

// The point a stone of side 0 on `from` reaches with `die`, or -1 when it may not go there.
int destination(const board& b, int from, int die) {
    const auto& me = b.side[0];
    const auto& op = b.side[1];
    if (me[BAR] && from != BAR) return -1;
    int to = from - die;
    if (to >= 1) return op[25 - to] >= 2 ? -1 : to;
    // Bearing off: every stone home, and a die larger than the distance only for the rearmost.
    for (int i = 7; i <= 25; ++i)
        if (me[i]) return -1;
    if (to < 0)
        for (int i = from + 1; i <= 6; ++i)
            if (me[i]) return -1;
    return OFF;
}

void apply(board& b, step& s) {
    auto& me = b.side[0];
    auto& op = b.side[1];
    --me[s.from];
    ++me[s.to];
    s.hit = false;
    if (s.to != OFF && op[25 - s.to] == 1) {
        op[25 - s.to] = 0;
        ++op[BAR];
        s.hit = true;
    }
}

struct search {
    std::vector<play>& out;
    int best = 0;           // the most dice any play found so far uses
    bool usedlarger = false; // with best 1: a play of the larger die was found
    int larger = 0;
    std::vector<std::uint64_t> digests;  // of out's boards, in step

    // Keeps a finished sequence when it uses as many dice as the best so far.
    void keep(const board& b, const step* steps, int n, int firstdie) {
        if (n < best) return;
        bool big = n == 1 && firstdie == larger;
        if (n > best) {
            out.clear();
            digests.clear();
            best = n;
            usedlarger = false;
        }
        if (n == 1) {
            // Of plays of one die, the larger die's when there is one.
            if (usedlarger && !big) return;
            if (big && !usedlarger) {
                out.clear();
                digests.clear();
                usedlarger = true;
            }
        }
        std::uint64_t d = digest(b);
        for (size_t i = 0; i < out.size(); ++i)
            if (digests[i] == d && out[i].after == b) return;
        digests.push_back(d);
        play p;
        p.after = b;
        p.count = n;
        std::copy(steps, steps + n, p.steps);
        out.push_back(p);
    }

    // Plays dice[k..] on b; for a doublet the sources never rise, so each set of moves is
    // tried in one order only.
    void go(const board& b, const int* dice, int ndice, int k, step* steps, int maxfrom,
            bool doublet) {
        bool moved = false;
        if (k < ndice) {
            for (int from = maxfrom; from >= 1; --from) {
                if (!b.side[0][from]) continue;
                int to = destination(b, from, dice[k]);
                if (to < 0) continue;
                board next = b;
                steps[k] = {static_cast<std::int8_t>(from), static_cast<std::int8_t>(to), false};
                apply(next, steps[k]);
                moved = true;
                go(next, dice, ndice, k + 1, steps, doublet ? from : BAR, doublet);
            }
        }
        if (!moved) keep(b, steps, k, dice[0]);
    }
};

}  // namespace

void legalplays(const board& b, int d1, int d2, std::vector<play>& out) {
    out.clear();
    step steps[4];
    search s{out, 0, false, 0, {}};
    s.larger = std::max(d1, d2);
    if (d1 == d2) {
        const int dice[4] = {d1, d1, d1, d1};
        s.go(b, dice, 4, 0, steps, BAR, true);
    } else {
        const int first[2] = {d1, d2};
        const int second[2] = {d2, d1};
        s.go(b, first, 2, 0, steps, BAR, false);
        s.go(b, second, 2, 0, steps, BAR, false);
    }
    if (out.empty()) {
        play none;
        none.after = b;
        out.push_back(none);
    }
}

namespace {

std::string place(int p) { return p == BAR ? "bar" : p == OFF ? "off" : std::to_string(p); }

}  // namespace

std::string notation(const play& p) {
    // One stone's steps joined into a path: a step that starts where an earlier path ended,
    // where no stone was hit, continues it.
    struct path {
        int from, to;
        std::string text;
    };
    std::vector<path> paths;
    for (int i = 0; i < p.count; ++i) {
        const step& s = p.steps[i];
        path* cont = nullptr;
        for (path& q : paths)
            if (q.to == s.from && s.from != OFF) {
                cont = &q;
                break;
            }
        std::string tail = "/" + place(s.to) + (s.hit ? "*" : "");
        if (cont && cont->text.back() != '*') {
            // The landing point vanishes from a path that only passes through it.
            cont->text.resize(cont->text.rfind('/'));
            cont->text += tail;
            cont->to = s.to;
        } else if (cont) {
            cont->text += tail;
            cont->to = s.to;
        } else {
            paths.push_back({s.from, s.to, place(s.from) + tail});
        }
    }
    std::stable_sort(paths.begin(), paths.end(), [](const path& a, const path& b) {
        return a.from != b.from ? a.from > b.from : a.to > b.to;
    });
    std::string text;
    for (size_t i = 0; i < paths.size();) {
        size_t j = i;
        while (j < paths.size() && paths[j].text == paths[i].text) ++j;
        if (!text.empty()) text += ' ';
        text += paths[i].text;
        if (j - i > 1) text += "(" + std::to_string(j - i) + ")";
        i = j;
    }
    return text;
}

}  // namespace coach
