// Two-mice input: in a duel of two people, each steers a cursor of their own with a mouse of their own.
// While it is on, the system pointer stays inside the game window, the raw packets of the first two mice
// move the two cursors, and only the player whose turn it is moves the shared pointer and clicks.
#pragma once

#include "engine/Pointer.h"
#include "platform/Platform.h"

#include <cstdint>

// What the two-mice input needs of the application: its two cursors and whether it follows the system
// pointer.
class PairPawsHost {
  public:
    virtual Point pairPawsPosition(int which) const = 0;
    virtual void setPairPawsPosition(int which, Point at) = 0;
    virtual void setTrackSystemMouse(bool track) = 0;
    // The click look of a cursor, as a press of its mouse starts it.
    virtual void playPairPawsClick(int which) = 0;

  protected:
    ~PairPawsHost() = default;
};

// Probes for two mice; true when two or more can be used. Input stays off until the duel turns it on.
bool enablePairPaws(PairPawsHost& app);
// Undoes enablePairPaws at exit; answers true.
bool disablePairPaws();
bool isPairPawsAvailable();
void setPairPawsInput(bool on);
// 0 or 1; any other value gives the shared pointer and the clicks to nobody.
void setPairPawsActivePlayer(int player);
intptr_t pairPawsWindowProc(platform::Msg msg, uintptr_t wParam, intptr_t lParam);
// The window's client area as it is now, which the pointer is kept in.
platform::IntRect pairPawsGameClip();
