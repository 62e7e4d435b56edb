// A finished level's results on the board, as a table of phases: how long each runs, what it presents
// and draws while it runs, and what it leaves in the scene and leads to once it is over. The phases step
// from the level's update; drawing only reads them.
#pragma once

#include "engine/Surface.h"
#include "modes/PromotionCeremony.h"
#include "modes/ResultArt.h"

#include <cstdint>
#include <vector>

class GgSingle;
enum class SinglePhase : uint8_t;

class SingleResults {
  public:
    explicit SingleResults(GgSingle& level);

    // After the board's sweep: the title of a won or lost level fades in.
    void begin();
    // Whether the phase is one of the results'; its timer then runs at the rate the table gives.
    static bool isResultPhase(SinglePhase phase);
    static float timerRate(SinglePhase phase);
    static bool runsPanelTimer(SinglePhase phase);
    // Once a frame, after the widgets: the ticks, the potion's bonus, the trumpets, and the phase settled
    // into the scene once its time is over.
    void update();
    // Where last frame's glint on a counting line was: it goes back to the scene.
    void pushLastGlint() const;
    // The rectangles presented this frame.
    void pushAreas() const;
    // Where the panels and the ceremony gave the scene back: presented as the scene now holds it.
    void pushRestored() const;
    // The running phase on the screen.
    void draw(Surface& screen) const;
    bool onEndButton(int button);

    // Where the count-up's glint was drawn last frame.
    mutable Rect countGlint{};
    // The results: the count-up shown last, whether the promotion was announced, the trophies earned.
    int32_t lastShownCount = -1;
    uint8_t promoted = 0;
    uint8_t rewardApplied = 0;

  private:
    struct Phase;
    static const Phase* phaseOf(SinglePhase phase);

    void nextPanel(SinglePhase next);
    // The panel's text on the screen while the scene fades in over it.
    template <typename Draw>
    void fadeInPanel(Surface& screen, const Rect& area, Draw draw) const;
    void drawCountLine(Surface& target, int index, int32_t number) const;
    void drawGlint(Surface& screen, int lineY) const;
    void drawBonusLine(Surface& target) const;
    void drawRankPanel(Surface& target, bool first) const;
    // The medal of a beaten record, just past the label of its count line.
    void markRecord(int index);

    // The board's scene, where a settled phase leaves its picture; null without one.
    Surface* sceneSurface() const;
    bool timerPassed() const;
    bool potionEmpty() const;
    bool offerDue() const;

    // What each phase draws on the screen while it runs.
    void showTitle(Surface& screen) const;
    void showLevelComplete(Surface& screen) const;
    void showCount(Surface& screen) const;
    void showBonus(Surface& screen) const;
    void showRank(Surface& screen) const;
    void showLost(Surface& screen) const;
    void showQuestion(Surface& screen) const;
    void showPanelsOut(Surface& screen) const;
    void showCeremony(Surface& screen) const;
    void showCeremonyOut(Surface& screen) const;
    void showReward(Surface& screen) const;

    // What each phase does every frame while it runs.
    void tickCount();
    void tickBonus();
    // The ceremony's own step, and the level's phase that stands for it.
    void stepCeremony();

    // What each phase leaves in the scene, and where it leads.
    void settleTitle();
    void settleLevelComplete();
    void settleCount();
    void settleBonus();
    void settleRank();
    void settleLost();
    void settleQuestion();
    void settlePanelsOut();
    void settleCeremonyOut();
    void settleReward();
    void openGuardianOffer();

    void finishCeremony();
    void storeIfFrontier();
    void retryLevel();
    bool reachedThreshold() const;
    void showerRewardSparkles();

    GgSingle& level;
    ResultArt art;
    PromotionCeremony ceremony;
};
