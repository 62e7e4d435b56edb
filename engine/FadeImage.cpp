/*
 * Fades a picture in or out over a saved copy of the screen behind it. The constructors save that
 * area, update moves alpha, and draw puts the copy back before the picture, so frames do not pile
 * up. The object must be built before its picture is first drawn, or the copy would contain it.
 */
#include "engine/FadeImage.h"

#include "engine/Window.h"

#include <algorithm>

namespace {

constexpr int ImpHeadX = 14;
constexpr int ImpHeadY = 492;

int widthOf(const Image& image) {
    return image.surface ? image.surface->w : 0;
}
int heightOf(const Image& image) {
    return image.surface ? image.surface->h : 0;
}

// A screen-format picture holding what the screen shows in the area; blank where there is no screen.
std::unique_ptr<Image> saveScreenArea(const int x, const int y, const int w, const int h) {
    auto saved = std::make_unique<Image>(w, h, false);
    Surface* const screen = screenSurface();
    if (screen && saved->surface)
        saveUnder(*screen, x, y, *saved->surface);
    return saved;
}

} // namespace

FadeImage::FadeImage(const char* path, const int x, const int y)
    : x(x), y(y), picture(std::make_unique<Image>(path)) {
    // Done in the body because the area's size is known only once the picture exists.
    background = saveScreenArea(x, y, widthOf(*picture), heightOf(*picture));
}

// The picture begins as a copy of the screen area and takes the surface on top.
FadeImage::FadeImage(Surface& surface)
    : x(ImpHeadX), y(ImpHeadY), picture(saveScreenArea(ImpHeadX, ImpHeadY, surface.w, surface.h)),
      background(saveScreenArea(ImpHeadX, ImpHeadY, surface.w, surface.h)) {
    if (picture->surface)
        blitAt(surface, *picture->surface, 0, 0);
}

void FadeImage::update(const float dt, const bool fadeIn) {
    const float step = static_cast<float>(rate) * dt;
    alpha = std::clamp(fadeIn ? alpha + step : alpha - step, 0.0f, 255.0f);
}

void FadeImage::draw(Surface& destination) {
    // Written as a negated range, so a NaN alpha is turned away too.
    if (!(alpha >= 0 && alpha <= 255))
        return;
    visible = 1;
    if (background->surface)
        blitAt(*background->surface, destination, x, y);
    if (picture->surface) {
        picture->surface->setAlpha(static_cast<uint8_t>(alpha), true);
        blitAt(*picture->surface, destination, x, y);
    }
}

void FadeImage::dirtyRect(Rect& out) const {
    out = makeRect(x, y, widthOf(*background), heightOf(*background));
}
