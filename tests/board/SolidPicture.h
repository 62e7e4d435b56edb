// One-colour pictures with an alpha channel, for probes that tell which picture was drawn where.
#pragma once

#include "board/TilePixels.h"
#include "engine/Image.h"

#include <memory>

inline std::unique_ptr<Image> solid(const int w, const int h, const Rgba colour) {
    auto image = std::make_unique<Image>(w, h, true);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            writePixel(*image->surface, x, y, colour);
    return image;
}
