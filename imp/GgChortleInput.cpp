// How the imp answers the pointer: the hover help, the bubble's buttons and their blink, clicks on him
// and his bubble, and what each page button does.
#include "app/ScreenHost.h"
#include "board/GgGame.h"
#include "engine/Pointer.h"
#include "imp/GgChortleObj.h"
#include "imp/GgChortleShared.h"

namespace {

using namespace chortle;

// Pages whose close leaves the bubble up for what the game shows next.
bool keepsBubbleOnClose(const TalkId page) {
    return page == 114 || page == 117 || page == 125;
}

// Points on the edges are outside: in the yes box x runs from 99 to 154.
bool insideOpen(const int x, const int y, const int left, const int top, const int right, const int bottom) {
    return x > left && x < right && y > top && y < bottom;
}

bool onBubbleButtonArea(const int x, const int y) {
    return insideOpen(x, y, 43, 481, 286, 582);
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
    // Serves as the bit in hoverFlags and as the index into hoverTimers. It starts at 1, because
    // bit 0 switches the hover help on and timer 0 belongs to the special tiles.
    int bit;
    TalkId message;
    std::array<OpenBox, 4> boxes;
    // How many of the four boxes are in use; the others are zero and are not looked at.
    int boxCount;
};
// The order is a priority: when several areas have been hovered long enough, the first one here is
// explained.
constexpr HoverArea HoverAreas[] = {
    {7, 76, {{{506, 63, 714, 138}}}, 1},
    {5, 75, {{{736, 94, 782, 556}}}, 1},
    {3, 73, {{{513, 458, 598, 575}}}, 1},
    {4, 74, {{{605, 457, 689, 574}}}, 1},
    {2, 72, {{{630, 352, 708, 430}}}, 1},
    {6, 77, {{{668, 239, 716, 266}, {631, 202, 716, 239}, {605, 157, 716, 202}}}, 3},
    {1, 71, {{{17, 15, 295, 138}, {17, 138, 236, 175}, {17, 175, 175, 223}, {17, 223, 156, 269}}}, 4},
};
constexpr int SpecialTileTimer = 0;

bool insideArea(const HoverArea& area, const int x, const int y) {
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

// A value past the table gives NoTalk instead of reading beyond its end.
TalkId specialTileTalk(const ItemInfo info) {
    const auto index = static_cast<size_t>(info);
    return index < SpecialTileTalks.size() ? SpecialTileTalks[index] : NoTalk;
}

// What a page button does on its page: finish the page with a result, show a next page, or both.
struct PageStep {
    PageButton button;
    TalkId page;
    int result; // -1: the page is not finished
    // Looked at only when `result` finishes the page.
    bool keepTalking;
    TalkId next; // NoPage: none
    BubbleButton nextButton;
    // While false, `voice` is just a filler and is not played.
    bool voiced;
    ImpSound voice;
};

constexpr bool Keep = true, Close = false;

// Each helper returns a finished row, and `voiced` and `thenPage` take one and add to their copy.
// The row for page 89 is built this way: it finishes with 6, then shows page 91, and has a voice.
constexpr PageStep finishOn(const PageButton button, const TalkId page, const int result, const bool keep) {
    return {button, page, result, keep, NoPage, BubbleButton::None, false, ImpSound::Fx1};
}
constexpr PageStep finishOnly(const TalkId page, const int result, const bool keep) {
    return finishOn(PageButton::Continue, page, result, keep);
}
constexpr PageStep nextPage(const TalkId page, const TalkId next, const BubbleButton button) {
    return {PageButton::Continue, page, -1, Keep, next, button, false, ImpSound::Fx1};
}
constexpr PageStep voiced(PageStep step, const ImpSound voice) {
    step.voiced = true;
    step.voice = voice;
    return step;
}
constexpr PageStep thenPage(PageStep step, const TalkId next, const BubbleButton button) {
    step.next = next;
    step.nextButton = button;
    return step;
}

// Each pair of button and page occurs once. Tips of several pages are chained through `next`:
// Continue on 110 shows 111, then 125, and there finishes with 9.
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

// Answers null when the page has no step for that button; the press then makes its click and
// nothing more.
const PageStep* pageStepOf(const PageButton button, const TalkId page) {
    for (const PageStep& step : PageSteps)
        if (step.button == button && step.page == page)
            return &step;
    return nullptr;
}
} // namespace

// Pages

void GgChortleObj::finishPage(const int result, const bool keepTalking) {
    // Cleared before anything else, so the finished page can take no second press.
    bubbleButton = BubbleButton::None;
    // Has to come before currentPage is cleared, as the exception goes by the page being closed.
    if (!keepTalking && !keepsBubbleOnClose(currentPage))
        resetToIdle();
    currentPage = NoPage;
    // The only page with this result, 97, closes its bubble, which has just set Idle; this puts
    // him back to Talking.
    if (result == 8)
        setBehaviour(ImpBehaviour::Talking);
    if (result == 9)
        endPageMode();
    // Comes last, with the page state already cleared, so nothing here can undo what the game
    // starts in answer.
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

// The step lies in the constant table, so it stays valid while finishPage clears currentPage.
void GgChortleObj::pressPageButton(const PageButton button) {
    playSound(ImpSound::Click);
    const PageStep* const step = pageStepOf(button, currentPage);
    if (!step)
        return;
    if (step->voiced)
        voice(step->voice);
    if (step->result >= 0)
        finishPage(step->result, step->keepTalking);
    // Has to follow finishPage, which clears the button and page that showTip sets. For page 89
    // the snicker plays, the game hears 6, and then page 91 comes up with its Continue button.
    if (step->next != NoPage)
        showTip(step->next, step->nextButton);
}

// Hover help and blink

bool ImpLook::buttonShown() const {
    // Having a button set is not enough: the start bubble and demo pages show none, and neither
    // does a bubble that is not drawn.
    return bubbleDrawn && bubbleButton != BubbleButton::None && !startBubble && !isDemoPage(currentPage) &&
           currentPage != NoPage;
}

void GgChortleObj::updateBlink(const float timeStep) {
    const bool single = bubbleButton == BubbleButton::Continue || bubbleButton == BubbleButton::Resume ||
                        bubbleButton == BubbleButton::Start;
    // While the pointer is on the button the timer is held at zero, so the light next changes a
    // full 0.75 seconds after it leaves.
    if (!single || !buttonShown() || onBlinkArea(mousePosition.x, mousePosition.y)) {
        blinkTimer = 0.0f;
        return;
    }
    blinkTimer += timeStep;
    if (blinkTimer < 0.75f)
        return;
    blinkTimer = 0.0f;
    // Lit and unlit for 0.75 seconds each, so a whole blink takes 1.5 seconds.
    singleLit = !singleLit;
    onBubbleUpdate();
}

void GgChortleObj::updateHover(const float timeStep) {
    // Bit 0 switches the whole hover help; the higher bits record which areas the pointer has
    // entered.
    if (!(hoverFlags & 1))
        return;
    const int x = mousePosition.x, y = mousePosition.y;
    hoveredInfo = game.hoveredItemInfo();
    if (hoveredInfo != ItemInfo::None) {
        tileHovered = true;
        hoverTimers[SpecialTileTimer] += timeStep;
    }
    for (const HoverArea& area : HoverAreas) {
        if (!insideArea(area, x, y))
            continue;
        // Tells leaveHoverAreas that the area was entered, so that it can clear the timer and
        // close the talk.
        hoverFlags = static_cast<uint8_t>(hoverFlags | (1 << area.bit));
        hoverTimers[static_cast<size_t>(area.bit)] += timeStep;
    }
    // Off from one explanation until the pointer leaves something. The timers above run on
    // meanwhile.
    if (!mayShow)
        return;
    TalkId explained = NoTalk;
    // A special tile goes before the screen areas, which are asked only while no message has been
    // found.
    if (hoverTimers[SpecialTileTimer] > 1.5f)
        explained = specialTileTalk(hoveredInfo);
    for (const HoverArea& area : HoverAreas)
        if (explained == NoTalk && hoverTimers[static_cast<size_t>(area.bit)] > 1.5f)
            explained = area.message;
    if (explained == NoTalk)
        return;
    mayShow = false;
    resetToIdle();
    // Only queued here: updateIdle turns to Talking and dispatchMessage says it. Such messages
    // have no time limit, so leaving the area is what normally closes them.
    pendingTalk = explained;
}

// What the pointer has left closes what the imp says about it; `x`, `y` are where it is now.
void GgChortleObj::leaveHoverAreas(const int x, const int y) {
    bool left = false;
    for (const HoverArea& area : HoverAreas) {
        const auto bit = static_cast<uint8_t>(1 << area.bit);
        // Skips the areas that were never entered and those the pointer is still in.
        if (!(hoverFlags & bit) || insideArea(area, x, y))
            continue;
        hoverFlags = static_cast<uint8_t>(hoverFlags & ~bit);
        hoverTimers[static_cast<size_t>(area.bit)] = 0.0f;
        left = true;
    }
    // Going straight from one special tile to another does not count as leaving, so the timer runs
    // on.
    if (tileHovered && hoveredInfo == ItemInfo::None) {
        tileHovered = false;
        hoverTimers[SpecialTileTimer] = 0.0f;
        left = true;
    }
    if (!left)
        return;
    // Even a short crossing gets here, because the first update inside an area sets its bit.
    resetToIdle();
    mayShow = true;
}

// Input

bool GgChortleObj::handleEvent(const Event& event) {
    // Read anew first, because leaveHoverAreas decides by it whether a tile was left.
    hoveredInfo = game.hoveredItemInfo();
    const bool motion = event.type == MouseMotion;
    const auto [x, y] = pointerAt(event);
    if (motion && (hoverFlags & 1))
        leaveHoverAreas(x, y);
    // During a whole-body pose clicks and highlights are ignored, but the hover bookkeeping above
    // has already been done.
    if (pose != ImpPose::Composite)
        return false;
    if (event.type == MouseButtonUp && event.button.button == ButtonLeft)
        handleRelease();
    highlightButtons(x, y);
    return false;
}

void GgChortleObj::handleRelease() {
    const int x = mousePosition.x, y = mousePosition.y;
    // In page mode a click can only press a button; it neither closes the bubble nor pokes the
    // imp.
    if (pageMode) {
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
    // A bubble that waits to be closed cannot be clicked away. One with a time limit closes at the
    // click, and without a bubble the imp answers the poke.
    if ((!onImp && !onBubble) || timeout == UntilClosed)
        return;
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
            // Sound and redraw come only when the pointer enters or leaves a box, not with each
            // move inside it.
            if (*lit == inside)
                continue;
            *lit = inside;
            if (inside)
                playSound(ImpSound::ButtonHover);
            onBubbleUpdate();
        }
        return;
    }
    // Only switches the light on; updateBlink switches it off again after the pointer has left. If
    // the blink has it lit already, entering is silent.
    if (onBubbleButtonArea(x, y) && !singleLit) {
        playSound(ImpSound::ButtonHover);
        singleLit = true;
        onBubbleUpdate();
    }
}
