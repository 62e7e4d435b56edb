/*
 * Turns a table of short clips into finished voice samples. An entry with a chirp function is
 * synthesised from glides; the others are spoken by the external program and then raised in pitch.
 * Both kinds pass through the same filters, a touch of hall, trimming, fades and levelling, so
 * they sit together in loudness. A clip that could not be spoken comes back empty.
 */
#include "tools/assetgen/audio/Voices.h"

#include "tools/assetgen/audio/Instruments.h"
#include "tools/assetgen/audio/Speech.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace {

// A light, quick voice pitched high; the clip is then raised a little further, which gives the imp its
// small size without the warble of a larger synthetic shift.
const std::vector<std::string> speechArguments = {"espeak-ng", "-v",  "en+f2", "-p",  "92",
                                                  "-s",        "165", "-a",    "140", "--stdout"};
// Nearly two semitones up; the clip also becomes about 11 percent shorter.
constexpr double pitchRaise = 1.12;
constexpr double voiceLoudness = 0.14;
constexpr double voicePeak = 0.8;

// Reads the clip faster by the factor with cubic interpolation; the lowpass first keeps what would rise
// past the Nyquist frequency from folding back.
Samples raised(Samples s, double factor) {
    // At a factor of 1.12 the cutoff is about 8367 Hz, which the raise moves to about 9371 Hz,
    // under the 11025 Hz Nyquist limit. The second pass steepens the slope.
    filterInPlace(s, FilterKind::LowPass, 0.85 * sampleRate / 2.0 / factor, 0.7);
    filterInPlace(s, FilterKind::LowPass, 0.85 * sampleRate / 2.0 / factor, 0.7);
    // Positions outside the clip read as silence, so the four-point curve can run over both ends;
    // the index is signed because the first one is -1.
    const auto at = [&s](long i) { return i < 0 || i >= static_cast<long>(s.size()) ? 0.0f : s[i]; };
    Samples out(static_cast<size_t>(static_cast<double>(s.size()) / factor));
    for (size_t k = 0; k < out.size(); ++k) {
        const double x = static_cast<double>(k) * factor;
        // For k = 3 and factor 1.12, x is 3.36: the value lies 0.36 of the way from sample 3 to
        // sample 4.
        const long i = static_cast<long>(x);
        const double t = x - static_cast<double>(i);
        const double p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        out[k] = static_cast<float>(
            p1 + 0.5 * t *
                     (p2 - p0 + t * (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3 + t * (3.0 * (p1 - p2) + p3 - p0))));
    }
    return out;
}

// A questioning chirp that trills up, as the imp says "hm?".
Samples chirpUp() {
    Samples s;
    addGlide(s, 0.0, 0.12, 700.0, 1500.0, 0.5, 0.01, 0.08);
    addGlide(s, 0.13, 0.1, 1300.0, 1900.0, 0.45, 0.008, 0.06);
    // Exactly an octave above the first glide and much quieter, which brightens it without
    // sounding as a second note.
    addGlide(s, 0.0, 0.12, 1400.0, 3000.0, 0.06, 0.01, 0.05);
    return s;
}

// A cheeky two-note chirp that drops, "chee-rup".
Samples chirpDown() {
    Samples s;
    addGlide(s, 0.0, 0.09, 1800.0, 1500.0, 0.5, 0.006, 0.07);
    addGlide(s, 0.11, 0.14, 1100.0, 650.0, 0.5, 0.008, 0.09);
    addGlide(s, 0.11, 0.14, 2200.0, 1300.0, 0.07, 0.008, 0.05);
    return s;
}

// A chirp takes precedence, so the words of such an entry are not read. The array size must be
// kept in step with the entries.
constexpr std::array<VoiceDefinition, 30> voices = {{
    {"1", "One!", nullptr},
    {"2", "Two!", nullptr},
    {"3", "Three!", nullptr},
    {"4", "Four!", nullptr},
    {"5", "Five!", nullptr},
    {"look", "Look!", nullptr},
    {"listen", "Listen!", nullptr},
    {"again", "Again!", nullptr},
    {"magic", "Magic!", nullptr},
    {"start", "Let's start!", nullptr},
    {"hello", "Hello!", nullptr},
    {"hi_there", "Hi there!", nullptr},
    {"great", "Great!", nullptr},
    {"superb", "Superb!", nullptr},
    {"wow", "Wow!", nullptr},
    {"hurray", "Hurray!", nullptr},
    {"yupi", "Yippee!", nullptr},
    {"cantbelieve", "I can't believe it!", nullptr},
    {"greatwyrms", "Great wyrms!", nullptr},
    {"youredoing", "You're doing great!", nullptr},
    {"stuck", "No more moves!", nullptr},
    {"o-oh", "Uh-oh!", nullptr},
    {"hihi", "Hee hee hee!", nullptr},
    {"snicker", "Heh heh heh.", nullptr},
    {"jodle", "Yo-de-lay-ee-hoo!", nullptr},
    {"rugaguga", "Ruga guga ruga!", nullptr},
    {"disperse", "Disperse!", nullptr},
    {"fx1", "", chirpUp},
    {"fx2", "", chirpDown},
    {"orgasmic", "Fantastic!", nullptr},
}};

} // namespace

std::span<const VoiceDefinition> voiceDefinitions() {
    return voices;
}

Samples renderVoice(const VoiceDefinition& voice) {
    Samples s =
        voice.chirp ? voice.chirp() : raised(speakReproducibly(speechArguments, voice.words), pitchRaise);
    // Speech that failed stays empty, so the caller can tell; going on would add a silent hall
    // tail to it.
    if (s.empty()) {
        return s;
    }
    filterInPlace(s, FilterKind::HighPass, 120.0, 0.7);
    filterInPlace(s, FilterKind::LowPass, 7000.0, 0.7);
    // The hall is made from the filtered clip and outlasts it by about half a second; mixing it in
    // lengthens the clip.
    const Samples wet = reverb(s, 0.25, 0.5, 0.5);
    mixInto(s, wet, 0, 0.12);
    // One percent of the peak, 40 dB down, so the trims cut loud and quiet clips alike. It is
    // measured with the hall included.
    const double floor = peakOf(s) * 0.01;
    trimLead(s, floor);
    trimTail(s, floor);
    // Fades follow the trims, which leave new edges, and levelling follows the fades, which can
    // lower the loudness.
    fadeEdges(s, 0.005, 0.03);
    normaliseEffect(s, voiceLoudness, voicePeak);
    return s;
}
