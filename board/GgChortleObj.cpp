/*
 * Runs the imp beside the board: his moods, small movements, speech bubble, tutorial pages and
 * hover help. Requests set a behaviour, a pending line or a tip; the update then lets the
 * behaviour start animations, which setAnimation accepts only if the current look allows them, and
 * updatePresence lets them run out. Pending lines are taken up from Idle, Talking or Waiting and
 * reach the bubble through dispatchMessage. Page buttons go through the PageSteps table, which
 * reports results to the game and chains pages. Since resetToIdle sets Idle, an action sets its
 * own behaviour after calling it.
 */
#include "board/GgChortleObj.h"

#include "app/App.h"
#include "app/Settings.h"
#include "board/GgGame.h"
#include "engine/Random.h"

namespace {

// A marker, not a time: timeout is compared with it for equality, so talkInBubble turns any
// negative duration into exactly this value.
constexpr float UntilClosed = -1.0f;
// About eleven minutes, long enough that a held part or pose normally ends because something
// replaces it.
constexpr float HeldSeconds = 666.0f;

// Each part slot and the channels it shows.
enum PartSlotIndex : int {
    SlotHand,
    SlotThumb,
    SlotHead,
    SlotSwing,
    SlotFace,
    SlotEars,
    SlotEyes,
    SlotMouth
};

// Indexed by channel number, so the entries must follow the order of the channel constants. The
// full poses and the waving hand have no slot; setAnimation deals with them before it looks here.
constexpr std::array<int, ChannelEyesSqueezed + 1> SlotOfChannel = {
    SlotHand, SlotThumb, SlotHead, SlotSwing, SlotSwing, SlotFace, SlotMouth,
    SlotEyes, SlotEyes,  SlotEyes, SlotEars,  SlotEars,  SlotEars, SlotEyes};

// A rand() % 100 as the fraction of a second some timings add.
float randomSeconds(const int divisor) {
    // The roll is 0 to 99, so a divisor of 200 gives 0 to 0.495 seconds and 500 gives 0 to 0.198.
    return static_cast<float>(gameRand() % 100) / static_cast<float>(divisor);
}

bool isBetween(const int value, const int low, const int high) {
    return value >= low && value <= high;
}

// These pages show no button; buttonShown rules them out.
bool isDemoPage(const TalkId page) {
    return isBetween(page, 82, 85);
}

bool isYesNoPage(const TalkId page) {
    return page == 78 || page == 87;
}

// Pages whose close leaves the bubble up for what the game shows next.
bool keepsBubbleOnClose(const TalkId page) {
    return page == 114 || page == 117 || page == 125;
}

bool insideOpen(const int x, const int y, const int left, const int top, const int right, const int bottom) {
    return x > left && x < right && y > top && y < bottom;
}

// The bounds are open, so x 44 to 285 and y 482 to 581 count as inside.
bool onBubbleButtonArea(const int x, const int y) {
    return insideOpen(x, y, 43, 481, 286, 582);
}

// The blink's own box is one pixel smaller on every side.
bool onBlinkArea(const int x, const int y) {
    return x >= 44 && x <= 285 && y >= 482 && y <= 581;
}

bool onYesBox(const int x, const int y) {
    return insideOpen(x, y, 98, 558, 155, 588);
}

bool onNoBox(const int x, const int y) {
    return insideOpen(x, y, 184, 558, 239, 588);
}

// The screen areas the hover help explains, each with its hover bit, message and boxes (bounds open).
struct OpenBox {
    int left, top, right, bottom;
};
struct HoverArea {
    // Serves both as the bit in hoverFlags and as the index into hoverTimers. Bit 0 is taken: it
    // switches the hover help on.
    int bit;
    TalkId message;
    std::array<OpenBox, 4> boxes;
    int boxCount;
};
// The order is the priority: when several timers have passed the limit, updateHover explains the
// first area listed.
constexpr HoverArea HoverAreas[] = {
    {7, 76, {{{506, 63, 714, 138}}}, 1},
    {5, 75, {{{736, 94, 782, 556}}}, 1},
    {3, 73, {{{513, 458, 598, 575}}}, 1},
    {4, 74, {{{605, 457, 689, 574}}}, 1},
    {2, 72, {{{630, 352, 708, 430}}}, 1},
    {6, 77, {{{668, 239, 716, 266}, {631, 202, 716, 239}, {605, 157, 716, 202}}}, 3},
    {1, 71, {{{17, 15, 295, 138}, {17, 138, 236, 175}, {17, 175, 175, 223}, {17, 223, 156, 269}}}, 4},
};
// Slot 0 of hoverTimers is free for the special tile because the areas use bits 1 to 7.
constexpr int SpecialTileTimer = 0;

// Which body part a roll of rand() % 100 starts.
constexpr Chance HeadChances[] = {
    {1, 20, ChannelHeadTurned}, {21, 40, ChannelSwingSecond}, {41, 60, ChannelSwingFirst}};
// A roll of 0 or above 75 leaves the ears still, so a quarter of the rolls do nothing.
constexpr Chance EarChances[] = {
    {1, 25, ChannelEarRight}, {26, 50, ChannelEarLeft}, {51, 75, ChannelEarsBoth}};
// The squeeze last: talking leaves it out.
constexpr Chance EyeChances[] = {{1, 50, ChannelBlinkBoth},
                                 {51, 60, ChannelBlinkRight},
                                 {61, 70, ChannelBlinkLeft},
                                 {71, 75, ChannelEyesSqueezed}};

bool insideArea(const HoverArea& area, const int x, const int y) {
    // Boxes past boxCount are zero-filled padding and are not tested.
    for (int i = 0; i < area.boxCount; ++i) {
        const OpenBox& box = area.boxes[static_cast<size_t>(i)];
        if (insideOpen(x, y, box.left, box.top, box.right, box.bottom))
            return true;
    }
    return false;
}

// By ItemInfo: what the imp says about the special tile under the pointer.
constexpr std::array<TalkId, 12> SpecialTileTalks = {NoTalk, 6664, 6665, 6666, 6667, 6668,
                                                     6663,   6662, 6661, 6669, 6670, 6671};

TalkId specialTileTalk(const ItemInfo info) {
    const auto index = static_cast<size_t>(info);
    // An item without an entry in the table gets no talk instead of a read past its end.
    return index < SpecialTileTalks.size() ? SpecialTileTalks[index] : NoTalk;
}

struct PageVoice {
    TalkId page;
    ImpSound voice;
};
// Spoken by showTip alone. showTutorialPage has its own voices for the pages that open a new
// bubble.
constexpr PageVoice TipVoices[] = {{82, ImpSound::Look},         {83, ImpSound::Fx1},   {84, ImpSound::Fx2},
                                   {85, ImpSound::Fx2},          {87, ImpSound::Again}, {89, ImpSound::Magic},
                                   {2666, ImpSound::CantBelieve}};

// Covers the hover help (71 to 77, 6661 to 6671) and the lines at a level's end (3 to 8 and 201),
// which have no time limit in dispatchMessage.
bool showsUntilClosed(const TalkId message) {
    return isBetween(message, 71, 77) || isBetween(message, 6661, 6671) || message == NoMovesTalk ||
           isBetween(message, 3, 8) || message == 201;
}

constexpr std::array<ImpSound, 5> CountVoices = {ImpSound::One, ImpSound::Two, ImpSound::Three,
                                                 ImpSound::Four, ImpSound::Five};

// What a page button does on its page: finish the page with a result, show a next page, or both.
struct PageStep {
    PageButton button;
    TalkId page;
    int result; // -1: the page is not finished
    // When false, finishPage closes the bubble through resetToIdle, unless keepsBubbleOnClose
    // holds for the page.
    bool keepTalking;
    TalkId next; // NoPage: none
    BubbleButton nextButton;
    bool voiced;
    ImpSound voice;
};

constexpr bool Keep = true, Close = false;

constexpr PageStep finishOn(const PageButton button, const TalkId page, const int result, const bool keep) {
    return {button, page, result, keep, NoPage, BubbleButton::None, false, ImpSound::Fx1};
}
constexpr PageStep finishOnly(const TalkId page, const int result, const bool keep) {
    return finishOn(PageButton::Continue, page, result, keep);
}
constexpr PageStep nextPage(const TalkId page, const TalkId next, const BubbleButton button) {
    return {PageButton::Continue, page, -1, Keep, next, button, false, ImpSound::Fx1};
}
// Takes the step by value and returns the changed copy, so the table's entries can be built up
// from nested calls at compile time.
constexpr PageStep voiced(PageStep step, const ImpSound voice) {
    step.voiced = true;
    step.voice = voice;
    return step;
}
// Adds a next page to a step that also finishes. Page 89 reports result 6 and then shows page 91.
constexpr PageStep thenPage(PageStep step, const TalkId next, const BubbleButton button) {
    step.next = next;
    step.nextButton = button;
    return step;
}

// Looked up by button and page together; a pair without an entry does nothing beyond the click
// sound. A chain reads across entries: 105 shows 106, 106 shows 107 with the Resume button, and
// 107 finishes with 9, which ends the page mode.
constexpr PageStep PageSteps[] = {
    finishOn(PageButton::Yes, 78, 0, Close),
    finishOn(PageButton::Yes, 87, 2, Keep),
    finishOn(PageButton::No, 78, 5, Close),
    finishOn(PageButton::No, 87, 13, Keep),
    voiced(finishOnly(79, 3, Keep), ImpSound::Fx2),
    finishOnly(80, 4, Keep),
    voiced(thenPage(finishOnly(89, 6, Keep), 91, BubbleButton::Continue), ImpSound::Snicker),
    voiced(finishOnly(91, 7, Keep), ImpSound::Disperse),
    voiced(nextPage(94, 97, BubbleButton::Start), ImpSound::Great),
    finishOnly(97, 8, Close),
    nextPage(99, 100, BubbleButton::Resume),
    nextPage(101, 102, BubbleButton::Resume),
    nextPage(103, 104, BubbleButton::Resume),
    nextPage(105, 106, BubbleButton::Continue),
    nextPage(106, 107, BubbleButton::Resume),
    nextPage(108, 109, BubbleButton::Resume),
    nextPage(110, 111, BubbleButton::Continue),
    nextPage(111, 125, BubbleButton::Resume),
    nextPage(116, 117, BubbleButton::Resume),
    nextPage(118, 119, BubbleButton::Resume),
    finishOnly(120, 10, Keep),
    finishOnly(121, 11, Keep),
    finishOnly(122, 12, Keep),
    nextPage(123, 124, BubbleButton::Resume),
    finishOnly(100, 9, Close),
    finishOnly(102, 9, Close),
    finishOnly(104, 9, Close),
    finishOnly(107, 9, Close),
    finishOnly(109, 9, Close),
    finishOnly(112, 9, Close),
    finishOnly(113, 9, Close),
    finishOnly(114, 9, Close),
    finishOnly(115, 9, Close),
    finishOnly(117, 9, Close),
    finishOnly(119, 9, Close),
    finishOnly(124, 9, Close),
    finishOnly(125, 9, Close),
};

const PageStep* pageStepOf(const PageButton button, const TalkId page) {
    for (const PageStep& step : PageSteps)
        if (step.button == button && step.page == page)
            return &step;
    return nullptr;
}
} // namespace

// Sounds

void GgChortleObj::playSound(const ImpSound sound) {
    SoundBank& bank = *game.app->soundBank;
    // The click belongs to the shared sound bank; the imp's own sounds come from his table of
    // handles.
    bank.play(sound == ImpSound::Click ? bank.click : soundHandle(sound));
}

int32_t GgChortleObj::soundHandle(const ImpSound sound) const {
    const auto index = static_cast<size_t>(sound);
    return index < sounds.size() ? sounds[index] : 0;
}

// Speech goes through here so that the muteImp setting silences it. Clicks, hover sounds and the
// slide's sound call playSound directly and stay audible.
void GgChortleObj::voice(const ImpSound sound) {
    if (!settings.muteImp)
        playSound(sound);
}

// Behaviour bookkeeping

void GgChortleObj::setBehaviour(const ImpBehaviour next) {
    behaviour = next;
    // Cleared even when the behaviour stays the same, so setting it again makes enterOnce run the
    // entry steps once more.
    entered = false;
}

// True once after each change of behaviour.
bool GgChortleObj::enterOnce() {
    if (entered)
        return false;
    entered = true;
    return true;
}

// Tells what the slot of the given channel shows, which can be a sibling. Asking about the left
// blink while both eyes blink returns ChannelBlinkBoth. The result is -1 for a resting slot or a
// channel without one.
int GgChortleObj::shownChannel(const int channel) const {
    if (channel < 0 || channel > ChannelEyesSqueezed)
        return -1;
    return parts[static_cast<size_t>(SlotOfChannel[static_cast<size_t>(channel)])].channel;
}

void GgChortleObj::restSlot(const int slot) {
    PartSlot& part = parts[static_cast<size_t>(slot)];
    // Marked while the slot still knows its channel; after the next line it is no longer known
    // which part was showing.
    if (part.channel >= 0)
        markChannel(part.channel);
    part.channel = -1;
}

void GgChortleObj::restHeadAndSwing() {
    restSlot(SlotHead);
    restSlot(SlotSwing);
}

// Leaves SlotHead alone. A turned head needs restHeadAndSwing, or it goes on blocking the mouth,
// ears and eyes.
void GgChortleObj::resetFace() {
    for (const int slot : {SlotEars, SlotEyes, SlotMouth, SlotSwing, SlotFace})
        restSlot(slot);
}

void GgChortleObj::resetBody() {
    restSlot(SlotHand);
    restSlot(SlotThumb);
}

// Keeps apart the parts that cannot be shown together. While the head is turned, for example,
// requests for the mouth, eyes, ears and swing are refused. Hand, thumb and the turned head itself
// fall to the default and always pass.
bool GgChortleObj::channelAllowed(const int channel) const {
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

// Handles three kinds of channel: a full pose, the waving hand on the Hello pose, and a part of
// the Composite pose. A request that does not fit the present state is dropped silently, so a
// caller cannot count on the animation having started.
void GgChortleObj::setAnimation(const int channel, const float seconds) {
    if (presence != ImpPresence::Present || channel < 0 || channel >= ImpChannelCount)
        return;
    if (channel >= ChannelPoseScared && channel <= ChannelPoseHello) {
        // Old and new pose are both marked, because the old one's area has to be repainted as
        // well.
        markPose(pose);
        // Maps by distance from the first pose, so the pose channels and the ImpPose values from
        // Scared on must keep the same order.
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
    // The new part may cover another area than the sibling it replaces in the slot, so that one is
    // marked first.
    if (part.channel >= 0)
        markChannel(part.channel);
    part = {channel, seconds, 0.0f};
    markChannel(channel);
}

void GgChortleObj::startSwing() {
    // Phase 2 shows the first swing and phase 1 the second; 0 means no swing. updateSwing moves on
    // every half second, while a part shows for a quarter, which leaves a short rest between them.
    swingPhase = 2;
    swingTimer = 0.0f;
    setAnimation(ChannelSwingFirst, 0.25f);
}

// Actions

void GgChortleObj::appear() {
    // ImpPose::None leaves the pose as it is. When the slide is over, endSlide calls greet.
    startSlide(ImpPresence::Appearing, ImpPose::None, ImpBehaviour::Appearing);
}

void GgChortleObj::greet() {
    resetToIdle();
    // Must come before setAnimation, which ignores requests until the imp is present. The Hello
    // pose lasts 1.5 seconds, and its end in endPose tells the game that he has arrived.
    presence = ImpPresence::Present;
    setAnimation(ChannelPoseHello, 1.5f);
    setBehaviour(ImpBehaviour::Hello);
    helloTimer = 0.0f;
    voice(gameRand() % 2 == 1 ? ImpSound::HiThere : ImpSound::Hello);
}

// A bubble already up shows the new text at once.
void GgChortleObj::talkInBubble(const TalkId text, const float duration) {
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

// Opens the bubble at once, without waiting in pendingTalk. Messages 9 to 16 also get a cheer and
// 17 to 22 a chirp, picked by an even roll.
void GgChortleObj::say(const TalkId message, const float duration) {
    talkInBubble(message, duration);
    currentTalk = message;
    if (isBetween(message, 9, 16)) {
        const ImpSound cheer = gameRand() % 2 == 1 ? ImpSound::Great : ImpSound::Superb;
        voice(cheer);
    } else if (isBetween(message, 17, 22)) {
        const ImpSound chirp = gameRand() % 2 == 1 ? ImpSound::Fx1 : ImpSound::Fx2;
        voice(chirp);
    }
}

// Changes the text of the bubble without touching behaviour, timeout or pageMode; dispatchMessage
// sets the timeout after calling it.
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
    // From here handleRelease listens to the page's buttons alone, until a page that finishes with
    // result 9 calls endPageMode.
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
        skipScrollShown = 1;
    }
}

void GgChortleObj::queueTip(const TalkId page) {
    // updateReady does not look at the queue, so he goes back to Idle, where it is noticed. The
    // turned head would otherwise be held and keep the mouth from moving.
    if (behaviour == ImpBehaviour::Ready) {
        setBehaviour(ImpBehaviour::Idle);
        restHeadAndSwing();
    }
    voice(ImpSound::Fx2);
    playSound(ImpSound::TipArrives);
    pageMode = 1;
    bubbleButton = BubbleButton::Continue;
    // The newest tip goes to the front and dispatchMessage takes from the front, so later tips are
    // shown before older ones.
    pendingTips.insert(pendingTips.begin(), page);
}

void GgChortleObj::sayLevelWon() {
    voice(ImpSound::Hurray);
    resetToIdle();
    markPose(pose);
    pose = ImpPose::Composite;
    setBehaviour(ImpBehaviour::Idle);
    // Gives 6, 7 or 8. It is set after resetToIdle and picked up by updateIdle; these lines stay
    // up until something closes them.
    pendingTalk = 6 + gameRand() % 3;
}

void GgChortleObj::sayLevelLost(const bool noMoves) {
    voice(ImpSound::GreatWyrms);
    resetToIdle();
    markPose(pose);
    pose = ImpPose::Composite;
    setBehaviour(ImpBehaviour::Idle);
    // Without a move left the line is 201, otherwise 3, 4 or 5.
    pendingTalk = noMoves ? 201 : 3 + gameRand() % 3;
}

void GgChortleObj::sayPromotionComment() {
    resetToIdle();
    // Gives 9 to 16, the range for which say adds a cheer.
    say(9 + gameRand() % 8, UntilClosed);
    restHeadAndSwing();
}

// Rolls twice. The first decides between the joy pose (30 in 100) and a small movement that
// updateIdle starts; the second decides about a sound.
void GgChortleObj::reactSmallChain() {
    resetToIdle();
    if (gameRand() % 100 < 30)
        setBehaviour(ImpBehaviour::Cheer);
    else
        reactionPending = true;
    if (gameRand() % 100 < 50) {
        constexpr std::array<ImpSound, 3> chirps = {ImpSound::Hihi, ImpSound::Fx1, ImpSound::Fx2};
        // One pick in four stays silent, so together with the roll above about three calls in
        // eight make a sound.
        const int pick = gameRand() % 4;
        if (pick < 3)
            voice(chirps[static_cast<size_t>(pick)]);
    }
}

void GgChortleObj::reactMediumChain() {
    resetToIdle();
    setBehaviour(ImpBehaviour::BigCheer);
    // Kept until the GreatJoy pose ends, when endPose reads and clears it. Comment may lead to a
    // line, Praise always sets one.
    followUp = FollowUp::Comment;
    constexpr std::array<ImpSound, 4> cheers = {ImpSound::Wow, ImpSound::Superb, ImpSound::Great,
                                                ImpSound::Yupi};
    voice(cheers[static_cast<size_t>(gameRand() % 4)]);
}

void GgChortleObj::reactBigChain() {
    resetToIdle();
    setBehaviour(ImpBehaviour::BigCheer);
    followUp = FollowUp::Praise;
    constexpr std::array<ImpSound, 3> cheers = {ImpSound::Orgasmic, ImpSound::Wow, ImpSound::CantBelieve};
    voice(cheers[static_cast<size_t>(gameRand() % 3)]);
}

// Puts him into Talking itself, so that the two-second limit is counted by updateTalking.
void GgChortleObj::sayStart() {
    bubbleButton = BubbleButton::None;
    skipScrollShown = 0;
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

// Leaves the behaviour as it is. The two seconds run only while he is Talking, which finishPage
// arranges for result 8.
void GgChortleObj::showStartBubble() {
    bubbleButton = BubbleButton::None;
    skipScrollShown = 0;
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
    // Has to come first: it calls endWait, which would clear wasWaiting again if the flag were
    // already set.
    resetToIdle();
    setBehaviour(ImpBehaviour::Waiting);
    wasWaiting = true;
    redrawAfterWaiting = true;
}

// Does nothing unless wait was called, which is why resetToIdle can call it each time.
void GgChortleObj::endWait() {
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

// Closes the bubble and ends a wait, but keeps pendingTalk, pendingTips, followUp and the page
// state. A line queued earlier therefore still gets its turn. With timeout at 0, handleRelease
// accepts clicks on him again.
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

// Puts him on the board without a slide. The call to say comes last and replaces Idle with
// Talking.
void GgChortleObj::setupBonusRound() {
    presence = ImpPresence::Present;
    pose = ImpPose::Composite;
    setBehaviour(ImpBehaviour::Idle);
    markWholeImp();
    markBubble();
    say(20, UntilClosed);
}

void GgChortleObj::startSlide(const ImpPresence slidingPresence, const ImpPose slidingPose,
                              const ImpBehaviour slidingBehaviour) {
    playSound(ImpSound::Appear);
    // Resets before presence, pose and behaviour are set, since it may put the pose back to
    // Composite and always sets Idle.
    resetToIdle();
    slide = drawnSlide = 0;
    slideTimer = 0.0f;
    sparklesSpawned = false;
    presence = slidingPresence;
    if (slidingPose != ImpPose::None)
        pose = slidingPose;
    setBehaviour(slidingBehaviour);
}

void GgChortleObj::riseIntoView() {
    startSlide(ImpPresence::Present, ImpPose::Rising, ImpBehaviour::Rising);
}

void GgChortleObj::sinkOutOfView() {
    startSlide(ImpPresence::Present, ImpPose::Sinking, ImpBehaviour::Sinking);
    buildSinkingPicture();
}

// Lets dispatchMessage take the next queued tip; one tip blocks the others until its pages are
// done.
void GgChortleObj::endPageMode() {
    pageMode = 0;
    tipAllowed = true;
}

// Pages

void GgChortleObj::finishPage(const int result, const bool keepTalking) {
    bubbleButton = BubbleButton::None;
    // Needs currentPage, so the page is cleared after this test.
    if (!keepTalking && !keepsBubbleOnClose(currentPage))
        resetToIdle();
    currentPage = NoPage;
    // The reset above may have left him Idle, where the bubble's time limit is not counted.
    if (result == 8)
        setBehaviour(ImpBehaviour::Talking);
    if (result == 9)
        endPageMode();
    // Called last, so whatever the game sets on the imp in answer is not overwritten here.
    game.onTutorialAction(result);
}

void GgChortleObj::onBubbleYes() {
    pressPageButton(PageButton::Yes);
}

void GgChortleObj::onBubbleNo() {
    pressPageButton(PageButton::No);
}

void GgChortleObj::onBubbleContinue() {
    pressPageButton(PageButton::Continue);
}

void GgChortleObj::pressPageButton(const PageButton button) {
    playSound(ImpSound::Click);
    // Looked up before finishPage clears currentPage. The entry lives in the constant table, so
    // the pointer stays good afterwards.
    const PageStep* const step = pageStepOf(button, currentPage);
    if (!step)
        return;
    if (step->voiced)
        voice(step->voice);
    if (step->result >= 0)
        finishPage(step->result, step->keepTalking);
    // Comes after finishPage, which sets currentPage to NoPage and would wipe out the page shown
    // here. On page 89 the order is click, snicker, result 6, page 91.
    if (step->next != NoPage)
        showTip(step->next, step->nextButton);
}

// Choices

void GgChortleObj::pickPokeReply() {
    // Gives 45 to 70. The line waits in any behaviour, but the voice below is heard only if he is
    // Idle and can answer soon.
    pendingTalk = 45 + gameRand() % 26;
    if (behaviour != ImpBehaviour::Idle)
        return;
    constexpr std::array<ImpSound, 7> replies = {ImpSound::Rugaguga, ImpSound::Yupi,     ImpSound::Jodle,
                                                 ImpSound::Fx1,      ImpSound::Disperse, ImpSound::Hihi,
                                                 ImpSound::Snicker};
    voice(replies[static_cast<size_t>(gameRand() % 7)]);
}

void GgChortleObj::pickPraise() {
    pendingTalk = 38 + gameRand() % 7;
}

// Both rolls must pass: 41 to 99 on the first and 0 to 19 on the second, so about 12 calls in 100
// pick a line from 27 to 37.
void GgChortleObj::maybePickComment() {
    if (gameRand() % 100 <= 40)
        return;
    if (gameRand() % 100 >= 20)
        return;
    pendingTalk = 27 + gameRand() % 11;
}

// Update

void GgChortleObj::update(const float timeStep) {
    // The hover help comes before the behaviour, so a line it sets is noticed in the same update.
    // Presence comes last and counts the time of animations the behaviour has just started.
    updateBlink(timeStep);
    updateHover(timeStep);
    updateBehaviour(timeStep);
    updatePresence(timeStep);
}

bool GgChortleObj::buttonShown() const {
    return bubbleDrawn && bubbleButton != BubbleButton::None && !startBubble && !isDemoPage(currentPage) &&
           currentPage != NoPage;
}

void GgChortleObj::updateBlink(const float timeStep) {
    const bool single = bubbleButton == BubbleButton::Continue || bubbleButton == BubbleButton::Resume ||
                        bubbleButton == BubbleButton::Start;
    // With the pointer on the button the blink stops and the light stays as it is;
    // highlightButtons turns it on there.
    if (!single || !buttonShown() || onBlinkArea(mousePosition.x, mousePosition.y)) {
        blinkTimer = 0.0f;
        return;
    }
    blinkTimer += timeStep;
    if (blinkTimer < 0.75f)
        return;
    blinkTimer = 0.0f;
    singleLit = !singleLit;
    onBubbleUpdate();
}

void GgChortleObj::updateHover(const float timeStep) {
    if (!(hoverFlags & 1))
        return;
    const int x = mousePosition.x, y = mousePosition.y;
    hoveredInfo = game.hoveredItemInfo();
    if (hoveredInfo != ItemInfo::None) {
        tileHovered = true;
        // The timers add up while the pointer stays and are set back in leaveHoverAreas, not here.
        hoverTimers[SpecialTileTimer] += timeStep;
    }
    for (const HoverArea& area : HoverAreas) {
        if (!insideArea(area, x, y))
            continue;
        hoverFlags = static_cast<uint8_t>(hoverFlags | (1 << area.bit));
        hoverTimers[static_cast<size_t>(area.bit)] += timeStep;
    }
    // One explanation per visit: this stays false until the pointer has left an area or tile.
    if (!mayShow)
        return;
    TalkId explained = NoTalk;
    // The tile under the pointer has precedence; the areas are asked only if it gave no talk.
    if (hoverTimers[SpecialTileTimer] > 1.5f)
        explained = specialTileTalk(hoveredInfo);
    for (const HoverArea& area : HoverAreas)
        if (explained == NoTalk && hoverTimers[static_cast<size_t>(area.bit)] > 1.5f)
            explained = area.message;
    if (explained == NoTalk)
        return;
    mayShow = false;
    resetToIdle();
    pendingTalk = explained;
}

// What the pointer has left closes what the imp says about it; `x`, `y` are where it is now.
void GgChortleObj::leaveHoverAreas(const int x, const int y) {
    bool left = false;
    for (const HoverArea& area : HoverAreas) {
        const auto bit = static_cast<uint8_t>(1 << area.bit);
        if (!(hoverFlags & bit) || insideArea(area, x, y))
            continue;
        hoverFlags = static_cast<uint8_t>(hoverFlags & ~bit);
        hoverTimers[static_cast<size_t>(area.bit)] = 0.0f;
        left = true;
    }
    // Relies on handleEvent having refreshed hoveredInfo just before the call.
    if (tileHovered && hoveredInfo == ItemInfo::None) {
        tileHovered = false;
        hoverTimers[SpecialTileTimer] = 0.0f;
        left = true;
    }
    if (!left)
        return;
    // Closes whatever he is saying, not just hover help.
    resetToIdle();
    mayShow = true;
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
        if (enterOnce()) {
            resetFace();
            resetBody();
            // The pose lasts half a second; endPose then takes him back to Idle.
            setAnimation(behaviour == ImpBehaviour::Cheer ? ChannelPoseJoy : ChannelPoseGreatJoy, 0.5f);
        }
        break;
    case ImpBehaviour::Waiting:
        updateWaiting();
        break;
    // The sliding behaviours need nothing here, as updatePresence moves them.
    default:
        break;
    }
}

void GgChortleObj::thumbTick(const float timeStep) {
    thumbTimer += timeStep;
    if (thumbTimer < 7.5f || doubleThumb)
        return;
    const float d = randomSeconds(200);
    const int r = gameRand() % 100;
    if (isBetween(r, 1, 10)) {
        setAnimation(ChannelThumb, d + 0.3f);
    } else if (isBetween(r, 11, 40)) {
        setAnimation(ChannelThumb, 0.2f);
        doubleThumb = true;
        doubleThumbTimer = 0.0f;
    }
    thumbTimer = 0.0f;
}

void GgChortleObj::earTick(const float timeStep) {
    earTimer += timeStep;
    if (earTimer < 3.0f)
        return;
    const float d = randomSeconds(200);
    startByChance(EarChances, gameRand() % 100, d + 0.3f);
    earTimer = 0.0f;
}

// Without the squeeze the list is cut to its first three ranges, so rolls 71 to 75 then do
// nothing.
void GgChortleObj::eyeTick(const float timeStep, const bool squeeze) {
    eyeTimer += timeStep;
    if (eyeTimer < 2.5f)
        return;
    const float d = randomSeconds(500);
    const int r = gameRand() % 100;
    startByChance(squeeze ? std::span<const Chance>(EyeChances)
                          : std::span<const Chance>(EyeChances).first(3),
                  r, d + 0.05f);
    eyeTimer = 0.0f;
}

// The ranges of a list do not overlap, so a roll starts at most one part. For the eyes, 55 gives
// the right blink and 80 nothing.
void GgChortleObj::startByChance(const std::span<const Chance> chances, const int roll, const float seconds) {
    for (const Chance& chance : chances)
        if (isBetween(roll, chance.low, chance.high))
            setAnimation(chance.channel, seconds);
}

void GgChortleObj::updateIdle(const float timeStep) {
    if (redrawAfterWaiting) {
        redrawAfterWaiting = false;
        markWholeImp();
    }
    if (pendingTalk != NoTalk || !pendingTips.empty()) {
        // The message itself is dispatched by updateTalking on the next update.
        setBehaviour(ImpBehaviour::Talking);
        busy = false;
        return;
    }
    handTimer += timeStep;
    thumbTick(timeStep);
    if (reactionPending) {
        reactionPending = false;
        // Holds back the head, ear and eye timers' actions until the reaction is over; updateSwing
        // or updatePartTimers clears it.
        busy = true;
        resetFace();
        if (gameRand() % 100 < 30) {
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
        const float d = randomSeconds(200);
        const int r = gameRand() % 100;
        resetFace();
        startByChance(HeadChances, r, d + 0.4f);
        // These rolls have no entry in HeadChances. A roll of 70 starts nothing on the line above
        // and a full two-part swing here; 0 and 81 to 99 leave him still.
        if (isBetween(r, 61, 80))
            startSwing();
        headTimer = 0.0f;
    }
    // A swing that has just begun would block ears and eyes anyway, so their rolls are put off.
    if (swingPhase != 0)
        return;
    earTick(timeStep);
    eyeTick(timeStep, true);
}

void GgChortleObj::updateSwing(const float timeStep) {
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
    // Rolls 0 to 70 end the swing. For 71 to 99 it is repeated once: swingAgain is then set and
    // ends the next round without a roll, so there is never a third.
    if (swingAgain || gameRand() % 100 <= 70) {
        swingAgain = false;
        swingArmed = true;
        busy = false;
        return;
    }
    swingAgain = true;
    if (swingArmed)
        startSwing();
}

void GgChortleObj::updateTalking(const float timeStep) {
    if (enterOnce()) {
        resetFace();
        resetBody();
    }
    // A message shown through say or showTutorialPage sets Talking anew, so face and body are
    // reset again on the next update.
    dispatchMessage();
    mouthTimer += timeStep;
    if (mouthTimer >= 0.3f) {
        mouthTimer = 0.0f;
        setAnimation(ChannelMouth, randomSeconds(200) + 0.1f);
    }
    earTick(timeStep);
    eyeTick(timeStep, false);
    // Bubbles that wait to be closed skip the count; the others end once their time is exceeded.
    if (!bubbleWanted || timeout == UntilClosed)
        return;
    bubbleTimer += timeStep;
    if (bubbleTimer > timeout)
        resetToIdle();
}

// Handles one message per update and puts tips before lines. The bubble on screen decides the way:
// a drawn one gets new text through showTip, otherwise a new one is opened. Message 45 without a
// bubble becomes say(45, 3.0f).
void GgChortleObj::dispatchMessage() {
    if (!pendingTips.empty() && tipAllowed) {
        tipAllowed = false;
        const TalkId newest = pendingTips.front();
        pendingTips.erase(pendingTips.begin());
        if (bubbleDrawn)
            showTip(newest, BubbleButton::Continue);
        else
            showTutorialPage(newest, UntilClosed);
        // A line waiting beside the tip is dropped, or it would replace the tip's text on the next
        // update.
        pendingTalk = NoTalk;
        timeout = UntilClosed;
        return;
    }
    if (pendingTalk == NoTalk)
        return;
    const TalkId p = pendingTalk;
    // Tested before showsUntilClosed, which also holds for this message but would send it to say.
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
    // The count picks the voice: 1 takes index 0 and 5 takes index 4. Other counts stay silent.
    if (p == 24 && isBetween(talkNumbers.requirementsToGo, 1, 5))
        voice(CountVoices[static_cast<size_t>(talkNumbers.requirementsToGo - 1)]);
    else if (p == 25)
        voice(ImpSound::YoureDoing);
    else if (p == NoMovesTalk)
        voice(ImpSound::Stuck);
    pendingTalk = NoTalk;
}

void GgChortleObj::updateReady(const float timeStep) {
    if (enterOnce()) {
        resetFace();
        resetBody();
        // Held for the whole behaviour, which blocks the face parts; hand and thumb can still
        // move.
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
        if (doubleThumb) {
            doubleThumbTimer += timeStep;
            if (doubleThumbTimer >= 0.4f) {
                setAnimation(ChannelThumb, 0.2f);
                doubleThumb = false;
            }
        }
    }
    // updateIdle adds to the same timer, so time spent idle brings the hand's movement nearer.
    handTimer += timeStep;
    if (handTimer < 10.3f)
        return;
    const float d = randomSeconds(200);
    if (isBetween(gameRand() % 100, 1, 50))
        setAnimation(ChannelHand, d + 0.3f);
    handTimer = 0.0f;
}

void GgChortleObj::updateWaiting() {
    if (pendingTalk == NoTalk && pendingTips.empty()) {
        // The scared pose is started once and held until a line or tip arrives.
        if (enterOnce()) {
            resetFace();
            resetBody();
            setAnimation(ChannelPoseScared, HeldSeconds);
        }
        return;
    }
    endWait();
    markWholeImp();
    // Must follow endWait, which sets Idle.
    setBehaviour(ImpBehaviour::Talking);
    busy = false;
}

void GgChortleObj::updatePresence(const float timeStep) {
    // A slide has the update to itself; no pose or part timers run until it ends.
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

void GgChortleObj::spawnArrivalSparkles() {
    for (int i = 0; i < 30; ++i) {
        // Drawn into locals first, because C++ does not fix the order in which a call's arguments
        // are evaluated.
        const int r1 = gameRand(), r2 = gameRand(), r3 = gameRand(), r4 = gameRand();
        game.app->spawnSparkle(r4 % 169, 300 + r3 % 300, r2 % 10, r1 % 10, 0.8f);
    }
}

// One row a step, at most one step an update: a slow frame does not jump.
void GgChortleObj::updateSlide(const float timeStep) {
    if (!sparklesSpawned) {
        sparklesSpawned = true;
        spawnArrivalSparkles();
    }
    slideTimer += timeStep;
    if (slideTimer < 0.005f)
        return;
    slideTimer = 0.0f;
    ++slide;
    // The slide ends on its 302nd step. At 60 updates a second, with one step in each, that takes
    // about five seconds.
    if (slide > 301)
        endSlide();
}

void GgChortleObj::endSlide() {
    markWholeImp();
    if (pose == ImpPose::Sinking) {
        pose = ImpPose::None;
        setBehaviour(ImpBehaviour::Hidden);
        return;
    }
    // Read before presence is overwritten. An arrival greets the player, whereas a rise just ends
    // in Idle.
    const bool arrival = presence == ImpPresence::Appearing;
    presence = ImpPresence::Present;
    pose = ImpPose::Composite;
    setBehaviour(ImpBehaviour::Idle);
    if (arrival)
        greet();
}

void GgChortleObj::updatePoseTimers(const float timeStep) {
    if (pose == ImpPose::Hello && wavingHand) {
        wavingElapsed += timeStep;
        if (wavingElapsed > wavingDuration) {
            wavingHand = false;
            markChannel(ChannelWavingHand);
        }
    }
    // Depends on the order of ImpPose: the poses with a time limit start at Scared.
    if (pose < ImpPose::Scared)
        return;
    poseElapsed += timeStep;
    if (poseElapsed > poseDuration)
        endPose();
}

void GgChortleObj::endPose() {
    const ImpPose ended = pose;
    markPose(ended);
    // Set before the follow-ups, so they find him in his normal pose and not in the one that
    // ended.
    pose = ImpPose::Composite;
    wavingHand = false;
    switch (ended) {
    case ImpPose::Scared:
        wasWaiting = false;
        break;
    case ImpPose::Joy:
        // Checked because another behaviour may have begun during the pose; that one is left
        // running.
        if (behaviour == ImpBehaviour::Cheer)
            setBehaviour(ImpBehaviour::Idle);
        break;
    case ImpPose::GreatJoy: {
        const FollowUp next = followUp;
        // Cleared on reading, so a later GreatJoy pose does not repeat the remark.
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
        game.onImpArrived();
        break;
    default:
        break;
    }
}

void GgChortleObj::updatePartTimers(const float timeStep) {
    for (PartSlot& part : parts) {
        if (part.channel < 0)
            continue;
        part.elapsed += timeStep;
        if (part.elapsed <= part.duration)
            continue;
        // The end of the ears or mouth also ends a small reaction, which lets the idle movements
        // go on.
        if (part.channel == ChannelMouth || part.channel == ChannelEarsBoth)
            busy = false;
        markChannel(part.channel);
        part.channel = -1;
    }
}

// Input

bool GgChortleObj::handleEvent(const Event& event) {
    hoveredInfo = game.hoveredItemInfo();
    const bool motion = event.type == MouseMotion;
    const int x = motion ? event.motion.x : mousePosition.x;
    const int y = motion ? event.motion.y : mousePosition.y;
    if (motion && (hoverFlags & 1))
        leaveHoverAreas(x, y);
    if (pose != ImpPose::Composite)
        return false;
    if (event.type == MouseButtonUp && event.button.button == ButtonLeft)
        handleRelease();
    highlightButtons(x, y);
    return false;
}

void GgChortleObj::handleRelease() {
    const int x = mousePosition.x, y = mousePosition.y;
    if (pageMode) {
        // In page mode a click beside the button is ignored; it neither closes the bubble nor
        // pokes him.
        if (!buttonShown())
            return;
        if (isYesNoPage(currentPage)) {
            if (onYesBox(x, y))
                onBubbleYes();
            else if (onNoBox(x, y))
                onBubbleNo();
        } else if (onBubbleButtonArea(x, y)) {
            onBubbleContinue();
        }
        return;
    }
    const bool onImp = insideOpen(x, y, 0, 300, 130, 600);
    const bool onBubble = insideOpen(x, y, 37, 467, 299, 594);
    // A bubble that stays until closed is not dismissed by a click, and he takes no poke
    // meanwhile.
    if ((!onImp && !onBubble) || timeout == UntilClosed)
        return;
    // The same click closes a timed bubble if there is one and otherwise counts as a poke.
    if (bubbleWanted)
        resetToIdle();
    else
        pickPokeReply();
}

void GgChortleObj::highlightButtons(const int x, const int y) {
    if (!buttonShown())
        return;
    if (bubbleButton == BubbleButton::YesNo) {
        for (auto [lit, inside] : {std::pair{&yesLit, onYesBox(x, y)}, std::pair{&noLit, onNoBox(x, y)}}) {
            // Acts on a change alone, so the sound plays once on entering, and leaving only
            // redraws.
            if (*lit == inside)
                continue;
            *lit = inside;
            if (inside)
                playSound(ImpSound::ButtonHover);
            onBubbleUpdate();
        }
        return;
    }
    // Lights the button but does not darken it on leaving; updateBlink takes over then. If the
    // blink has it lit already, no sound is played.
    if (onBubbleButtonArea(x, y) && !singleLit) {
        playSound(ImpSound::ButtonHover);
        singleLit = true;
        onBubbleUpdate();
    }
}
