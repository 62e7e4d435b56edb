// What the screens' tests share: a screen that stands in for a successor, and plain pictures written
// where the game reads them.
#pragma once

#include "app/AppState.h"
#include "engine/ImageLoaders.h"
#include "engine/Stream.h"
#include "engine/Surface.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace screentest {

class StandInScreen : public AppState {
  public:
    explicit StandInScreen(ScreenHost& host) : AppState(host) {}
    void draw() override {}
    bool update(float) override { return true; }
    bool handleEvent(const Event&) override { return true; }
};

// A plain picture of one colour written where the game reads it.
inline void writePicture(const char* path, const int w, const int h, const uint32_t colour) {
    SurfacePtr picture(createSurface(w, h, 32, 0xff0000, 0xff00, 0xff, 0));
    picture->fillRect(nullptr, colour);
    Stream stream;
    openStream(stream, path, false);
    ASSERT_EQ(saveBmp(stream, picture.get()), 0);
    stream.close(stream);
}

} // namespace screentest
