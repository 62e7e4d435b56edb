// The screens one screen hands over to, named by a request; the front end the screens are handed builds
// them (screens/FrontEnd.h), so a test can record which successor a screen asked for instead.
#pragma once

#include "rules/DuelRules.h"
#include "rules/LevelTable.h"

#include <cstdint>

enum class Successor : uint8_t {
    Menu,
    JourneyMap,
    StoryLevel, // the level of the request; free play is level 0 with its choices
    CutScene,   // the scene of the request
    Tutorial,
    DuelSetup,
    Duel, // the duel of the request
};

struct SuccessorRequest {
    SuccessorRequest(const Successor kind = Successor::Menu, const LevelChoice& level = {},
                     const int32_t scene = 0)
        : kind(kind), level(level), scene(scene) {}
    static SuccessorRequest duelOf(const DuelConfig& duel) {
        SuccessorRequest request(Successor::Duel);
        request.duel = duel;
        return request;
    }

    Successor kind;
    LevelChoice level;
    int32_t scene; // 0..6
    DuelConfig duel;
};
