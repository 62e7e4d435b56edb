// Ogg Vorbis encoding of the game's mono sounds. The stream serial is fixed and nothing time-dependent
// goes into the headers, so the same samples always give the same bytes.
#pragma once

#include "tools/assetgen/audio/Synth.h"

#include <cstdint>
#include <vector>

// Samples in -1..1 at the game's rate; quality is libvorbis' VBR scale (-0.1..1). Empty on failure.
std::vector<uint8_t> encodeOgg(const Samples& samples, float quality);
