// The first screen until the logo screen exists: black, with the game's name.
#pragma once

#include "app/AppState.h"

class GgPlainScreen : public AppState {
  public:
    explicit GgPlainScreen(App* app);

    void draw() override;
    bool update(float timeStep) override;
    bool handleEvent(const Event& event) override;

  private:
    bool presented = false;
};
