// The four lessons of the tutorial as plain state that plays by itself: the pointer that drags three
// chains, the scroll that fills while the potion drains, the chains that turn blue tiles into magic
// points, and the pointer that moves between the two spells.
#pragma once

#include "rules/TutorialBoard.h"

#include <array>
#include <cstdint>
#include <vector>

// Lesson 1: the scripted pointer over the matching board.
struct MatchingScript {
    int32_t x = 350, y = 180; // where the pointer set out from
    int8_t targetRow = 4, targetCol = 3;
    float timer = -100.0f; // 0..1 glides to the target, above 1 rests on it
    int32_t step = 0;
    uint8_t buttonDown = 0;
};
// The script's last step rests on the pointer before the lesson starts again.
constexpr int32_t MatchingScriptLastStep = 14;

// The centre of a matching-board cell as the first lesson shows it.
int32_t matchingCellCentreX(int row, int col);
int32_t matchingCellCentreY(int row, int col);
// The first lesson's board offset.
constexpr int MatchingOffsetX = -148, MatchingOffsetY = -166;

struct MatchingUpdate {
    bool pointerStarts = false; // the pointer's animation plays from this update on
    std::vector<EdgeSparkle> sparkles;
};

// One update of the first lesson: the refill step, then the script. Each update's touch comes before
// its move-on test, so a long step still touches every cell of the chain.
MatchingUpdate updateMatchingLesson(TutorialBoard& board, MatchingScript& script, float timeStep,
                                    const TutorialRandom& random);

// Lesson 2: the goal.
constexpr int GoalEntries = 5, GoalNeed = 30;
struct GoalLesson {
    std::array<int32_t, GoalEntries> counts{};
    float scrollTimer = 0.0f; // above 1 the scroll is redrawn, then set back
    float potion = 200.0f;
    float blink = 0.0f; // the low-potion lamp shows above 0.5
};
void updateGoalLesson(GoalLesson& lesson, float timeStep, const TutorialRandom& random);

// Lesson 3: magic points.
enum class NumberGlow : uint8_t { Idle, In, Out };
struct MagicLesson {
    float chainTimer = -1.0f;
    int32_t chains = 0; // 0..3
    int32_t total = 0;  // after the chains taken so far
    int32_t shown = 0;
    NumberGlow glow = NumberGlow::Idle;
    float glowTimer = 0.0f;
    uint8_t boardChanged = 0;
};
// The number's glow moves on; first in every update.
void advanceMagicGlow(MagicLesson& lesson, float timeStep);
// The chains taken from the magic board, and its restart once all three are gone.
void updateMagicLesson(MagicLesson& lesson, TutorialBoard& magicBoard, float timeStep);
// While the glow fades out, the number shows the new total.
void settleMagicNumber(MagicLesson& lesson);
// After the lesson was shown: a glow that has run its course gives way to the next.
void stepMagicGlow(MagicLesson& lesson);

// Lesson 4: casting spells.
struct SpellLesson {
    float timer = 0.0f;
    int32_t state = 0; // 0 on the right spell, 1 moving left, 2 on the left spell, 3 moving right
    int32_t x = 649;
    float leftGlow = 0.0f, rightGlow = -2.0f; // below 0 shows nothing
};
void updateSpellLesson(SpellLesson& lesson, float timeStep);
