// A picture of a sung scene with its own small animation: it fades in over the scene, then stays, or,
// when it has a bob amplitude, bobs up and down over the screen it saves beneath it.
#pragma once

#include "engine/Image.h"
#include "engine/Surface.h"

#include <cstdint>
#include <memory>

enum class PictureMode : uint8_t {
    FadingIn,
    Still,
    Bobbing,
};

struct BobbingMotion {
    float speed = 0.0f;     // radians per second of the picture's clock
    float amplitude = 0.0f; // pixels; 0 never bobs
};

class TimedPicture {
  public:
    // maskPath null: the picture alone.
    TimedPicture(const char* path, float fadeTime, int32_t x, int32_t y, BobbingMotion bob,
                 const char* maskPath);

    void update(float dt);
    // Bobbing and bobbing pictures still fading in present their own rectangle here.
    void draw(Surface& screen);
    // Takes a bobbing picture off the screen again; plain pictures stay.
    void restoreBackground(Surface& screen) const;

    PictureMode mode() const { return state; }
    bool bobs() const { return bob.amplitude != 0.0f; }
    float opacity() const { return alpha; }
    // The picture's box at its rest place; empty for a picture that could not be loaded.
    Rect box() const;

    // The picture needs drawing and presenting.
    uint8_t redraw = 1;

  private:
    int32_t bobbedY() const;
    bool loaded() const;
    void saveBackground(Surface& screen, int32_t atY);
    void presentAt(int32_t left, int32_t top, int32_t width, int32_t height) const;

    int32_t x, y;
    int32_t previousX, previousBobbedY;
    PictureMode state = PictureMode::FadingIn;
    BobbingMotion bob;
    float fadeTime;
    float clock = 0.0f;
    float alpha = 0.0f;
    std::unique_ptr<Image> background;
    std::unique_ptr<Image> picture;
};
