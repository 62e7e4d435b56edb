// What the board shows in each of its states around the static board: which of its areas the scene
// presents, and what is drawn over them on the screen: the intro's waves and flashes, the moving tiles
// of a slide or a critter's jump, the spells' animations, the orb's puffs and the chain itself. Several
// states take their steps here, once a frame, so the steps keep in time with what is shown.
#include "board/GgBoardStates.h"
#include "app/ScreenHost.h"
#include "board/GgReqObj.h"
#include "engine/Blit.h"
#include "engine/Effects.h"
#include "engine/Window.h"
#include "rules/Settings.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int TileW = 51, TileH = 52;
constexpr int BoxInset = 14, BoxSize = 80;
constexpr int PuffInset = 4;
constexpr float FlashFramesPerSecond = 24.285f;
constexpr int FlashFrames = 17;
constexpr float FrozenFramesPerSecond = 10.0f;
constexpr float ScrollPuffFramesPerSecond = 34.285f;
constexpr int SweepBlueLag = 50;
constexpr int SweepTrail = 10;
constexpr int SweepBlueEnd = 111; // past it the brown wave has crossed the board
constexpr int SparkleFrames = 34;
constexpr int SparkleStagger = 3;
constexpr int SecondSparkle = 15;
constexpr float SwapTradeSeconds = 0.35f;
constexpr float WobbleRadius = 3.5f;
constexpr float HoverSoundSeconds = 0.8f;
constexpr float ReshuffleTicksPerSecond = 30.0f;
constexpr float OrbPuffFramesPerSecond = 34.0f;
constexpr int OrbPuffFrames = 24;
constexpr float OrbFlashFramesPerSecond = 24.0f;
constexpr int BreakFrames = 6;
constexpr float BreakFramesPerUnit = 5.0f;
constexpr float CritterGoneAt = 0.4f;
constexpr int LongestPath = BoardSize * BoardSize;

Rect effectBox(const int row, const int col) {
    return makeRect(tileX(row, col) - BoxInset, tileY(row, col) - BoxInset, BoxSize, BoxSize);
}

void addFrame(const Frames& frames, const int index, Surface& screen, const int x, const int y) {
    if (const Surface* const frame = frameAt(frames, index))
        blitAdditive(*frame, screen, x, y);
}

void drawPicture(Surface* const picture, Surface& target, const int x, const int y) {
    if (picture)
        blitAt(*picture, target, x, y);
}

bool showsComponent(const BoardCell& cell) {
    return cell.kind == TileKind::Component || cell.kind == TileKind::FrozenTile;
}

bool isSpecial(const BoardCell& cell) {
    return cell.kind == TileKind::MagicOrb || cell.kind == TileKind::Treasure ||
           cell.kind == TileKind::PowerStar;
}

bool isShield(const BoardCell& cell) {
    return cell.kind == TileKind::Shield || cell.kind == TileKind::FallingShield;
}

// The twinkle's phase, the same for every tile that twinkles at this moment.
int twinklePhase(const uint32_t nowMs) {
    return static_cast<int>(nowMs / 50 + 2000);
}

int sparkleFrame(const int n) {
    return ((n % SparkleFrames) + SparkleFrames) % SparkleFrames;
}

// A moving tile between its cell and the next, rounded toward zero as the board always was.
int between(const int from, const int to, const float progress) {
    return from + static_cast<int>(static_cast<float>(to - from) * std::clamp(progress, 0.0f, 1.0f));
}

} // namespace

void GgBoardStates::drawGameScene() {
    switch (boardState) {
    case BoardState::Idle:
    case BoardState::IntroDone:
        pushBoardRegions(false);
        return;
    case BoardState::Play:
    case BoardState::Slide:
    case BoardState::SpellTarget:
    case BoardState::OrbPurge:
    case BoardState::CritterJump:
    case BoardState::IceSpread:
    case BoardState::Held:
        pushBoardRegions(true);
        return;
    case BoardState::RequirementIntro:
        pushFlashingKinds();
        return;
    default:
        return;
    }
}

// The kind revealed at this step comes into the scene; the one before keeps its flashing boxes shown.
// The kind whose entry is flashing, and the specials after the last kind, are presented every frame.
void GgBoardStates::pushFlashingKinds() {
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col)
            if (isFlashing(board.model.at(row, col), sweepIndex))
                dirtyRects.push(effectBox(row, col));
}

bool GgBoardStates::isFlashing(const BoardCell& cell, const int shown) const {
    return (showsComponent(cell) && cell.type == shown - 1) || (isSpecial(cell) && shown == kindCount() + 1);
}

// As the scroll reveals the next entry: the flashes of the one before end, a frozen tile of that kind
// keeps its last frame, and the new kind's components appear in the scene.
void GgBoardStates::revealKind(const int shown) {
    Surface* const into = pictureSurface(scene);
    for (int row = 0; row < BoardSize; ++row) {
        for (int col = 0; col < BoardSize; ++col) {
            const BoardCell& cell = board.model.at(row, col);
            const int x = tileX(row, col), y = tileY(row, col);
            if (isFlashing(cell, shown))
                dirtyRects.push(effectBox(row, col));
            if (!showsComponent(cell))
                continue;
            if (cell.kind == TileKind::FrozenTile && cell.type == shown - 1 && into) {
                drawPicture(frameAt(pictures.frozen, FrozenFrameCount - 1), *into, x, y);
                board.tally.firstSeen[4] = 1;
            }
            if (cell.type == shown) {
                dirtyRects.push(x, y, TileW, TileH);
                const ComponentImageSet& set = imageSet(cell.type);
                if (into)
                    drawPicture(pictureSurface(set.picture), *into, x + set.x, y + set.y);
            }
        }
    }
}

void GgBoardStates::drawGameOverlay() {
    Surface* const screen = screenSurface();
    if (!screen)
        return;
    if (reshuffleFlashEnded >= 0)
        for (const Rect& box : reshufflePairBoxes(reshuffleFlashEnded))
            restoreBox(*screen, box);
    switch (boardState) {
    case BoardState::IntroSweep:
        for (int step = revealedSweepFrom; step < revealedSweepTo; ++step)
            drawSweepStep(*screen, step);
        return;
    case BoardState::RequirementIntro:
        drawRequirementFlashes(*screen);
        return;
    case BoardState::Play:
        drawHint(*screen);
        drawChain(playedMs());
        return;
    case BoardState::Slide:
        drawSlide(*screen);
        return;
    case BoardState::SpellTarget:
        drawSwapTargets(*screen, playedMs());
        return;
    case BoardState::SwapAnimation:
        drawSwapping(*screen, playedMs());
        return;
    case BoardState::ReshuffleAnimation:
        drawReshuffle(*screen);
        return;
    case BoardState::OrbPurge:
        drawOrbPurge(*screen);
        return;
    case BoardState::OrbRefill:
        drawOrbRefill(*screen);
        return;
    case BoardState::CritterJump:
        drawCritterJump(*screen);
        return;
    case BoardState::IceSpread:
        drawIceSpread(*screen);
        drawChain(playedMs());
        return;
    case BoardState::Held:
        drawChain(playedMs());
        return;
    default:
        return;
    }
}

// A brown wave crosses the board in the intro's order, and a blue one follows fifty steps behind, each
// with a glow trailing over its last ten cells.
void GgBoardStates::drawSweepStep(Surface& screen, const int step) {
    const auto wave = [&](const int first, const int end, const int lag, Surface* const background) {
        for (int k = std::max(0, first); k < std::min(BoardSize * BoardSize, end); ++k) {
            const int row = cellOrder[k] % 10, col = cellOrder[k] / 10;
            const BoardCell& cell = board.model.at(row, col);
            const int x = tileX(row, col), y = tileY(row, col);
            Surface* const tile =
                isShield(cell) ? frameAt(cell.sub == 1 ? pictures.metalShields : pictures.woodenShields, 0)
                               : background;
            // The scene takes the swept tile too, so a neighbour's restore from it keeps the wave's work.
            for (Surface* const target : {&screen, pictureSurface(scene)})
                if (target)
                    drawPicture(tile, *target, x, y);
            dirtyRects.push(x, y, TileW, TileH);
            const int age = step - k - lag;
            if (age >= 0 && age < SweepTrail)
                addFrame(pictures.highlights, age, screen, x, y);
        }
    };
    if (step < SweepBlueEnd)
        wave(step - SweepTrail, step + 1, 0, pictureSurface(pictures.empty));
    if (step >= SweepBlueLag)
        wave(step - SweepBlueLag - SweepTrail, step - SweepBlueLag + 1, SweepBlueLag,
             pictureSurface(pictures.blue));
}

void GgBoardStates::drawRequirementFlashes(Surface& screen) {
    const int shown = sweepIndex;
    const int kinds = board.model.kindCount;
    const int flash = static_cast<int>(timer * FlashFramesPerSecond);
    for (int row = 0; row < BoardSize; ++row) {
        for (int col = 0; col < BoardSize; ++col) {
            const BoardCell& cell = board.model.at(row, col);
            const int x = tileX(row, col), y = tileY(row, col);
            if (cell.kind == TileKind::Component && cell.type == shown - 1) {
                addFrame(pictures.flashes, flash, screen, x - BoxInset, y - BoxInset);
            } else if (cell.kind == TileKind::FrozenTile && cell.type == shown - 1) {
                const int frame = static_cast<int>(timer * FrozenFramesPerSecond);
                if (frame < FrozenFrameCount)
                    drawPicture(frameAt(pictures.frozen, frame), screen, x, y);
            } else if (isSpecial(cell) && shown >= kinds + 1) {
                drawCellContent(screen, row, col, x, y);
                if (shown == kinds + 1 && flash < FlashFrames)
                    addFrame(pictures.flashes, flash, screen, x - BoxInset, y - BoxInset);
            }
        }
    }
    if (shown >= 1 && shown - 1 < kinds)
        drawScrollPuff(screen, shown - 1);
}

// The puff over the scroll's entry of the kind just revealed, on both scrolls in a duel.
void GgBoardStates::drawScrollPuff(Surface& screen, const int entry) {
    // The scroll puts the entry back from the scene each frame; the puff goes over it.
    if (GgReqObj* const scroll = objectAs<GgReqObj>(SlotRequirements)) {
        scroll->first[static_cast<size_t>(entry)].changed = 1;
        scroll->second[static_cast<size_t>(entry)].changed = 1;
    }
    int x = entry % 2 == 0 ? 29 : 129;
    int y = 58 + 55 * (entry / 2);
    if (entry == MaxBoardKinds - 1) {
        x = 26;
        y = 220;
    }
    if (duelFlag)
        y -= 5;
    const int frame = static_cast<int>(timer * ScrollPuffFramesPerSecond);
    drawPicture(frameAt(pictures.puffs, frame), screen, x, y);
    if (duelFlag)
        drawPicture(frameAt(pictures.puffs, frame), screen, x, 542 - y);
}

// Shield-break and thaw frames step on with their timers; each step shows on every such cell.
void GgBoardStates::advanceBreakFrames() {
    SlideSetup& slide = board.slide;
    const auto advance = [&](int32_t& frame, const float frameTimer, const TileKind kind) {
        const int due = static_cast<int>(frameTimer * BreakFramesPerUnit);
        if (frame >= BreakFrames || due <= frame)
            return;
        frame = due;
        for (int row = 0; row < BoardSize; ++row)
            for (int col = 0; col < BoardSize; ++col)
                if (board.model.at(row, col).kind == kind) {
                    board.model.at(row, col).flags |= Dirty;
                    redrawCell(col, row, true);
                }
    };
    advance(slide.shieldBreakFrame, slide.shieldBreakTimer, TileKind::BreakingShield);
    advance(slide.thawFrame, slide.thawTimer, TileKind::ThawingTile);
}

void GgBoardStates::drawSlide(Surface& screen) {
    const ChainState& chain = board.model.chain;
    const SlideSetup& slide = board.slide;
    if (slide.puffFade < 1.0f) {
        const int frame = static_cast<int>(slide.puffFade * 24.0f);
        int row = chain.oldHeadRow, col = chain.oldHeadCol;
        for (int step = 0; step < LongestPath && onBoard(row, col); ++step) {
            drawPicture(frameAt(pictures.puffs, frame), screen, tileX(row, col) - PuffInset,
                        tileY(row, col) - PuffInset);
            const BoardCell& cell = board.model.at(row, col);
            row = cell.linkRow;
            col = cell.linkCol;
        }
    }
    int row = chain.headRow, col = chain.headCol;
    for (int step = 0; step < LongestPath && onBoard(row, col); ++step) {
        if (row == chain.endRow && col == chain.endCol)
            break;
        const BoardCell& cell = board.model.at(row, col);
        const std::optional<CellPos> next = linkOf(cell);
        if (!next)
            break;
        drawMovingTile(screen, row, col, next->row, next->col);
        row = next->row;
        col = next->col;
    }
}

void GgBoardStates::drawMovingTile(Surface& screen, const int row, const int col, const int toRow,
                                   const int toCol) {
    const float progress = board.model.chain.progress;
    drawCellContent(screen, row, col, between(tileX(row, col), tileX(toRow, toCol), progress),
                    between(tileY(row, col), tileY(toRow, toCol), progress));
}

void GgBoardStates::drawSwapTargets(Surface& screen, const uint32_t nowMs) {
    if (onBoard(swapHover.row, swapHover.col))
        if (const Surface* const target = pictureSurface(spellTarget))
            blitAdditive(*target, screen, tileX(swapHover.row, swapHover.col),
                         tileY(swapHover.row, swapHover.col));
    if (swapPick != 1 || !onBoard(swapFirst.row, swapFirst.col))
        return;
    const int x = tileX(swapFirst.row, swapFirst.col), y = tileY(swapFirst.row, swapFirst.col);
    const int n = twinklePhase(nowMs);
    addFrame(pictures.sparkles, sparkleFrame(n), screen, x, y + 1);
    addFrame(pictures.sparkles, sparkleFrame(n + SecondSparkle), screen, x, y + 1);
    const double w = nowMs / 200.0;
    drawCellContent(screen, swapFirst.row, swapFirst.col, x + static_cast<int>(2.0 * std::sin(w)),
                    y + static_cast<int>(WobbleRadius * std::cos(w)));
}

// While the first cell of a Swap is picked its hum sounds again every little while.
void GgBoardStates::humOverSwapPick() {
    if (swapPick != 1 || !onBoard(swapFirst.row, swapFirst.col) || hoverSoundTimer <= HoverSoundSeconds)
        return;
    hoverSoundTimer = 0.0f;
    playBoardSound(BoardSound::Hoover);
}

void GgBoardStates::restoreBox(Surface& screen, const Rect& box) {
    if (Surface* const from = pictureSurface(scene)) {
        Rect source = box, target = box;
        blitSurface(*from, &source, screen, &target);
    }
    dirtyRects.push(box);
}

// Both tiles wobble in their boxes and trade places halfway, under a flash.
void GgBoardStates::drawSwapping(Surface& screen, const uint32_t nowMs) {
    if (!onBoard(swapFirst.row, swapFirst.col) || !onBoard(swapHover.row, swapHover.col))
        return;
    const int flash = static_cast<int>(timer * FlashFramesPerSecond);
    const double w = nowMs / 50.0;
    const int dx = static_cast<int>(WobbleRadius * std::sin(w)),
              dy = static_cast<int>(WobbleRadius * std::cos(w));
    const bool traded = timer >= SwapTradeSeconds;
    const CellPos cells[2] = {swapFirst, swapHover};
    // The boxes overlap: both are put back before either tile is drawn.
    for (const CellPos cell : cells)
        restoreBox(screen, effectBox(cell.row, cell.col));
    for (int i = 0; i < 2; ++i) {
        const Rect box = effectBox(cells[i].row, cells[i].col);
        const CellPos shown = cells[traded ? 1 - i : i];
        drawCellContent(screen, shown.row, shown.col, box.x + BoxInset + dx, box.y + BoxInset + dy);
        if (flash < FlashFrames)
            addFrame(pictures.flashes, flash, screen, box.x, box.y);
    }
}

// Each pair flashes for seventeen ticks, one pair starting a tick after the other; the boxes of a pair
// whose flash has ended are put back once more.
std::array<Rect, 2> GgBoardStates::reshufflePairBoxes(const int pair) const {
    const CellPos first = reshuffleCell(cellOrder[static_cast<size_t>(2 * pair)]);
    const CellPos second = reshuffleCell(cellOrder[static_cast<size_t>(2 * pair + 1)]);
    return {effectBox(first.row, first.col), effectBox(second.row, second.col)};
}

void GgBoardStates::drawReshuffle(Surface& screen) {
    const auto pairBoxes = [this](const int k) { return reshufflePairBoxes(k); };
    const int ticks = static_cast<int>(timer * ReshuffleTicksPerSecond);
    const int first = sweepIndex / 2, end = std::min(reshufflePairs, ticks + 1);
    // Neighbouring boxes overlap: all are put back before any flash is added.
    for (int k = first; k < end; ++k)
        if (ticks - k < FlashFrames)
            for (const Rect& box : pairBoxes(k))
                restoreBox(screen, box);
    for (int k = first; k < end; ++k)
        if (ticks - k < FlashFrames)
            for (const Rect& box : pairBoxes(k))
                addFrame(pictures.flashes, ticks - k, screen, box.x, box.y);
}

void GgBoardStates::drawOrbPurge(Surface& screen) {
    const int frame = static_cast<int>(timer * OrbPuffFramesPerSecond);
    if (frame >= OrbPuffFrames)
        return;
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col)
            if (board.model.at(row, col).kind == TileKind::Empty)
                drawPicture(frameAt(pictures.puffs, frame), screen, tileX(row, col) - PuffInset,
                            tileY(row, col) - PuffInset);
}

void GgBoardStates::drawOrbRefill(Surface& screen) {
    if (boardState != BoardState::OrbRefill)
        return;
    const int frame = static_cast<int>(timer * OrbFlashFramesPerSecond);
    const auto refilled = [&](const auto& each) {
        for (int row = 0; row < BoardSize; ++row)
            for (int col = 0; col < BoardSize; ++col)
                if (board.model.at(row, col).flags & InChain)
                    each(effectBox(row, col));
    };
    // Neighbouring boxes overlap: all are put back before any flash is added.
    refilled([&](const Rect& box) { restoreBox(screen, box); });
    if (frame < FlashFrames)
        refilled([&](const Rect& box) { addFrame(pictures.flashes, frame, screen, box.x, box.y); });
}

// The tiles behind the critter follow it one cell; a critter jumping off the board is gone before it
// lands.
void GgBoardStates::drawCritterJump(Surface& screen) {
    const float progress = board.model.chain.progress;
    int row = board.model.chain.headRow, col = board.model.chain.headCol;
    for (int step = 0; step < LongestPath && onBoard(row, col); ++step) {
        const BoardCell& cell = board.model.at(row, col);
        // A critter leaving over the top or the left edge links to row or column -1; only both is no link.
        if (cell.kind == TileKind::Empty || (cell.linkRow < 0 && cell.linkCol < 0))
            break;
        const bool leaving = !onBoard(cell.linkRow, cell.linkCol);
        if (!(leaving && cell.kind == TileKind::Critter && progress >= CritterGoneAt))
            drawMovingTile(screen, row, col, cell.linkRow, cell.linkCol);
        row = cell.linkRow;
        col = cell.linkCol;
    }
}

void GgBoardStates::drawIceSpread(Surface& screen) {
    const float iceTimer = board.ice.timer;
    if (iceTimer >= 1.0f)
        return;
    const int frame = static_cast<int>(iceTimer * 24.0f);
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col)
            if (board.model.at(row, col).kind == TileKind::PendingTile)
                drawPicture(frameAt(pictures.puffs, frame), screen, tileX(row, col) - PuffInset,
                            tileY(row, col) - PuffInset);
}

void GgBoardStates::drawChain(const uint32_t nowMs) {
    Surface* const screen = screenSurface();
    const ChainState& chain = board.model.chain;
    if (!screen || !onBoard(chain.headRow, chain.headCol))
        return;
    const bool valid = board.isChainValid();
    int n = twinklePhase(nowMs);
    int row = chain.headRow, col = chain.headCol;
    for (int step = 0; step < LongestPath && onBoard(row, col); ++step) {
        const int x = tileX(row, col), y = tileY(row, col);
        addFrame(pictures.sparkles, sparkleFrame(n), *screen, x, y + 1);
        n -= SparkleStagger;
        if (valid)
            drawChainBorder(*screen, row, col);
        const std::optional<CellPos> next = linkOf(board.model.at(row, col));
        if (!next || (row == chain.endRow && col == chain.endCol))
            break;
        drawChainArrow(*screen, row, col, *next);
        row = next->row;
        col = next->col;
    }
}

// The chain's outline: every side of a chain tile that faces the board's edge or a tile outside it.
void GgBoardStates::drawChainBorder(Surface& screen, const int row, const int col) {
    const int x = tileX(row, col), y = tileY(row, col);
    const auto open = [&](const int r, const int c) {
        return !onBoard(r, c) || !(board.model.at(r, c).flags & InChain);
    };
    Surface* const across = pictureSurface(pictures.borders[0]);
    Surface* const down = pictureSurface(pictures.borders[1]);
    if (open(row, col + 1))
        drawPicture(across, screen, x - 2, y + 25);
    if (open(row, col - 1))
        drawPicture(across, screen, x + 24, y - 1);
    if (open(row - 1, col))
        drawPicture(down, screen, x - 2, y - 1);
    if (open(row + 1, col))
        drawPicture(down, screen, x + 24, y + 25);
}

// The arrow toward the next tile; the one into the chain's end fades in as it was just reached.
void GgBoardStates::drawChainArrow(Surface& screen, const int row, const int col, const CellPos next) {
    const int x = tileX(row, col), y = tileY(row, col);
    int arrow = 0, dx = 0, dy = 0;
    if (next.col == col + 1) {
        arrow = 2, dx = 8, dy = 34;
    } else if (next.col == col - 1) {
        arrow = 0, dx = 34, dy = 8;
    } else if (next.row == row - 1) {
        arrow = 3, dx = 8, dy = 8;
    } else {
        arrow = 1, dx = 34, dy = 34;
    }
    Surface* const picture = pictureSurface(pictures.arrows[static_cast<size_t>(arrow)]);
    if (!picture)
        return;
    const ChainState& chain = board.model.chain;
    const float progress = chain.progress;
    if (next.row == chain.endRow && next.col == chain.endCol && progress < 1.0f)
        blitAlphaFaded(*picture, screen, x + dx, y + dy, static_cast<int>(std::max(0.0f, progress) * 255.0f));
    else
        blitAt(*picture, screen, x + dx, y + dy);
}

// The hint ends once its glow has passed.
void GgBoardStates::endPassedHint() {
    if (boardState == BoardState::Play && hint.running() && hintGlows(board.model, hint.diagonal).empty())
        hint.diagonal = hint.type = -1;
}

void GgBoardStates::drawHint(Surface& screen) {
    if (boardState != BoardState::Play || !hint.running())
        return;
    for (const HintGlow& glow : hintGlows(board.model, hint.diagonal)) {
        const Surface* const frame = frameAt(pictures.highlights, glow.age);
        if (!frame)
            continue;
        const int x = tileX(glow.cell.row, glow.cell.col), y = tileY(glow.cell.row, glow.cell.col);
        if (host.settings().chainHighlights == ChainHighlightsStrong)
            blitAdditiveDoubled(*frame, screen, x, y);
        else if (host.settings().chainHighlights == ChainHighlightsOn)
            blitAdditive(*frame, screen, x, y);
    }
}
