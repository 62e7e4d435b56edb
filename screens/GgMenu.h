// The main menu every other screen comes back to: four big buttons and two small ones that light up,
// describe themselves and sound once as the pointer enters them, a welcome line with the current
// profile's name, sparkles and a fading imp head. While no profile exists, the profile-creation dialog
// stands open over it.
#pragma once

#include "engine/Pointer.h"

#include "app/AppState.h"
#include "app/ScreenHost.h"
#include "engine/FadeImage.h"
#include "engine/Font.h"
#include "engine/Image.h"
#include "rules/Profile.h"
#include "screens/FrontEnd.h"
#include "screens/MenuAreas.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class GgFrame;

class GgMenu : public AppState {
  public:
    static constexpr int HighlightCount = 6;

    GgMenu(ScreenHost& host, FrontEnd& frontEnd);
    ~GgMenu() override;

    void draw() override;
    bool update(float timeStep) override;
    // False ends the program.
    bool handleEvent(const Event& event) override;
    void present() override;

    MenuArea hovered() const { return hoveredArea; }
    // The name the welcome line shows; empty while no profile exists.
    const char* shownName() const { return shownProfileName.data(); }
    bool cursorsSwappedForDialog() const { return cursorSwapped != 0; }
    const FadeImage& highlight(const int index) const { return *highlights[static_cast<size_t>(index)]; }
    const FadeImage& impHeadHighlight() const { return *impHead; }

  private:
    FrontEnd& frontEnd;
    void drawWelcomeLine();
    void spawnSparkle(float timeStep);
    // The hover sound, the first time the pointer is found in the area since it was elsewhere.
    void soundOnEntry(MenuArea area);
    void fadeHighlights(float timeStep);
    void drawDescription(Surface& screen);
    bool nameChanged() const;
    // Answers true: the menu is gone, or it stays when the successor cannot be built yet.
    bool startStory();
    bool startDuel();
    // Fades out and hands over; when the successor cannot be built yet, the menu shows again.
    bool handOver(Successor successor, int32_t scene, bool swapCursors);
    // The cursors are swapped while the dialog is built, so it shows the arrow; nothing opens for null.
    void openOwnDialog(std::unique_ptr<GgFrame> (*open)(ScreenHost&, FrontEnd&));
    // Back from a screen change that could not be made: the menu as it was built.
    void showAgain(bool cursorsSwapped);

    Point previousPointer;
    // Compared with the profile's name within its 20 bytes; always terminated.
    std::array<char, ProfileNameBytes + 1> shownProfileName{};
    uint8_t descriptionChanged = 0;
    uint8_t descriptionDirty = 0;
    MenuArea hoveredArea = MenuArea::None;
    SparkleBox sparkleBox{30, 54, 396, 50};
    float sparkleTimer = 0.0f;
    std::unique_ptr<Image> impHeadPicture;
    std::unique_ptr<Image> descriptionSave;
    std::unique_ptr<Image> welcomeSave;
    std::array<std::unique_ptr<FadeImage>, HighlightCount> highlights;
    std::unique_ptr<FadeImage> impHead;
    std::unique_ptr<Image> greenName;
    std::unique_ptr<Font> greenFont;
    // The name's place in the welcome line; its top is always at row 7.
    int32_t nameX = 0, nameW = 0, nameH = 0;
    uint8_t cursorSwapped = 0;
    int32_t hoverSound = 0;
    MenuArea lastSounded = MenuArea::None;
    // Made once: the cursor, seven highlights, two strips, the name and every overlay rectangle.
    std::vector<Rect> rects;
};
