#include "main/GameFrontEnd.h"

#include "app/ScreenHost.h"
#include "dialogs/GgGameDialogs.h"
#include "modes/GgBonus.h"
#include "modes/GgDuel.h"
#include "modes/GgSingle.h"
#include "rules/Settings.h"
#include "screens/GgCut.h"
#include "screens/GgDuelSetup.h"
#include "screens/GgMenu.h"
#include "screens/GgNavScreen.h"
#include "screens/GgTutorial.h"

std::optional<LevelChoice> currentStoryChoice(const Settings& settings) {
    const Profile* const profile = settings.current();
    if (!profile)
        return std::nullopt;
    LevelChoice choice;
    choice.stage = profile->stage;
    choice.level = profile->level;
    choice.difficulty = profile->difficulty;
    if (!isPlayable(choice))
        return std::nullopt;
    return choice;
}

// The stage's scene follows its last level: the story level is still the current screen while its
// successor is built. Stages 1 to 5 lead to scenes 1 to 5, the last stage to the closing scene 6.
int32_t sceneAfterStoryLevel(const ScreenHost& host) {
    const auto* const level = dynamic_cast<const GgSingle*>(host.currentScreen());
    if (!level)
        return -1;
    return level->choice.stage;
}

// The Guardian's duel follows the story level that offered it: the level is still the current screen.
std::unique_ptr<AppState> GameFrontEnd::buildGuardianDuel(ScreenHost& host) {
    const auto* const level = dynamic_cast<const GgSingle*>(host.currentScreen());
    const bool bigStake = level && level->guardianOffer.guardianBigStake != 0;
    return buildSuccessor(host, SuccessorRequest::duelOf(guardianDuelConfig(bigStake)));
}

// The round a won fourth level offers: the level is still the current screen while it is built, and the
// round starts over its last picture, in the maze of the level's stage.
std::unique_ptr<AppState> bonusRoundAfterStoryLevel(ScreenHost& host, GameRoutes routes) {
    const auto* const level = dynamic_cast<const GgSingle*>(host.currentScreen());
    if (!level)
        return nullptr;
    return buildBonusRound(host, level->choice.stage, level->startScore, std::move(routes));
}

GameRoutes GameFrontEnd::gameRoutes() {
    return {[this](ScreenHost& host, const NextScreen next) { return buildScreenAfterGame(host, next); },
            buildStoryGameDialog};
}

GameRoutes GameFrontEnd::duelRoutes() {
    return {[this](ScreenHost& host, const NextScreen next) { return buildScreenAfterGame(host, next); },
            buildDuelGameDialog};
}

std::unique_ptr<AppState> GameFrontEnd::buildStoryLevel(ScreenHost& host, const LevelChoice& choice) {
    if (!isPlayable(choice))
        return nullptr;
    return std::make_unique<GgSingle>(host, choice, gameRoutes());
}

// A scene that cannot be sung ends as a skipped one does: on the journey map with the cursor swapped
// back, the highest scene heard left as it was.
std::unique_ptr<AppState> GameFrontEnd::buildSkippedScene(ScreenHost& host) {
    host.swapCursors();
    return std::make_unique<GgNavScreen>(host, *this);
}

std::unique_ptr<AppState> GameFrontEnd::buildSuccessor(ScreenHost& host, const SuccessorRequest& request) {
    switch (request.kind) {
    case Successor::JourneyMap:
        return std::make_unique<GgNavScreen>(host, *this);
    case Successor::StoryLevel:
        return buildStoryLevel(host, request.level);
    case Successor::CutScene:
        if (!isCutScene(request.scene))
            return buildSkippedScene(host);
        return std::make_unique<GgCut>(host, *this, request.scene);
    case Successor::Tutorial:
        return std::make_unique<GgTutorial>(host, *this);
    case Successor::Menu:
        return std::make_unique<GgMenu>(host, *this);
    case Successor::Duel:
        return std::make_unique<GgDuel>(host, request.duel, duelRoutes());
    case Successor::DuelSetup:
        return std::make_unique<GgDuelSetup>(host, *this);
    }
    return nullptr;
}

std::unique_ptr<AppState> GameFrontEnd::buildScreenAfterGame(ScreenHost& host, const NextScreen next) {
    switch (next) {
    case NextScreen::JourneyMap:
        return buildSuccessor(host, {Successor::JourneyMap, {}, 0});
    case NextScreen::BonusRound:
        return bonusRoundAfterStoryLevel(host, gameRoutes());
    case NextScreen::CutScene:
        return buildSuccessor(host, {Successor::CutScene, {}, sceneAfterStoryLevel(host)});
    case NextScreen::DuelSetup:
        return buildSuccessor(host, {Successor::DuelSetup, {}, 0});
    case NextScreen::GuardianDuel:
        return buildGuardianDuel(host);
    }
    return nullptr;
}
