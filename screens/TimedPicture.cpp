/*
 * Fades a picture in over fadeTime, then lets it stand still or bob on a sine wave. update moves
 * the clock and the state, and draw paints what they call for over a background it saves first. A
 * bobbing picture needs the order restoreBackground, update, draw: the background is put back
 * where the clock still places it, and draw then saves a fresh one.
 */
#include "screens/TimedPicture.h"

#include "engine/Effects.h"
#include "engine/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int ScreenW = 800, ScreenH = 600;

uint8_t alphaByte(const float alpha) {
    // Truncates: 0.25 gives 63.75 and so 63.
    return static_cast<uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f);
}

} // namespace

TimedPicture::TimedPicture(const char* const path, const float fadeTime, const int32_t x, const int32_t y,
                           const BobbingMotion bob, const char* const maskPath)
    : x(x), y(y), previousX(x), previousBobbedY(y), bob(bob), fadeTime(fadeTime),
      picture(maskPath ? std::make_unique<Image>(path, maskPath) : std::make_unique<Image>(path)) {}

bool TimedPicture::loaded() const {
    return picture->surface && picture->surface->w > 0 && picture->surface->h > 0;
}

Rect TimedPicture::box() const {
    if (!loaded())
        return {};
    return makeRect(x, y, picture->surface->w, picture->surface->h);
}

int32_t TimedPicture::bobbedY() const {
    // The cast drops the fraction: with y 100 and amplitude 5, a sine of -0.5 gives 97.5 and so
    // 97.
    return static_cast<int32_t>(std::sin(clock * bob.speed) * bob.amplitude + static_cast<float>(y));
}

void TimedPicture::update(const float dt) {
    switch (state) {
    case PictureMode::FadingIn:
        clock += dt;
        // A fadeTime of 0 would divide by zero, so the picture counts as whole at once.
        alpha = fadeTime > 0.0f ? clock / fadeTime : 1.0f;
        if (clock <= fadeTime)
            return;
        if (bobs()) {
            state = PictureMode::Bobbing;
            // At clock 0 the sine is 0 and bobbedY is y, so the background saved during the fade
            // still goes back to its right place.
            clock = 0.0f;
            alpha = 0.0f;
            return;
        }
        // Shown whole from now on, whatever step ended the fade.
        state = PictureMode::Still;
        alpha = 1.0f;
        return;
    case PictureMode::Still:
        redraw = 0;
        return;
    case PictureMode::Bobbing:
        // Noted before the clock moves on, so with one draw per step this is where the picture was
        // last painted.
        previousX = x;
        previousBobbedY = bobbedY();
        clock += dt;
        return;
    }
}

// Needs a loaded picture, whose size the background takes; draw has checked that.
void TimedPicture::saveBackground(Surface& screen, const int32_t atY) {
    if (!background)
        background = std::make_unique<Image>(picture->surface->w, picture->surface->h, false);
    if (background->surface)
        saveUnder(screen, x, atY, *background->surface);
}

// Limited to the screen, so no part of it is refused for overhanging an edge.
void TimedPicture::presentAt(const int32_t left, const int32_t top, const int32_t width,
                             const int32_t height) const {
    // A left of -10 with width 50 becomes 0 to 40; an area wholly off the screen comes out empty
    // and is not presented.
    Box area{std::max(left, 0), std::max(top, 0), std::min(left + width, ScreenW),
             std::min(top + height, ScreenH)};
    if (area.right <= area.left || area.bottom <= area.top)
        return;
    Rect rect;
    area.toRect(rect);
    presentRects(1, &rect);
}

void TimedPicture::draw(Surface& screen) {
    if (!loaded())
        return;
    Surface& image = *picture->surface;
    if (state == PictureMode::Bobbing) {
        redraw = 0;
        const int32_t atY = bobbedY();
        saveBackground(screen, atY);
        blitAt(image, screen, x, atY);
        // Where it was and where it is now, so neither leaves a stale row.
        presentAt(std::min(x, previousX), std::min(atY, previousBobbedY), std::abs(x - previousX) + image.w,
                  std::abs(atY - previousBobbedY) + image.h);
        return;
    }
    if (!redraw)
        return;
    if (!background)
        saveBackground(screen, y);
    if (state == PictureMode::Still) {
        image.setAlpha(255, true);
        blitAt(image, screen, x, y);
        return;
    }
    if (!bobs()) {
        // Each step blends onto the clean background; blending onto the previous step would add up
        // and fade too fast.
        if (background->surface)
            blitAt(*background->surface, screen, x, y);
        image.setAlpha(alphaByte(alpha), true);
        blitAt(image, screen, x, y);
        return;
    }
    saveBackground(screen, y);
    blitAlphaFaded(image, screen, x, y, alphaByte(alpha));
    presentAt(x, y, image.w, image.h);
}

void TimedPicture::restoreBackground(Surface& screen) const {
    if (!background || !background->surface)
        return;
    if (state == PictureMode::Bobbing)
        blitAt(*background->surface, screen, x, bobbedY());
    else if (state == PictureMode::FadingIn && bobs())
        blitAt(*background->surface, screen, x, y);
}
