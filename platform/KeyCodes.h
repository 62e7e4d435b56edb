// The desktop's virtual-key codes for SDL's keys: the codes the key messages carry, through one table.
#pragma once

#include <SDL2/SDL_keyboard.h>

#include <cstdint>

namespace platform {

constexpr uint8_t VkMenu = 0x12; // either Alt key
constexpr uint8_t VkF10 = 0x79;

// The virtual-key code of a key: by what the layout makes of it first, then by its place on the
// keyboard; 0 when the key has none.
uint8_t virtualKeyFor(SDL_Keycode key, SDL_Scancode scancode);
// Alt, F10 and every key pressed while Alt is held are the desktop's system keys.
constexpr bool isSystemKey(uint8_t virtualKey, bool altHeld) {
    return altHeld || virtualKey == VkMenu || virtualKey == VkF10;
}

} // namespace platform
