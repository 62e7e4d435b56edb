#include "main/GameFrontEnd.h"

#include "app/ScreenHost.h"
#include "modes/GgSingle.h"
#include "rules/Settings.h"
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

std::unique_ptr<AppState> buildStoryLevel(ScreenHost& host, const LevelChoice& choice) {
    if (!isPlayable(choice))
        return nullptr;
    return std::make_unique<GgSingle>(host, choice);
}

// Until the scenes are sung, a scene ends as a skipped one does: on the journey map with the cursor
// swapped back, the highest scene heard left as it was.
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
        return buildSkippedScene(host);
    case Successor::Tutorial:
        return std::make_unique<GgTutorial>(host, *this);
    case Successor::Menu:
        return std::make_unique<GgMenu>(host, *this);
    case Successor::DuelSetup:
        return nullptr;
    }
    return nullptr;
}

std::unique_ptr<AppState> GameFrontEnd::buildScreenAfterGame(ScreenHost& host, const NextScreen next) {
    switch (next) {
    case NextScreen::JourneyMap:
    case NextScreen::BonusRound: // until the bonus maze exists, its place goes to the map
        return buildSuccessor(host, {Successor::JourneyMap, {}, 0});
    case NextScreen::CutScene:
        return buildSuccessor(host, {Successor::CutScene, {}, 0});
    case NextScreen::DuelSetup:
        return buildSuccessor(host, {Successor::DuelSetup, {}, 0});
    case NextScreen::GuardianDuel:
        return nullptr;
    }
    return nullptr;
}
