// The game's sound effects: short, soft-edged and made of the garden band's bells, plucks, wood and air.
#pragma once

#include "tools/assetgen/audio/Synth.h"

#include <span>
#include <string_view>

struct SoundDefinition {
    std::string_view name; // file name under "data\sounds\" without ".ogg"
    std::string_view role;
    Samples (*make)();
    double loudness; // RMS of the loudest 50 ms, so effects of one kind sit at one level
    double hall;     // how much room is added around the dry sound
    double length;   // seconds at most; a longer ring is faded out by then
};

std::span<const SoundDefinition> soundDefinitions();
// The finished effect: room added, quiet end trimmed, edges faded, level set.
Samples renderSound(const SoundDefinition& sound);
