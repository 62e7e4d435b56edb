// A game folder of generated sounds in the test's own home, and the sound device on the pulled output:
// what the player would hear is exactly what the test mixes, sample by sample.
#pragma once

#include "TestPictures.h"
#include "TestSounds.h"

#include "engine/SoundManager.h"
#include "platform/SoundDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

class SoundGame : public testing::Test {
  protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        const char* const home = std::getenv("HOME");
        ASSERT_NE(home, nullptr);
        folder_ = std::filesystem::path(home) / "game";
        std::filesystem::create_directories(folder_ / "data" / "sounds");
        std::filesystem::create_directories(folder_ / "data" / "music");
        std::filesystem::current_path(folder_);
        platform::setSoundOutput(output_);
        ASSERT_TRUE(SoundManager::instance().hasDevice());
    }
    void TearDown() override {
        SoundManager::destroyInstance();
        platform::setSoundOutput(platform::SoundOutput::Speakers);
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }

    // Stores the file as the game stores its data (scrambled) under a path relative to the game folder.
    static void writeGameFile(const std::string& path, const testsounds::Bytes& bytes) {
        testpictures::writeScrambledFile(path, bytes);
    }
    static std::vector<int16_t> listen(const size_t samples) {
        std::vector<int16_t> heard(samples);
        platform::mixSoundOutput(heard);
        return heard;
    }
    static bool silent(const std::vector<int16_t>& heard) {
        for (const int16_t sample : heard) {
            if (sample != 0)
                return false;
        }
        return true;
    }

    // Tests that listen through SDL's own drivers choose the speakers before SetUp.
    platform::SoundOutput output_ = platform::SoundOutput::Pulled;
    std::filesystem::path folder_;

  private:
    std::filesystem::path previous_;
};
