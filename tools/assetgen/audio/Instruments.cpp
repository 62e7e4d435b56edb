/*
 * Builds single notes and drum hits and adds them to the caller's sample buffer. The tones come
 * from two sources: strikes, whose partials each die at their own rate, and held tones made from a
 * harmonic table; filtered noise and short pitch glides add breath, impact and drum bodies. Ring
 * times of most pitched strikes follow the note through ringFor, so such a note may sound on past
 * its written duration. Nothing is kept between calls: noise seeds come from the pitch or from the
 * caller, so calls may come in any order.
 */
#include "tools/assetgen/audio/Instruments.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr size_t maxStringPartials = 14;

// A plucked string: harmonics falling off with number, the higher ones dying sooner; the pluck point
// takes a few harmonics out, which gives the warm, hollow colour of gut strings.
void pluckString(Samples& out, double at, double hz, double velocity, double ringSeconds, double length) {
    // At velocity 1 the level is only the pluck shape over n^1.35. The added 0.15 keeps a harmonic
    // near a node audible: for n = 5 the sine is about 0.16, giving 0.31, against 0.71 for n = 1.
    std::array<Partial, maxStringPartials> partials{};
    const double pluckPoint = 0.19;
    for (size_t i = 0; i < partials.size(); ++i) {
        const double n = static_cast<double>(i + 1);
        const double shape = std::fabs(std::sin(std::numbers::pi * n * pluckPoint)) + 0.15;
        // The velocity exponent is zero for the fundamental and grows with n, so soft notes lose
        // their top first. At velocity 0.5 the 14th harmonic falls to about a third, on top of the
        // overall scaling in addStrike's level.
        const double level = shape / std::pow(n, 1.35) * std::pow(velocity, 0.12 * (n - 1));
        partials[i] = Partial{n, level, ringSeconds / (1.0 + 0.45 * (n - 1))};
    }
    const StrikeShape shape{partials, 0.003, length, 0.03};
    addStrike(out, at, hz, 0.5 * velocity, shape);
}

// Ring time of struck tones: low notes ring longer, as on any real bar or string.
double ringFor(double hz, double atHz, double seconds, double low, double high) {
    // The time is exact at atHz and halves two octaves up. The harp's 2.2 s at 220 Hz becomes 1.1
    // s at 880 Hz, while 55 Hz would give 4.4 s and is held at 3.0. The pitch must be above zero.
    return std::clamp(seconds * std::sqrt(atHz / hz), low, high);
}

// Relative levels of the harmonics, starting with the fundamental at 1.0. The slower a table falls
// off, the brighter the held tone.
constexpr std::array<double, 5> fluteHarmonics = {1.0, 0.28, 0.1, 0.05, 0.025};
constexpr std::array<double, 3> ocarinaHarmonics = {1.0, 0.07, 0.04};
constexpr std::array<double, 6> padHarmonics = {1.0, 0.45, 0.27, 0.16, 0.09, 0.05};
constexpr std::array<double, 9> stringHarmonics = {1.0, 0.6, 0.42, 0.3, 0.22, 0.16, 0.11, 0.08, 0.05};
constexpr std::array<double, 8> brassHarmonics = {1.0, 0.8, 0.6, 0.42, 0.28, 0.17, 0.1, 0.05};

// Free bar modes: the bright, slightly inharmonic ring of glass and glockenspiel.
constexpr std::array<Partial, 4> glassPartials = {Partial{1.0, 1.0, 1.0}, Partial{2.76, 0.3, 0.45},
                                                  Partial{5.4, 0.12, 0.2}, Partial{8.93, 0.05, 0.1}};
// These decays are used as they stand, so the drum rings equally long at every pitch.
constexpr std::array<Partial, 5> timpaniPartials = {Partial{1.0, 1.0, 1.4}, Partial{1.5, 0.45, 0.9},
                                                    Partial{1.98, 0.3, 0.7}, Partial{2.44, 0.18, 0.5},
                                                    Partial{2.9, 0.1, 0.3}};
constexpr std::array<Partial, 4> cymbalPartials = {Partial{1.0, 1.0, 1.6}, Partial{2.71, 0.5, 0.8},
                                                   Partial{4.13, 0.3, 0.5}, Partial{5.8, 0.15, 0.3}};
constexpr std::array<Partial, 3> jinglePartials = {Partial{1.0, 1.0, 0.06}, Partial{1.34, 0.8, 0.05},
                                                   Partial{1.62, 0.6, 0.04}};

// Works on a copy because the tables are shared constants. With a factor of 0.5 the glass decays
// 1.0, 0.45, 0.2 and 0.1 become 0.5, 0.225, 0.1 and 0.05; ratios and levels stay.
template <size_t N>
std::array<Partial, N> scaledDecays(const std::array<Partial, N>& base, double factor) {
    std::array<Partial, N> p = base;
    for (Partial& q : p) {
        q.decay *= factor;
    }
    return p;
}

} // namespace

// The string is left to ring: an 880 Hz note written as 1 s sounds for 1.1 * 2.5 = 2.75 s. The 4 s
// cap also applies to longer written durations.
void harp(Samples& out, double at, double duration, double hz, double velocity) {
    const double ring = ringFor(hz, 220.0, 2.2, 0.35, 3.0);
    pluckString(out, at, hz, velocity, ring, std::min(4.0, std::max(duration, ring * 2.5)));
}

// The harp's string with a far shorter ring, about a seventh at 220 Hz, and a cap of 1 s.
void pizzicato(Samples& out, double at, double duration, double hz, double velocity) {
    const double ring = ringFor(hz, 220.0, 0.32, 0.1, 0.5);
    pluckString(out, at, hz, velocity, ring, std::min(1.0, std::max(duration, ring * 3.0)));
}

void celesta(Samples& out, double at, double duration, double hz, double velocity) {
    const double ring = ringFor(hz, 523.0, 1.3, 0.3, 2.5);
    // The first four partials scale with the ring time, but the one at 7.1 is a fixed 0.02 s tick.
    // Its level carries velocity once here and again in addStrike's level, so it fades faster than
    // the tone in soft notes.
    const std::array<Partial, 5> partials = {Partial{1.0, 1.0, ring}, Partial{2.0, 0.22, ring * 0.45},
                                             Partial{3.0, 0.07, ring * 0.25}, Partial{4.0, 0.04, ring * 0.15},
                                             Partial{7.1, 0.05 * velocity, 0.02}};
    const StrikeShape shape{partials, 0.002, std::min(5.0, std::max(duration, ring * 4.0)), 0.03};
    addStrike(out, at, hz, 0.45 * velocity, shape);
}

void glassChime(Samples& out, double at, double duration, double hz, double velocity) {
    const double ring = ringFor(hz, 1046.0, 1.0, 0.25, 2.0);
    const std::array<Partial, 4> partials = scaledDecays(glassPartials, ring);
    const StrikeShape shape{partials, 0.0015, std::min(4.0, std::max(duration, ring * 4.5)), 0.03};
    addStrike(out, at, hz, 0.4 * velocity, shape);
}

void marimba(Samples& out, double at, double duration, double hz, double velocity) {
    const double ring = ringFor(hz, 440.0, 0.45, 0.15, 1.2);
    // Only the fundamental's decay follows the pitch. The two upper modes are brief and carry an
    // extra velocity factor, so hard strokes sound woodier and soft ones rounder.
    const std::array<Partial, 3> partials = {Partial{1.0, 1.0, ring}, Partial{3.93, 0.28 * velocity, 0.09},
                                             Partial{10.1, 0.05 * velocity, 0.025}};
    const StrikeShape shape{partials, 0.002, std::min(2.0, std::max(duration, ring * 5.0)), 0.02};
    addStrike(out, at, hz, 0.5 * velocity, shape);
}

void flute(Samples& out, double at, double duration, double hz, double velocity) {
    const HoldShape shape{fluteHarmonics, 0.07, 0.18, 5.0, 14.0, 0.3, 1.5};
    // Seeding from the pitch makes a repeated note breathe identically. The different multipliers
    // give chiff and air separate seeds: 3080 and 5720 at 440 Hz.
    addHold(out, at, duration, hz, 0.3 * velocity, shape);
    // The chiff at the start and a little air under the tone.
    addNoise(out, at, noiseBurst(static_cast<uint32_t>(hz * 7), 0.08, 0.005, 0.025), FilterKind::BandPass,
             hz * 2.0, 3.0, 0.12 * velocity);
    // The air outlasts the note by 0.15 s, the same time as its closing fade, so it is at full
    // strength until the written end.
    Samples air = noiseBurst(static_cast<uint32_t>(hz * 13), duration + 0.15, 0.08, duration + 0.3);
    fadeEdges(air, 0.05, 0.15);
    addNoise(out, at, air, FilterKind::BandPass, hz, 6.0, 0.05 * velocity);
}

// Few harmonics and one short puff at three times the pitch; unlike the flute, no air runs under
// the held tone.
void ocarina(Samples& out, double at, double duration, double hz, double velocity) {
    const HoldShape shape{ocarinaHarmonics, 0.04, 0.14, 4.5, 10.0, 0.25, 0.0};
    addHold(out, at, duration, hz, 0.3 * velocity, shape);
    addNoise(out, at, noiseBurst(static_cast<uint32_t>(hz * 5), 0.05, 0.004, 0.015), FilterKind::BandPass,
             hz * 3.0, 2.0, 0.06 * velocity);
}

void pad(Samples& out, double at, double duration, double hz, double velocity) {
    // The 0.5 s limit shrinks to 30 % of the duration for short chords, so a 1 s chord uses 0.3 s
    // and still has time to speak.
    const HoldShape shape{padHarmonics, std::min(0.5, duration * 0.3), 0.7, 0.0, 0.0, 0.0, 0.0};
    // Three voices slightly apart beat slowly against each other: at 440 Hz the outer ones lie
    // about 1.5 Hz from the middle. Each gets only 0.12 because the three add up.
    constexpr std::array<double, 3> detune = {0.9965, 1.0, 1.0035};
    for (const double d : detune) {
        addHold(out, at, duration, hz * d, 0.12 * velocity, shape);
    }
}

void strings(Samples& out, double at, double duration, double hz, double velocity) {
    const HoldShape shape{stringHarmonics, std::min(0.3, duration * 0.3), 0.5, 5.5, 8.0, 0.2, 1.0};
    // Two voices with none in the middle; at 440 Hz they lie 1.76 Hz apart, which gives the
    // section its slow shimmer.
    addHold(out, at, duration, hz * 0.998, 0.12 * velocity, shape);
    addHold(out, at, duration, hz * 1.002, 0.12 * velocity, shape);
}

void bass(Samples& out, double at, double duration, double hz, double velocity) {
    const std::array<Partial, 6> partials = {Partial{1.0, 1.0, 1.6},  Partial{2.0, 0.45, 0.9},
                                             Partial{3.0, 0.2, 0.5},  Partial{4.0, 0.09, 0.3},
                                             Partial{5.0, 0.04, 0.2}, Partial{6.0, 0.02, 0.15}};
    // The length follows the written note plus 0.06 s instead of a ring time, so bass lines keep
    // their rests and notes do not blur together.
    const StrikeShape shape{partials, 0.006, duration + 0.06, 0.05};
    addStrike(out, at, hz, 0.55 * velocity, shape);
}

void brass(Samples& out, double at, double duration, double hz, double velocity) {
    const HoldShape shape{brassHarmonics, 0.05, 0.12, 5.5, 12.0, 0.25, 2.5};
    addHold(out, at, duration, hz, 0.2 * velocity, shape);
}

void timpani(Samples& out, double at, double duration, double hz, double velocity) {
    // The stroke lasts between 2 and 3 s whatever is written: 0.5 s becomes 2 s, and 5 s becomes 3
    // s.
    const StrikeShape shape{timpaniPartials, 0.003, std::min(3.0, std::max(duration, 2.0)), 0.05};
    addStrike(out, at, hz, 0.5 * velocity, shape);
    addNoise(out, at, noiseBurst(static_cast<uint32_t>(hz), 0.1, 0.002, 0.025), FilterKind::LowPass, 500.0,
             0.7, 0.3 * velocity);
}

void softKick(Samples& out, double at, double velocity, uint32_t seed) {
    // The falling glide is the drum's body; the 12 ms of low-passed noise below is only the
    // beater's touch.
    addGlide(out, at, 0.45, 115.0, 46.0, 0.7 * velocity, 0.002, 0.11);
    addNoise(out, at, noiseBurst(seed, 0.012, 0.0005, 0.003), FilterKind::LowPass, 1500.0, 0.7,
             0.2 * velocity);
}

void shaker(Samples& out, double at, double velocity, uint32_t seed) {
    addNoise(out, at, noiseBurst(seed, 0.09, 0.012, 0.022), FilterKind::BandPass, 6500.0, 0.9,
             0.9 * velocity);
}

void rimClick(Samples& out, double at, double velocity, uint32_t seed) {
    addNoise(out, at, noiseBurst(seed, 0.04, 0.0005, 0.007), FilterKind::BandPass, 2200.0, 3.0,
             1.5 * velocity);
    addGlide(out, at, 0.05, 1150.0, 1050.0, 0.3 * velocity, 0.0005, 0.015);
}

void brushSnare(Samples& out, double at, double velocity, uint32_t seed) {
    addNoise(out, at, noiseBurst(seed, 0.22, 0.003, 0.06), FilterKind::BandPass, 2800.0, 0.6, 0.4 * velocity);
    addGlide(out, at, 0.08, 230.0, 180.0, 0.2 * velocity, 0.001, 0.035);
}

void lowTom(Samples& out, double at, double velocity, uint32_t seed) {
    addGlide(out, at, 0.5, 150.0, 100.0, 0.55 * velocity, 0.002, 0.18);
    addNoise(out, at, noiseBurst(seed, 0.05, 0.001, 0.012), FilterKind::LowPass, 700.0, 0.7, 0.2 * velocity);
}

void tambourine(Samples& out, double at, double velocity, uint32_t seed) {
    addNoise(out, at, noiseBurst(seed, 0.13, 0.002, 0.04), FilterKind::HighPass, 6500.0, 0.7, 0.7 * velocity);
    // The seed also varies the jingles: seed % 3 stretches their decays by 1.0, 1.1 or 1.2.
    const std::array<Partial, 3> jingles = scaledDecays(jinglePartials, 1.0 + 0.1 * (seed % 3));
    const StrikeShape shape{jingles, 0.001, 0.15, 0.01};
    addStrike(out, at, 5300.0, 0.15 * velocity, shape);
}

void fingerCymbal(Samples& out, double at, double velocity, uint32_t seed) {
    const StrikeShape shape{cymbalPartials, 0.001, 2.5, 0.05};
    // There is no noise here, so the seed moves the pitch instead, by 0 to 6 Hz, to keep repeated
    // hits from being identical.
    addStrike(out, at, 1800.0 + static_cast<double>(seed % 7), 0.12 * velocity, shape);
}
