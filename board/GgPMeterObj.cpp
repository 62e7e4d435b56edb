/*
 * Moves a potion level between 0 and 1 and paints it as a column of pixels, touching only the part
 * that differs from what is already on the screen. An update moves the level first and then judges
 * the warning by the new value, marking the lamps dirty when they switch. Of the two drawing
 * passes, drawScene takes the lamps that went dark and drawOverlay those that lit, so one of them
 * handles each mark. The level last painted is kept in shownLevel, which follows only once
 * drawColumn has really drawn.
 */
#include "board/GgPMeterObj.h"
#include "engine/Sound.h"

#include "app/ScreenHost.h"
#include "board/GgGame.h"
#include "board/WidgetArt.h"
#include "engine/Random.h"
#include "engine/Window.h"

#include <algorithm>

namespace {

constexpr int ColumnX = 742, ColumnW = 33;
constexpr int ColumnPixels = 362;
constexpr float LowLevel = 0.2f;
constexpr float BlinkSeconds = 0.5f;
constexpr float IceSeconds = 0.3f;
constexpr int UpperLampX = 735, UpperLampY = 85, UpperLampSide = 44;
constexpr int LowerLampX = 737, LowerLampY = 521, LowerLampSide = 39;

} // namespace

GgPMeterObj::GgPMeterObj(GgGame& game) : game(game) {
    column = std::make_unique<Image>("data\\gamescreen\\pm_main.bmp");
    plate = std::make_unique<Image>("data\\gamescreen\\pm_tafla.png");
    top = std::make_unique<Image>("data\\gamescreen\\pm_topovl.png");
    upperLamp = std::make_unique<Image>("data\\gamescreen\\pm_uo.bmp");
    lowerLamp = std::make_unique<Image>("data\\gamescreen\\pm_lo.bmp");
    lampSound = game.host.soundBank().acquire("data\\sounds\\orb.ogg");
    voice = game.host.soundBank().acquire("data\\chortle\\voice\\o-oh.ogg");
}

GgPMeterObj::~GgPMeterObj() {
    game.host.soundBank().release(lampSound);
    game.host.soundBank().release(voice);
}

// The 7 extra pixels come with the first whole pixel of potion, so heights 1 to 7 never occur:
// level 0.5 gives 181 + 7 = 188, level 1 gives 369, and 0.002 truncates to 0.
int GgPMeterObj::heightOf(const float level) {
    const int height = static_cast<int>(level * ColumnPixels);
    return height > 0 ? height + 7 : height;
}

void GgPMeterObj::update(const float timeStep) {
    updateLevel(timeStep);
    updateWarning(timeStep);
}

// A frozen potion keeps its level while it drains; a rising one rises even while frozen.
void GgPMeterObj::updateLevel(const float timeStep) {
    // Freeze time runs down only in this branch, so a filling potion does not use it up.
    if (freezeTime > 0.0f && rate >= 0.0f) {
        freezeTime -= timeStep;
        iceTimer += timeStep;
        if (iceTimer > IceSeconds) {
            const int r1 = game.chance(), r2 = game.chance();
            game.host.spawnSparkle(737 + r2 % 34, static_cast<int>(507.0f - level * ColumnPixels) + r1 % 8, 0,
                                   -10, 1.0f);
            // Subtracting keeps the remainder for the next sparkle; one update spawns at most one.
            iceTimer -= IceSeconds;
        }
    } else {
        level -= rate * timeStep;
    }
    level = std::clamp(level, 0.0f, 1.0f);
}

void GgPMeterObj::updateWarning(const float timeStep) {
    // A level of exactly 0.2 neither rearms the voice nor counts as low.
    if (warningEnabled && level > LowLevel)
        warned = 0;
    if (warningEnabled && level < LowLevel) {
        warnOnce();
        blink(timeStep);
        return;
    }
    if (!lampsOn)
        return;
    // Once the potion is no longer low, or the warning is switched off, a lit lamp finishes its
    // half second and is not lit again.
    blinkTimer += timeStep;
    if (blinkTimer > BlinkSeconds) {
        lampsOn = 0;
        blinkTimer = 0.0f;
        lampsDirty = 1;
    }
}

// Only with the imp on the screen: it is his voice.
void GgPMeterObj::warnOnce() {
    // Without the imp warned stays 0, so each update tries again until he is there.
    if (warned || !game.object(SlotImp))
        return;
    game.host.soundBank().play(voice);
    warned = 1;
    if (lowPotionFlag)
        *lowPotionFlag = 1;
}

void GgPMeterObj::blink(const float timeStep) {
    blinkTimer += timeStep;
    if (blinkTimer <= BlinkSeconds)
        return;
    lampsOn = !lampsOn;
    if (lampsOn)
        game.host.soundBank().play(lampSound);
    blinkTimer = 0.0f;
    lampsDirty = 1;
}

// The scene shows the unlit lamps.
void GgPMeterObj::drawScene() {
    if (!lampsDirty || lampsOn)
        return;
    game.dirtyRects.push(UpperLampX, UpperLampY, UpperLampSide, UpperLampSide);
    game.dirtyRects.push(LowerLampX, LowerLampY, LowerLampSide, LowerLampSide);
    lampsDirty = 0;
}

void GgPMeterObj::drawOverlay() {
    drawColumn();
    if (!lampsDirty || !lampsOn)
        return;
    drawPicture(upperLamp.get(), screenSurface(), UpperLampX, UpperLampY);
    drawPicture(lowerLamp.get(), screenSurface(), LowerLampX, LowerLampY);
    game.dirtyRects.push(UpperLampX, UpperLampY, UpperLampSide, UpperLampSide);
    game.dirtyRects.push(LowerLampX, LowerLampY, LowerLampSide, LowerLampSide);
    lampsDirty = 0;
}

// Rising draws the new part of the column; falling puts back the empty vial from the scene. The
// surface rides on top either way.
void GgPMeterObj::drawColumn() {
    // Whole pixel heights are compared, and shownLevel stays put while they are equal, so a slow
    // drain adds up until it crosses a pixel.
    const int wanted = heightOf(level), drawn = heightOf(shownLevel);
    if (wanted == drawn)
        return;
    Surface* const screen = screenSurface();
    if (!screen)
        return;
    // The clip covers rows 144 to 510: a full column of 369 begins at 513 - 369 = 144, its top
    // row.
    const Rect clip = makeRect(ColumnX, 144, ColumnW, 367);
    screen->setClipRect(&clip);
    int plateHeight = 5;
    if (drawn < wanted) {
        // Starting 4 pixels below the old height paints over the old surface: from 188 to 190 the
        // span begins at 184.
        drawColumnSpan(std::max(drawn - 4, 0), wanted);
    } else {
        copyArea(game.scene ? game.scene->surface : nullptr, screen, ColumnX, 508 - drawn, ColumnW,
                 drawn - wanted + 4);
        game.dirtyRects.push(ColumnX, 508 - drawn, ColumnW, drawn - wanted + 4);
        plateHeight = 9;
    }
    if (drawn < wanted || wanted > 0) {
        drawPicture(plate.get(), screen, ColumnX, 508 - wanted);
        game.dirtyRects.push(ColumnX, 508 - wanted, ColumnW, plateHeight);
    }
    screen->setClipRect(nullptr);
    drawPicture(top.get(), screen, ColumnX, 144);
    shownLevel = level;
}

// The column's picture repeats in segments of 77 rows above its rounded bottom of 86.
void GgPMeterObj::drawColumnSpan(const int low, const int high) {
    // A given height always takes the same picture row, so later pieces join earlier ones. For 0
    // to 188 the recursion draws 0 to 86 from row 1, then 86 to 163 from row 1, and last 163 to
    // 188 from row 163 + 78 - 188 = 53, 25 rows high.
    int sourceTop = 87 - high, pieceHeight = high - low;
    for (const int segmentBase : {317, 240, 163, 86}) {
        if (high > segmentBase) {
            if (low < segmentBase)
                drawColumnSpan(low, segmentBase);
            sourceTop = segmentBase + 78 - high;
            pieceHeight = high - segmentBase;
            break;
        }
    }
    if (pieceHeight <= 0)
        return;
    drawPicturePart(column.get(), 0, sourceTop, ColumnW, pieceHeight, screenSurface(), ColumnX, 513 - high);
    game.dirtyRects.push(ColumnX, 513 - high, ColumnW, pieceHeight);
}
