// The one place the game is wired together: the frame pictures every dialog shares, the front end the
// screens are handed (their successors and dialogs), and the App with its first screen (the logo) and
// the dialogs of its notices. The game's entry and ggdev both start from it.
#pragma once

#include "app/App.h"
#include "main/GameFrontEnd.h"
#include "ui/GgFrame.h"

struct Display;

class GameRoot {
  public:
    explicit GameRoot(Display& display);
    GameRoot(const GameRoot&) = delete;
    GameRoot& operator=(const GameRoot&) = delete;

    App& app() { return application; }
    GameFrontEnd& frontEnd() { return front; }

  private:
    // Declared before the App: they outlive every screen and dialog it holds.
    FrameDecorations decorations;
    GameFrontEnd front;
    App application;
};
