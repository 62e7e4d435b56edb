// The dialogs a player meets on a level, in a duel and in the main menu: the in-game menu with its
// options, rules pages and leave confirmations, and the credits, whose OK handler the journey's notices
// share.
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

    // The question's lines above the mark (null: none), at pixel rows; "Do you wish to exit ?" below it.
    struct Question {
        const char* lines[3];
        int16_t rows[3];
    };

  protected:
    GgFrameExitConfirm(ScreenHost& host, GgFrame* parentMenu, const Question& question);

  private:
    GgFrame* parentMenu;
};

// The duel's: retreating saves nothing.
class GgFrameExitConfirmDuel : public GgFrameExitConfirm {
  public:
    GgFrameExitConfirmDuel(ScreenHost& host, GgFrame* parentMenu);
};

struct RulesPage;

// Pages turned by PREV and NEXT, always opening on the first.
class GgFrameRules : public GgFrame {
  public:
    static constexpr int CloseId = 20, NextId = 21, PrevId = 22;

    void onControl(int notification, int controlId) override;
    void addDirtyRect(Rect* place) override;

    int currentPage() const { return page; }
    int pageCount() const { return count; }

  protected:
    GgFrameRules(ScreenHost& host, const char* title, const RulesPage* pages, int count);

  private:
    void turnTo(int newPage);
    void keepBlankPage();
    void restoreBlankPage();

    const RulesPage* pages;
    int count;
    std::unique_ptr<Image> blankPage;
    uint8_t page = 1;
    uint8_t pageChanged = 0;
    GgCButton* prev = nullptr;
    GgCButton* next = nullptr;
    GgCButton* close = nullptr;
};

class GgFrameHelp : public GgFrameRules {
  public:
    static constexpr int PageCount = 9;
    explicit GgFrameHelp(ScreenHost& host);
};

class GgFrameDuelHelp : public GgFrameRules {
  public:
    static constexpr int PageCount = 2;
    explicit GgFrameDuelHelp(ScreenHost& host);
};

// The current screen leaves (its leave flag), when there is one.
void setScreenLeave(const ScreenHost& host);

// Half the picture each way (rounded down), every pixel the truncated mean of its 2x2 block per channel;
// a picture that is not 32-bit gives a blank one.
std::unique_ptr<Image> halvedPicture(const Surface& source);
// The duel's turn dot halved, the bullet of the rules pages.
std::unique_ptr<Image> makeSmallTurnDot();

// The game screen's dialogs on a story level; the duel's answer null.
std::unique_ptr<GgFrame> buildStoryGameDialog(ScreenHost& host, GameDialog dialog, GgGame& game);
// The game screen's dialogs in a duel; the story level's answer null.
std::unique_ptr<GgFrame> buildDuelGameDialog(ScreenHost& host, GameDialog dialog, GgGame& game);
