#include "tools/assetgen/audio/Singing.h"

#include "tools/assetgen/audio/Speech.h"

#include <rubberband/RubberBandStretcher.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <string>

namespace {

// Analysis frames: 30 ms windows every 5 ms.
constexpr size_t hop = 110;
constexpr size_t window = 662;
// A frame is voiced when it repeats itself this closely one period later.
constexpr double voicedCorrelation = 0.75;
// Pitches are looked for within this factor of the one expected, which keeps out octave errors.
constexpr double pitchSearch = 1.4;
constexpr size_t shortestVoicedFrames = 5;
// A vowel's frames are voiced and at least this share of the word's loudest.
constexpr double vowelShare = 0.25;
// A syllable whose even-pitched speech drifts further than this, or that lands further than this from
// its note once tuned, is not sung cleanly enough.
constexpr double spokenSpreadCents = 40.0;
constexpr double tunedCents = 20.0;
// Once tuned, the vowel repeats this closely one period later through most of its note.
constexpr double clearCorrelation = 0.88;
constexpr double clearShare = 0.7;
constexpr double clearWithinSeconds = 0.04;
constexpr double longestOnsetSeconds = 0.08;
constexpr double vowelLoudness = 0.26;

// At an even pitch the speech program's voice speaks about 94 Hz at its pitch setting 0, 160 Hz at 50
// and 290 Hz at 99: the nearest it comes to the wanted pitch, and its setting.
constexpr double speechLowHz = 94.0, speechMiddleHz = 160.0, speechHighHz = 290.0;

double speechHzNear(double hz) {
    return std::clamp(hz, speechLowHz, speechHighHz);
}

int speechPitchFor(double hz) {
    const double octaves = std::log2(speechHzNear(hz) / speechLowHz);
    const double lowOctaves = std::log2(speechMiddleHz / speechLowHz);
    const double p = octaves <= lowOctaves
                         ? 50.0 * octaves / lowOctaves
                         : 50.0 + 49.0 * (octaves - lowOctaves) / std::log2(speechHighHz / speechMiddleHz);
    return static_cast<int>(std::lround(p));
}

struct Frame {
    double rms;
    double hz;      // 0 where unvoiced
    double clarity; // how closely it repeats one period later
};

double correlationAt(const Samples& s, size_t from, size_t lag) {
    double xy = 0, xx = 0, yy = 0;
    for (size_t i = 0; i < window; ++i) {
        const double x = s[from + i], y = s[from + i + lag];
        xy += x * y;
        xx += x * x;
        yy += y * y;
    }
    return xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0.0;
}

// Loudness and pitch frame by frame, by normalised autocorrelation near the expected pitch.
std::vector<Frame> framesOf(const Samples& s, double expectedHz) {
    const auto shortest = static_cast<size_t>(std::floor(sampleRate / (expectedHz * pitchSearch)));
    const auto longest = static_cast<size_t>(std::ceil(sampleRate * pitchSearch / expectedHz));
    std::vector<Frame> frames;
    for (size_t from = 0; from + window + longest + 1 < s.size(); from += hop) {
        double energy = 0;
        for (size_t i = 0; i < window; ++i) {
            energy += static_cast<double>(s[from + i]) * s[from + i];
        }
        size_t best = shortest;
        std::vector<double> c(longest + 2, 0.0);
        for (size_t lag = shortest - 1; lag <= longest + 1; ++lag) {
            c[lag] = correlationAt(s, from, lag);
        }
        for (size_t lag = shortest; lag <= longest; ++lag) {
            best = c[lag] > c[best] ? lag : best;
        }
        const double curve = c[best - 1] - 2 * c[best] + c[best + 1];
        const double offset = curve < 0 ? 0.5 * (c[best - 1] - c[best + 1]) / curve : 0.0;
        const bool voiced = c[best] >= voicedCorrelation && best > shortest && best < longest;
        frames.push_back({std::sqrt(energy / window), voiced ? sampleRate / (best + offset) : 0.0, c[best]});
    }
    return frames;
}

size_t frameCentre(size_t frame) {
    return frame * hop + window / 2;
}

double cents(double hz, double reference) {
    return 1200.0 * std::log2(hz / reference);
}

// The voiced pitches of the frames, sorted.
std::vector<double> voicedPitches(const std::vector<Frame>& frames, size_t from, size_t to) {
    std::vector<double> hz;
    for (size_t i = from; i < std::min(to, frames.size()); ++i) {
        if (frames[i].hz > 0) {
            hz.push_back(frames[i].hz);
        }
    }
    std::sort(hz.begin(), hz.end());
    return hz;
}

// The frames that bound the word's syllables: cuts at the quietest moments such that every syllable
// holds a loud voiced stretch, its vowel; empty when the word does not hold that many.
std::vector<size_t> syllableBounds(const std::vector<Frame>& frames, int syllables) {
    const size_t n = frames.size();
    double loudest = 0;
    for (const Frame& f : frames) {
        loudest = std::max(loudest, f.rms);
    }
    std::vector<double> quietness(n, 0.0);
    std::vector<size_t> vowelFrames(n + 1, 0); // loud voiced frames before each frame
    for (size_t i = 0; i < n; ++i) {
        double sum = 0;
        for (size_t k = i > 2 ? i - 2 : 0; k < std::min(n, i + 3); ++k) {
            sum += frames[k].rms;
        }
        quietness[i] = sum * (frames[i].hz > 0 ? 1.0 : 0.3);
        vowelFrames[i + 1] = vowelFrames[i] + (frames[i].hz > 0 && frames[i].rms >= vowelShare * loudest);
    }
    const auto holdsVowel = [&vowelFrames](size_t from, size_t to) {
        return vowelFrames[to] - vowelFrames[from] >= shortestVoicedFrames;
    };
    // cost[j][i]: the quietest cuts that make j syllables of the frames before i, the last cut at i.
    const auto count = static_cast<size_t>(std::max(1, syllables));
    constexpr double none = 1e300;
    std::vector<std::vector<double>> cost(count + 1, std::vector<double>(n + 1, none));
    std::vector<std::vector<size_t>> previous(count + 1, std::vector<size_t>(n + 1, 0));
    for (size_t i = 1; i <= n; ++i) {
        cost[1][i] = holdsVowel(0, i) ? (i < n ? quietness[i] : 0.0) : none;
    }
    for (size_t j = 2; j <= count; ++j) {
        for (size_t i = 1; i <= n; ++i) {
            for (size_t p = 1; p < i; ++p) {
                const double c = cost[j - 1][p] + (i < n ? quietness[i] : 0.0);
                if (cost[j - 1][p] < none && holdsVowel(p, i) && c < cost[j][i]) {
                    cost[j][i] = c;
                    previous[j][i] = p;
                }
            }
        }
    }
    if (cost[count][n] >= none) {
        return {};
    }
    std::vector<size_t> bounds = {n};
    for (size_t j = count, i = n; j > 1; --j) {
        i = previous[j][i];
        bounds.push_back(i);
    }
    bounds.push_back(0);
    std::reverse(bounds.begin(), bounds.end());
    return bounds;
}

// One syllable of the spoken word, in samples, with its voiced middle and its pitch.
struct Piece {
    size_t from, to;
    size_t vowelFrom, vowelTo;
    double hz;
};

std::optional<Piece> pieceOf(const std::vector<Frame>& frames, size_t firstFrame, size_t endFrame,
                             size_t from, size_t to) {
    const std::vector<double> hz = voicedPitches(frames, firstFrame, endFrame);
    if (hz.size() < shortestVoicedFrames ||
        cents(hz[hz.size() * 9 / 10], hz[hz.size() / 10]) > spokenSpreadCents) {
        return std::nullopt;
    }
    size_t first = endFrame, last = firstFrame;
    for (size_t i = firstFrame; i < endFrame; ++i) {
        if (frames[i].hz > 0) {
            first = std::min(first, i);
            last = i;
        }
    }
    const size_t vowelFrom = std::clamp(frameCentre(first) - hop / 2, from, to);
    const size_t vowelTo = std::clamp(frameCentre(last) + hop / 2, vowelFrom, to);
    return Piece{from, to, vowelFrom, vowelTo, hz[hz.size() / 2]};
}

// The nearest fraction with a denominator up to 64 (within 14 cents): the stretcher's resampler builds
// a table as long as the pitch ratio's denominator, which for an arbitrary ratio takes long.
double simpleRatio(double x) {
    double best = x, error = x;
    for (int d = 1; d <= 64; ++d) {
        const double n = std::round(x * d);
        if (n > 0 && std::fabs(n / d - x) < error) {
            error = std::fabs(n / d - x);
            best = n / d;
        }
    }
    return best;
}

Samples stretched(const Samples& in, double timeRatio, double pitchScale,
                  const std::map<size_t, size_t>& keyFrames) {
    using Stretcher = RubberBand::RubberBandStretcher;
    // Offline and on this thread alone, so the same input always gives the same samples.
    Stretcher stretcher(sampleRate, 1,
                        Stretcher::OptionProcessOffline | Stretcher::OptionEngineFiner |
                            Stretcher::OptionFormantPreserved | Stretcher::OptionThreadingNever,
                        timeRatio, pitchScale);
    stretcher.setExpectedInputDuration(in.size());
    const float* input = in.data();
    stretcher.study(&input, in.size(), true);
    stretcher.setKeyFrameMap(keyFrames);
    Samples out;
    const auto collect = [&stretcher, &out] {
        for (int ready = stretcher.available(); ready > 0; ready = stretcher.available()) {
            const size_t at = out.size();
            out.resize(at + static_cast<size_t>(ready));
            float* into = out.data() + at;
            stretcher.retrieve(&into, static_cast<size_t>(ready));
        }
    };
    constexpr size_t block = 1024;
    for (size_t at = 0; at < in.size(); at += block) {
        const size_t count = std::min(block, in.size() - at);
        const float* part = in.data() + at;
        stretcher.process(&part, count, at + count == in.size());
        collect();
    }
    return out;
}

// Tuned cleanly: on its pitch, and clear through most of the vowel from its first frames on.
bool heldCleanly(const std::vector<Frame>& frames, size_t first, size_t end, double hz) {
    const std::vector<double> pitches = voicedPitches(frames, first, end);
    if (end <= first || pitches.empty() || std::fabs(cents(pitches[pitches.size() / 2], hz)) > tunedCents) {
        return false;
    }
    size_t clear = 0, firstClear = end;
    for (size_t i = first; i < end; ++i) {
        const Frame& f = frames[i];
        if (f.hz > 0 && f.clarity >= clearCorrelation && std::fabs(cents(f.hz, hz)) < tunedCents * 2) {
            ++clear;
            firstClear = std::min(firstClear, i);
        }
    }
    return static_cast<double>(clear) >= clearShare * static_cast<double>(end - first) &&
           firstClear <= first + secondsToSamples(clearWithinSeconds) / hop;
}

// The syllable on its note: consonants before the vowel kept (up to a short lead-in), the vowel
// stretched to fill the note. Also says where in the result the vowel starts; empty when the tuned
// vowel does not hold its note.
struct Sung {
    Samples samples;
    size_t vowelAt;
};

std::optional<Sung> sungPiece(const Samples& word, const Piece& piece, const SungNote& note) {
    Samples in(word.begin() + static_cast<long>(piece.from), word.begin() + static_cast<long>(piece.to));
    fadeEdges(in, 0.004, 0.004);
    const size_t onset = piece.vowelFrom - piece.from, vowel = piece.vowelTo - piece.vowelFrom;
    const size_t coda = piece.to - piece.vowelTo;
    const size_t length = secondsToSamples(note.seconds);
    const size_t onsetOut = std::min(onset, secondsToSamples(longestOnsetSeconds));
    const size_t codaOut = std::min(coda, length * 2 / 5);
    const size_t vowelOut = std::max(length - codaOut, 2 * hop);
    // Key frames only inside the syllable: a stretch of no length has no ratio.
    std::map<size_t, size_t> keyFrames;
    if (onset > 0) {
        keyFrames[onset] = onsetOut;
    }
    if (coda > 0) {
        keyFrames[onset + vowel] = onsetOut + vowelOut;
    }
    const double ratio = static_cast<double>(onsetOut + vowelOut + codaOut) / static_cast<double>(in.size());
    Samples out = stretched(in, ratio, simpleRatio(note.hz / piece.hz), keyFrames);
    const std::vector<Frame> frames = framesOf(out, note.hz);
    const size_t end = std::min(frames.size(), (onsetOut + vowelOut) / hop),
                 first = std::min(end, onsetOut / hop);
    if (!heldCleanly(frames, first, end, note.hz)) {
        return std::nullopt;
    }
    double energy = 0;
    for (size_t i = first; i < end; ++i) {
        energy += frames[i].rms * frames[i].rms;
    }
    scale(out, vowelLoudness * note.velocity / std::sqrt(energy / static_cast<double>(end - first)));
    fadeEdges(out, 0.003, 0.02);
    return Sung{std::move(out), onsetOut};
}

// The word as the speech program should read it: letters and apostrophes only.
std::string spokenText(std::string_view word) {
    std::string text;
    for (const char c : word) {
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '\'') {
            text.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        }
    }
    return text;
}

} // namespace

std::vector<bool> singWord(Samples& out, std::string_view word, std::span<const SungNote> notes) {
    std::vector<bool> sung(notes.size(), false);
    if (notes.empty()) {
        return sung;
    }
    double logHz = 0;
    for (const SungNote& note : notes) {
        logHz += std::log(note.hz) / static_cast<double>(notes.size());
    }
    const double hz = std::exp(logHz);
    // An even pitch (no rise and fall of speech), so each syllable holds one pitch to tune, in a clear
    // voice without breath noise, so the tuned vowels stay periodic.
    const std::vector<std::string> arguments = {
        "espeak-ng", "-m", "-v", "en+f4", "-p", std::to_string(speechPitchFor(hz)), "-s", "130", "--stdout"};
    Samples speech = speakReproducibly(arguments, "<speak><prosody range=\"0\">" + spokenText(word) +
                                                      "</prosody></speak>");
    const double floor = peakOf(speech) * 0.02;
    trimLead(speech, floor);
    trimTail(speech, floor);
    if (speech.size() < window * 4) {
        return sung;
    }
    const std::vector<Frame> frames = framesOf(speech, speechHzNear(hz));
    const std::vector<size_t> bounds = syllableBounds(frames, static_cast<int>(notes.size()));
    for (size_t k = 0; k + 1 < bounds.size(); ++k) {
        const size_t from = k == 0 ? 0 : frameCentre(bounds[k]);
        const size_t to = k + 2 == bounds.size() ? speech.size() : frameCentre(bounds[k + 1]);
        const std::optional<Piece> piece = pieceOf(frames, bounds[k], bounds[k + 1], from, to);
        const std::optional<Sung> result = piece ? sungPiece(speech, *piece, notes[k]) : std::nullopt;
        const size_t at = secondsToSamples(notes[k].at);
        if (result && at >= result->vowelAt) {
            mixInto(out, result->samples, at - result->vowelAt, 1.0);
            sung[k] = true;
        }
    }
    return sung;
}
