#include "platform/squarewave.h"

namespace platform {

SquareWave::SquareWave(int rate, std::int16_t amplitude, long countus)
    : rate(rate), amplitude(amplitude), countus(countus) {}

Note SquareWave::next(unsigned hz, long long us) {
    if (us < 0) us = 0;
    Note note{sounds(hz) ? hz : 0u, phase, sampleat, 0, timeus, us};
    // Whole samples only, the rest owed to the next note: a thousand waits of 41 us are
    // 1968 samples, not a thousand rounded-down ones.
    long long exact = us * rate + carry;
    note.samples = exact / 1000000;
    carry = exact % 1000000;
    sampleat += note.samples;
    timeus += us;
    // The wave runs on from note to note (a new pitch starts where the old one left off) and
    // stands still through a silence.
    if (note.hz)
        phase = static_cast<unsigned>(
            (phase + static_cast<unsigned long long>(note.samples % rate) * note.hz) % rate);
    return note;
}

void SquareWave::render(const Note& note, std::vector<std::int16_t>& out) const {
    std::size_t n = static_cast<std::size_t>(note.samples);
    if (!sounds(note.hz)) {
        out.insert(out.end(), n, 0);
        return;
    }
    std::size_t at = out.size();
    out.resize(at + n);
    unsigned p = note.phase % static_cast<unsigned>(rate);
    const unsigned period = static_cast<unsigned>(rate), half = period / 2;
    for (std::size_t i = at; i < at + n; ++i) {
        // p/rate is the fraction of a period gone.
        out[i] = p < half ? amplitude : static_cast<std::int16_t>(-amplitude);
        p += note.hz;
        if (p >= period) p -= period;
    }
}

Note SquareWave::play(unsigned hz, long long us, std::vector<std::int16_t>& out) {
    Note note = next(hz, us);
    render(note, out);
    return note;
}

std::vector<Note> schedule(std::span<const ToneCall> calls, long countus, int rate) {
    SquareWave wave(rate, SQUAREAMPLITUDE, countus);
    std::vector<Note> notes;
    notes.reserve(calls.size());
    for (const ToneCall& call : calls) notes.push_back(wave.nextcount(call.hz, call.count));
    return notes;
}

}  // namespace platform
