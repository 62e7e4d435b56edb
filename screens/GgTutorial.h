// The tutorial shown before the first story level of a visit: four lesson panels that play by
// themselves (matching, the goal, magic points, casting spells) on two small boards, an OK button, Esc
// and a box that switches the tutorial off. OK and Esc start the profile's story level.
#pragma once

#include "app/AppState.h"
#include "app/ScreenHost.h"
#include "board/ComponentImageSet.h"
#include "engine/Font.h"
#include "engine/Image.h"
#include "engine/Pointer.h"
#include "engine/Sprite.h"
#include "rules/TutorialBoard.h"
#include "rules/TutorialLessons.h"
#include "screens/FrontEnd.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using PictureList = std::vector<std::unique_ptr<Image>>;

// The pictures the mini boards draw with.
struct TutorialBoardPictures {
    std::unique_ptr<Image> tileTemplate;
    std::array<std::unique_ptr<Image>, 4> tiles; // by CellFlags & 3: plain, plain lit, blue, blue lit
    std::array<std::unique_ptr<Image>, 4> arrows;
    std::array<std::unique_ptr<Image>, 2> borders;
    PictureList sparkles;
    int32_t kindCount = 0;
    std::array<ComponentImageSet, 7> kinds;
};

// The magenta-keyed picture of the file with the template's frame (keyed on black) drawn over it.
std::unique_ptr<Image> copySurfaceWithKey(const char* path, const Image* tileTemplate);

class GgTutorial : public AppState {
  public:
    static constexpr int PanelCount = 4;

    GgTutorial(ScreenHost& host, FrontEnd& frontEnd);
    ~GgTutorial() override;

    void draw() override;
    bool update(float timeStep) override;
    bool handleEvent(const Event& event) override;
    void present() override;

    // What the tests look at.
    int panelTurn() const { return turn; }
    bool okPressed() const { return okDown != 0; }
    bool boxTicked() const { return ticked != 0; }
    const TutorialBoard& matchingBoard() const { return board1; }
    const GoalLesson& goalLesson() const { return goal; }
    const SpellLesson& spellLesson() const { return spell; }

    // The distance from the first lesson's pointer to the centre of a cell of its board.
    int32_t cellScreenX(int row, int col) const;
    int32_t cellScreenY(int row, int col) const;

  private:
    // Construction, in its order.
    void loadSpellBook();
    void loadLessonPictures();
    void paintBackground();
    void loadKinds();
    void loadBoardPictures();
    void darkenBackground();
    void paintPanels();
    void paintButtonAndTexts();
    void paintCheckBox();

    // The mini boards.
    void loadComponentImages(const char* name);
    void buildGlows();
    void drawCell(int row, int col, bool withItem);
    void drawCellItem(int row, int col, int x, int y);
    void drawMagicCell(int row, int col);
    void drawMagicCellItem(int row, int col, int x, int y);
    void drawChain();
    void drawChainSparkles(Surface& screen, const std::vector<CellPos>& cells);
    void drawChainBorders(Surface& screen, const std::vector<CellPos>& cells);
    void drawChainArrows(Surface& screen, const std::vector<CellPos>& cells);
    void drawBoardCells(bool withItems);

    // The lessons.
    void drawMatchingLesson(bool first);
    void drawGoalLesson(bool first);
    void drawGoalPotion(bool first);
    void drawMagicLesson(bool first);
    void drawSpellLesson(bool first);
    void drawRequirement(int index, bool withBackground, const ComponentImageSet& kind, int count);
    void drawRequirementCount(int centreX, int number, int y);
    void drawMagicNumber(int number);
    void drawPanelBorder(int panel);
    void drawGameBackground(int x, int y);
    void setOffset(int x, int y);

    // Input.
    void pressOk();
    void releaseOk();
    void toggleCheckBox();
    void drawOkButton(bool pressed);
    // Answers true once the level has taken this screen's place (nothing of it may be touched then).
    bool startGame();

    FrontEnd& frontEnd;
    Point shownPointer;
    std::unique_ptr<Font> textFont, shadowFont;
    std::unique_ptr<Image> okUnder;
    uint8_t okDown = 0;
    std::unique_ptr<Image> checkBox;
    uint8_t ticked = 0;

    TutorialBoardPictures pictures;
    TutorialBoard board1, board2;
    int32_t offsetX = 0, offsetY = 0;

    MatchingScript script;
    std::unique_ptr<Sprite> matchingPointer, spellPointer;
    std::unique_ptr<Image> mouseUp, mouseDown;

    GoalLesson goal;
    std::unique_ptr<Image> underline, underlineAction, requirementDone, tick;
    PictureList requirementDigits;
    std::unique_ptr<Image> potionMain, potionTop, potionLow;

    MagicLesson magic;
    PictureList magicDigits;
    std::unique_ptr<Image> staff;

    SpellLesson spell;
    std::unique_ptr<Image> spellBook, leftGlowPicture, rightGlowPicture;

    int turn = 0;
    std::vector<Rect> rects;
};
