// The sound device's mix of one second of audio with every voice of an effect busy (nine copies) and a
// song's ring playing under them, against SDL2's SDL_MixAudioFormat mixing the same sources at the same
// volumes and against memcpy of the same number of samples. The goal is a second mixed in well under a
// millisecond. A summary after the runs gives the ratios.
//
//   bench_mix [benchmark flags]
#include "platform/SoundDevice.h"

#include "bench/RunTimes.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <vector>

namespace {

// Measures how long mixing a second of sound takes, in three benchmarks: the sound device's own
// mixer, SDL2 adding up the same sources, and a bare memcpy. The sources are sine tones at fixed
// volumes, generated alike for both mixers. The device must be opened before its buffers are made
// and closed after they are released, and the voices are restarted before each mix. The reporter
// then looks the three times up by function name and prints them on one line.
constexpr size_t SecondSamples = platform::SoundSampleRate;
constexpr int Voices = 9;
constexpr uint32_t RingBytes = 81920;
// Voice 0 plays at 0 and voice 8 at -2400, which is -24 dB; the song at -25.6 dB lies below them
// all.
constexpr int32_t VoiceVolumeStep = -300; // hundredths of a decibel from one voice to the next
constexpr int32_t SongVolume = -2560;

// A 660 Hz sine with a peak of 3000. Even with the nine voices and the song peaking together,
// their lowered volumes add up to about 9970, well inside 16 bits, so the mix does not clip.
std::vector<int16_t> chime(const size_t count) {
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i)
        samples[i] = static_cast<int16_t>(3000 * std::sin(2 * std::numbers::pi * 660 * i / SecondSamples));
    return samples;
}

// Effects a little longer than the second, at the volumes a game sets: the voices lowered, the song lower.
struct Scene {
    std::array<platform::SoundBuffer*, Voices> voices{};
    platform::SoundBuffer* ring = nullptr;

    Scene() {
        // The extra 1000 samples keep the voices from running out before the mixed second ends.
        const std::vector<int16_t> samples = chime(SecondSamples + 1000);
        const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
        voices[0] = platform::createSoundBuffer(bytes);
        platform::writeSoundBuffer(voices[0], 0, samples.data(), bytes);
        // Duplicated after the write, so the copies are made from a filled buffer.
        for (int i = 1; i < Voices; ++i)
            voices[i] = platform::duplicateSoundBuffer(voices[0]);
        for (int i = 0; i < Voices; ++i)
            platform::setSoundBufferVolume(voices[i], VoiceVolumeStep * i);
        ring = platform::createSoundBuffer(RingBytes);
        const std::vector<int16_t> song = chime(RingBytes / 2);
        platform::writeSoundBuffer(ring, 0, song.data(), RingBytes);
        platform::setSoundBufferVolume(ring, SongVolume);
    }
    ~Scene() {
        for (platform::SoundBuffer* const voice : voices)
            platform::releaseSoundBuffer(voice);
        platform::releaseSoundBuffer(ring);
    }
    // The destructor releases raw pointers, so a copied Scene would release them twice.
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Without the rewind a voice would have 1000 samples left for the second iteration and then
    // fall silent. The ring is not rewound here.
    void start() const {
        for (platform::SoundBuffer* const voice : voices) {
            platform::setSoundBufferPosition(voice, 0);
            platform::playSoundBuffer(voice, false);
        }
        platform::playSoundBuffer(ring, true);
    }
};

void MixOneSecond(benchmark::State& state) {
    // Output is chosen before the device opens; the benchmark then asks for the samples itself
    // through mixSoundOutput.
    platform::setSoundOutput(platform::SoundOutput::Pulled);
    if (!platform::openSoundDevice()) {
        // A run skipped with an error is not kept by RunTimes, so the summary is left out too.
        state.SkipWithError("no sound device");
        return;
    }
    {
        // The inner block ends the Scene, and so releases its buffers, before the device is
        // closed.
        const Scene scene;
        std::vector<int16_t> out(SecondSamples);
        for (auto _ : state) {
            // Restarting the voices is inside the timed loop, so its calls count towards our time.
            scene.start();
            platform::mixSoundOutput(out);
            benchmark::DoNotOptimize(out.data());
            benchmark::ClobberMemory();
        }
    }
    platform::closeSoundDevice();
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * SecondSamples));
}

void MemcpyOneSecond(benchmark::State& state) {
    const std::vector<int16_t> from = chime(SecondSamples);
    std::vector<int16_t> to(SecondSamples);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), SecondSamples * sizeof(int16_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * SecondSamples));
}

// SDL's volume is linear, 0 to 128.
int sdlVolume(const int32_t hundredthsOfDb) {
    // Hundredths of a decibel become an amplitude factor by 10^(v / 2000). -300 gives 0.708, and
    // 128 * 0.708 rounds to 91; the song's -2560 gives 7.
    return static_cast<int>(std::lround(SDL_MIX_MAXVOLUME * std::pow(10.0, hundredthsOfDb / 2000.0)));
}

void SdlMixOneSecond(benchmark::State& state) {
    const std::vector<int16_t> effect = chime(SecondSamples + 1000);
    // 40960 samples, read from the start without wrapping, so SecondSamples must not exceed that.
    const std::vector<int16_t> song = chime(RingBytes / 2);
    std::vector<int16_t> out(SecondSamples);
    constexpr auto bytes = static_cast<Uint32>(SecondSamples * sizeof(int16_t));
    for (auto _ : state) {
        // SDL_MixAudioFormat adds to what the destination holds, so without clearing, one
        // iteration's sound would pile onto the next. The clearing is timed as well.
        std::fill(out.begin(), out.end(), int16_t{0});
        auto* const into = reinterpret_cast<Uint8*>(out.data());
        for (int i = 0; i < Voices; ++i)
            SDL_MixAudioFormat(into, reinterpret_cast<const Uint8*>(effect.data()), AUDIO_S16LSB, bytes,
                               sdlVolume(VoiceVolumeStep * i));
        SDL_MixAudioFormat(into, reinterpret_cast<const Uint8*>(song.data()), AUDIO_S16LSB, bytes,
                           sdlVolume(SongVolume));
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * SecondSamples));
}

// These function names are the benchmark names, and Finalize looks them up as strings; rename both
// together.
BENCHMARK(MixOneSecond)->Unit(benchmark::kMicrosecond);
BENCHMARK(SdlMixOneSecond)->Unit(benchmark::kMicrosecond);
BENCHMARK(MemcpyOneSecond)->Unit(benchmark::kMicrosecond);

class RatioReporter : public RunTimesReporter {
  public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double ours = times_.milliseconds("MixOneSecond");
        const double sdl = times_.milliseconds("SdlMixOneSecond");
        const double copy = times_.milliseconds("MemcpyOneSecond");
        // One missing time, from a filter or a skipped run, drops the whole line, as each ratio
        // needs ours and another.
        if (ours <= 0 || sdl <= 0 || copy <= 0)
            return;
        char line[200];
        // With ours at 0.2 ms, SDL at 0.5 and memcpy at 0.01, this prints 2.50x ours and ours
        // 20.0x.
        std::snprintf(line, sizeof line,
                      "\na second of nine voices and a song: ours %.3f ms, SDL_MixAudioFormat %.3f ms "
                      "(%.2fx ours), memcpy %.4f ms (ours %.1fx)\n",
                      ours, sdl, sdl / ours, copy, ours / copy);
        GetOutputStream() << line;
    }
};

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    return runBenchmarks(argc, argv, reporter);
}
