/*
 * Turns a stored duel set-up into one that can be edited and played. Counts and magic move on
 * ladders, fine steps low down and coarse ones above, and component kinds are found by walking a
 * ring of unlocked kinds past those the active rows hold. The sixth row's white count doubles as
 * its switch and so decides how many rows are active. duelConfigOf copies player kinds, levels and
 * counts unchecked, so it needs them in the range sanitisedDuelSetup leaves them in.
 */
#include "rules/DuelSetupRules.h"

#include "rules/ComponentId.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

constexpr int32_t MagicFineStep = 25, MagicCoarseStep = 50, MagicFineUpTo = 100;
constexpr int32_t CountFineStep = 5, CountCoarseStep = 25, CountFineUpTo = 50;
constexpr int StageCount = 6;
constexpr int NewestKindFromLevel = 4;
constexpr int RandomAdvances = 60;

// The highest kind of each stage's first three levels on the first difficulty.
constexpr std::array<int32_t, StageCount> FirstLevelsHighestKind = {4, 10, 16, 23, 30, 37};

// The ladder value at or below the value, within low..high: steps of `fine` up to `fineUpTo`, of
// `coarse` above it.
int32_t onLadder(const int32_t value, const int32_t low, const int32_t high, const int32_t fine,
                 const int32_t coarse, const int32_t fineUpTo) {
    // Division drops the remainder, so a value falls to the rung below: magic 60 becomes 50, and
    // 180 becomes 100 + 80 / 50 * 50 = 150. Fine rungs are counted from low, coarse ones from
    // fineUpTo.
    const int32_t within = std::clamp(value, low, high);
    if (within <= fineUpTo)
        return low + (within - low) / fine * fine;
    return fineUpTo + (within - fineUpTo) / coarse * coarse;
}

int32_t ladderUp(const int32_t value, const int32_t high, const int32_t fine, const int32_t coarse,
                 const int32_t fineUpTo) {
    if (value >= high)
        return value;
    // The border value takes the coarse step up but the fine step down, so both directions visit
    // the same rungs: magic 75, 100, 150 and back 150, 100, 75.
    return std::min(value + (value < fineUpTo ? fine : coarse), high);
}

int32_t ladderDown(const int32_t value, const int32_t low, const int32_t fine, const int32_t coarse,
                   const int32_t fineUpTo) {
    if (value <= low)
        return value;
    return std::max(value - (value <= fineUpTo ? fine : coarse), low);
}

// The asking row's own kind counts as held while that row is active, so a search from it moves on
// to a different kind.
bool kindUsed(const DuelSetup& setup, const int32_t kind) {
    const int rows = activeDuelRows(setup);
    return std::find(setup.componentKinds, setup.componentKinds + rows, kind) != setup.componentKinds + rows;
}

// Walks from `start` in the direction over the kinds 0..highest and answers the first one no active row
// holds; `fallback` when every kind is held.
int32_t firstFreeFrom(const DuelSetup& setup, const int32_t start, const int direction, const int32_t highest,
                      const int32_t fallback) {
    const int32_t span = highest + 1;
    for (int32_t step = 1; step <= span; ++step) {
        // Adding span keeps a negative remainder in range: with kinds 0..5, one step down from 0
        // gives (-1 + 6) % 6 = 5. The last step lands on an in-range start again, so each kind is
        // tried once.
        const int32_t candidate = ((start + direction * step) % span + span) % span;
        if (!kindUsed(setup, candidate))
            return candidate;
    }
    return fallback;
}

bool inRange(const int32_t kind, const int32_t highest) {
    return kind >= 0 && kind <= highest;
}

struct ComponentPictures {
    std::string picture, mask;
};

// Built on the first call and kept until the program ends, so the string views handed out,
// including those inside a DuelConfig, stay valid.
const std::array<ComponentPictures, ComponentIdCount>& componentPictures() {
    static const std::array<ComponentPictures, ComponentIdCount> table = [] {
        std::array<ComponentPictures, ComponentIdCount> built;
        for (int kind = 0; kind < ComponentIdCount; ++kind) {
            const auto id = static_cast<ComponentId>(kind);
            const std::string stem = componentPictureStem(id);
            const std::string borrowed = componentBorrowedAlphaStem(id);
            built[static_cast<size_t>(kind)] = {stem + ".bmp",
                                                (borrowed.empty() ? stem : borrowed) + "_a.bmp"};
        }
        return built;
    }();
    return table;
}

const ComponentPictures& picturesOf(const int32_t kind) {
    return componentPictures()[static_cast<size_t>(std::clamp(kind, 0, ComponentIdCount - 1))];
}

int32_t clampedChoice(const int32_t value, const int32_t high) {
    return std::clamp(value, 0, high);
}

void sanitiseCounts(DuelSetup& setup) {
    for (int row = 0; row < SixthDuelRow; ++row) {
        setup.whiteCounts[row] = onLadder(setup.whiteCounts[row], DuelMinCount, DuelMaxCount, CountFineStep,
                                          CountCoarseStep, CountFineUpTo);
        setup.blackCounts[row] = onLadder(setup.blackCounts[row], DuelMinCount, DuelMaxCount, CountFineStep,
                                          CountCoarseStep, CountFineUpTo);
    }
}

void sanitiseSixthRow(DuelSetup& setup, const int32_t highest) {
    int32_t& white = setup.whiteCounts[SixthDuelRow];
    int32_t& black = setup.blackCounts[SixthDuelRow];
    // Six rows need six kinds.
    if (white <= 0 || highest <= SixthDuelRow - 1) {
        // Black's count is cleared along with White's, because only White's is read as the switch.
        white = 0;
        black = 0;
        return;
    }
    white = onLadder(white, DuelMinCount, DuelMaxCount, CountFineStep, CountCoarseStep, CountFineUpTo);
    black = onLadder(black, DuelMinCount, DuelMaxCount, CountFineStep, CountCoarseStep, CountFineUpTo);
}

// A kind outside the range, or one an earlier row holds, takes the next free kind; the kinds of the
// other rows count as held, so a later row keeps its own.
void sanitiseKinds(DuelSetup& setup, const int32_t highest) {
    const int rows = activeDuelRows(setup);
    for (int row = 0; row < rows; ++row) {
        int32_t& kind = setup.componentKinds[row];
        // Only earlier rows are compared, so the first holder keeps its kind. With kinds 3, 3, 4,
        // 7, 8 and highest 10, the second row skips 4, which the third holds, and takes 5.
        const bool repeated =
            std::find(setup.componentKinds, setup.componentKinds + row, kind) != setup.componentKinds + row;
        if (inRange(kind, highest) && !repeated)
            continue;
        kind = nextFreeKind(setup, kind, highest);
    }
    // An off row is never drawn; its kind only names pictures.
    if (rows == SixthDuelRow)
        setup.componentKinds[SixthDuelRow] =
            std::clamp(setup.componentKinds[SixthDuelRow], 0, ComponentIdCount - 1);
}

} // namespace

int32_t highestUnlockedKind(const int difficulty, const int stage, const int level) {
    if (difficulty > 1)
        return ComponentIdCount - 1;
    // Stage 2 gives 10 up to level 3 and 11 from level 4; a stage outside 1..6 uses the nearest
    // one.
    const int32_t first = FirstLevelsHighestKind[static_cast<size_t>(std::clamp(stage, 1, StageCount) - 1)];
    return level >= NewestKindFromLevel ? first + 1 : first;
}

int32_t magicStepUp(const int32_t points) {
    return ladderUp(points, DuelMaxMagicPoints, MagicFineStep, MagicCoarseStep, MagicFineUpTo);
}
int32_t magicStepDown(const int32_t points) {
    return ladderDown(points, 0, MagicFineStep, MagicCoarseStep, MagicFineUpTo);
}
int32_t countStepUp(const int32_t count) {
    return ladderUp(count, DuelMaxCount, CountFineStep, CountCoarseStep, CountFineUpTo);
}
int32_t countStepDown(const int32_t count) {
    return ladderDown(count, DuelMinCount, CountFineStep, CountCoarseStep, CountFineUpTo);
}

bool sixthRowOn(const DuelSetup& setup) {
    return setup.whiteCounts[SixthDuelRow] != 0;
}

int activeDuelRows(const DuelSetup& setup) {
    return sixthRowOn(setup) ? DuelRowCount : DuelRowCount - 1;
}

bool freeKindExists(const bool sixthOn, const int32_t highestKind) {
    // Kinds start at 0, so highest 5 means six kinds: one to spare beside five rows, none beside
    // six.
    return highestKind > (sixthOn ? SixthDuelRow : SixthDuelRow - 1);
}

int32_t nextFreeKind(const DuelSetup& setup, const int32_t kind, const int32_t highestKind) {
    // A kind out of range starts just before 0, so the first candidate is 0 and not something
    // derived from the bad value.
    const int32_t start = inRange(kind, highestKind) ? kind : -1;
    return firstFreeFrom(setup, start, 1, highestKind, kind);
}

int32_t previousFreeKind(const DuelSetup& setup, const int32_t kind, const int32_t highestKind) {
    const int32_t start = inRange(kind, highestKind) ? kind : highestKind + 1;
    return firstFreeFrom(setup, start, -1, highestKind, kind);
}

void randomiseKinds(DuelSetup& setup, const int32_t highestKind, const std::function<int32_t()>& draw) {
    const int rows = activeDuelRows(setup);
    for (int row = 0; row < rows; ++row) {
        // One draw per active row, in row order. With kinds 0 to 4 on five rows and highest 6,
        // three advances take the first row to 5, 6 and back to 0; each advance passes over the
        // kinds other rows hold, so no duplicate is added.
        const int32_t advances = draw() % RandomAdvances;
        for (int32_t i = 0; i < advances; ++i)
            setup.componentKinds[row] = nextFreeKind(setup, setup.componentKinds[row], highestKind);
    }
}

bool toggleSixthRow(DuelSetup& setup, const int32_t highestKind) {
    if (sixthRowOn(setup)) {
        setup.whiteCounts[SixthDuelRow] = 0;
        setup.blackCounts[SixthDuelRow] = 0;
        setup.componentKinds[SixthDuelRow] = 0;
        return true;
    }
    if (!freeKindExists(false, highestKind))
        return false;
    // The row is still off here, so only the rows before it count as holding a kind. The walk
    // starts after 0 and comes to 0 last.
    setup.componentKinds[SixthDuelRow] = nextFreeKind(setup, 0, highestKind);
    setup.whiteCounts[SixthDuelRow] = SixthRowCount;
    setup.blackCounts[SixthDuelRow] = SixthRowCount;
    return true;
}

DuelSetup sanitisedDuelSetup(const DuelSetup& stored, const int32_t highestKind) {
    DuelSetup setup = stored;
    // At least five kinds must remain for the first five rows, or the search for a free kind could
    // find none and leave a duplicate.
    const int32_t highest = std::clamp(highestKind, SixthDuelRow - 1, ComponentIdCount - 1);
    setup.whiteKind = clampedChoice(setup.whiteKind, 1);
    setup.blackKind = clampedChoice(setup.blackKind, 1);
    setup.whiteIntelligence = clampedChoice(setup.whiteIntelligence, 1);
    setup.blackIntelligence = clampedChoice(setup.blackIntelligence, 1);
    setup.moveSpeedIndex = clampedChoice(setup.moveSpeedIndex, DuelMaxSpeed);
    setup.pairPawsOn = setup.pairPawsOn ? 1 : 0;
    setup.whiteMagicPoints = onLadder(setup.whiteMagicPoints, 0, DuelMaxMagicPoints, MagicFineStep,
                                      MagicCoarseStep, MagicFineUpTo);
    setup.blackMagicPoints = onLadder(setup.blackMagicPoints, 0, DuelMaxMagicPoints, MagicFineStep,
                                      MagicCoarseStep, MagicFineUpTo);
    sanitiseCounts(setup);
    sanitiseSixthRow(setup, highest);
    // Kinds come last: whether the sixth row is on decides how many rows are compared and which
    // kinds count as held.
    sanitiseKinds(setup, highest);
    return setup;
}

std::string_view duelComponentPicture(const int32_t kind) {
    return picturesOf(kind).picture;
}

std::string_view duelComponentMask(const int32_t kind) {
    return picturesOf(kind).mask;
}

DuelConfig duelConfigOf(const DuelSetup& setup, const bool pairPawsOn) {
    DuelConfig config;
    config.speedIndex = setup.moveSpeedIndex;
    config.whiteKind = static_cast<PlayerKind>(setup.whiteKind);
    config.blackKind = static_cast<PlayerKind>(setup.blackKind);
    config.whiteMagic = setup.whiteMagicPoints;
    config.blackMagic = setup.blackMagicPoints;
    config.pairPaws =
        pairPawsOn && config.whiteKind == PlayerKind::Human && config.blackKind == PlayerKind::Human;
    config.whiteLevel = static_cast<AiLevel>(setup.whiteIntelligence);
    config.blackLevel = static_cast<AiLevel>(setup.blackIntelligence);
    // A sixth row that is off is copied too; its zero counts make duelKinds leave it out.
    for (int row = 0; row < DuelRowCount; ++row) {
        DuelComponent& component = config.components[static_cast<size_t>(row)];
        component.picture = duelComponentPicture(setup.componentKinds[row]);
        component.alphaPicture = duelComponentMask(setup.componentKinds[row]);
        component.whiteCount = setup.whiteCounts[row];
        component.blackCount = setup.blackCounts[row];
    }
    config.reward = 0;
    return config;
}
