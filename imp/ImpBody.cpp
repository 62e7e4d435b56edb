// The imp's body in motion: the parts and poses he shows and for how long, his fidgets, and his slide
// into and out of view.
#include "imp/ImpBody.h"

#include "app/ScreenHost.h"
#include "board/GgGame.h"
#include "imp/GgChortleShared.h"
#include "rules/Settings.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace chortle;

// Each part slot and the channels it shows.
enum PartSlotIndex : int {
    // parts is indexed by these slots and drawComposite walks it in this order, so a later slot
    // covers an earlier one: eyes and mouth land on top of head, swing and face.
    SlotHand,
    SlotThumb,
    SlotHead,
    SlotSwing,
    SlotFace,
    SlotEars,
    SlotEyes,
    SlotMouth
};

// Indexed by channel, 0 to 13. Channels that share a slot replace each other, so the swing's two
// pictures can't show at once. The whole poses and the waving hand have no slot.
constexpr std::array<int, ChannelEyesSqueezed + 1> SlotOfChannel = {
    SlotHand, SlotThumb, SlotHead, SlotSwing, SlotSwing, SlotFace, SlotMouth,
    SlotEyes, SlotEyes,  SlotEyes, SlotEars,  SlotEars,  SlotEars, SlotEyes};

// Both ends of a range count. A roll of 0 or of 76 to 99 matches no row here or in EyeChances, so
// a quarter of the rolls start nothing.
constexpr Chance EarChances[] = {
    {1, 25, ChannelEarRight}, {26, 50, ChannelEarLeft}, {51, 75, ChannelEarsBoth}};
// The squeeze last: talking leaves it out.
constexpr Chance EyeChances[] = {{1, 50, ChannelBlinkBoth},
                                 {51, 60, ChannelBlinkRight},
                                 {61, 70, ChannelBlinkLeft},
                                 {71, 75, ChannelEyesSqueezed}};

} // namespace

// The muteImp setting silences what goes through here; a sound sent straight to playSound, like
// the one in startSlide, is still heard.
void ImpBody::voice(const ImpSound sound) {
    if (!game.host.settings().muteImp)
        playSound(sound);
}

// Clearing entered lets enterOnce answer true again, even when next is the behaviour he already
// has.
void ImpBody::setBehaviour(const ImpBehaviour next) {
    behaviour = next;
    entered = false;
}

// True once after each change of behaviour.
bool ImpBody::enterOnce() {
    if (entered)
        return false;
    entered = true;
    return true;
}

// Answers for the whole slot, not the channel asked: while both ears are up, ChannelEarLeft gives
// ChannelEarsBoth.
int ImpBody::shownChannel(const int channel) const {
    if (channel < 0 || channel > ChannelEyesSqueezed)
        return -1;
    return parts[static_cast<size_t>(SlotOfChannel[static_cast<size_t>(channel)])].channel;
}

void ImpBody::restSlot(const int slot) {
    PartSlot& part = parts[static_cast<size_t>(slot)];
    // Marked before it is cleared, since the old channel names the rectangle to redraw.
    if (part.channel >= 0)
        markChannel(part.channel);
    part.channel = -1;
}

void ImpBody::restHeadAndSwing() {
    restSlot(SlotHead);
    restSlot(SlotSwing);
}

void ImpBody::resetFace() {
    for (const int slot : {SlotEars, SlotEyes, SlotMouth, SlotSwing, SlotFace})
        restSlot(slot);
}

void ImpBody::resetBody() {
    restSlot(SlotHand);
    restSlot(SlotThumb);
}

// Keeps parts off a head they do not fit: with the head turned, swing, mouth, eyes and ears are
// refused. Hand, thumb and the turn itself pass at any time.
bool ImpBody::channelAllowed(const int channel) const {
    const bool headRests = parts[SlotHead].channel < 0;
    const bool swingRests = parts[SlotSwing].channel < 0;
    const bool faceRests = parts[SlotFace].channel < 0;
    switch (channel) {
    case ChannelSwingSecond:
    case ChannelSwingFirst:
        return headRests;
    case ChannelScaredFace:
        return swingRests;
    case ChannelMouth:
        // A front-facing mouth never moves on the turned head.
        return faceRests && headRests;
    case ChannelBlinkRight:
    case ChannelBlinkLeft:
    case ChannelBlinkBoth:
    case ChannelEyesSqueezed:
        return faceRests && headRests && swingRests;
    case ChannelEarLeft:
    case ChannelEarRight:
    case ChannelEarsBoth:
        return headRests && swingRests;
    default:
        return true;
    }
}

// A request that does not fit is dropped and the caller is not told: when he is not Present, for
// the hand outside Hello, for a part outside Composite or barred by channelAllowed.
void ImpBody::setAnimation(const int channel, const float seconds) {
    if (presence != ImpPresence::Present || channel < 0 || channel >= ImpChannelCount)
        return;
    if (channel >= ChannelPoseScared && channel <= ChannelPoseHello) {
        // The outgoing pose is marked while pose still names it, the incoming one after the
        // change; both areas need rebuilding.
        markPose(pose);
        // Channels and poses run in the same order, so the offset carries over: 14 becomes Scared,
        // 17 Hello. drawImp turns it back.
        pose = static_cast<ImpPose>(static_cast<int>(ImpPose::Scared) + channel - ChannelPoseScared);
        poseDuration = seconds;
        poseElapsed = 0.0f;
        wavingHand = false;
        markPose(pose);
        return;
    }
    if (channel == ChannelWavingHand) {
        if (pose != ImpPose::Hello)
            return;
        wavingHand = true;
        wavingDuration = seconds;
        wavingElapsed = 0.0f;
        markChannel(ChannelWavingHand);
        return;
    }
    if (pose != ImpPose::Composite || !channelAllowed(channel))
        return;
    PartSlot& part = parts[static_cast<size_t>(SlotOfChannel[static_cast<size_t>(channel)])];
    if (part.channel >= 0)
        markChannel(part.channel);
    part = {channel, seconds, 0.0f};
    markChannel(channel);
}

// swingPhase counts down: 2 for the first picture, 1 for the second, 0 for none. updateSwing moves
// it on by its own timer, even if channelAllowed refused the picture.
void ImpBody::startSwing() {
    swingPhase = 2;
    swingTimer = 0.0f;
    setAnimation(ChannelSwingFirst, 0.25f);
}

void ImpBody::startSlide(const ImpPresence slidingPresence, const ImpPose slidingPose,
                         const ImpBehaviour slidingBehaviour) {
    playSound(ImpSound::Appear);
    // The reset comes first so that the presence, pose and behaviour set below stand.
    // ImpPose::None keeps the pose the reset left.
    resetToIdle();
    slide = drawnSlide = 0;
    slideTimer = 0.0f;
    sparklesSpawned = false;
    presence = slidingPresence;
    if (slidingPose != ImpPose::None)
        pose = slidingPose;
    setBehaviour(slidingBehaviour);
}

void ImpBody::thumbTick(const float timeStep) {
    thumbTimer += timeStep;
    if (thumbTimer < 7.5f || doubleThumb)
        return;
    const float d = randomSeconds(chance, 200);
    const int r = chance() % 100;
    // Rolls 1 to 10 give a thumb of 0.3 to 0.795 seconds, 11 to 40 one of 0.2 with doubleThumb
    // set, which holds back further rolls; the others give none.
    if (isBetween(r, 1, 10)) {
        setAnimation(ChannelThumb, d + 0.3f);
    } else if (isBetween(r, 11, 40)) {
        setAnimation(ChannelThumb, 0.2f);
        doubleThumb = true;
        doubleThumbTimer = 0.0f;
    }
    thumbTimer = 0.0f;
}

void ImpBody::earTick(const float timeStep) {
    earTimer += timeStep;
    if (earTimer < 3.0f)
        return;
    const float d = randomSeconds(chance, 200);
    startByChance(EarChances, chance() % 100, d + 0.3f);
    earTimer = 0.0f;
}

void ImpBody::eyeTick(const float timeStep, const bool squeeze) {
    eyeTimer += timeStep;
    if (eyeTimer < 2.5f)
        return;
    const float d = randomSeconds(chance, 500);
    const int r = chance() % 100;
    // Without the squeeze row, rolls 71 to 75 start nothing.
    startByChance(squeeze ? std::span<const Chance>(EyeChances)
                          : std::span<const Chance>(EyeChances).first(3),
                  r, d + 0.05f);
    eyeTimer = 0.0f;
}

void ImpBody::startByChance(const std::span<const Chance> chances, const int roll, const float seconds) {
    for (const Chance& chance : chances)
        if (isBetween(roll, chance.low, chance.high))
            setAnimation(chance.channel, seconds);
}

void ImpBody::updateSwing(const float timeStep) {
    if (swingPhase == 0)
        return;
    swingTimer += timeStep;
    if (swingTimer <= 0.5f)
        return;
    swingTimer = 0.0f;
    if (swingPhase == 2) {
        setAnimation(ChannelSwingSecond, 0.25f);
        swingPhase = 1;
        return;
    }
    swingPhase = 0;
    // Rolls 0 to 70 end the swing and clear busy; a higher one asks for a repeat. The repeat ends
    // without a roll, so he does not go on swinging.
    if (swingAgain || chance() % 100 <= 70) {
        swingAgain = false;
        swingArmed = true;
        busy = false;
        return;
    }
    swingAgain = true;
    if (swingArmed)
        startSwing();
}

void ImpBody::updatePresence(const float timeStep) {
    if (presence == ImpPresence::Appearing || pose == ImpPose::Rising || pose == ImpPose::Sinking) {
        updateSlide(timeStep);
        return;
    }
    if (presence != ImpPresence::Present)
        return;
    updatePoseTimers(timeStep);
    if (pose == ImpPose::Composite)
        updatePartTimers(timeStep);
}

void ImpBody::spawnArrivalSparkles() {
    for (int i = 0; i < 30; ++i) {
        // Drawn one by one into names because C++ leaves the order of evaluating call arguments
        // open.
        const int r1 = chance(), r2 = chance(), r3 = chance(), r4 = chance();
        game.host.spawnSparkle(r4 % 169, 300 + r3 % 300, r2 % 10, r1 % 10, 0.8f);
    }
}

// One row a step, at most one step an update: a slow frame does not jump.
void ImpBody::updateSlide(const float timeStep) {
    if (!sparklesSpawned) {
        sparklesSpawned = true;
        spawnArrivalSparkles();
    }
    slideTimer += timeStep;
    if (slideTimer < 0.005f)
        return;
    // Time left over is dropped, so the 302 steps to endSlide take at least 1.51 seconds, and
    // about five seconds at 60 updates a second.
    slideTimer = 0.0f;
    ++slide;
    if (slide > 301)
        endSlide();
}

void ImpBody::updatePoseTimers(const float timeStep) {
    if (pose == ImpPose::Hello && wavingHand) {
        wavingElapsed += timeStep;
        if (wavingElapsed > wavingDuration) {
            wavingHand = false;
            markChannel(ChannelWavingHand);
        }
    }
    if (pose < ImpPose::Scared)
        return;
    poseElapsed += timeStep;
    if (poseElapsed > poseDuration)
        endPose();
}

void ImpBody::updatePartTimers(const float timeStep) {
    for (PartSlot& part : parts) {
        if (part.channel < 0)
            continue;
        part.elapsed += timeStep;
        if (part.elapsed <= part.duration)
            continue;
        // The end of a mouth or both-ears move clears busy; the other parts leave it alone.
        if (part.channel == ChannelMouth || part.channel == ChannelEarsBoth)
            busy = false;
        markChannel(part.channel);
        part.channel = -1;
    }
}
