#include "screens/Successors.h"

#include "app/App.h"
#include "app/Settings.h"
#include "modes/GgSingle.h"
#include "screens/GgMenu.h"
#include "ui/GgFrame.h"

namespace {

std::unique_ptr<AppState> buildJourneyMap(App&) {
    return nullptr;
}

// Until the songs are sung, a cut-scene is one that was skipped at once: the journey map follows, with
// the cursor swap of the scene's end, and the profile's highest scene stays as it was.
std::unique_ptr<AppState> buildCutSceneStandIn(App& app) {
    std::unique_ptr<AppState> map = buildJourneyMap(app);
    if (map)
        app.swapCursors();
    return map;
}

// Until the lessons are drawn, the tutorial is one whose OK was pressed at once.
std::unique_ptr<AppState> buildTutorialStandIn(App& app) {
    tutorialPending = 0;
    return buildStoryLevel(app);
}

} // namespace

std::optional<LevelChoice> currentStoryChoice() {
    const Profile* const profile = settings.current();
    if (!profile)
        return std::nullopt;
    LevelChoice choice;
    choice.stage = profile->stage;
    choice.level = profile->level;
    choice.difficulty = profile->difficulty;
    // A completed profile stands past the last level.
    if (!isPlayable(choice))
        return std::nullopt;
    return choice;
}

std::unique_ptr<AppState> buildStoryLevel(App& app) {
    const std::optional<LevelChoice> choice = currentStoryChoice();
    if (!choice)
        return nullptr;
    return std::make_unique<GgSingle>(&app, *choice);
}

std::unique_ptr<AppState> buildGameSuccessor(App& app, const Successor successor, const int32_t scene) {
    (void)scene;
    switch (successor) {
    case Successor::Menu:
        return std::make_unique<GgMenu>(&app);
    case Successor::JourneyMap:
        return buildJourneyMap(app);
    case Successor::StoryLevel:
        return buildStoryLevel(app);
    case Successor::CutScene:
        return buildCutSceneStandIn(app);
    case Successor::Tutorial:
        return buildTutorialStandIn(app);
    case Successor::DuelSetup:
    case Successor::Study:
        return nullptr;
    }
    return nullptr;
}

bool standsInAsNotice(const Successor successor) {
    return successor == Successor::DuelSetup || successor == Successor::Study;
}

std::unique_ptr<GgFrame> buildStandInNotice(App& app, const Successor successor) {
    if (!standsInAsNotice(successor) || !buildComingSoonNotice)
        return nullptr;
    return buildComingSoonNotice(app);
}
