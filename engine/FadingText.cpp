/*
 * Puts short texts on the screen for a limited time by blending a stored rendering over a stored
 * background. show captures both pictures from the screen and adds the notice to the list;
 * updateAll ages it, and drawAll puts the background back and blends the text over it. setFont has
 * to come before show, which does nothing without a font or a screen. eraseAll restores the pixels
 * and expires the notices but leaves them in the list, while clearAll empties the list and leaves
 * the screen alone.
 */
#include "engine/FadingText.h"

#include "engine/Font.h"
#include "engine/Window.h"

#include <algorithm>
#include <list>

namespace {

std::list<FadingText> notices;
const Font* noticeFont = nullptr;

Rect areaOf(const FadingText& notice) {
    const Surface& saved = *notice.background->surface;
    return makeRect(notice.x, notice.y, saved.w, saved.h);
}

// The clamp keeps a fraction outside 0..1 from wrapping in the byte; 0.25 gives 63, since the
// product is cut, not rounded.
uint8_t surfaceAlphaOf(const FadingText& notice) {
    return static_cast<uint8_t>(std::clamp(notice.alphaFraction, 0.0f, 1.0f) * 255);
}

} // namespace

void FadingText::setFont(const Font* const font) {
    noticeFont = font;
}

void FadingText::show(const char* text, const int x, const int y, const float lifetime) {
    Surface* const screen = screenSurface();
    if (!noticeFont || !screen)
        return;
    FadingText notice;
    notice.x = x;
    notice.y = y;
    notice.lifetime = notice.remaining = lifetime;
    const int w = noticeFont->textWidth(text);
    const int h = noticeFont->height;
    notice.picture = std::make_unique<Image>(w, h, false);
    notice.background = std::make_unique<Image>(w, h, false);
    if (!notice.picture->surface || !notice.background->surface)
        return;

    // The text is rendered once over what lies beneath it; afterwards it is only blended.
    saveUnder(*screen, x, y, *notice.background->surface);
    noticeFont->drawText(*screen, x, y, text);
    // Taken after drawing, so outside the letters both pictures hold the same pixels and only the
    // letters seem to fade.
    saveUnder(*screen, x, y, *notice.picture->surface);
    blitAt(*notice.background->surface, *screen, x, y);
    notices.push_front(std::move(notice));
}

void FadingText::updateAll(const float dt) {
    for (auto notice = notices.begin(); notice != notices.end();) {
        notice->remaining -= dt;
        notice->alphaFraction = notice->remaining / notice->lifetime;
        if (notice->remaining <= 0)
            notice = notices.erase(notice);
        else
            ++notice;
    }
}

void FadingText::drawAll() {
    Surface* const screen = screenSurface();
    if (!screen)
        return;
    for (FadingText& notice : notices) {
        // The background goes first: without it each frame would blend onto the last one, and the
        // text would build up instead of fading.
        blitAt(*notice.background->surface, *screen, notice.x, notice.y);
        notice.picture->surface->setAlpha(surfaceAlphaOf(notice), true);
        blitAt(*notice.picture->surface, *screen, notice.x, notice.y);
    }
}

void FadingText::eraseAll() {
    Surface* const screen = screenSurface();
    for (FadingText& notice : notices) {
        notice.remaining = -1;
        if (!screen)
            continue;
        blitAt(*notice.background->surface, *screen, notice.x, notice.y);
        const Rect area = areaOf(notice);
        // A width or height of 0 would present the whole screen's width or height.
        if (area.w > 0 && area.h > 0)
            presentRect(area.x, area.y, area.w, area.h, *screen);
    }
}

int FadingText::dirtyRects(Rect* const out, const int capacity) {
    int count = 0;
    for (const FadingText& notice : notices) {
        if (count >= capacity)
            break;
        out[count++] = areaOf(notice);
    }
    return count;
}

void FadingText::clearAll() {
    notices.clear();
}
