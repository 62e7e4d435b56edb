// What the imp's files share: page kinds, the bubble's boxes and how long a bubble stays.
#pragma once

#include "imp/ImpTalk.h"
#include "rules/Collect.h"

namespace chortle {

inline constexpr float UntilClosed = -1.0f;

inline bool isBetween(const int value, const int low, const int high) {
    return value >= low && value <= high;
}

// The pages that show the walkthrough's moves: no button, no click.
inline bool isDemoPage(const TalkId page) {
    return isBetween(page, 82, 85);
}

inline bool isYesNoPage(const TalkId page) {
    return page == 78 || page == 87;
}

// The box the single button lights in, one pixel smaller on every side than its click box.
inline bool onBlinkArea(const int x, const int y) {
    return x >= 44 && x <= 285 && y >= 482 && y <= 581;
}

// A roll of 0..99 as the fraction of a second some timings add.
inline float randomSeconds(const RandomSource& chance, const int divisor) {
    return static_cast<float>(chance() % 100) / static_cast<float>(divisor);
}

} // namespace chortle
