// The screens one screen hands over to, all built in one place, so a test can record which successor a
// screen asked for instead of building it.
#pragma once

#include "app/AppState.h"
#include "board/GgGame.h"
#include "rules/LevelTable.h"

#include <cstdint>
#include <memory>
#include <optional>

class AppState;
class ScreenHost;
struct Settings;

enum class Successor : uint8_t {
    Menu,
    JourneyMap,
    StoryLevel, // the level of the request; free play is level 0 with its choices
    CutScene,   // the scene of the request
    Tutorial,
    DuelSetup,
};

struct SuccessorRequest {
    Successor kind = Successor::Menu;
    LevelChoice level;
    int32_t scene = 0; // 0..6
};

// The menu sets it when a new profile asks for the tutorial; the tutorial clears it.
inline bool tutorialPending = false;

// Null while that screen cannot be built yet: the caller then stays.
std::unique_ptr<AppState> buildStandardSuccessor(ScreenHost& host, const SuccessorRequest& request);
// Set by the entry to buildStandardSuccessor. While none is set, no screen leads anywhere.
inline std::unique_ptr<AppState> (*successorFactory)(ScreenHost& host,
                                                     const SuccessorRequest& request) = nullptr;

inline std::unique_ptr<AppState> buildSuccessor(ScreenHost& host, const SuccessorRequest& request) {
    return successorFactory ? successorFactory(host, request) : nullptr;
}
inline std::unique_ptr<AppState> buildSuccessor(ScreenHost& host, const Successor kind) {
    return buildSuccessor(host, SuccessorRequest{kind, {}, 0});
}

// The current profile's place as a story level; none without a current profile or for one that has
// completed the game.
std::optional<LevelChoice> currentStoryChoice(const Settings& settings);
// The story or free-play level of the choice; null when the choice is not playable.
std::unique_ptr<AppState> buildStoryLevel(ScreenHost& host, const LevelChoice& choice);

// Where a game screen goes once its level is over.
std::unique_ptr<AppState> buildScreenAfterGame(ScreenHost& host, NextScreen next);
