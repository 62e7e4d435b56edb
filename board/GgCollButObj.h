// The collapse button beside the board: lit while the drawn chain can be collected, and a press on it
// collects the chain as a release on the board would.
#pragma once

#include "board/GgObject.h"
#include "engine/Image.h"

#include <cstdint>
#include <memory>

class GgGame;

enum class CollapseButtonState : uint8_t {
    Inactive = 1,
    Active = 2,
    TurningInactive = 3,
    TurningActive = 4,
};

class GgCollButObj : public GgObject {
  public:
    explicit GgCollButObj(GgGame& game);

    void update(float timeStep) override;
    void drawScene() override;
    void drawOverlay() override {}
    // A press inside the button's triangle; never consumed.
    bool handleEvent(const Event& event) override;

    // The button follows the last wish: a wish that comes while it turns the other way is kept, and the
    // button turns toward it once the turn has ended and shown.
    void activate();
    void deactivate();
    void toggle();
    bool wantsActive() const { return wanted; }

    // Each picture holds, after it was shown, the look it replaced.
    std::unique_ptr<Image> transition;
    std::unique_ptr<Image> active;
    CollapseButtonState state = CollapseButtonState::Inactive;
    uint8_t dirty = 0;
    float timer = 0.0f;

  private:
    void turnTowardWish();
    void startTurn(CollapseButtonState turning);

    GgGame& game;
    bool wanted = false;
};
