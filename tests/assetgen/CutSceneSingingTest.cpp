// The sung scenes' singer heard alone, against the line it sings: a pitch tracker of its own (YIN) finds
// every note within a quarter tone of its melody note and starting on its beat, and nearly all sung
// with their words rather than the open "ah".
#include "tools/assetgen/audio/CutSceneSongs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double rate = 22050.0;
constexpr size_t yinWindow = 512;
constexpr size_t yinHop = 110;
constexpr size_t longestPeriod = 200; // 110 Hz, below the singer's lowest note
constexpr size_t shortestPeriod = 30; // 735 Hz, above its highest
constexpr double yinThreshold = 0.1;
constexpr double secondsPerBeat = 60.0 / 72.0;

// The pitch of the frame starting at the sample, or nothing where it is not voiced.
std::optional<double> yinPitch(const Samples& s, size_t from) {
    if (from + yinWindow + longestPeriod + 1 >= s.size()) {
        return std::nullopt;
    }
    std::vector<double> d(longestPeriod + 2, 0.0);
    for (size_t tau = 1; tau <= longestPeriod + 1; ++tau) {
        for (size_t i = 0; i < yinWindow; ++i) {
            const double diff = s[from + i] - s[from + i + tau];
            d[tau] += diff * diff;
        }
    }
    std::vector<double> normal(d.size(), 1.0);
    double running = 0.0;
    for (size_t tau = 1; tau < d.size(); ++tau) {
        running += d[tau];
        normal[tau] = running > 0 ? d[tau] * static_cast<double>(tau) / running : 1.0;
    }
    for (size_t tau = shortestPeriod; tau <= longestPeriod; ++tau) {
        if (normal[tau] < yinThreshold) {
            while (tau < longestPeriod && normal[tau + 1] < normal[tau]) {
                ++tau;
            }
            const double a = normal[tau - 1], b = normal[tau], c = normal[tau + 1];
            const double curve = a - 2 * b + c;
            const double offset = curve > 0 ? 0.5 * (a - c) / curve : 0.0;
            return rate / (static_cast<double>(tau) + offset);
        }
    }
    return std::nullopt;
}

double targetHz(const Note& note) {
    return 440.0 * std::exp2((note.midi - 69.0) / 12.0);
}

double centsAgainst(double hz, const Note& note) {
    return 1200.0 * std::log2(hz / targetHz(note));
}

bool inTuneAt(const Samples& voice, double seconds, const Note& note) {
    const std::optional<double> hz = yinPitch(voice, static_cast<size_t>(std::max(0.0, seconds) * rate));
    return hz && std::fabs(centsAgainst(*hz, note)) < 50.0;
}

// The median pitch over the note, from just after its beat to just before its end, against the note;
// nothing where no frame is voiced.
std::optional<double> heardCents(const Samples& voice, const Note& note) {
    const double start = note.beat * secondsPerBeat, end = start + note.beats * secondsPerBeat;
    std::vector<double> cents;
    for (double t = start + 0.02; t + yinWindow / rate < end - 0.01; t += yinHop / rate) {
        if (const std::optional<double> hz = yinPitch(voice, static_cast<size_t>(t * rate))) {
            cents.push_back(centsAgainst(*hz, note));
        }
    }
    if (cents.empty()) {
        return std::nullopt;
    }
    std::nth_element(cents.begin(), cents.begin() + static_cast<long>(cents.size() / 2), cents.end());
    return cents[cents.size() / 2];
}

// In tune within 0.1 s after its beat (a few frames may go to the consonants), and not yet 0.12 s before
// it (a voiced consonant may lead in) unless the note before has its pitch.
bool onItsBeat(const Samples& voice, const Note& note, const Note* before) {
    const double start = note.beat * secondsPerBeat;
    const bool samePitch = before && std::fabs(before->midi - note.midi) < 0.5;
    bool arrives = false;
    for (double t = start - 0.03; t <= start + 0.1 && !arrives; t += yinHop / rate) {
        arrives = inTuneAt(voice, t, note);
    }
    return arrives && (samePitch || !inTuneAt(voice, start - 0.12, note));
}

struct SceneFigures {
    size_t notes = 0;
    size_t worded = 0;
    size_t inTune = 0;
    size_t onTime = 0;
    double worstCents = 0.0;
    std::vector<std::string> faults;
};

SceneFigures figuresOf(int scene) {
    const CutSceneLead lead = singCutSceneLead(scene);
    const std::vector<Note> melody = cutSceneMelody(scene);
    SceneFigures f;
    f.notes = melody.size();
    if (lead.worded.size() != melody.size()) {
        f.faults.push_back("the singer says of " + std::to_string(lead.worded.size()) +
                           " notes how it sang them");
    }
    for (size_t i = 0; i < melody.size(); ++i) {
        f.worded += i < lead.worded.size() && lead.worded[i];
        const std::optional<double> cents = heardCents(lead.voice, melody[i]);
        const std::string where = "note " + std::to_string(i) + " at beat " + std::to_string(melody[i].beat);
        if (!cents) {
            f.faults.push_back(where + " is not heard");
            continue;
        }
        f.worstCents = std::max(f.worstCents, std::fabs(*cents));
        if (std::fabs(*cents) < 50.0) {
            ++f.inTune;
        } else {
            f.faults.push_back(where + " is " + std::to_string(*cents) + " cents off");
        }
        if (onItsBeat(lead.voice, melody[i], i > 0 ? &melody[i - 1] : nullptr)) {
            ++f.onTime;
        } else {
            f.faults.push_back(where + " is not on its beat");
        }
    }
    return f;
}

TEST(CutSceneSinging, EveryNoteIsSungInTuneOnItsBeatNearlyAllWithTheirWords) {
    std::vector<std::future<SceneFigures>> pending;
    for (int scene = 0; scene < 7; ++scene) {
        pending.push_back(std::async(std::launch::async, [scene] { return figuresOf(scene); }));
    }
    for (int scene = 0; scene < 7; ++scene) {
        const SceneFigures f = pending[static_cast<size_t>(scene)].get();
        std::cout << "scene " << scene << ": " << f.notes << " notes, " << f.worded << " with words, "
                  << f.inTune << " within a quarter tone, " << f.onTime << " on the beat, worst "
                  << f.worstCents << " cents\n";
        EXPECT_EQ(f.faults, std::vector<std::string>{}) << "scene " << scene;
        EXPECT_EQ(f.inTune, f.notes) << "scene " << scene;
        EXPECT_GE(f.worded * 20, f.notes * 19)
            << "scene " << scene << ": nearly every syllable sings its words";
    }
}

} // namespace
