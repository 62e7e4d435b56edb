#include "tools/assetgen/audio/Voices.h"

#include "tools/assetgen/audio/Instruments.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

extern char** environ;

namespace {

// A light, quick voice pitched high; the clip is then raised a little further, which gives the imp its
// small size without the warble of a larger synthetic shift.
constexpr std::array<const char*, 10> speechArguments = {"espeak-ng", "-v",  "en+f2", "-p",  "92",
                                                         "-s",        "165", "-a",    "140", "--stdout"};
constexpr double pitchRaise = 1.12;
constexpr double voiceLoudness = 0.14;
constexpr double voicePeak = 0.8;

// Runs the speech program directly (no shell, fixed arguments, the words as the last one) and collects
// the WAV it writes to its standard output.
std::vector<uint8_t> speak(std::string_view words) {
    int channel[2];
    // Close-on-exec, so a clip spoken on another thread at the same moment cannot hold this pipe open.
    if (pipe2(channel, O_CLOEXEC) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
    const std::string text(words);
    std::vector<char*> argv;
    for (const char* a : speechArguments) {
        argv.push_back(const_cast<char*>(a));
    }
    argv.push_back(const_cast<char*>(text.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(channel[1]);
    std::vector<uint8_t> wav;
    if (spawned == 0) {
        uint8_t buffer[16384];
        ssize_t got = 0;
        while ((got = read(channel[0], buffer, sizeof buffer)) > 0) {
            wav.insert(wav.end(), buffer, buffer + got);
        }
    }
    close(channel[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return {};
    }
    return wav;
}

uint32_t littleEndian(const std::vector<uint8_t>& b, size_t at, size_t bytes) {
    uint32_t v = 0;
    for (size_t i = 0; i < bytes; ++i) {
        v |= static_cast<uint32_t>(b[at + i]) << (8 * i);
    }
    return v;
}

// The samples of a 16-bit mono PCM WAV at the game's rate; empty for anything else. The program writes
// a streaming header whose data size may be larger than the file, so the size is bounded by the bytes.
Samples samplesOfWav(const std::vector<uint8_t>& wav) {
    if (wav.size() < 12 || std::memcmp(wav.data(), "RIFF", 4) != 0 ||
        std::memcmp(wav.data() + 8, "WAVE", 4) != 0) {
        return {};
    }
    bool format = false;
    size_t at = 12;
    while (at + 8 <= wav.size()) {
        const size_t size = littleEndian(wav, at + 4, 4);
        const size_t body = at + 8;
        const size_t available = std::min(size, wav.size() - body);
        if (std::memcmp(wav.data() + at, "fmt ", 4) == 0 && available >= 16) {
            format = littleEndian(wav, body, 2) == 1 && littleEndian(wav, body + 2, 2) == 1 &&
                     littleEndian(wav, body + 4, 4) == sampleRate && littleEndian(wav, body + 14, 2) == 16;
        } else if (std::memcmp(wav.data() + at, "data", 4) == 0 && format) {
            Samples s(available / 2);
            for (size_t i = 0; i < s.size(); ++i) {
                const auto v = static_cast<int16_t>(littleEndian(wav, body + 2 * i, 2));
                s[i] = static_cast<float>(v / 32768.0);
            }
            return s;
        }
        if (available < size) {
            break;
        }
        at = body + size + (size & 1);
    }
    return {};
}

// Reads the clip faster by the factor with cubic interpolation; the lowpass first keeps what would rise
// past the Nyquist frequency from folding back.
Samples raised(Samples s, double factor) {
    filterInPlace(s, FilterKind::LowPass, 0.85 * sampleRate / 2.0 / factor, 0.7);
    filterInPlace(s, FilterKind::LowPass, 0.85 * sampleRate / 2.0 / factor, 0.7);
    const auto at = [&s](long i) { return i < 0 || i >= static_cast<long>(s.size()) ? 0.0f : s[i]; };
    Samples out(static_cast<size_t>(static_cast<double>(s.size()) / factor));
    for (size_t k = 0; k < out.size(); ++k) {
        const double x = static_cast<double>(k) * factor;
        const long i = static_cast<long>(x);
        const double t = x - static_cast<double>(i);
        const double p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        out[k] = static_cast<float>(
            p1 + 0.5 * t *
                     (p2 - p0 + t * (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3 + t * (3.0 * (p1 - p2) + p3 - p0))));
    }
    return out;
}

void trimLead(Samples& s, double threshold) {
    const auto first =
        std::find_if(s.begin(), s.end(), [threshold](float x) { return std::fabs(x) > threshold; });
    const size_t keep = secondsToSamples(0.01);
    const size_t from = static_cast<size_t>(first - s.begin());
    s.erase(s.begin(), s.begin() + static_cast<long>(from > keep ? from - keep : 0));
}

// A questioning chirp that trills up, as the imp says "hm?".
Samples chirpUp() {
    Samples s;
    addGlide(s, 0.0, 0.12, 700.0, 1500.0, 0.5, 0.01, 0.08);
    addGlide(s, 0.13, 0.1, 1300.0, 1900.0, 0.45, 0.008, 0.06);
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
    Samples s = voice.chirp ? voice.chirp() : raised(samplesOfWav(speak(voice.words)), pitchRaise);
    if (s.empty()) {
        return s;
    }
    filterInPlace(s, FilterKind::HighPass, 120.0, 0.7);
    filterInPlace(s, FilterKind::LowPass, 7000.0, 0.7);
    const Samples wet = reverb(s, 0.25, 0.5, 0.5);
    mixInto(s, wet, 0, 0.12);
    const double floor = peakOf(s) * 0.01;
    trimLead(s, floor);
    trimTail(s, floor);
    fadeEdges(s, 0.005, 0.03);
    normaliseEffect(s, voiceLoudness, voicePeak);
    return s;
}
