/*
 * Decides what the imp does next and what his bubble says. Each update runs the blink, the hover
 * help, the step of the current behaviour and then his presence. Requests either set a behaviour
 * at once or leave a message in pendingTalk or a page in pendingTips. The idle and waiting steps
 * look for these and turn to Talking, where dispatchMessage shows them. resetToIdle is the common
 * way out of a talk, while endPose and endSlide bring him back to the composite figure after a
 * whole-body picture or a slide.
 */
#include "imp/GgChortleObj.h"
#include "engine/Sound.h"

#include "app/ScreenHost.h"
#include "board/GgGame.h"
#include "engine/Random.h"
#include "imp/GgChortleShared.h"
#include "rules/Settings.h"

namespace {

using namespace chortle;

// Over eleven minutes, in effect without end: for animations that stay until the behaviour
// changes.
constexpr float HeldSeconds = 666.0f;

// Which body part a roll of rand() % 100 starts.
constexpr Chance HeadChances[] = {
    {1, 20, ChannelHeadTurned}, {21, 40, ChannelSwingSecond}, {41, 60, ChannelSwingFirst}};

struct PageVoice {
    TalkId page;
    ImpSound voice;
};
// Read by showTip only; showTutorialPage has its own voices for pages 78 and 79.
constexpr PageVoice TipVoices[] = {{82, ImpSound::Look},         {83, ImpSound::Fx1},   {84, ImpSound::Fx2},
                                   {85, ImpSound::Fx2},          {87, ImpSound::Again}, {89, ImpSound::Magic},
                                   {2666, ImpSound::CantBelieve}};

// Picks the messages without a time limit: the hover help, the special tiles and the talks at the
// end of a level. Message 74 stays until closed, while 45 goes after three seconds.
bool showsUntilClosed(const TalkId message) {
    return isBetween(message, 71, 77) || isBetween(message, 6661, 6671) || message == NoMovesTalk ||
           isBetween(message, 3, 8) || message == 201;
}

constexpr std::array<ImpSound, 5> CountVoices = {ImpSound::One, ImpSound::Two, ImpSound::Three,
                                                 ImpSound::Four, ImpSound::Five};

} // namespace

std::unique_ptr<GgBoardImp> buildChortle(GgGame& game) {
    return std::make_unique<GgChortleObj>(game, game.chance);
}

// Behaviour bookkeeping

// Actions

void GgChortleObj::appear() {
    // The Appearing presence is what makes endSlide go on to greet.
    startSlide(ImpPresence::Appearing, ImpPose::None, ImpBehaviour::Appearing);
}

void GgChortleObj::greet() {
    resetToIdle();
    presence = ImpPresence::Present;
    // When this pose is over, endPose returns him to Idle and tells the game that he has arrived.
    setAnimation(ChannelPoseHello, 1.5f);
    setBehaviour(ImpBehaviour::Hello);
    helloTimer = 0.0f;
    voice(chance() % 2 == 1 ? ImpSound::HiThere : ImpSound::Hello);
}

// A bubble already up shows the new text at once.
void GgChortleObj::talkInBubble(const TalkId text, const float duration) {
    // A negative duration means no time limit.
    timeout = duration < 0.0f ? UntilClosed : duration;
    setBehaviour(ImpBehaviour::Talking);
    busy = false;
    bubbleWanted = true;
    bubbleTimer = 0.0f;
    bubbleTalk = text;
    startBubble = false;
    if (bubbleDrawn)
        bubbleRedraw = true;
}

void GgChortleObj::say(const TalkId message, const float duration) {
    talkInBubble(message, duration);
    currentTalk = message;
    // 9 to 16 are the promotion comments and get a cheer; 17 to 22, among them the bonus round's
    // 20, get a chirp.
    if (isBetween(message, 9, 16)) {
        const ImpSound cheer = chance() % 2 == 1 ? ImpSound::Great : ImpSound::Superb;
        voice(cheer);
    } else if (isBetween(message, 17, 22)) {
        const ImpSound chirp = chance() % 2 == 1 ? ImpSound::Fx1 : ImpSound::Fx2;
        voice(chirp);
    }
}

// Changes the page and button of a bubble that is already up. It leaves the behaviour, the timeout
// and bubbleWanted alone, so a caller that needs another time limit sets it afterwards.
void GgChortleObj::showTip(const TalkId page, const BubbleButton button) {
    for (const PageVoice& tip : TipVoices)
        if (tip.page == page)
            voice(tip.voice);
    currentPage = page;
    bubbleTalk = page;
    startBubble = false;
    bubbleRedraw = true;
    bubbleButton = button;
    singleLit = yesLit = noLit = false;
}

void GgChortleObj::showTutorialPage(const TalkId page, const float duration) {
    // From here on handleRelease sends clicks to the page's buttons only, until endPageMode.
    pageMode = 1;
    bubbleButton = isYesNoPage(page) ? BubbleButton::YesNo : BubbleButton::Continue;
    singleLit = yesLit = noLit = false;
    talkInBubble(page, duration);
    currentPage = page;
    if (page == 78)
        voice(ImpSound::Fx2);
    else if (page == 79)
        voice(ImpSound::Listen);
    if (page == 79) {
        skipWanted = true;
        skipScrollShown = true;
    }
}

void GgChortleObj::queueTip(const TalkId page) {
    // The Ready step does not look at the queue, so he has to go to Idle for the tip to be
    // noticed.
    if (behaviour == ImpBehaviour::Ready) {
        setBehaviour(ImpBehaviour::Idle);
        restHeadAndSwing();
    }
    voice(ImpSound::Fx2);
    playSound(ImpSound::TipArrives);
    pageMode = 1;
    bubbleButton = BubbleButton::Continue;
    // Put in front, where dispatchMessage takes from: of 99 and then 101, page 101 is shown first,
    // and 99 waits until endPageMode allows the next tip.
    pendingTips.insert(pendingTips.begin(), page);
}

void GgChortleObj::sayLevelWon() {
    voice(ImpSound::Hurray);
    resetToIdle();
    // Marked while `pose` still names the old picture; after the next line its area would no
    // longer be known.
    markPose(pose);
    pose = ImpPose::Composite;
    setBehaviour(ImpBehaviour::Idle);
    // One of 6, 7 and 8, which stay until closed.
    pendingTalk = 6 + chance() % 3;
}

void GgChortleObj::sayLevelLost(const bool noMoves) {
    voice(ImpSound::GreatWyrms);
    resetToIdle();
    markPose(pose);
    pose = ImpPose::Composite;
    setBehaviour(ImpBehaviour::Idle);
    // 201 when no moves were left, otherwise 3, 4 or 5.
    pendingTalk = noMoves ? 201 : 3 + chance() % 3;
}

void GgChortleObj::sayPromotionComment() {
    resetToIdle();
    // Said at once instead of queued; the roll gives 9 to 16.
    say(9 + chance() % 8, UntilClosed);
    restHeadAndSwing();
}

void GgChortleObj::reactSmallChain() {
    resetToIdle();
    // Three times in ten he takes the joy pose; otherwise the flag leaves a smaller reaction to
    // the next idle step.
    if (chance() % 100 < 30)
        setBehaviour(ImpBehaviour::Cheer);
    else
        reactionPending = true;
    if (chance() % 100 < 50) {
        constexpr std::array<ImpSound, 3> chirps = {ImpSound::Hihi, ImpSound::Fx1, ImpSound::Fx2};
        // A pick of 3 stays silent, so with the roll before it he makes a sound in about 37 of 100
        // cases.
        const int pick = chance() % 4;
        if (pick < 3)
            voice(chirps[static_cast<size_t>(pick)]);
    }
}

void GgChortleObj::reactMediumChain() {
    resetToIdle();
    setBehaviour(ImpBehaviour::BigCheer);
    // Kept until the great-joy pose ends; endPose then clears it and may pick a comment.
    followUp = FollowUp::Comment;
    constexpr std::array<ImpSound, 4> cheers = {ImpSound::Wow, ImpSound::Superb, ImpSound::Great,
                                                ImpSound::Yupi};
    voice(cheers[static_cast<size_t>(chance() % 4)]);
}

void GgChortleObj::reactBigChain() {
    resetToIdle();
    setBehaviour(ImpBehaviour::BigCheer);
    // As for a medium chain, but here endPose always picks a praise.
    followUp = FollowUp::Praise;
    constexpr std::array<ImpSound, 3> cheers = {ImpSound::Orgasmic, ImpSound::Wow, ImpSound::CantBelieve};
    voice(cheers[static_cast<size_t>(chance() % 3)]);
}

void GgChortleObj::sayStart() {
    bubbleButton = BubbleButton::None;
    skipScrollShown = false;
    voice(ImpSound::StartVoice);
    setBehaviour(ImpBehaviour::Talking);
    timeout = 2.0f;
    busy = false;
    bubbleWanted = true;
    startBubble = true;
    // A bubble still up turns into the start bubble.
    if (bubbleDrawn)
        bubbleRedraw = true;
    restHeadAndSwing();
}

// Unlike sayStart it keeps the behaviour, redraws even without a bubble up, and counts the two
// seconds from zero.
void GgChortleObj::showStartBubble() {
    bubbleButton = BubbleButton::None;
    skipScrollShown = false;
    voice(ImpSound::StartVoice);
    timeout = 2.0f;
    busy = false;
    bubbleWanted = true;
    startBubble = true;
    bubbleRedraw = true;
    bubbleTimer = 0.0f;
    restHeadAndSwing();
}

void GgChortleObj::wait() {
    // Has to come first: it ends an earlier wait, and would clear wasWaiting if that were already
    // set.
    resetToIdle();
    setBehaviour(ImpBehaviour::Waiting);
    wasWaiting = true;
    redrawAfterWaiting = true;
}

void GgChortleObj::endWait() {
    // resetToIdle calls this every time, so without a wait it must leave the current pose alone.
    if (!wasWaiting)
        return;
    wasWaiting = false;
    markPose(pose);
    pose = ImpPose::Composite;
    setBehaviour(ImpBehaviour::Idle);
    markWholeImp();
}

void GgChortleObj::standReady(const bool livelyVariant) {
    setBehaviour(ImpBehaviour::Ready);
    lively = livelyVariant;
    restHeadAndSwing();
}

// Ends the current talk but keeps pendingTalk, pendingTips and the page state, so whatever is
// queued is shown next.
void GgChortleObj::resetToIdle() {
    setBehaviour(ImpBehaviour::Idle);
    endWait();
    timeout = 0.0f;
    bubbleWanted = false;
    bubbleTimer = 0.0f;
    currentTalk = NoTalk;
    startBubble = false;
}

void GgChortleObj::playSuperbVoice() {
    voice(ImpSound::Superb);
}

void GgChortleObj::setupBonusRound() {
    // Puts him in place at once, without a slide or a greeting.
    presence = ImpPresence::Present;
    pose = ImpPose::Composite;
    setBehaviour(ImpBehaviour::Idle);
    markWholeImp();
    markBubble();
    say(20, UntilClosed);
}

void GgChortleObj::riseIntoView() {
    // With the presence already Present, endSlide does not greet when he is up.
    startSlide(ImpPresence::Present, ImpPose::Rising, ImpBehaviour::Rising);
}

void GgChortleObj::sinkOutOfView() {
    startSlide(ImpPresence::Present, ImpPose::Sinking, ImpBehaviour::Sinking);
    buildSinkingPicture();
}

void GgChortleObj::playRoundStart() {
    playSound(ImpSound::StartBubble);
}

void GgChortleObj::sayOhOh() {
    voice(ImpSound::OhOh);
}

void GgChortleObj::endPageMode() {
    pageMode = 0;
    // Lets dispatchMessage take the next queued tip; it takes one for each time this is set.
    tipAllowed = true;
}

// Ends the page without a result: the game is not told, and the bubble is left as it is.
void GgChortleObj::leavePage() {
    bubbleButton = BubbleButton::None;
    currentPage = NoPage;
    endPageMode();
}

// Choices

void GgChortleObj::pickPokeReply() {
    // Picks 45 to 70. The message is queued whatever he is doing, but the voice comes only from
    // Idle.
    pendingTalk = 45 + chance() % 26;
    if (behaviour != ImpBehaviour::Idle)
        return;
    constexpr std::array<ImpSound, 7> replies = {ImpSound::Rugaguga, ImpSound::Yupi,     ImpSound::Jodle,
                                                 ImpSound::Fx1,      ImpSound::Disperse, ImpSound::Hihi,
                                                 ImpSound::Snicker};
    voice(replies[static_cast<size_t>(chance() % 7)]);
}

void GgChortleObj::pickPraise() {
    pendingTalk = 38 + chance() % 7;
}

void GgChortleObj::maybePickComment() {
    // Two rolls must pass: 41 to 99 on the first (59 in 100) and 0 to 19 on the second (20 in
    // 100). That makes a comment from 27 to 37 about 12 times in 100.
    if (chance() % 100 <= 40)
        return;
    if (chance() % 100 >= 20)
        return;
    pendingTalk = 27 + chance() % 11;
}

// Update

void GgChortleObj::update(const float timeStep) {
    updateBlink(timeStep);
    // Runs before the behaviour step, so help queued here turns him to Talking in the same update;
    // the text follows in the next one.
    updateHover(timeStep);
    updateBehaviour(timeStep);
    updatePresence(timeStep);
}

void GgChortleObj::updateBehaviour(const float timeStep) {
    switch (behaviour) {
    case ImpBehaviour::Idle:
        updateIdle(timeStep);
        break;
    case ImpBehaviour::Talking:
        updateTalking(timeStep);
        break;
    case ImpBehaviour::Hello:
        helloTimer += timeStep;
        // The hand waves for 0.2 seconds in each half second, until the hello pose ends.
        if (helloTimer >= 0.5f) {
            helloTimer = 0.0f;
            setAnimation(ChannelWavingHand, 0.2f);
        }
        break;
    case ImpBehaviour::Ready:
        updateReady(timeStep);
        break;
    case ImpBehaviour::Cheer:
    case ImpBehaviour::BigCheer:
        // Starts the pose on the first step only; a restart at each update would keep it from
        // ending.
        if (enterOnce()) {
            resetFace();
            resetBody();
            setAnimation(behaviour == ImpBehaviour::Cheer ? ChannelPoseJoy : ChannelPoseGreatJoy, 0.5f);
        }
        break;
    case ImpBehaviour::Waiting:
        updateWaiting();
        break;
    // Appearing, Rising, Sinking and Hidden have no step here.
    default:
        break;
    }
}

void GgChortleObj::updateIdle(const float timeStep) {
    if (redrawAfterWaiting) {
        redrawAfterWaiting = false;
        markWholeImp();
    }
    // Anything queued goes before the idle movements; the text itself is handled by the next
    // update, in updateTalking.
    if (pendingTalk != NoTalk || !pendingTips.empty()) {
        setBehaviour(ImpBehaviour::Talking);
        busy = false;
        return;
    }
    handTimer += timeStep;
    thumbTick(timeStep);
    if (reactionPending) {
        reactionPending = false;
        // Keeps the head, ear and eye timers from starting anything over the reaction.
        busy = true;
        resetFace();
        if (chance() % 100 < 30) {
            startSwing();
        } else {
            setAnimation(ChannelEarsBoth, 0.4f);
            setAnimation(ChannelMouth, 0.3f);
        }
    }
    updateIdleTimers(timeStep);
    updateSwing(timeStep);
}

// Head, ears and eyes wait while a swing or a reaction runs; their timers keep growing meanwhile.
void GgChortleObj::updateIdleTimers(const float timeStep) {
    if (swingPhase != 0 || busy) {
        headTimer += timeStep;
        earTimer += timeStep;
        eyeTimer += timeStep;
        return;
    }
    headTimer += timeStep;
    if (headTimer >= 10.0f) {
        const float d = randomSeconds(chance, 200);
        const int r = chance() % 100;
        resetFace();
        // One roll decides everything: 1 to 60 start a head or swing channel, 61 to 80 a swing,
        // and 0 and 81 to 99 nothing.
        startByChance(HeadChances, r, d + 0.4f);
        if (isBetween(r, 61, 80))
            startSwing();
        headTimer = 0.0f;
    }
    // Asked again, because the head roll just above may have started a swing.
    if (swingPhase != 0)
        return;
    earTick(timeStep);
    eyeTick(timeStep, true);
}

void GgChortleObj::updateTalking(const float timeStep) {
    if (enterOnce()) {
        resetFace();
        resetBody();
    }
    // Done at every update, so a new message can replace the one he is saying.
    dispatchMessage();
    mouthTimer += timeStep;
    if (mouthTimer >= 0.3f) {
        mouthTimer = 0.0f;
        setAnimation(ChannelMouth, randomSeconds(chance, 200) + 0.1f);
    }
    earTick(timeStep);
    eyeTick(timeStep, false);
    // Without a time limit the bubble waits for a click on its button, for the pointer to leave,
    // or for another message.
    if (!bubbleWanted || timeout == UntilClosed)
        return;
    bubbleTimer += timeStep;
    if (bubbleTimer > timeout)
        resetToIdle();
}

void GgChortleObj::dispatchMessage() {
    // A tip goes before a message, and only one is shown until endPageMode sets tipAllowed again.
    if (!pendingTips.empty() && tipAllowed) {
        tipAllowed = false;
        const TalkId newest = pendingTips.front();
        pendingTips.erase(pendingTips.begin());
        if (bubbleDrawn)
            showTip(newest, BubbleButton::Continue);
        else
            showTutorialPage(newest, UntilClosed);
        // A message that was waiting beside the tip is dropped, or it would replace the tip at the
        // next update.
        pendingTalk = NoTalk;
        timeout = UntilClosed;
        return;
    }
    if (pendingTalk == NoTalk)
        return;
    const TalkId p = pendingTalk;
    // The order matters. Pages 78 to 198 open as tutorial pages, then come the messages without a
    // time limit. The rest get three seconds: message 45 starts a bubble of its own, or takes over
    // one that is up, with the time counted anew.
    if (p == NoMovesTalk && bubbleDrawn) {
        showTip(p, BubbleButton::None);
        timeout = UntilClosed;
    } else if (isBetween(p, 78, 198)) {
        showTutorialPage(p, UntilClosed);
    } else if (showsUntilClosed(p)) {
        say(p, UntilClosed);
    } else if (bubbleDrawn) {
        showTip(p, BubbleButton::None);
        timeout = 3.0f;
        bubbleTimer = 0.0f;
    } else {
        say(p, 3.0f);
    }
    // Counts aloud from one to five: with 3 to go, index 2 gives ImpSound::Three. Other numbers
    // stay silent.
    if (p == 24 && isBetween(talkNumbers.requirementsToGo, 1, 5))
        voice(CountVoices[static_cast<size_t>(talkNumbers.requirementsToGo - 1)]);
    else if (p == 25)
        voice(ImpSound::YoureDoing);
    else if (p == NoMovesTalk)
        voice(ImpSound::Stuck);
    // Cleared once shown, or each update would say it again.
    pendingTalk = NoTalk;
}

void GgChortleObj::updateReady(const float timeStep) {
    if (enterOnce()) {
        resetFace();
        resetBody();
        // He holds the turned head for as long as he stands ready.
        setAnimation(ChannelHeadTurned, HeldSeconds);
        doubleThumb = false;
    }
    if (lively) {
        livelyTimer += timeStep;
        if (livelyTimer >= 0.4f) {
            livelyTimer = 0.0f;
            setAnimation(ChannelThumb, 0.2f);
        }
    } else {
        thumbTick(timeStep);
        // The second of two thumb movements, once the timer has reached 0.4 seconds.
        if (doubleThumb) {
            doubleThumbTimer += timeStep;
            if (doubleThumbTimer >= 0.4f) {
                setAnimation(ChannelThumb, 0.2f);
                doubleThumb = false;
            }
        }
    }
    handTimer += timeStep;
    if (handTimer < 10.3f)
        return;
    const float d = randomSeconds(chance, 200);
    // Half of the rolls move the hand. The timer restarts either way, so the next chance comes
    // 10.3 seconds later.
    if (isBetween(chance() % 100, 1, 50))
        setAnimation(ChannelHand, d + 0.3f);
    handTimer = 0.0f;
}

void GgChortleObj::updateWaiting() {
    // With nothing to say he holds the scared pose; a message or a tip ends the wait.
    if (pendingTalk == NoTalk && pendingTips.empty()) {
        if (enterOnce()) {
            resetFace();
            resetBody();
            setAnimation(ChannelPoseScared, HeldSeconds);
        }
        return;
    }
    endWait();
    markWholeImp();
    // Has to follow endWait, which sets Idle.
    setBehaviour(ImpBehaviour::Talking);
    busy = false;
}

void GgChortleObj::endSlide() {
    // Marked before the pose changes, so that the sliding picture's area is covered.
    markWholeImp();
    if (pose == ImpPose::Sinking) {
        pose = ImpPose::None;
        setBehaviour(ImpBehaviour::Hidden);
        return;
    }
    // Read before the next line overwrites the presence; only a first appearance is greeted.
    const bool arrival = presence == ImpPresence::Appearing;
    presence = ImpPresence::Present;
    pose = ImpPose::Composite;
    setBehaviour(ImpBehaviour::Idle);
    if (arrival)
        greet();
}

void GgChortleObj::endPose() {
    const ImpPose ended = pose;
    markPose(ended);
    pose = ImpPose::Composite;
    wavingHand = false;
    switch (ended) {
    case ImpPose::Scared:
        wasWaiting = false;
        break;
    case ImpPose::Joy:
        // Something else, such as a talk, may have taken over while the pose was up; its behaviour
        // is left alone.
        if (behaviour == ImpBehaviour::Cheer)
            setBehaviour(ImpBehaviour::Idle);
        break;
    case ImpPose::GreatJoy: {
        // Copied and cleared first, so that one chain brings at most one follow-up.
        const FollowUp next = followUp;
        followUp = FollowUp::None;
        if (behaviour == ImpBehaviour::BigCheer)
            setBehaviour(ImpBehaviour::Idle);
        if (next == FollowUp::Comment)
            maybePickComment();
        else if (next == FollowUp::Praise)
            pickPraise();
        break;
    }
    case ImpPose::Hello:
        if (behaviour == ImpBehaviour::Hello)
            setBehaviour(ImpBehaviour::Idle);
        // The game is told even when another behaviour has replaced the greeting in the meantime.
        game.onImpArrived();
        break;
    default:
        break;
    }
}
