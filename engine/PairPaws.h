// Two-mice input: in a duel of two people, each may steer a cursor of their own with a mouse of their
// own.
#pragma once

// Whether two-mice input can be switched on. It cannot: the game reads only the system pointer.
bool isPairPawsAvailable();
