// The duel's computer player against its frame budget: the best chain of a board, one frame of the Swap
// scan and a whole think (every frame up to the choice), on boards dealt as a duel deals them for 5 and 6
// kinds, for the Adept and the Master, against a copy of the whole 800 by 600 screen in the same run.
// The counters give the cells the searches took (expansions) and, for the scan, the median and worst
// frame over every frame of every board (each the best of a few runs), also in screen copies, and which
// frame of its scan the worst was. Goal: a scan frame's median below one copy, its worst below ten.
//
//   bench_duel [benchmark flags]
#include "engine/Random.h"
#include "rules/ChainRules.h"
#include "rules/ComputerPlayer.h"
#include "rules/Refill.h"

#include "bench/DuelSoak.h"

#include <benchmark/benchmark.h>

#include <cstdio>

#include <cstdlib>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

namespace {

constexpr int Seeds = 40;
constexpr int BestOf = 3;
constexpr size_t ScreenPixels = 800 * 600;

// The game's generator, so that a seed deals the board the game would.
const RandomSource gameRandom = [] { return gameRand(); };

// Dealt again until it holds a chain, every cell's magic still to be collected.
BoardModel deal(const int kinds, const uint32_t seed) {
    seedGameRand(seed);
    BoardModel board;
    board.kindCount = static_cast<uint8_t>(kinds);
    board.features = FeatureTreasures;
    board.duel = true;
    do {
        MatchTally tally;
        for (int row = 0; row < BoardSize; ++row)
            for (int col = 0; col < BoardSize; ++col) {
                spawnTile(board, tally, row, col, gameRandom);
                board.at(row, col).flags = Blue;
            }
    } while (hasNoMoves(board));
    return board;
}

std::vector<BoardModel> boards(const int kinds) {
    std::vector<BoardModel> dealt;
    for (uint32_t seed = 1; seed <= Seeds; ++seed)
        dealt.push_back(deal(kinds, seed));
    return dealt;
}

// Early in a duel: both players still need every kind.
ChainScoring openScoring(const AiLevel level) {
    ChainScoring scoring;
    scoring.level = level;
    scoring.moverNeeds.fill(true);
    scoring.opponentNeeds.fill(true);
    return scoring;
}

CellOrder shuffledOrder(const uint32_t seed) {
    seedGameRand(seed);
    return makeCellOrder(0, gameRandom);
}

struct Screens {
    std::vector<uint32_t> from = std::vector<uint32_t>(ScreenPixels, 0x00336699u);
    std::vector<uint32_t> to = std::vector<uint32_t>(ScreenPixels);
    void copy() {
        std::memcpy(to.data(), from.data(), ScreenPixels * sizeof(uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
};

template <typename Run>
double microseconds(Run run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    return took.count();
}

double median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

double copyMicroseconds() {
    Screens screens;
    std::vector<double> times;
    for (int i = 0; i < 200; ++i)
        times.push_back(microseconds([&screens] { screens.copy(); }));
    return median(times);
}

void screenCopy(benchmark::State& state) {
    Screens screens;
    for (auto _ : state)
        screens.copy();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * ScreenPixels * sizeof(uint32_t)));
}

AiLevel levelOf(const benchmark::State& state) {
    return state.range(1) == 0 ? AiLevel::Adept : AiLevel::Master;
}

void bestChainOfABoard(benchmark::State& state) {
    std::vector<BoardModel> dealt = boards(static_cast<int>(state.range(0)));
    const ChainScoring scoring = openScoring(levelOf(state));
    const CellOrder order = shuffledOrder(11);
    uint64_t expansions = 0;
    size_t next = 0;
    for (auto _ : state) {
        ChainSearch search{dealt[next], scoring};
        benchmark::DoNotOptimize(bestChain(search, order, gameRandom));
        expansions += search.expansions;
        next = (next + 1) % dealt.size();
    }
    state.counters["expansions"] =
        benchmark::Counter(static_cast<double>(expansions), benchmark::Counter::kAvgIterations);
}

// One frame of the scan, the best of a few runs from the same state so that a preempted run does not pass
// for a slow frame; the scan then goes on from the last run.
double frameMicroseconds(BoardModel& board, const ChainScoring& scoring, const CellOrder& order,
                         ThinkState& scan, bool& finished) {
    const ThinkState before = scan;
    const int32_t seed = gameRand();
    double best = 0.0;
    for (int run = 0; run < BestOf; ++run) {
        scan = before;
        seedGameRand(static_cast<uint32_t>(seed));
        const double took = microseconds([&] {
            ChainSearch search{board, scoring};
            finished = scanSwaps(search, order, scan, gameRandom).finished;
        });
        best = run == 0 ? took : std::min(best, took);
    }
    return best;
}

// The scan from its first pair, frame after frame, on every board in turn.
void scanFrame(benchmark::State& state) {
    std::vector<BoardModel> dealt = boards(static_cast<int>(state.range(0)));
    const ChainScoring scoring = openScoring(levelOf(state));
    const CellOrder order = shuffledOrder(12);
    ThinkState scan;
    scan.j = 1;
    uint64_t expansions = 0;
    size_t next = 0;
    for (auto _ : state) {
        ChainSearch search{dealt[next], scoring};
        if (scanSwaps(search, order, scan, gameRandom).finished) {
            scan = ThinkState{};
            scan.j = 1;
            next = (next + 1) % dealt.size();
        }
        expansions += search.expansions;
    }
    std::vector<double> frames;
    std::vector<int> frameNumbers;
    for (BoardModel& board : dealt) {
        ThinkState whole;
        whole.j = 1;
        bool finished = false;
        for (int frame = 0; !finished; ++frame) {
            frames.push_back(frameMicroseconds(board, scoring, order, whole, finished));
            frameNumbers.push_back(frame);
        }
    }
    const double copy = copyMicroseconds();
    const double middle = median(frames);
    const auto worst = std::max_element(frames.begin(), frames.end());
    state.counters["expansions"] =
        benchmark::Counter(static_cast<double>(expansions), benchmark::Counter::kAvgIterations);
    state.counters["median_us"] = middle;
    state.counters["worst_us"] = *worst;
    state.counters["worst_frame"] = frameNumbers[static_cast<size_t>(worst - frames.begin())];
    state.counters["copy_us"] = copy;
    state.counters["median_copies"] = middle / copy;
    state.counters["worst_copies"] = *worst / copy;
}

// Every frame of one turn's thinking, with magic to spend, up to the choice.
void wholeThink(benchmark::State& state) {
    std::vector<BoardModel> dealt = boards(static_cast<int>(state.range(0)));
    const ChainScoring scoring = openScoring(levelOf(state));
    const ThinkView view{50, false, 150, 150};
    const CellOrder order = shuffledOrder(13);
    uint64_t expansions = 0, frames = 0;
    size_t next = 0;
    for (auto _ : state) {
        ChainSearch search{dealt[next], scoring};
        ThinkState thinking;
        ThinkOutcome outcome;
        do {
            outcome = think(search, order, view, thinking, gameRandom);
            ++frames;
        } while (outcome.step == ThinkStep::Thinking);
        expansions += search.expansions;
        next = (next + 1) % dealt.size();
    }
    state.counters["expansions"] =
        benchmark::Counter(static_cast<double>(expansions), benchmark::Counter::kAvgIterations);
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}

void kindsAndLevels(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"kinds", "master"});
    for (const int kinds : {5, 6})
        for (const int master : {0, 1})
            bench->Args({kinds, master});
    bench->Unit(benchmark::kMicrosecond);
}

} // namespace

BENCHMARK(screenCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(bestChainOfABoard)->Apply(kindsAndLevels);
BENCHMARK(scanFrame)->Apply(kindsAndLevels);
BENCHMARK(wholeThink)->Apply(kindsAndLevels);

// `--soak N` plays N computer duels on the screen instead of timing.
int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--soak") == 0) {
        const int duels = std::atoi(argv[2]);
        if (duels < 1) {
            std::fprintf(stderr, "bench_duel --soak N: N must be 1 or more\n");
            return 2;
        }
        return runDuelSoak(duels);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
