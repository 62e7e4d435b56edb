/*
 * Animates four tutorial lessons, each from its own state and the time step. The matching lesson
 * plays a pointer script that touches and collects chains on a real small board. The goal lesson
 * drains a potion while counts fill up, the magic lesson empties fixed chains and adds up their
 * points, and the spell lesson moves a pointer between two spells. The magic number's glow is
 * split into separate calls, and settleMagicNumber has to run at least once while the glow is
 * fading out, or the new total is not shown.
 */
#include "rules/TutorialLessons.h"

#include <algorithm>

namespace {

// What a step of the pointer's script does while it runs.
enum class StepAct : uint8_t {
    Wait,    // nothing
    Press,   // above 1.5: touch with the button down
    Drag,    // above 0.5: touch
    Collect, // above 0.5: touch; moving on lets go and collects the chain
};

// The timer grows by rate per second, so a step lasts moveOn / rate: the first takes 2 seconds, a
// drag about 0.65. rowStep and colStep move the target when the step ends.
struct ScriptStep {
    float rate;
    StepAct act;
    float moveOn;
    bool releaseOnMove; // the button goes up as the step ends
    int8_t rowStep, colStep;
};

constexpr float PressAt = 1.5f, DragAt = 0.5f;
constexpr int32_t LastStep = MatchingScriptLastStep;
// From (4, 3) the steps draw three chains, of 3, 4 and 5 cells: (4, 3) to (4, 5), then (4, 6) up
// to (2, 6) and (2, 7), then (1, 6) to (3, 8). Each wait and the start of the next press leave
// about 2.5 seconds for the refill; a touch during it would be taken as one on the old chain.
constexpr std::array<ScriptStep, LastStep + 1> Script = {{
    {1.0f, StepAct::Press, 2.0f, false, 0, 1},
    {1.55f, StepAct::Drag, 1.0f, false, 0, 1},
    {1.55f, StepAct::Collect, 2.0f, true, 0, 0},
    {1.0f, StepAct::Wait, 1.5f, true, 0, 1},
    {1.5f, StepAct::Press, 2.0f, false, -1, 0},
    {1.55f, StepAct::Drag, 1.0f, false, -1, 0},
    {1.55f, StepAct::Drag, 1.0f, false, 0, 1},
    {1.55f, StepAct::Collect, 2.0f, true, 0, 0},
    {1.0f, StepAct::Wait, 1.5f, true, -1, -1},
    {1.5f, StepAct::Press, 2.0f, false, 0, 1},
    {1.55f, StepAct::Drag, 1.0f, false, 1, 0},
    {1.55f, StepAct::Drag, 1.0f, false, 0, 1},
    {1.55f, StepAct::Drag, 1.0f, false, 1, 0},
    {1.55f, StepAct::Collect, 2.0f, true, 0, 0},
    {1.0f, StepAct::Wait, 2.0f, false, 0, 0},
}};

constexpr MatchingScript ScriptStart{350, 180, 4, 3, 0.0f, 0, 0};

void touchTarget(TutorialBoard& board, const MatchingScript& script) {
    addToChain(board, script.targetRow, script.targetCol);
}

void actOnStep(TutorialBoard& board, MatchingScript& script, const ScriptStep& step, MatchingUpdate& result) {
    switch (step.act) {
    case StepAct::Wait:
        return;
    case StepAct::Press:
        if (script.timer <= PressAt)
            return;
        touchTarget(board, script);
        // Read before buttonDown is set, so it is true only on the first touch of a press and not
        // on the repeats.
        result.pointerStarts = script.buttonDown == 0;
        script.buttonDown = 1;
        return;
    case StepAct::Drag:
    case StepAct::Collect:
        if (script.timer > DragAt)
            touchTarget(board, script);
        return;
    }
}

void restartScript(TutorialBoard& board, MatchingScript& script) {
    script = ScriptStart;
    resetMiniBoard(board, MiniBoard::Matching);
}

void moveOn(TutorialBoard& board, MatchingScript& script, const ScriptStep& step, MatchingUpdate& result) {
    if (script.step == LastStep) {
        restartScript(board, script);
        return;
    }
    if (step.releaseOnMove)
        script.buttonDown = 0;
    // actOnStep runs earlier in the same update and its threshold is below moveOn, so the last
    // cell has been touched before the chain is collected.
    if (step.act == StepAct::Collect)
        result.sparkles = collectChain(board, MatchingOffsetX, MatchingOffsetY);
    // The pointer's position becomes the cell just reached, so this must come before the target
    // moves on.
    script.x = matchingCellCentreX(script.targetRow, script.targetCol);
    script.y = matchingCellCentreY(script.targetRow, script.targetCol);
    script.timer = 0.0f;
    script.targetRow = static_cast<int8_t>(script.targetRow + step.rowStep);
    script.targetCol = static_cast<int8_t>(script.targetCol + step.colStep);
    ++script.step;
}

constexpr float PotionDrain = 17.0f, PotionRefillBelow = 10.0f, PotionFull = 200.0f;
constexpr float PotionLowBelow = 90.0f, BlinkRate = 0.7f, ScrollRate = 6.0f;
constexpr float ScrollRestart = 20.0f;
constexpr int32_t CountStep = 3;

// updateGoalLesson depends on this test: its drawing loop ends only if some count is still below
// GoalNeed.
bool goalOpen(const GoalLesson& lesson) {
    return std::any_of(lesson.counts.begin(), lesson.counts.end(),
                       [](const int32_t count) { return count < GoalNeed; });
}

// total is the running sum after this chain and not its own share: 3, then 3 + 3 = 6, then 6 + 5 =
// 11.
struct MagicChain {
    std::array<CellPos, 5> cells;
    int32_t size;
    int32_t total;
};
constexpr std::array<MagicChain, 3> MagicChains = {{
    {{{{7, 2}, {7, 3}, {8, 2}}}, 3, 3},
    {{{{6, 5}, {6, 6}, {7, 5}}}, 3, 6},
    {{{{6, 4}, {7, 4}, {8, 4}, {8, 5}, {8, 6}}}, 5, 11},
}};
constexpr float MagicChainSeconds = 2.0f, GlowInRate = 10.0f, GlowOutRate = 6.0f;

constexpr float SpellPointerRate = 0.5f, SpellGlowRise = 2.0f, SpellGlowFall = 1.0f;
constexpr int32_t RightSpellX = 649, LeftSpellX = 549, SpellTravel = 100, RightSideFrom = 600;

// States 0 and 2 rest at the right and left spell, 1 and 3 travel between them. In state 1 at
// timer 0.5 the result is 649 - 50 = 599, just past the border at which the glow changes sides.
int32_t spellPointerX(const SpellLesson& lesson) {
    switch (lesson.state) {
    case 1:
        return static_cast<int32_t>(static_cast<float>(RightSpellX) - SpellTravel * lesson.timer);
    case 2:
        return LeftSpellX;
    case 3:
        return static_cast<int32_t>(static_cast<float>(LeftSpellX) + SpellTravel * lesson.timer);
    default:
        return RightSpellX;
    }
}

// A full rise takes half a second and a full fall one second, so both sides glow for a while after
// a change.
void glowTowards(float& rising, float& falling, const float timeStep) {
    rising = std::min(rising + SpellGlowRise * timeStep, 1.0f);
    falling = std::max(falling - SpellGlowFall * timeStep, 0.0f);
}

} // namespace

int32_t matchingCellCentreX(const int row, const int col) {
    return (row - col) * 26 + 399 + MatchingOffsetX;
}

int32_t matchingCellCentreY(const int row, const int col) {
    return (row + col) * 26 + 65 + MatchingOffsetY;
}

MatchingUpdate updateMatchingLesson(TutorialBoard& board, MatchingScript& script, const float timeStep,
                                    const TutorialRandom& random) {
    MatchingUpdate result;
    // The refill goes on in every step of the script, so a chain collected below starts to slide
    // on the next update.
    refillStep(board, timeStep, random);
    const ScriptStep& step = Script[static_cast<size_t>(std::clamp(script.step, 0, LastStep))];
    script.timer += timeStep * step.rate;
    actOnStep(board, script, step, result);
    if (script.timer > step.moveOn)
        moveOn(board, script, step, result);
    script.timer = std::max(script.timer, 0.0f);
    return result;
}

void updateGoalLesson(GoalLesson& lesson, const float timeStep, const TutorialRandom& random) {
    lesson.potion -= PotionDrain * timeStep;
    if (lesson.potion < PotionRefillBelow) {
        lesson.potion = PotionFull;
        lesson.blink = 0.0f;
        // Far above the limit of 1 tested below, so the first new count appears in the same update
        // that clears the old ones.
        lesson.scrollTimer = ScrollRestart;
        lesson.counts.fill(0);
    }
    if (lesson.potion < PotionLowBelow) {
        // Below 90 the value climbs from 0 to 1 in about 1.4 seconds and starts again; above that
        // it stands still.
        lesson.blink += BlinkRate * timeStep;
        if (lesson.blink > 1.0f)
            lesson.blink = 0.0f;
    }
    lesson.scrollTimer += ScrollRate * timeStep;
    if (lesson.scrollTimer <= 1.0f || !goalOpen(lesson))
        return;
    // Full entries are drawn again until an open one comes up, so the random source must give
    // numbers from 0 up and be able to reach every entry.
    for (;;) {
        int32_t& count = lesson.counts[static_cast<size_t>(random() % GoalEntries)];
        if (count < GoalNeed) {
            count += CountStep;
            return;
        }
    }
}

void advanceMagicGlow(MagicLesson& lesson, const float timeStep) {
    if (lesson.glow == NumberGlow::In)
        lesson.glowTimer += GlowInRate * timeStep;
    else if (lesson.glow == NumberGlow::Out)
        lesson.glowTimer += GlowOutRate * timeStep;
}

void updateMagicLesson(MagicLesson& lesson, TutorialBoard& magicBoard, const float timeStep) {
    lesson.chainTimer += timeStep;
    if (lesson.chainTimer <= MagicChainSeconds)
        return;
    lesson.chainTimer = 0.0f;
    lesson.boardChanged = 1;
    // The fourth beat collects nothing: it restores the board and the number 0, so one round takes
    // a little over 8 seconds.
    if (lesson.chains >= static_cast<int32_t>(MagicChains.size())) {
        resetMiniBoard(magicBoard, MiniBoard::Magic);
        lesson.chains = 0;
        lesson.shown = 0;
        lesson.glowTimer = 0.0f;
        return;
    }
    const MagicChain& chain = MagicChains[static_cast<size_t>(std::max(lesson.chains, 0))];
    for (int32_t i = 0; i < chain.size; ++i) {
        BoardCell& cell =
            magicBoard.at(chain.cells[static_cast<size_t>(i)].row, chain.cells[static_cast<size_t>(i)].col);
        cell.kind = TileKind::Empty;
        cell.flags = 0;
    }
    // Only the total changes at once. The number on show follows when the glow turns from In to
    // Out.
    lesson.total = chain.total;
    ++lesson.chains;
    lesson.glow = NumberGlow::In;
    lesson.glowTimer = 0.0f;
}

void settleMagicNumber(MagicLesson& lesson) {
    if (lesson.glow == NumberGlow::Out)
        lesson.shown = lesson.total;
}

void stepMagicGlow(MagicLesson& lesson) {
    if (lesson.glow == NumberGlow::Idle || lesson.glowTimer <= 1.0f)
        return;
    // Each phase starts its timer from 0: In lasts about 0.1 seconds, Out about 0.17, then the
    // glow rests until the next chain.
    lesson.glow = lesson.glow == NumberGlow::In ? NumberGlow::Out : NumberGlow::Idle;
    lesson.glowTimer = 0.0f;
}

// Each state lasts 2 seconds, so a round of four takes about 8. The position is worked out after
// the state change, so it fits the new state.
void updateSpellLesson(SpellLesson& lesson, const float timeStep) {
    lesson.timer += SpellPointerRate * timeStep;
    if (lesson.timer > 1.0f) {
        lesson.timer = 0.0f;
        lesson.state = (lesson.state + 1) % 4;
    }
    lesson.x = spellPointerX(lesson);
    if (lesson.x >= RightSideFrom)
        glowTowards(lesson.rightGlow, lesson.leftGlow, timeStep);
    else
        glowTowards(lesson.leftGlow, lesson.rightGlow, timeStep);
}
