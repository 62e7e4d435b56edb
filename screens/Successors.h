// The front-end screens own the screen flow: every screen change between them goes through one factory,
// so that a screen whose own work has not been built yet has one place where it stands in.
#pragma once

#include "app/AppState.h"
#include "modes/LevelTable.h"

#include <cstdint>
#include <memory>
#include <optional>

class App;
class GgFrame;

enum class Successor : uint8_t {
    Menu,
    JourneyMap,
    StoryLevel,
    CutScene,
    Tutorial,
    DuelSetup,
    Study,
};

// Set by every main menu, cleared by the tutorial: the journey map's Play shows the tutorial once per
// visit of the menu.
inline uint8_t tutorialPending = 0;

// The successor; scene is the cut-scene's song (0..6) and ignored by the others. Null when it cannot be
// built (the current screen then stays).
using SuccessorFactory = std::unique_ptr<AppState> (*)(App& app, Successor successor, int32_t scene);
std::unique_ptr<AppState> buildGameSuccessor(App& app, Successor successor, int32_t scene);
// Replaceable, so that tests can record where a screen leads.
inline SuccessorFactory successorFactory = buildGameSuccessor;

inline std::unique_ptr<AppState> buildSuccessor(App& app, const Successor successor,
                                                const int32_t scene = 0) {
    return successorFactory(app, successor, scene);
}

// The current profile's place as a story level; none without a current profile or for one that has
// completed the game.
std::optional<LevelChoice> currentStoryChoice();
// The current profile's story level, as the journey map's Play starts it; null without a current profile
// or for one that has completed the game.
std::unique_ptr<AppState> buildStoryLevel(App& app);

// A successor whose screen is still growing opens a notice over the current screen instead, as that
// screen opens its own dialogs.
bool standsInAsNotice(Successor successor);
// Null while no notice can be built: then nothing opens.
std::unique_ptr<GgFrame> buildStandInNotice(App& app, Successor successor);
// The "Coming soon" notice; while none is set, nothing opens.
inline std::unique_ptr<GgFrame> (*buildComingSoonNotice)(App& app) = nullptr;
