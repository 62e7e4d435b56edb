// N computer duels (both strengths, on each side, 20 of each of five kinds, the fastest pace), each seeded,
// on the test clock, updated and drawn frame after frame as fast as they run, in a save folder of their
// own and with SDL's dummy drivers. Every frame in which the computer thinks must give the board back as
// it found it, and every duel must reach its verdict within the frame bound.
#include "bench/DuelSoak.h"

#include "app/App.h"
#include "dialogs/GgGameDialogs.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "engine/Window.h"
#include "modes/GgDuel.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr float FrameSeconds = 0.02f;
constexpr int64_t FrameBound = 200000;
constexpr int ComponentsEach = 20;
constexpr int FastestPace = 4;

struct SoakTotals {
    int64_t moves = 0, frames = 0, longest = 0;
};

// What the computer's search may touch and must restore: the tiles and their chain and magic marks.
bool sameTiles(const BoardCells& before, const BoardCells& after) {
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col) {
            const BoardCell& a = before[row][col];
            const BoardCell& b = after[row][col];
            constexpr uint8_t Kept = InChain | Blue;
            if (a.kind != b.kind || a.type != b.type || a.sub != b.sub || a.life != b.life ||
                (a.flags & Kept) != (b.flags & Kept))
                return false;
        }
    return true;
}

DuelConfig soakDuel(const int number) {
    DuelConfig config = guardianDuelConfig(false);
    config.reward = 0;
    config.speedIndex = FastestPace;
    config.whiteKind = config.blackKind = PlayerKind::Computer;
    constexpr AiLevel Pairs[4][2] = {{AiLevel::Master, AiLevel::Adept},
                                     {AiLevel::Adept, AiLevel::Master},
                                     {AiLevel::Master, AiLevel::Master},
                                     {AiLevel::Adept, AiLevel::Adept}};
    config.whiteLevel = Pairs[number % 4][0];
    config.blackLevel = Pairs[number % 4][1];
    for (DuelComponent& component : config.components)
        if (!component.picture.empty())
            component.whiteCount = component.blackCount = ComponentsEach;
    return config;
}

class Soak {
  public:
    Soak() : app(&display) {}

    // False, with a line on stderr, when the duel failed.
    bool play(const int number, SoakTotals& totals) {
        seedGameRand(static_cast<uint32_t>(1000 + number));
        GgDuel* duel = nullptr;
        const DuelConfig config = soakDuel(number);
        app.changeScreen(
            [&](ScreenHost& host) {
                auto built = std::make_unique<GgDuel>(host, config, GameRoutes{nullptr, buildDuelGameDialog});
                duel = built.get();
                return built;
            },
            SuccessorOrder::DeleteFirst, FirstUpdate::NextPass);
        if (!duel) {
            std::fprintf(stderr, "soak: duel %d could not be built\n", number);
            return false;
        }
        int64_t frames = 0;
        DuelHandState last = duel->handState;
        for (; duel->handState != DuelHandState::ResultContinue && frames < FrameBound; ++frames) {
            app.update(FrameSeconds);
            const bool thinking = duel->handState == DuelHandState::Think;
            const BoardCells before = duel->board.model.cells;
            app.draw();
            if (thinking && !sameTiles(before, duel->board.model.cells)) {
                std::fprintf(stderr, "soak: duel %d, frame %lld: a frame of thinking changed the board\n",
                             number, static_cast<long long>(frames));
                return false;
            }
            const DuelHandState now = duel->handState;
            if (last == DuelHandState::Think &&
                (now == DuelHandState::DrawChain || now == DuelHandState::ToSpellButton))
                ++totals.moves;
            last = now;
        }
        totals.frames += frames;
        totals.longest = std::max(totals.longest, frames);
        if (duel->handState == DuelHandState::ResultContinue)
            return true;
        std::fprintf(stderr, "soak: duel %d did not end within %lld frames\n", number,
                     static_cast<long long>(FrameBound));
        return false;
    }

  private:
    Display display;
    App app;
};

// The duels' settings go to a folder of their own, removed afterwards.
struct OwnSaveFolder {
    OwnSaveFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gg-soak-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            folder = pattern;
        if (!folder.empty())
            setenv("XDG_DATA_HOME", folder.c_str(), 1);
    }
    ~OwnSaveFolder() {
        std::error_code ignored;
        if (!folder.empty())
            std::filesystem::remove_all(folder, ignored);
    }
    std::string folder;
};

} // namespace

int runDuelSoak(const int duels) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const OwnSaveFolder saves;
    useTestClock(1000, 16);
    SoakTotals totals;
    bool failed = false;
    const auto start = std::chrono::steady_clock::now();
    {
        Soak soak;
        for (int number = 0; number < duels && !failed; ++number)
            failed = !soak.play(number, totals);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    useSystemClock();
    std::printf("soak: %d duels, %lld moves, %lld frames, longest %lld frames, %.0f moves/s\n", duels,
                static_cast<long long>(totals.moves), static_cast<long long>(totals.frames),
                static_cast<long long>(totals.longest),
                seconds > 0.0 ? static_cast<double>(totals.moves) / seconds : 0.0);
    return failed ? 1 : 0;
}
