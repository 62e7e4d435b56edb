// The potion meter beside the board: a column of potion that drains with time and rises with chains,
// freezes with ice sparkles, and warns with blinking lamps and the imp's voice when it runs low.
#pragma once

#include "board/GgObject.h"
#include "engine/Image.h"

#include <cstdint>
#include <memory>

class GgGame;

class GgPMeterObj : public GgObject {
  public:
    explicit GgPMeterObj(GgGame& game);
    ~GgPMeterObj() override;

    void update(float timeStep) override;
    void drawScene() override;
    void drawOverlay() override;
    bool handleEvent(const Event& event) override { return ignoreEvent(event); }

    // The column's height in pixels for a level 0..1, counted up from the bottom.
    static int heightOf(float level);

    std::unique_ptr<Image> column, plate, top, upperLamp, lowerLamp;
    float level = 0.0f;
    float shownLevel = 0.0f;
    float rate = 0.0f; // per second: positive drains, negative fills
    float freezeTime = -1.0f;
    float iceTimer = 0.0f;
    uint8_t warningEnabled = 0;
    uint8_t lampsDirty = 0;
    float blinkTimer = 0.0f;
    uint8_t lampsOn = 0;
    uint8_t warned = 0;
    // The story level's low-potion flag, set with the imp's warning; none outside a story level.
    uint8_t* lowPotionFlag = nullptr;

  private:
    void updateLevel(float timeStep);
    void updateWarning(float timeStep);
    void warnOnce();
    void blink(float timeStep);
    void drawColumn();
    void drawColumnSpan(int low, int high);

    GgGame& game;
    int32_t lampSound = 0, voice = 0;
};
