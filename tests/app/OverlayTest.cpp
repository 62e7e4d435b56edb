/*
 * Puts the mouse cursors, the counter label and the particles on top of a painted scene and checks
 * that the scene comes back byte for byte after each present. The main fixture installs a screen
 * whose present copies the pixels, so a test can compare the surface before, during and after one
 * drawOverlaysAndPresent. Other tests pin the rectangles that collectOverlayRects reports; each
 * collection moves the state on, so the number of calls matters. A second fixture runs the
 * particle pools without an App, in the order move, save, draw, restoreAndRetire.
 */
#include "TestClockFromTheStart.h"
#include "app/App.h"
#include "app/Cursors.h"
#include "app/Particles.h"
#include "engine/Window.h"
#include "ui/GgFrame.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int ScreenW = 800, ScreenH = 600;

// Opaque pictures made in code, so every overlay really changes what it covers.
std::unique_ptr<Image> makeFilled(const int w, const int h, const uint32_t argb, const bool alpha) {
    auto image = std::make_unique<Image>(w, h, alpha);
    image->surface->fillRect(nullptr, argb);
    return image;
}

// The tests below find a sparkle to be 14 by 14 pixels, so 196 rows have room for 14 such pictures
// one above the other.
ParticlePictures makeParticlePictures() {
    ParticlePictures pictures;
    pictures.sparkles = makeFilled(14, 196, 0x00404040, false);
    pictures.plusFive = makeFilled(23, 17, 0xffffe080, true);
    const int sizes[4][2] = {{17, 16}, {11, 7}, {9, 14}, {5, 6}};
    for (int i = 0; i < 4; ++i)
        pictures.ice[i] = makeFilled(sizes[i][0], sizes[i][1], 0xffc0e0ff, true);
    return pictures;
}

// Draws 0, 1, 2, ... so that the test's generator gives every ice picture in turn.
int countingDraw() {
    // The count lives as long as the process and carries on from test to test, so no test may
    // expect a particular ice picture to come first.
    static int next = 0;
    return next++;
}

// Glyphs '!' to '9', each a 3 pixel wide block of white ink between markers.
std::unique_ptr<Font> blockFont() {
    // 25 glyphs of 3 pixels, each after a 1 pixel marker column, plus one closing marker: 1 + 25 *
    // 4 = 101 pixels wide.
    constexpr int Glyphs = '9' - '!' + 1, Height = 8;
    SurfacePtr picture(createSurface(1 + Glyphs * 4, Height, 32, 0xff0000, 0xff00, 0xff, 0xff000000));
    picture->fillRect(nullptr, 0);
    // Runs to g == Glyphs on purpose: the marker at x = 100 closes the last glyph.
    for (int g = 0; g <= Glyphs; ++g)
        reinterpret_cast<uint32_t*>(picture->row(0))[g * 4] = 0xffff00ff;
    // Ink fills rows 2 to 6 only. Row 0 belongs to the markers, and the columns below them stay
    // clear, so neighbouring digits do not run together.
    for (int y = 2; y < Height - 1; ++y)
        for (int x = 0; x < picture->w; ++x)
            if (x % 4 != 0)
                reinterpret_cast<uint32_t*>(picture->row(y))[x] = 0xffffffff;
    return Font::fromSurface(std::move(picture));
}

// The first column from x on in the rows y to y + h that holds white ink in the bytes of a screen.
int firstInkColumn(const std::vector<uint8_t>& bytes, const int x, const int y, const int h) {
    // Columns are the outer loop, so the leftmost ink wins whatever row it is in. The offset takes
    // rows of exactly ScreenW * 4 bytes, and -1 means that no ink was found.
    for (int column = x; column < ScreenW; ++column)
        for (int row = y; row < y + h; ++row) {
            uint32_t pixel;
            std::memcpy(&pixel, bytes.data() + (static_cast<size_t>(row) * ScreenW + column) * 4, 4);
            // The top byte is masked off because only the colour decides what counts as ink.
            if ((pixel & 0xffffff) == 0xffffff)
                return column;
        }
    return -1;
}

// Copies whole rows by pitch, padding included. The result is a snapshot that later drawing on the
// surface does not change.
std::vector<uint8_t> pixelsOf(const Surface& screen) {
    std::vector<uint8_t> bytes(static_cast<size_t>(screen.pitch) * screen.h);
    std::memcpy(bytes.data(), screen.pixels, bytes.size());
    return bytes;
}

// Draws nothing itself, so a difference between the scene and what present saw comes from the
// overlays alone.
class CapturingScreen : public AppState {
  public:
    explicit CapturingScreen(ScreenHost& host) : AppState(host) {}
    void draw() override {}
    bool update(float) override { return true; }
    bool handleEvent(const Event&) override { return true; }
    void present() override {
        // Copied before the hook runs, so seen holds the overlays as they were drawn, whatever
        // duringPresent changes afterwards.
        seen = pixelsOf(*screenSurface());
        ++presents;
        // Calling an empty std::function throws, and most tests set no hook.
        if (duringPresent)
            duringPresent();
    }

    std::function<void()> duringPresent;
    std::vector<uint8_t> seen;
    int presents = 0;
};

class Overlays : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(screenSurface(), nullptr);
        ASSERT_TRUE(app.changeScreen(
            [this](ScreenHost& owner) {
                // The app takes ownership of the screen; the fixture keeps a plain pointer to read
                // seen and presents, valid only while this screen stays in place.
                auto built = std::make_unique<CapturingScreen>(owner);
                screen = built.get();
                return built;
            },
            SuccessorOrder::BuildFirst, FirstUpdate::NextPass));
        app.replaceParticles(std::make_unique<ParticlePools>(makeParticlePictures(), countingDraw));
        // The arrow picture is 340 wide and holds ten frames of 34; the wand has a single frame.
        app.replaceCursors(std::make_unique<Cursors>(std::make_unique<Sprite>(10, *arrowPicture, 34, 40),
                                                     std::make_unique<Sprite>(1, *wandPicture, 28, 38)));
        paintScene();
    }
    // mousePosition is shared by the whole program, so a test's pointer must not stay behind for
    // the next one.
    void TearDown() override { mousePosition = {}; }

    // A scene with a different value in nearly every pixel.
    static void paintScene() {
        Surface& surface = *screenSurface();
        for (int y = 0; y < surface.h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(surface.row(y));
            for (int x = 0; x < surface.w; ++x)
                row[x] =
                    static_cast<uint32_t>((x * 7 + y * 13) & 0xff) << 8 | static_cast<uint32_t>(x & 0xff);
        }
    }

    // Draws, presents and erases the overlays; the scene must come back exactly.
    void expectSceneUntouched(const char* when) {
        SCOPED_TRACE(when);
        const std::vector<uint8_t> scene = pixelsOf(*screenSurface());
        const int presents = screen->presents;
        app.drawOverlaysAndPresent();
        EXPECT_EQ(screen->presents, presents + 1);
        // Without this check the test would also pass when nothing had been drawn at all.
        EXPECT_NE(screen->seen, scene) << "the present saw no overlay";
        EXPECT_TRUE(pixelsOf(*screenSurface()) == scene) << "the overlays left marks in the scene";
        Rect rects[200];
        // Must come before the collection, which writes into the fixed array. A failure leaves
        // only this helper, not the calling test.
        ASSERT_LE(App::MaxOverlayRects, 200);
        const int count = app.collectOverlayRects(rects);
        for (int i = 0; i < count; ++i) {
            EXPECT_GE(rects[i].x, 0);
            EXPECT_GE(rects[i].y, 0);
            EXPECT_LE(rects[i].x + rects[i].w, ScreenW);
            EXPECT_LE(rects[i].y + rects[i].h, ScreenH);
        }
    }

    TestClockFromTheStart clock;
    Display display;
    // Declared before app and so destroyed after it: the pictures outlive the cursor sprites made
    // from them.
    std::unique_ptr<Image> arrowPicture = makeFilled(340, 40, 0xff30ff30, true);
    std::unique_ptr<Image> wandPicture = makeFilled(28, 38, 0xffff3030, true);
    FrameDecorations decorations;
    App app{&display};
    CapturingScreen* screen = nullptr;
};

// Everything placed where it overhangs an edge, so saves, draws and restores are all clipped.
TEST_F(Overlays, DrawingAndErasingLeavesTheSceneUntouched) {
    mousePosition = {790, 1};
    // The label's box is 50 pixels wide, as the rectangle test below shows, so at x = 770 it runs
    // 20 pixels past the right edge.
    app.setCounterLabel(314, 770, 590);
    app.createPairPawsCursors();
    app.setPairPawsPosition(1, {-10, 595});
    app.setCursorDrawMode(1, CursorDrawMode::HalfAlpha);
    app.spawnSparkle(790, 590, 20, 20, 1.0f);
    app.spawnSparkle(5, 5, -25, -25, 2.0f);
    app.spawnSparkle(400, 300, 25, -25, 1.5f);
    app.spawnPlusFive(100, 5);
    app.spawnPlusFive(790, 590);
    // Nine chunks: the four corners, the middles of the four sides and the centre.
    for (const float x : {-3.0f, 400.0f, 796.0f})
        for (const float y : {-4.0f, 300.0f, 597.0f})
            app.spawnIceChunk(x, y);
    expectSceneUntouched("at spawn");
    // Twelve steps of 0.09 make 1.08 seconds, enough for the longest lives here: 1 second for the
    // slowest sparkle, two thirds for a label and about 0.83 for ice.
    for (int frame = 0; frame < 12; ++frame) {
        app.update(0.09f);
        // One click animation is over within 0.4 seconds, as a later test shows, so it is asked
        // for again in each step.
        app.cursorSet().startClickAnimation();
        expectSceneUntouched("while moving");
    }
    EXPECT_EQ(app.particlePools()->sparkles().count, 0);
    EXPECT_EQ(app.particlePools()->labels().count, 0);
    EXPECT_EQ(app.particlePools()->iceChunks().count, 0);
}

TEST_F(Overlays, WandAndHiddenCursorsSaveOnlyWhatTheyCover) {
    mousePosition = {300, 200};
    app.swapCursors();
    EXPECT_EQ(app.wandActive(), 1);
    expectSceneUntouched("wand");
    app.swapCursors();
    app.setCursorDrawMode(0, CursorDrawMode::Hidden);
    // With the cursor hidden, the counter is the only overlay left for the present to see.
    app.setCounterLabel(7, 10, 10);
    expectSceneUntouched("hidden cursor, counter shown");
}

// Two-mice input and the counter may change between the present and the erasing.
TEST_F(Overlays, PointerMovedDuringThePresentStillLeavesTheSceneUntouched) {
    mousePosition = {300, 300};
    app.setCounterLabel(5, 320, 311);
    // Runs between drawing and erasing. The erasing has to go by what was saved when drawing;
    // going by the new position, the hidden mode or the zero counter would leave the old pictures
    // in the scene.
    screen->duringPresent = [this] {
        mousePosition = {500, 100};
        app.setCursorDrawMode(0, CursorDrawMode::Hidden);
        app.setCounterLabel(0, 0, 0);
    };
    expectSceneUntouched("pointer moved while presenting");
}

TEST_F(Overlays, CounterLabelNumbersSitFurtherInTheFewerTheirDigits) {
    app.replaceUiFont(blockFont());
    ASSERT_NE(app.uiFont(), nullptr);
    const struct { int value, inset; } cases[] = {{7, 20}, {42, 15}, {314, 9}};
    for (const auto& c : cases) {
        app.setCounterLabel(c.value, 100, 100);
        app.drawOverlaysAndPresent();
        // The label's x is 100, so the first ink is expected at 120, 115 and 109. Each pass erases
        // its label again, so the cases do not disturb each other.
        EXPECT_EQ(firstInkColumn(screen->seen, 100, 99, 18), 100 + c.inset) << c.value;
    }
}

TEST_F(Overlays, CounterLabelSetToZeroIsErasedOnTheNextPresentOnly) {
    app.setCounterLabel(42, 100, 100);
    Rect rects[200];
    app.drawOverlaysAndPresent();
    // Only the label is counted, not the mouse cursor. Collecting also remembers this box as the
    // previous one for the next call.
    EXPECT_EQ(app.collectOverlayRects(rects), 1);
    app.setCounterLabel(42, 130, 100);
    ASSERT_EQ(app.collectOverlayRects(rects), 1);
    EXPECT_EQ(rects[0].x, 100);
    // Each box is 50 wide: 100 to 150 joined with 130 to 180 gives 100 to 180.
    EXPECT_EQ(rects[0].w, 80); // the old and the new box
    app.setCounterLabel(0, 0, 0);
    // -1 marks a label that is gone but whose old box still has to be reported. The next
    // collection hands out that box and turns the value into 0, after which nothing is reported.
    EXPECT_EQ(app.counterLabel().value, -1);
    EXPECT_EQ(app.collectOverlayRects(rects), 1);
    EXPECT_EQ(app.counterLabel().value, 0);
    EXPECT_EQ(app.collectOverlayRects(rects), 0);
}

TEST_F(Overlays, PairPawsCursorsAreAlwaysAmongTheRectangles) {
    Rect rects[200];
    EXPECT_EQ(app.collectOverlayRects(rects), 0);
    app.createPairPawsCursors();
    EXPECT_EQ(app.pairPawsPosition(0).x, 200);
    EXPECT_EQ(app.pairPawsPosition(1).x, 600);
    // Both are reported although neither has been drawn yet.
    EXPECT_EQ(app.collectOverlayRects(rects), 2);
    app.destroyPairPawsCursors();
    EXPECT_EQ(app.collectOverlayRects(rects), 0);
}

TEST_F(Overlays, LeftClickPlaysTheCursorsClickAnimationOnce) {
    Event click;
    click.type = MouseButtonDown;
    click.button = {ButtonLeft, 1, 0, 0};
    EXPECT_TRUE(app.handleEvent(click));
    int framesSeen = 0;
    // Twenty steps of 0.02 cover 0.4 seconds. The highest frame seen must be 9, the last of the
    // arrow's ten, and the cursor must be back at frame 0 by the end.
    for (int i = 0; i < 20; ++i) {
        app.update(0.02f);
        framesSeen = std::max(framesSeen, app.cursorSet().shown().current);
    }
    EXPECT_EQ(framesSeen, 9);
    EXPECT_EQ(app.cursorSet().shown().current, 0);
}

// The pools on their own, over an in-memory screen.
class ParticlePoolsTest : public testing::Test {
  protected:
    SurfacePtr screen{createSurface(ScreenW, ScreenH, 32, 0xff0000, 0xff00, 0xff, 0)};
    ParticlePools pools{makeParticlePictures(), countingDraw};

    // One full turn. Saving must come before drawing, or the pools would put back their own
    // pictures; finished particles leave the pools only in the last step.
    void frame(const float t) {
        pools.move(t);
        pools.save(*screen);
        pools.draw(*screen);
        pools.restoreAndRetire(*screen);
    }
};

TEST_F(ParticlePoolsTest, SparkleBeyondAFullPoolIsDroppedUntilOneFinishes) {
    // The last argument is the speed of life. After 0.3 seconds the first sparkle has reached 4.0
    // * 0.3 = 1.2, past its end at 1, while the other 79 stand at 0.3.
    for (int i = 0; i < 80; ++i)
        pools.spawnSparkle(10, 10, 25, 25, i == 0 ? 4.0f : 1.0f);
    pools.spawnSparkle(10, 10, 25, 25, 1.0f);
    EXPECT_EQ(pools.sparkles().count, 80);
    frame(0.3f);
    EXPECT_EQ(pools.sparkles().count, 79);
    pools.spawnSparkle(10, 10, 25, 25, 1.0f);
    EXPECT_EQ(pools.sparkles().count, 80);
}

TEST_F(ParticlePoolsTest, SparkleNearTheCornerStaysWholeOnTheScreen) {
    pools.spawnSparkle(790, 590, 20, 20, 1.0f);
    for (int i = 0; i < 4; ++i) {
        frame(0.2f);
        const Sparkle& sparkle = *pools.sparkles().live[0];
        // The wanted path runs from 790 to 810, but x is held at 785, where the 14 pixel picture
        // ends at column 798. The four frames reach a life of 0.8, so the sparkle is still live.
        EXPECT_EQ(sparkle.x, 785);
        EXPECT_EQ(sparkle.y, 585);
    }
}

TEST_F(ParticlePoolsTest, LabelRisesTwentyPixelsAndIsGoneAfterTwoThirdsOfASecond) {
    pools.spawnPlusFive(50, 100);
    Rect rects[ParticlePools::MaxRects];
    frame(0.0f);
    ASSERT_EQ(pools.collectRects(rects), 1);
    EXPECT_EQ(rects[0].y, 100);
    frame(0.5f);
    ASSERT_EQ(pools.collectRects(rects), 1);
    // Life runs at 1.5 a second: 0.5 seconds give 0.75, and 0.75 of 20 pixels is 15, so 100
    // becomes 85.
    EXPECT_EQ(rects[0].y, 85);
    // The bottom is still that of the previous place, 100 + 17, because the rectangle covers both
    // places. The last 0.17 seconds then bring life to 1.005 and end the label.
    EXPECT_EQ(rects[0].y + rects[0].h, 117);
    frame(0.17f);
    EXPECT_EQ(pools.labels().count, 0);
}

TEST_F(ParticlePoolsTest, IceLowOnTheScreenInItsSecondHalfIsNotDrawnButStillEnds) {
    pools.spawnIceChunk(400.0f, 595.0f);
    pools.move(0.5f); // life 0.6
    // Taken after the move, so that only save and draw could make a difference.
    const std::vector<uint8_t> before = pixelsOf(*screen);
    pools.save(*screen);
    pools.draw(*screen);
    EXPECT_TRUE(pixelsOf(*screen) == before);
    pools.restoreAndRetire(*screen);
    // Ice lives at 1.2 a second, so another 0.35 seconds add 0.42 to the 0.6 and pass 1.
    frame(0.35f);
    EXPECT_EQ(pools.iceChunks().count, 0);
}

TEST_F(ParticlePoolsTest, SparkleRectangleJoinsThePreviousAndCurrentPlaces) {
    pools.spawnSparkle(100, 200, 40, -20, 1.0f);
    // Half a life covers half the way (40, -20), so the sparkle goes from (100, 200) to (120,
    // 190). Both 14 pixel squares together span 34 by 24.
    frame(0.5f);
    Rect rects[ParticlePools::MaxRects];
    ASSERT_EQ(pools.collectRects(rects), 1);
    EXPECT_EQ(rects[0].x, 100);
    EXPECT_EQ(rects[0].y, 190);
    EXPECT_EQ(rects[0].w, 34);
    EXPECT_EQ(rects[0].h, 24);
    ASSERT_EQ(pools.collectRects(rects), 1);
    // The first collection made the current place the previous one too, so only a single picture's
    // width is left.
    EXPECT_EQ(rects[0].w, 14);
}

} // namespace
