// For fixtures that build an App: the test clock is set before the App is built, so the waits and fades
// of its start and end pass at once.
#pragma once

#include "engine/Clock.h"

struct TestClockFromTheStart {
    TestClockFromTheStart() { useTestClock(1000, 20); }
    ~TestClockFromTheStart() { useSystemClock(); }
    TestClockFromTheStart(const TestClockFromTheStart&) = delete;
    TestClockFromTheStart& operator=(const TestClockFromTheStart&) = delete;
};
