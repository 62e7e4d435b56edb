/*
 * Runs a duel from its opening through the turns to the moment it ends. The constructor builds the
 * screen, the component kinds and a playable board. updateGame() then steps handState through the
 * opening words, the spell book and the scroll's intro, until onRequirementShown() lets play
 * begin. After that a finished move goes through onMoveEnd(), is judged by the turn rules and
 * comes back to applyTurn(), which changes the mover or ends the duel. The mover in current
 * decides whose cursor, input, magic and requirements count, and switchTo() carries a change of it
 * to the widgets.
 */
#include "modes/GgDuel.h"

#include "board/GgMBallObj.h"
#include "board/GgReqObj.h"
#include "board/GgSBookObj.h"
#include "board/GgSandObj.h"
#include "board/GgScoreObj.h"
#include "board/WidgetArt.h"
#include "dialogs/GgDuelDialogs.h"
#include "engine/Blit.h"
#include "engine/PairPaws.h"
#include "engine/Pointer.h"
#include "engine/SoundManager.h"
#include "engine/Window.h"
#include "modes/ResultArt.h"
#include "rules/LevelDeal.h"
#include "rules/Settings.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Far below zero so that the first opening step, however long, is cut to 0: -100 + 0.5 gives
// -99.5, which becomes 0. The wait of 1.5 seconds counts from the step after it.
constexpr float OpeningTimer = -100.0f;
constexpr float OpeningWaitSeconds = 1.5f;
// Opacity gained a second, so the two opening lines take about 0.56 seconds (1 / 1.8) to fade.
constexpr float IntroFadeRate = 1.8f;
constexpr int MusicFadeInMs = 500;
constexpr int RingsInwardOrder = 2;
constexpr uint8_t DuelIntroBit = 0x01;
constexpr int GameOverFrames = 4;

Surface* sceneOf(const std::unique_ptr<Image>& scene) {
    return scene ? scene->surface : nullptr;
}

// Loads the picture for this one drawing and drops it again. A null alpha path means a picture
// without a mask; a missing target or a picture without a surface draws nothing.
void drawOnto(Surface* const target, const char* const path, const char* const alpha, const int x,
              const int y) {
    if (!target)
        return;
    const Image picture = alpha ? Image(path, alpha) : Image(path);
    if (picture.surface)
        blitAt(*picture.surface, *target, x, y);
}

// Cursor look when at least one player is a computer. drawn is true for the mover, whose cursor is
// shown in full; a waiting person's is half transparent and a waiting computer's is hidden.
CursorDrawMode computerDuelMode(const bool drawn, const bool human) {
    if (drawn)
        return CursorDrawMode::Normal;
    return human ? CursorDrawMode::HalfAlpha : CursorDrawMode::Hidden;
}

} // namespace

DuelConfig guardianDuelConfig(const bool bigStake) {
    const GuardianDuelTerms terms = guardianDuelTerms(bigStake);
    DuelConfig config;
    config.speedIndex = terms.computerSpeed;
    config.whiteKind = PlayerKind::Human;
    config.blackKind = PlayerKind::Computer;
    config.whiteMagic = config.blackMagic = terms.magicPoints;
    config.pairPaws = false;
    config.whiteLevel = config.blackLevel = terms.masterPlayers ? AiLevel::Master : AiLevel::Adept;
    for (size_t slot = 0; slot < config.components.size(); ++slot) {
        // A slot needs both its picture and its mask. One lacking either keeps its default
        // component, and the slots after it keep their own positions.
        if (!terms.pictures[slot] || !terms.alphas[slot])
            continue;
        config.components[slot] = {terms.pictures[slot], terms.alphas[slot], terms.componentsEach,
                                   terms.componentsEach};
    }
    config.reward = terms.reward;
    return config;
}

// Copies the configuration and takes over the routes. app stays null when the host isn't the
// game's App, and the code that uses the two-player cursors tests for that.
GgDuel::GgDuel(ScreenHost& host, const DuelConfig& duel, GameRoutes gameRoutes)
    : GgMatch(host, true, nullptr, std::move(gameRoutes)), config(duel), app(dynamic_cast<App*>(&host)) {
    reward = config.reward;
    levels = {config.whiteLevel, config.blackLevel};
    kinds = {config.whiteKind, config.blackKind};
    speedFactor = computerSpeedFactor(config.speedIndex);
    longFadeSound = host.soundBank().acquire("data\\sounds\\longfade.ogg");
    shortFadeSound = host.soundBank().acquire("data\\sounds\\shortfade.ogg");
    scoreSound = host.soundBank().acquire("data\\sounds\\score.ogg");
    // A duel with a reward of 1 or more leads back to the journey map; one with none goes to the
    // duel setup screen.
    next = reward < 1 ? NextScreen::DuelSetup : NextScreen::JourneyMap;

    // The order matters: buildScreen() reads kinds for the player icons and makes the scroll, and
    // addKinds() writes each need into that scroll without testing for it.
    buildScreen();
    addKinds();
    dealBoard();

    playMusic("data//music//duel.ogg", false);
    host.fadeTransition(false, MusicFadeInMs);
    timer = OpeningTimer;
    handState = DuelHandState::Wait;
    current = WhitePlayer;
    setWidgetInput();

    // A computer's hand sets out from where its cursor first stands.
    cursorAt = {mousePosition, mousePosition};
    if (app) {
        app->createPairPawsCursors();
        cursorAt = {app->pairPawsPosition(WhitePlayer), app->pairPawsPosition(BlackPlayer)};
    }
    // Settles pairPaws, which updateCursors() reads to choose between a half transparent and a
    // hidden cursor for the waiting person.
    setUpTwoMice();
    updateCursors();
    const bool twoHumans = kinds[0] == PlayerKind::Human && kinds[1] == PlayerKind::Human;
    setCursorMode(0, twoHumans ? CursorDrawMode::HalfAlpha : CursorDrawMode::Hidden);

    Profile* const profile = host.currentProfile();
    // The introduction is shown once per profile. Its bit is set as soon as the dialog is made,
    // not when it is closed. dialogShown is still false here, so the next update() notices the
    // dialog and takes the two mice away while it is open.
    if (profile && !(profile->duelIntroShown & DuelIntroBit)) {
        auto intro = std::make_unique<GgFameDuelIntro>(host);
        intro->attachListener(this);
        modalFrame = std::move(intro);
        profile->duelIntroShown |= DuelIntroBit;
    }
}

GgDuel::~GgDuel() {
    if (app)
        app->destroyPairPawsCursors();
    // Gives the pointer its normal look again and zeroes the counter label, since both belong to
    // the host, which outlives the duel's screen.
    setCursorMode(0, CursorDrawMode::Normal);
    host.setCounterLabel(0, 0, 0);
    setTwoMice(false);
    for (const int32_t handle : {longFadeSound, shortFadeSound, scoreSound})
        host.soundBank().release(handle);
}

GgReqObj* GgDuel::scroll() const {
    return objectAs<GgReqObj>(SlotRequirements);
}

// Everything the duel adds to the background goes onto the screen first, then the whole screen
// becomes the scene.
void GgDuel::buildScreen() {
    Surface* const screen = screenSurface();
    if (screen && sceneOf(scene))
        blitAt(*scene->surface, *screen, 0, 0);
    // The mirror comes before the pictures, so that the scroll, icons and names drawn next lie on
    // top of it and aren't mirrored themselves.
    mirrorBlackScroll();
    drawPlayerPictures();
    // Saved before the dots are drawn, or drawTurnDots() would put old dots back instead of clean
    // corners.
    saveCorners();
    dots[WhitePlayer] = std::make_unique<Image>("data//duel//dot_w.bmp", "data//duel//dot_a.bmp");
    dots[BlackPlayer] = std::make_unique<Image>("data//duel//dot_b.bmp", "data//duel//dot_a.bmp");
    // All four corners start with White's dot because White has the first move.
    for (const Point corner : TurnDotCorners)
        drawPicture(dots[WhitePlayer].get(), screen, corner.x, corner.y);
    drawOnto(screen, "data//duel//mball.bmp", nullptr, 633, 359);
    if (GgMBallObj* const staff = objectAs<GgMBallObj>(SlotMagicStaff))
        staff->setPoints(config.whiteMagic, std::max(config.blackMagic, 0));
    // The opening words are written after this copy, so they are on the screen but not in the
    // scene. Blending the scene over them later is what makes them fade.
    if (screen && sceneOf(scene))
        blitAt(*screen, *scene->surface, 0, 0);

    scores.start(0, 0);
    setObject(SlotScore, std::make_unique<GgScoreObj>(*this, scores));
    setObject(SlotRequirements, std::make_unique<GgReqObj>(*this));
    setObject(SlotPotionMeter, std::make_unique<GgSandObj>(*this, true, true));
    writeIntroText();
    setSparkles(true);
}

// Black's scroll area is White's, upside down: the background's upper-left triangle is mirrored into
// the lower-left, read from a copy since the rows it reads and writes overlap.
void GgDuel::mirrorBlackScroll() {
    Surface* const screen = screenSurface();
    if (!screen || screen->format.bytesPerPixel != 4)
        return;
    constexpr int Rows = 296, FirstColumn = 39, LastColumn = 431, Inset = 7;
    const int width = LastColumn + Inset + 1;
    std::vector<uint32_t> copy(static_cast<size_t>(Rows) * static_cast<size_t>(width));
    for (int r = 0; r < Rows; ++r)
        std::memcpy(&copy[static_cast<size_t>(r) * static_cast<size_t>(width)], screen->row(Inset + r),
                    static_cast<size_t>(width) * 4);
    for (int r = 0; r < Rows; ++r) {
        auto* const target = reinterpret_cast<uint32_t*>(screen->row(592 - r));
        const uint32_t* const source = &copy[static_cast<size_t>(r) * static_cast<size_t>(width)];
        // The row's left end moves right as r grows, which gives the slanted edge. Row r = 0
        // covers columns 46 to 438; the slope takes over from r = 32, and r = 295 covers just 310
        // to 438.
        for (int x = LastColumn; x >= FirstColumn && x > r + Inset; --x)
            target[x + Inset] = source[x + Inset];
    }
}

void GgDuel::drawPlayerPictures() {
    Surface* const screen = screenSurface();
    drawOnto(screen, "data//duel//score.bmp", nullptr, 507, 73);
    drawOnto(screen, "data//duel//scroll.bmp", nullptr, 6, 292);
    const auto drawIcon = [screen](const PlayerKind kind, const int computerY, const int humanY) {
        if (kind == PlayerKind::Computer)
            drawOnto(screen, "data//duel//ic_comp.bmp", "data//duel//ic_comp_a.bmp", 40, computerY);
        else
            drawOnto(screen, "data//duel//ic_hum.bmp", "data//duel//ic_hum_a.bmp", 39, humanY);
    };
    drawIcon(kinds[WhitePlayer], 14, 13);
    drawIcon(kinds[BlackPlayer], 563, 561);
    drawOnto(screen, "data//duel//white.bmp", "data//duel//white_a.bmp", 121, 16);
    drawOnto(screen, "data//duel//black.bmp", "data//duel//black_a.bmp", 120, 565);
}

void GgDuel::saveCorners() {
    Surface* const screen = screenSurface();
    for (size_t i = 0; i < corners.size(); ++i) {
        corners[i] = std::make_unique<Image>(TurnDotSide, TurnDotSide, false);
        if (screen && corners[i]->surface)
            saveUnder(*screen, TurnDotCorners[i].x, TurnDotCorners[i].y, *corners[i]->surface);
    }
}

// The kinds' names are copied: the caller's may go once the duel stands.
void GgDuel::addKinds() {
    for (const DuelKind& kind : duelKinds(config))
        kindNames.push_back(
            {std::string(kind.pictureStem), std::string(kind.alphaStem), kind.whiteCount, kind.blackCount});
    GgReqObj* const requirements = scroll();
    for (const DuelKindNames& kind : kindNames) {
        // Read before the kind is added, so it is the index the new kind will get, and the
        // scroll's needs stay in step with the board's kinds. The first kind refused ends the
        // loop, and the scroll gets no need for it.
        const int index = kindCount();
        if (!addDuelComponentKind(kind.pictureStem.c_str(), kind.alphaStem.c_str(), kind.whiteCount,
                                  kind.blackCount))
            break;
        requirements->setNeed(index, kind.whiteCount);
        requirements->setOpponentNeed(index, kind.blackCount);
    }
    buildGlowImages();
    setLevelFeatures(FeatureTreasures);
}

// Dealt again, silently, until the board holds a move.
void GgDuel::dealBoard() {
    ::dealBoard(board.model, board.tally, chance);
    // Bounded, so a set of kinds that keeps dealing boards without a move can't hang the
    // constructor; after MaxRedeals tries the last deal stands.
    for (int redeals = 0; hasNoMovesQuiet() && redeals < MaxRedeals; ++redeals)
        dealBoardAgain(board.model, board.tally, chance);
    clearDealtMarks(board.model);
}

void GgDuel::setUpTwoMice() {
    // From here on pairPaws means that two mice can really be used: the setup asked for them, both
    // players are people and the input is available.
    pairPaws = config.pairPaws && kinds[0] == PlayerKind::Human && kinds[1] == PlayerKind::Human;
    if (!pairPaws)
        return;
    if (!isPairPawsAvailable()) {
        pairPaws = false;
        return;
    }
    setTwoMice(true);
}

void GgDuel::setTwoMice(const bool on) {
    // Does nothing in a duel without two mice or when the state is already right, so callers such
    // as endDuel() and the destructor can switch off without asking first.
    if (!pairPaws || twoMiceOn == on)
        return;
    twoMiceOn = on;
    setPairPawsInput(on);
}

void GgDuel::writeIntroText() {
    Surface* const screen = screenSurface();
    if (!screen || !scoreFont)
        return;
    scoreFont->drawTextCentred(*screen, 220, "The Duel Begins!");
    scoreFont->drawTextCentred(*screen, 270, "White player has the first move");
}

bool GgDuel::update(const float timeStep) {
    // Compares the frame with what the duel last knew, so a dialog already reported through
    // onFrameOpened() or onFrameClosed() isn't handled twice.
    if (modalFrame && !dialogShown)
        onFrameOpened();
    else if (!modalFrame && dialogShown)
        onFrameClosed(nullptr);
    return GgMatch::update(timeStep);
}

void GgDuel::onFrameOpened() {
    dialogShown = true;
    setTwoMice(false);
}

// Two mice come back only while the duel is played: after its end both cursors are hidden and the
// pointer is free again.
void GgDuel::onFrameClosed(const char* const frameTitle) {
    (void)frameTitle;
    dialogShown = false;
    if (handState < DuelHandState::GameOverDelay)
        setTwoMice(true);
}

// The pointer moves a person's cursor, unless each has a mouse of their own; a computer's cursor is
// its hand.
void GgDuel::followPointer() {
    for (int player = 0; player < 2; ++player) {
        if (twoMiceOn && app)
            cursorAt[static_cast<size_t>(player)] = app->pairPawsPosition(player);
        else if (!twoMiceOn && kinds[static_cast<size_t>(player)] == PlayerKind::Human)
            setCursor(player, mousePosition);
    }
}

void GgDuel::setCursor(const int player, const Point at) {
    cursorAt[static_cast<size_t>(player)] = at;
    if (app)
        app->setPairPawsPosition(player, at);
}

void GgDuel::setCursorMode(const int which, const CursorDrawMode mode) {
    cursorModes[static_cast<size_t>(which)] = mode;
    if (app)
        app->setCursorDrawMode(which, mode);
}

void GgDuel::updateCursors() {
    const bool computerPlays = kinds[0] == PlayerKind::Computer || kinds[1] == PlayerKind::Computer;
    for (int player = 0; player < 2; ++player) {
        const bool moving = player == current;
        const bool human = kinds[static_cast<size_t>(player)] == PlayerKind::Human;
        CursorDrawMode mode = CursorDrawMode::Normal;
        if (computerPlays)
            mode = computerDuelMode(moving, human);
        else if (pairPaws)
            mode = moving ? CursorDrawMode::Normal : CursorDrawMode::HalfAlpha;
        else
            mode = moving ? CursorDrawMode::Normal : CursorDrawMode::Hidden;
        // Index 0 is the shown pointer, so White (0) uses mode 1 and Black (1) uses mode 2.
        setCursorMode(player + 1, mode);
    }
    if (pairPaws)
        setPairPawsActivePlayer(current);
}

void GgDuel::setWidgetInput() {
    const uint8_t human = isHumanTurn() ? 1 : 0;
    objectInput[SlotCollapseButton] = human;
    objectInput[SlotSpellBook] = human;
}

// The cursors are brought up to date before stepHand(), and the opening is stepped first, so a
// state it sets is seen by the hand in the same frame.
void GgDuel::updateGame(const float timeStep) {
    GgMatch::updateGame(timeStep);
    followPointer();
    stepOpening(timeStep);
    stepHand(timeStep);
    stepPanels(timeStep);
}

void GgDuel::stepOpening(const float timeStep) {
    switch (handState) {
    case DuelHandState::Wait:
        // The lower limit turns the first step from OpeningTimer into 0; later steps add up
        // normally.
        timer = std::max(timer + timeStep, 0.0f);
        if (timer > OpeningWaitSeconds) {
            timer = 0.0f;
            handState = DuelHandState::IntroPanel;
        }
        break;
    case DuelHandState::IntroPanel:
        timer += IntroFadeRate * timeStep;
        if (timer > 1.0f) {
            timer = 1.0f;
            // drawGameScene() marks this area just while the state is IntroPanel, which ends here.
            // Without this last push the final traces of the words could stay on the screen.
            dirtyRects.push(DuelIntroArea);
            if (GgSBookObj* const book = spellBook())
                book->open();
            handState = DuelHandState::Opening;
        }
        break;
    case DuelHandState::Opening:
        // The scroll's intro waits until the spell book has opened and come to rest. Idle is set
        // along with it, since onRequirementShown() starts play from no other state.
        if (!isSpellBookOpenAndStill())
            break;
        startIntro(RingsInwardOrder);
        setSparkles(false);
        handState = DuelHandState::Idle;
        break;
    case DuelHandState::GameOverDelay:
        // The sweep starts on the fourth update after endDuel() at the earliest, and just while
        // endState is Idle.
        if (++frameCounter >= GameOverFrames && endState == EndState::Idle)
            startBoardSweep();
        break;
    default:
        break;
    }
}

void GgDuel::updateAfterWidgets(const float timeStep) {
    GgMatch::updateAfterWidgets(timeStep);
    // Relies on the order of DuelHandState: the states after GameOverDelay are those of the result
    // panels. The same comparison guards the drawing below.
    if (handState > DuelHandState::GameOverDelay)
        settlePanel();
}

void GgDuel::drawGameScene() {
    GgMatch::drawGameScene();
    if (handState == DuelHandState::IntroPanel)
        dirtyRects.push(DuelIntroArea);
    if (handState > DuelHandState::GameOverDelay && handState < DuelHandState::ResultContinue)
        dirtyRects.push(panelRect(handState));
}

void GgDuel::drawGameOverlay() {
    GgMatch::drawGameOverlay();
    Surface* const screen = screenSurface();
    if (handState == DuelHandState::IntroPanel && screen && sceneOf(scene)) {
        // The words are drawn afresh at full strength each frame, then covered by the scene with
        // the timer's opacity, so they vanish as the timer nears 1.
        writeIntroText();
        blendSceneOver(*scene->surface, *screen, DuelIntroArea, opacityOf(timer));
    }
    // One piece of thinking is done for each drawn frame, so the screen keeps moving while the
    // computer looks for its move.
    if (handState == DuelHandState::Think)
        think();
    if (screen && handState > DuelHandState::GameOverDelay)
        fadePanel(*screen);
    const Point cursor = handPosition();
    host.setCounterLabel(board.model.scorePreview, cursor.x + 18, cursor.y + 11);
}

void GgDuel::onRequirementShown(const int index) {
    // Play begins with the first index past the kind count: with 3 kinds, indexes up to 3 are
    // ignored and 4 starts it. The state test keeps the start from happening outside Idle. If a
    // computer moves first, its thinking starts here too.
    if (index <= kindCount() || handState != DuelHandState::Idle)
        return;
    resumePlay();
    if (!isHumanTurn())
        startThinking();
}

// A person's input is not theirs to give while the computer moves; the computer's own events go to the
// board directly.
bool GgDuel::handleGameEvent(const Event& event) {
    if (!isHumanTurn())
        return true;
    // A right click while a spell waits for its target gives the turn's spell back, so the player
    // may cast again. boardState is read before the match handles the click and may change it.
    if (boardState == BoardState::SpellTarget && event.type == MouseButtonDown &&
        event.button.button == ButtonRight)
        spellCast = false;
    return GgMatch::handleGameEvent(event);
}

// Allows one spell a turn; a second try just plays the error sound. nextPlayer() clears the mark
// again.
void GgDuel::castSpell(const int spell) {
    if (spellCast) {
        host.soundBank().play(host.soundBank().error);
        return;
    }
    if (boardState != BoardState::Play)
        return;
    // The match doesn't report whether the spell was accepted, so that is read from its effects:
    // either the board left Play, as when a target must be chosen, or the magic changed. With 30
    // points before and after and the board still in Play, the spell was refused.
    const int32_t before = magicPoints();
    GgMatch::castSpell(spell);
    // A spell refused for want of magic leaves the turn's spell unspent.
    spellCast = boardState != BoardState::Play || magicPoints() != before;
}

void GgDuel::onChainCollected(const bool boost, const bool freeze, const bool purify,
                              const bool requirementDone) {
    (void)boost;
    (void)freeze;
    (void)purify;
    int32_t& magic = gatheredMagic[static_cast<size_t>(current)];
    // Added in 64 bits and held at the largest int32_t: 2147483640 + 20 gives 2147483647 instead
    // of overflowing.
    magic = static_cast<int32_t>(std::min<int64_t>(int64_t{magic} + board.tally.lastChainMagic, INT32_MAX));
    if (!requirementDone)
        return;
    playBoardSound(BoardSound::Done);
    // The music stops as soon as the last requirement is filled, before the move's end is judged.
    // applyTurn() stops it for the ending without moves.
    if (const GgReqObj* const requirements = scroll(); requirements && requirements->allDone())
        stopMusic();
}

// Gathers a snapshot for the turn rules, which work from this view and not from the widgets.
// Without a staff the magic keeps its default, and without a scroll the mover counts as not done.
TurnView GgDuel::turnView(const bool noMoves) const {
    TurnView view;
    view.mover = current;
    if (const GgMBallObj* const staff = objectAs<GgMBallObj>(SlotMagicStaff))
        view.magic = staff->values;
    view.spellCast = spellCast;
    const GgReqObj* const requirements = scroll();
    view.moverDone = requirements && requirements->allDone();
    view.noMoves = noMoves;
    return view;
}

void GgDuel::onMoveEnd(const bool afterSpell) {
    // A move that finishes after the duel has ended must not change the mover or start the ending
    // again.
    if (handState >= DuelHandState::GameOverDelay)
        return;
    applyTurn(afterMove(turnView(hasNoMoves()), afterSpell));
}

void GgDuel::passTheTurn() {
    applyTurn(passTurn(turnView(hasNoMovesQuiet())));
}

void GgDuel::applyTurn(const TurnOutcome& outcome) {
    if (outcome.step == TurnStep::EndNoMoves)
        stopMusic();
    if (outcome.step != TurnStep::Play) {
        endDuel();
        return;
    }
    // Each change goes through nextPlayer(), even when the count is even: two changes from White
    // come back to White, but with spellCast cleared and the widgets told again.
    for (int change = 0; change < outcome.turnChanges; ++change)
        nextPlayer();
    // The outcome's mover has the last word, should the changes have left the other player in
    // turn.
    if (outcome.mover != current)
        nextPlayer();
    updateCursors();
    if (!isHumanTurn())
        startThinking();
    else
        handState = DuelHandState::Idle;
}

void GgDuel::nextPlayer() {
    switchTo(otherPlayer(current));
    spellCast = false;
}

// The score, the staff and the scroll each keep their own currentPlayer. All must change with
// current, or points, magic or needs would go to the wrong player.
void GgDuel::switchTo(const int player) {
    current = player;
    drawTurnDots();
    scores.currentPlayer = player;
    if (GgMBallObj* const staff = objectAs<GgMBallObj>(SlotMagicStaff))
        staff->currentPlayer = player;
    if (GgReqObj* const requirements = scroll())
        requirements->currentPlayer = player;
    setWidgetInput();
}

// The corners as they were before any dot, then the mover's dots, in the scene and presented.
void GgDuel::drawTurnDots() {
    // Drawn into the scene, not just the screen, so the dots are still there whenever that part of
    // the background is restored.
    Surface* const into = sceneOf(scene);
    for (size_t i = 0; i < corners.size(); ++i) {
        const Point corner = TurnDotCorners[i];
        drawPicture(corners[i].get(), into, corner.x, corner.y);
        drawPicture(dots[static_cast<size_t>(current)].get(), into, corner.x, corner.y);
        dirtyRects.push(corner.x, corner.y, TurnDotSide, TurnDotSide);
    }
}

void GgDuel::endDuel() {
    if (GgSBookObj* const book = spellBook())
        book->enabled = 0;
    boardState = BoardState::Idle;
    // Set before the mice are released: from this state on onFrameClosed() no longer hands the two
    // mice back.
    handState = DuelHandState::GameOverDelay;
    frameCounter = 0;
    setTwoMice(false);
    setCursorMode(0, CursorDrawMode::Normal);
    setCursorMode(1, CursorDrawMode::Hidden);
    setCursorMode(2, CursorDrawMode::Hidden);
    // Cleared directly, because setWidgetInput() would leave both open when the last mover is a
    // person.
    objectInput[SlotCollapseButton] = 0;
    objectInput[SlotSpellBook] = 0;
}
