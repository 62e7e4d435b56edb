// The helper imp's voice: short words spoken by espeak-ng at a high pitch and brightened a little, and two
// chirps of its own that need no words.
#pragma once

#include "tools/assetgen/audio/Synth.h"

#include <span>
#include <string_view>

struct VoiceDefinition {
    std::string_view name;  // file name under "data\chortle\voice\" without ".ogg"
    std::string_view words; // what the imp says; empty for a chirp
    Samples (*chirp)();     // the chirp, when there are no words
};

std::span<const VoiceDefinition> voiceDefinitions();
// The finished clip; empty when the speech program could not be run.
Samples renderVoice(const VoiceDefinition& voice);
