#include "platform/KeyCodes.h"

#include <gtest/gtest.h>

namespace {

struct KeyCodeCase {
    SDL_Keycode key;
    SDL_Scancode scancode;
    uint8_t virtualKey;
};

// Letters follow the layout, as the desktop's codes do; keys the layout gives no known symbol are
// known by their place.
constexpr KeyCodeCase keyCodeCases[] = {
    {SDLK_a, SDL_SCANCODE_A, 'A'},
    {SDLK_z, SDL_SCANCODE_Z, 'Z'},
    {SDLK_a, SDL_SCANCODE_Q, 'A'}, // the A key of a French keyboard
    {SDLK_0, SDL_SCANCODE_0, '0'},
    {SDLK_9, SDL_SCANCODE_9, '9'},
    {SDLK_F1, SDL_SCANCODE_F1, 0x70},
    {SDLK_F12, SDL_SCANCODE_F12, 0x7B},
    {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0x1B},
    {SDLK_RETURN, SDL_SCANCODE_RETURN, 0x0D},
    {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 0x0D},
    {SDLK_SPACE, SDL_SCANCODE_SPACE, 0x20},
    {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0x08},
    {SDLK_TAB, SDL_SCANCODE_TAB, 0x09},
    {SDLK_LEFT, SDL_SCANCODE_LEFT, 0x25},
    {SDLK_UP, SDL_SCANCODE_UP, 0x26},
    {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 0x27},
    {SDLK_DOWN, SDL_SCANCODE_DOWN, 0x28},
    {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 0x21},
    {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 0x22},
    {SDLK_END, SDL_SCANCODE_END, 0x23},
    {SDLK_HOME, SDL_SCANCODE_HOME, 0x24},
    {SDLK_INSERT, SDL_SCANCODE_INSERT, 0x2D},
    {SDLK_DELETE, SDL_SCANCODE_DELETE, 0x2E},
    {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 0x10},
    {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 0x10},
    {SDLK_LCTRL, SDL_SCANCODE_LCTRL, 0x11},
    {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 0x11},
    {SDLK_LALT, SDL_SCANCODE_LALT, 0x12},
    {SDLK_RALT, SDL_SCANCODE_RALT, 0x12},
    {SDLK_KP_0, SDL_SCANCODE_KP_0, 0x60},
    {SDLK_KP_9, SDL_SCANCODE_KP_9, 0x69},
    {SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 0x6B},
    {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 0xBA},
    {SDLK_MINUS, SDL_SCANCODE_MINUS, 0xBD},
    {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 0xDE},
    {0xDF, SDL_SCANCODE_MINUS, 0xBD},               // the sharp s key of a German keyboard
    {SDLK_LESS, SDL_SCANCODE_NONUSBACKSLASH, 0xE2}, // the extra key beside left Shift
    {SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY, 0},    // no desktop code: dropped
    {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0},
};

TEST(KeyCodes, KeysMapToTheDesktopsVirtualKeys) {
    for (const KeyCodeCase& key : keyCodeCases)
        EXPECT_EQ(platform::virtualKeyFor(key.key, key.scancode), key.virtualKey)
            << "key 0x" << std::hex << key.key << " at place " << std::dec << key.scancode;
}

} // namespace
