/*
 * Shows that a thread waiting on a playing buffer is woken by playback reaching its target or by
 * the buffer stopping, not by its time limit. The test thread pulls output or stops the ring,
 * while the waiter reports back through an atomic flag.
 */
#include "SoundFixture.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// A waiting thread's wake-up, however long the wait was asked for: what ends it is the output.
class RingWait : public SoundGame {
  protected:
    void SetUp() override {
        SoundGame::SetUp();
        ring = platform::createSoundBuffer(8000);
        ASSERT_NE(ring, nullptr);
        platform::playSoundBuffer(ring, true);
    }
    void TearDown() override {
        // The waiter uses the ring, so it must finish before the ring is released, and the ring
        // goes before the base tears the device down.
        if (waiter.joinable())
            waiter.join();
        platform::releaseSoundBuffer(ring);
        SoundGame::TearDown();
    }

    void startWaiting(const uint32_t bytes) {
        // Taken before the thread starts, so output pulled meanwhile cannot shift the target.
        const uint64_t until = platform::soundBufferProgress(ring).played + bytes;
        waiter = std::thread([this, until] {
            platform::waitSoundBufferPlayed(ring, until, LongWaitMs);
            woken = true;
        });
    }

    // Gives the waiter every chance to wake before the test looks.
    bool wokenSoon() {
        // Five seconds is far below the 60-second wait, so a wake-up by timeout cannot pass.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!woken && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return woken;
    }

    static constexpr uint32_t LongWaitMs = 60000;
    platform::SoundBuffer* ring = nullptr;
    std::thread waiter;
    std::atomic<bool> woken{false};
};

TEST_F(RingWait, EndsOnceTheRingHasPlayedThatFar) {
    startWaiting(2000);
    listen(500); // 1000 bytes
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(woken) << "half the way played";
    listen(500);
    EXPECT_TRUE(wokenSoon());
}

TEST_F(RingWait, EndsWhenTheRingStops) {
    startWaiting(2000);
    // The stop may come before the thread has begun waiting; either order must end the wait.
    platform::stopSoundBuffer(ring);
    EXPECT_TRUE(wokenSoon());
}

} // namespace
