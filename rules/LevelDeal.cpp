/*
 * Turns a level choice into a filled board, working through the LevelDealTarget that hands the
 * board out. setUpLevel registers the kinds, lays the start layout, puts orbs and stars on cells
 * that are still empty, and then deals tiles into the rest, so no step overwrites an earlier one.
 * Dealt cells carry InChain until the end, which lets a repeated deal replace those tiles and
 * leave layout, orbs and stars alone. The steps share one random source, so moving a step changes
 * the draws of those after it.
 */
#include "rules/LevelDeal.h"
#include "rules/ChainRules.h"
#include "rules/Refill.h"

#include <algorithm>

namespace {

// A placement that keeps missing falls back on the first empty cell, so it ends whatever the numbers.
constexpr int MaxPlacementDraws = 10000;

int countEmptyCells(const BoardModel& board) {
    int count = 0;
    for (const auto& line : board.cells)
        count += static_cast<int>(std::count_if(
            line.begin(), line.end(), [](const BoardCell& cell) { return cell.kind == TileKind::Empty; }));
    return count;
}

// Row, then column, drawn again until the cell is empty; there must be an empty cell.
BoardCell& randomEmptyCell(BoardModel& board, const RandomSource& random) {
    for (int draw = 0; draw < MaxPlacementDraws; ++draw) {
        // Two separate statements fix the order of the draws; as arguments of one call their order
        // would be unspecified.
        const int row = random() % BoardSize;
        const int col = random() % BoardSize;
        if (board.at(row, col).kind == TileKind::Empty)
            return board.at(row, col);
    }
    for (auto& line : board.cells)
        for (BoardCell& cell : line)
            if (cell.kind == TileKind::Empty)
                return cell;
    // Reached only when no cell is empty. Both callers cap their count with countEmptyCells and
    // fill one cell a turn, so they never get here.
    return board.at(0, 0);
}

void placeTile(BoardCell& cell, const TileKind kind, const uint8_t type) {
    cell.kind = kind;
    cell.type = type;
    cell.sub = 0;
    cell.life = 0;
}

// No more orbs than empty cells, however many the profile claims.
int placeOrbs(BoardModel& board, MatchTally& tally, const int wanted, const RandomSource& random) {
    const int count = std::min(wanted, countEmptyCells(board));
    for (int orb = 0; orb < count; ++orb)
        placeTile(randomEmptyCell(board, random), TileKind::MagicOrb, 0);
    if (count > 0)
        tally.firstSeen[FirstSeenMagicOrb] = 1;
    return count;
}

int placeStars(BoardModel& board, MatchTally& tally, const int wanted, const RandomSource& random) {
    const int count = std::min(wanted, countEmptyCells(board));
    for (int star = 0; star < count; ++star) {
        BoardCell& cell = randomEmptyCell(board, random);
        // The star's type holds its phase, the draw's remainder by 100. It is drawn after the cell
        // is found, so each star uses its placement draws and then one more.
        placeTile(cell, TileKind::PowerStar, static_cast<uint8_t>(random() % 100));
        ++tally.starsOnBoard;
        tally.firstSeen[FirstSeenPowerStar] = 1;
    }
    return count;
}

void addKinds(LevelDealTarget& target, const LevelSlots& slots) {
    for (int slot = 0; slot < slots.kinds; ++slot) {
        const auto id = static_cast<ComponentId>(slots.ids[slot]);
        target.addComponentKind(componentPictureStem(id), componentBorrowedAlphaStem(id), slots.counts[slot]);
    }
    target.setComponentIds(slots.ids);
}

void layOut(LevelDealTarget& target, const LevelChoice& choice) {
    const StoryLevel* level = choice.isFreePlay() ? nullptr : storyLevel(choice.stage, choice.level);
    if (!level || !level->layout)
        return;
    for (int column = 0; column < BoardSize; ++column)
        target.setLayoutLine(column, layoutColumn(*level->layout, column));
}

// A new tile for the cell, marked as dealt (the chain mark stands in until the deal is done).
void dealCell(BoardModel& board, MatchTally& tally, const int row, const int col,
              const RandomSource& random) {
    BoardCell& cell = board.at(row, col);
    // The assignment replaces the whole flag byte, so nothing from an earlier deal survives into
    // the new tile.
    cell.flags = Blue | InChain;
    clearLinks(cell);
    spawnTile(board, tally, row, col, random);
}

} // namespace

void dealBoard(BoardModel& board, MatchTally& tally, const RandomSource& random) {
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col) {
            BoardCell& cell = board.at(row, col);
            if (cell.kind == TileKind::Empty) {
                dealCell(board, tally, row, col, random);
                continue;
            }
            // Without InChain the cell is skipped by dealBoardAgain, which is how layout cells,
            // orbs and stars outlast every new deal.
            cell.flags = Blue;
            clearLinks(cell);
        }
}

void dealBoardAgain(BoardModel& board, MatchTally& tally, const RandomSource& random) {
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col)
            if (board.at(row, col).flags & InChain)
                dealCell(board, tally, row, col, random);
}

void clearDealtMarks(BoardModel& board) {
    for (auto& line : board.cells)
        for (BoardCell& cell : line)
            cell.flags &= static_cast<uint8_t>(~InChain);
}

int orbsForLevel(const LevelChoice& choice, const Profile& profile) {
    if (choice.freePlay)
        return choice.freePlay->grantOrb ? 1 : 0;
    return profile.magicOrbs;
}

LevelDealResult setUpLevel(LevelDealTarget& target, const LevelChoice& choice, const Profile& profile,
                           const RandomSource& random) {
    LevelDealResult result;
    // This must come first: the code below dereferences the free-play set-up or the story level
    // without testing it again.
    if (!isPlayable(choice))
        return result;
    result.dealt = true;
    addKinds(target, choice.isFreePlay() ? freePlaySlots(choice.stage, *choice.freePlay, profile, random)
                                         : storySlots(*storyLevel(choice.stage, choice.level)));
    layOut(target, choice);
    BoardModel& board = target.dealtBoard();
    MatchTally& tally = target.dealtTally();
    tally.maxStars = powerStarLimit(choice.difficulty);
    tally.shieldOdds = shieldOdds(choice.difficulty);
    target.buildGlowImages();

    // Orbs go before stars and so have first claim on the space: with 3 empty cells, 5 orbs and 4
    // stars wanted, 3 orbs and no star are placed. The number placed, not the number owned,
    // decides the orb feature.
    result.orbsPlaced = placeOrbs(board, tally, orbsForLevel(choice, profile), random);
    result.starsPlaced = placeStars(board, tally, tally.maxStars, random);
    const bool orbPlaced = result.orbsPlaced > 0;
    const uint32_t dealSet = dealFeatures(choice, orbPlaced);
    const uint32_t playSet = storedPlayFeatures(choice, orbPlaced);
    target.setLevelFeatures(dealSet);
    dealBoard(board, tally, random);
    // This call is for the pictures of the features in play; the next line then stores the set the
    // board keeps, which differs on stage 4.
    target.setLevelFeatures(playFeatures(choice, orbPlaced));
    board.features = playSet;
    // The move test runs under the play features and each new deal under the deal features, so the
    // two sets swap on every turn. The play set is back in place whichever condition ends the
    // loop.
    while (hasNoMoves(board) && result.redeals < MaxRedeals) {
        board.features = dealSet;
        dealBoardAgain(board, tally, random);
        board.features = playSet;
        ++result.redeals;
    }
    clearDealtMarks(board);
    return result;
}
