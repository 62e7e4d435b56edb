// The one place the game is wired together: the frame pictures every dialog shares, the App with its
// first screen (the logo) and the dialogs of its notices, and the factories screens and games are handed
// for their successors and dialogs. The game's entry and ggdev both start from it.
#pragma once

#include "app/App.h"
#include "board/GgGame.h"
#include "ui/GgFrame.h"

struct Display;

// Where a finished game leads: the game's own screens, or a developer screen's choice (null: nowhere).
using AfterGameFactory = std::unique_ptr<AppState> (*)(ScreenHost& host, NextScreen next);

class GameRoot {
  public:
    GameRoot(Display& display, AfterGameFactory afterGame);
    GameRoot(const GameRoot&) = delete;
    GameRoot& operator=(const GameRoot&) = delete;

    App& app() { return application; }

  private:
    // Declared before the App: they outlive every dialog its screens open.
    FrameDecorations decorations;
    App application;
};
