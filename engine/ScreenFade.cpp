/*
 * Fades the screen surface by redrawing it at a changing brightness from a copy made at the start.
 * fadeScreen makes that copy and hands it to fadeIn or fadeOut, which loop over drawing,
 * presenting and waiting for the next frame. Each step is sized by the time passed, so slow frames
 * make bigger steps, not a longer fade. The new picture must already be on the screen surface
 * before a fade in.
 */
#include "engine/ScreenFade.h"

#include "engine/FramePacer.h"
#include "engine/SoundManager.h"
#include "engine/Window.h"
#include "platform/SoundDevice.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr double FullLevel = 255.0;

// Copies all four bytes of a pixel, row by row, since the two surfaces may differ in row length.
void copyWhole(const Surface& source, Surface& destination) {
    const size_t rowBytes = static_cast<size_t>(std::min(source.w, destination.w)) * 4;
    for (int y = 0; y < std::min(source.h, destination.h); ++y)
        std::memcpy(destination.row(y), source.row(y), rowBytes);
}

void presentWhole(const Surface& screen) {
    presentRect(0, 0, screen.w, screen.h, screen);
}

// The level moves by the time since the previous step: 255 over the whole duration.
double levelStep(uint32_t& last, const uint32_t durationMs) {
    const uint32_t now = timeNowMs();
    // Unsigned subtraction stays right when the millisecond clock wraps. With a duration of 500,
    // 20 ms passed gives a step of 10.2; a duration of 0 counts as 1, which avoids dividing by
    // zero.
    const uint32_t elapsed = now - last;
    last = now;
    return static_cast<double>(elapsed) / std::max(durationMs, 1u) * FullLevel;
}

// 10 hundredths of a decibel per level step below full; a stalled step can take the level far below 0,
// and the music goes no lower than silence.
int32_t sunkVolume(const int32_t saved, const double level) {
    // A saved volume of -500 at level 155 gives -500 - 100 × 10 = -1500.
    const double volume = saved - (FullLevel - level) * 10.0;
    return static_cast<int32_t>(std::max(volume, static_cast<double>(platform::SoundVolumeSilent)));
}

void fadeIn(const Surface& saved, Surface& screen, const uint32_t durationMs) {
    double level = 0.0;
    uint32_t last = timeNowMs();
    FramePacer pacer;
    while (level < FullLevel) {
        copyBrightness(saved, screen, static_cast<int>(level));
        const double step = levelStep(last, durationMs);
        presentWhole(screen);
        level += step;
        pacer.waitForNextFrame();
    }
    // Even level 255 darkens slightly (255 × 255 >> 8 is 254), so the exact picture is put back at
    // the end.
    copyWhole(saved, screen);
    presentWhole(screen);
}

void fadeOut(const Surface& saved, Surface& screen, const uint32_t durationMs) {
    SoundManager& sound = SoundManager::instance();
    const int32_t savedVolume = sound.musicVolume();
    double level = FullLevel;
    uint32_t last = timeNowMs();
    FramePacer pacer;
    while (level > 0.0) {
        copyBrightness(saved, screen, static_cast<int>(level));
        const double step = levelStep(last, durationMs);
        presentWhole(screen);
        level -= step;
        sound.setMusicVolume(sunkVolume(savedVolume, level));
        pacer.waitForNextFrame();
    }
    // The music stops before its saved volume is stored again, so the old song does not swell back
    // at the end.
    sound.stopMusic();
    sound.storeMusicVolume(savedVolume);
    // The loop ends without drawing its last level, so the black is filled in here.
    screen.fillRect(nullptr, 0);
    presentWhole(screen);
}

} // namespace

void copyBrightness(const Surface& source, Surface& destination, int level) {
    level = std::clamp(level, 0, 255);
    const int width = std::min(source.w, destination.w);
    const int height = std::min(source.h, destination.h);
    for (int y = 0; y < height; ++y) {
        const uint8_t* from = source.row(y);
        uint8_t* to = destination.row(y);
        for (int x = 0; x < width; ++x, from += 4, to += 4) {
            to[0] = static_cast<uint8_t>(from[0] * level >> 8);
            to[1] = static_cast<uint8_t>(from[1] * level >> 8);
            to[2] = static_cast<uint8_t>(from[2] * level >> 8);
        }
    }
}

void fadeScreen(const uint32_t durationMs, const bool in) {
    Surface* const screen = screenSurface();
    if (!screen || !screen->pixels)
        return;
    // Scaling the screen in place would darken an already darkened picture at each step. If the
    // copy cannot be made, there is no fade and the music is left as it was.
    const SurfacePtr saved(createSurface(screen->w, screen->h, 32, screen->format.rMask, screen->format.gMask,
                                         screen->format.bMask, 0));
    if (!saved)
        return;
    copyWhole(*screen, *saved);
    if (in)
        fadeIn(*saved, *screen, durationMs);
    else
        fadeOut(*saved, *screen, durationMs);
}
