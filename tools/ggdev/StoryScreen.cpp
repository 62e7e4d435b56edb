// A story level played as a new profile standing at that stage, level and difficulty plays it: its
// captions, goal, scroll, potion, music and board, from the opening to won or lost. The profile is kept
// in a temporary save folder; after the level's end buttons the level the profile now stands at starts.
// Esc ends (while the imp shows no page); L empties the potion.
#include "app/SettingsStore.h"
#include "board/GgPMeterObj.h"
#include "dialogs/GgGameDialogs.h"
#include "main/GameRoot.h"
#include "modes/GgSingle.h"
#include "screens/Successors.h"
#include "tools/ggdev/DevScreens.h"
#include "tools/ggdev/DialogScreen.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr uint8_t EscapeKey = 0x1b;
constexpr uint8_t DrainKey = 'L';
constexpr const char* TipsOption = "--tips";

struct Range {
    const char* name;
    int low, high;
};
constexpr Range Ranges[] = {{"STAGE", 1, StageCount}, {"LEVEL", 1, StoryLevelCount}, {"DIFFICULTY", 1, 3}};

// A whole decimal number within the range, or 0.
int parseWithin(const char* text, const Range& range) {
    int value = 0;
    const char* const end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, value);
    if (error != std::errc() || stop != end || value < range.low || value > range.high) {
        std::fprintf(stderr, "ggdev story: %s must be a number from %d to %d, not \"%s\"\n", range.name,
                     range.low, range.high, text);
        return 0;
    }
    return value;
}

// Esc ends the launcher. The board is printed each time play waits for a move, and each phase as it
// begins, so that a session can be played from outside.
class StoryScreen : public GgSingle {
  public:
    using GgSingle::GgSingle;

    void updateGame(const float timeStep) override {
        GgSingle::updateGame(timeStep);
        const bool waiting = phase == SinglePhase::Play && boardState == BoardState::Play;
        if (waiting && !printedWaiting) {
            std::printf("board\n");
            printBoardRows(board.model);
        }
        printedWaiting = waiting;
        if (phase != printedPhase) {
            printedPhase = phase;
            std::printf("phase %d\n", static_cast<int>(phase));
            std::fflush(stdout);
        }
    }

    bool handleEvent(const Event& event) override {
        // While the imp's pages are up Esc is the level's own: it skips the walkthrough.
        if (event.type == KeyDown && event.key.key == EscapeKey && !isTutorialPageShowing())
            return false;
        // L empties the potion, for a loss without waiting for the drain.
        if (event.type == KeyDown && event.key.key == DrainKey && phase == SinglePhase::Play) {
            potion()->level = 0.0f;
            return true;
        }
        return GgSingle::handleEvent(event);
    }

  private:
    bool printedWaiting = false;
    SinglePhase printedPhase = SinglePhase::IntroWait;
};

std::unique_ptr<AppState> buildAgain(ScreenHost& host, NextScreen next);

std::unique_ptr<AppState> buildStoryScreen(ScreenHost& host) {
    const std::optional<LevelChoice> choice = currentStoryChoice(host.settings());
    if (!choice)
        return nullptr;
    return std::make_unique<StoryScreen>(host, *choice, GameRoutes{buildAgain, buildStoryGameDialog});
}

// The level's end buttons lead to the level the profile now stands at, started afresh, with the board's
// pointer that the way to the journey map gave up; a won fourth level's bonus offer leads into the round
// first, as in the game.
std::unique_ptr<AppState> buildAgain(ScreenHost& host, const NextScreen next) {
    if (next == NextScreen::BonusRound) {
        const auto* const level = dynamic_cast<const GgSingle*>(host.currentScreen());
        if (!level)
            return nullptr;
        return makeBonusRound(host, level->choice.stage, level->startScore,
                              GameRoutes{buildAgain, buildStoryGameDialog});
    }
    if (next == NextScreen::JourneyMap)
        host.swapCursors();
    return buildStoryScreen(host);
}

} // namespace

// STAGE LEVEL DIFFICULTY [--tips]: without --tips the profile has seen the walkthrough and every tip.
bool prepareStoryScreen(const std::span<const char* const> args) {
    const bool withTips = args.size() == std::size(Ranges) + 1 && std::strcmp(args.back(), TipsOption) == 0;
    if (args.size() != std::size(Ranges) && !withTips)
        return false;
    int values[std::size(Ranges)];
    for (size_t i = 0; i < std::size(Ranges); ++i)
        if ((values[i] = parseWithin(args[i], Ranges[i])) == 0)
            return false;
    const std::string folder = useTemporarySaveFolder();
    if (folder.empty()) {
        std::fprintf(stderr, "ggdev story: no temporary save folder could be made\n");
        return false;
    }
    SettingsStore store;
    store.record().fullScreen = 0;
    store.addProfile("Story", true);
    Profile& profile = *store.record().current();
    profile.stage = static_cast<uint8_t>(values[0]);
    profile.level = static_cast<uint8_t>(values[1]);
    profile.difficulty = static_cast<uint8_t>(values[2]);
    if (!withTips)
        profile.tipFlags |= TipFlagsAllTips;
    if (!store.save()) {
        std::fprintf(stderr, "ggdev story: the profile could not be saved in %s\n", folder.c_str());
        return false;
    }
    std::fprintf(stderr, "ggdev story: the profile is saved in %s\n", folder.c_str());
    return true;
}

std::unique_ptr<AppState> makeStoryScreen(GameRoot& root, const std::span<const char* const> args) {
    App& app = root.app();
    (void)args;
    return buildStoryScreen(app);
}
