#include "app/GgPlainScreen.h"

#include "app/App.h"
#include "app/EmptySlots.h"
#include "app/SharedGameImages.h"
#include "engine/Window.h"

// As the first screen it loads the pictures all game screens share.
GgPlainScreen::GgPlainScreen(App* const app) : AppState(app) {
    loadSharedGameImages(app->sharedGameImages);
}

void GgPlainScreen::draw() {
    if (presented)
        return;
    Surface* const screen = screenSurface();
    if (!screen)
        return;
    screen->fillRect(nullptr, 0);
    if (app->uiFont)
        app->uiFont->drawTextCentred(*screen, 285, "Glyph Garden");
    present();
    presented = true;
}

bool GgPlainScreen::update(const float timeStep) {
    return alwaysTrue(timeStep);
}

bool GgPlainScreen::handleEvent(const Event& event) {
    return alwaysTrue(event);
}
