// The front end the game runs: the screen each front-end screen leads to, the journey map's and the
// menu's dialogs, where a finished game leads, and whether the tutorial waits.
#pragma once

#include "board/GgGame.h"
#include "rules/LevelTable.h"
#include "screens/FrontEnd.h"

#include <memory>
#include <optional>

struct Settings;

class GameFrontEnd final : public FrontEnd {
  public:
    std::unique_ptr<AppState> buildSuccessor(ScreenHost& host, const SuccessorRequest& request) override;
    std::unique_ptr<GgFrame> buildNavDialog(ScreenHost& host, NavDialog dialog, NavDialogListener& listener,
                                            int32_t stage, int32_t difficulty) override;
    std::unique_ptr<GgFrame> buildMenuDialog(ScreenHost& host, MenuDialog dialog) override;

    // Where a game screen goes once its level is over.
    std::unique_ptr<AppState> buildScreenAfterGame(ScreenHost& host, NextScreen next);
    // What a story level is handed: it leads on through this front end and opens the story's dialogs.
    GameRoutes gameRoutes();
    // What a duel is handed: the same way on, with the duel's dialogs.
    GameRoutes duelRoutes();

  private:
    // The story or free-play level of the choice; null when the choice is not playable.
    std::unique_ptr<AppState> buildStoryLevel(ScreenHost& host, const LevelChoice& choice);
    std::unique_ptr<AppState> buildSkippedScene(ScreenHost& host);
    std::unique_ptr<AppState> buildGuardianDuel(ScreenHost& host);
};

// The story level the current profile stands at; none without a profile or once the profile has
// completed the game.
std::optional<LevelChoice> currentStoryChoice(const Settings& settings);
// The scene the current story level's stage leads to; -1 when the current screen is no story level.
int32_t sceneAfterStoryLevel(const ScreenHost& host);
// The bonus round the current story level offers, leading on by the routes; null when the current
// screen is no story level.
std::unique_ptr<AppState> bonusRoundAfterStoryLevel(ScreenHost& host, GameRoutes routes);
