// The rectangles a game screen presents this frame. A frame that pushes more than the list holds marks
// it overflowed, and the screen then presents whole instead of dropping what did not fit.
#pragma once

#include "engine/Surface.h"

#include <array>
#include <cstdint>

class DirtyRectList {
  public:
    static constexpr int Capacity = 300;

    void push(const int x, const int y, const int w, const int h) { push(makeRect(x, y, w, h)); }
    void push(const Rect& rect) {
        if (count_ < Capacity)
            rects_[count_++] = rect;
        else
            overflowed_ = true;
    }
    void clear() {
        count_ = 0;
        overflowed_ = false;
    }
    int count() const { return count_; }
    bool overflowed() const { return overflowed_; }
    const Rect* data() const { return rects_.data(); }
    const Rect& operator[](const int index) const { return rects_[index]; }

  private:
    std::array<Rect, Capacity> rects_{};
    int count_ = 0;
    bool overflowed_ = false;
};
