// Where the tutorial's four panels stand and how they are titled, and the clip every panel draws in.
#pragma once

#include "engine/Surface.h"
#include "engine/Window.h"

#include <array>
#include <cstdint>

struct TutorialPanel {
    int columns, rows, x, y;
    const char* title;
    int32_t tint;
    int lineX, lineY, lineW; // the separator under the pictures
};
constexpr std::array<TutorialPanel, 4> TutorialPanels = {{
    {4, 3, -32, -35, "1. Matching Components", 50, 11, 237, 350},
    {5, 3, 335, -35, "2. The Goal", 50, 378, 237, 414},
    {5, 3, -32, 260, "3. Magic Points", 180, 11, 534, 414},
    {4, 2, 399, 260, "4. Casting Spells", 180, 441, 479, 350},
}};

inline void clipScreenTo(const int x, const int y, const int w, const int h) {
    const Rect clip = makeRect(x, y, w, h);
    setClipRect(screenSurface(), &clip);
}

inline void clipScreenOff() {
    setClipRect(screenSurface(), nullptr);
}

inline void fillScreenLine(Surface& screen, const int x, const int y, const int w, const int h,
                           const uint32_t colour) {
    Rect line = makeRect(x, y, w, h);
    screen.fillRect(&line, colour);
}
