#include "WidgetFixture.h"
#include "board/GgSandObj.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr uint32_t Full = 0xc09030, Empty = 0x202020;

class SandGlass : public WidgetScreen {
  protected:
    void SetUp() override {
        WidgetScreen::SetUp();
        match->setObject(SlotSpellBook, std::make_unique<GgSandObj>(*match, false, false));
        glass = match->objectAs<GgSandObj>(SlotSpellBook);
    }

    // Runs whole frames until the glass leaves the state, at most the given seconds.
    void runWhile(const SandGlassState state, const float seconds, const float timeStep = 1.0f / 60.0f) {
        for (float t = 0.0f; t < seconds && glass->state == state; t += timeStep)
            frame(timeStep);
    }

    GgSandObj* glass = nullptr;
};

TEST_F(SandGlass, FadesInFillsRunsAtItsRateAndTimesOut) {
    glass->startFadeIn();
    runWhile(SandGlassState::FadingIn, 2.0f);
    EXPECT_EQ(glass->state, SandGlassState::Filling);
    runWhile(SandGlassState::Filling, 5.0f);
    EXPECT_EQ(glass->state, SandGlassState::Running);
    glass->setRate(0.5f);
    runWhile(SandGlassState::Running, 1.9f);
    EXPECT_EQ(glass->state, SandGlassState::Running);
    runWhile(SandGlassState::Running, 0.2f);
    EXPECT_EQ(glass->state, SandGlassState::TimedOut);
}

// The full glass lives in the scene while the empty one is on the screen; filling hands every sand row
// to the screen, the top ones too, before the glass starts to run.
TEST_F(SandGlass, FillingLeavesTheWholeGlassFullOnTheScreen) {
    paintSceneAndScreen(Full, Empty);
    glass->startFill();
    runWhile(SandGlassState::Filling, 5.0f);
    ASSERT_EQ(glass->state, SandGlassState::Running);
    for (const int row : {88, 90, 92, 300, 556})
        EXPECT_EQ(pixelOf(*screen(), 750, row), Full) << row;
    EXPECT_EQ(pixelOf(*screen(), 750, 557), Empty);
    EXPECT_EQ(pixelOf(*screen(), 750, 87), Empty);

    // Running gives the rows back from the top: a quarter run empties rows 88 to 204.
    glass->setRate(1.0f);
    for (int i = 0; i < 25; ++i)
        frame(0.01f);
    EXPECT_EQ(pixelOf(*screen(), 750, 100), Empty);
    EXPECT_EQ(pixelOf(*screen(), 750, 203), Empty);
    EXPECT_EQ(pixelOf(*screen(), 750, 210), Full);
}

// A locale of its own with a decimal comma, made for this test.
class DecimalCommaLocale {
  public:
    DecimalCommaLocale() {
        const std::string folder = (std::filesystem::temp_directory_path() / "gg-locale-XXXXXX").string();
        std::string pattern = folder;
        if (!mkdtemp(pattern.data()))
            return;
        dir_ = pattern;
        const std::string command = "localedef -i de_DE -f UTF-8 '" + dir_ + "/de_DE.UTF-8' >/dev/null 2>&1";
        if (std::system(command.c_str()) > 1)
            return;
        setenv("LOCPATH", dir_.c_str(), 1);
        active_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    ~DecimalCommaLocale() {
        std::setlocale(LC_ALL, "C");
        unsetenv("LOCPATH");
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    bool active() const { return active_; }

  private:
    std::string dir_;
    bool active_ = false;
};

TEST_F(SandGlass, StoppingRecordsTheLevelRoundedToThousandthsInAnyLocale) {
    const DecimalCommaLocale comma;
    ASSERT_TRUE(comma.active()) << "no de_DE locale could be made";
    char printed[16];
    std::snprintf(printed, sizeof printed, "%1.3f", 0.5);
    ASSERT_STREQ(printed, "0,500");

    const std::pair<float, int> cases[] = {
        {0.4567f, 45}, {0.0f, 0}, {0.9996f, 100}, {0.125f, 12}, {1.0f, 100}};
    for (const auto& [level, percent] : cases) {
        glass->level = level;
        glass->setRate(0.0f);
        EXPECT_EQ(glass->progressPercent, percent) << level;
    }
    glass->level = 0.3f;
    glass->setRate(0.2f); // a running glass keeps what it had recorded
    EXPECT_EQ(glass->progressPercent, 100);
}

TEST(DuelSandGlass, SandIsFoundByColourAndTheEmptyCopyGreyedAroundIt) {
    Image full(63, 493, false), empty(63, 493, false);
    full.surface->fillRect(nullptr, 0x102030);
    empty.surface->fillRect(nullptr, 0x804020);
    Rect sand = makeRect(30, 200, 1, 1);
    full.surface->fillRect(&sand, 0x603010); // red 96 > 80: sand
    thresholdSand(*full.surface);
    EXPECT_EQ(pixelOf(*full.surface, 30, 200) >> 16, 255u);
    EXPECT_EQ(pixelOf(*full.surface, 31, 200) >> 16, 0u);
    EXPECT_EQ(pixelOf(*full.surface, 5, 200), 0x102030u); // outside the tested columns

    greySand(*full.surface, *empty.surface);
    // Written one row lower and one column right of the tested pixel.
    EXPECT_EQ(pixelOf(*empty.surface, 31, 201), 0x4a4a4au); // on the sand: grey
    EXPECT_EQ(pixelOf(*empty.surface, 32, 201), 0x4a4a4au); // beside it: grey too
    EXPECT_EQ(pixelOf(*empty.surface, 32, 202), 0x654535u); // at its corner: half grey
    EXPECT_EQ(pixelOf(*empty.surface, 40, 300), 0x804020u); // away from it: as it was
}

TEST(DuelSandGlass, PicturesSmallerThanTheGlassAreLeftAlone) {
    Image small(20, 100, false), other(20, 100, false);
    small.surface->fillRect(nullptr, 0xffffff);
    other.surface->fillRect(nullptr, 0x123456);
    thresholdSand(*small.surface);
    greySand(*small.surface, *other.surface);
    EXPECT_EQ(pixelOf(*small.surface, 15, 50), 0xffffffu);
    EXPECT_EQ(pixelOf(*other.surface, 15, 50), 0x123456u);
}

} // namespace
