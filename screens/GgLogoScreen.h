// The game's first screen: the studio's emblem, name and motto on black with a short jingle, shown for a
// fixed time of play while the pictures every game screen shares are loaded; nothing skips it.
#pragma once

#include "app/AppState.h"

class FrontEnd;

class GgLogoScreen : public AppState {
  public:
    static constexpr float ShownSeconds = 1.8f;

    GgLogoScreen(ScreenHost& host, FrontEnd& frontEnd);
    // Fades the screen and the jingle out.
    ~GgLogoScreen() override;

    void draw() override {}
    // Hands over to the main menu once the time is up.
    bool update(float timeStep) override;
    bool handleEvent(const Event& event) override;

  private:
    FrontEnd& frontEnd;
    float elapsed = 0.0f;
};
