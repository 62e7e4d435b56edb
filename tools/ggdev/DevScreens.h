// Screens that the developer launcher can start on, before the menus lead there.
#pragma once

#include "app/AppState.h"

#include <span>
#include <string_view>

class App;

using DevScreenFactory = AppState* (*)(App* app, std::span<const char* const> args);

struct DevScreen {
    std::string_view name;
    std::string_view arguments;
    DevScreenFactory make;
};

// Shows the blitters at work: opaque copies, colour keys, surface alpha and per-pixel alpha.
AppState* makeBlitScreen(App* app, std::span<const char* const> args);

// Plays every sound effect in turn, then loops a song; or plays the one song named.
AppState* makeSoundScreen(App* app, std::span<const char* const> args);

inline constexpr DevScreen devScreens[] = {
    {"blit", "", makeBlitScreen},
    {"sound", "[SONG [once]]", makeSoundScreen},
};
