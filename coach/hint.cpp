#include "coach/hint.h"

#include <algorithm>
#include <cstdio>

namespace coach {

std::vector<rankedplay> rankplays(const evaluator& ev, const board& b, int d1, int d2) {
    std::vector<play> plays;
    legalplays(b, d1, d2, plays);
    std::vector<float> equities(plays.size());
    ev.best(plays, equities.data());
    std::vector<rankedplay> out;
    for (size_t i = 0; i < plays.size(); ++i) out.push_back({plays[i], notation(plays[i]), equities[i]});
    std::stable_sort(out.begin(), out.end(), [](const rankedplay& a, const rankedplay& b) { return a.equity > b.equity; });
    return out;
}

std::string playlines(const std::vector<rankedplay>& plays) {
    size_t width = 0;
    for (const rankedplay& r : plays) width = std::max(width, r.move.size());
    std::string text;
    char buf[96];
    for (size_t i = 0; i < plays.size(); ++i) {
        std::string move = plays[i].p.count ? plays[i].move : "no move";
        std::snprintf(buf, sizeof buf, "%3zu. %-*s  %+.3f\n", i + 1, static_cast<int>(std::max<size_t>(width, 7)),
                      move.c_str(), static_cast<double>(plays[i].equity));
        text += buf;
    }
    return text;
}

cubeverdict cubeadvice(const float p[OUTPUTS]) {
    float e = equity(p);
    if (e < DOUBLEAT) return cubeverdict::nodouble;
    if (e <= TAKEUPTO) return cubeverdict::doubletake;
    // A pass scores one point; playing on scores the cubeless equity, gammons and all.
    return e > 1.0f ? cubeverdict::toogood : cubeverdict::doublepass;
}

std::string cubelines(const evaluator& ev, const board& b) {
    if (gameover(b)) return "The game is over: no cube to turn.\n";
    float p[OUTPUTS];
    ev.evaluate(b, p);
    char buf[200];
    std::snprintf(buf, sizeof buf,
                  "On roll: wins %.1f%% (gammon %.1f%%, backgammon %.1f%%), loses %.1f%% (gammon %.1f%%, "
                  "backgammon %.1f%%)\nCubeless equity %+.3f\n",
                  100 * p[WIN], 100 * p[WINGAMMON], 100 * p[WINBACKGAMMON], 100 * (1 - p[WIN]), 100 * p[LOSEGAMMON],
                  100 * p[LOSEBACKGAMMON], static_cast<double>(equity(p)));
    std::string text = buf;
    switch (cubeadvice(p)) {
    case cubeverdict::nodouble: text += "No double\n"; break;
    case cubeverdict::doubletake: text += "Double, take\n"; break;
    case cubeverdict::doublepass: text += "Double, pass\n"; break;
    case cubeverdict::toogood: text += "Too good to double: play on for the gammon\n"; break;
    }
    return text;
}

}  // namespace coach
