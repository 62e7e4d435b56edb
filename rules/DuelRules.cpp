/*
 * Decides what follows a finished move, and how a finished duel is totalled, judged and booked.
 * afterMove hands the turn over after a chain or keeps it after a spell, and goes on to passFrom
 * when the player to move can neither draw nor cast; passTurn enters passFrom directly. Nothing is
 * remembered between calls, and bookDuelResult alone writes, through the caller's span. Picture
 * names stay views into the caller's text from the config to the returned kinds.
 */
#include "rules/DuelRules.h"

#include "rules/MatchPlay.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::array<float, ComputerSpeedCount> SpeedFactors = {1.0f, 1.25f, 1.75f, 2.25f, 3.0f};
constexpr int FirstKinds = 5;
constexpr int64_t DonePoints = 50;
constexpr int64_t MagicPoints = 2;

int32_t saturated(const int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void countUp(int32_t& counter) {
    if (counter < std::numeric_limits<int32_t>::max())
        ++counter;
}

std::optional<DuelKind> kindOf(const DuelComponent& component) {
    const auto stem = pictureStem(component.picture, ".bmp");
    const auto alphaStem = pictureStem(component.alphaPicture, "_a.bmp");
    if (!stem || !alphaStem)
        return std::nullopt;
    return DuelKind{*stem, *alphaStem, component.whiteCount, component.blackCount};
}

// The mover cannot act: the turn passes, and back again when the other cannot act either but the
// passer can on a turn of its own.
TurnOutcome passFrom(const TurnView& view, TurnOutcome outcome) {
    // Say White has just cast, no chain is left and Black cannot pay for a spell. The turn goes to
    // Black and, if White can pay for another, straight back: White plays again with two turn
    // changes counted.
    const int stuck = outcome.mover;
    outcome.mover = otherPlayer(stuck);
    ++outcome.turnChanges;
    if (!view.noMoves || canCast(view.magic[outcome.mover], false))
        return outcome;
    // The stuck player's spell flag is taken as clear, because the turn would come back as a new
    // one.
    if (canCast(view.magic[stuck], false)) {
        outcome.mover = stuck;
        ++outcome.turnChanges;
        return outcome;
    }
    outcome.step = TurnStep::EndNoMoves;
    return outcome;
}

} // namespace

float computerSpeedFactor(const int32_t index) {
    return SpeedFactors[static_cast<size_t>(std::clamp(index, 0, ComputerSpeedCount - 1))];
}

std::optional<std::string_view> pictureStem(const std::string_view name, const std::string_view ending) {
    if (!name.ends_with(ending))
        return std::nullopt;
    return name.substr(0, name.size() - ending.size());
}

std::vector<DuelKind> duelKinds(const DuelConfig& config) {
    std::vector<DuelKind> kinds;
    for (int slot = 0; slot < DuelComponentSlots; ++slot) {
        const DuelComponent& component = config.components[slot];
        // An entry left out here or below leaves no gap, so a kind's place in the result need not
        // be its slot.
        const bool needed = slot < FirstKinds || (component.whiteCount > 0 && component.blackCount > 0);
        if (!needed)
            continue;
        if (const auto kind = kindOf(component))
            kinds.push_back(*kind);
    }
    return kinds;
}

bool canCast(const int32_t magic, const bool spellCastThisTurn) {
    return !spellCastThisTurn && magic >= spellCost(0, true);
}

TurnOutcome afterMove(const TurnView& view, const bool afterSpell) {
    TurnOutcome outcome{TurnStep::Play, view.mover, 0};
    bool spellCast = view.spellCast;
    if (!afterSpell) {
        if (view.moverDone)
            return {TurnStep::EndAllDone, view.mover, 0};
        outcome.mover = otherPlayer(view.mover);
        outcome.turnChanges = 1;
        spellCast = false;
    }
    if (!view.noMoves || canCast(view.magic[outcome.mover], spellCast))
        return outcome;
    return passFrom(view, outcome);
}

TurnOutcome passTurn(const TurnView& view) {
    return passFrom(view, {TurnStep::Play, view.mover, 0});
}

int32_t duelTotal(const DuelResult& result) {
    // The products are formed in 64 bits, so they cannot wrap before the sum is clamped: score
    // 120, 3 entries and 40 magic give 120 + 150 + 80 = 350.
    return saturated(int64_t{result.score} + DonePoints * result.doneEntries +
                     MagicPoints * result.gatheredMagic);
}

DuelVerdict duelVerdict(const int32_t whiteTotal, const int32_t blackTotal) {
    if (whiteTotal > blackTotal)
        return DuelVerdict::WhiteWins;
    if (whiteTotal < blackTotal)
        return DuelVerdict::BlackWins;
    return DuelVerdict::Tie;
}

std::string_view verdictText(const DuelVerdict verdict) {
    switch (verdict) {
    case DuelVerdict::WhiteWins:
        return "White wins the duel!";
    case DuelVerdict::BlackWins:
        return "Black wins the duel!";
    case DuelVerdict::Tie:
        break;
    }
    return "The game is a tie!";
}

bool guardianDuelWon(const int32_t whiteTotal, const int32_t blackTotal) {
    return whiteTotal >= blackTotal;
}

void bookDuelResult(const std::span<int32_t, DuelStatCount> stats, const DuelConfig& config,
                    const int32_t whiteTotal, const int32_t blackTotal) {
    const DuelVerdict verdict = duelVerdict(whiteTotal, blackTotal);
    const bool whiteHuman = config.whiteKind == PlayerKind::Human;
    const bool blackHuman = config.blackKind == PlayerKind::Human;
    if (whiteHuman && blackHuman) {
        // Ruling out only the opposite verdict lets a tie raise both counters.
        if (verdict != DuelVerdict::BlackWins)
            countUp(stats[HumanWhiteWins]);
        if (verdict != DuelVerdict::WhiteWins)
            countUp(stats[HumanBlackWins]);
        return;
    }
    // Two humans have returned above, so equal flags mean two computers. A tie must leave here
    // too: with a human Black, the comparison below would take it for a win.
    if (whiteHuman == blackHuman || verdict == DuelVerdict::Tie)
        return;
    const AiLevel computer = whiteHuman ? config.blackLevel : config.whiteLevel;
    const bool humanWon = (verdict == DuelVerdict::WhiteWins) == whiteHuman;
    const bool master = computer == AiLevel::Master;
    countUp(stats[humanWon ? (master ? MasterWins : AdeptWins) : (master ? MasterLosses : AdeptLosses)]);
}
