// Each pixel effect over a whole 800 by 600 frame, against SDL2's nearest equivalent on the same pixels
// where it has one (additive and alpha-modulated blits, colour-modulated copies, SDL_BlitScaled) and
// against memcpy of the same bytes, the most any loop over a frame can do. A summary after the runs gives
// each effect's time as a multiple of memcpy's and, where there is one, SDL2's time over ours.
//
//   bench_effects [benchmark flags]
#include "engine/Effects.h"

#include "bench/RunTimes.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Times pixel effects a whole frame at a time beside SDL2 calls and a plain memcpy, then prints
// the times as ratios. A table of function pointers drives it: main registers benchmarks from its
// entries, one shared loop calls the pointer, and the reporter walks the same table once the runs
// are over. The table's functions take no arguments and reach their pixels through one shared set
// of surfaces. That noise is not restored between runs, so an effect works on what earlier ones
// left.
constexpr int Width = 800, Height = 600;
constexpr size_t FrameBytes = size_t{Width} * Height * 4;
constexpr uint32_t Red = 0xff0000, Green = 0xff00, Blue = 0xff, Alpha = 0xff000000;
constexpr int SparkleSize = 14;

// SDL_FreeSurface leaves pixels handed to SDL_CreateRGBSurfaceFrom alone, so dropping a view does
// not free the Surface's memory.
struct SdlSurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;

// Fills row by row through row(y), so a pitch wider than the pixels does no harm. With an alpha
// mask of 0 the top byte still gets random bits.
SurfacePtr makeNoise(const int w, const int h, const uint32_t alphaMask, std::mt19937& random) {
    SurfacePtr surface(createSurface(w, h, 32, Red, Green, Blue, alphaMask));
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(surface->row(y));
        for (int x = 0; x < w; ++x)
            row[x] = random();
    }
    return surface;
}

// SDL2's view of the same pixels.
SdlSurfacePtr sdlView(Surface& surface) {
    return SdlSurfacePtr(SDL_CreateRGBSurfaceFrom(surface.pixels, surface.w, surface.h, 32, surface.pitch,
                                                  Red, Green, Blue, surface.format.aMask));
}

// Member order matters. The generator comes first because the pictures draw from it in turn, and
// the fixed seed gives the same noise on each run. The SDL views come last, so they are destroyed
// before the pixels they borrow.
struct Frames {
    std::mt19937 random{7};
    SurfacePtr picture = makeNoise(Width, Height, Alpha, random);
    SurfacePtr screen = makeNoise(Width, Height, 0, random);
    SurfacePtr quarter = makeNoise(Width / 2, Height / 2, Alpha, random);
    // A strip 14 wide and 14 * 14 = 196 high, the height of fourteen 14 by 14 squares.
    SurfacePtr sparkles = makeNoise(SparkleSize, SparkleSize* SparkleSize, 0, random);
    SdlSurfacePtr sdlPicture = sdlView(*picture);
    SdlSurfacePtr sdlScreen = sdlView(*screen);
    SdlSurfacePtr sdlQuarter = sdlView(*quarter);
};

Frames& frames() {
    static Frames made;
    return made;
}

// Blend mode and modulation stay on the source surface, and several cases share sdlPicture, so all
// three are set on each call. 255 leaves a channel as it is; 128 turns 200 into about 100.
void sdlBlit(SDL_Surface* source, const SDL_BlendMode mode, const uint8_t colourMod, const uint8_t alphaMod) {
    Frames& f = frames();
    SDL_SetSurfaceBlendMode(source, mode);
    SDL_SetSurfaceColorMod(source, colourMod, colourMod, colourMod);
    SDL_SetSurfaceAlphaMod(source, alphaMod);
    SDL_BlitSurface(source, nullptr, f.sdlScreen.get(), nullptr);
}

// One sparkle frame after another, tiled over the whole frame.
void sparkleRuns() {
    Frames& f = frames();
    // 58 columns by 43 rows make 2494 calls. The last column starts at x = 798 and the last row at
    // y = 588, so blitAdditiveRun has to clip there.
    for (int y = 0; y < Height; y += SparkleSize)
        for (int x = 0; x < Width; x += SparkleSize)
            blitAdditiveRun(*f.sparkles, *f.screen, x, y, 0);
}

// Plain pointers suffice because the lambdas in the table capture nothing.
struct EffectCase {
    const char* name;
    void (*ours)();
    void (*sdl)(); // null: SDL2 has nothing close
};

// Names must be unique, since the times are kept by name and two entries sharing one would have
// their samples pooled. Table order is also the order of the summary lines.
const EffectCase Cases[] = {
    {"additive", [] { blitAdditive(*frames().picture, *frames().screen, 0, 0); },
     [] { sdlBlit(frames().sdlPicture.get(), SDL_BLENDMODE_ADD, 255, 255); }},
    {"additive-doubled", [] { blitAdditiveDoubled(*frames().picture, *frames().screen, 0, 0); }, nullptr},
    {"additive-scaled", [] { blitAdditiveScaled(*frames().picture, *frames().screen, 0, 0, 128); },
     [] { sdlBlit(frames().sdlPicture.get(), SDL_BLENDMODE_ADD, 128, 255); }},
    {"additive-halves",
     [] {
         // Both halves run in one iteration, so the time stands for a full frame like the others.
         blitAdditiveLeftHalf(*frames().picture, *frames().screen, 0);
         blitAdditiveRightHalf(*frames().picture, *frames().screen, 0);
     },
     nullptr},
    {"additive-run", sparkleRuns, nullptr},
    {"alpha-faded", [] { blitAlphaFaded(*frames().picture, *frames().screen, 0, 0, 128); },
     [] { sdlBlit(frames().sdlPicture.get(), SDL_BLENDMODE_BLEND, 255, 128); }},
    {"blend-onto", [] { blendOnto(*frames().screen, *frames().picture); },
     [] { sdlBlit(frames().sdlPicture.get(), SDL_BLENDMODE_BLEND, 255, 255); }},
    {"sepia-overlay", [] { blitSepiaOverlay(*frames().picture, *frames().screen, 0, 0); }, nullptr},
    {"grey-overlay", [] { blitGreyOverlay(*frames().picture, *frames().screen, 0, 0); }, nullptr},
    {"grey-out-dimmed", [] { greyOutDimmed(*frames().screen, 128); },
     [] { sdlBlit(frames().sdlPicture.get(), SDL_BLENDMODE_NONE, 128, 255); }},
    {"grey-out", [] { greyOut(*frames().screen); }, nullptr},
    {"dim-for-dialog", [] { dimForDialog(*frames().screen); },
     [] { sdlBlit(frames().sdlPicture.get(), SDL_BLENDMODE_NONE, 128, 255); }},
    {"shift-hue", [] { shiftHue(*frames().screen, 40); }, nullptr},
    {"frost", [] { frostSurface(*frames().picture); }, nullptr},
    {"grey-out-bright", [] { greyOutBright(*frames().picture); }, nullptr},
    {"scale-x2", [] { benchmark::DoNotOptimize(scaleSurface(*frames().quarter, 2.0f, 2.0f)); },
     [] {
         // SDL gives a surface with an alpha mask blending by default; turning it off makes this a
         // plain scaled copy. The null rectangles stretch 400 by 300 over the full 800 by 600.
         SDL_SetSurfaceBlendMode(frames().sdlQuarter.get(), SDL_BLENDMODE_NONE);
         SDL_BlitScaled(frames().sdlQuarter.get(), nullptr, frames().sdlScreen.get(), nullptr);
     }},
};

void run(benchmark::State& state, void (*effect)()) {
    for (auto _ : state) {
        effect();
        // Makes the compiler treat the written pixels as read, so it cannot drop the effect's
        // stores.
        benchmark::ClobberMemory();
    }
    // The same 1,920,000 bytes are counted per iteration whatever the effect reads, so the
    // throughput figures compare directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(FrameBytes));
}

// One memcpy for the frame takes the rows as packed, 800 * 4 = 3200 bytes apiece.
void copyFrame() {
    std::memcpy(frames().screen->pixels, frames().picture->pixels, FrameBytes);
}

// Registration and the summary both build the name here; a differing spelling would make the
// lookup answer 0 and the line vanish.
std::string oursName(const EffectCase& c) {
    return std::string("effect/") + c.name + "/ours";
}
std::string sdlName(const EffectCase& c) {
    return std::string("effect/") + c.name + "/sdl2";
}
const std::string MemcpyName = "memcpy";

// The console output as usual, then a line per effect comparing it with its references.
class RatioReporter : public RunTimesReporter {
  public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double copy = times_.milliseconds(MemcpyName);
        std::ostream& out = GetOutputStream();
        out << "\nmemcpy of a frame: " << copy << " ms\n";
        char line[200];
        for (const EffectCase& c : Cases) {
            const double ours = times_.milliseconds(oursName(c));
            // A time is 0 when a command-line filter left that benchmark out, so this also keeps
            // the divisions below from dividing by zero.
            if (ours <= 0 || copy <= 0)
                continue;
            // The returned length is where the SDL2 part is appended. With ours at 0.6 ms, memcpy
            // at 0.2 and SDL2 at 0.9, the line reads 3.00x memcpy and 1.50x ours; above 1 in the
            // second means SDL2 is slower.
            const int used =
                std::snprintf(line, sizeof line, "%-16s %.3f ms = %.2fx memcpy", c.name, ours, ours / copy);
            // Stays 0 both without an equivalent and when its run was filtered out, and the line
            // then ends after the memcpy ratio.
            const double sdl = c.sdl ? times_.milliseconds(sdlName(c)) : 0;
            if (sdl > 0)
                std::snprintf(line + used, sizeof line - static_cast<size_t>(used),
                              "; SDL2's nearest %.3f ms (%.2fx ours)", sdl, sdl / ours);
            out << line << "\n";
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (const EffectCase& c : Cases) {
        benchmark::RegisterBenchmark(oursName(c).c_str(), run, c.ours)->Unit(benchmark::kMicrosecond);
        if (c.sdl)
            benchmark::RegisterBenchmark(sdlName(c).c_str(), run, c.sdl)->Unit(benchmark::kMicrosecond);
    }
    // Registered last, yet usable for every ratio, because Finalize comes after the runs.
    benchmark::RegisterBenchmark(MemcpyName.c_str(), run, copyFrame)->Unit(benchmark::kMicrosecond);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
