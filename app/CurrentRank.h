// The rank of the chosen profile: its title, the next threshold, its score written out, and the rank
// emblem of the study.
#pragma once

#include "rules/Ranks.h"

#include <cstdint>
#include <string>

struct Settings;
struct Surface;

// The current profile's rank row (0 while none is chosen).
int32_t currentRankIndex(const Settings& settings);
std::string currentRankTitle(const Settings& settings);
// The next row's threshold, or -1 at the last rank.
int32_t nextRankThreshold(const Settings& settings);
// The next row's threshold text, or "---" at the last rank.
std::string nextRankThresholdText(const Settings& settings);
std::string formatCurrentScore(const Settings& settings);

// The portrait of the rank band, or null below rank 4, where there is none.
const char* rankPortraitPath(int32_t rankIndex);

// The emblem of the rank row centred on the point, over what the target shows there.
void drawRankEmblem(int32_t rankIndex, Surface& target, int32_t centreX, int32_t centreY);
// The current rank's emblem centred at (204, 226).
void drawRankEmblem(const Settings& settings, Surface& target);
