// Runs each test process in a fresh temporary home, so no test touches a player's saves, and on SDL's
// dummy video and audio drivers, so everything runs without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string makeTemporaryHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gg-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return std::filesystem::temp_directory_path().string();
    return pattern;
}

class TemporaryHome : public testing::Environment {
  public:
    void SetUp() override {
        home_ = makeTemporaryHome();
        setenv("HOME", home_.c_str(), 1);
        setenv("XDG_DATA_HOME", (home_ + "/data").c_str(), 1);
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
    }

  private:
    std::string home_;
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new TemporaryHome);
    return RUN_ALL_TESTS();
}
