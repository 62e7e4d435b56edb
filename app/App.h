// The one application object: it owns the current screen, the UI font, the pictures the game screens
// share, the live settings and the pending notices, and routes events and updates to the screen. Screens,
// widgets and dialogs see it only as their ScreenHost.
#pragma once

#include "app/AppState.h"
#include "app/PendingNotice.h"
#include "app/ScreenHost.h"
#include "app/SettingsStore.h"
#include "app/SharedGameImages.h"
#include "engine/Events.h"
#include "engine/Font.h"
#include "engine/PairPaws.h"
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

// What the entry hands the App: the first screen, built once the settings are read (without it the App
// starts with none), and the dialogs of the pending notices (without them no notice is shown).
struct AppWiring {
    ScreenBuilder firstScreen;
    NoticeFrameBuilder noticeFrames;
};

class App final : public ScreenHost, public PairPawsHost {
  public:
    explicit App(Display* display, AppWiring wiring = {});
    ~App() override;
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // False ends the program.
    [[nodiscard]] bool handleEvent(const Event& event);
    bool update(float timeStep);
    void draw();
    // The screen and its open dialog learn that every key and button went up: drags end and pressed
    // looks clear, but nothing acts as on a release.
    void cancelInput();

    // The old screen is deleted, with its fade, its dialog and its save, before the successor's first
    // update.
    bool changeScreen(ScreenBuilder build, SuccessorOrder order = SuccessorOrder::BuildFirst,
                      FirstUpdate first = FirstUpdate::AtOnce) override;
    AppState* currentScreen() const override { return screen.get(); }
    uint32_t screenChanges() const override { return screenChangeCount; }

    SoundBank& soundBank() override { return *sounds; }
    const Font* uiFont() const override { return font.get(); }
    SharedGameImages& sharedGameImages() override { return sharedImages; }
    Display* display() override { return window; }

    void spawnSparkle(int x, int y, int dx, int dy, float speed) override;
    void spawnPlusFive(int x, int y) override;
    void spawnIceChunk(float x, float y) override;
    void clearSparkles() override;
    void drawOverlaysAndPresent() override;
    int collectOverlayRects(Rect* place) override;
    void setCounterLabel(int32_t value, int32_t x, int32_t y) override;
    void swapCursors() override;
    bool wandActive() const override { return wand != 0; }
    void showCursorPicture(const Sprite* picture) override;
    const Sprite* shownCursor() const override;
    // Blocks while the screen fades in from black, or out to black with the music sinking and stopping;
    // then the cursor rests on its first frame.
    void fadeTransition(bool out, int milliseconds) override;

    void pushPendingNotice(std::unique_ptr<PendingNotice> notice) override;
    std::deque<std::unique_ptr<PendingNotice>>& pendingNotices() override { return notices; }
    std::unique_ptr<ModalFrame> buildNoticeFrame(const PendingNotice& notice) override;

    Settings& settings() override { return settingsStore.record(); }
    Profile* currentProfile() override { return settingsStore.record().current(); }
    bool saveSettings() override { return settingsStore.save(); }
    void addProfile(const char* name, bool showTutorials) override;
    // The live settings with their file, for tests that read them again.
    SettingsStore& settingsFile() { return settingsStore; }

    void createPairPawsCursors();
    void destroyPairPawsCursors();
    void setPairPawsPosition(int which, Point at) override { pairPaws[which] = at; }
    void setCursorDrawMode(int which, CursorDrawMode mode) { cursorDrawModes[which] = mode; }
    const CounterLabel& counterLabel() const { return counter; }
    Point pairPawsPosition(int which) const override { return pairPaws[which]; }
    void setTrackSystemMouse(bool track) override { trackSystemMouse = track ? 1 : 0; }
    void playPairPawsClick(int which) override;

    // The overlays and fonts as they stand, and their stand-ins for tests and tours that draw their own.
    ParticlePools* particlePools() const { return particles.get(); }
    Cursors& cursorSet() const { return *cursors; }
    void replaceParticles(std::unique_ptr<ParticlePools> pools);
    void replaceCursors(std::unique_ptr<Cursors> set);
    void replaceUiFont(std::unique_ptr<Font> replacement);

  private:
    void deleteScreen();
    void installScreen(std::unique_ptr<AppState> successor, FirstUpdate first);

    Display* window;
    SettingsStore settingsStore;
    // Also the font of every dialog and fading text; null when its picture is missing.
    std::unique_ptr<Font> font;
    // The interface sounds of every dialog and control.
    std::unique_ptr<SoundBank> sounds;
    SharedGameImages sharedImages;
    std::deque<std::unique_ptr<PendingNotice>> notices;
    NoticeFrameBuilder noticeFrames;
    CursorDrawMode cursorDrawModes[3] = {CursorDrawMode::Normal, CursorDrawMode::Normal,
                                         CursorDrawMode::Normal};
    CounterLabel counter;
    Point pairPaws[2];
    Point pairPawsPrevious[2];
    uint8_t trackSystemMouse = 1;
    uint8_t wand = 0;
    std::unique_ptr<Cursors> cursors;
    // Null until the first screen has been built.
    std::unique_ptr<ParticlePools> particles;
    std::unique_ptr<AppState> screen;
    uint32_t screenChangeCount = 0;
};
