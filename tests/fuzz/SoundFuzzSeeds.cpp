// Writes the seed corpus of the Ogg fuzz target: small files in the game's layout and in the layouts it
// refuses, made with the tests' own encoder. Usage: sound_fuzz_seeds <folder>; the seeds go to
// <folder>/fuzz_ogg, unscrambled (the target scrambles its input).
#include "TestSounds.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

using namespace testsounds;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::vector<Bytes> seeds = {
        encodeOgg(tone(0.3, 440, 0.5)),
        encodeOgg(noise(0.8, 0.2)),
        withoutPage(encodeOgg(noise(1.5, 0.2)), 3),
        encodeOgg(tone(0.2, 440, 0.5), 2),
        encodeOgg(tone(0.2, 440, 0.5, 44100), 1, 44100),
    };
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "fuzz_ogg";
    std::filesystem::create_directories(folder);
    for (size_t i = 0; i < seeds.size(); ++i) {
        if (seeds[i].empty()) {
            std::fprintf(stderr, "a seed sound could not be encoded\n");
            return 1;
        }
        std::ofstream(folder / ("seed" + std::to_string(i)), std::ios::binary)
            .write(reinterpret_cast<const char*>(seeds[i].data()),
                   static_cast<std::streamsize>(seeds[i].size()));
    }
    return 0;
}
