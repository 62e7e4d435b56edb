#include "app/SettingsStore.h"
#include "engine/Clock.h"
#include "engine/Window.h"

#include <gtest/gtest.h>

namespace {

// Splits the two cases: a start below this counts as not waiting, one at or above it as having
// waited.
constexpr uint32_t SettleMs = 3500;

class StartSettings : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(display.screen, nullptr);
        useTestClock(1000, 1);
    }
    void TearDown() override { useSystemClock(); }

    // Starts with the given full-screen choice saved; answers the milliseconds the start took.
    uint32_t startWith(const uint8_t fullScreen) {
        settings.fullScreen = fullScreen;
        EXPECT_TRUE(store.save());
        settings = Settings{};
        const uint32_t before = timeNowMs();
        store.applyStart(display);
        return timeNowMs() - before;
    }

    Display display;
    SettingsStore store;
    Settings& settings = store.record();
};

TEST_F(StartSettings, AWindowedChoiceStaysInTheWindowWithoutWaiting) {
    EXPECT_LT(startWith(0), SettleMs);
    EXPECT_EQ(display.fullScreen, 0);
    EXPECT_EQ(settings.fullScreen, 0);
}

// SDL's dummy display has no 800 by 600 mode: the window stays a window, and nothing is left to settle.
TEST_F(StartSettings, AFullScreenChoiceTheDisplayRefusesStartsWithoutTheSettlingWait) {
    EXPECT_LT(startWith(1), SettleMs);
    EXPECT_EQ(display.fullScreen, 1);
    EXPECT_EQ(settings.fullScreen, 1);
}

} // namespace
