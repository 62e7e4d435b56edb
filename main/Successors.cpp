#include "screens/Successors.h"

#include "app/App.h"
#include "app/Settings.h"
#include "dialogs/GgGameDialogs.h"
#include "modes/GgSingle.h"
#include "screens/GgMenu.h"
#include "screens/GgNavScreen.h"

std::optional<LevelChoice> currentStoryChoice() {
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

std::unique_ptr<AppState> buildStoryLevel(App& app, const LevelChoice& choice) {
    if (!isPlayable(choice))
        return nullptr;
    return std::make_unique<GgSingle>(&app, choice, GameRoutes{buildScreenAfterGame, buildStoryGameDialog});
}

namespace {

// Until the scenes are sung, a scene ends as a skipped one does: on the journey map with the cursor
// swapped back, the highest scene heard left as it was.
std::unique_ptr<AppState> buildSkippedScene(App& app) {
    app.swapCursors();
    return std::make_unique<GgNavScreen>(&app);
}

// Until the tutorial exists, it ends at once as its OK does: into the story level.
std::unique_ptr<AppState> buildFinishedTutorial(App& app, const LevelChoice& choice) {
    std::unique_ptr<AppState> level = buildStoryLevel(app, choice);
    if (level)
        tutorialPending = false;
    return level;
}

} // namespace

std::unique_ptr<AppState> buildStandardSuccessor(App& app, const SuccessorRequest& request) {
    switch (request.kind) {
    case Successor::JourneyMap:
        return std::make_unique<GgNavScreen>(&app);
    case Successor::StoryLevel:
        return buildStoryLevel(app, request.level);
    case Successor::CutScene:
        return buildSkippedScene(app);
    case Successor::Tutorial:
        return buildFinishedTutorial(app, request.level);
    case Successor::Menu:
        return std::make_unique<GgMenu>(&app);
    case Successor::DuelSetup:
        return nullptr;
    }
    return nullptr;
}

std::unique_ptr<AppState> buildScreenAfterGame(App& app, const NextScreen next) {
    switch (next) {
    case NextScreen::JourneyMap:
    case NextScreen::BonusRound: // until the bonus maze exists, its place goes to the map
        return buildSuccessor(app, Successor::JourneyMap);
    case NextScreen::CutScene:
        return buildSuccessor(app, Successor::CutScene);
    case NextScreen::DuelSetup:
        return buildSuccessor(app, Successor::DuelSetup);
    case NextScreen::GuardianDuel:
        return nullptr;
    }
    return nullptr;
}
