// The imp's body in motion: the parts and poses he shows and for how long, his fidgets and his slide
// into and out of view; his behaviour and talk stand on it (GgChortleObj).
#pragma once

#include "imp/ImpLook.h"

#include <span>
#include <utility>

class ImpBody : public ImpLook {
  public:
    ImpBody(GgGame& game, RandomSource chance) : ImpLook(game, std::move(chance)) {}

    // Starts a body part, a whole pose (14..17) or the waving hand (18, in the Hello pose).
    void setAnimation(int channel, float seconds);
    void resetFace();
    void resetBody();
    // The channel a body part shows now, -1 at rest; for channels 0..13.
    int shownChannel(int channel) const;

  protected:
    // What his behaviour makes of the end of a slide and of a pose.
    virtual void endSlide() = 0;
    virtual void endPose() = 0;
    void voice(ImpSound sound);
    void setBehaviour(ImpBehaviour next);
    bool enterOnce();
    void restHeadAndSwing();
    void restSlot(int slot);
    bool channelAllowed(int channel) const;
    void startSwing();
    void thumbTick(float timeStep);
    void earTick(float timeStep);
    void eyeTick(float timeStep, bool squeeze);
    void startByChance(std::span<const Chance> chances, int roll, float seconds);
    void updateSwing(float timeStep);
    void startSlide(ImpPresence slidingPresence, ImpPose slidingPose, ImpBehaviour slidingBehaviour);
    void updatePresence(float timeStep);
    void spawnArrivalSparkles();
    void updateSlide(float timeStep);
    void updatePoseTimers(float timeStep);
    void updatePartTimers(float timeStep);
};
