// An animation whose frames are cells of one picture laid out in rows: cursors, sparkles, the imp, power
// stars, the maze figures, the tutorial's hands.
#pragma once

#include "engine/Image.h"
#include "engine/Surface.h"

#include <cstdint>
#include <memory>
#include <vector>

struct Sprite {
    // Frame i is the cell (i mod columns, i / columns). Shared with copies, so whichever goes first
    // leaves the table to the others. Empty when the picture holds no whole column of frames.
    std::shared_ptr<const std::vector<Rect>> frames;
    int32_t frameWidth = 0, frameHeight = 0;
    // At the end of the last pass: stop on the range's last frame (1) or on frame 0 (0).
    uint8_t hold = 0;
    int32_t stopped = 1;
    int32_t frameCount = 0;
    int32_t current = 0;
    int32_t columns = 0;
    int32_t rangeEnd = 0, rangeStart = 0;
    float timer = 0, frameTime = 0;
    // Passes through the range; 0 plays without end.
    float loops = 0;
    // The pass being played, from 1.
    float loopCounter = 1;
    // A sprite that loaded its picture owns it together with its copies; a picture handed in stays
    // its giver's.
    std::shared_ptr<Image> picture;

    // Loads the picture, with its grey mask when a mask path is given.
    Sprite(int frameCount, const char* colourPath, int frameWidth, int frameHeight,
           const char* maskPath = nullptr);
    // Over a picture that must outlive the sprite and its copies.
    Sprite(int frameCount, Image& image, int frameWidth, int frameHeight);
    // A stopped copy showing the same picture and frames.
    Sprite(const Sprite& other);
    Sprite& operator=(const Sprite&) = delete;

    // The picture's surface; null when there is none.
    Surface* image() const;
    void nextFrame();
    // At most one frame per update: the excess time is dropped.
    void update(float dt);
    // Plays on from the current frame to the range end, once.
    void play(float frameTime);
    // Plays frames start to end - 1, loops times (0: without end), and stops on end - 1.
    void playRange(int start, float loops, float frameTime, int end);
    void draw(Surface& destination, int x, int y) const;
    // Half transparent, for 32-bit pictures with alpha onto the 32-bit screen; the screen's last column
    // and last row are never drawn.
    void drawHalfAlpha(Surface& destination, int x, int y) const;

  private:
    Sprite(int frameCount, std::shared_ptr<Image> picture, int frameWidth, int frameHeight);
    const Rect* currentFrame() const;
};
