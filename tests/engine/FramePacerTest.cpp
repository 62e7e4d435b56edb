#include "engine/FramePacer.h"
#include "engine/Events.h"
#include "engine/Window.h"

#include <gtest/gtest.h>

namespace {

// SDL's dummy display does not say its refresh rate: frames of 1000 / 60 ms. The test clock moves by
// 1 ms at every read and by the whole time of every sleep.
constexpr double FrameMs = 1000.0 / 60.0;

class Pacing : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(display.screen, nullptr);
        useTestClock(1000, 1);
        clearEventQueue();
    }
    void TearDown() override { useSystemClock(); }

    static void present() { presentRect(0, 0, 800, 600, *screenSurface()); }

    Display display;
};

TEST_F(Pacing, FramesThatPresentComeOneARefresh) {
    FramePacer pacer;
    const uint32_t start = timeNowMs();
    for (int frame = 0; frame < 60; ++frame) {
        present();
        pacer.waitForNextFrame();
    }
    const uint32_t spent = timeNowMs() - start;
    EXPECT_GE(spent, 1000u);
    EXPECT_LE(spent, 1000u + 2 * static_cast<uint32_t>(FrameMs));
}

TEST_F(Pacing, AFrameThatPresentedNothingEndsAtTheNextEvent) {
    FramePacer pacer;
    postKeyEvent(StateDown, 'A');
    const uint32_t start = timeNowMs();
    pacer.waitForNextFrame();
    EXPECT_LT(timeNowMs() - start, 5u) << "an event was waiting";
    // The refresh it woke in still has its one present; the next one waits for the refresh after.
    present();
    pacer.waitForNextFrame();
    EXPECT_GE(timeNowMs() - start, static_cast<uint32_t>(FrameMs));
    EXPECT_LE(timeNowMs() - start, static_cast<uint32_t>(FrameMs) + 4);
}

TEST_F(Pacing, AnIdleFrameWithoutEventsLastsARefresh) {
    FramePacer pacer;
    const uint32_t start = timeNowMs();
    pacer.waitForNextFrame();
    EXPECT_GE(timeNowMs() - start, static_cast<uint32_t>(FrameMs));
    EXPECT_LE(timeNowMs() - start, static_cast<uint32_t>(FrameMs) + 4);
}

TEST_F(Pacing, ASlowFrameIsNotMadeUpByHurriedOnes) {
    FramePacer pacer;
    present();
    sleepMs(100);
    pacer.waitForNextFrame();
    const uint32_t start = timeNowMs();
    present();
    pacer.waitForNextFrame();
    EXPECT_GE(timeNowMs() - start, static_cast<uint32_t>(FrameMs) - 2);
}

} // namespace
