// Words spoken by espeak-ng, run directly (no shell) with fixed arguments and the words as the last one.
#pragma once

#include "tools/assetgen/audio/Synth.h"

#include <string>
#include <string_view>
#include <vector>

// The speech at the game's rate, the same samples on every call: the program is asked again until two
// takes agree, since a take now and then comes out different. Empty when it cannot be run or never agrees.
Samples speakReproducibly(const std::vector<std::string>& arguments, std::string_view words);
