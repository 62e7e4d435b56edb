// The board's logic against its frame budget: the search for a board without moves, and a whole chain
// move (collection, the refill's slide to its landing, the critter, the ice and the markers), on random
// boards dealt by the game's own tile generator for each number of component kinds, plain and with every
// special tile. Each run cycles through boards of many seeds and reports, besides the mean, the slowest
// board it met and its seed. Then whole moves of drawn chains of 3, 10, 30 and 100 cells, against a plain
// copy of the board model, printed beside them after the runs. Goal: a whole move well under a
// millisecond.
//
//   bench_board [benchmark flags]
#include "engine/Random.h"
#include "rules/ChainRules.h"
#include "rules/MoveEnd.h"

#include "bench/RunTimes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int Seeds = 1000;
constexpr int BestOf = 5;
constexpr float FrameSeconds = 0.2f; // long frames: the refill takes one step a frame
constexpr uint32_t Plain = 0;
// Treasures, critter, wooden shields, frozen tiles, ice towers and the three markers.
constexpr uint32_t Specials = 0x01 | 0x10 | 0x20 | 0x100 | 0x200 | 0x800 | 0x1000 | 0x2000;

const RandomSource random = [] { return gameRand(); };

struct Dealt {
    BoardModel board;
    MatchTally tally;
};

Dealt deal(const int kinds, const uint32_t features, const uint32_t seed) {
    seedGameRand(seed);
    Dealt dealt;
    dealt.board.kindCount = static_cast<uint8_t>(kinds);
    dealt.board.features = features;
    dealt.tally.shieldOdds = 80;
    dealt.tally.markerPoints = 45;
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col)
            spawnTile(dealt.board, dealt.tally, row, col, random);
    return dealt;
}

// Three alike in a row at a random place, drawn as the player would.
BoardModel withRandomChain(BoardModel board) {
    const int row = gameRand() % BoardSize, col = gameRand() % (BoardSize - 2);
    for (int i = 0; i < 3; ++i) {
        BoardCell& cell = board.at(row, col + i);
        cell.kind = TileKind::Component;
        cell.type = 0;
        cell.sub = 0;
        board = touchCell(board, row, col + i, i > 0).board;
    }
    return board;
}

// That many alike along the first row and back along the next, and so on.
BoardModel withLongChain(BoardModel board, const int length) {
    for (int i = 0; i < length; ++i) {
        const int row = i / BoardSize;
        const int col = row % 2 == 0 ? i % BoardSize : BoardSize - 1 - i % BoardSize;
        BoardCell& cell = board.at(row, col);
        cell.kind = TileKind::Component;
        cell.type = 0;
        cell.sub = 0;
        board = touchCell(board, row, col, i > 0).board;
    }
    return board;
}

MoveEndOutcome moveOf(const BoardModel& drawn, const MatchTally& tally) {
    const CollectOutcome collected = collectChain(drawn, tally, random);
    SlideOutcome slide{collected.board, collected.tally, collected.slide, false, {}};
    while (!slide.landed)
        slide = advanceSlide(slide.board, slide.tally, slide.slide, FrameSeconds, random);
    MoveEndOutcome end = moveCritter(slide.board, slide.tally, false, random);
    while (end.critterJumping)
        end = advanceCritterJump(end.board, end.tally, end.jump, FrameSeconds, random);
    while (end.iceSpreading)
        end = advanceIceSpread(end.board, end.tally, end.ice, FrameSeconds, random);
    return end;
}

MoveEndOutcome wholeMove(const Dealt& dealt) {
    return moveOf(withRandomChain(dealt.board), dealt.tally);
}

template <typename Run>
double microseconds(Run run, const Dealt& dealt) {
    const auto start = std::chrono::steady_clock::now();
    run(dealt);
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    return took.count();
}

// The mean over the boards of all seeds in turn; then each board's best of a few runs, so that a
// preempted run does not pass for a slow board, and the slowest of those.
template <typename Run>
void overSeeds(benchmark::State& state, const uint32_t features, Run run) {
    const int kinds = static_cast<int>(state.range(0));
    std::vector<Dealt> boards;
    for (uint32_t seed = 1; seed <= Seeds; ++seed)
        boards.push_back(deal(kinds, features, seed));
    size_t next = 0;
    for (auto _ : state) {
        run(boards[next]);
        next = (next + 1) % boards.size();
    }
    double worst = 0.0;
    size_t worstSeed = 0;
    for (size_t i = 0; i < boards.size(); ++i) {
        double best = microseconds(run, boards[i]);
        for (int again = 1; again < BestOf; ++again)
            best = std::min(best, microseconds(run, boards[i]));
        if (best > worst) {
            worst = best;
            worstSeed = i + 1;
        }
    }
    state.counters["worst_us"] = worst;
    state.counters["worst_seed"] = static_cast<double>(worstSeed);
}

void noMoveSearch(benchmark::State& state, const uint32_t features) {
    overSeeds(state, features, [](const Dealt& dealt) { benchmark::DoNotOptimize(hasNoMoves(dealt.board)); });
}

void chainMove(benchmark::State& state, const uint32_t features) {
    overSeeds(state, features, [](const Dealt& dealt) {
        const MoveEndOutcome end = wholeMove(dealt);
        benchmark::DoNotOptimize(end.board.cells);
    });
}

constexpr int LongChainKinds = 5;

void longChainMove(benchmark::State& state) {
    const int length = static_cast<int>(state.range(0));
    std::vector<BoardModel> drawn;
    std::vector<Dealt> boards;
    for (uint32_t seed = 1; seed <= Seeds; ++seed) {
        boards.push_back(deal(LongChainKinds, Plain, seed));
        drawn.push_back(withLongChain(boards.back().board, length));
        if (drawn.back().chain.length != length) {
            state.SkipWithError("the board did not take the chain");
            return;
        }
    }
    size_t next = 0;
    for (auto _ : state) {
        const MoveEndOutcome end = moveOf(drawn[next], boards[next].tally);
        benchmark::DoNotOptimize(end.board.cells);
        next = (next + 1) % boards.size();
    }
}

void boardCopy(benchmark::State& state) {
    const Dealt dealt = deal(LongChainKinds, Plain, 1);
    for (auto _ : state) {
        BoardModel copy = dealt.board;
        benchmark::DoNotOptimize(copy.cells);
        benchmark::ClobberMemory();
    }
}

constexpr int ChainLengths[] = {3, 10, 30, 100};

// The console output as usual, then each long chain's move against the copy of the board.
class RatioReporter : public RunTimesReporter {
  public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double copy = times_.milliseconds("boardCopy");
        if (copy <= 0)
            return;
        std::ostream& out = GetOutputStream();
        char line[160];
        std::snprintf(line, sizeof line, "\ncopy of the board model: %.1f ns\n", copy * 1e6);
        out << line;
        for (const int length : ChainLengths) {
            const double move = times_.milliseconds("longChainMove/" + std::to_string(length));
            if (move <= 0)
                continue;
            std::snprintf(line, sizeof line, "whole move of a %3d-cell chain: %.4f ms = %.0fx the copy\n",
                          length, move, move / copy);
            out << line;
        }
    }
};

} // namespace

BENCHMARK(longChainMove)->Arg(3)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(boardCopy);
BENCHMARK_CAPTURE(noMoveSearch, plain, Plain)->DenseRange(2, 6)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(noMoveSearch, specials, Specials)->DenseRange(2, 6)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(chainMove, plain, Plain)->DenseRange(2, 6)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(chainMove, specials, Specials)->DenseRange(2, 6)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    RatioReporter reporter;
    return runBenchmarks(argc, argv, reporter);
}
