/*
 * Synthesises the game's short sound effects from code. Small helpers layer struck tones, glides,
 * filtered noise bursts and instrument notes into a buffer at times given in seconds, and one
 * maker function per effect starts a fresh buffer and calls them. The constant table near the end
 * ties each effect's name to its maker, loudness, share of reverb and longest length. A caller
 * takes an entry from soundDefinitions and hands it to renderSound, which runs the maker and then
 * does the reverb, trimming, fading and levelling. Makers share no changing state, and their
 * randomness comes from seeds fixed in the code, so they can run in any order.
 */
#include "tools/assetgen/audio/Sounds.h"

#include "tools/assetgen/audio/Instruments.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

namespace {

// The one peak value handed to normaliseEffect for every effect; only the loudness differs from
// entry to entry.
constexpr double effectPeak = 0.8;

double hzOf(double midi) {
    return midiToHz(midi);
}

// Callers choose the partials and the length, while the other two times in the shape are the same
// for every strike. The partials are copied into a named vector that lives until addStrike has
// returned, so the shape has a list to refer to for the whole call.
void strike(Samples& s, double at, double hz, double amp, std::initializer_list<Partial> partials,
            double length) {
    const std::vector<Partial> list(partials);
    const StrikeShape shape{list, 0.001, length, 0.01};
    addStrike(s, at, hz, amp, shape);
}

void noise(Samples& s, double at, uint32_t seed, double duration, double attack, double decay,
           FilterKind kind, double hz, double q, double amp) {
    addNoise(s, at, noiseBurst(seed, duration, attack, decay), kind, hz, q, amp);
}

// The burst is filtered in a buffer of its own and mixed in afterwards, so the moving filter never
// touches what s already holds. The start time becomes a sample index here, so it must not be
// negative.
void sweptNoise(Samples& s, double at, uint32_t seed, double duration, double attack, double decay,
                FilterKind kind, double hz0, double hz1, double q, double amp) {
    Samples burst = noiseBurst(seed, duration, attack, decay);
    sweepFilterInPlace(burst, kind, hz0, hz1, q);
    mixInto(s, burst, secondsToSamples(at), amp);
}

// Notes one after another at a fixed step.
void run(Samples& s, Instrument instrument, double at, double step, std::initializer_list<double> midis,
         double velocity, double length) {
    double t = at;
    for (const double m : midis) {
        instrument(s, t, length, hzOf(m), velocity);
        t += step;
    }
}

// Glints scattered over a time span, drawn from a scale.
void glitter(Samples& s, uint32_t seed, double from, double to, int count,
             std::initializer_list<double> scale, double velocity) {
    Noise n = seededNoise(seed);
    const std::vector<double> notes(scale);
    for (int i = 0; i < count; ++i) {
        // Draws are treated as lying between -1 and 1, and 0.5 + 0.5 * draw maps them to 0 to 1.
        // With a five-note scale a draw of 0.2 becomes 0.6, then 3.0, and picks the fourth note. A
        // draw of exactly 1 would give index 5, which the min below brings back to 4. Loudness
        // ends up between 0.6 and 1.0 of the velocity asked for.
        const double t = from + (to - from) * (0.5 + 0.5 * n.next());
        const size_t pick = static_cast<size_t>((0.5 + 0.5 * n.next()) * static_cast<double>(notes.size()));
        const double v = velocity * (0.6 + 0.4 * (0.5 + 0.5 * n.next()));
        glassChime(s, t, 0.2, hzOf(notes[std::min(pick, notes.size() - 1)]), v);
    }
}

// A small woody knock: the tap of a tile, a page edge, a tiny foot.
void knock(Samples& s, double at, double hz, double amp, uint32_t seed) {
    strike(s, at, hz, amp, {{1.0, 1.0, 0.025}, {2.57, 0.35, 0.012}, {4.2, 0.12, 0.006}}, 0.09);
    noise(s, at, seed, 0.012, 0.0005, 0.003, FilterKind::BandPass, hz * 2.5, 1.5, amp * 0.6);
}

// A rounded sine bubble that rises, the voice of potions and speech bubbles.
void bubble(Samples& s, double at, double hz0, double hz1, double duration, double amp) {
    addGlide(s, at, duration, hz0, hz1, amp, 0.004, duration * 0.45);
    addGlide(s, at, duration, hz0 * 2.0, hz1 * 2.0, amp * 0.15, 0.004, duration * 0.3);
}

Samples click() {
    Samples s;
    strike(s, 0.0, 1400.0, 0.5, {{1.0, 1.0, 0.03}, {2.71, 0.3, 0.012}, {0.5, 0.45, 0.035}}, 0.12);
    noise(s, 0.0, 11, 0.008, 0.0005, 0.002, FilterKind::BandPass, 3200.0, 1.2, 0.35);
    return s;
}

Samples fade() {
    Samples s;
    sweptNoise(s, 0.0, 21, 0.55, 0.2, 0.14, FilterKind::BandPass, 500.0, 2600.0, 1.4, 0.5);
    glassChime(s, 0.1, 0.3, hzOf(88), 0.22);
    glassChime(s, 0.19, 0.3, hzOf(95), 0.16);
    return s;
}

Samples tick() {
    Samples s;
    strike(s, 0.0, 2500.0, 0.4, {{1.0, 1.0, 0.012}, {2.0, 0.25, 0.006}, {0.5, 0.3, 0.015}}, 0.06);
    noise(s, 0.0, 31, 0.004, 0.0003, 0.0012, FilterKind::BandPass, 5000.0, 1.0, 0.2);
    return s;
}

// Two low notes falling by about three semitones, with 40 ms of silence between them: the first
// ends at 0.09 s and the second starts at 0.13 s.
Samples error() {
    Samples s;
    constexpr std::array<double, 5> hollow = {1.0, 0.05, 0.33, 0.03, 0.12};
    const HoldShape shape{hollow, 0.012, 0.06, 0.0, 0.0, 0.0, 1.0};
    addHold(s, 0.0, 0.09, 233.1, 0.45, shape);
    addHold(s, 0.13, 0.16, 196.0, 0.45, shape);
    // The low-pass works on the whole buffer, so it must come before the knock; the other way
    // round it would dull the knock's attack as well.
    filterInPlace(s, FilterKind::LowPass, 1600.0, 0.7);
    knock(s, 0.0, 300.0, 0.15, 41);
    return s;
}

Samples done() {
    Samples s;
    run(s, celesta, 0.0, 0.085, {79, 84, 88}, 0.8, 0.3);
    glassChime(s, 0.26, 0.6, hzOf(91), 0.55);
    harp(s, 0.0, 0.8, hzOf(60), 0.35);
    harp(s, 0.02, 0.8, hzOf(67), 0.3);
    return s;
}

Samples select() {
    Samples s;
    strike(s, 0.0, hzOf(81), 0.4, {{1.0, 1.0, 0.09}, {2.0, 0.25, 0.04}, {3.0, 0.08, 0.02}}, 0.3);
    glassChime(s, 0.0, 0.1, hzOf(93), 0.12);
    return s;
}

// The harp's four notes start within 54 ms, close enough to be heard as one strummed chord, while
// the chimes climb more slowly above the falling noise and the low thump.
Samples collapse() {
    Samples s;
    sweptNoise(s, 0.0, 61, 0.45, 0.02, 0.13, FilterKind::BandPass, 3200.0, 500.0, 1.0, 0.35);
    run(s, harp, 0.0, 0.018, {60, 67, 72, 76}, 0.6, 0.5);
    run(s, glassChime, 0.05, 0.045, {84, 88, 91, 96}, 0.5, 0.3);
    addGlide(s, 0.0, 0.18, 140.0, 70.0, 0.25, 0.002, 0.06);
    return s;
}

// Three falling notes, B, G and E, over a held E and G, which makes an E minor chord. The first
// two are shorter than the 0.2 s between starts and so stay separate; the last is held.
Samples nmm() {
    Samples s;
    ocarina(s, 0.0, 0.16, hzOf(71), 0.8);
    ocarina(s, 0.2, 0.16, hzOf(67), 0.75);
    ocarina(s, 0.4, 0.45, hzOf(64), 0.7);
    pad(s, 0.0, 0.7, hzOf(52), 0.5);
    pad(s, 0.0, 0.7, hzOf(55), 0.45);
    return s;
}

Samples metal() {
    Samples s;
    strike(s, 0.0, 620.0, 0.5,
           {{1.0, 1.0, 0.5},
            {2.16, 0.6, 0.35},
            {3.48, 0.45, 0.25},
            {4.61, 0.3, 0.18},
            {5.93, 0.22, 0.12},
            {7.3, 0.15, 0.08},
            {8.7, 0.1, 0.06}},
           0.9);
    noise(s, 0.0, 71, 0.1, 0.0005, 0.025, FilterKind::HighPass, 3000.0, 0.7, 0.35);
    glitter(s, 72, 0.05, 0.3, 5, {91, 94, 96, 98, 100}, 0.25);
    return s;
}

// Two noise bursts 35 ms apart make the split, and the three knocks after it get quieter (0.22,
// 0.15, 0.1) like pieces falling away.
Samples wooden() {
    Samples s;
    noise(s, 0.0, 81, 0.04, 0.0005, 0.008, FilterKind::BandPass, 1200.0, 1.4, 0.8);
    noise(s, 0.035, 82, 0.03, 0.0005, 0.006, FilterKind::BandPass, 1700.0, 1.4, 0.5);
    strike(s, 0.0, 480.0, 0.45, {{1.0, 1.0, 0.06}, {2.57, 0.5, 0.03}, {4.2, 0.2, 0.015}}, 0.2);
    knock(s, 0.09, 760.0, 0.22, 83);
    knock(s, 0.15, 910.0, 0.15, 84);
    knock(s, 0.22, 680.0, 0.1, 85);
    return s;
}

Samples power() {
    Samples s;
    addGlide(s, 0.0, 0.4, 300.0, 1200.0, 0.2, 0.05, 0.2);
    sweptNoise(s, 0.0, 91, 0.6, 0.12, 0.18, FilterKind::BandPass, 800.0, 4000.0, 1.0, 0.3);
    run(s, celesta, 0.08, 0.05, {74, 78, 81, 86}, 0.6, 0.3);
    glitter(s, 92, 0.2, 0.6, 8, {86, 90, 93, 98}, 0.35);
    return s;
}

Samples powerTick() {
    Samples s;
    strike(s, 0.0, 900.0, 0.45, {{1.0, 1.0, 0.03}, {2.4, 0.25, 0.012}, {0.5, 0.2, 0.03}}, 0.1);
    return s;
}

// The second chime is five semitones above the first and is doubled an octave lower by the celesta
// at the same moment; the glints start only after both have sounded.
Samples colbut() {
    Samples s;
    glassChime(s, 0.0, 0.4, hzOf(95), 0.6);
    glassChime(s, 0.08, 0.6, hzOf(100), 0.65);
    celesta(s, 0.08, 0.6, hzOf(88), 0.35);
    glitter(s, 101, 0.15, 0.55, 6, {96, 100, 103, 107}, 0.2);
    return s;
}

Samples puff() {
    Samples s;
    sweptNoise(s, 0.0, 111, 0.38, 0.012, 0.09, FilterKind::LowPass, 2600.0, 300.0, 0.7, 0.9);
    addGlide(s, 0.0, 0.2, 160.0, 60.0, 0.3, 0.003, 0.06);
    return s;
}

// The ice gives way: a short crunch of frost and a scatter of small cracks, each with a rise of its own
// so that none of them clicks.
Samples iceCrack() {
    Samples s;
    noise(s, 0.004, 121, 0.14, 0.006, 0.04, FilterKind::BandPass, 2400.0, 0.8, 0.5);
    Noise n = seededNoise(122);
    for (int i = 0; i < 14; ++i) {
        // The power of 1.6 crowds the cracks towards the start: a middling draw of 0 gives 0.5,
        // then about 0.33, so the crack falls near 0.12 s instead of the 0.175 s an even spread
        // would give.
        const double t = 0.01 + 0.33 * std::pow(0.5 + 0.5 * n.next(), 1.6);
        const double hz = 3000.0 + 3000.0 * (0.5 + 0.5 * n.next());
        // Each crack has a seed of its own, otherwise the same burst would be heard fourteen
        // times. Only one draw stands among the arguments, because C++ does not fix the order in
        // which arguments are evaluated; with two, the result could differ between compilers.
        noise(s, t, 130 + i, 0.02, 0.002, 0.005, FilterKind::BandPass, hz, 1.5, 0.18 + 0.1 * n.next());
    }
    glitter(s, 123, 0.02, 0.3, 5, {93, 96, 98, 100, 103}, 0.2);
    return s;
}

Samples flash() {
    Samples s;
    noise(s, 0.0, 141, 0.4, 0.03, 0.12, FilterKind::HighPass, 4000.0, 0.7, 0.4);
    addGlide(s, 0.0, 0.3, 2000.0, 4000.0, 0.05, 0.03, 0.1);
    glassChime(s, 0.0, 0.4, hzOf(88), 0.45);
    glassChime(s, 0.0, 0.4, hzOf(95), 0.35);
    return s;
}

Samples ting() {
    Samples s;
    glassChime(s, 0.0, 0.9, hzOf(93), 0.7);
    celesta(s, 0.0, 0.9, hzOf(81), 0.3);
    return s;
}

// Fifteen bubbles about 90 ms apart climb from 300 to 900 Hz by equal ratios, so the steps sound
// even: the eighth, halfway, is near 520 Hz before its jitter of up to 8%. The last starts at
// about 1.26 s, just before the closing celesta note at 1.3 s.
Samples fill() {
    Samples s;
    Noise n = seededNoise(151);
    for (int i = 0; i < 15; ++i) {
        const double t = 0.09 * i + 0.02 * n.next();
        const double hz = 300.0 * std::pow(3.0, i / 14.0) * (1.0 + 0.08 * n.next());
        // The first bubble sits at time 0, so its jitter can fall before the start of the buffer;
        // the max keeps it at 0.
        bubble(s, std::max(0.0, t), hz, hz * 1.7, 0.05 + 0.015 * n.next(), 0.35);
    }
    sweptNoise(s, 0.0, 152, 1.35, 0.3, 1.0, FilterKind::BandPass, 400.0, 1400.0, 2.0, 0.08);
    celesta(s, 1.3, 0.4, hzOf(86), 0.4);
    return s;
}

Samples fall() {
    Samples s;
    strike(s, 0.0, 700.0, 0.4, {{1.0, 1.0, 0.012}, {2.2, 0.3, 0.006}}, 0.05);
    addGlide(s, 0.0, 0.045, 520.0, 360.0, 0.12, 0.001, 0.012);
    return s;
}

Samples land() {
    Samples s;
    addGlide(s, 0.0, 0.2, 180.0, 70.0, 0.5, 0.002, 0.05);
    knock(s, 0.0, 420.0, 0.3, 161);
    noise(s, 0.0, 162, 0.05, 0.001, 0.012, FilterKind::LowPass, 900.0, 0.7, 0.25);
    return s;
}

Samples arrow() {
    Samples s;
    run(s, glassChime, 0.0, 0.06, {96, 93, 88}, 0.4, 0.2);
    return s;
}

Samples freeze() {
    Samples s;
    sweptNoise(s, 0.0, 171, 0.9, 0.3, 0.35, FilterKind::BandPass, 8000.0, 2500.0, 1.5, 0.35);
    run(s, glassChime, 0.05, 0.09, {95, 90, 86, 81}, 0.4, 0.3);
    // Doubles the run's first chime at the same moment but 0.6% higher. Near 1975 Hz that is about
    // 12 Hz apart, so the two beat against each other and shimmer.
    glassChime(s, 0.05, 0.3, hzOf(95) * 1.006, 0.25);
    Noise n = seededNoise(172);
    // Ten tiny ticks, 60 ms apart with up to 15 ms of jitter either way, which is too little for
    // two of them to swap places.
    for (int i = 0; i < 10; ++i) {
        const double t = 0.2 + 0.06 * i + 0.015 * n.next();
        noise(s, t, 175 + i, 0.006, 0.0003, 0.0012, FilterKind::BandPass, 6000.0 + 1500.0 * n.next(), 2.5,
              0.2);
    }
    return s;
}

// The rising D major run starts its last note at 0.35 s over a pad of the same chord; the two
// chimes at 0.42 s answer it, and the glints trail off from there.
Samples spell() {
    Samples s;
    sweptNoise(s, 0.0, 181, 0.7, 0.3, 0.25, FilterKind::BandPass, 400.0, 4000.0, 1.2, 0.3);
    run(s, celesta, 0.05, 0.06, {62, 66, 69, 74, 78, 81}, 0.6, 0.4);
    pad(s, 0.0, 0.5, hzOf(62), 0.6);
    pad(s, 0.0, 0.5, hzOf(66), 0.5);
    pad(s, 0.0, 0.5, hzOf(69), 0.5);
    glassChime(s, 0.42, 0.6, hzOf(86), 0.5);
    glassChime(s, 0.42, 0.6, hzOf(93), 0.4);
    glitter(s, 182, 0.45, 0.9, 8, {86, 90, 93, 98}, 0.25);
    return s;
}

Samples shuffle() {
    Samples s;
    sweptNoise(s, 0.0, 191, 0.18, 0.05, 0.05, FilterKind::BandPass, 1500.0, 5000.0, 1.5, 0.6);
    knock(s, 0.1, 1100.0, 0.2, 192);
    return s;
}

Samples hoover() {
    Samples s;
    // This soft is a list of tone levels local to the function and has nothing to do with the
    // loudness of the same name used in the table.
    constexpr std::array<double, 2> soft = {1.0, 0.18};
    const HoldShape shape{soft, 0.06, 0.2, 8.0, 30.0, 0.0, 0.0};
    addHold(s, 0.0, 0.22, 1318.5, 0.2, shape);
    addHold(s, 0.0, 0.22, 659.3, 0.08, shape);
    glassChime(s, 0.0, 0.2, hzOf(100), 0.06);
    return s;
}

// Two bites 0.11 s apart, each a dull noise, a falling glide and a knock 30 ms later. The second
// glide starts lower, at 380 instead of 420 Hz, so the bites are not identical.
Samples critEat() {
    Samples s;
    for (int i = 0; i < 2; ++i) {
        const double t = 0.11 * i;
        noise(s, t, 201 + i, 0.05, 0.001, 0.014, FilterKind::LowPass, 1300.0, 0.8, 0.5);
        addGlide(s, t, 0.07, 420.0 - 40.0 * i, 250.0, 0.35, 0.002, 0.03);
        knock(s, t + 0.03, 600.0, 0.12, 205 + i);
    }
    return s;
}

// The six steps alternate between 1000 and 1090 Hz like two feet, and each has 0.8 of the level
// before it, so the last is at about a third of the first (0.098 against 0.3).
Samples critGo() {
    Samples s;
    for (int i = 0; i < 6; ++i) {
        knock(s, 0.07 * i, 1000.0 + 90.0 * (i % 2), 0.3 * std::pow(0.8, i), 211 + i);
    }
    // A slide whistle going away with the critter.
    addGlide(s, 0.05, 0.42, 1200.0, 500.0, 0.18, 0.03, 0.3);
    return s;
}

// The same falling call twice, the second 1.19 times higher, about three semitones: 270 to 165 Hz
// becomes roughly 321 to 196 Hz. The quieter glide keeps an octave above the main one both times.
Samples kumkum() {
    Samples s;
    for (int i = 0; i < 2; ++i) {
        const double t = 0.16 * i;
        const double up = 1.0 + 0.19 * i;
        addGlide(s, t, 0.16, 270.0 * up, 165.0 * up, 0.45, 0.003, 0.07);
        addGlide(s, t, 0.12, 540.0 * up, 330.0 * up, 0.12, 0.003, 0.04);
        noise(s, t, 221 + i, 0.02, 0.002, 0.005, FilterKind::LowPass, 800.0, 0.7, 0.2);
    }
    return s;
}

Samples brollIni() {
    Samples s;
    sweptNoise(s, 0.0, 231, 1.1, 0.7, 0.3, FilterKind::BandPass, 300.0, 3000.0, 1.3, 0.25);
    run(s, harp, 0.0, 0.06, {62, 64, 66, 69, 71, 74, 76, 78, 81, 83, 86}, 0.45, 0.3);
    glassChime(s, 0.7, 0.6, hzOf(93), 0.45);
    return s;
}

// Forty notes 55 ms apart, celesta and chime by turns, run over the scale in waves. The sweep
// noise lies under all of them, and the last note starts at about 2.15 s.
Samples broll() {
    Samples s;
    constexpr std::array<double, 11> scale = {74, 76, 78, 81, 83, 86, 88, 90, 93, 95, 98};
    for (int i = 0; i < 40; ++i) {
        // A raised cosine with a period of 26 notes: 0 at note 0, 1 at note 13, 0 again at note 26
        // and 1 at note 39. The run therefore goes up, down and up again, ending on the highest
        // note. Since wave stays within 0 to 1, the rounded index stays within 0 to 10.
        const double wave = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / 26.0);
        const size_t pick = static_cast<size_t>(std::lround(wave * (scale.size() - 1)));
        const double v = 0.3 + 0.2 * std::sin(i * 0.7) * std::sin(i * 0.7);
        (i % 2 == 0 ? celesta : glassChime)(s, 0.055 * i, 0.2, hzOf(scale[pick]), v);
    }
    sweptNoise(s, 0.0, 241, 2.3, 0.6, 1.2, FilterKind::BandPass, 1200.0, 3500.0, 1.0, 0.12);
    return s;
}

// Pages riffle as the book opens, over the thump of its cover.
Samples sbook1() {
    Samples s;
    Noise n = seededNoise(251);
    // Each page lasts 60 ms but the next starts after about 22 ms, so they overlap into one
    // riffle. The level falls from 0.35 to about 0.15 by the last page and never reaches zero. As
    // in fill(), jitter on the first page could go below time 0, hence the max.
    for (int i = 0; i < 18; ++i) {
        const double t = 0.022 * i + 0.006 * n.next();
        noise(s, std::max(0.0, t), 252 + i, 0.06, 0.004, 0.025, FilterKind::BandPass,
              2400.0 + 600.0 * n.next(), 0.8, 0.35 * (1.0 - i / 30.0));
    }
    addGlide(s, 0.0, 0.15, 120.0, 70.0, 0.3, 0.003, 0.05);
    return s;
}

Samples sbook2() {
    Samples s;
    addGlide(s, 0.0, 0.18, 140.0, 60.0, 0.45, 0.003, 0.05);
    noise(s, 0.0, 261, 0.07, 0.001, 0.018, FilterKind::LowPass, 800.0, 0.7, 0.4);
    noise(s, 0.02, 262, 0.06, 0.004, 0.015, FilterKind::BandPass, 2600.0, 0.8, 0.2);
    return s;
}

Samples spellHoov() {
    Samples s;
    glassChime(s, 0.0, 0.3, hzOf(93), 0.4);
    glassChime(s, 0.045, 0.3, hzOf(100), 0.3);
    noise(s, 0.0, 271, 0.2, 0.04, 0.05, FilterKind::HighPass, 6000.0, 0.7, 0.08);
    return s;
}

Samples play() {
    Samples s;
    bubble(s, 0.0, 600.0, 900.0, 0.08, 0.35);
    celesta(s, 0.03, 0.2, hzOf(88), 0.25);
    return s;
}

Samples tut() {
    Samples s;
    celesta(s, 0.0, 0.4, hzOf(79), 0.6);
    celesta(s, 0.14, 0.6, hzOf(86), 0.65);
    glassChime(s, 0.14, 0.6, hzOf(98), 0.12);
    return s;
}

Samples start() {
    Samples s;
    run(s, harp, 0.0, 0.1, {72, 76, 79}, 0.55, 0.4);
    run(s, celesta, 0.0, 0.1, {72, 76, 79, 84}, 0.5, 0.4);
    glassChime(s, 0.3, 0.6, hzOf(96), 0.3);
    return s;
}

Samples bubbleOpen() {
    Samples s;
    bubble(s, 0.0, 300.0, 900.0, 0.14, 0.5);
    noise(s, 0.0, 291, 0.015, 0.002, 0.004, FilterKind::LowPass, 1500.0, 0.7, 0.15);
    return s;
}

// The opening bubble turned round: the same two pitches in reverse, with the small noise moved
// from the start to 0.1 s, near the end of the glide.
Samples bubbleClose() {
    Samples s;
    bubble(s, 0.0, 900.0, 300.0, 0.14, 0.5);
    noise(s, 0.1, 301, 0.015, 0.002, 0.004, FilterKind::LowPass, 1200.0, 0.7, 0.12);
    return s;
}

Samples appear() {
    Samples s;
    sweptNoise(s, 0.0, 311, 0.45, 0.02, 0.12, FilterKind::LowPass, 3000.0, 400.0, 0.7, 0.6);
    run(s, glassChime, 0.05, 0.05, {81, 86, 88, 93, 98}, 0.35, 0.2);
    addGlide(s, 0.0, 0.3, 90.0, 180.0, 0.2, 0.05, 0.15);
    return s;
}

Samples orb() {
    Samples s;
    celesta(s, 0.0, 0.4, hzOf(74), 0.6);
    celesta(s, 0.0, 0.4, hzOf(69), 0.4);
    glassChime(s, 0.0, 0.3, hzOf(86), 0.15);
    return s;
}

Samples sandfill() {
    // The buffer gets its full two seconds at once because the grains are written straight into
    // its samples; the other makers start empty and let what they add give the length.
    Samples s(secondsToSamples(2.0), 0.0f);
    Noise n = seededNoise(321);
    // Most samples stay zero; only a draw above 0.92 makes a grain. The grain's value is a second
    // draw, so it can have either sign and any size. Reusing the first draw would make every grain
    // positive and at least 0.55.
    for (float& x : s) {
        // Sparse grains: a trickle, not a hiss.
        x = n.next() > 0.92f ? 0.6f * n.next() : 0.0f;
    }
    filterInPlace(s, FilterKind::BandPass, 3200.0, 1.2);
    filterInPlace(s, FilterKind::LowPass, 6000.0, 0.7);
    Samples hiss = noiseBurst(322, 2.0, 0.3, 4.0);
    filterInPlace(hiss, FilterKind::LowPass, 2500.0, 0.7);
    mixInto(s, hiss, 0, 0.03);
    // The slow fade-in must come before the chime is added, or it would swallow the chime's attack
    // at time 0.
    fadeEdges(s, 0.25, 0.6);
    glassChime(s, 0.0, 0.4, hzOf(86), 0.1);
    return s;
}

// A held D major chord, its noise swelling under it, with one chime at 0.6 s. shortfade() has the
// same idea in under half the time and with a single note in place of the chord.
Samples longfade() {
    Samples s;
    for (const double m : {62.0, 66.0, 69.0, 74.0}) {
        pad(s, 0.0, 0.7, hzOf(m), 0.55);
    }
    sweptNoise(s, 0.0, 331, 1.1, 0.5, 0.4, FilterKind::BandPass, 600.0, 2200.0, 1.0, 0.2);
    glassChime(s, 0.6, 0.5, hzOf(93), 0.2);
    return s;
}

Samples shortfade() {
    Samples s;
    sweptNoise(s, 0.0, 341, 0.45, 0.15, 0.12, FilterKind::BandPass, 700.0, 2400.0, 1.2, 0.35);
    celesta(s, 0.1, 0.3, hzOf(81), 0.35);
    return s;
}

Samples score() {
    Samples s;
    strike(s, 0.0, 2350.0, 0.4, {{1.0, 1.0, 0.025}, {2.76, 0.25, 0.01}}, 0.07);
    return s;
}

Samples diamapp() {
    Samples s;
    run(s, glassChime, 0.0, 0.05, {81, 83, 86, 88, 90, 93, 95, 98, 100, 102}, 0.35, 0.2);
    noise(s, 0.0, 351, 0.6, 0.2, 0.2, FilterKind::HighPass, 5000.0, 0.7, 0.1);
    return s;
}

Samples diamond() {
    Samples s;
    glassChime(s, 0.0, 0.4, hzOf(88), 0.6);
    glassChime(s, 0.07, 0.4, hzOf(95), 0.6);
    celesta(s, 0.07, 0.4, hzOf(83), 0.3);
    return s;
}

Samples tile() {
    Samples s;
    strike(s, 0.0, 520.0, 0.45, {{1.0, 1.0, 0.03}, {2.3, 0.4, 0.015}, {3.9, 0.2, 0.008}}, 0.08);
    noise(s, 0.0, 361, 0.006, 0.0005, 0.0015, FilterKind::BandPass, 1500.0, 1.2, 0.2);
    return s;
}

Samples menuBut() {
    Samples s;
    pizzicato(s, 0.0, 0.3, hzOf(76), 0.6);
    celesta(s, 0.0, 0.3, hzOf(83), 0.15);
    return s;
}

// The loudness steps used by the table and passed on to normaliseEffect. The loudest is 2.5 times
// the quietest, about 8 dB. Because the level is set there, the amplitudes inside a maker mainly
// balance its layers against each other.
constexpr double quiet = 0.06;
constexpr double soft = 0.085;
constexpr double medium = 0.115;
constexpr double bright = 0.15;

// After the maker, each row gives the loudness, the share of reverb mixed in and the longest
// length in seconds. The array size must be changed along with the rows: too many rows do not
// compile, while too few leave empty entries at the end, with no maker to call.
constexpr std::array<SoundDefinition, 48> sounds = {{
    {"click", "button press, Esc, skip", click, soft, 0.05, 0.15},
    {"fade", "a dialog opens or closes", fade, soft, 0.2, 0.7},
    {"tick", "check box or list selection", tick, quiet, 0.03, 0.08},
    {"error", "refused input", error, soft, 0.08, 0.4},
    {"done", "a requirement completes, a trophy appears", done, bright, 0.3, 1.3},
    {"select", "the chain changes", select, soft, 0.12, 0.35},
    {"collapse", "a chain is collected", collapse, bright, 0.25, 1.2},
    {"nmm", "no move is left", nmm, medium, 0.25, 1.2},
    {"metal", "a metal shield breaks", metal, medium, 0.15, 0.9},
    {"wooden", "a wooden shield breaks", wooden, medium, 0.1, 0.45},
    {"power", "a marker's effect fires", power, medium, 0.3, 1.2},
    {"power_tick", "a marker in its last turn blinks off", powerTick, quiet, 0.08, 0.12},
    {"colbut", "a treasure is made", colbut, medium, 0.25, 1.0},
    {"puff", "a puff of magic smoke", puff, medium, 0.12, 0.5},
    {"ice_crack", "frozen tiles thaw", iceCrack, medium, 0.15, 0.6},
    {"flash", "a requirement is revealed, a flash of light", flash, medium, 0.25, 0.8},
    {"ting", "markers are placed, a reward is applied", ting, medium, 0.25, 1.2},
    {"fill", "the potion fills", fill, medium, 0.2, 1.5},
    {"fall", "a slide step", fall, quiet, 0.03, 0.06},
    {"land", "the slide has landed", land, soft, 0.08, 0.3},
    {"arrow", "a sparkle arrow points", arrow, quiet, 0.25, 0.6},
    {"freeze", "components start freezing", freeze, medium, 0.25, 1.2},
    {"spell", "a spell is cast", spell, bright, 0.35, 1.5},
    {"shuffle", "tiles are reshuffled", shuffle, quiet, 0.12, 0.25},
    {"hoover", "a Swap pick waits", hoover, soft, 0.2, 0.45},
    {"crit_eat", "the critter eats a tile", critEat, medium, 0.08, 0.3},
    {"crit_go", "the critter walks off the board", critGo, soft, 0.12, 0.7},
    {"kumkum", "the critter arrives or lands", kumkum, medium, 0.1, 0.45},
    {"broll_ini", "the intro sweep starts", brollIni, medium, 0.3, 1.4},
    {"broll", "the end-of-level board sweep", broll, medium, 0.3, 2.5},
    {"sbook1", "the spell book opens or closes", sbook1, medium, 0.1, 0.5},
    {"sbook2", "the spell book's cover settles", sbook2, soft, 0.1, 0.35},
    {"spell_hoov", "the pointer moves onto a spell", spellHoov, quiet, 0.25, 0.5},
    {"play", "a bubble or map button is hovered", play, soft, 0.15, 0.25},
    {"tut", "a tip arrives", tut, medium, 0.25, 0.9},
    {"start", "a round starts", start, medium, 0.25, 1.0},
    {"bubble", "the speech bubble opens", bubbleOpen, soft, 0.1, 0.22},
    {"bubble_close", "the speech bubble closes", bubbleClose, soft, 0.1, 0.22},
    {"appear", "the imp arrives, rises or sinks", appear, medium, 0.2, 0.9},
    {"orb", "a potion warning lamp lights", orb, soft, 0.2, 0.45},
    {"sandfill", "the sand glass fills", sandfill, quiet, 0.1, 2.0},
    {"longfade", "result panels fade slowly", longfade, soft, 0.3, 1.5},
    {"shortfade", "result panels fade quickly", shortfade, soft, 0.25, 0.7},
    {"score", "a count-up tick", score, quiet, 0.05, 0.07},
    {"diamapp", "maze diamonds appear", diamapp, medium, 0.25, 1.0},
    {"diamond", "a diamond is taken", diamond, medium, 0.25, 0.7},
    {"tile", "a maze reveal tick", tile, quiet, 0.08, 0.09},
    {"menu_but", "a main menu button is hovered", menuBut, soft, 0.15, 0.35},
}};

} // namespace

// The span refers to a constant array that lives as long as the program, so callers may keep it.
std::span<const SoundDefinition> soundDefinitions() {
    return sounds;
}

// The order of steps matters. Reverb comes first so that its tail is trimmed and cut with the
// rest, the fade needs the final length, and levelling comes last because cutting and fading both
// change how loud the result is.
Samples renderSound(const SoundDefinition& sound) {
    Samples s = sound.make();
    if (sound.hall > 0) {
        // The reverb is made from the dry sound into a buffer of its own and then added on top, so
        // the dry part keeps its level and hall sets only how much room is heard. A hall of 0
        // skips the work.
        const Samples wet = reverb(s, 0.3, 0.45, 0.8);
        mixInto(s, wet, 0, sound.hall);
    }
    // Everything after the last sound above 1% of the peak (40 dB down) goes before the length is
    // compared, so an inaudible tail does not count as a cut and bring on the long fade.
    trimTail(s, peakOf(s) * 0.01);
    const size_t longest = secondsToSamples(sound.length);
    const bool cut = s.size() > longest;
    // The min lets this shorten the sound but never pad it with silence.
    s.resize(std::min(s.size(), longest));
    const double seconds = static_cast<double>(s.size()) / sampleRate;
    // A cut ring fades over its last stretch so that it seems to die away by itself.
    fadeEdges(s, 0.001, cut ? 0.4 * seconds : std::min(0.03, 0.2 * seconds));
    normaliseEffect(s, sound.loudness, effectPeak);
    return s;
}
