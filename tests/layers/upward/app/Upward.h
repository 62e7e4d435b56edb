// A header of the App that reaches up into a screen, which the layer check must refuse.
#pragma once

#include "engine/Surface.h"
#include "screens/GgMenu.h"
