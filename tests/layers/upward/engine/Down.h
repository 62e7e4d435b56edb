// A header that includes only what lies below it, which the layer check lets pass.
#pragma once

#include "platform/Platform.h"
