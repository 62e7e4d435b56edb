// A screen host that records what is asked of it, for widgets and dialogs tested without the App: the
// saves, the screen changes and the sparkles cleared are counted; the sounds play through a real bank.
#pragma once

#include "app/AppState.h"
#include "app/PendingNotice.h"
#include "app/ScreenHost.h"
#include "app/SharedGameImages.h"
#include "engine/Font.h"
#include "engine/Sound.h"
#include "rules/Settings.h"

#include <deque>
#include <memory>

namespace dialogtest {

// Null is the answer for the font, the display, the current screen and the shown cursor, so what
// is tested here must manage without them.
class RecordingHost : public ScreenHost {
  public:
    SoundBank& soundBank() override { return sounds; }
    const Font* uiFont() const override { return nullptr; }
    SharedGameImages& sharedGameImages() override { return images; }
    Display* display() override { return nullptr; }

    void spawnSparkle(int, int, int, int, float) override { ++sparklesSpawned; }
    void spawnPlusFive(int, int) override {}
    void spawnIceChunk(float, float) override {}
    void clearSparkles() override { ++sparklesCleared; }
    void drawOverlaysAndPresent() override {}
    int collectOverlayRects(Rect*) override { return 0; }
    void setCounterLabel(int32_t, int32_t, int32_t) override {}
    void swapCursors() override { wand = !wand; }
    bool wandActive() const override { return wand; }
    // Keeps the bare pointer for a test to compare; the picture stays owned by whoever passed it.
    void showCursorPicture(const Sprite* picture) override { cursorPicture = picture; }
    const Sprite* shownCursor() const override { return nullptr; }
    void fadeTransition(bool, int) override {}

    // Counts the request and refuses it: the builder is never run, and the caller has to carry on
    // with its present screen.
    bool changeScreen(ScreenBuilder, SuccessorOrder, FirstUpdate) override {
        ++screenChangesAsked;
        return false;
    }
    uint32_t screenChanges() const override { return 0; }
    AppState* currentScreen() const override { return nullptr; }
    // Takes ownership and keeps the order of arrival; pendingNotices() hands out the same queue by
    // reference, so a caller can also empty it.
    void pushPendingNotice(std::unique_ptr<PendingNotice> notice) override {
        notices.push_back(std::move(notice));
    }
    std::deque<std::unique_ptr<PendingNotice>>& pendingNotices() override { return notices; }
    std::unique_ptr<ModalFrame> buildNoticeFrame(const PendingNotice&) override { return nullptr; }

    Settings& settings() override { return record; }
    Profile* currentProfile() override { return record.current(); }
    // Reports success without writing anything, so the path taken after a failed save is not
    // reached through this host.
    bool saveSettings() override {
        ++saves;
        return true;
    }
    // The leading :: below is needed because this member's name hides the free function inside the
    // class.
    void addProfile(const char* name, bool showTutorials) override {
        ::addProfile(record, name, showTutorials, false);
    }

    Settings record;
    int saves = 0;
    int sparklesSpawned = 0;
    int sparklesCleared = 0;
    int screenChangesAsked = 0;

    // The picture shown in place of the cursor, if any.
    const Sprite* cursorPicture = nullptr;

  private:
    SoundBank sounds;
    SharedGameImages images;
    std::deque<std::unique_ptr<PendingNotice>> notices;
    bool wand = false;
};

} // namespace dialogtest
