// The bonus maze round of a fresh profile over the game screen's background, each phase printed as it
// begins and the outcome at the end, so that a round can be followed from outside. The profile lives in
// a temporary save folder and has seen the first round's hints unless --hints is given.
#include "app/App.h"
#include "app/SettingsStore.h"
#include "app/SharedGameImages.h"
#include "engine/Blit.h"
#include "engine/Window.h"
#include "main/GameRoot.h"
#include "modes/GgBonus.h"
#include "rules/Settings.h"
#include "tools/ggdev/DevScreens.h"
#include "tools/ggdev/DialogScreen.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Plays a GgBonus round and reports its progress as text. prepareBonusScreen has to succeed first:
// it checks the arguments and saves the profile, and makeBonusScreen then reads the layout from
// args[0] without testing that it is there. makeBonusRound prints the opening phase itself,
// because updateGame prints only changes. Phases and the outcome go to standard output, messages
// about arguments and the profile to standard error.
const char* reasonName(const MazeEnd reason) {
    switch (reason) {
    case MazeEnd::Cleared:
        return "cleared";
    case MazeEnd::TimeOut:
        return "time";
    case MazeEnd::Caught:
        return "caught";
    case MazeEnd::None:
        break;
    }
    return "none";
}

class BonusScreen : public GgBonus {
  public:
    using GgBonus::GgBonus;

    // The base class moves the round on first, so a change is printed in the same update. If the
    // phase changed twice within one update, only the later one would show.
    void updateGame(const float timeStep) override {
        GgBonus::updateGame(timeStep);
        if (phase == printedPhase)
            return;
        printedPhase = phase;
        std::printf("phase %d\n", static_cast<int>(phase));
        if (phase == BonusPhase::RankLine)
            std::printf("bonus: %s diamonds %d of %d time bonus %d score %d\n", reasonName(round.end),
                        results.diamonds, round.pathCells - 1, results.timeBonus, shownScore());
        std::fflush(stdout);
    }

  private:
    // Intro counts as printed from the start, so that updates in that phase add no second line.
    BonusPhase printedPhase = BonusPhase::Intro;
};

// Returns 0 for failure. from_chars stops at the first character that is no digit, so comparing
// stop with end is what rejects "3x"; an empty text already gives an error.
int parseLayout(const char* const text) {
    int value = 0;
    const char* const end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, value);
    if (error != std::errc() || stop != end || !mazeLayout(value)) {
        std::fprintf(stderr, "ggdev bonus: LAYOUT must be a number from 1 to %d, not \"%s\"\n",
                     MazeLayoutCount, text);
        return 0;
    }
    return value;
}

} // namespace

std::unique_ptr<AppState> makeBonusRound(ScreenHost& host, const int layout, const int32_t levelStartScore,
                                         GameRoutes routes) {
    if (!mazeLayout(layout))
        return nullptr;
    auto round = std::make_unique<BonusScreen>(host, layout, levelStartScore, std::move(routes));
    std::printf("phase %d\n", static_cast<int>(round->phase));
    std::fflush(stdout);
    return round;
}

bool prepareBonusScreen(const std::span<const char* const> args) {
    const bool hints = args.size() == 2 && std::strcmp(args[1], "--hints") == 0;
    if (args.empty() || args.size() > 2 || (args.size() == 2 && !hints))
        return false;
    const int layout = parseLayout(args[0]);
    if (!layout)
        return false;
    const std::string folder = useTemporarySaveFolder();
    if (folder.empty()) {
        std::fprintf(stderr, "ggdev bonus: no temporary save folder could be made\n");
        return false;
    }
    SettingsStore store;
    store.record().fullScreen = 0;
    store.addProfile("Bonus", true);
    Profile& profile = *store.record().current();
    // Layouts above StageCount share the last stage.
    profile.stage = static_cast<uint8_t>(std::min(layout, StageCount));
    profile.level = 5;
    // A set bit means the hints have been seen, so it is left alone when they are wanted.
    if (!hints)
        profile.tipFlags |= TipBonusHints;
    if (!store.save()) {
        std::fprintf(stderr, "ggdev bonus: the profile could not be saved in %s\n", folder.c_str());
        return false;
    }
    std::fprintf(stderr, "ggdev bonus: the profile is saved in %s\n", folder.c_str());
    return true;
}

std::unique_ptr<AppState> makeBonusScreen(GameRoot& root, const std::span<const char* const> args) {
    App& app = root.app();
    const Profile* const profile = app.settings().current();
    const Image* const background = app.sharedGameImages().gameScreen.get();
    // Painted once, before the round is built. If the screen or the picture is missing, the round
    // still starts, only without this backdrop.
    if (Surface* const screen = screenSurface(); screen && background && background->surface)
        blitAt(*background->surface, *screen, 0, 0);
    // atoi reports no errors; it relies on parseLayout having accepted the same text. Without a
    // current profile the score starts from 0.
    return makeBonusRound(app, std::atoi(args[0]), profile ? profile->score : 0,
                          root.frontEnd().gameRoutes());
}
