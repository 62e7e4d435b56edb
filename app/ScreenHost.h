// What a screen, widget or dialog may ask of the game: sounds, fonts, the overlays over every screen,
// the cursors, the fade, the screen change, the settings and the current profile. The App implements
// it; tests hand in a recorder where the real App is not needed.
#pragma once

#include "engine/Surface.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

class AppState;
class ModalFrame;
struct Font;
class SoundBank;
struct Display;
struct PendingNotice;
struct Profile;
struct Settings;
struct SharedGameImages;
struct Sprite;

// Which comes first when a screen hands over to its successor.
enum class SuccessorOrder : uint8_t {
    BuildFirst,  // the successor is built while the old screen still stands
    DeleteFirst, // the old screen has faded out and saved before the successor is built
};

// Whether the successor gets an update of 0 s at once or waits for the next pass of the loop.
enum class FirstUpdate : uint8_t {
    AtOnce,
    NextPass,
};

class ScreenHost;
// Builds a successor screen; null keeps the current one.
using ScreenBuilder = std::function<std::unique_ptr<AppState>(ScreenHost&)>;

class ScreenHost {
  public:
    virtual ~ScreenHost() = default;

    // The interface sounds of every dialog and control, and any effect a screen loads by path.
    virtual SoundBank& soundBank() = 0;
    // Also the font of every dialog and fading text; null when its picture is missing.
    virtual const Font* uiFont() const = 0;
    virtual SharedGameImages& sharedGameImages() = 0;
    // Null when the game runs without a window.
    virtual Display* display() = 0;

    // The overlays drawn over every screen.
    virtual void spawnSparkle(int x, int y, int dx, int dy, float speed) = 0;
    virtual void spawnPlusFive(int x, int y) = 0;
    virtual void spawnIceChunk(float x, float y) = 0;
    virtual void clearSparkles() = 0;
    // The last step of every screen's draw that shows the pointer: draws particles, counter label and
    // cursors into the back buffer, calls the screen's present, then erases them again.
    virtual void drawOverlaysAndPresent() = 0;
    // Writes the rectangles the overlays touched from place on (room for MaxOverlayRects); answers how
    // many.
    virtual int collectOverlayRects(Rect* place) = 0;
    // The number beside the active cursor; 0 hides it.
    virtual void setCounterLabel(int32_t value, int32_t x, int32_t y) = 0;

    // Room every screen keeps for the rectangles the overlays touch.
    static const int MaxOverlayRects;

    // Exchanges the arrow and the wand as the shown cursor.
    virtual void swapCursors() = 0;
    virtual bool wandActive() const = 0;
    // A picture drawn in place of the shown cursor until it is taken back with null; borrowed.
    virtual void showCursorPicture(const Sprite* picture) = 0;
    // The arrow or the wand, whichever is shown; dialogs draw it over their box.
    virtual const Sprite* shownCursor() const = 0;

    // Blocks while the screen fades in from black, or out to black with the music sinking and stopping.
    virtual void fadeTransition(bool out, int milliseconds) = 0;

    // The screen change, called from the current screen's own update or handlers, which touch none of
    // their members afterwards (so `build` captures by value what it needs). False when `build`
    // answered null: the current screen then stays, unless it was deleted first.
    virtual bool changeScreen(ScreenBuilder build, SuccessorOrder order = SuccessorOrder::BuildFirst,
                              FirstUpdate first = FirstUpdate::AtOnce) = 0;
    // Counts every installed and every deleted screen, so a picture saved of one screen is never
    // mistaken for another's.
    virtual uint32_t screenChanges() const = 0;
    // Borrowed: it may be gone after any call that hands it an event or an update.
    virtual AppState* currentScreen() const = 0;

    // Takes the notice: it waits, oldest first, for a dialog-showing screen with no dialog open.
    virtual void pushPendingNotice(std::unique_ptr<PendingNotice> notice) = 0;
    // The waiting notices, oldest first; a screen takes the one it shows.
    virtual std::deque<std::unique_ptr<PendingNotice>>& pendingNotices() = 0;
    // The dialog that shows the notice; null while none can be built for it.
    virtual std::unique_ptr<ModalFrame> buildNoticeFrame(const PendingNotice& notice) = 0;

    virtual Settings& settings() = 0;
    // The chosen profile, or null while none is.
    virtual Profile* currentProfile() = 0;
    // Writes the settings file whole; false when it could not be written.
    virtual bool saveSettings() = 0;
    // A new profile with the creation defaults, made current. The caller has checked that the name is
    // 1..14 letters, digits or spaces and not taken.
    virtual void addProfile(const char* name, bool showTutorials) = 0;
};
