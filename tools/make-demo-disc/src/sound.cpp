/*
 * Makes the whoosh by passing repeatable noise through a filter whose centre moves, then shaping
 * its loudness. Samples stay in floating point until the loudest is known, and only then become
 * 16-bit.
 */
#include "sound.h"

#include <algorithm>
#include <cmath>

namespace autorun::demodisc {

std::vector<std::int16_t> SynthesiseWhoosh() {
    const double seconds = 0.42, pi = 3.14159265358979;
    const int n = static_cast<int>(seconds * kWhooshRate);
    std::vector<double> out(n);
    std::uint32_t seed = 0x2545F491u;  // fixed: the same sound on every run
    double low = 0, band = 0;          // state-variable filter
    for (int i = 0; i < n; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double noise = (seed >> 8) / double(1u << 24) * 2 - 1;
        const double t = double(i) / n;
        // The band sweeps up fast and falls back slowly, like air rushing past.
        const double sweep = t < 0.35 ? t / 0.35 : 1 - (t - 0.35) / 0.65 * 0.7;
        // Equal steps of sweep multiply the frequency equally: 350 Hz at 0, 3600 Hz at the top,
        // and about 704 Hz at the final 0.3.
        const double centre = 350 * std::pow(3600.0 / 350, sweep);
        const double f = 2 * std::sin(pi * centre / kWhooshRate);
        const double q = 0.55;
        const double high = noise - low - q * band;
        band += f * high;
        low += f * band;
        const double envelope = t < 0.3 ? std::sin(t / 0.3 * pi / 2) : std::pow(1 - (t - 0.3) / 0.7, 1.6);
        out[i] = (band * 0.8 + low * 0.2) * envelope;
    }
    // Starting above zero keeps the division below defined even for silence.
    double peak = 1e-9;
    for (double v : out) peak = std::max(peak, std::fabs(v));
    std::vector<std::int16_t> pcm(n);
    // The loudest sample lands at 22937, so none can overflow.
    for (int i = 0; i < n; ++i) pcm[i] = static_cast<std::int16_t>(std::lround(out[i] / peak * 0.7 * 32767));
    return pcm;
}

}  // namespace autorun::demodisc
