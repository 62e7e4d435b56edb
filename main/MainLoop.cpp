#include "main/MainLoop.h"

#include "app/App.h"
#include "engine/Clock.h"
#include "engine/Events.h"
#include "engine/FramePacer.h"
#include "engine/Window.h"
#include "main/ScreenReport.h"

namespace {

constexpr uint32_t PausedSleepMs = 25;

struct LoopState {
    bool quit = false;
    bool paused = false;
    uint32_t lastTime = 0;
    SurfacePtr pauseSaveUnder;
    uint32_t pausedScreen = 0; // the App's screen changes when the pause saved the picture
};

// While paused the releases that the lost focus produced must not act on the screen: a button acts on
// its release, and its action (a screen change with fades) would run over the pause screen. The screen
// has learnt of them as a cancel before the pause.
bool reachesScreenWhilePaused(const Event& event) {
    return event.type != MouseButtonDown && event.type != MouseButtonUp && event.type != KeyDown &&
           event.type != KeyUp;
}

void pause(App& app, LoopState& loop) {
    // Before the picture is saved, so the screen comes back with its drags ended and nothing pressed.
    app.cancelInput();
    Surface* const screen = screenSurface();
    minimiseWindow();
    setWindowTitle("Glyph Garden - Paused");
    loop.paused = true;
    loop.pausedScreen = app.screenChanges();
    if (!screen)
        return;
    if (loop.pauseSaveUnder)
        saveUnder(*screen, 0, 0, *loop.pauseSaveUnder);
    screen->fillRect(nullptr, 0);
    if (const Font* const font = app.uiFont()) {
        font->drawTextCentred(*screen, 250, "Glyph Garden is paused");
        font->drawTextCentred(*screen, 280, "Focus on the window to resume game...");
    }
    presentRect(0, 0, 800, 600, *screen);
}

void resume(const App& app, LoopState& loop) {
    setWindowTitle("Glyph Garden");
    loop.lastTime = timeNowMs();
    loop.paused = false;
    Surface* const screen = screenSurface();
    if (!screen)
        return;
    // A screen built during the pause has painted itself; the saved picture is of the old one.
    if (loop.pauseSaveUnder && app.screenChanges() == loop.pausedScreen)
        blitAt(*loop.pauseSaveUnder, *screen, 0, 0);
    presentRect(0, 0, 800, 600, *screen);
}

void onFocusChange(App& app, LoopState& loop) {
    app.soundBank().applyVolume();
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
        if (loop.paused && !reachesScreenWhilePaused(event))
            continue;
        if (!app.handleEvent(event))
            loop.quit = true;
    }
}

void step(App& app, LoopState& loop) {
    const uint32_t now = timeNowMs();
    const uint32_t elapsed = now - loop.lastTime;
    loop.lastTime = now;
    if (app.update(static_cast<float>(elapsed / 1000.0)))
        app.draw();
    else
        loop.quit = true;
}

} // namespace

void runMainLoop(App& app, ScreenReport* const report) {
    LoopState loop;
    loop.lastTime = timeNowMs();
    loop.pauseSaveUnder.reset(createSurface(800, 600, 32, 0xff0000, 0xff00, 0xff, 0));
    FramePacer pacer;
    while (!loop.quit) {
        handleEvents(app, loop);
        if (loop.paused) {
            sleepMs(PausedSleepMs);
            continue;
        }
        step(app, loop);
        if (report)
            report->observe(app);
        if (!loop.quit)
            pacer.waitForNextFrame();
    }
}
