// The duel as plain rules: its parameters, who moves next, when a turn passes or the duel ends, the
// totals, the verdict and what a finished duel adds to the player's statistics.
#pragma once

#include "rules/Profile.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

enum class PlayerKind : int32_t {
    Human = 0,
    Computer = 1,
};

enum class AiLevel : int32_t {
    Adept = 0,
    Master = 1,
};

// The computer hand's pace: the factor multiplies its motion and divides its pauses.
constexpr int ComputerSpeedCount = 5;
constexpr std::array<std::string_view, ComputerSpeedCount> ComputerSpeedNames = {"Slowest", "Slow", "Normal",
                                                                                 "Fast", "Fastest"};
// Any index above the last gives the fastest pace, any below the first the slowest.
float computerSpeedFactor(int32_t index);

// One component kind of the duel. The names are the caller's, copied by the duel screen.
struct DuelComponent {
    std::string_view picture;      // ends in ".bmp"
    std::string_view alphaPicture; // ends in "_a.bmp"
    int32_t whiteCount = 0;
    int32_t blackCount = 0;
};

constexpr int DuelComponentSlots = 6;

struct DuelConfig {
    int32_t speedIndex = 0;
    PlayerKind whiteKind = PlayerKind::Human;
    PlayerKind blackKind = PlayerKind::Computer;
    int32_t whiteMagic = 0;
    int32_t blackMagic = 0;
    bool pairPaws = false; // two humans, each with a mouse of their own
    AiLevel whiteLevel = AiLevel::Adept;
    AiLevel blackLevel = AiLevel::Adept;
    std::array<DuelComponent, DuelComponentSlots> components{};
    int32_t reward = 0; // 0: a duel from the set-up screen; above 0: the Guardian's stake
};

// What the duel screen and its computer hand are doing.
enum class DuelHandState : int32_t {
    Idle = 0,
    Wait = 1,
    IntroPanel = 2,
    Opening = 3,
    DrawChain = 4,
    ToSpellButton = 5,
    Release = 6,
    TimedWait = 7,
    SwapCells = 8,
    Think = 9,
    GameOverDelay = 20,
    ResultTitle = 21,
    ResultComplete = 22,
    ResultScore = 23,
    ResultDone = 24,
    ResultMagic = 25,
    ResultTotal = 26,
    ResultContinue = 27,
};

// A component kind as the board adds it: the picture names without their endings.
struct DuelKind {
    std::string_view pictureStem;
    std::string_view alphaStem;
    int32_t whiteCount = 0;
    int32_t blackCount = 0;
};

// The name without its ending; none when the name does not end in it.
std::optional<std::string_view> pictureStem(std::string_view name, std::string_view ending);
// The first five entries, and the sixth when both players must gather it. An entry whose names do not
// end as pictures do is left out rather than cut short.
std::vector<DuelKind> duelKinds(const DuelConfig& config);

constexpr int WhitePlayer = 0;
constexpr int BlackPlayer = 1;
constexpr int otherPlayer(const int player) {
    return player == WhitePlayer ? BlackPlayer : WhitePlayer;
}

// Whether a player may cast a spell now: enough magic and no spell yet this turn.
bool canCast(int32_t magic, bool spellCastThisTurn);

// What the duel knows when a move has ended.
struct TurnView {
    int mover = WhitePlayer;
    std::array<int32_t, 2> magic{};
    bool spellCast = false; // by the mover, this turn
    bool moverDone = false; // the mover has completed every requirement
    bool noMoves = false;   // no chain can be drawn on the board
};

enum class TurnStep : uint8_t {
    Play,       // the mover plays (or, with no chain on the board, must cast)
    EndAllDone, // the mover completed every requirement
    EndNoMoves, // neither player can act
};

struct TurnOutcome {
    TurnStep step = TurnStep::Play;
    int mover = WhitePlayer;
    int turnChanges = 0; // each one a new turn for the other player, its spell not yet cast
};

// After a collected chain the turn goes to the other player; a spell does not end the turn. A player
// who has no chain to draw and cannot cast passes; when neither can act, the duel ends.
TurnOutcome afterMove(const TurnView& view, bool afterSpell);
// The mover gives the turn up (a computer with nothing it can do).
TurnOutcome passTurn(const TurnView& view);

// A player's final numbers.
struct DuelResult {
    int32_t score = 0;
    int32_t doneEntries = 0; // requirement entries completed
    int32_t gatheredMagic = 0;
};

// Score, 50 per completed entry and 2 per magic point gathered; never wraps.
int32_t duelTotal(const DuelResult& result);

enum class DuelVerdict : uint8_t {
    WhiteWins,
    BlackWins,
    Tie,
};

DuelVerdict duelVerdict(int32_t whiteTotal, int32_t blackTotal);
std::string_view verdictText(DuelVerdict verdict);
// The human's win in the Guardian's challenge, a tie included.
bool guardianDuelWon(int32_t whiteTotal, int32_t blackTotal);

// The profile's duel statistics, in their order.
enum DuelStat : int {
    HumanWhiteWins = 0,
    HumanBlackWins = 1,
    AdeptWins = 2,
    AdeptLosses = 3,
    MasterWins = 4,
    MasterLosses = 5,
};
// A finished duel from the set-up screen: two humans book a win for the winner (a tie for both); a human
// against a computer books the human's win or loss against the computer's level (a tie books nothing);
// two computers book nothing. Counters stop at their largest value.
void bookDuelResult(std::span<int32_t, DuelStatCount> stats, const DuelConfig& config, int32_t whiteTotal,
                    int32_t blackTotal);
