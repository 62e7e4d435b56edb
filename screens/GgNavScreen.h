// The journey map: the story's hub between levels. The Lands with the path of 42 level points, red dots
// for the levels won, the map icon on the current level (walking one point on after a win), a waving
// flag over every completed stage and the stage caption; under it the bar with Play, the difficulty
// button, the study toggle, Menu and Songs. The toggle swaps the Lands for the player's study and back;
// the bar and the stage flags work in both views. It opens the milestone notices one at a time and leaves
// for a story or free-play level, the tutorial, a sung scene or the menu.
#pragma once

#include "engine/Pointer.h"

#include "app/AppState.h"
#include "app/ScreenHost.h"
#include "dialogs/NavDialogListener.h"
#include "engine/Image.h"
#include "screens/FrontEnd.h"
#include "screens/JourneyPath.h"
#include "screens/StudyView.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class GgFrame;
class GgNavScreen;

class GgNavScreen : public AppState, public NavDialogListener {
  public:
    static constexpr int SmallButtonCount = 3;

    GgNavScreen(ScreenHost& host, FrontEnd& frontEnd);
    ~GgNavScreen() override;

    void draw() override;
    bool update(float timeStep) override;
    bool handleEvent(const Event& event) override;
    void present() override;

    // Song 1..7 (scene 0..6): sung again once the dialog has closed.
    void replaySong(int song) override;
    void startFreePlay(const FreePlayRequest& request) override;

    int32_t shownDifficulty() const { return shown; }
    Point iconPlace() const { return icon; }
    int32_t iconPoint() const { return iconPointIndex; }
    bool iconWalking() const { return travelling != 0; }
    bool cursorSwapped() const { return swapped != 0; }
    bool studyOpen() const { return studyShown != 0; }
    const StudyView& study() const { return *studyView; }
    // Switches to the study and draws it whole, as its toggle does.
    void showStudy();

  private:
    FrontEnd& frontEnd;
    struct SmallButton {
        std::unique_ptr<Image> label;
        std::unique_ptr<Image> strip;
        uint8_t dirty = 0;
        uint8_t pressed = 0;
    };
    struct FlagSlot {
        std::unique_ptr<Image> save;
        uint8_t raised = 0;
        uint8_t dirty = 0;
    };

    void drawTitle(Surface& screen);
    void buildSmallButtons(Surface& screen);
    void drawSmallButton(int index, bool pressedLook, bool afterRelease);
    void showMap();
    void cycleDifficulty();
    void drawStageCaption();
    void drawPath();
    void placeStageFlags();
    void showPendingNotice();
    void drawIconAt(Point place);
    void eraseIcon();

    void spawnSparkle();
    void animateFlags(float timeStep);
    void walkIcon(float timeStep);
    void finishWalk(bool drawn);
    void updateHover(bool inside, uint8_t& hovered, uint8_t& dirty);

    bool pressFlags();
    bool pressPlay();
    void pressSmallButtons();
    bool releaseSmallButtons();
    void openDialog(NavDialog dialog, int32_t stage = 0, int32_t difficulty = 0);
    void swapOnce();
    // Leaves at once for the successor; false when it could not be built (the map then stays).
    bool leaveNow(const SuccessorRequest& request);
    // Answers whether this screen is gone.
    bool leaveFromUpdate();

    const Profile& profile() const;
    Profile& profile();

    FreePlayRequest freePlay;
    Point previousPointer;
    float sparkleTimer = 0.0f;
    int32_t shown = 1;
    Rect sparkleArea = makeRect(30, 54, 396, 50);
    int32_t songToReplay = 0; // 0, or the song 1..7
    uint8_t swapped = 0;
    uint8_t playHovered = 0, difficultyHovered = 0, playDirty = 0, difficultyDirty = 0;
    uint8_t studyShown = 0;
    uint8_t firstUpdatePending = 1;

    std::unique_ptr<Image> playSave;
    std::unique_ptr<Image> playHighlight;
    std::unique_ptr<Image> buttonBase;
    std::array<SmallButton, SmallButtonCount> smallButtons;
    std::unique_ptr<Image> captionSave;
    std::unique_ptr<Image> difficultySave;
    std::unique_ptr<Image> difficultyHighlight;
    std::array<std::unique_ptr<Image>, 2> difficultyMarks;
    std::vector<std::unique_ptr<Image>> smallDotSaves;
    std::vector<std::unique_ptr<Image>> flagFrames;
    std::array<FlagSlot, JourneyStages> flags;
    int32_t flagFrame = 0;
    float flagTimer = 0.0f;

    Point icon, iconPrevious, travelStart;
    uint8_t travelling = 0;
    uint8_t moved = 0;
    std::unique_ptr<Image> iconPicture;
    std::unique_ptr<Image> iconSave;
    float travelTime = 0.0f;
    uint8_t indexAdvanced = 0;
    uint8_t placeIcon = 0;
    int32_t iconPointIndex = 0;
    int32_t playSound = 0;
    std::unique_ptr<StudyView> studyView;
    std::vector<Rect> rects = std::vector<Rect>(static_cast<size_t>(ScreenHost::MaxOverlayRects) + 16);
};
