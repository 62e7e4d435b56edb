// The one application object: it owns the current screen, the UI font, the pictures the game screens
// share and the pending notices, and routes events and updates to the screen.
#pragma once

#include "app/AppState.h"
#include "app/PendingNotice.h"
#include "app/ScreenHost.h"
#include "app/SharedGameImages.h"
#include "engine/Events.h"
#include "engine/Font.h"
#include "engine/Pointer.h"
#include "engine/Sound.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <utility>

struct Display;
class Cursors;
class ParticlePools;

enum class CursorDrawMode : uint8_t {
    Normal = 1,
    HalfAlpha = 2,
    Hidden = 3,
};

struct CounterLabel {
    int32_t value = 0; // 0 hidden, -1 to be erased
    int32_t x = 0, y = 0;
    int32_t previousX = 0, previousY = 0;
};

class App {
  public:
    explicit App(Display* display);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // False ends the program.
    [[nodiscard]] bool handleEvent(const Event& event);
    bool update(float timeStep);
    void draw();
    // The screen and its open dialog learn that every key and button went up: drags end and pressed
    // looks clear, but nothing acts as on a release.
    void cancelInput();
    // Blocks while the screen fades in from black, or out to black with the music sinking and stopping;
    // then the cursor rests on its first frame.
    void fadeTransition(bool out, int milliseconds);
    // The number beside the active cursor; 0 hides it.
    void setCounterLabel(int32_t value, int32_t x, int32_t y);

    // The screen change. `build` (App&) answers the successor; the old screen is deleted, with its
    // fade, its dialog and its save, before the successor's first update. Called from the current
    // screen's own update or handlers, which touch none of their members afterwards (so `build`
    // captures by value what it needs from them). False when `build` answered null: the current
    // screen then stays, unless it was deleted first.
    template <typename Build>
    bool changeScreen(Build build, SuccessorOrder order = SuccessorOrder::BuildFirst,
                      FirstUpdate first = FirstUpdate::AtOnce);
    // Borrowed: it may be gone after any call that hands it an event or an update.
    AppState* currentScreen() const { return screen.get(); }
    // Counts every installed and every deleted screen, so a picture saved of one screen is never
    // mistaken for another's.
    uint32_t screenChanges() const { return screenChangeCount; }

    // Takes the notice: it waits, oldest first, for a dialog-showing screen with no dialog open.
    void pushPendingNotice(std::unique_ptr<PendingNotice> notice);
    bool noPendingNotices() const { return pendingNotices.empty(); }
    // The last step of every screen's draw that shows the pointer: draws particles, counter label and
    // cursors into the back buffer, calls the screen's present, then erases them again.
    void drawOverlaysAndPresent();
    // Writes the rectangles the overlays touched from place on (room for MaxOverlayRects); answers how
    // many.
    int collectOverlayRects(Rect* place);
    static const int MaxOverlayRects;
    void spawnSparkle(int x, int y, int dx, int dy, float speed);
    void spawnPlusFive(int x, int y);
    void spawnIceChunk(float x, float y);
    void clearSparkles();
    // Exchanges the arrow and the wand as the shown cursor.
    void swapCursors();
    void createPairPawsCursors();
    void destroyPairPawsCursors();

    Display* display;
    // Also the font of every dialog and fading text; null when its picture is missing.
    std::unique_ptr<Font> uiFont;
    // The interface sounds of every dialog and control.
    std::unique_ptr<SoundBank> soundBank;
    SharedGameImages sharedGameImages;
    std::deque<std::unique_ptr<PendingNotice>> pendingNotices;
    CursorDrawMode cursorDrawModes[3] = {CursorDrawMode::Normal, CursorDrawMode::Normal,
                                         CursorDrawMode::Normal};
    CounterLabel counterLabel;
    Point pairPawsPosition[2];
    Point pairPawsPreviousPosition[2];
    uint8_t trackSystemMouse = 1;
    uint8_t wandActive = 0;
    std::unique_ptr<Cursors> cursors;
    // Null until the first screen has been built.
    std::unique_ptr<ParticlePools> particles;

  private:
    void deleteScreen();
    void installScreen(std::unique_ptr<AppState> successor, FirstUpdate first);

    std::unique_ptr<AppState> screen;
    uint32_t screenChangeCount = 0;
};

template <typename Build>
bool App::changeScreen(Build build, const SuccessorOrder order, const FirstUpdate first) {
    if (order == SuccessorOrder::DeleteFirst)
        deleteScreen();
    std::unique_ptr<AppState> successor = build(*this);
    if (!successor)
        return false;
    installScreen(std::move(successor), first);
    return true;
}
