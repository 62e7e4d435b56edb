// A picture fixed at a screen position that fades in and out over a saved copy of the screen area under
// it (the main menu's button highlights, the cut-scene's skip button).
#pragma once

#include "engine/Image.h"
#include "engine/Surface.h"

#include <cstdint>
#include <memory>

struct FadeImage {
    int32_t x = 0, y = 0;
    uint8_t visible = 0;
    std::unique_ptr<Image> picture;
    // The screen area under the picture, saved at construction.
    std::unique_ptr<Image> background;
    // Alpha units per second: a full fade takes 0.17 s.
    int32_t rate = 1500;
    float alpha = 0;

    // Loads the picture and saves the screen area it will cover at (x, y).
    FadeImage(const char* path, int x, int y);
    // The surface composed over what the screen shows at the imp head's place, (14, 492).
    explicit FadeImage(Surface& surface);
    FadeImage(const FadeImage&) = delete;
    FadeImage& operator=(const FadeImage&) = delete;

    // Fades in or out by dt seconds, alpha kept within 0..255.
    void update(float dt, bool fadeIn);
    // Restores the saved background, then blends the picture over it at the current alpha.
    void draw(Surface& destination);
    void dirtyRect(Rect& out) const;
};
