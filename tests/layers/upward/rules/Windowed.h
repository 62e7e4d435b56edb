// A header of the pure core that asks for a window, which the layer check must refuse.
#pragma once

#include <SDL2/SDL.h>
#include <vector>
