// The button bar over the board: "Menu" and "Rules" buttons and the sound toggle beside them.
#pragma once

#include "board/GgObject.h"
#include "engine/Image.h"

#include <cstdint>
#include <memory>

class GgGame;

// The three pieces every framed button is built of: left cap, middle tile and right cap.
struct ButtonPieces {
    std::unique_ptr<Image> left, tile, right;
};
ButtonPieces loadButtonPieces();

class GgButtonObj : public GgObject {
  public:
    explicit GgButtonObj(GgGame& game);

    void update(float timeStep) override;
    void drawScene() override;
    void drawOverlay() override {}
    bool handleEvent(const Event& event) override;

    std::unique_ptr<Image> bar;        // 270x40
    std::unique_ptr<Image> pressedBar; // 272x42
    std::unique_ptr<Image> mute;       // 34x68: sound on above, sound off below
    uint8_t menuPressed = 0, rulesPressed = 0, muteShown = 0, dirty = 0;

  private:
    bool handlePress();
    bool handleRelease();
    void drawMuteHalf(Surface* target, bool muted) const;

    GgGame& game;
};
