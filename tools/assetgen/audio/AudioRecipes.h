// The sounds and songs the content generator writes: one recipe per Ogg file the game plays.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct AudioRecipe {
    std::string path; // as the game spells it, e.g. "data\\sounds\\click.ogg"
    std::string role; // what the player hears it for
    std::function<std::vector<uint8_t>()>
        generate; // plain Ogg Vorbis bytes, mono 22050 Hz; the generator scrambles them
};

std::vector<AudioRecipe> audioRecipes();
