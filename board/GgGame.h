// The screen base of every board game: the scene picture, the frame's dirty rectangles, the ten widget
// slots, the end of a game (the board sweep, then the end buttons) and the step to the next screen.
#pragma once

#include "app/AppState.h"
#include "board/GameScores.h"
#include "board/GgObject.h"
#include "engine/DirtyRectList.h"
#include "engine/Font.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "rules/BoardModel.h"
#include "rules/CellOrder.h"
#include "rules/Collect.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

enum GameObjectSlot : int {
    SlotButtonBar = 0,
    SlotScore = 1,
    SlotMagicStaff = 2,
    SlotCollapseButton = 3,
    SlotSpellBook = 4, // the sand glass in the bonus round
    SlotRequirements = 5,
    SlotPotionMeter = 6, // the sand glass in the duel
    SlotImp = 7,
    GameObjectSlotCount = 10,
};

enum class EndState : uint8_t {
    Idle = 1,
    Sweeping = 2,
    Swept = 3,
    ButtonsFadingIn = 4,
    ButtonsShown = 5,
    ButtonsShownToo = 6, // drawn and handled as ButtonsShown
};

enum class EndButtonType : uint8_t {
    None = 0,
    Continue = 1,
    Promotion = 2,
    Bonus = 3,
    YesNo = 4, // A yes, B no; the other types have one active button A and B greyed out
};

enum class NextScreen : uint8_t {
    JourneyMap = 0,
    GuardianDuel = 1,
    DuelSetup = 2,
    BonusRound = 3, // the stage's bonus maze after level 4
    CutScene = 4,   // the stage's cut-scene after level 7 on difficulty 1
};

enum class GameDialog : uint8_t {
    ExitConfirm,
    ExitConfirmDuel,
    GameMenu,
    GameMenuDuel,
    Help,
    DuelHelp,
};

class GgFrame;
class GgGame;
class GgSBookObj;

// Where a game leads and which dialogs it opens, handed in by the one place that wires the screens
// together. Without a next screen a game cannot leave; without a dialog builder none opens.
struct GameRoutes {
    std::function<std::unique_ptr<AppState>(ScreenHost& host, NextScreen next)> nextScreen;
    // The dialog comes with the game as its listener.
    std::function<std::unique_ptr<GgFrame>(ScreenHost& host, GameDialog dialog, GgGame& listener)> gameDialog;
};

// The terms of the Guardian's duel, by the stake chosen in his offer.
struct GuardianDuelTerms {
    int32_t computerSpeed = 3;
    int32_t magicPoints = 0;
    bool masterPlayers = false; // else both play as adepts
    int32_t componentsEach = 0;
    int32_t reward = 0;
    std::array<const char*, 6> pictures{};
    std::array<const char*, 6> alphas{};
};
GuardianDuelTerms guardianDuelTerms(bool bigStake);

class GgGame : public AppState {
  public:
    explicit GgGame(ScreenHost& host, GameRoutes routes = {});
    ~GgGame() override;

    void draw() override;
    bool update(float timeStep) override;
    bool handleEvent(const Event& event) override;
    void present() override;
    // A pressed end button springs back without acting.
    void cancelInput() override;

    virtual ItemInfo hoveredItemInfo() { return ItemInfo::None; }
    virtual void drawGameScene() {}
    virtual void drawGameOverlay() {}
    virtual void updateGame(float timeStep) { (void)timeStep; }
    // Once the widgets have moved and the end of the game has advanced.
    virtual void updateAfterWidgets(float timeStep) { (void)timeStep; }
    // 0 = A, 1 = B; true when the release was consumed.
    virtual bool onEndButton(int button);
    // 0 Swap, 1 Reshuffle.
    virtual void castSpell(int spell) { (void)spell; }
    // Without a board the button only changes its look.
    virtual void onCollapseButton();
    virtual bool handleGameEvent(const Event& event) {
        (void)event;
        return true;
    }
    virtual void onLeave() {}
    virtual void startBoardSweep();
    virtual void onBoardSweepDone() {}
    virtual GgSBookObj* spellBook() { return nullptr; }
    virtual void onImpArrived() {}
    virtual void onTutorialAction(int code) { (void)code; }
    virtual bool isDuel() const { return false; }
    // While the imp shows a tutorial page, Esc turns its pages instead of asking to leave.
    virtual bool isTutorialPageShowing() const { return false; }

    // The game's own clock: the time its updates have stepped, for the drawing's twinkles and wobbles, so
    // that a replay of the steps draws the same frames.
    uint32_t playedMs() const { return static_cast<uint32_t>(playedSeconds * 1000.0); }

    std::unique_ptr<Image> loadTileImage(const char* path) const;
    void setSparkles(bool on);
    void buildCellOrder(int type);
    void showEndButtons(EndButtonType type);
    void switchToContinueButton();
    void openGameMenu();
    void openHelp();
    void retainBackground();
    void releaseBackground();
    // Takes the widget into its slot, deleting the one there.
    void setObject(int slot, std::unique_ptr<GgObject> object);
    GgObject* object(const int slot) const { return objects[slot].get(); }
    // The widget in the slot when it is of that kind, else null.
    template <typename Widget>
    Widget* objectAs(const int slot) const {
        return dynamic_cast<Widget*>(objects[slot].get());
    }

    GameRoutes routes;
    std::unique_ptr<Image> scene;
    // The chance the screen, its widgets and its imp draw from: the shared generator, seeded once where
    // the board is dealt, so one seed replays the whole screen.
    RandomSource chance{gameRand};
    // The running scores, drawn by the score widget.
    GameScores scores;
    int32_t oldCursorX = 0, oldCursorY = 0;
    DirtyRectList dirtyRects;
    std::array<uint8_t, GameObjectSlotCount> objectInput{};
    EndState endState = EndState::Idle;
    EndButtonType endButtonType = EndButtonType::None;
    uint8_t buttonAFlags = 0, buttonBFlags = 0; // 0x02 redraw, 0x01 pressed
    Image* borrowedBackground = nullptr;
    int32_t backgroundUses = 0;
    std::unique_ptr<Image> tileTemplate;
    int32_t sweepIndex = 0;
    float timer = 0.0f;
    CellOrder cellOrder{};
    std::unique_ptr<Font> scoreFont;
    float sparkleTimer = -1.0f;
    double playedSeconds = 0.0;
    uint8_t cursorRestore = 0;
    NextScreen next = NextScreen::JourneyMap;
    uint8_t duelFlag = 0;

  protected:
    // Before a dialog opens: the wand gives way to the arrow until the dialog has closed.
    void prepareCursorForDialog();
    void openDialog(GameDialog dialog);

  private:
    // In slot order.
    template <typename Visit>
    void forEachObject(Visit visit) {
        for (const std::unique_ptr<GgObject>& object : objects)
            if (object)
                visit(*object);
    }
    void leaveForNextScreen();
    void spawnAmbientSparkle();
    void advanceEndState(float timeStep);
    void pushSweepTiles();
    void drawSweepTrail();
    void drawEndButtons();
    void drawEndButton(std::unique_ptr<Image>& normal, std::unique_ptr<Image>& pressed, uint8_t& flags, int x,
                       int y);
    bool handleEndButtons(const Event& event);
    void copyDirtyFromScene();
    void buildButtonA(Surface& from, const char* caption, const char* captionAlpha);
    void buildButtonB(Surface& from);

    std::array<std::unique_ptr<GgObject>, GameObjectSlotCount> objects;
    std::unique_ptr<Image> buttonANormal, buttonAPressed, buttonBNormal, buttonBPressed;
    std::unique_ptr<Image> sweepScratch, sweepGradient;
    std::vector<Rect> overlayRects;
    int32_t brollSound = 0;
};
