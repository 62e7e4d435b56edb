// The millisecond clock and sleep every timing of the game reads, with a stepping clock for tests.
#pragma once

#include <cstdint>

// Milliseconds, unsigned, wrapping at 2^32.
uint32_t timeNowMs();
void sleepMs(uint32_t milliseconds);
// The same sleep, ended early when the window has a message waiting.
void sleepMsOrUntilMessage(uint32_t milliseconds);

// Tests: a clock that starts at startMs, moves on by stepMs at every read and by the full time at every
// sleep, so fades and waits end at once without ever freezing.
void useTestClock(uint32_t startMs, uint32_t stepMs);
void useSystemClock();
