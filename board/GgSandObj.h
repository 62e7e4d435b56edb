// The sand glass: it fades in, fills, and then runs out at a set rate; the bonus round's timer, and in
// the duel a still glass.
#pragma once

#include "board/GgObject.h"
#include "engine/Image.h"

#include <cstdint>
#include <memory>

class GgGame;

enum class SandGlassState : uint8_t {
    Idle = 1,
    FadingIn = 2,
    Filling = 3,
    Running = 4,
    TimedOut = 5,
};

// The level rounded to three decimals and read back, whatever the user's locale, as a whole percent.
int32_t percentOfLevel(float level);

class GgSandObj : public GgObject {
  public:
    // drawNow: the empty glass goes onto the screen and the full one into the scene at once (the duel).
    // ownCopies: the glass is the duel's own grey copy of the shared picture, else the shared pictures.
    GgSandObj(GgGame& game, bool drawNow, bool ownCopies);
    ~GgSandObj() override;

    void update(float timeStep) override;
    void drawScene() override {}
    void drawOverlay() override;
    bool handleEvent(const Event& event) override { return ignoreEvent(event); }

    void startFadeIn();
    void startFill();
    void startRunning();
    // A rate of 0 stops the glass and records how far it had run.
    void setRate(float rate);
    // Exchanges the glass's columns of the rows from the smaller to the larger, between the scene and the
    // screen.
    void swapRows(int a, int b);

    // Borrowed or the glass's own; none once they are drawn for good.
    Image* full = nullptr;
    Image* empty = nullptr;
    int32_t progressPercent = 0;
    SandGlassState state = SandGlassState::Idle;
    float rate = 0.0f;
    float level = 0.0f;
    int32_t lastRow = 88;

  private:
    void makeDuelCopies();
    void forgetPictures();

    GgGame& game;
    std::unique_ptr<Image> ownFull, ownEmpty;
    int32_t fillSound = 0;
};

// The duel's glass, made from a copy of the shared empty glass: the sand's outline found by colour in
// the full copy, and the empty copy greyed where that outline falls. Pictures smaller than the glass's
// frame (63 by 484) are left as they are.
void thresholdSand(Surface& full);
void greySand(const Surface& mask, Surface& empty);
