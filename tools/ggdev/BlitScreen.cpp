// A screen of pictures made in code, each drawn by a different blitter, with one glowing orb circling
// over them so blending can be seen against a changing background.
#include "app/EmptySlots.h"
#include "engine/Font.h"
#include "engine/Window.h"
#include "main/GameRoot.h"
#include "tools/ggdev/DevScreens.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Each builder below fills one surface pixel by pixel, and BlitScreen takes them over in
// SurfacePtr members while it is constructed, so no pixels are computed again while it runs. A
// draw starts with the full background, which wipes the orb's last position, then lays the
// pictures, labels and orb over it and ends with present. update only adds up the time, from which
// draw works out the orb's place. How a picture blends is settled by how its surface was set up:
// depth, masks, colour key, alpha or palette.
constexpr uint32_t Red = 0xff0000, Green = 0xff00, Blue = 0xff, Alpha = 0xff000000;
constexpr uint32_t Magenta = 0xff00ff;

// The clamp must come before the cast, since converting a float too large or too negative for
// uint8_t is undefined. Fractions are dropped: 20.5 becomes 20.
uint8_t channel(const float value) {
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

// Channels are mixed apart so that none spills into its neighbour. Halfway from 0x1a1440 to
// 0x0f4a52 gives 0x142f49. The top byte stays 0, which makeGlow needs when it puts its alpha
// there.
uint32_t mixColour(const uint32_t a, const uint32_t b, const float t) {
    const auto mix = [&](const int shift) {
        const float from = static_cast<float>((a >> shift) & 0xff);
        const float to = static_cast<float>((b >> shift) & 0xff);
        return static_cast<uint32_t>(channel(from + (to - from) * t)) << shift;
    };
    return mix(16) | mix(8) | mix(0);
}

// Here x counts whole pixels, so this fits 32-bit surfaces only; the 24-bit flower and the 8-bit
// ramp write their own bytes. The caller keeps x and y inside the surface.
void putPixel32(Surface& surface, const int x, const int y, const uint32_t value) {
    reinterpret_cast<uint32_t*>(surface.row(y))[x] = value;
}

Surface* makeBackground() {
    Surface* const surface = createSurface(800, 600, 32, Red, Green, Blue, 0);
    for (int y = 0; y < 600; ++y) {
        // Dividing by 599, the last row's index, lets the bottom row reach the second colour
        // exactly.
        const uint32_t colour = mixColour(0x1a1440, 0x0f4a52, static_cast<float>(y) / 599.0f);
        for (int x = 0; x < 800; ++x)
            putPixel32(*surface, x, y, colour);
    }
    return surface;
}

// Opaque: a woven leaf pattern in the screen's own format (a straight row copy).
Surface* makeLeafTile() {
    Surface* const surface = createSurface(160, 120, 32, Red, Green, Blue, 0);
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 160; ++x) {
            // The product stays within -1 to 1, so 0.5 + 0.5 * wave stays within 0 to 1 for
            // mixColour.
            const float wave =
                std::sin(static_cast<float>(x) * 0.15f) * std::cos(static_cast<float>(y) * 0.2f);
            putPixel32(*surface, x, y, mixColour(0x2f5d2a, 0x9acd5a, 0.5f + 0.5f * wave));
        }
    }
    return surface;
}

// Colour key: a five-petalled flower on magenta, 24 bits per pixel.
Surface* makeKeyedFlower() {
    Surface* const surface = createSurface(120, 120, 24, Red, Green, Blue, 0);
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 120; ++x) {
            const float dx = static_cast<float>(x) - 60.0f, dy = static_cast<float>(y) - 60.0f;
            const float radius = std::sqrt(dx * dx + dy * dy);
            // The edge swings five times a turn between 24 and 56 pixels from the centre: always
            // outside the 12-pixel heart and inside the 60-pixel half width, so no petal is cut
            // off.
            const float petal = 40.0f + 16.0f * std::cos(5.0f * std::atan2(dy, dx));
            // Pixels outside the flower keep the key colour. The flower itself cannot match it by
            // accident, as its red never reaches 0xff.
            uint32_t colour = Magenta;
            if (radius < 12.0f)
                colour = 0xf4ce83;
            else if (radius < petal)
                colour = mixColour(0xe86fa8, 0x7a2a6e, radius / petal);
            // Three bytes a pixel, lowest colour byte first, so blue comes before green and red.
            uint8_t* const pixel = surface->row(y) + x * 3;
            pixel[0] = static_cast<uint8_t>(colour);
            pixel[1] = static_cast<uint8_t>(colour >> 8);
            pixel[2] = static_cast<uint8_t>(colour >> 16);
        }
    }
    surface->setColorKey(Magenta, true);
    return surface;
}

// Surface alpha: a square gold pane without an alpha channel.
Surface* makeGoldPane() {
    Surface* const surface = createSurface(100, 100, 32, Red, Green, Blue, 0);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const float dx = static_cast<float>(x) - 50.0f, dy = static_cast<float>(y) - 50.0f;
            // The far corner lies about 70.7 pixels out, slightly over 70, so the ratio is held at
            // 1.
            const float radius = std::min(std::sqrt(dx * dx + dy * dy) / 70.0f, 1.0f);
            putPixel32(*surface, x, y, mixColour(0xfff0c0, 0x8a5a0b, radius));
        }
    }
    return surface;
}

// Per-pixel alpha: a soft glow fading out to its edge.
Surface* makeGlow(const uint32_t colour, const int size) {
    Surface* const surface = createSurface(size, size, 32, Red, Green, Blue, Alpha);
    const float half = static_cast<float>(size) / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The half pixel measures from pixel centres and keeps the glow symmetric: at size 120
            // the offsets run from -59.5 to 59.5.
            const float dx = static_cast<float>(x) + 0.5f - half, dy = static_cast<float>(y) + 0.5f - half;
            const float radius = std::min(std::sqrt(dx * dx + dy * dy) / half, 1.0f);
            // Squaring softens the fade: halfway out the alpha is 63, not 127. Without the limit
            // of 1 on radius the square would grow again beyond the rim and light up the corners.
            const float glow = (1.0f - radius) * (1.0f - radius);
            const uint32_t core = mixColour(0xffffff, colour, std::min(radius * 2.5f, 1.0f));
            putPixel32(*surface, x, y, (static_cast<uint32_t>(channel(glow * 255.0f)) << 24) | core);
        }
    }
    return surface;
}

// Paletted: an 8-bit sunset ramp, drawn through the colour table.
Surface* makePalettedRamp() {
    Surface* const surface = createSurface(160, 40, 8, 0, 0, 0, 0);
    PaletteEntry* const colours = surface->format.palette->colors.get();
    for (int i = 0; i < 256; ++i) {
        const uint32_t colour = mixColour(0x2a1b5e, 0xf29e4c, static_cast<float>(i) / 255.0f);
        colours[i] = {static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
                      static_cast<uint8_t>(colour), 0};
    }
    for (int y = 0; y < 40; ++y) {
        // Multiplying before dividing keeps the integer ramp: column 80 gets index 128 and column
        // 159 gets 255. The other order would give 0 up to the last column.
        for (int x = 0; x < 160; ++x)
            surface->row(y)[x] = static_cast<uint8_t>(x * 255 / 159);
    }
    return surface;
}

class BlitScreen : public AppState {
  public:
    explicit BlitScreen(ScreenHost& host) : AppState(host) {}

    void draw() override {
        Surface* const screen = screenSurface();
        if (!screen)
            return;
        blitAt(*background, *screen, 0, 0);
        for (int i = 0; i < 4; ++i) {
            blitAt(*leafTile, *screen, 40, 40 + i * 130);
            blitAt(*flower, *screen, 240, 40 + i * 130);
        }
        drawAlphaRow(*screen);
        blitAt(*ramp, *screen, 560, 540);
        drawLabels(*screen);
        const float angle = elapsed * 1.2f;
        // The orb's corner stays within 80 to 580 across and 50 to 450 down, so the 140-pixel
        // picture never leaves the 800 by 600 screen.
        blitAt(*orb, *screen, 330 + static_cast<int>(std::cos(angle) * 250.0f),
               250 + static_cast<int>(std::sin(angle) * 200.0f));
        present();
    }

    bool update(const float timeStep) override {
        elapsed += timeStep;
        return true;
    }

    bool handleEvent(const Event& event) override { return alwaysTrue(event); }

  private:
    void drawLabels(Surface& screen) const {
        if (!host.uiFont())
            return;
        const Font& font = *host.uiFont();
        font.drawText(screen, 40, 12, "Opaque copy");
        font.drawText(screen, 240, 12, "Colour key");
        font.drawText(screen, 420, 12, "Surface alpha");
        font.drawText(screen, 580, 12, "Per-pixel alpha");
        font.drawText(screen, 560, 515, "Paletted");
    }

    void drawAlphaRow(Surface& screen) {
        static constexpr std::array<uint8_t, 4> alphas = {48, 112, 176, 240};
        for (size_t i = 0; i < alphas.size(); ++i) {
            // One pane serves all four rows, so its alpha must be set just before each blit.
            goldPane->setAlpha(alphas[i], true);
            blitAt(*goldPane, screen, 420, 40 + static_cast<int>(i) * 130);
            blitAt(*glows[i], screen, 560, 30 + static_cast<int>(i) * 130);
        }
    }

    SurfacePtr background{makeBackground()};
    SurfacePtr leafTile{makeLeafTile()};
    SurfacePtr flower{makeKeyedFlower()};
    SurfacePtr goldPane{makeGoldPane()};
    SurfacePtr ramp{makePalettedRamp()};
    SurfacePtr orb{makeGlow(0x7fe0d0, 140)};
    // As many glows as drawAlphaRow has alphas, because one index runs over both.
    std::array<SurfacePtr, 4> glows{SurfacePtr(makeGlow(0xf4ce83, 120)), SurfacePtr(makeGlow(0x9acd5a, 120)),
                                    SurfacePtr(makeGlow(0xe86fa8, 120)), SurfacePtr(makeGlow(0x6fa8e8, 120))};
    float elapsed = 0.0f;
};

} // namespace

std::unique_ptr<AppState> makeBlitScreen(GameRoot& root, std::span<const char* const>) {
    App& app = root.app();
    return std::make_unique<BlitScreen>(app);
}
