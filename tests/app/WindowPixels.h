// What the game's window shows, read from SDL's window surface (the dummy driver keeps one too).
#pragma once

#include "engine/Window.h"

#include <SDL.h>

#include <cstdint>

// The pixel at (x, y) as 0xRRGGBB; 0 when there is no window.
inline uint32_t shownInWindow(const int x, const int y) {
    SDL_Surface* const window = SDL_GetWindowSurface(reinterpret_cast<SDL_Window*>(mainWindow()));
    if (!window)
        return 0;
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(window->pixels) +
                                             y * window->pitch)[x] &
           0xffffff;
}
