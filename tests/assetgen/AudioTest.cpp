// The generated sounds, songs and imp voice clips, decoded as the game decodes them: one recipe for every
// file the game plays, each mono 22050 Hz, audible, unclipped, of a length that fits its moment, and songs
// that either loop without a jump or end in the silence a single play needs.
#include "app/CutSceneLyrics.h"
#include "tools/assetgen/audio/AudioRecipes.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <future>
#include <map>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 48> effectNames = {
    "click",      "fade",     "tick",      "error",      "done",      "select",       "collapse",  "nmm",
    "metal",      "wooden",   "power",     "power_tick", "colbut",    "puff",         "ice_crack", "flash",
    "ting",       "fill",     "fall",      "land",       "arrow",     "freeze",       "spell",     "shuffle",
    "hoover",     "crit_eat", "crit_go",   "kumkum",     "broll_ini", "broll",        "sbook1",    "sbook2",
    "spell_hoov", "play",     "tut",       "start",      "bubble",    "bubble_close", "appear",    "orb",
    "sandfill",   "longfade", "shortfade", "score",      "diamapp",   "diamond",      "tile",      "menu_but",
};

constexpr std::array<std::string_view, 30> voiceNames = {
    "1",     "2",        "3",        "4",        "5",           "look",       "listen",     "again",
    "magic", "start",    "hello",    "hi_there", "great",       "superb",     "wow",        "hurray",
    "yupi",  "stuck",    "o-oh",     "hihi",     "cantbelieve", "greatwyrms", "youredoing", "snicker",
    "jodle", "rugaguga", "disperse", "fx1",      "fx2",         "orgasmic",
};

struct SongCase {
    std::string_view path;
    double minSeconds;
    double maxSeconds;
    bool loops;
};

// Lengths from the game's use: looping songs of a pleasant length, single plays that outlast the screen
// that stops them (the logo stops the reward song 3.8 s in and plays on 1.9 s).
constexpr std::array<SongCase, 10> songCases = {{
    {"data\\music\\game.ogg", 90.0, 120.0, true},
    {"data\\music\\duel.ogg", 80.0, 100.0, true},
    {"data\\music\\win.ogg", 4.0, 6.5, false},
    {"data\\music\\loose.ogg", 4.0, 6.5, false},
    {"data\\music\\promote.ogg", 8.0, 10.5, false},
    {"data\\music\\reward.ogg", 5.7, 8.0, false},
    {"data\\music\\menu.ogg", 60.0, 90.0, true},
    {"data\\music\\nav.ogg", 60.0, 90.0, true},
    {"data\\music\\bonus.ogg", 55.0, 75.0, true},
    {"data\\music\\duel_setup_loop.ogg", 30.0, 60.0, true},
}};

struct SceneSongCase {
    std::string_view path;
    int scene;
    double sceneSeconds; // when the scene stops the song
};

constexpr std::array<SceneSongCase, 7> sceneSongCases = {{
    {"data\\cutscenes\\intro.ogg", 0, 50.2},
    {"data\\cutscenes\\cs1.ogg", 1, 50.2},
    {"data\\cutscenes\\cs2.ogg", 2, 50.2},
    {"data\\cutscenes\\cs3.ogg", 3, 50.2},
    {"data\\cutscenes\\cs4.ogg", 4, 50.2},
    {"data\\cutscenes\\cs5.ogg", 5, 50.2},
    {"data\\cutscenes\\outro.ogg", 6, 53.7},
}};

struct Decoded {
    int channels = 0;
    long rate = 0;
    std::vector<int16_t> samples;
    bool ok = false;
};

struct MemoryFile {
    const std::vector<uint8_t>* bytes;
    size_t position;
};

size_t readMemory(void* into, size_t size, size_t count, void* source) {
    MemoryFile& file = *static_cast<MemoryFile*>(source);
    const size_t wanted = size * count;
    const size_t left = file.bytes->size() - file.position;
    const size_t taken = std::min(wanted, left);
    std::memcpy(into, file.bytes->data() + file.position, taken);
    file.position += taken;
    return size == 0 ? 0 : taken / size;
}

Decoded decode(const std::vector<uint8_t>& bytes) {
    Decoded result;
    MemoryFile file{&bytes, 0};
    const ov_callbacks callbacks{readMemory, nullptr, nullptr, nullptr};
    OggVorbis_File vorbis;
    if (ov_open_callbacks(&file, &vorbis, nullptr, 0, callbacks) != 0) {
        return result;
    }
    const vorbis_info* info = ov_info(&vorbis, -1);
    result.channels = info->channels;
    result.rate = info->rate;
    char buffer[8192];
    int section = 0;
    long got = 0;
    while ((got = ov_read(&vorbis, buffer, sizeof buffer, 0, 2, 1, &section)) > 0) {
        const size_t count = static_cast<size_t>(got) / 2;
        const size_t at = result.samples.size();
        result.samples.resize(at + count);
        std::memcpy(result.samples.data() + at, buffer, count * 2);
    }
    result.ok = got == 0;
    ov_clear(&vorbis);
    return result;
}

double seconds(const Decoded& d) {
    return static_cast<double>(d.samples.size()) / 22050.0;
}

double rms(const std::vector<int16_t>& s, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) {
        sum += static_cast<double>(s[i]) * s[i];
    }
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) / 32768.0 : 0.0;
}

int peak(const std::vector<int16_t>& s, size_t from, size_t to) {
    int p = 0;
    for (size_t i = from; i < to; ++i) {
        p = std::max(p, std::abs(static_cast<int>(s[i])));
    }
    return p;
}

void expectPlayable(const std::string& path, const Decoded& d) {
    ASSERT_TRUE(d.ok) << path;
    EXPECT_EQ(d.channels, 1) << path;
    EXPECT_EQ(d.rate, 22050) << path;
    ASSERT_FALSE(d.samples.empty()) << path;
    EXPECT_GT(rms(d.samples, 0, d.samples.size()), 0.005) << path << " is nearly silent";
    EXPECT_LT(peak(d.samples, 0, d.samples.size()), 31000) << path << " comes close to clipping";
}

std::map<std::string, AudioRecipe> recipesByPath() {
    std::map<std::string, AudioRecipe> byPath;
    for (AudioRecipe& recipe : audioRecipes()) {
        byPath.emplace(recipe.path, std::move(recipe));
    }
    return byPath;
}

// The songs of the cases, each generated and decoded on a thread of its own.
template <typename Case, size_t N>
std::vector<std::future<Decoded>> decodedSongs(const std::array<Case, N>& cases) {
    static const std::map<std::string, AudioRecipe> recipes = recipesByPath();
    std::vector<std::future<Decoded>> pending;
    for (const Case& song : cases) {
        const AudioRecipe& recipe = recipes.at(std::string(song.path));
        pending.push_back(std::async(std::launch::async, [&recipe] { return decode(recipe.generate()); }));
    }
    return pending;
}

} // namespace

TEST(GameAudio, EverySoundSongAndVoiceClipHasExactlyOneRecipe) {
    std::map<std::string, int> count;
    for (const AudioRecipe& recipe : audioRecipes()) {
        ++count[recipe.path];
        EXPECT_FALSE(recipe.role.empty()) << recipe.path;
    }
    for (const std::string_view name : effectNames) {
        EXPECT_EQ(count["data\\sounds\\" + std::string(name) + ".ogg"], 1) << name;
    }
    for (const SongCase& song : songCases) {
        EXPECT_EQ(count[std::string(song.path)], 1) << song.path;
    }
    for (const SceneSongCase& song : sceneSongCases) {
        EXPECT_EQ(count[std::string(song.path)], 1) << song.path;
    }
    for (const std::string_view name : voiceNames) {
        EXPECT_EQ(count["data\\chortle\\voice\\" + std::string(name) + ".ogg"], 1) << name;
    }
    for (const auto& [path, n] : count) {
        EXPECT_EQ(n, 1) << path;
    }
}

TEST(GameAudio, EffectsAreShortCrispAndAudible) {
    const std::map<std::string, AudioRecipe> recipes = recipesByPath();
    for (const std::string_view name : effectNames) {
        const std::string path = "data\\sounds\\" + std::string(name) + ".ogg";
        const auto found = recipes.find(path);
        ASSERT_NE(found, recipes.end()) << path;
        const Decoded d = decode(found->second.generate());
        expectPlayable(path, d);
        // The end-of-level sweep lasts about 2.2 s and the sand glass fills for 2.2 s; the rest are short.
        const bool sweeps = name == "broll" || name == "sandfill";
        EXPECT_GE(seconds(d), 0.05) << path;
        EXPECT_LE(seconds(d), sweeps ? 2.6 : 1.5) << path;
        // An edge that starts or stops loud is heard as a click.
        EXPECT_LT(std::abs(d.samples.front()), 300) << path;
        EXPECT_LT(std::abs(d.samples.back()), 300) << path;
    }
}

// Effects of one game sit at one level: none peaks far above the others (a crack twice as loud as the
// rest startles), and none is lost under them.
TEST(GameAudio, EffectsSitAtOneLevel) {
    const std::map<std::string, AudioRecipe> recipes = recipesByPath();
    std::vector<double> peaks, loudness;
    for (const std::string_view name : effectNames) {
        const Decoded d = decode(recipes.at("data\\sounds\\" + std::string(name) + ".ogg").generate());
        ASSERT_TRUE(d.ok) << name;
        peaks.push_back(peak(d.samples, 0, d.samples.size()) / 32768.0);
        loudness.push_back(rms(d.samples, 0, d.samples.size()));
    }
    const auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    const double typicalPeak = median(peaks), typicalRms = median(loudness);
    for (size_t i = 0; i < effectNames.size(); ++i) {
        EXPECT_LT(peaks[i], 2.2 * typicalPeak) << effectNames[i];
        EXPECT_GT(loudness[i], typicalRms / 2.5) << effectNames[i] << " is lost under the others";
    }
}

TEST(GameAudio, ImpSpeaksEveryClipBriefly) {
    const std::map<std::string, AudioRecipe> recipes = recipesByPath();
    for (const std::string_view name : voiceNames) {
        const std::string path = "data\\chortle\\voice\\" + std::string(name) + ".ogg";
        const Decoded d = decode(recipes.at(path).generate());
        expectPlayable(path, d);
        EXPECT_GE(seconds(d), 0.2) << path;
        EXPECT_LE(seconds(d), 2.0) << path;
    }
}

TEST(GameAudio, CountUpTickIsOverBeforeTheNextOne) {
    const std::map<std::string, AudioRecipe> recipes = recipesByPath();
    const Decoded d = decode(recipes.at("data\\sounds\\score.ogg").generate());
    ASSERT_TRUE(d.ok);
    EXPECT_LE(seconds(d), 0.08);
}

TEST(GameAudio, SongsLoopSeamlesslyOrEndInSilence) {
    std::vector<std::future<Decoded>> pending = decodedSongs(songCases);
    for (size_t i = 0; i < songCases.size(); ++i) {
        const SongCase& song = songCases[i];
        const std::string path(song.path);
        const Decoded d = pending[i].get();
        expectPlayable(path, d);
        EXPECT_GE(seconds(d), song.minSeconds) << path;
        EXPECT_LE(seconds(d), song.maxSeconds) << path;
        const std::vector<int16_t>& s = d.samples;
        if (song.loops) {
            // The rewind joins the last sample to the first: no bigger a step than the music itself makes.
            std::vector<int> steps;
            for (size_t k = 1; k < s.size(); ++k) {
                steps.push_back(std::abs(s[k] - s[k - 1]));
            }
            std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
            EXPECT_LE(std::abs(s.front() - s.back()), steps[steps.size() * 99 / 100]) << path;
            // Nor does the loudness drop or jump at the join.
            const size_t second = 22050;
            const double head = rms(s, 0, second), tail = rms(s, s.size() - second, s.size());
            EXPECT_LT(std::max(head, tail) / std::min(head, tail), 2.0) << path;
        } else {
            // A single play loses its last 0.23 s in the game's ring buffer: that part must be silence.
            EXPECT_LT(peak(s, s.size() - 22050 * 3 / 10, s.size()), 100) << path;
            // and the song itself sounds on until shortly before it.
            EXPECT_GT(rms(s, s.size() - 22050, s.size() - 22050 * 3 / 10), 0.0005) << path;
        }
    }
}

TEST(GameAudio, SungScenesSoundThroughTheirLinesAndFallSilentBeforeTheSceneEnds) {
    std::vector<std::future<Decoded>> pending = decodedSongs(sceneSongCases);
    for (size_t i = 0; i < sceneSongCases.size(); ++i) {
        const SceneSongCase& song = sceneSongCases[i];
        const std::string path(song.path);
        const Decoded d = pending[i].get();
        expectPlayable(path, d);
        // The stop at the scene's end plays out what the decoder has read: 1.9 s past it.
        EXPECT_GE(seconds(d), song.sceneSeconds + 1.9) << path;
        EXPECT_LE(seconds(d), song.sceneSeconds + 4.0) << path;
        const std::vector<int16_t>& s = d.samples;
        const auto at = [](double t) { return static_cast<size_t>(t * 22050); };
        // Sung through the last word and its held note.
        const double lastWord = cutSceneWordTime(cutSceneLyrics[static_cast<size_t>(song.scene)].back());
        EXPECT_GT(rms(s, at(lastWord), at(lastWord + 0.8)), 0.03) << path;
        // The closing chord has died away before the scene leaves, and the end is silence.
        EXPECT_LT(peak(s, at(song.sceneSeconds - 0.5), s.size()), 100) << path;
    }
}

TEST(GameAudio, GenerationIsRepeatable) {
    const std::map<std::string, AudioRecipe> recipes = recipesByPath();
    for (const std::string_view path :
         {"data\\sounds\\collapse.ogg", "data\\music\\win.ogg", "data\\cutscenes\\intro.ogg"}) {
        const AudioRecipe& recipe = recipes.at(std::string(path));
        auto other = std::async(std::launch::async, [&recipe] { return recipe.generate(); });
        EXPECT_EQ(recipe.generate(), other.get()) << path;
    }
}

// The speech program now and then speaks a take differently when other takes run beside it: two
// generations of every clip, all at once, still come out byte for byte the same.
TEST(GameAudio, TwoGenerationsOfTheImpsVoiceMatch) {
    const std::map<std::string, AudioRecipe> recipes = recipesByPath();
    std::vector<std::future<std::vector<uint8_t>>> first, second;
    for (const std::string_view name : voiceNames) {
        const AudioRecipe& recipe = recipes.at("data\\chortle\\voice\\" + std::string(name) + ".ogg");
        first.push_back(std::async(std::launch::async, [&recipe] { return recipe.generate(); }));
        second.push_back(std::async(std::launch::async, [&recipe] { return recipe.generate(); }));
    }
    for (size_t i = 0; i < voiceNames.size(); ++i) {
        const std::vector<uint8_t> a = first[i].get(), b = second[i].get();
        EXPECT_FALSE(a.empty()) << voiceNames[i];
        EXPECT_EQ(a, b) << voiceNames[i];
    }
}
