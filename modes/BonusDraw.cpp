// The bonus round's pictures from the intro to the end of play: the scene layer (the maze revealed, the
// diamonds grown and taken) and the screen layer (the dissolving level, the start button, the fading
// panels, the puffs and flashes and the figures).
#include "modes/GgBonus.h"

#include "app/ScreenHost.h"
#include "app/SharedGameImages.h"
#include "engine/Blit.h"
#include "engine/Effects.h"
#include "engine/Sound.h"
#include "engine/Window.h"

#include <algorithm>
#include <cstdlib>

using namespace bonus;

namespace {

constexpr int RevealSteps = 111;
constexpr int RevealGlow = 10;
constexpr int CellCount = 100;
constexpr float RevealStepSeconds = 0.01f;
constexpr int TileSoundEvery = 16;
constexpr float PuffFrameRate = 34.285f;
constexpr float FlashFrameRate = 24.285f;
constexpr float FigureShowSeconds = 0.35f;
constexpr float PuffSeconds = 0.7f;
constexpr int PuffInset = 10, FlashInset = 20;

// The maze's cells fill the diamond |x - 399.5| + |y - 300| <= 260; the copy reaches to their outer edge.
constexpr int CellsReach = 259;

// Copies the parts of the area that lie beside the maze's cells, row by row.
void copyBesideCells(Surface& from, Surface& to, const Rect& area) {
    for (int y = area.y; y < area.y + area.h; ++y) {
        const int half = std::max(CellsReach - std::abs(2 * y - 600) / 2, -1);
        const int right = area.x + area.w - 1;
        const int inLeft = std::max(400 - half, int{area.x}), inRight = std::min(399 + half, right);
        const auto copyRow = [&](const int left, const int right) {
            if (right < left)
                return;
            Rect source = makeRect(left, y, right - left + 1, 1), target = source;
            blitSurface(from, &source, to, &target);
        };
        if (inLeft > inRight) {
            copyRow(area.x, right);
            continue;
        }
        copyRow(area.x, inLeft - 1);
        copyRow(inRight + 1, right);
    }
}

MazeCell cellOfOrder(const int entry) {
    return {entry % 10, entry / 10};
}

} // namespace

void GgBonus::drawGameScene() {
    switch (phase) {
    case BonusPhase::Intro:
        dirtyRects.push(StoryCentre);
        return;
    case BonusPhase::Reveal:
        drawReveal();
        return;
    case BonusPhase::DiamondSeeds:
    case BonusPhase::DiamondsGrowing:
    case BonusPhase::DiamondsWhole:
        drawDiamonds(static_cast<int>(phase) - static_cast<int>(BonusPhase::DiamondSeeds) + 1);
        return;
    case BonusPhase::Entrance:
        for (const Rect& panel : LeftPanels)
            dirtyRects.push(panel);
        return;
    case BonusPhase::GhostsAppear:
        for (const MazeGhostState* ghost : {&round.ghostA, &round.ghostB})
            dirtyRects.push(
                framesArea(pictures.puffs, ghost->position.x - PuffInset, ghost->position.y - PuffInset));
        dirtyRects.push(ImpPatch);
        return;
    case BonusPhase::ImpFlash: {
        const MazePixel flash = startFlashPlace(round.settings.impStart);
        dirtyRects.push(framesArea(pictures.flashes, flash.x, flash.y));
        return;
    }
    case BonusPhase::Play:
    case BonusPhase::EndFlash:
        drawTakenCells();
        return;
    default:
        pushResultAreas();
        return;
    }
}

void GgBonus::drawTile(const MazeCell cell, Surface& target) {
    const MazePixel at = tileCorner(cell);
    const uint8_t flags = mazeCell(cell.row, cell.col);
    Surface* const picture = (flags & MazePath)    ? pictureSurface(pictures.empty)
                             : (flags & MazeBlock) ? pictureSurface(block)
                                                   : nullptr;
    if (picture)
        blitAt(*picture, target, at.x, at.y);
    dirtyRects.push(at.x, at.y, TileWidth, TileHeight);
}

// The intro's panel and buttons reach beyond the diamond, where no cell covers them: the game's
// background takes their place there as the maze begins to show.
void GgBonus::clearIntroBesideCells() {
    const Image* const background = host.sharedGameImages().gameScreen.get();
    if (!background || !background->surface)
        return;
    for (Surface* const target : {screenSurface(), scene->surface}) {
        if (!target)
            continue;
        for (const Rect& area : IntroAreas)
            copyBesideCells(*background->surface, *target, area);
    }
    for (const Rect& area : IntroAreas)
        dirtyRects.push(area);
}

// Ring by ring from the outside in, each cell shows and glows through ten highlight frames.
void GgBonus::drawReveal() {
    if (revealStep >= RevealSteps) {
        enter(BonusPhase::DiamondSeeds);
        host.soundBank().play(sounds[DiamondsAppear]);
        return;
    }
    Surface* const into = scene->surface;
    if (timer <= RevealStepSeconds || !into)
        return;
    for (int h = std::max(revealStep - RevealGlow, 0); h < std::min(revealStep + 1, CellCount); ++h) {
        const MazeCell cell = cellOfOrder(cellOrder[h]);
        drawTile(cell, *into);
        const int glow = revealStep - h;
        if (glow >= 0 && glow < RevealGlow)
            if (Surface* const frame = frameAt(pictures.highlights, glow)) {
                const MazePixel at = tileCorner(cell);
                blitAdditive(*frame, *into, at.x, at.y);
            }
    }
    if (revealStep % TileSoundEvery == 0)
        host.soundBank().play(sounds[Tile]);
    ++revealStep;
    timer = 0.0f;
}

// The diamonds grow on every path cell but the imp's start, one picture stage a phase.
void GgBonus::drawDiamonds(const int stage) {
    if (diamondStageDrawn >= stage)
        return;
    diamondStageDrawn = stage;
    if (stage == 1)
        placeDiamonds(round);
    Surface* const picture = pictureSurface(diamonds[stage - 1]);
    for (int row = 0; row < MazeSide; ++row)
        for (int col = 0; col < MazeSide; ++col) {
            if (!(mazeCell(row, col) & MazeDiamond))
                continue;
            const MazePixel at = tileCorner({row, col});
            if (picture && scene->surface)
                blitAt(*picture, *scene->surface, at.x + DiamondInset, at.y + DiamondInset);
            dirtyRects.push(at.x, at.y, TileWidth, TileHeight);
        }
    if (stage == 3)
        enter(BonusPhase::Pause);
}

// A diamond of the stage on the pile place of the count, in the scene and, at the end of play, on the
// screen as well.
void GgBonus::drawPile(const int stage, const int32_t count, const bool onScreenToo) {
    Surface* const picture = pictureSurface(diamonds[stage - 1]);
    const MazePixel at = pilePlace(count);
    for (Surface* const target : {scene->surface, onScreenToo ? screenSurface() : nullptr})
        if (picture && target)
            blitAt(*picture, *target, at.x, at.y);
    dirtyRects.push(pictureArea(picture, at.x, at.y));
}

// A taken diamond shrinks on its cell while its copy grows on the pile.
void GgBonus::drawTakenCells() {
    Surface* const into = scene->surface;
    if (!into)
        return;
    for (const TakenDraw& taken : settleTakenCells(round)) {
        drawTile(taken.cell, *into);
        const MazePixel at = tileCorner(taken.cell);
        const int cellStage = taken.step == 3 ? 2 : taken.step == 2 ? 1 : 0;
        if (cellStage)
            if (Surface* const picture = pictureSurface(diamonds[cellStage - 1]))
                blitAt(*picture, *into, at.x + DiamondInset, at.y + DiamondInset);
        if (taken.step != TakeIdle)
            drawPile(taken.step == 3 ? 1 : taken.step == 2 ? 2 : 3, taken.pileCount, false);
    }
}

void GgBonus::drawGameOverlay() {
    Surface* const screen = screenSurface();
    if (!screen)
        return;
    switch (phase) {
    case BonusPhase::Intro:
    case BonusPhase::StartButton:
        drawIntroOverlay(*screen);
        return;
    case BonusPhase::Entrance:
    case BonusPhase::GhostsAppear:
    case BonusPhase::ImpWaits:
    case BonusPhase::ImpFlash:
        drawEntranceOverlay(*screen);
        return;
    case BonusPhase::Play:
        drawFigures(*screen);
        return;
    case BonusPhase::EndFlash:
        drawEndFlash(*screen);
        return;
    default:
        drawResults(*screen);
        return;
    }
}

void GgBonus::drawIntroOverlay(Surface& screen) {
    if (phase == BonusPhase::Intro) {
        const int opacity = 255 - opacityOf(timer);
        if (pieces.centre && pieces.centre->surface) {
            pieces.centre->surface->setAlpha(static_cast<uint8_t>(opacity), true);
            Rect from = makeRect(0, 0, DissolvedCentre.w, DissolvedCentre.h);
            Rect to = DissolvedCentre;
            blitSurface(*pieces.centre->surface, &from, screen, &to);
            pieces.centre->surface->setAlpha(255, false);
        }
    }
    drawAt(pieces.corner, screen, CentreCorner.x, CentreCorner.y);
    if (phase == BonusPhase::StartButton)
        drawStartButton(screen);
}

// Pressed, the button sinks; let go, wherever the pointer is, it springs back and the round starts.
void GgBonus::drawStartButton(Surface& screen) {
    if (!(startFlags & StartRedraw))
        return;
    startFlags = static_cast<uint8_t>(startFlags & ~StartRedraw);
    if (startFlags & StartPressed) {
        drawAt(pieces.startPressed, screen, StartButtonPressed.x, StartButtonPressed.y);
        dirtyRects.push(StartButtonPressed);
        return;
    }
    if (Surface* const from = scene->surface) {
        Rect source = StartButtonPressed, target = StartButtonPressed;
        blitSurface(*from, &source, screen, &target);
    }
    drawAt(pieces.startNormal, screen, StartButton.x, StartButton.y);
    dirtyRects.push(StartButtonPressed);
    startReveal();
}

void GgBonus::drawEntranceOverlay(Surface& screen) {
    if (phase == BonusPhase::Entrance) {
        for (size_t i = 0; i < LeftPanels.size(); ++i)
            drawAt(pieces.left[i], screen, LeftPanels[i].x, LeftPanels[i].y, opacityOf(timer));
        return;
    }
    if (phase == BonusPhase::GhostsAppear) {
        if (timer <= PuffSeconds)
            if (Surface* const puff = frameAt(pictures.puffs, static_cast<int>(timer * PuffFrameRate)))
                for (const MazeGhostState* ghost : {&round.ghostA, &round.ghostB})
                    blitAt(*puff, screen, ghost->position.x - PuffInset, ghost->position.y - PuffInset);
        if (timer > FigureShowSeconds) {
            ghostA->draw(screen);
            ghostB->draw(screen);
        }
        return;
    }
    drawAt(pieces.patch, screen, ImpPatch.x, ImpPatch.y);
    ghostA->draw(screen);
    ghostB->draw(screen);
    if (phase != BonusPhase::ImpFlash)
        return;
    if (timer > FigureShowSeconds)
        impFigure->draw(screen);
    const MazePixel at = startFlashPlace(round.settings.impStart);
    if (Surface* const flash = frameAt(pictures.flashes, static_cast<int>(timer * FlashFrameRate)))
        blitAdditive(*flash, screen, at.x, at.y);
}

void GgBonus::drawFigures(Surface& screen) const {
    ghostA->draw(screen);
    ghostB->draw(screen);
    impFigure->draw(screen);
}

// Play has ended: a take still running is finished, the ghosts stay on the picture and the imp goes
// up in a flash.
void GgBonus::drawEndFlash(Surface& screen) {
    if (!endDrawn) {
        endDrawn = true;
        if (const std::optional<FinishedTake> finished = finishTake(round)) {
            if (scene->surface)
                drawTile(finished->cell, *scene->surface);
            drawTile(finished->cell, screen);
            drawPile(3, finished->pileCount, true);
        }
        for (Surface* const target : {&screen, scene->surface})
            if (target) {
                ghostA->draw(*target);
                ghostB->draw(*target);
            }
    }
    const MazePixel at = round.imp.position;
    if (Surface* const flash = frameAt(pictures.flashes, static_cast<int>(timer * FlashFrameRate)))
        blitAdditive(*flash, screen, at.x - FlashInset, at.y - FlashInset);
}
