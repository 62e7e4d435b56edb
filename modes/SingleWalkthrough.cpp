// The first level's walkthrough: the imp's question, the arrows over the scroll, the board, the magic,
// the spells and the potion, and the chain he plays on the fixed board with his own pointer.
#include "app/ScreenHost.h"
#include "board/GgMBallObj.h"
#include "board/GgPMeterObj.h"
#include "board/GgReqObj.h"
#include "engine/Blit.h"
#include "engine/Pointer.h"
#include "engine/Window.h"
#include "modes/GgSingle.h"
#include "rules/Settings.h"

namespace {

constexpr int RingsInwardOrder = 1;
constexpr float UntilClosed = -1.0f;
// Both arrows of a phase fire at once as it begins.
constexpr float ArrowsAtOnce = 2.5f;
constexpr float ScrollPhaseTimer = 10.0f;
constexpr int NotDrawn = -100;
constexpr int DemoEntry = 4; // the eyes' entry on the scroll

// The pointer's picture stands beside its point.
constexpr int PictureDx = 30, PictureDy = 5, PictureW = 50, PictureH = 58;

// The imp's pages, by the code a finished one hands back.
constexpr TalkId QuestionPage = 78, ScrollPage = 79, BoardPage = 80, WatchPage = 82, DragPage = 83,
                 LinkPage = 84, ReleasePage = 85, AgainPage = 87, MagicPage = 89, PotionPage = 94;
enum WalkthroughCode : int {
    SaidYes = 0,
    AgainOrSkip = 2, // the question's yes, or Esc on the skip scroll
    ScrollRead = 3,
    BoardRead = 4,
    SaidNo = 5,
    MagicRead = 6,
    SpellsRead = 7,
    PlayNow = 8,
    NotAgain = 13,
};

Rect pictureRect(const PointerPosition at) {
    return makeRect(at.x + PictureDx, at.y + PictureDy, PictureW, PictureH);
}

Rect unionOf(const Rect& a, const Rect& b) {
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.w, b.x + b.w), bottom = std::max(a.y + a.h, b.y + b.h);
    return makeRect(left, top, right - left, bottom - top);
}

} // namespace

void GgSingle::setDemoLayout() {
    clearChain();
    const DemoRows& rows = demoLayout();
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col) {
            BoardCell fresh;
            fresh.kind = TileKind::Component;
            fresh.type = rows[static_cast<size_t>(row)][static_cast<size_t>(col)];
            fresh.flags = Blue | Dirty;
            board.model.at(row, col) = fresh;
        }
    board.tally.blueLeft = BoardSize * BoardSize;
}

// The very first level, for a profile that has not seen the walkthrough (every other level marks it seen).
bool GgSingle::walkthroughDue() const {
    const Profile* const profile = host.settings().current();
    return profile && !(profile->tipFlags & TipFirstLevelWalkthrough) && !choice.isFreePlay() &&
           choice.stage == 1 && choice.level == 1 && choice.difficulty == 1;
}

void GgSingle::onImpArrived() {
    impArrived = true;
    GgChortleObj* const helper = imp();
    if (!helper)
        return;
    if (phase == SinglePhase::Walkthrough)
        helper->showTutorialPage(QuestionPage, UntilClosed);
    else
        helper->standReady(false);
}

// The question waits for the imp when he is still on his way in.
void GgSingle::beginWalkthrough() {
    phase = SinglePhase::Walkthrough;
    if (impArrived)
        if (GgChortleObj* const helper = imp())
            helper->showTutorialPage(QuestionPage, UntilClosed);
}

// The walkthrough's codes, by the phase they answer; false for a code that is none of its own.
bool GgSingle::answerWalkthrough(const int code) {
    if (phase == SinglePhase::Walkthrough) {
        if (code == SaidYes)
            acceptWalkthrough();
        else if (code == SaidNo)
            declineWalkthrough();
        // Esc has no skip scroll to act on yet.
        return code == SaidYes || code == SaidNo || code == AgainOrSkip || code == PlayNow;
    }
    if (!walkthroughRunning)
        return false;
    const int number = static_cast<int>(phase);
    const bool scrollShown = number >= static_cast<int>(SinglePhase::WalkthroughScroll);
    switch (code) {
    case ScrollRead:
        if (phase == SinglePhase::WalkthroughScroll)
            showBoardPage();
        break;
    case BoardRead:
        if (phase == SinglePhase::WalkthroughBoard)
            startPointerWalk();
        break;
    case AgainOrSkip:
        if (scrollShown)
            replayPointerWalk(phase == SinglePhase::TipHeld);
        break;
    case NotAgain:
        if (phase == SinglePhase::TipHeld)
            explainMagic();
        break;
    case MagicRead:
        if (phase == SinglePhase::WalkthroughMagic)
            holdArrows(SinglePhase::WalkthroughSpells);
        break;
    case SpellsRead:
        if (phase == SinglePhase::WalkthroughSpells) {
            if (GgChortleObj* const helper = imp())
                helper->showTip(PotionPage, BubbleButton::Continue);
            holdArrows(SinglePhase::WalkthroughPotion);
        }
        break;
    case PlayNow:
        if (scrollShown)
            finishWalkthrough();
        break;
    default:
        return false;
    }
    return true;
}

void GgSingle::declineWalkthrough() {
    if (Profile* const profile = host.settings().current())
        profile->tipFlags |= TipFirstLevelWalkthrough;
    host.saveSettings();
    phase = SinglePhase::Play;
    startIntro(RingsInwardOrder);
    if (GgChortleObj* const helper = imp()) {
        helper->endPageMode();
        helper->standReady(false);
    }
    timer = 0.0f;
}

void GgSingle::acceptWalkthrough() {
    walkthroughRunning = true;
    setDemoLayout();
    phase = SinglePhase::Play;
    startIntro(RingsInwardOrder);
    if (GgChortleObj* const helper = imp())
        helper->standReady(false);
    timer = 0.0f;
}

// Once the potion has filled: the board dims while the imp explains the scroll.
void GgSingle::explainScroll() {
    potion()->rate = 0.0f;
    timer = ScrollPhaseTimer;
    phase = SinglePhase::WalkthroughScroll;
    if (GgChortleObj* const helper = imp())
        helper->showTutorialPage(ScrollPage, UntilClosed);
    spotlight = 1;
    spotlightX = spotlightY = -1;
    redrawBoard();
}

void GgSingle::showBoardPage() {
    phase = SinglePhase::WalkthroughBoard;
    if (GgChortleObj* const helper = imp())
        helper->showTip(BoardPage, BubbleButton::Continue);
    arrowTimer = ArrowsAtOnce;
    host.clearSparkles();
    spotlight = 0;
    redrawBoard();
}

void GgSingle::startPointerWalk() {
    timer = 0.0f;
    phase = SinglePhase::WalkthroughPointer;
    if (GgChortleObj* const helper = imp())
        helper->showTip(WatchPage, BubbleButton::None);
    pointerUp = std::make_unique<Image>("data\\mouse\\1.bmp", "data\\mouse\\a.bmp");
    pointerDown = std::make_unique<Image>("data\\mouse\\2.bmp", "data\\mouse\\a.bmp");
    pointerWalk = {};
    boardState = BoardState::Held;
}

// The board as it was before the imp's chain; the pointer is put back where it was drawn as the walk
// starts again, so its old picture does not stay on the screen.
void GgSingle::replayPointerWalk(const bool watchAgain) {
    clearChain();
    setChainLength(0);
    setDemoLayout();
    redrawBoard();
    Profile* const profile = host.settings().current();
    static const Profile none{};
    // The staff turns its number over, as for any change of the points.
    if (GgMBallObj* const staff = objectAs<GgMBallObj>(SlotMagicStaff))
        staff->addPoints(levelStartingMagicPoints(choice, profile ? *profile : none) - staff->points());
    Requirement& eyes = scroll()->first[DemoEntry];
    eyes.have = 0;
    eyes.changed = 1;
    board.tally.collectedByKind[DemoEntry] = 0;
    scores.set(startScore);
    timer = 0.0f;
    phase = SinglePhase::WalkthroughPointer;
    if (GgChortleObj* const helper = imp(); helper && watchAgain)
        helper->showTip(WatchPage, BubbleButton::None);
    pointerWalk = {};
    boardState = BoardState::Held;
}

void GgSingle::explainMagic() {
    pointerUp.reset();
    pointerDown.reset();
    if (GgChortleObj* const helper = imp())
        helper->showTip(MagicPage, BubbleButton::Continue);
    spotlight = 1;
    holdArrows(SinglePhase::WalkthroughMagic);
    redrawBoard();
}

void GgSingle::holdArrows(const SinglePhase next) {
    timer = 0.0f;
    phase = next;
    arrowTimer = ArrowsAtOnce;
    host.clearSparkles();
}

void GgSingle::finishWalkthrough() {
    if (GgChortleObj* const helper = imp())
        helper->endPageMode();
    walkthroughRunning = false;
    pointerUp.reset();
    pointerDown.reset();
    startPlay();
}

void GgSingle::stepWalkthrough(const float timeStep) {
    if (const std::array<ArrowCall, 2>* const arrows = walkthroughArrows(static_cast<int>(phase)))
        for (const ArrowCall& arrow : *arrows)
            pointAtCell(arrow.x, arrow.y, arrow.mirrorX, arrow.mirrorY, arrow.last);
    if (phase == SinglePhase::WalkthroughPointer)
        stepPointer(timeStep);
}

// The pointer drags over every cell it passes while the button is held.
void GgSingle::stepPointer(const float timeStep) {
    const PointerPosition from = pointerWalk.position();
    runPointerAction(pointerWalk.advance(timeStep));
    if (phase != SinglePhase::WalkthroughPointer)
        return;
    const PointerPosition at = pointerWalk.position();
    mousePosition = {at.x, at.y};
    if (!pointerWalk.buttonHeld())
        return;
    for (const CellPos cell : demoCellsAlong(from, at))
        if (!(board.model.at(cell.row, cell.col).flags & InChain))
            touchCell(cell.row, cell.col, true);
}

void GgSingle::runPointerAction(const PointerAction action) {
    GgChortleObj* const helper = imp();
    switch (action) {
    case PointerAction::None:
        break;
    case PointerAction::PageDrag:
        if (helper)
            helper->showTip(DragPage, BubbleButton::None);
        break;
    case PointerAction::StartChain:
        touchCell(DemoChain[0].row, DemoChain[0].col, false);
        break;
    case PointerAction::PageLink:
        if (helper)
            helper->showTip(LinkPage, BubbleButton::None);
        break;
    case PointerAction::PageRelease:
        if (helper)
            helper->showTip(ReleasePage, BubbleButton::None);
        break;
    case PointerAction::CollectChain:
        collectChain();
        if (helper)
            helper->playSuperbVoice();
        break;
    case PointerAction::Finish:
        phase = SinglePhase::TipHeld;
        if (helper)
            helper->showTip(AgainPage, BubbleButton::YesNo);
        // The frame's copy from the scene takes the pointer's picture away.
        if (pointerAt.x != NotDrawn)
            dirtyRects.push(pictureRect(pointerAt));
        pointerAt = {NotDrawn, NotDrawn};
        break;
    }
}

// Drawn onto the screen over a save of what it covers, put back before each move. Once the walk is over
// its place is taken from the scene: the board under it may have changed since it was saved.
void GgSingle::drawPointer(Surface& screen) {
    const bool walking = phase == SinglePhase::WalkthroughPointer;
    if (!walking && pointerAt.x == NotDrawn)
        return;
    const Rect old = pictureRect(pointerAt);
    if (!walking) {
        Rect from = old, to = old;
        if (scene && scene->surface)
            blitSurface(*scene->surface, &from, screen, &to);
        dirtyRects.push(old);
        pointerAt = {NotDrawn, NotDrawn};
        return;
    }
    if (pointerAt.x != NotDrawn && pointerSaveUnder && pointerSaveUnder->surface)
        blitAt(*pointerSaveUnder->surface, screen, old.x, old.y);
    const PointerPosition at = pointerWalk.position();
    const Rect now = pictureRect(at);
    if (!pointerSaveUnder)
        pointerSaveUnder = std::make_unique<Image>(PictureW, PictureH, false);
    if (pointerSaveUnder->surface)
        saveUnder(screen, now.x, now.y, *pointerSaveUnder->surface);
    const Image* const picture = pointerWalk.buttonHeld() ? pointerDown.get() : pointerUp.get();
    if (picture && picture->surface)
        blitAt(*picture->surface, screen, now.x, now.y);
    dirtyRects.push(pointerAt.x == NotDrawn ? now : unionOf(old, now));
    pointerAt = at;
}
