/*
 * Keeps an estimate of when the current refresh began, as whole milliseconds plus a fraction, and
 * sleeps away what is left of it. waitForNextFrame checks whether the present counter has moved
 * since its last call to choose between a plain sleep and one an event can end, then moves the
 * estimate on.
 */
#include "engine/FramePacer.h"

#include "engine/Clock.h"
#include "engine/Events.h"
#include "engine/Window.h"
#include "platform/Platform.h"

#include <cmath>

namespace {

constexpr int AssumedRefreshHz = 60;

double refreshPeriodMs() {
    const int hz = platform::displayRefreshHz();
    return 1000.0 / (hz > 0 ? hz : AssumedRefreshHz);
}

} // namespace

FramePacer::FramePacer() : refreshStartMs_(timeNowMs()), presentsSeen_(presentsMade()) {}

void FramePacer::waitForNextFrame() {
    const bool presented = presentsMade() != presentsSeen_;
    presentsSeen_ = presentsMade();
    const double periodMs = refreshPeriodMs();
    uint32_t now = timeNowMs();
    const double leftMs = periodMs - sinceRefreshStartMs(now);
    if (leftMs > 0.0) {
        // Rounded up, since waking early would leave the refresh start unmoved.
        const auto waitMs = static_cast<uint32_t>(std::ceil(leftMs));
        if (presented)
            sleepMs(waitMs);
        else
            waitForEvent(waitMs);
        now = timeNowMs();
    }
    moveToNextRefresh(now, periodMs);
}

double FramePacer::sinceRefreshStartMs(const uint32_t now) const {
    return static_cast<double>(now - refreshStartMs_) - refreshStartFraction_;
}

// A frame that took longer than a refresh starts the count again from now: frames never hurry to
// catch up.
void FramePacer::moveToNextRefresh(const uint32_t now, const double periodMs) {
    const double since = sinceRefreshStartMs(now);
    if (since < periodMs)
        return;
    if (since >= 2 * periodMs) {
        refreshStartMs_ = now;
        refreshStartFraction_ = 0.0;
        return;
    }
    // With a 16.67 ms period the start goes from 0 to 16 and .67, then to 33 and .33, so rounding
    // never adds up.
    const double start = refreshStartFraction_ + periodMs;
    const double whole = std::floor(start);
    refreshStartMs_ += static_cast<uint32_t>(whole);
    refreshStartFraction_ = start - whole;
}
