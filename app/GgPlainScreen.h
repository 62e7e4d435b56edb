// The first screen until the logo screen exists: black, with the game's name, and the pointer over it.
#pragma once

#include "app/App.h"
#include "app/AppState.h"

#include <vector>

class GgPlainScreen : public AppState {
  public:
    explicit GgPlainScreen(App* app);

    void draw() override;
    bool update(float timeStep) override;
    bool handleEvent(const Event& event) override;
    // The whole screen once it is painted; afterwards only what the pointer and the particles touched.
    void present() override;

  private:
    bool painted = false;
    bool presentWhole = false;
    Point lastPointer;
    // Made once: the cursor's box and room for every overlay rectangle.
    std::vector<Rect> rects = std::vector<Rect>(static_cast<size_t>(App::MaxOverlayRects) + 1);
};
