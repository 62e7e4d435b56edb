// Short notices written on the screen that fade out in place after a lifetime ("Name too long.").
// All of them live in one process-wide list, newest first, driven by the static operations.
#pragma once

#include "engine/Image.h"
#include "engine/Surface.h"

#include <cstdint>
#include <memory>

struct Font;

struct FadingText {
    int32_t x = 0, y = 0;
    // 1 when shown, falling to 0 over the lifetime.
    float alphaFraction = 1;
    float lifetime = 0;
    float remaining = 0;
    // The text already drawn over the screen area it covers, and that area without it.
    std::unique_ptr<Image> picture;
    std::unique_ptr<Image> background;

    // The font of every new notice; not owned. Without one, no notice shows.
    static void setFont(const Font* font);
    // The screen is left as it was: the notice shows from the next drawAll on.
    static void show(const char* text, int x, int y, float lifetime);
    // Notices whose time has run out are deleted.
    static void updateAll(float dt);
    static void drawAll();
    // Restores and presents the area of every notice and marks it for deletion at the next update.
    static void eraseAll();
    // Writes the area of every notice, newest first, at most capacity of them; answers how many.
    static int dirtyRects(Rect* out, int capacity);
    static void clearAll();
};
