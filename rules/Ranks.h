// The 25 ranks a player rises through by total score, their texts, scores written with thousands
// separators, and how each rank's emblem is made.
#pragma once

#include <cstdint>
#include <string>

struct RankEntry {
    int32_t threshold;
    char title[25];
    char thresholdText[27];
};

constexpr int32_t RankCount = 25;
extern const RankEntry rankTable[RankCount];

// The last row whose threshold the score reaches: 0..24, -1 for a negative score.
int32_t rankIndexForScore(int32_t score);
// 1234567 is written "1,234,567"; 999 stays "999".
std::string formatThousands(int32_t value);

// How the emblem of a rank below the last is made: count copies of one symbol picture, gap pixels apart.
struct EmblemBand {
    const char* picture;
    int32_t count;
    int32_t gap;
};
EmblemBand emblemBand(int32_t rankIndex);
