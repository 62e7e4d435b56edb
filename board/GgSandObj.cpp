/*
 * Shows the glass by trading pixel rows between the screen and the scene instead of redrawing
 * pictures. The empty glass fades in on the screen, then the full one goes into the scene; filling
 * swaps rows from the bottom up, which leaves the empty glass in the scene, and running swaps them
 * back from the top down. update moves the level and the state, drawOverlay does the running swaps
 * and marks what changed. A row swapped twice in one phase is back where it was, so the ranges
 * must meet without overlapping.
 */
#include "board/GgSandObj.h"
#include "app/SharedGameImages.h"
#include "engine/Sound.h"

#include "app/ScreenHost.h"
#include "board/GgGame.h"
#include "board/WidgetArt.h"
#include "engine/Window.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr int GlassX = 725, GlassY = 78, GlassW = 63, GlassH = 493;
// SandRows is BottomRow - TopRow, so a level from 0 to 1 spans the sand exactly.
// GgSandObj::lastRow starts at the same 88; change them together.
constexpr int TopRow = 88, BottomRow = 557, SandRows = 469;
// greySand looks at mask neighbours down to row 5 + 477 + 1 = 483, so it needs all 484 rows.
constexpr int MinimumW = 63, MinimumH = 484;

// x counts whole 4-byte pixels and nothing is bounds-checked; callers test the format and size
// first.
uint32_t* pixelAt(Surface& surface, const int x, const int y) {
    return reinterpret_cast<uint32_t*>(surface.row(y)) + x;
}

const uint32_t* pixelAt(const Surface& surface, const int x, const int y) {
    return reinterpret_cast<const uint32_t*>(surface.row(y)) + x;
}

uint8_t redOf(const uint32_t pixel) {
    return static_cast<uint8_t>(pixel >> 16);
}

bool fitsGlass(const Surface& surface) {
    return surface.pixels && surface.format.bytesPerPixel == 4 && surface.w >= MinimumW &&
           surface.h >= MinimumH;
}

// 1 inside the sand, 0.5 beside it, 0.25 at a corner of it, 0 away from it.
float sandWeight(const Surface& mask, const int x, const int y) {
    // Only a red of exactly 255 counts, the mark thresholdSand writes.
    const auto sand = [&mask](const int px, const int py) { return redOf(*pixelAt(mask, px, py)) == 255; };
    if (sand(x, y))
        return 1.0f;
    if (sand(x - 1, y) || sand(x + 1, y) || sand(x, y - 1) || sand(x, y + 1))
        return 0.5f;
    if (sand(x - 1, y - 1) || sand(x + 1, y - 1) || sand(x - 1, y + 1) || sand(x + 1, y + 1))
        return 0.25f;
    return 0.0f;
}

} // namespace

int32_t percentOfLevel(const float level) {
    char text[32];
    // Rounding first matters near a whole percent: 0.9996 becomes "1.000" and so 100, where
    // cutting the level directly would give 99. 0.4567 becomes 0.457 and so 45.
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof text - 1, level, std::chars_format::fixed, 3);
    *written.ptr = '\0';
    double rounded = 0.0;
    std::from_chars(text, written.ptr, rounded);
    return static_cast<int32_t>(rounded * 100.0);
}

void thresholdSand(Surface& full) {
    if (!fitsGlass(full))
        return;
    for (int y = 6; y <= 481; ++y)
        for (int x = 10; x <= 56; ++x) {
            uint32_t& pixel = *pixelAt(full, x, y);
            const int red = redOf(pixel), green = (pixel >> 8) & 0xff, blue = pixel & 0xff;
            // One channel over its limit is enough: red 80, green 70, blue 50 gets 0, while red
            // 20, green 30, blue 51 gets 255.
            const uint32_t mark = red > 80 || blue > 50 || green > 70 ? 255u : 0u;
            // Only the red byte is replaced, so green, blue and the top byte survive in the mask.
            pixel = (pixel & 0xff00ffffu) | (mark << 16);
        }
}

// Each written pixel is one row lower and one column right of the one tested.
void greySand(const Surface& mask, Surface& empty) {
    if (!fitsGlass(mask) || !fitsGlass(empty))
        return;
    for (int r = 0; r <= 477; ++r)
        for (int c = 0; c <= 48; ++c) {
            const float weight = sandWeight(mask, 9 + c, 5 + r);
            if (weight == 0.0f)
                continue;
            uint32_t& pixel = *pixelAt(empty, 10 + c, 6 + r);
            const float red = static_cast<float>(redOf(pixel)),
                        green = static_cast<float>((pixel >> 8) & 0xff),
                        blue = static_cast<float>(pixel & 0xff);
            const float grey = (red + green + blue) / 3.0f;
            const auto mix = [weight, grey](const float channel) {
                // Weights 1 and 0.5 give full grey, 0.25 goes halfway. Red, green, blue of 90, 60,
                // 30 has a grey of 60, so at a corner it becomes 75, 60, 45.
                return static_cast<uint32_t>(weight > 0.4f ? grey : (channel + grey) * 0.5f);
            };
            pixel = (pixel & 0xff000000u) | (mix(red) << 16) | (mix(green) << 8) | mix(blue);
        }
}

GgSandObj::GgSandObj(GgGame& game, const bool drawNow, const bool ownCopies) : game(game) {
    fillSound = game.host.soundBank().acquire("data\\sounds\\sandfill.ogg");
    if (ownCopies)
        makeDuelCopies();
    else {
        full = game.host.sharedGameImages().sandGlassFull.get();
        empty = game.host.sharedGameImages().sandGlass.get();
    }
    if (!drawNow)
        return;
    drawPicture(empty, screenSurface(), GlassX, GlassY);
    drawPicture(full, game.scene ? game.scene->surface : nullptr, GlassX, GlassY);
    forgetPictures();
}

GgSandObj::~GgSandObj() {
    game.host.soundBank().release(fillSound);
}

void GgSandObj::makeDuelCopies() {
    Image* const shared = game.host.sharedGameImages().sandGlass.get();
    Surface* const source = shared ? shared->surface : nullptr;
    // Without a shared picture both copies are made 0 by 0 and stay undrawn, so full and empty
    // still point at images.
    const int w = source ? source->w : 0, h = source ? source->h : 0;
    ownFull = std::make_unique<Image>(w, h, false);
    ownEmpty = std::make_unique<Image>(w, h, false);
    full = ownFull.get();
    empty = ownEmpty.get();
    if (!source)
        return;
    drawPicture(shared, full->surface, 0, 0);
    drawPicture(shared, empty->surface, 0, 0);
    if (full->surface && empty->surface) {
        // The mask must be marked before greySand reads it; the empty copy is greyed from the full
        // one's red channel.
        thresholdSand(*full->surface);
        greySand(*full->surface, *empty->surface);
    }
}

// Frees the duel's copies but only drops the pointers to shared pictures, which this object does
// not own.
void GgSandObj::forgetPictures() {
    ownFull.reset();
    ownEmpty.reset();
    full = empty = nullptr;
}

// level is reused by each phase: opacity here, then the share filled, then the share run out. Each
// start therefore sets it back to 0.
void GgSandObj::startFadeIn() {
    state = SandGlassState::FadingIn;
    level = 0.0f;
}

void GgSandObj::startFill() {
    state = SandGlassState::Filling;
    level = 0.0f;
}

// The rate is not touched: while it is still 0 the glass stands full until setRate is called.
void GgSandObj::startRunning() {
    state = SandGlassState::Running;
    level = 0.0f;
}

void GgSandObj::setRate(const float newRate) {
    rate = newRate;
    if (newRate == 0.0f)
        progressPercent = percentOfLevel(level);
}

// Filling brings the full glass's rows onto the screen from the bottom up; its last step reaches the
// top row, so no strip of empty glass stays above the sand while it runs.
void GgSandObj::update(const float timeStep) {
    switch (state) {
    case SandGlassState::FadingIn:
        level += timeStep;
        if (level > 1.0f) {
            // The full glass must be in the scene before filling starts, since swapRows fetches
            // its rows from there. After that the pictures are no longer needed.
            drawPicture(full, game.scene ? game.scene->surface : nullptr, GlassX, GlassY);
            forgetPictures();
            startFill();
            game.host.soundBank().play(fillSound);
        } else {
            game.dirtyRects.push(GlassX, GlassY, GlassW, GlassH);
        }
        break;
    case SandGlassState::Filling: {
        const float old = level;
        level += 0.45f * timeStep;
        // Computed as the last step computed its upper end, so the ranges join. From level 0.5 to
        // 0.6 the rows 275 to 321 are swapped, and the next step ends at 275.
        const int previous = static_cast<int>(BottomRow - old * SandRows);
        if (level > 1.0f) {
            swapRows(TopRow, previous);
            startRunning();
        } else {
            swapRows(static_cast<int>(BottomRow - level * SandRows), previous);
        }
        break;
    }
    case SandGlassState::Running:
        level += rate * timeStep;
        if (level > 1.0f)
            state = SandGlassState::TimedOut;
        break;
    default:
        break;
    }
}

void GgSandObj::drawOverlay() {
    if (state == SandGlassState::FadingIn) {
        drawPictureFaded(empty, screenSurface(), GlassX, GlassY, static_cast<int>(level * 255.0f));
    } else if (state == SandGlassState::Filling) {
        game.dirtyRects.push(GlassX, static_cast<int>(BottomRow - level * SandRows), GlassW,
                             static_cast<int>(level * SandRows));
    } else if (state == SandGlassState::Running) {
        // The boundary sinks from row 88 at level 0 to row 557 at level 1.
        const float boundary = level * SandRows + TopRow;
        if (boundary == static_cast<float>(lastRow))
            return;
        const int row = static_cast<int>(boundary);
        swapRows(row, lastRow);
        game.dirtyRects.push(GlassX, std::min(row, lastRow), GlassW,
                             static_cast<int>(std::fabs(boundary - lastRow)));
        // lastRow must follow the swaps, as it tells which rows already show the empty glass.
        lastRow = row;
    }
}

void GgSandObj::swapRows(const int a, const int b) {
    Surface* const screen = screenSurface();
    Surface* const scene = game.scene ? game.scene->surface : nullptr;
    if (!screen || !scene || screen->format.bytesPerPixel != 4 || scene->format.bytesPerPixel != 4)
        return;
    // The larger row is excluded, so equal rows swap nothing. A surface that ends left of the
    // glass gives a negative width, and the loop does not run.
    const int from = std::max(std::min(a, b), 0);
    const int to = std::min({std::max(a, b), screen->h, scene->h});
    const int width = std::min({GlassW, screen->w - GlassX, scene->w - GlassX});
    for (int y = from; y < to; ++y)
        for (int x = 0; x < width; ++x)
            std::swap(*pixelAt(*screen, GlassX + x, y), *pixelAt(*scene, GlassX + x, y));
}
