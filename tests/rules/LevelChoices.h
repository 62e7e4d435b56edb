// The levels the modes' tests ask for.
#pragma once

#include "rules/LevelTable.h"

inline LevelChoice story(const int stage, const int level, const int difficulty) {
    LevelChoice choice;
    choice.stage = static_cast<uint8_t>(stage);
    choice.level = static_cast<uint8_t>(level);
    choice.difficulty = static_cast<uint8_t>(difficulty);
    return choice;
}
