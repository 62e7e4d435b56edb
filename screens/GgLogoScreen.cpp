/*
 * Does all its painting and loading in the constructor, then only counts time in update until it
 * replaces itself with the menu. The pictures are painted and the fade-in is asked for before the
 * shared images load, so that loading happens behind a picture and not a blank window.
 */
#include "screens/GgLogoScreen.h"

#include "app/EmptySlots.h"
#include "app/ScreenHost.h"
#include "app/SharedGameImages.h"
#include "engine/Image.h"
#include "engine/SoundManager.h"
#include "engine/Window.h"
#include "screens/FrontEnd.h"

namespace {

constexpr int LogoFadeMs = 1000;

struct LogoPicture {
    const char* path;
    int x, y;
};

constexpr LogoPicture LogoPictures[] = {
    {"data\\studio_logo.bmp", 355, 215},
    {"data\\studio_name.bmp", 260, 319},
    {"data\\studio_creed.bmp", 257, 369},
};

void paintLogo(Surface& screen) {
    screen.fillRect(nullptr, 0);
    for (const LogoPicture& logo : LogoPictures) {
        const Image picture(logo.path);
        if (picture.surface)
            blitAt(*picture.surface, screen, logo.x, logo.y);
    }
}

} // namespace

GgLogoScreen::GgLogoScreen(ScreenHost& host, FrontEnd& frontEnd) : AppState(host), frontEnd(frontEnd) {
    if (Surface* const screen = screenSurface())
        paintLogo(*screen);
    playMusic("data\\music\\reward.ogg", true);
    host.fadeTransition(false, LogoFadeMs);
    loadSharedGameImages(host.sharedGameImages());
}

GgLogoScreen::~GgLogoScreen() {
    host.fadeTransition(true, LogoFadeMs);
}

bool GgLogoScreen::update(const float timeStep) {
    elapsed += timeStep;
    if (elapsed <= ShownSeconds)
        return true;
    // The logo has faded out and saved before the menu is built.
    ScreenHost& owner = host;
    // DeleteFirst destroys this screen before the menu is built, so the lambda captures a local
    // reference to the front end and not this; nothing here may touch a member after changeScreen.
    FrontEnd& leadsTo = frontEnd;
    (void)owner.changeScreen(
        [&leadsTo](ScreenHost& next) {
            return leadsTo.buildSuccessor(next, {Successor::Menu, {}, 0});
        },
        SuccessorOrder::DeleteFirst, FirstUpdate::AtOnce);
    return true;
}

bool GgLogoScreen::handleEvent(const Event& event) {
    return alwaysTrue(event);
}
