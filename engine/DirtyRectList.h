// The rectangles a game screen presents this frame. A frame that pushes more than the list holds marks
// it overflowed and keeps one rectangle around all that did not fit: the screen copies that too and then
// presents whole, so nothing pushed is dropped and nothing else is copied over.
#pragma once

#include "engine/Surface.h"

#include <algorithm>
#include <array>
#include <cstdint>

class DirtyRectList {
  public:
    static constexpr int Capacity = 300;

    void push(const int x, const int y, const int w, const int h) { push(makeRect(x, y, w, h)); }
    void push(const Rect& rect) {
        if (count_ < Capacity) {
            rects_[count_++] = rect;
            return;
        }
        spill_ = overflowed_ ? enclosing(spill_, rect) : rect;
        overflowed_ = true;
    }
    void clear() {
        count_ = 0;
        overflowed_ = false;
        spill_ = {};
    }
    int count() const { return count_; }
    bool overflowed() const { return overflowed_; }
    // Around every rectangle that did not fit; empty while none overflowed.
    const Rect& spill() const { return spill_; }
    const Rect* data() const { return rects_.data(); }
    const Rect& operator[](const int index) const { return rects_[index]; }

  private:
    static Rect enclosing(const Rect& a, const Rect& b) {
        const int left = std::min<int>(a.x, b.x), top = std::min<int>(a.y, b.y);
        const int right = std::max(a.x + a.w, b.x + b.w), bottom = std::max(a.y + a.h, b.y + b.h);
        return makeRect(left, top, right - left, bottom - top);
    }

    std::array<Rect, Capacity> rects_{};
    int count_ = 0;
    bool overflowed_ = false;
    Rect spill_{};
};
