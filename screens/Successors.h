// The screens one screen hands over to, named by a request; the front end the screens are handed builds
// them (screens/FrontEnd.h), so a test can record which successor a screen asked for instead.
#pragma once

#include "rules/LevelTable.h"

#include <cstdint>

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
