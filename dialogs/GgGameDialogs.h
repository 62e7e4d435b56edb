// The dialogs a story player meets on a level and in the main menu: the in-game menu with its options,
// rules pages and leave confirmation, and the credits, whose OK handler the journey's notices share.
#pragma once

#include "ui/GgFrame.h"

#include <memory>

class GgCButton;
class GgGame;
enum class GameDialog : uint8_t;

class GgFrameCredits : public GgFrame {
  public:
    static constexpr int OkId = 610;
    explicit GgFrameCredits(ScreenHost& host);

    void onControl(int notification, int controlId) override;
    // The OK (610) answer of the credits and of every notice built like them.
    static void answerOk(GgFrame& frame, int notification, int controlId);
};

class GgFrameMenu : public GgFrame {
  public:
    static constexpr int OptionsId = 610, RulesId = 612, LeaveId = 613, ReturnId = 614;
    // The game that opened it answers whether the leave confirmation is the duel's.
    GgFrameMenu(ScreenHost& host, bool isDuel, const GgGame* game);

    bool handleEvent(const Event& event) override;
    void onControl(int notification, int controlId) override;

  private:
    uint8_t duel;
    const GgGame* game;
};

class GgFrameExitConfirm : public GgFrame {
  public:
    static constexpr int YesId = 23, NoId = 24;
    // Without a parent menu the confirmation sets the current screen's leave flag itself.
    GgFrameExitConfirm(ScreenHost& host, GgFrame* parentMenu);

    void onControl(int notification, int controlId) override;

  private:
    GgFrame* parentMenu;
};

class GgFrameHelp : public GgFrame {
  public:
    static constexpr int CloseId = 20, NextId = 21, PrevId = 22;
    static constexpr int PageCount = 9;
    explicit GgFrameHelp(ScreenHost& host);

    void onControl(int notification, int controlId) override;
    void addDirtyRect(Rect* place) override;

    int currentPage() const { return page; }

  private:
    void turnTo(int newPage);
    void keepBlankPage();
    void restoreBlankPage();

    std::unique_ptr<Image> blankPage;
    uint8_t page = 1;
    uint8_t pageChanged = 0;
    GgCButton* prev = nullptr;
    GgCButton* next = nullptr;
    GgCButton* close = nullptr;
};

// Half the picture each way (rounded down), every pixel the truncated mean of its 2x2 block per channel;
// a picture that is not 32-bit gives a blank one.
std::unique_ptr<Image> halvedPicture(const Surface& source);
// The duel's turn dot halved, the bullet of the rules pages.
std::unique_ptr<Image> makeSmallTurnDot();

// The game screen's dialogs on a story level; the duel's answer null.
std::unique_ptr<GgFrame> buildStoryGameDialog(ScreenHost& host, GameDialog dialog, GgGame& game);
