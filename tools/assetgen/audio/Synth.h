// The sound workshop: mono float buffers at the game's rate, a seeded noise source, tones built from
// decaying partials or held harmonics, filters, a small hall reverb and the finishing steps (edge fades,
// loudness, loop folding) every effect and song goes through.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

inline constexpr int sampleRate = 22050;
// Partials above this are left out so that nothing folds back below the Nyquist frequency.
inline constexpr double highestPartialHz = 9800.0;

using Samples = std::vector<float>;

size_t secondsToSamples(double seconds);
double midiToHz(double midiNote);

// xorshift32: the same sequence on every machine, unlike the standard distributions.
struct Noise {
    uint32_t state = 0x9e3779b9u;
    float next();
};
Noise seededNoise(uint32_t seed);

// One sinusoid of a struck tone: frequency ratio to the fundamental, level, and the time in seconds in
// which it falls to 1/e.
struct Partial {
    double ratio;
    double level;
    double decay;
};

// A struck tone (bell, pluck, mallet): decaying partials with a short rise; length bounds its tail.
struct StrikeShape {
    std::span<const Partial> partials;
    double attack = 0.002;
    double length = 1.0;
    double release = 0.005;
};
void addStrike(Samples& out, double at, double hz, double amp, const StrikeShape& shape);

// A held tone (flute, pad, brass, bass): harmonic k + 1 at harmonics[k], with attack and release ramps,
// a vibrato that fades in, and a brightness that follows the envelope (0: fixed harmonics).
struct HoldShape {
    std::span<const double> harmonics;
    double attack = 0.05;
    double release = 0.2;
    double vibratoHz = 0.0;
    double vibratoCents = 0.0;
    double vibratoDelay = 0.2;
    double brightFollow = 0.0;
};
void addHold(Samples& out, double at, double duration, double hz, double amp, const HoldShape& shape);

// A sine whose pitch glides exponentially from hz0 to hz1, shaped by an attack and an exponential fall.
void addGlide(Samples& out, double at, double duration, double hz0, double hz1, double amp, double attack,
              double decay);

// White noise of the given length with a linear rise and an exponential fall.
Samples noiseBurst(uint32_t seed, double duration, double attack, double decay);

struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    float process(float x);
};
enum class FilterKind { LowPass, HighPass, BandPass };
Biquad makeFilter(FilterKind kind, double hz, double q);
void filterInPlace(Samples& s, FilterKind kind, double hz, double q);
// The burst through the filter, mixed in at the given second.
void addNoise(Samples& out, double at, Samples burst, FilterKind kind, double hz, double q, double gain);
// The centre glides exponentially from hz0 to hz1 over the buffer, so whooshes rise or fall.
void sweepFilterInPlace(Samples& s, FilterKind kind, double hz0, double hz1, double q);

// Wet signal of a small garden hall; size 0..1 sets the tail, damping 0..1 darkens it. The tail runs
// tailSeconds past the input.
Samples reverb(const Samples& dry, double size, double damping, double tailSeconds);

void mixInto(Samples& out, const Samples& in, size_t offset, double gain);
void scale(Samples& s, double gain);
double peakOf(const Samples& s);
// The loudest RMS over 50 ms windows: how loud a short effect feels.
double loudestWindowRms(const Samples& s);
double rmsOf(const Samples& s);

// Raised-cosine ramps at both ends, so no effect starts or stops with a click.
void fadeEdges(Samples& s, double fadeInSeconds, double fadeOutSeconds);
// Drops the quiet end (below threshold) but keeps a short ramp of it.
void trimTail(Samples& s, double threshold);
// Drops the quiet start (below threshold) but keeps 10 ms of it.
void trimLead(Samples& s, double threshold);
// Everything past loopLength is added onto the start, so a song that rewinds hears its own tail ring on.
void foldLoop(Samples& s, size_t loopLength);
// Gain so that the loudest window sits at targetRms, lowered where the peak would pass peakLimit.
void normaliseEffect(Samples& s, double targetRms, double peakLimit);
void normaliseSong(Samples& s, double targetRms, double peakLimit);
// A gentle soft knee above the threshold, for the rare chord that stacks up.
void softLimit(Samples& s, double threshold);
