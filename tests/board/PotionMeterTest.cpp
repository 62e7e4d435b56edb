/*
 * Checks the potion meter by setting its level, rate and freeze time directly, then running
 * updates or draws and reading pixels, sparkles and flags. Its pictures are replaced by flat
 * colours and a column whose rows are numbered, so one pixel tells which layer and which row was
 * drawn. The scene and the screen are painted differently, which shows whether a place was
 * restored from the scene or left alone. Lamp and warning tests run many short frames, because
 * those effects depend on the time that has passed.
 */
#include "WidgetFixture.h"
#include "board/GgPMeterObj.h"

#include "app/Particles.h"

namespace {

constexpr uint32_t Scene = 0x102030, Screen = 0x405060, Plate = 0xe0e0e0, Rim = 0xa07030;

// A column picture whose blue tells the row it came from.
std::unique_ptr<Image> rowNumberedColumn() {
    // The row number fits into the blue byte, as 86 is the highest, and leaves the green marker
    // alone: row 74 becomes 0x00ff4a.
    auto picture = std::make_unique<Image>(33, 87, false);
    for (int row = 0; row < 87; ++row) {
        Rect line = makeRect(0, row, 33, 1);
        picture->surface->fillRect(&line, 0x00ff00u | static_cast<uint32_t>(row));
    }
    return picture;
}

class PotionMeter : public WidgetScreen {
  protected:
    void SetUp() override {
        WidgetScreen::SetUp();
        match->setObject(SlotPotionMeter, std::make_unique<GgPMeterObj>(*match));
        // The match owns the meter; this is a borrowed pointer into its slot.
        meter = match->objectAs<GgPMeterObj>(SlotPotionMeter);
        meter->column = rowNumberedColumn();
        meter->plate = solidPicture(33, 9, Plate);
        meter->top = solidPicture(33, 10, Rim);
        paintSceneAndScreen(Scene, Screen);
    }

    // The column's row on the screen at this height, or the colour there.
    uint32_t at(const int y) const { return pixelOf(*screen(), 750, y); }
    static uint32_t columnRow(const int row) { return 0x00ff00u | static_cast<uint32_t>(row); }

    // The app may have no particle pools yet, which counts as no sparkles.
    int sparkles() const { return app.particlePools() ? app.particlePools()->sparkles().count : 0; }

    GgPMeterObj* meter = nullptr;
};

TEST_F(PotionMeter, HeightsCountFromTheBottomWithSevenPixelsOfBottomOnceAboveZero) {
    // The cases fit 362 pixels times the level, cut to a whole number, plus 7 once that is above
    // zero: 0.002 gives 0, 0.003 gives 1 + 7 = 8 and 0.5 gives 181 + 7 = 188.
    const std::pair<float, int> cases[] = {{0.0f, 0}, {0.002f, 0}, {0.003f, 8}, {0.5f, 188}, {1.0f, 369}};
    for (const auto& [level, height] : cases)
        EXPECT_EQ(GgPMeterObj::heightOf(level), height) << level;
}

// Half full: 188 pixels from row 512 up, drawn as the bottom segment and two repeats of the middle.
TEST_F(PotionMeter, RisingColumnIsDrawnFromItsSegmentsWithTheSurfaceOnTop) {
    meter->level = 0.5f;
    meter->drawOverlay();
    // In the bottom segment the picture row is the screen row less 426, and each repeat above
    // moves that by 77: 360 - 349 = 11 and 340 - 272 = 68.
    EXPECT_EQ(at(500), columnRow(74));
    EXPECT_EQ(at(360), columnRow(11));
    EXPECT_EQ(at(340), columnRow(68));
    EXPECT_EQ(at(326), Plate);
    EXPECT_EQ(at(318), Screen);
    EXPECT_EQ(at(150), Rim);

    meter->level = 1.0f; // up to row 144, the top of the vial
    meter->drawOverlay();
    EXPECT_EQ(pixelOf(*screen(), 750, 143), Screen);
    EXPECT_EQ(at(200), columnRow(5));
}

TEST_F(PotionMeter, FallingColumnGivesItsTopBackToTheSceneAndAnEmptyVialHasNoSurface) {
    // The higher column has to be drawn first, because the next draw is about clearing what it
    // left behind.
    meter->level = 0.5f;
    meter->drawOverlay();
    meter->level = 0.25f; // 97 pixels: the scene from row 320 down to 414, the surface at 411
    meter->drawOverlay();
    EXPECT_EQ(at(330), Scene);
    EXPECT_EQ(at(412), Plate);
    EXPECT_EQ(at(430), columnRow(1 + 3));
    meter->level = 0.0f;
    meter->drawOverlay();
    EXPECT_EQ(at(505), Scene);
    EXPECT_EQ(at(509), Scene); // and no surface at the bottom
}

TEST_F(PotionMeter, ALevelMovesByItsRateUnlessFrozenWhileDraining) {
    // A positive rate drains and a negative one fills. The step of one second makes the change
    // equal to the rate.
    struct Case {
        float freeze, rate, start, after;
    };
    const Case cases[] = {
        {-1.0f, 0.1f, 0.5f, 0.4f},  // drains
        {-1.0f, -0.2f, 0.5f, 0.7f}, // fills
        {2.0f, 0.1f, 0.5f, 0.5f},   // frozen
        {2.0f, -0.2f, 0.5f, 0.7f},  // rises even while frozen
        {-1.0f, 1.0f, 0.5f, 0.0f},  // never below empty
        {-1.0f, -1.0f, 0.5f, 1.0f}, // nor above full
    };
    for (const Case& c : cases) {
        // All three fields are set again for each case, since an update changes the level and runs
        // the freeze time down.
        meter->freezeTime = c.freeze;
        meter->rate = c.rate;
        meter->level = c.start;
        meter->update(1.0f);
        EXPECT_NEAR(meter->level, c.after, 1e-5) << c.freeze << " " << c.rate;
    }
}

TEST_F(PotionMeter, AFrozenPotionThrowsAnIceSparkleEveryThirdOfASecond) {
    meter->freezeTime = 5.0f;
    meter->rate = 0.1f;
    meter->level = 0.5f;
    const int before = sparkles();
    // A hundred frames make one second, which has room for three thirds and takes the freeze time
    // from 5 to 4.
    for (int frame = 0; frame < 100; ++frame)
        meter->update(0.01f);
    EXPECT_EQ(sparkles() - before, 3);
    EXPECT_NEAR(meter->freezeTime, 4.0f, 1e-4);
}

TEST_F(PotionMeter, LowPotionWarnsOnceADipAndBlinksWhileLow) {
    uint8_t storyFlag = 0;
    meter->lowPotionFlag = &storyFlag;
    meter->warningEnabled = 1;
    // The warning needs something in the imp's slot; a placeholder is enough.
    match->setObject(SlotImp, std::make_unique<PlaceHolder>());
    meter->level = 0.15f;
    int toggles = 0;
    uint8_t lamps = meter->lampsOn;
    for (int frame = 0; frame < 200; ++frame) { // 2 s below 0.2
        meter->update(0.01f);
        // Changes are counted frame by frame, because the final state alone would not show how
        // often the lamps switched.
        toggles += meter->lampsOn != lamps;
        lamps = meter->lampsOn;
    }
    EXPECT_EQ(meter->warned, 1);
    EXPECT_EQ(storyFlag, 1);
    EXPECT_EQ(toggles, 3);

    // Back above 0.2 the lamps go dark within half a second and the next dip warns again.
    meter->level = 0.5f;
    meter->update(0.01f);
    EXPECT_EQ(meter->warned, 0);
    // 52 frames are 0.52 seconds, just past the half second at which the lamps change.
    for (int frame = 0; frame < 52; ++frame)
        meter->update(0.01f);
    EXPECT_EQ(meter->lampsOn, 0);
    // Cleared by hand, so that only a new warning can set it again.
    storyFlag = 0;
    meter->level = 0.1f;
    meter->update(0.01f);
    EXPECT_EQ(storyFlag, 1);
}

TEST_F(PotionMeter, WithoutTheImpTheLampsBlinkButNoOneWarns) {
    match->setObject(SlotImp, nullptr);
    uint8_t storyFlag = 0;
    meter->lowPotionFlag = &storyFlag;
    meter->warningEnabled = 1;
    meter->level = 0.1f;
    for (int frame = 0; frame < 60; ++frame)
        meter->update(0.01f);
    EXPECT_EQ(meter->lampsOn, 1);
    EXPECT_EQ(meter->warned, 0);
    EXPECT_EQ(storyFlag, 0);
    // Switching the warning off also puts the lamps out, although the level is still low.
    meter->warningEnabled = 0;
    for (int frame = 0; frame < 52; ++frame)
        meter->update(0.01f);
    EXPECT_EQ(meter->lampsOn, 0);
}

TEST_F(PotionMeter, LitLampsGoOnTheScreenAndUnlitOnesComeBackFromTheScene) {
    meter->upperLamp = solidPicture(44, 44, 0xffff00);
    meter->lowerLamp = solidPicture(39, 39, 0xffff00);
    meter->lampsOn = 1;
    // The lamps are drawn on a change, so the dirty mark has to be set along with the state.
    meter->lampsDirty = 1;
    frame(0.0f);
    EXPECT_EQ(pixelOf(*screen(), 750, 100), 0xffff00u);
    EXPECT_EQ(pixelOf(*screen(), 750, 540), 0xffff00u);
    meter->lampsOn = 0;
    meter->lampsDirty = 1;
    frame(0.0f);
    EXPECT_EQ(pixelOf(*screen(), 750, 100), Scene);
    EXPECT_EQ(pixelOf(*screen(), 750, 540), Scene);
}

} // namespace
