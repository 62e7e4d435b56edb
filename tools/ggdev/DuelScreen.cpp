// A duel in a fresh temporary save folder, its profile having seen every notice and tip: two players
// (human, adept or master), the computer's pace and the count of each of the five components for both,
// or the Guardian's duel for either stake. When the verdict shows it prints
// "duel: White W Black B: VERDICT"; the continue button starts the same duel again.
#include "dialogs/GgGameDialogs.h"
#include "main/GameRoot.h"
#include "modes/GgDuel.h"
#include "rules/Profile.h"
#include "tools/ggdev/DevScreens.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr int DefaultSpeed = 2;
constexpr int DefaultCount = 20;
constexpr int MaxCount = 999;

class DuelScreen : public GgDuel {
  public:
    using GgDuel::GgDuel;

    void updateAfterWidgets(const float timeStep) override {
        GgDuel::updateAfterWidgets(timeStep);
        if (handState != DuelHandState::ResultContinue || printed)
            return;
        printed = true;
        const DuelVerdict verdict = duelVerdict(totals[WhitePlayer], totals[BlackPlayer]);
        const std::string text(verdictText(verdict));
        std::printf("duel: White %d Black %d: %s\n", totals[WhitePlayer], totals[BlackPlayer], text.c_str());
        std::fflush(stdout);
    }

  private:
    bool printed = false;
};

bool parseWithin(const char* const text, const int low, const int high, int& value) {
    const char* const end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, value);
    return error == std::errc() && stop == end && value >= low && value <= high;
}

// human, adept or master.
bool parsePlayer(const std::string_view word, PlayerKind& kind, AiLevel& level) {
    if (word == "human") {
        kind = PlayerKind::Human;
        return true;
    }
    if (word != "adept" && word != "master")
        return false;
    kind = PlayerKind::Computer;
    level = word == "master" ? AiLevel::Master : AiLevel::Adept;
    return true;
}

struct DuelArguments {
    PlayerKind white = PlayerKind::Human, black = PlayerKind::Computer;
    AiLevel whiteLevel = AiLevel::Adept, blackLevel = AiLevel::Adept;
    bool playersGiven = false, countGiven = false;
    int speed = DefaultSpeed, count = DefaultCount, guardian = 0;
};

bool parseArguments(const std::span<const char* const> args, DuelArguments& parsed) {
    size_t at = 0;
    if (args.size() >= 2 && args[0][0] != '-') {
        if (!parsePlayer(args[0], parsed.white, parsed.whiteLevel) ||
            !parsePlayer(args[1], parsed.black, parsed.blackLevel))
            return false;
        parsed.playersGiven = true;
        at = 2;
    }
    for (; at + 1 < args.size(); at += 2) {
        const std::string_view option = args[at];
        const char* const value = args[at + 1];
        if (option == "--speed" && parseWithin(value, 0, ComputerSpeedCount - 1, parsed.speed))
            continue;
        if (option == "--count" && parseWithin(value, 1, MaxCount, parsed.count)) {
            parsed.countGiven = true;
            continue;
        }
        if (option == "--guardian" && parseWithin(value, 50, 200, parsed.guardian) &&
            (parsed.guardian == 50 || parsed.guardian == 200))
            continue;
        return false;
    }
    return at == args.size();
}

DuelConfig configOf(const DuelArguments& parsed) {
    DuelConfig config = guardianDuelConfig(parsed.guardian == 200);
    if (parsed.guardian == 0) {
        config.reward = 0;
        config.speedIndex = parsed.speed;
    }
    if (parsed.guardian == 0 || parsed.countGiven)
        for (DuelComponent& component : config.components)
            if (!component.picture.empty())
                component.whiteCount = component.blackCount = parsed.count;
    if (parsed.playersGiven || parsed.guardian == 0) {
        config.whiteKind = parsed.white;
        config.blackKind = parsed.black;
        config.whiteLevel = parsed.whiteLevel;
        config.blackLevel = parsed.blackLevel;
    }
    return config;
}

std::unique_ptr<AppState> buildDuel(ScreenHost& host, const DuelConfig& config) {
    // The way to the journey map gave up the board's pointer; the next duel takes it back.
    GameRoutes routes{[config](ScreenHost& owner, const NextScreen next) {
                          if (next == NextScreen::JourneyMap)
                              owner.swapCursors();
                          return buildDuel(owner, config);
                      },
                      buildDuelGameDialog};
    return std::make_unique<DuelScreen>(host, config, std::move(routes));
}

// Every notice, tip and welcome counts as given, so the duel opens on its own screen.
Profile seasonedProfile() {
    Profile profile = makeProfile("Duellist", false, false);
    std::fill(std::begin(profile.noticeFlags), std::end(profile.noticeFlags), uint8_t{1});
    profile.tipFlags = 0xffff;
    profile.duelIntroShown = 1;
    profile.tutorialOff = 1;
    profile.muteAsked = 1;
    return profile;
}

} // namespace

std::unique_ptr<AppState> makeDuelScreen(GameRoot& root, const std::span<const char* const> args) {
    DuelArguments parsed;
    if (!parseArguments(args, parsed))
        return nullptr;
    App& app = root.app();
    if (!useFreshProfile(app, seasonedProfile()))
        return nullptr;
    return buildDuel(app, configOf(parsed));
}
