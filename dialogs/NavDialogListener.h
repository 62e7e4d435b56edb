// What the journey map's songs and free-play dialogs tell the journey map that opened them.
#pragma once

#include <cstdint>

// The free-play set-up dialog's choices; the journey map leaves for the level they describe.
struct FreePlayRequest {
    int32_t stage = 1;      // 1..6
    int32_t goalTotal = 0;  // components to gather over all kinds
    int32_t startMagic = 0; // the staff's start
    int32_t difficulty = 1; // 1..3
    uint8_t start = 0;      // 1: leave for the free-play level
    uint8_t splitEvenly = 0;
    uint8_t grantOrb = 0;
};

class NavDialogListener {
  public:
    // Song 1..7: the journey map leaves to sing that scene again.
    virtual void replaySong(int scene) = 0;
    // The journey map leaves for the free-play level the request describes.
    virtual void startFreePlay(const FreePlayRequest& request) = 0;
    virtual ~NavDialogListener() = default;
};
