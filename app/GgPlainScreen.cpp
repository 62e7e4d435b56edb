#include "app/GgPlainScreen.h"

#include "app/App.h"
#include "app/Cursors.h"
#include "app/EmptySlots.h"
#include "app/OverlayArea.h"
#include "app/SharedGameImages.h"
#include "engine/Window.h"

// As the first screen it loads the pictures all game screens share.
GgPlainScreen::GgPlainScreen(App* const app) : AppState(app) {
    loadSharedGameImages(app->sharedGameImages);
}

void GgPlainScreen::draw() {
    Surface* const screen = screenSurface();
    if (!screen)
        return;
    if (!painted) {
        screen->fillRect(nullptr, 0);
        if (app->uiFont)
            app->uiFont->drawTextCentred(*screen, 285, "Glyph Garden");
        painted = true;
        presentWhole = true;
    }
    app->drawOverlaysAndPresent();
}

void GgPlainScreen::present() {
    if (presentWhole) {
        AppState::present();
        presentWhole = false;
        return;
    }
    // The cursor's box where it was and where it is (drawn from 3 pixels above the pointer), then the
    // overlays.
    int count = 0;
    if (unionOfBoxes(lastPointer.x, lastPointer.y - 3, mousePosition.x, mousePosition.y - 3, Cursors::Width,
                     Cursors::Height + 3, rects[0]))
        ++count;
    lastPointer = mousePosition;
    count += app->collectOverlayRects(rects.data() + count);
    presentRects(count, rects.data());
}

bool GgPlainScreen::update(const float timeStep) {
    return alwaysTrue(timeStep);
}

bool GgPlainScreen::handleEvent(const Event& event) {
    return alwaysTrue(event);
}
