/*
 * Answers time reads and sleeps from the platform, or from testClock while its on flag is set; in
 * that mode sleeps return at once and just add to the counter.
 */
#include "engine/Clock.h"

#include "platform/Platform.h"

namespace {

struct TestClock {
    bool on = false;
    uint32_t now = 0;
    uint32_t step = 0;
};

TestClock testClock;

} // namespace

uint32_t timeNowMs() {
    if (!testClock.on)
        return platform::ticksMs();
    // The value before the step is returned: start 100 and step 5 read 100, 105, 110.
    const uint32_t now = testClock.now;
    testClock.now += testClock.step;
    return now;
}

void sleepMs(const uint32_t milliseconds) {
    if (testClock.on)
        testClock.now += milliseconds;
    else
        platform::sleepRealMs(milliseconds);
}

void sleepMsOrUntilMessage(const uint32_t milliseconds) {
    if (testClock.on)
        testClock.now += milliseconds;
    else
        platform::waitForMessage(milliseconds);
}

void useTestClock(const uint32_t startMs, const uint32_t stepMs) {
    testClock = {true, startMs, stepMs};
}

void useSystemClock() {
    testClock = {};
}
