// What the board screen asks of the helper imp in its slot, as the rules reach the screen through
// BoardHost: the imp himself lives a floor above and is built by the builder the screen is handed.
#pragma once

#include "board/GgObject.h"

#include <memory>

class GgGame;

class GgBoardImp : public GgObject {
  public:
    // While he shows a tutorial or tip page, Esc turns its pages.
    virtual bool isPageShowing() const = 0;
    // A spell cast while he gives a tip sends him back to idle.
    virtual void resetToIdle() = 0;
};

// Builds the imp of a board screen onto the screen's scene; null leaves the screen without him.
using ImpBuilder = std::unique_ptr<GgBoardImp> (*)(GgGame& game);
