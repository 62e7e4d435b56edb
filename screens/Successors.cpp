#include "screens/Successors.h"

#include "app/App.h"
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

std::unique_ptr<AppState> buildStoryLevel(App&) {
    return nullptr;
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
