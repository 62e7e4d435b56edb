#include "engine/Sprite.h"

#include "engine/Blit.h"

#include <algorithm>

namespace {

constexpr int ScreenWidth = 800;
constexpr int ScreenHeight = 600;
constexpr uint32_t AlphaTopByte = 0xff000000;

// Frames whose cell starts below the picture are left empty; the picture's last row of cells may be
// partial and is cut to the picture.
std::shared_ptr<const std::vector<Rect>> buildFrames(const int frameCount, const int columns,
                                                     const Surface* picture, const int frameWidth,
                                                     const int frameHeight) {
    auto frames = std::make_shared<std::vector<Rect>>();
    // A missing picture comes out of columnsOf as 0 columns, so this test also keeps the null
    // pointer from being read below.
    if (columns < 1 || frameHeight < 1)
        return frames;
    frames->resize(static_cast<size_t>(frameCount));
    for (int i = 0; i < frameCount; ++i) {
        // With 3 columns of 32 by 32 cells, frame 5 lies at x = 5 % 3 * 32 = 64, y = 5 / 3 * 32 =
        // 32; a picture 50 high leaves it 18 rows.
        const int y = i / columns * frameHeight;
        if (y < picture->h)
            (*frames)[i] =
                makeRect(i % columns * frameWidth, y, frameWidth, std::min(frameHeight, picture->h - y));
    }
    return frames;
}

int columnsOf(const Surface* picture, const int frameWidth) {
    return picture && frameWidth > 0 ? picture->w / frameWidth : 0;
}

// The half-transparent draw reads the alpha from the top byte and blends the colour bytes in place.
bool suitsHalfAlpha(const Surface& source, const Surface& destination) {
    const PixelFormat& s = source.format;
    const PixelFormat& d = destination.format;
    return s.bytesPerPixel == 4 && d.bytesPerPixel == 4 && s.aMask == AlphaTopByte && s.rMask == d.rMask &&
           s.gMask == d.gMask && s.bMask == d.bMask;
}

uint8_t blendHalf(const uint8_t d, const uint8_t s, const int m) {
    // m runs from 0 to 127, so an opaque source counts for just under half: d = 200, s = 100, m =
    // 127 give 100 + 49 = 149. The weights add up to 255 of 256, so the sum stays within a byte.
    return static_cast<uint8_t>(d * (255 - m) / 256 + s * m / 256);
}

} // namespace

Sprite::Sprite(const int frameCount, std::shared_ptr<Image> shownPicture, const int frameWidth,
               const int frameHeight)
    : frameWidth(frameWidth), frameHeight(frameHeight), frameCount(std::max(frameCount, 0)),
      picture(std::move(shownPicture)) {
    columns = columnsOf(image(), frameWidth);
    // The member is already raised to 0 if negative; the parameter of the same name still holds
    // the raw value, which would become a huge table size.
    frames = buildFrames(this->frameCount, columns, image(), frameWidth, frameHeight);
    rangeEnd = this->frameCount;
}

Sprite::Sprite(const int frameCount, const char* colourPath, const int frameWidth, const int frameHeight,
               const char* maskPath)
    : Sprite(frameCount, std::make_shared<Image>(colourPath, maskPath), frameWidth, frameHeight) {}

// An owner-less handle: the sprite and its copies only point at the giver's picture.
Sprite::Sprite(const int frameCount, Image& image, const int frameWidth, const int frameHeight)
    : Sprite(frameCount, std::shared_ptr<Image>(std::shared_ptr<Image>(), &image), frameWidth, frameHeight) {}

// Playback state is not copied: the copy stands on frame 0 with the whole table as its range, even
// if the original was playing part of it.
Sprite::Sprite(const Sprite& other)
    : frames(other.frames), frameWidth(other.frameWidth), frameHeight(other.frameHeight),
      frameCount(other.frameCount), columns(other.columns), rangeEnd(other.frameCount),
      picture(other.picture) {}

Surface* Sprite::image() const {
    return picture ? picture->surface : nullptr;
}

void Sprite::nextFrame() {
    const int next = current + 1;
    const bool passEnds = next == frameCount || next == rangeEnd;
    // playRange(2, 2, t, 5) shows 2, 3, 4, 2, 3, 4: the first time next is 5 the counter only
    // rises from 1 to 2, the second time 2 <= 2 stops on frame 4.
    if (passEnds && loops != 0 && loops <= loopCounter) {
        current = hold ? rangeEnd - 1 : 0;
        stopped = 1;
        loopCounter = 1;
    } else if (next < frameCount && next < rangeEnd) {
        current = next;
    } else {
        current = rangeStart;
        loopCounter += 1;
    }
}

void Sprite::update(const float dt) {
    if (stopped)
        return;
    timer += dt;
    if (timer >= frameTime) {
        // What the update ran past the frame's time counts towards the next frame, so the animation keeps
        // its pace at any display rate; more than a frame's worth (a stalled update) is not carried.
        const float over = timer - frameTime;
        timer = over < frameTime ? over : 0;
        nextFrame();
    }
}

void Sprite::play(const float newFrameTime) {
    stopped = 0;
    loops = 1;
    frameTime = newFrameTime;
    timer = 0;
}

// Every range starts from its first pass, whatever the previous animation left behind.
void Sprite::playRange(const int start, const float newLoops, const float newFrameTime, const int end) {
    stopped = 0;
    current = rangeStart = start;
    rangeEnd = end;
    loops = newLoops;
    loopCounter = 1;
    frameTime = newFrameTime;
    hold = 1;
    timer = 0;
}

const Rect* Sprite::currentFrame() const {
    if (current < 0 || static_cast<size_t>(current) >= frames->size())
        return nullptr;
    return &(*frames)[static_cast<size_t>(current)];
}

void Sprite::draw(Surface& destination, const int x, const int y) const {
    const Rect* const frame = currentFrame();
    Surface* const source = image();
    if (!frame || !source)
        return;
    Rect target = makeRect(x, y, 0, 0);
    blitSurface(*source, frame, destination, &target);
}

void Sprite::drawHalfAlpha(Surface& destination, int x, int y) const {
    const Rect* const frame = currentFrame();
    const Surface* const source = image();
    if (!frame || !source || !suitsHalfAlpha(*source, destination))
        return;
    int sx = frame->x, sy = frame->y, w = frame->w, h = frame->h;
    // The screen's last column and row stay untouched.
    if (x + w >= ScreenWidth)
        w = ScreenWidth - 1 - x;
    if (y + h >= ScreenHeight)
        h = ScreenHeight - 1 - y;
    // Cutting on the left moves the source start too: at x = -10 a frame 32 wide starts 10 columns
    // in and keeps 22.
    if (x < 0) {
        sx -= x;
        w += x;
        x = 0;
    }
    if (y < 0) {
        sy -= y;
        h += y;
        y = 0;
    }
    // A frame wholly outside ends with w or h at 0 or less, and then no pixel is touched.
    w = std::min({w, destination.w - x, source->w - sx});
    h = std::min({h, destination.h - y, source->h - sy});
    for (int row = 0; row < h; ++row) {
        const uint8_t* s = source->row(sy + row) + static_cast<size_t>(sx) * 4;
        uint8_t* d = destination.row(y + row) + static_cast<size_t>(x) * 4;
        for (int column = 0; column < w; ++column, s += 4, d += 4) {
            const int m = s[3] / 2;
            d[0] = blendHalf(d[0], s[0], m);
            d[1] = blendHalf(d[1], s[1], m);
            d[2] = blendHalf(d[2], s[2], m);
        }
    }
}
