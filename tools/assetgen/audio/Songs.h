// The game's songs, composed in code: melody, chords, bass and light percussion for the garden band.
#pragma once

#include "tools/assetgen/audio/Synth.h"

#include <span>
#include <string_view>

struct SongDefinition {
    std::string_view path; // as the game spells it
    std::string_view role;
    // Looping songs join their first sample seamlessly; single plays end in silence.
    Samples (*make)();
};

std::span<const SongDefinition> songDefinitions();
