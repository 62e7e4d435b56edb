// One frame of the game on a board screen in play, as the main loop makes it (the App's update and its
// draw and present through the board screen, its current screen), against a plain copy of the whole
// 800 by 600 screen in the same run: frames with a drawn chain of 3, 10 and 30 cells (the idle hint and
// the animations running) and a frame of a chain being collected (the puffs, the sliding tiles, the
// regions of every lit row). The pictures are stand-ins of the real sizes, so the run needs no game
// content. Goals: with a 3-cell chain below a quarter of the whole-screen copy, with 30 cells below two;
// a collection frame below three. A summary after the runs gives each ratio.
//
//   bench_frame [benchmark flags]
#include "app/App.h"
#include "bench/RunTimes.h"
#include "board/GgMatch.h"
#include "board/TilePixels.h"
#include "engine/Random.h"
#include "engine/Window.h"
#include "imp/GgChortleObj.h"
#include "rules/MoveEnd.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;

std::unique_ptr<Image> standIn(const int w, const int h, const Rgba colour) {
    auto image = std::make_unique<Image>(w, h, true);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            writePixel(*image->surface, x, y,
                       {colour.r, colour.g, colour.b, static_cast<uint8_t>((x * y) % 256)});
    return image;
}

Frames standIns(const int count, const int w, const int h, const Rgba colour) {
    Frames frames;
    for (int i = 0; i < count; ++i)
        frames.push_back(standIn(w, h, colour));
    return frames;
}

// Five kinds dealt by the game's generator onto a board in play.
struct Screen {
    Screen() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        display = std::make_unique<Display>();
        app = std::make_unique<App>(display.get());
        // The board screen is the App's current one, so the App updates, draws and presents it.
        app->changeScreen(
            [this](ScreenHost& owner) -> std::unique_ptr<AppState> {
                auto made = std::make_unique<GgMatch>(owner, false, buildChortle);
                match = made.get();
                return made;
            },
            SuccessorOrder::DeleteFirst, FirstUpdate::NextPass);
        BoardPictures& p = match->pictures;
        p.empty = standIn(51, 52, {120, 80, 40, 255});
        p.emptyLit = standIn(51, 52, {160, 120, 60, 255});
        p.blue = standIn(51, 52, {30, 90, 170, 255});
        p.blueLit = standIn(51, 52, {60, 150, 250, 255});
        for (auto& arrow : p.arrows)
            arrow = standIn(10, 10, {255, 255, 255, 255});
        p.borders[0] = standIn(29, 29, {255, 220, 120, 255});
        p.borders[1] = standIn(29, 29, {255, 220, 120, 255});
        p.sparkles = standIns(34, 51, 52, {40, 40, 30, 255});
        p.puffs = standIns(24, 58, 58, {200, 200, 200, 255});
        p.flashes = standIns(17, 80, 80, {60, 60, 40, 255});
        p.highlights = standIns(11, 51, 52, {50, 45, 25, 255});
        match->board.model.kindCount = 5;
        for (int k = 0; k < 5; ++k) {
            match->imageSets[static_cast<size_t>(k)].picture =
                standIn(35, 36, {static_cast<uint8_t>(50 * k), 200, 90, 255});
            match->imageSets[static_cast<size_t>(k)].x = 8;
            match->imageSets[static_cast<size_t>(k)].y = 8;
        }
        seedGameRand(11);
        const RandomSource random = [] { return gameRand(); };
        for (int row = 0; row < BoardSize; ++row)
            for (int col = 0; col < BoardSize; ++col) {
                spawnTile(match->board.model, match->board.tally, row, col, random);
                match->board.model.at(row, col).flags = Blue;
            }
        match->resumePlay();
    }

    // A chain of that many alike, along the first row and back along the next, and so on; false when
    // the board did not take it whole.
    bool drawChain(const int length) {
        match->board.clearChain();
        for (int i = 0; i < length; ++i) {
            const int row = i / BoardSize;
            const int col = row % 2 == 0 ? i % BoardSize : BoardSize - 1 - i % BoardSize;
            BoardCell& cell = match->board.model.at(row, col);
            cell.kind = TileKind::Component;
            cell.type = 2;
            match->touchCell(row, col, i > 0);
        }
        return match->board.model.chain.length == length;
    }

    void frame() {
        app->update(FrameSeconds);
        app->draw();
    }

    std::unique_ptr<Display> display;
    std::unique_ptr<App> app;
    GgMatch* match = nullptr; // the App's current screen
};

Screen& screen() {
    static Screen made;
    return made;
}

void BM_WholeScreenCopy(benchmark::State& state) {
    Screen& s = screen();
    for (auto _ : state) {
        blitAt(*s.match->scene->surface, *screenSurface(), 0, 0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WholeScreenCopy);

void BM_ChainFrame(benchmark::State& state) {
    Screen& s = screen();
    if (!s.drawChain(static_cast<int>(state.range(0)))) {
        state.SkipWithError("the board did not take the chain");
        return;
    }
    s.frame();
    for (auto _ : state)
        s.frame();
}
BENCHMARK(BM_ChainFrame)->Arg(3)->Arg(10)->Arg(30);

// The same frame of the slide each time: the board is put back to just after the collection.
void BM_CollectionFrame(benchmark::State& state) {
    Screen& s = screen();
    GgMatch& match = *s.match;
    if (!s.drawChain(4)) {
        state.SkipWithError("the board did not take the chain");
        return;
    }
    const BoardModel savedModel = match.board.model;
    const MatchTally savedTally = match.board.tally;
    match.collectChain();
    const BoardModel model = match.board.model;
    const MatchTally tally = match.board.tally;
    const SlideSetup slide = match.board.slide;
    for (auto _ : state) {
        match.board.model = model;
        match.board.tally = tally;
        match.board.slide = slide;
        match.board.model.chain.progress = 0.5f;
        match.boardState = BoardState::Slide;
        s.frame();
    }
    match.board.model = savedModel;
    match.board.tally = savedTally;
    match.boardState = BoardState::Play;
}
BENCHMARK(BM_CollectionFrame);

struct Goal {
    const char* name;
    double mostTimesCopy;
};

constexpr Goal Goals[] = {
    {"BM_ChainFrame/3", 0.25},
    {"BM_ChainFrame/10", 0},
    {"BM_ChainFrame/30", 2.0},
    {"BM_CollectionFrame", 3.0},
};

// The console output as usual, then each frame against the whole-screen copy.
class RatioReporter : public RunTimesReporter {
  public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double copy = times_.milliseconds("BM_WholeScreenCopy");
        std::ostream& out = GetOutputStream();
        out << "\nwhole-screen copy: " << copy << " ms\n";
        char line[200];
        for (const Goal& goal : Goals) {
            const double ours = times_.milliseconds(goal.name);
            if (ours <= 0 || copy <= 0)
                continue;
            const int used = std::snprintf(line, sizeof line, "%-20s %.4f ms = %.2fx the copy", goal.name,
                                           ours, ours / copy);
            if (goal.mostTimesCopy > 0)
                std::snprintf(line + used, sizeof line - static_cast<size_t>(used), "; goal below %.2fx: %s",
                              goal.mostTimesCopy, ours / copy < goal.mostTimesCopy ? "met" : "MISSED");
            out << line << "\n";
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    return runBenchmarks(argc, argv, reporter);
}
