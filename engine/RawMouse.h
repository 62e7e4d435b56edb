// Every mouse read on its own: the raw packets of each device gathered into its movement, its button
// transitions and its wheel notches, until the two-mice input takes them.
#pragma once

#include "platform/Platform.h"

#include <cstdint>

struct RawMouse {
    platform::RawDevice device = 0;
    int32_t x = 0, y = 0;     // movement since last taken
    int32_t wheel = 0;        // notches: +1 a positive packet, -1 a negative one
    uint8_t absolute = 0;     // set once the device reports places; its movement is then left out
    uint16_t buttonFlags = 0; // transitions not yet taken (platform::RawButtons)
};

// 1 when raw input is open and the mice are listed and registered, else 0 (with one line on stderr for
// a failure past the opening, and the warning line for a second start).
int rawMouseInit();
int rawMouseRegister();
void rawMouseFree();
// Reads the packet an Input message names into its mouse: 1, or 0 with a line on stderr.
int rawMouseReadInput(intptr_t handle);
// A packet of a device that is no listed mouse is ignored.
void rawMouseAddInput(const platform::RawPacket& packet);
uint16_t rawMouseButtonFlags(int index);
// Answers and clears the transitions gathered since last taken; each is thus acted on once.
uint16_t rawMouseTakeButtonFlags(int index);
// Answer and clear the movement; 0 for an index that is no mouse.
int32_t rawMouseTakeDx(int index);
int32_t rawMouseTakeDy(int index);
int rawMouseCount();
// The core pointer's XTEST device: the synthetic pointer that remote-desktop and automation tools drive,
// no mouse of a player's.
bool isRemoteDesktopMouse(const char* name);
