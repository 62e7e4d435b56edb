// The duel's computer player as plain functions over the board: the chain it would draw and its score,
// the scan of every Swap, the choice between a chain, a spell and passing, and the pace of its hand.
// Every chance decision draws from the shared generator in a fixed order, so a seed replays a duel.
#pragma once

#include "rules/BoardModel.h"
#include "rules/CellOrder.h"
#include "rules/Collect.h"
#include "rules/DuelRules.h"

#include <array>
#include <bit>
#include <cstdint>

// What the scores read, fixed when the computer's turn starts: its strength and which kinds each player
// still has to gather.
struct ChainScoring {
    AiLevel level = AiLevel::Adept;
    std::array<bool, MaxComponentKinds> moverNeeds{};
    std::array<bool, MaxComponentKinds> opponentNeeds{};
};

// A chain the search found: the cells it runs through and the component type it gathers.
struct ChainCandidate {
    uint8_t length = 0;
    uint8_t blue = 0; // cells whose magic is still to be collected
    uint8_t treasures = 0;
    int8_t type = -1; // -1: no component yet

    // 0 for two cells or fewer or no type; stops at the largest 16-bit value.
    uint16_t score(const ChainScoring& scoring) const;
    // The score with a path of that many cells, blue cells and treasures put in front.
    uint16_t scoreWith(const ChainScoring& scoring, int extraLength, int extraBlue, int extraTreasures) const;
};

constexpr int CellCount = BoardSize * BoardSize;

// A set of cell numbers (or of positions in a cell order), 0..99.
class CellSet {
  public:
    void set(const int n) { words[word(n)] |= bit(n); }
    bool test(const int n) const { return (words[word(n)] & bit(n)) != 0; }
    void reset() { words = {}; }
    CellSet operator|(const CellSet& other) const {
        CellSet both;
        both.words = {words[0] | other.words[0], words[1] | other.words[1]};
        return both;
    }
    CellSet operator&(const CellSet& other) const {
        CellSet both;
        both.words = {words[0] & other.words[0], words[1] & other.words[1]};
        return both;
    }
    CellSet without(const CellSet& other) const {
        CellSet rest;
        rest.words = {words[0] & ~other.words[0], words[1] & ~other.words[1]};
        return rest;
    }
    // Every member, smallest first.
    template <typename Visit>
    void forEach(Visit visit) const {
        for (size_t w = 0; w < words.size(); ++w)
            for (uint64_t rest = words[w]; rest != 0; rest &= rest - 1)
                visit(static_cast<int>(w * 64 + static_cast<size_t>(std::countr_zero(rest))));
    }

  private:
    static size_t word(const int n) { return static_cast<size_t>(n) / 64; }
    static uint64_t bit(const int n) { return uint64_t{1} << (static_cast<unsigned>(n) % 64); }
    std::array<uint64_t, 2> words{};
};

// The board the searches walk, marking their path with InChain and clearing it again; how many cells they
// have taken, and every cell they have looked at.
struct ChainSearch {
    BoardModel& board;
    const ChainScoring& scoring;
    uint64_t expansions = 0;
    CellSet read{};
};

// The best chain through the cell, continuing a path of the given type (-1: none yet), length, blue
// cells and treasures; the empty candidate when the cell cannot join the path.
ChainCandidate searchChain(ChainSearch& search, int row, int col, int type, int prefixLength, int prefixBlue,
                           int prefixTreasures);

// The direction in which to extend the board's current chain from its END at (row, col): 1 row + 1,
// 2 row - 1, 3 column + 1, 4 column - 1, or 0 when no longer chain exists.
int bestNextStep(ChainSearch& search, int row, int col, int type);

struct BestChain {
    int8_t row = -1, col = -1; // the start cell
    uint16_t score = 0;
    int8_t type = -1;
};

// The best chain from the start cells in the turn's order (cell number n at row n mod 10, column n div
// 10). An Adept passes a better chain by, 29 times in 50, once it has one.
BestChain bestChain(ChainSearch& search, const CellOrder& order, const RandomSource& random);
// The same with each start searched for type a first, then for type b.
BestChain bestChainForTypes(ChainSearch& search, const CellOrder& order, int typeA, int typeB,
                            const RandomSource& random);

// The best Swap found so far; cell number c at row c mod 10, column c div 10.
struct SwapChoice {
    uint16_t score = 0; // 0: no Swap brings a chain
    uint8_t first = 0, second = 0;
};

// Pair positions the scan looks at per frame.
constexpr int ScanPositionsPerFrame = 100;

// Searches from the starts of one board for one type, by the start's position in the turn's cell order,
// and which of them looked at each cell.
struct StartTable {
    struct Start {
        uint16_t score = 0;
        int8_t type = -1;
    };
    std::array<Start, CellCount> starts{};
    CellSet scoring;                          // positions whose search found a chain
    std::array<CellSet, CellCount> readers{}; // [cell]: the positions whose search looked at it
};

// What the Swap scan keeps between its pairs. A pair changes only the searches that looked at one of its
// two cells, so the searches of the board as it stood when the scan began are kept for every type; and
// since the scan exchanges one first cell with every later one, the searches that looked at the first
// cell are kept too, as they are when only the first cell holds what the pair brings it. The scan relies
// on the tiles, their magic and the cell order not changing until it ends.
struct StartCache {
    static constexpr int Types = MaxComponentKinds + 1; // -1 (none) and every component type
    std::array<bool, Types> built{};
    std::array<StartTable, Types> board{}; // [type + 1]
    int firstCell = -1;                    // the first cell the tables below are for
    std::array<bool, Types> firstBuilt{};
    std::array<StartTable, Types> first{}; // [type + 1]: only the starts that looked at the first cell
};

// The computer's thinking over the frames of one turn.
struct ThinkState {
    BestChain chain;
    SwapChoice swap;
    uint8_t i = 0, j = 0; // the scan's next pair; 0 and 0 before the first frame
    StartCache cache;
};
// A turn starts from ThinkState{}.

// One frame of the Swap scan: up to ScanPositionsPerFrame pair positions, each exchanging the two tiles,
// scoring the board and exchanging them back. Answers the positions looked at; `finished` once the
// last pair has been looked at.
struct ScanFrame {
    int positions = 0;
    bool finished = false;
};
ScanFrame scanSwaps(ChainSearch& search, const CellOrder& order, ThinkState& state,
                    const RandomSource& random);

// What the duel tells the computer about the mover when it thinks.
struct ThinkView {
    int32_t magic = 0;
    bool spellCast = false; // this turn
    int32_t remaining = 0;  // components the mover still has to gather
    int32_t opponentRemaining = 0;
};

enum class ThinkStep : uint8_t {
    Thinking,  // the scan goes on next frame
    DrawChain, // from the best chain's start cell
    Swap,      // the best Swap's two cells
    Reshuffle,
    Pass, // nothing to do: the turn passes
};

struct ThinkOutcome {
    ThinkStep step = ThinkStep::Thinking;
    float startProgress = 0.0f; // of the hand's first leg when drawing a chain
};

// One frame of thinking, on a board that holds no chain: the best chain first (`state.chain`), then the
// Swap scan when a spell is affordable, then the choice; a Swap picks `state.swap`'s two cells.
ThinkOutcome think(ChainSearch& search, const CellOrder& order, const ThinkView& view, ThinkState& state,
                   const RandomSource& random);

// Screen points of the hand.
struct HandPoint {
    float x = 0.0f, y = 0.0f;
};
HandPoint cellHandPoint(int row, int col);
constexpr HandPoint SwapButtonPoint = {556.0f, 496.0f};
constexpr HandPoint ReshuffleButtonPoint = {656.0f, 496.0f};
// The cell of a Swap pick: row c mod 10, column c div 10.
CellPos swapCell(uint8_t number);

// One straight move of the hand. Progress runs from the start (0, or below 0 while the hand still
// waits) to the target (1); the rate is progress per second at the slowest pace.
struct HandLeg {
    HandPoint from, to;
    float progress = 0.0f;
    float rate = 0.0f;
    HandPoint point() const;
};

// Legs per second of a straight leg at 180 px per second. A leg shorter than a pixel counts as one
// pixel, so a hand already on its target arrives at once instead of never.
float handStepRate(HandPoint from, HandPoint to);
// To a spell button or a Swap pick, at 180 px per second.
HandLeg travelLeg(HandPoint from, HandPoint to);
// To the chosen chain's first cell at 180 px per second, aimed off the cell's centre by a jitter of -5..+5
// px drawn for x, then for y.
HandLeg chainStartLeg(HandPoint hand, int row, int col, float startProgress, const RandomSource& random);
// On to the chain's next cell at 4 to 5 cells per second, drawn first, then its jitters for x and y.
HandLeg nextCellLeg(HandPoint hand, int row, int col, const RandomSource& random);
// The leg's progress after a frame, with the duel's speed factor.
void advanceLeg(HandLeg& leg, float timeStep, float speedFactor);
