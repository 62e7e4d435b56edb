// Paces the pictures to the display: at most one present in each refresh, the rest of the refresh slept.
#pragma once

#include <cstdint>

class FramePacer {
  public:
    FramePacer();

    // Ends a frame. When it presented, sleeps until the refresh after this one begins; when it presented
    // nothing, returns at the next event too, and the refresh it woke in may still present once.
    void waitForNextFrame();

  private:
    double sinceRefreshStartMs(uint32_t now) const;
    void moveToNextRefresh(uint32_t now, double periodMs);

    uint32_t refreshStartMs_;
    double refreshStartFraction_ = 0.0; // the part of a millisecond the refresh began after refreshStartMs_
    uint32_t presentsSeen_;
};
