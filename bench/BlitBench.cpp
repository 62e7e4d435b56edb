// Each kind of picture the game draws every frame, blitted whole (800 by 600) into the screen layout:
// through blitSurface, through each row-kernel set this machine runs, through SDL2's SDL_BlitSurface on the
// same pixels, and against memcpy of the same bytes, the most any copy can do. The copy and the per-pixel
// blend run again on 2048 by 2048 pictures, which do not stay in the cache between frames as a screen's
// worth does, to show them against memory speed. A summary after the runs gives the ratios against the
// goals.
//
//   bench_blit [benchmark flags]
//
// On a busy machine, --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true steadies the
// ratios: the summary takes each benchmark's median over its repetitions.
#include "engine/Blit.h"
#include "engine/BlitKernels.h"

#include "bench/RunTimes.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// Equality and ordering look only at width and height, so two sizes with the same dimensions share
// one cached frame whatever their names. The name goes only into benchmark names and the summary.
struct FrameSize {
    const char* name;
    int width, height;

    // The width is widened to size_t before the multiplication, so the product is not computed in
    // int. For 800x600 that gives 480,000 pixels and, at four bytes each, 1,920,000 bytes.
    size_t pixels() const { return size_t(width) * height; }
    size_t bytes() const { return pixels() * 4; }
    bool operator==(const FrameSize& other) const { return width == other.width && height == other.height; }
    bool operator<(const FrameSize& other) const {
        return std::make_pair(width, height) < std::make_pair(other.width, other.height);
    }
};

constexpr FrameSize ScreenSize{"800x600", 800, 600};
constexpr FrameSize LargeSize{"2048x2048", 2048, 2048};
constexpr FrameSize Sizes[] = {ScreenSize, LargeSize};
// Channel masks for createSurface. They match the layouts of SDL's ARGB8888 and XRGB8888, so the
// same 32-bit words mean the same colours on both sides of the comparison.
constexpr uint32_t Red = 0xff0000, Green = 0xff00, Blue = 0xff, Alpha = 0xff000000;
constexpr uint32_t Magenta = 0xff00ff;

// Surface alpha at a fading step of no special value, and at exactly one half, where SDL2 averages instead
// of blending.
enum class Kind { Opaque, ColourKey, SurfaceAlpha, HalfSurfaceAlpha, PixelAlpha };

// Only meaningful for the two surface-alpha kinds; any other kind would get 100. makeFrame and
// blitKernels both read it, so the surface blits and the bare kernels blend with the same alpha.
uint8_t surfaceAlphaOf(const Kind kind) {
    return kind == Kind::HalfSurfaceAlpha ? 128 : 100;
}

// The goal text is printed as it stands and is not built from the two limits, so a changed limit
// needs its text changed too.
struct KindInfo {
    Kind kind;
    const char* name;
    double leastTimesSdl;   // 0: no goal against SDL2
    double mostTimesMemcpy; // 0: no goal against memcpy
    const char* goal;
    bool large; // run on the large pictures too
};

constexpr KindInfo Kinds[] = {
    {Kind::Opaque, "opaque", 0, 1.10, "within 10% of memcpy", true},
    {Kind::ColourKey, "colour-key", 1.5, 0, "1.5x SDL2", false},
    {Kind::SurfaceAlpha, "surface-alpha", 1.5, 0, "1.5x SDL2", false},
    {Kind::HalfSurfaceAlpha, "surface-alpha-128", 1.5, 0, "1.5x SDL2", false},
    {Kind::PixelAlpha, "pixel-alpha", 4.0, 3.0, "4x SDL2 and within 3x memcpy", true},
};

// Registration and summary both ask this, so the summary looks up only combinations that were
// registered.
bool runsAt(const KindInfo& info, const FrameSize& size) {
    return size == ScreenSize || info.large;
}

// Random colours; keyed pictures have runs of magenta as sprite rows do, alpha pictures any alpha at all.
std::vector<uint32_t> makePixels(const Kind kind, const FrameSize& size, std::mt19937& random) {
    std::vector<uint32_t> pixels(size.pixels());
    bool keyRun = false;
    size_t runLeft = 0;
    for (uint32_t& pixel : pixels) {
        // The mask leaves the top byte zero; only pixel-alpha pictures then fill it, from a second
        // random draw.
        pixel = random() & 0xffffff;
        if (kind == Kind::PixelAlpha)
            pixel |= random() & Alpha;
        if (kind != Kind::ColourKey)
            continue;
        // A new run flips between key and colour and lasts 1 to 64 pixels: a draw of 130 gives 130
        // % 64 = 2, so 3 pixels. keyRun starts false and is flipped before use, so the picture
        // opens with magenta. Runs are counted over the whole picture and may carry on from one
        // row into the next.
        if (runLeft == 0) {
            keyRun = !keyRun;
            runLeft = 1 + random() % 64;
        }
        --runLeft;
        if (keyRun)
            pixel = Magenta;
    }
    return pixels;
}

struct SdlSurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;

// Two source and destination pairs holding the same starting pixels, one for the engine and one
// for SDL2. Each blit writes only to its own pair's screen.
struct Frame {
    SurfacePtr picture, screen;
    SdlSurfacePtr sdlPicture, sdlScreen;
};

// Copied row by row because SDL chooses the pitch and may pad its rows, while the vector is
// packed: at 800 wide, each source row is 3,200 bytes after the last.
void copyInto(SDL_Surface* surface, const std::vector<uint32_t>& pixels, const FrameSize& size) {
    for (int y = 0; y < size.height; ++y)
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                    pixels.data() + static_cast<size_t>(y) * size.width, size_t(size.width) * 4);
}

Frame makeFrame(const Kind kind, const FrameSize& size) {
    // A fixed seed per kind, 1 for Opaque up to 5 for PixelAlpha, gives the same pixels in every
    // run of the program, so timings can be compared between runs. The background continues the
    // same sequence and so differs from the picture.
    std::mt19937 random(static_cast<uint32_t>(kind) + 1);
    const std::vector<uint32_t> source = makePixels(kind, size, random);
    const std::vector<uint32_t> under = makePixels(Kind::Opaque, size, random);
    const bool withAlpha = kind == Kind::PixelAlpha;
    const int w = size.width, h = size.height;
    Frame frame;
    frame.picture.reset(createSurface(w, h, 32, Red, Green, Blue, withAlpha ? Alpha : 0));
    frame.screen.reset(createSurface(w, h, 32, Red, Green, Blue, 0));
    // One copy for the whole frame relies on the engine's surfaces having no padding between rows.
    // blitKernels and copyMemory rely on the same layout.
    std::memcpy(frame.picture->pixels, source.data(), size.bytes());
    std::memcpy(frame.screen->pixels, under.data(), size.bytes());
    frame.sdlPicture.reset(SDL_CreateRGBSurfaceWithFormat(
        0, w, h, 32, withAlpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_XRGB8888));
    frame.sdlScreen.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_XRGB8888));
    copyInto(frame.sdlPicture.get(), source, size);
    copyInto(frame.sdlScreen.get(), under, size);
    SDL_Surface* const sdlPicture = frame.sdlPicture.get();
    switch (kind) {
    case Kind::Opaque:
        SDL_SetSurfaceBlendMode(sdlPicture, SDL_BLENDMODE_NONE);
        break;
    case Kind::ColourKey:
        // The key is the plain magenta that makePixels wrote, with a zero top byte. Both sides get
        // the same key value, so they skip the same pixels.
        frame.picture->setColorKey(Magenta, true);
        SDL_SetSurfaceBlendMode(sdlPicture, SDL_BLENDMODE_NONE);
        SDL_SetColorKey(sdlPicture, SDL_TRUE, Magenta);
        break;
    case Kind::SurfaceAlpha:
    case Kind::HalfSurfaceAlpha:
        frame.picture->setAlpha(surfaceAlphaOf(kind), true);
        // The alpha modulation blends only in this mode; an XRGB surface starts in
        // SDL_BLENDMODE_NONE, which would make it a plain copy.
        SDL_SetSurfaceBlendMode(sdlPicture, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceAlphaMod(sdlPicture, surfaceAlphaOf(kind));
        break;
    case Kind::PixelAlpha:
        SDL_SetSurfaceBlendMode(sdlPicture, SDL_BLENDMODE_BLEND);
        break;
    }
    return frame;
}

// Builds each kind and size once and hands the same frame to every benchmark that asks, before its
// timed loop starts. References stay valid because std::map does not move its elements when others
// are added. The screens are not restored between iterations, so blends go on over their own
// earlier results.
Frame& frameFor(const Kind kind, const FrameSize& size) {
    static std::map<std::pair<Kind, FrameSize>, Frame> frames;
    const auto key = std::make_pair(kind, size);
    const auto found = frames.find(key);
    if (found != frames.end())
        return found->second;
    return frames.emplace(key, makeFrame(kind, size)).first->second;
}

// Counts a frame's bytes once per iteration, not once for reading and once for writing, so the
// rates of all benchmarks of one size compare directly.
void countBytes(benchmark::State& state, const FrameSize& size) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size.bytes()));
}

void blitOurs(benchmark::State& state, const Kind kind, const FrameSize size) {
    Frame& frame = frameFor(kind, size);
    for (auto _ : state) {
        blitSurface(*frame.picture, nullptr, *frame.screen, nullptr);
        // Makes the compiler treat the written pixels as observed, so it cannot drop or merge the
        // copies across iterations.
        benchmark::ClobberMemory();
    }
    countBytes(state, size);
}

void blitSdl(benchmark::State& state, const Kind kind, const FrameSize size) {
    Frame& frame = frameFor(kind, size);
    for (auto _ : state) {
        SDL_BlitSurface(frame.sdlPicture.get(), nullptr, frame.sdlScreen.get(), nullptr);
        benchmark::ClobberMemory();
    }
    countBytes(state, size);
}

// The row kernels straight over the frame, one set at a time, to show what each instruction set gives.
void blitKernels(benchmark::State& state, const Kind kind, const FrameSize size, const RowKernels* kernels) {
    Frame& frame = frameFor(kind, size);
    const auto* const src = reinterpret_cast<const uint32_t*>(frame.picture->pixels);
    auto* const dst = reinterpret_cast<uint32_t*>(frame.screen->pixels);
    const int width = size.width;
    for (auto _ : state) {
        for (int y = 0; y < size.height; ++y) {
            // An offset in pixels, not bytes, since src and dst point to 32-bit words: row 2 of an
            // 800-wide frame starts at 1,600.
            const size_t offset = static_cast<size_t>(y) * width;
            switch (kind) {
            case Kind::ColourKey:
                kernels->keyedCopy(src + offset, dst + offset, width, Magenta, 0);
                break;
            case Kind::SurfaceAlpha:
            case Kind::HalfSurfaceAlpha:
                kernels->surfaceAlpha(src + offset, dst + offset, width, surfaceAlphaOf(kind));
                break;
            // Only PixelAlpha gets here, because registerBenchmarks registers no kernel runs for
            // Opaque.
            default:
                kernels->pixelAlpha(src + offset, dst + offset, width);
                break;
            }
        }
        benchmark::ClobberMemory();
    }
    countBytes(state, size);
}

void copyMemory(benchmark::State& state, const FrameSize size) {
    // Uses the very buffers of the opaque blit, so the two differ in the code that copies and not
    // in the memory they touch.
    Frame& frame = frameFor(Kind::Opaque, size);
    for (auto _ : state) {
        std::memcpy(frame.screen->pixels, frame.picture->pixels, size.bytes());
        benchmark::ClobberMemory();
    }
    countBytes(state, size);
}

// The name is also the key by which the summary finds a time, so registration and lookup must both
// go through these helpers. An example is blit/800x600/opaque/ours.
std::string blitName(const KindInfo& info, const FrameSize& size, const std::string& how) {
    return std::string("blit/") + size.name + "/" + info.name + "/" + how;
}
std::string oursName(const KindInfo& info, const FrameSize& size) {
    return blitName(info, size, "ours");
}
std::string sdlName(const KindInfo& info, const FrameSize& size) {
    return blitName(info, size, "sdl2");
}
std::string kernelName(const KindInfo& info, const FrameSize& size, const RowKernels& kernels) {
    return blitName(info, size, std::string("kernels:") + kernels.name);
}
std::string memcpyName(const FrameSize& size) {
    return std::string("memcpy/") + size.name;
}

void registerBenchmarks() {
    for (const FrameSize& size : Sizes) {
        for (const KindInfo& info : Kinds) {
            if (!runsAt(info, size))
                continue;
            benchmark::RegisterBenchmark(oursName(info, size).c_str(), blitOurs, info.kind, size)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(sdlName(info, size).c_str(), blitSdl, info.kind, size)
                ->Unit(benchmark::kMicrosecond);
            if (info.kind == Kind::Opaque)
                continue;
            // Each benchmark keeps a pointer to its kernel set and uses it when it runs, after
            // this function has returned, so the sets must live until then.
            for (const RowKernels& kernels : availableRowKernels())
                benchmark::RegisterBenchmark(kernelName(info, size, kernels).c_str(), blitKernels, info.kind,
                                             size, &kernels)
                    ->Unit(benchmark::kMicrosecond);
        }
        benchmark::RegisterBenchmark(memcpyName(size).c_str(), copyMemory, size)
            ->Unit(benchmark::kMicrosecond);
    }
}

// The console output as usual, then one line per kind with its ratios and goals.
class SummaryReporter : public RunTimesReporter {
  public:
    void Finalize() override {
        // Prints the usual ending first, so that the ratios come after the whole table.
        ConsoleReporter::Finalize();
        GetOutputStream() << "\nblitSurface uses the " << fastestRowKernels().name << " kernels\n";
        for (const FrameSize& size : Sizes)
            summarise(size);
    }

  private:
    void summarise(const FrameSize& size) {
        std::ostream& out = GetOutputStream();
        const double memcpyMs = milliseconds(memcpyName(size));
        out << size.name << ": memcpy of a frame " << memcpyMs << " ms\n";
        char line[256];
        for (const KindInfo& info : Kinds) {
            if (!runsAt(info, size))
                continue;
            const double ours = milliseconds(oursName(info, size));
            const double sdl = milliseconds(sdlName(info, size));
            // Every ratio divides by one of these times or compares against it, so a kind missing
            // any of the three gets no line. Without a memcpy time, the whole size has no ratios.
            if (ours <= 0 || sdl <= 0 || memcpyMs <= 0)
                continue;
            // Against SDL2 higher is better, against memcpy lower is better. With ours at 0.2 ms,
            // SDL2 at 0.9 and memcpy at 0.1, the line shows 4.50x and 2.00x, and pixel-alpha meets
            // both its goals.
            std::snprintf(line, sizeof line,
                          "%-17s ours %.3f ms, SDL2 %.3f ms: %.2fx SDL2's throughput, %.2fx memcpy's time; "
                          "goal %s: %s\n",
                          info.name, ours, sdl, sdl / ours, ours / memcpyMs, info.goal,
                          goalMet(info, sdl / ours, ours / memcpyMs) ? "met" : "MISSED");
            out << line;
            for (const RowKernels& kernels : availableRowKernels()) {
                const double time = milliseconds(kernelName(info, size, kernels));
                // Passes over sets without a time, as for the opaque kind, which has no kernel
                // benchmarks. These lines are for information and do not count towards the goal.
                if (time <= 0)
                    continue;
                std::snprintf(line, sizeof line, "  %-6s kernels %.3f ms: %.2fx SDL2, %.2fx memcpy\n",
                              kernels.name, time, sdl / time, time / memcpyMs);
                out << line;
            }
        }
    }

    // The median over repetitions, so one lucky or unlucky run does not decide a ratio.
    double milliseconds(const std::string& name) const { return times_.milliseconds(name); }

    // A limit of 0 counts as met, and reaching a limit exactly is enough. Opaque at 1.08 times
    // memcpy passes its 1.10 whatever SDL2 took; pixel-alpha has to pass both tests.
    static bool goalMet(const KindInfo& info, const double timesSdl, const double timesMemcpy) {
        const bool sdlMet = info.leastTimesSdl == 0 || timesSdl >= info.leastTimesSdl;
        const bool memcpyMet = info.mostTimesMemcpy == 0 || timesMemcpy <= info.mostTimesMemcpy;
        return sdlMet && memcpyMet;
    }
};

} // namespace

int main(int argc, char** argv) {
    // Takes the library's own flags out of argv, so whatever is left after the program name is
    // reported as unknown and ends the run with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    registerBenchmarks();
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // A missed goal appears only in the printed summary; the exit code stays 0.
    return 0;
}
