// The App's overlays over a live scene: the cursor and its click animation, sparkles trailing the
// pointer, "+5" labels and ice chunks on a click, a counter of clicks beside the cursor, the two PairPaws
// cursor variants, and every pixel effect applied to a piece of the game screen picture, one after another,
// closing with the screen fading out and in. A right click swaps the arrow and the wand; Esc ends. The
// sound screen is the same scene with the sound tour playing and naming what it plays.
#include "engine/Blit.h"
#include "engine/Effects.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/Window.h"
#include "main/GameRoot.h"
#include "tools/ggdev/DevScreens.h"
#include "tools/ggdev/SoundTour.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

namespace {

// Runs a looping show in which elapsed time picks an entry of Effects and each draw rebuilds the
// whole picture. update advances the clock and the tour, draw composes the scene for that moment
// and has the host add its overlays, and handleEvent turns pointer input into those overlays.
// Effects change a new copy of the sample piece each time, so none builds on an earlier result.
// The fade entry is the exception: the screen runs it itself, once per step. Both make functions
// build the same class, with or without a SoundTour.
constexpr int PieceW = 320, PieceH = 200;
// The picture covers x 40 to 359 and the result 440 to 759, which leaves a gap of 80 pixels.
constexpr int OriginalX = 40, ResultX = 440, PieceY = 160;
constexpr float SecondsPerEffect = 1.6f;
constexpr int FadeMs = 500;
constexpr uint8_t EscapeKey = 0x1B;

// A soft round glow with alpha falling to its edge, the source of the blended effects.
Surface* makeGlow(const int size) {
    // The last mask gives the glow an alpha channel in its top byte; copyArea passes 0 there. The
    // caller owns the surface.
    Surface* const surface = createSurface(size, size, 32, 0xff0000, 0xff00, 0xff, 0xff000000);
    const float half = static_cast<float>(size) / 2.0f;
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(surface->row(y));
        for (int x = 0; x < size; ++x) {
            // Measuring from pixel centres keeps the glow symmetric: at size 120, x 59 and 60 lie
            // at -0.5 and 0.5.
            const float dx = static_cast<float>(x) + 0.5f - half, dy = static_cast<float>(y) + 0.5f - half;
            // Corners lie beyond the radius, at about 1.4 times half, and would give -0.4; the
            // clamp keeps the conversion to unsigned below valid.
            const float fall = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy) / half);
            const auto level = static_cast<uint32_t>(fall * 255.0f);
            // The colour is already scaled by the level, so added light also fades out at the
            // edge. Level 255 gives red 255, green 191 and blue 85.
            const uint32_t warm = (level << 16) | ((level * 3 / 4) << 8) | (level / 3);
            row[x] = (level << 24) | warm;
        }
    }
    return surface;
}

// Returns a new 32-bit surface that the caller must own; the callers here put it in a SurfacePtr
// at once.
Surface* copyArea(Surface& from, const int x, const int y, const int w, const int h) {
    Surface* const piece = createSurface(w, h, 32, 0xff0000, 0xff00, 0xff, 0);
    Rect area = makeRect(x, y, w, h);
    blitSurface(from, &area, *piece, nullptr);
    return piece;
}

// Borrowed for a single apply call. The piece is the one surface an effect may change.
struct Scene {
    Surface& piece;
    const Surface& glow;
    const Surface& sparkles;
    float time; // seconds into this effect
};

// An entry without `apply` is the screen fade, which the screen runs itself.
struct EffectShow {
    const char* name;
    // A plain function pointer, so the lambdas cannot capture; whatever an effect needs must come
    // through Scene.
    void (*apply)(const Scene& scene);
};

// The 120-pixel glow swings about x 100, from roughly -20 to 220, and so passes both side edges of
// the piece. Both extremes fall within the 1.6 seconds of an effect, at about 0.5 and 1.6.
int glowX(const Scene& s) {
    return static_cast<int>(std::sin(s.time * 3.0f) * 120.0f) + PieceW / 2 - s.glow.w / 2;
}

// Shown in this order and then from the start again. With 18 entries a round takes 28.8 seconds.
constexpr EffectShow Effects[] = {
    {"blitAdditive", [](const Scene& s) { blitAdditive(s.glow, s.piece, glowX(s), 40); }},
    {"blitAdditiveDoubled", [](const Scene& s) { blitAdditiveDoubled(s.glow, s.piece, glowX(s), 40); }},
    {"blitAdditiveScaled 96", [](const Scene& s) { blitAdditiveScaled(s.glow, s.piece, glowX(s), 40, 96); }},
    {"blitAdditiveLeftHalf", [](const Scene& s) { blitAdditiveLeftHalf(s.glow, s.piece, 40); }},
    {"blitAdditiveRightHalf", [](const Scene& s) { blitAdditiveRightHalf(s.glow, s.piece, 40); }},
    {"blitAdditiveRun: 14 sparkle frames",
     [](const Scene& s) {
         // The last pass, k = 13, draws at x 296 with 2548 as its final argument.
         for (int k = 0; k < 14; ++k)
             blitAdditiveRun(s.sparkles, s.piece, 10 + k * 22, 90, 196 * k);
     }},
    {"blitAlphaFaded",
     [](const Scene& s) {
         // Swings between 1 and 255 from a start at 128, so it stays within a byte.
         const int alpha = static_cast<int>(128.0f + 127.0f * std::sin(s.time * 4.0f));
         blitAlphaFaded(s.glow, s.piece, glowX(s), 40, alpha);
     }},
    {"blitSepiaOverlay", [](const Scene& s) { blitSepiaOverlay(s.glow, s.piece, glowX(s), 40); }},
    {"blitGreyOverlay", [](const Scene& s) { blitGreyOverlay(s.glow, s.piece, glowX(s), 40); }},
    {"blendOnto", [](const Scene& s) { blendOnto(s.piece, s.glow); }},
    {"greyOutDimmed 160", [](const Scene& s) { greyOutDimmed(s.piece, 160); }},
    {"greyOut", [](const Scene& s) { greyOut(s.piece); }},
    {"dimForDialog", [](const Scene& s) { dimForDialog(s.piece); }},
    {"shiftHue", [](const Scene& s) { shiftHue(s.piece, static_cast<int>(s.time * 100.0f) % 240); }},
    {"frostSurface", [](const Scene& s) { frostSurface(s.piece); }},
    {"greyOutBright", [](const Scene& s) { greyOutBright(s.piece); }},
    {"scaleSurface",
     [](const Scene& s) {
         // Ranges from 0.4 to 1.0, so the scaled picture never outgrows the piece.
         const float factor = 0.4f + 0.3f * (1.0f + std::sin(s.time * 3.0f));
         // The piece is both source and target, so its pixels are saved before the fill below
         // wipes them.
         const SurfacePtr copy(copyArea(s.piece, 0, 0, PieceW, PieceH));
         const SurfacePtr scaled = scaleSurface(*copy, factor, factor);
         // Without this the full-size picture would still show around the smaller one. If scaling
         // gives nothing, the cleared piece is what remains.
         s.piece.fillRect(nullptr, 0);
         if (scaled) {
             scaled->setAlpha(255, false);
             Rect place = makeRect(0, 0, 0, 0);
             blitSurface(*scaled, nullptr, s.piece, &place);
         }
     }},
    {"fadeScreen: out and in", nullptr},
};

class OverlaysScreen : public AppState {
  public:
    // The pair of paws is the App's own, not a screen's to ask for.
    OverlaysScreen(App& app, std::unique_ptr<SoundTour> tour)
        : AppState(app), app(app), tour(std::move(tour)) {
        Surface& menu = *background.surface;
        // The sample is cut 40 pixels in from the right edge: x 440 for a picture 800 wide. A
        // picture too small for it is replaced by a glow, so there is still something to apply the
        // effects to.
        if (menu.w >= PieceW && menu.h >= PieceH)
            original.reset(copyArea(menu, menu.w - PieceW - 40, 0, PieceW, PieceH));
        else
            original.reset(makeGlow(PieceW));
        app.createPairPawsCursors();
        app.setPairPawsPosition(0, {40, 470});
        app.setPairPawsPosition(1, {100, 470});
    }
    // Pairs with the creation in the constructor, so the paws last just as long as this screen.
    ~OverlaysScreen() override { app.destroyPairPawsCursors(); }

    void draw() override {
        Surface* const screen = screenSurface();
        if (!screen)
            return;
        // At 4.0 seconds the step is 2, the third entry; at 30.0 it is 18, which wraps to the
        // first. The step itself keeps counting across rounds.
        const auto step = static_cast<size_t>(elapsed / SecondsPerEffect);
        const EffectShow& effect = Effects[step % std::size(Effects)];
        compose(*screen, effect);
        // draw comes here on many frames of the same step, and without the check each would start
        // another fade. Comparing steps rather than indexes lets the fade run again next round, at
        // step 35 after 17.
        if (!effect.apply && step != fadedStep) {
            fadedStep = step;
            fadeOutAndIn(*screen, effect);
        }
        host.drawOverlaysAndPresent();
    }

    bool update(const float timeStep) override {
        elapsed += timeStep;
        if (tour)
            tour->update(timeStep);
        // Set anew on each update so that the label follows the pointer; nothing is set before the
        // first click.
        if (clicks > 0)
            host.setCounterLabel(clicks, mousePosition.x + 18, mousePosition.y + 11);
        return true;
    }

    bool handleEvent(const Event& event) override {
        // False is the answer that ends the screen; other events return true, even unused ones.
        if (event.type == KeyDown && event.key.key == EscapeKey)
            return false;
        if (event.type == MouseMotion)
            trailSparkle(event.motion.x, event.motion.y);
        if (event.type == MouseButtonDown && event.button.button == ButtonLeft)
            burst();
        if (event.type == MouseButtonDown && event.button.button == ButtonRight)
            host.swapCursors();
        return true;
    }

  private:
    void compose(Surface& screen, const EffectShow& effect) const {
        Rect origin = makeRect(0, 0, 0, 0);
        blitSurface(*background.surface, nullptr, screen, &origin);
        // Dimmed before the pieces and labels go on, so that only the backdrop darkens.
        dimForDialog(screen);
        blitAt(*original, screen, OriginalX, PieceY);
        // Effects work in place, so they get a copy and the original stays intact for the next
        // frame. For the fade entry the copy is shown unchanged.
        const SurfacePtr result(copyArea(*original, 0, 0, PieceW, PieceH));
        if (effect.apply)
            effect.apply({*result, *glow, *sparkles.surface, std::fmod(elapsed, SecondsPerEffect)});
        blitAt(*result, screen, ResultX, PieceY);
        drawLabels(screen, effect.name);
    }

    // Out to black, which also lowers and stops the music, and back in to the same scene.
    void fadeOutAndIn(Surface& screen, const EffectShow& effect) {
        // draw has composed this frame but not yet presented it, so it is shown before the fade
        // begins.
        present();
        host.fadeTransition(true, FadeMs);
        // The clock does not advance during the fade, so this composes the same scene for the way
        // back in.
        compose(screen, effect);
        host.fadeTransition(false, FadeMs);
        if (tour)
            tour->resumeSong();
    }

    void drawLabels(Surface& screen, const char* effect) const {
        // Without a font the scene is drawn with no labels.
        if (!host.uiFont())
            return;
        const Font& font = *host.uiFont();
        font.drawTextCentred(screen, 40,
                             tour ? "Sounds, overlays and pixel effects" : "Overlays and pixel effects");
        if (tour) {
            font.drawTextCentred(screen, 75, tour->heading().c_str());
            font.drawTextCentred(screen, 100, tour->playing().c_str());
        }
        font.drawText(screen, OriginalX, PieceY - 30, "Picture");
        font.drawText(screen, ResultX, PieceY - 30, effect);
        font.drawText(screen, 40, 430, "PairPaws cursors: bright grey and frosted");
        font.drawText(screen, 40, 540, "Move: sparkles.  Left click: +5, ice, counter.  Right click: wand.");
    }

    void trailSparkle(const int x, const int y) {
        // A remainder of 0 gives -25 and one of 50 gives 25, so the drift is centred on zero.
        const int dx = gameRand() % 51 - 25, dy = gameRand() % 51 - 25;
        host.spawnSparkle(x - 7, y - 7, dx, dy, 1.0f);
    }

    void burst() {
        ++clicks;
        // The same position that update sets the counter beside. All six chunks start from this
        // one point.
        const Point at = mousePosition;
        host.spawnPlusFive(at.x - 11, at.y - 20);
        for (int i = 0; i < 6; ++i)
            host.spawnIceChunk(static_cast<float>(at.x), static_cast<float>(at.y));
    }

    Image background{"data\\gamescreen.bmp"};
    Image sparkles{"data\\particles.bmp"};
    SurfacePtr glow{makeGlow(120)};
    // Filled in the constructor's body, once the background has been loaded.
    SurfacePtr original;
    App& app;
    std::unique_ptr<SoundTour> tour;
    float elapsed = 0.0f;
    // Matches no real step, so the first fade is not skipped.
    size_t fadedStep = SIZE_MAX;
    int clicks = 0;
};

} // namespace

std::unique_ptr<AppState> makeOverlaysScreen(GameRoot& root, const std::span<const char* const> args) {
    App& app = root.app();
    if (!args.empty())
        return nullptr;
    return std::make_unique<OverlaysScreen>(app, nullptr);
}

std::unique_ptr<AppState> makeSoundScreen(GameRoot& root, const std::span<const char* const> args) {
    App& app = root.app();
    // Made before the screen, so unfit arguments are refused before any cursors are created.
    std::unique_ptr<SoundTour> tour = SoundTour::fromArguments(app.soundBank(), args);
    if (!tour)
        return nullptr;
    return std::make_unique<OverlaysScreen>(app, std::move(tour));
}
