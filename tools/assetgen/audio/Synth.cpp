/*
 * Sums tones, glides and noise into a caller's buffer, then filters, reverberates, trims and
 * levels the result. The add functions turn a start time into a sample offset, lengthen the buffer
 * with silence where needed and add to what is there, so notes may overlap and come in any order.
 * Filters and the hall start from silence on each call, so nothing carries over between calls and
 * equal input gives equal output. Levelling belongs at the end, since mixes, trims and fades
 * change the loudness it measures.
 */
#include "tools/assetgen/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;
constexpr double noteEndFade = 0.005;

void growTo(Samples& s, size_t size) {
    if (s.size() < size) {
        s.resize(size, 0.0f);
    }
}

// Linear rise over the attack and a short fall over the last samples of the note.
double edgeGain(size_t i, size_t n, size_t attackN, size_t endN) {
    // Both ramps multiply, so they may overlap on a short note. Sample 0 is silent; with attackN =
    // 44, sample 22 has gain 0.5.
    double g = 1.0;
    if (i < attackN) {
        g = static_cast<double>(i) / static_cast<double>(attackN);
    }
    // Compared as a sum because n - endN would wrap around in size_t if the fade were longer than
    // the note.
    if (i + endN > n) {
        g *= static_cast<double>(n - i) / static_cast<double>(endN);
    }
    return g;
}

// Level at both ends, so ramps join without a corner. The clamp lets callers pass times before the
// start (0) or past the end (1).
double smoothStep(double x) {
    const double t = std::clamp(x, 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

double holdEnvelope(double t, double duration, const HoldShape& shape) {
    const double rise = shape.attack > 0 ? smoothStep(t / shape.attack) : 1.0;
    if (t <= duration) {
        return rise;
    }
    // The rise keeps running during the release, so a note shorter than its attack does not jump:
    // with attack 0.05 and duration 0.02 the fall begins from 0.352. A zero release ends at once
    // instead of dividing by zero.
    const double fall = shape.release > 0 ? 1.0 - smoothStep((t - duration) / shape.release) : 0.0;
    return rise * fall;
}

// A comb with a damped feedback path and an allpass: the two cells of the hall.
struct Comb {
    std::vector<float> buffer;
    size_t index = 0;
    // The lowpassed feedback: each trip round the buffer loses more treble than bass.
    double store = 0;
    float process(float x, double feedback, double damping) {
        // The oldest sample is read before its slot is overwritten, which makes the delay exactly
        // the buffer's length; the buffer must not be empty.
        const float y = buffer[index];
        store = y * (1.0 - damping) + store * damping;
        buffer[index] = static_cast<float>(x + store * feedback);
        index = (index + 1) % buffer.size();
        return y;
    }
};

// Thickens the echoes: an impulse comes out at once with its sign flipped, again at full level one
// buffer length later, then halved on each further trip.
struct Allpass {
    std::vector<float> buffer;
    size_t index = 0;
    float process(float x) {
        const float held = buffer[index];
        buffer[index] = x + held * 0.5f;
        index = (index + 1) % buffer.size();
        return held - x;
    }
};

// Delays in samples, about 25 to 37 ms at this rate; they differ so the repeats spread out instead
// of piling up on one pitch. A new sample rate would need new lengths to keep the same times.
constexpr std::array<size_t, 8> combLengths = {558, 594, 638, 678, 711, 745, 778, 808};
constexpr std::array<size_t, 4> allpassLengths = {278, 220, 170, 112};
constexpr double reverbPreDelay = 0.018;

} // namespace

// Rounds to the nearest sample; negative times become 0, so a note placed before the start begins
// at the start.
size_t secondsToSamples(double seconds) {
    return seconds <= 0 ? 0 : static_cast<size_t>(std::lround(seconds * sampleRate));
}

double midiToHz(double midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0);
}

// The three shifts never turn a nonzero state into zero. The result lies in -1 to 1.
float Noise::next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(static_cast<double>(state) / 2147483648.0 - 1.0);
}

Noise seededNoise(uint32_t seed) {
    Noise n;
    n.state = seed * 2654435761u + 0x6d2b79f5u;
    // Zero is the one state the shifts cannot leave; every sample would then be -1.
    if (n.state == 0) {
        n.state = 1;
    }
    // The first draws are thrown away so that similar seeds have mixed their bits before a sample
    // is used.
    for (int i = 0; i < 8; ++i) {
        n.next();
    }
    return n;
}

void addStrike(Samples& out, double at, double hz, double amp, const StrikeShape& shape) {
    const size_t start = secondsToSamples(at);
    const size_t n = secondsToSamples(shape.length);
    growTo(out, start + n);
    const size_t attackN = std::max<size_t>(1, secondsToSamples(shape.attack));
    // Capped at n so that the whole fade fits inside the note.
    const size_t endN = std::min(n, std::max<size_t>(1, secondsToSamples(shape.release)));
    std::vector<double> edges(n);
    for (size_t i = 0; i < n; ++i) {
        edges[i] = edgeGain(i, n, attackN, endN);
    }
    // Each partial is a phasor that turns and shrinks by one complex factor per sample; the partials
    // run side by side so their chains overlap.
    struct Ring {
        double re, im, stepRe, stepIm;
        size_t audible;
    };
    std::vector<Ring> rings;
    for (const Partial& p : shape.partials) {
        const double f = hz * p.ratio;
        // A partial over the limit is dropped, not lowered: at 3000 Hz, ratio 3 stays (9000 Hz)
        // and ratio 4 (12000 Hz) goes.
        if (f >= highestPartialHz || f <= 0) {
            continue;
        }
        const double w = twoPi * f / sampleRate;
        // The loss per sample that multiplies up to 1/e after decay seconds, so decay must be
        // above zero.
        const double fall = std::exp(-1.0 / (p.decay * sampleRate));
        // Past 80 dB down a partial is inaudible; stopping there saves most of the work.
        rings.push_back(Ring{0.0, p.level * amp, fall * std::cos(w), fall * std::sin(w),
                             std::min(n, secondsToSamples(p.decay * 9.2))});
    }
    for (size_t i = 0; i < n; ++i) {
        double sum = 0.0;
        for (Ring& r : rings) {
            if (i < r.audible) {
                sum += r.re;
                // The new re waits in a local because the next line still needs the old one.
                const double re = r.re * r.stepRe - r.im * r.stepIm;
                r.im = r.re * r.stepIm + r.im * r.stepRe;
                r.re = re;
            }
        }
        out[start + i] += static_cast<float>(sum * edges[i]);
    }
}

void addHold(Samples& out, double at, double duration, double hz, double amp, const HoldShape& shape) {
    const size_t start = secondsToSamples(at);
    // The release comes after the duration, so the note occupies duration + release in the buffer.
    const size_t n = secondsToSamples(duration + shape.release);
    growTo(out, start + n);
    const double vibratoRatio = std::pow(2.0, shape.vibratoCents / 1200.0) - 1.0;
    size_t harmonics = 0;
    // Counts the harmonics that stay under the limit even at the top of the vibrato: a steady 1000
    // Hz keeps at most nine, as the tenth would be 10000 Hz.
    while (harmonics < shape.harmonics.size() &&
           hz * static_cast<double>(harmonics + 1) * (1.0 + vibratoRatio) < highestPartialHz) {
        ++harmonics;
    }
    // A steady pitch turns a phasor; a vibrato needs the phase itself.
    const double w = twoPi * hz / sampleRate;
    const double cw = std::cos(w), sw = std::sin(w);
    double phase = 0.0, c = 1.0, s = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double env = holdEnvelope(t, duration, shape);
        double f = hz;
        if (vibratoRatio > 0) {
            // No vibrato until vibratoDelay, then full depth 0.3 s later.
            const double depth = smoothStep((t - shape.vibratoDelay) / 0.3) * vibratoRatio;
            f *= 1.0 + depth * std::sin(twoPi * shape.vibratoHz * t);
            // With vibrato these replace the turned phasor on every sample, so the rotation at the
            // end of the loop matters only for steady notes.
            c = std::cos(phase);
            s = std::sin(phase);
            phase = std::fmod(phase + twoPi * f / sampleRate, twoPi);
        }
        // Quieter moments of the note are darker, as a breath or a lip would make them.
        const double brightStep = shape.brightFollow > 0 ? std::pow(env, shape.brightFollow) : 1.0;
        // Each harmonic's sine comes from the previous one by angle addition, with no further
        // calls to sin. The fundamental is never darkened; with brightFollow 1 and env 0.5 the
        // third harmonic gets an extra factor of 0.25.
        double ck = c, sk = s, sum = 0.0, bright = 1.0;
        for (size_t k = 0; k < harmonics; ++k) {
            sum += sk * shape.harmonics[k] * bright;
            bright *= brightStep;
            const double nc = ck * c - sk * s;
            sk = sk * c + ck * s;
            ck = nc;
        }
        out[start + i] += static_cast<float>(sum * env * amp);
        const double nc = c * cw - s * sw;
        s = s * cw + c * sw;
        c = nc;
        // Rounding slowly changes the phasor's length, and with it the loudness; every 1024
        // samples it is brought back to 1.
        if ((i & 1023) == 1023) {
            const double m = 1.0 / std::sqrt(c * c + s * s);
            c *= m;
            s *= m;
        }
    }
}

// Both frequencies must be above zero, as their ratio is raised to a power. The closing fade is 30
// percent of the glide, or 5 ms if that is longer: 0.12 s is 2646 samples, of which 793 fade.
void addGlide(Samples& out, double at, double duration, double hz0, double hz1, double amp, double attack,
              double decay) {
    const size_t start = secondsToSamples(at);
    const size_t n = secondsToSamples(duration);
    growTo(out, start + n);
    const size_t attackN = std::max<size_t>(1, secondsToSamples(attack));
    // Glides often stop while still sounding: the last third fades so the stop is never a click.
    const size_t endN = std::max<size_t>(1, std::max(n * 3 / 10, std::min(n, secondsToSamples(noteEndFade))));
    const double fall = std::exp(-1.0 / (decay * sampleRate));
    double phase = 0.0, g = amp;
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(n);
        // Equal times cover equal musical intervals: halfway from 700 to 1500 Hz the pitch is
        // about 1025 Hz. Past the limit the pitch stays level.
        const double f = std::min(hz0 * std::pow(hz1 / hz0, t), highestPartialHz);
        out[start + i] += static_cast<float>(std::sin(phase) * g * edgeGain(i, n, attackN, endN));
        // The phase is accumulated, so a changing pitch bends the wave without a jump.
        phase = std::fmod(phase + twoPi * f / sampleRate, twoPi);
        g *= fall;
    }
}

Samples noiseBurst(uint32_t seed, double duration, double attack, double decay) {
    Noise noise = seededNoise(seed);
    const size_t n = secondsToSamples(duration);
    const size_t attackN = std::max<size_t>(1, secondsToSamples(attack));
    const size_t endN = std::min(n, secondsToSamples(noteEndFade));
    const double fall = std::exp(-1.0 / (decay * sampleRate));
    Samples s(n);
    double g = 1.0;
    for (size_t i = 0; i < n; ++i) {
        s[i] = static_cast<float>(noise.next() * g * edgeGain(i, n, attackN, endN));
        // The fall waits for the attack to finish, unlike a glide, which decays from its first
        // sample.
        if (i >= attackN) {
            g *= fall;
        }
    }
    return s;
}

// The history lives in the object, so each signal needs its own filter, fed in order.
float Biquad::process(float x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return static_cast<float>(y);
}

Biquad makeFilter(FilterKind kind, double hz, double q) {
    // Keeps the frequency below Nyquist, where the formulas hold; q must be above zero.
    const double w = twoPi * std::clamp(hz, 10.0, sampleRate * 0.49) / sampleRate;
    const double cw = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    Biquad f;
    if (kind == FilterKind::LowPass) {
        f.b0 = (1.0 - cw) / 2.0;
        f.b1 = 1.0 - cw;
        f.b2 = f.b0;
    } else if (kind == FilterKind::HighPass) {
        f.b0 = (1.0 + cw) / 2.0;
        f.b1 = -(1.0 + cw);
        f.b2 = f.b0;
    } else {
        f.b0 = alpha;
        f.b1 = 0.0;
        f.b2 = -alpha;
    }
    // Dividing by a0 here spares process that factor on every sample.
    f.b0 /= a0;
    f.b1 /= a0;
    f.b2 /= a0;
    f.a1 = -2.0 * cw / a0;
    f.a2 = (1.0 - alpha) / a0;
    return f;
}

void filterInPlace(Samples& s, FilterKind kind, double hz, double q) {
    Biquad f = makeFilter(kind, hz, q);
    for (float& x : s) {
        x = f.process(x);
    }
}

void addNoise(Samples& out, double at, Samples burst, FilterKind kind, double hz, double q, double gain) {
    filterInPlace(burst, kind, hz, q);
    mixInto(out, burst, secondsToSamples(at), gain);
}

void sweepFilterInPlace(Samples& s, FilterKind kind, double hz0, double hz1, double q) {
    constexpr size_t block = 32;
    Biquad f;
    for (size_t i = 0; i < s.size(); ++i) {
        if (i % block == 0) {
            const double t = static_cast<double>(i) / static_cast<double>(std::max<size_t>(1, s.size()));
            const Biquad next = makeFilter(kind, hz0 * std::pow(hz1 / hz0, t), q);
            // Only the coefficients are replaced. Copying the whole filter would clear its history
            // and click every 32 samples.
            f.b0 = next.b0;
            f.b1 = next.b1;
            f.b2 = next.b2;
            f.a1 = next.a1;
            f.a2 = next.a2;
        }
        s[i] = f.process(s[i]);
    }
}

Samples reverb(const Samples& dry, double size, double damping, double tailSeconds) {
    std::vector<Comb> combs;
    for (const size_t length : combLengths) {
        combs.push_back(Comb{std::vector<float>(length, 0.0f)});
    }
    std::vector<Allpass> allpasses;
    for (const size_t length : allpassLengths) {
        allpasses.push_back(Allpass{std::vector<float>(length, 0.0f)});
    }
    // Runs from 0.7 to 0.98; staying under 1 makes the tail die away.
    const double feedback = 0.7 + 0.28 * std::clamp(size, 0.0, 1.0);
    const size_t delay = secondsToSamples(reverbPreDelay);
    const size_t n = dry.size() + delay + secondsToSamples(tailSeconds);
    Samples wet(n);
    for (size_t i = 0; i < n; ++i) {
        // The input is turned down because eight combs are summed. Outside the dry sound the combs
        // get silence and ring on.
        const float x = i >= delay && i - delay < dry.size() ? dry[i - delay] * 0.12f : 0.0f;
        float y = 0.0f;
        for (Comb& c : combs) {
            y += c.process(x, feedback, damping);
        }
        for (Allpass& a : allpasses) {
            y = a.process(y);
        }
        wet[i] = y;
    }
    return wet;
}

void mixInto(Samples& out, const Samples& in, size_t offset, double gain) {
    growTo(out, offset + in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        out[offset + i] += static_cast<float>(in[i] * gain);
    }
}

void scale(Samples& s, double gain) {
    for (float& x : s) {
        x = static_cast<float>(x * gain);
    }
}

double peakOf(const Samples& s) {
    double peak = 0.0;
    for (const float x : s) {
        peak = std::max(peak, static_cast<double>(std::fabs(x)));
    }
    return peak;
}

double loudestWindowRms(const Samples& s) {
    const size_t window = secondsToSamples(0.05);
    if (s.size() <= window) {
        return rmsOf(s);
    }
    double loudest = 0.0;
    // Windows of 1103 samples advance by a quarter, so a short burst is not missed by falling
    // across two of them.
    for (size_t from = 0; from + window <= s.size(); from += window / 4) {
        double sum = 0.0;
        for (size_t i = from; i < from + window; ++i) {
            sum += static_cast<double>(s[i]) * s[i];
        }
        loudest = std::max(loudest, std::sqrt(sum / static_cast<double>(window)));
    }
    return loudest;
}

double rmsOf(const Samples& s) {
    if (s.empty()) {
        return 0.0;
    }
    double sum = 0.0;
    for (const float x : s) {
        sum += static_cast<double>(x) * x;
    }
    return std::sqrt(sum / static_cast<double>(s.size()));
}

// The outermost samples become exactly 0. On a buffer shorter than both ramps they overlap and
// multiply.
void fadeEdges(Samples& s, double fadeInSeconds, double fadeOutSeconds) {
    const size_t in = std::min(s.size(), secondsToSamples(fadeInSeconds));
    const size_t out = std::min(s.size(), secondsToSamples(fadeOutSeconds));
    for (size_t i = 0; i < in; ++i) {
        s[i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / in));
    }
    for (size_t i = 0; i < out; ++i) {
        s[s.size() - 1 - i] *=
            static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / out));
    }
}

void trimTail(Samples& s, double threshold) {
    size_t last = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (std::fabs(s[i]) > threshold) {
            last = i;
        }
    }
    // Keeps 20 ms counted from the last loud sample and never lengthens the buffer; if nothing
    // passes the threshold, the first 20 ms remain.
    s.resize(std::min(s.size(), last + secondsToSamples(0.02)));
}

void trimLead(Samples& s, double threshold) {
    const auto first =
        std::find_if(s.begin(), s.end(), [threshold](float x) { return std::fabs(x) > threshold; });
    const size_t keep = secondsToSamples(0.01);
    const size_t from = static_cast<size_t>(first - s.begin());
    // Compared first because from - keep would wrap below zero. If nothing passes the threshold,
    // only the last 10 ms remain.
    s.erase(s.begin(), s.begin() + static_cast<long>(from > keep ? from - keep : 0));
}

void foldLoop(Samples& s, size_t loopLength) {
    growTo(s, loopLength);
    for (size_t i = loopLength; i < s.size(); ++i) {
        // A tail longer than the loop wraps repeatedly: with loopLength 1000, sample 2300 lands on
        // 300. loopLength must not be zero here.
        s[i % loopLength] += s[i];
    }
    s.resize(loopLength);
}

void normaliseEffect(Samples& s, double targetRms, double peakLimit) {
    const double loud = loudestWindowRms(s), peak = peakOf(s);
    if (loud <= 0 || peak <= 0) {
        return;
    }
    // The smaller gain wins: with loudest window 0.2, peak 1.6, target 0.14 and limit 0.8 it is
    // 0.5, not 0.7, and the effect stays quieter than its target. Silence is left alone above.
    scale(s, std::min(targetRms / loud, peakLimit / peak));
}

void normaliseSong(Samples& s, double targetRms, double peakLimit) {
    const double rms = rmsOf(s);
    if (rms <= 0) {
        return;
    }
    scale(s, targetRms / rms);
    softLimit(s, peakLimit * 0.75);
    const double peak = peakOf(s);
    // The soft limiter only holds peaks to 1, so a lower peakLimit can still be passed; this turns
    // the whole song down, slightly under targetRms.
    if (peak > peakLimit) {
        scale(s, peakLimit / peak);
    }
}

void softLimit(Samples& s, double threshold) {
    const double room = 1.0 - threshold;
    for (float& x : s) {
        const double a = std::fabs(x);
        if (a > threshold) {
            // Meets the straight part at the same slope and approaches 1: with threshold 0.6, an
            // input of 1.0 becomes about 0.905. The threshold must be below 1.
            const double limited = threshold + room * std::tanh((a - threshold) / room);
            x = static_cast<float>(std::copysign(limited, x));
        }
    }
}
