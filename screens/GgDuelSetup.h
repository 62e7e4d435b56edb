// The duel set-up: who plays White and Black (a human or a computer of either level), each side's
// starting magic points, the five or six component kinds to gather with a count per side, the two-mice
// option and the computer's move speed. The choices are the current profile's: read and mended when the
// screen is built, written back when it goes. It is painted once; later changes repaint one group of
// controls from a saved copy and present only what changed.
#pragma once

#include "engine/Pointer.h"

#include "app/AppState.h"
#include "engine/Font.h"
#include "engine/Image.h"
#include "rules/Profile.h"
#include "screens/FrontEnd.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class GgDuelSetup : public AppState {
  public:
    // The buttons that arm on a press and act on a release inside them.
    enum Button : uint8_t {
        RandomKinds,
        Stats,
        PairPawsInfo,
        Rules,
        Play,
        Menu,
        WhiteKind,
        BlackKind,
        WhiteLevel,
        BlackLevel,
        ButtonCount,
    };

    GgDuelSetup(ScreenHost& host, FrontEnd& frontEnd);
    // Writes the choices back into the current profile.
    ~GgDuelSetup() override;

    void draw() override;
    bool update(float timeStep) override;
    bool handleEvent(const Event& event) override;
    void present() override;
    // Every armed button is disarmed and the knob let go, acting on nothing.
    void cancelInput() override;

    const DuelSetup& choices() const { return setup; }
    bool pairPawsTicked() const { return pairPawsOn != 0; }
    bool armed(const Button button) const { return pressed[button] != 0; }
    int32_t highestKind() const { return highestUnlocked; }
    // The kinds that have a small picture: 0..highestKind().
    int thumbnailCount() const { return static_cast<int>(thumbnails.size()); }
    bool knobDragged() const { return dragging != 0; }

  private:
    // The areas repainted and presented as one.
    enum Group : uint8_t {
        BottomGroup,
        PlayersGroup,
        MagicGroup,
        PairPawsBoxGroup,
        SixthBoxGroup,
        SpeedGroup,
        InfoGroup,
        RandomStatsGroup,
        GroupCount,
    };
    struct Thumbnail {
        std::unique_ptr<Image> picture;
        int32_t dx = 0, dy = 0; // minus half its size
    };

    void loadChoices();
    void loadThumbnails();
    void paintStaticParts();
    void paintPanelTexts(Surface& screen);
    void paintCheckBoxes(Surface& screen);
    void paintOptionTexts(Surface& screen);

    // Each redraws its group; with restore, first puts back its area from the save.
    void drawBottomButtons(bool restore);
    void drawPlayerSettings(bool restore);
    void drawMagicPoints(bool restore);
    // Rows 0..5; 6 is the totals row.
    void drawComponentRow(int row, bool restore);
    void drawMoveSpeed(bool restore);
    void drawPairPawsButton(bool restore);
    void drawRandomAndStatsButtons(bool restore);
    void drawKindButton(Surface& screen, bool computer, int x, int y, bool down);
    void drawLevelButton(Surface& screen, bool computer, int32_t level, int x, int y, bool down);

    int32_t nextFreeComponent(int32_t kind) const;
    int32_t previousFreeComponent(int32_t kind) const;

    void press(Point at);
    void armButtons(Point at);
    void stepValues(Point at);
    void changeKinds();
    void togglePairPaws();
    void toggleSixth();
    void motion(Point at);
    // Answers true when the screen is gone.
    bool release(Point at);
    // Disarms the button when it is armed and marks its group; true when it was released inside.
    bool disarm(Button button, Group group, Point at);
    void releasePlayerButtons(Point at);
    void disarmAll();
    void openDialog(std::unique_ptr<ModalFrame> dialog);
    // True when the successor took over; false when it could not be built and the screen shows again.
    bool handOver(const SuccessorRequest& request);
    void writeBack();
    void markRowsDirty();
    bool enabled(Button button) const;

    FrontEnd& frontEnd;
    Point previousPointer;
    DuelSetup setup{};
    uint8_t pairPawsOn = 0;
    int32_t highestUnlocked = 4;
    std::array<uint8_t, ButtonCount> pressed{};
    std::array<uint8_t, GroupCount> dirty{};
    std::array<uint8_t, DuelRowCount> rowDirty{};
    std::array<int32_t, DuelRowCount> arrowHover{};
    uint8_t dragging = 0;

    std::unique_ptr<Image> bottomSave, panelSave, speedSave, infoSave, randomStatsSave;
    std::unique_ptr<Image> rulesButton, playButton, menuButton;
    std::unique_ptr<Image> humanIcon, computerIcon, kindArrow, knob, knobDragging;
    std::unique_ptr<Image> pairPawsBoxAlternate, sixthBoxAlternate;
    int32_t boxW = 0, boxH = 0;
    std::unique_ptr<Font> greyFont, blackFont;
    std::vector<Thumbnail> thumbnails;
    std::vector<Rect> rects;
};
