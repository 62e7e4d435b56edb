/*
 * Drains the event queue on each pass, then either sleeps briefly while paused or advances and
 * draws the app by the time since the previous pass. A LoopState handed from function to function
 * carries the quit and pause flags, the last clock reading and the saved picture. Losing focus
 * blacks out the screen, and regaining it puts the picture back. A Quit event, or false from the
 * app's event handler or update, ends the loop once the current pass is over.
 */
#include "app/MainLoop.h"

#include "app/App.h"
#include "engine/Clock.h"
#include "engine/Events.h"
#include "engine/Window.h"

#include <cstring>

namespace {

constexpr uint32_t PausedSleepMs = 25;

struct LoopState {
    bool quit = false;
    bool paused = false;
    uint32_t lastTime = 0;
    SurfacePtr pauseSaveUnder;
    uint32_t pausedScreen = 0; // serial of the screen the pause saved
};

// While paused the releases that the lost focus produced must not act on the screen: a button acts on
// its release, and its action (a screen change with fades) would run over the pause screen.
bool reachesScreenWhilePaused(const Event& event) {
    return event.type != MouseButtonDown && event.type != MouseButtonUp && event.type != KeyDown &&
           event.type != KeyUp;
}

uint32_t screenSerial(const App& app) {
    return app.currentScreen ? app.currentScreen->serial : 0;
}

// Copies four bytes a pixel, row by row; the target must be at least as wide as the source.
void copySurface(const Surface& from, Surface& to) {
    for (int y = 0; y < from.h && y < to.h; ++y)
        std::memcpy(to.row(y), from.row(y), static_cast<size_t>(from.w) * 4);
}

void pause(App& app, LoopState& loop) {
    Surface* const screen = screenSurface();
    minimiseWindow();
    setWindowTitle("Glyph Garden - Paused");
    loop.paused = true;
    loop.pausedScreen = screenSerial(app);
    if (!screen)
        return;
    // Save before the black fill below, or resume would bring back the pause text.
    if (loop.pauseSaveUnder)
        copySurface(*screen, *loop.pauseSaveUnder);
    screen->fillRect(nullptr, 0);
    if (app.uiFont) {
        app.uiFont->drawTextCentred(*screen, 250, "Glyph Garden is paused");
        app.uiFont->drawTextCentred(*screen, 280, "Focus on the window to resume game...");
    }
    presentRect(0, 0, 800, 600, *screen);
}

void resume(const App& app, LoopState& loop) {
    setWindowTitle("Glyph Garden");
    // Restarting the clock keeps the pause out of the next step: after 60 s away, update would
    // otherwise get 60 s at once.
    loop.lastTime = timeNowMs();
    loop.paused = false;
    Surface* const screen = screenSurface();
    if (!screen)
        return;
    // A screen built during the pause has painted itself; the saved picture is of the old one.
    if (loop.pauseSaveUnder && screenSerial(app) == loop.pausedScreen)
        copySurface(*loop.pauseSaveUnder, *screen);
    presentRect(0, 0, 800, 600, *screen);
}

void onFocusChange(App& app, LoopState& loop) {
    if (app.soundBank)
        app.soundBank->applyVolume();
    const uint8_t focus = focusState();
    const bool focused = (focus & FocusActive) && (focus & FocusInput);
    if (focused && loop.paused)
        resume(app, loop);
    else if (!focused && !loop.paused)
        pause(app, loop);
}

void handleEvents(App& app, LoopState& loop) {
    Event event;
    while (pollEvent(event)) {
        if (event.type == Quit)
            loop.quit = true;
        else if (event.type == FocusChange)
            onFocusChange(app, loop);
        // onFocusChange may have just set the flag, so the rest of this same drain is filtered
        // too.
        if (loop.paused && !reachesScreenWhilePaused(event))
            continue;
        if (!app.handleEvent(event))
            loop.quit = true;
    }
}

void step(App& app, LoopState& loop) {
    const uint32_t now = timeNowMs();
    // Unsigned subtraction survives the counter's wrap: from 0xFFFFFFF0 to 0x10 gives 32 ms,
    // passed on as 0.032 s.
    const uint32_t elapsed = now - loop.lastTime;
    loop.lastTime = now;
    if (app.update(static_cast<float>(elapsed / 1000.0)))
        app.draw();
    else
        loop.quit = true;
}

} // namespace

void runMainLoop(App& app) {
    LoopState loop;
    loop.lastTime = timeNowMs();
    loop.pauseSaveUnder.reset(createSurface(800, 600, 32, 0xff0000, 0xff00, 0xff, 0));
    while (!loop.quit) {
        handleEvents(app, loop);
        if (loop.paused) {
            sleepMs(PausedSleepMs);
            continue;
        }
        step(app, loop);
    }
}
