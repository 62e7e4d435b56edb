/*
 * Builds the board screen and links the rules to what the player hears and sees. The constructor
 * seeds the random numbers, acquires the sounds, loads the look and fills the widget slots; the
 * destructor gives the sounds back. Most other methods are short bridges that pass a request on to
 * the host's sounds and particles, or to the widget found in a slot at the time of the call. A
 * slot may be empty, and the bridges then do nothing or answer with a neutral value. collectChain
 * does more: it puts the board into the state that the frame updates then carry on from.
 */
#include "board/GgMatch.h"
#include "engine/Pointer.h"
#include "engine/Sound.h"

#include "app/ScreenHost.h"
#include "board/GgButtonObj.h"
#include "board/GgCollButObj.h"
#include "board/GgMBallObj.h"
#include "board/GgReqObj.h"
#include "board/GgSBookObj.h"
#include "engine/Clock.h"
#include "engine/Random.h"

#include <cmath>

namespace {

// In the order of BoardSound.
constexpr std::array<const char*, BoardSoundCount> SoundPaths = {
    "data\\sounds\\metal.ogg",    "data\\sounds\\wooden.ogg",   "data\\sounds\\select.ogg",
    "data\\sounds\\flash.ogg",    "data\\sounds\\ting.ogg",     "data\\sounds\\done.ogg",
    "data\\sounds\\fill.ogg",     "data\\sounds\\collapse.ogg", "data\\sounds\\fall.ogg",
    "data\\sounds\\land.ogg",     "data\\sounds\\arrow.ogg",    "data\\sounds\\colbut.ogg",
    "data\\sounds\\puff.ogg",     "data\\sounds\\freeze.ogg",   "data\\sounds\\power_tick.ogg",
    "data\\sounds\\power.ogg",    "data\\sounds\\nmm.ogg",      "data\\sounds\\spell.ogg",
    "data\\sounds\\shuffle.ogg",  "data\\sounds\\hoover.ogg",   "data\\sounds\\crit_eat.ogg",
    "data\\sounds\\crit_go.ogg",  "data\\sounds\\kumkum.ogg",   "data\\sounds\\broll_ini.ogg",
    "data\\sounds\\ice_crack.ogg"};

} // namespace

GgMatch::GgMatch(ScreenHost& host, const bool duel, const ImpBuilder buildImp, GameRoutes routes)
    : GgBoardStates(host, std::move(routes)) {
    // The duel choice is held twice, on the screen and in the board model, so the two must be set
    // together.
    duelFlag = duel;
    board.model.duel = duel;
    seedGameRand(timeNowMs());
    // Handles are stored in table order because playBoardSound indexes them by enum value. A path
    // missing from the table would still compile and leave a null pointer at its end.
    for (int i = 0; i < BoardSoundCount; ++i)
        sounds[i] = host.soundBank().acquire(SoundPaths[i]);
    loadLook();
    // Widgets receive this object while it is still being built: a virtual call from their
    // constructors, or from the imp builder, reaches GgMatch's version and not a derived mode's.
    setObject(SlotButtonBar, std::make_unique<GgButtonObj>(*this));
    setObject(SlotSpellBook, std::make_unique<GgSBookObj>(*this, duel));
    if (buildImp)
        setObject(SlotImp, buildImp(*this));
}

// Returns each handle the constructor acquired, so the host has to outlive the match.
GgMatch::~GgMatch() {
    for (const int32_t handle : sounds)
        host.soundBank().release(handle);
}

// The :: reaches the free function of the same name, which this method hides.
ItemInfo GgMatch::hoveredItemInfo() {
    return ::hoveredItemInfo(board.model, boardState == BoardState::Play, mousePosition.x, mousePosition.y);
}

bool GgMatch::isTutorialPageShowing() const {
    return boardImp() && boardImp()->isPageShowing();
}

bool GgMatch::onEndButton(const int button) {
    (void)button;
    leave = 1;
    return false;
}

// Play stops before the sweep begins: in Idle updateGame leaves slides, spells and hints alone.
void GgMatch::startBoardSweep() {
    boardState = BoardState::Idle;
    setCollapseButtonActive(false);
    GgGame::startBoardSweep();
}

// A drag ends where it is; nothing is collected.
void GgMatch::cancelInput() {
    // With no last cell, later mouse motion is no drag and the button's release cannot collect.
    GgGame::cancelInput();
    board.model.chain.lastRow = board.model.chain.lastCol = -1;
    board.model.chain.moved = 0;
}

// Reached from the end of a drag and from the collapse button. If the board refuses the chain, the
// state and the hint stay untouched.
void GgMatch::collectChain() {
    const CollectOutcome outcome = board.collectChain(chance);
    if (!outcome.collected)
        return;
    // The idle hint waits its whole time again after every chain.
    hint.timer = 0.0f;
    // The same value clearHint uses to mark that no hint is running.
    hint.diagonal = -1;
    if (!outcome.orbPurge) {
        boardState = BoardState::Slide;
        return;
    }
    // The orb move is timed from 0 by the screen's timer, which may hold a value from an earlier
    // state.
    timer = 0.0f;
    sweepIndex = 0;
    boardDirty = 1;
    board.startOrbMove();
    boardState = BoardState::OrbPurge;
}

void GgMatch::onChainCollected(const bool boost, const bool freeze, const bool purify,
                               const bool requirementDone) {
    (void)boost;
    (void)freeze;
    (void)purify;
    (void)requirementDone;
}

void GgMatch::playBoardSound(const BoardSound sound) {
    host.soundBank().play(sounds[static_cast<size_t>(sound)]);
}

GgSBookObj* GgMatch::spellBook() {
    return objectAs<GgSBookObj>(SlotSpellBook);
}

void GgMatch::setCollapseButtonActive(const bool active) {
    GgCollButObj* const button = objectAs<GgCollButObj>(SlotCollapseButton);
    if (button && active)
        button->activate();
    else if (button)
        button->deactivate();
}

void GgMatch::spawnSparkle(const int x, const int y, const int dx, const int dy, const float speed) {
    host.spawnSparkle(x, y, dx, dy, speed);
}

void GgMatch::spawnPlusFive(const int x, const int y) {
    host.spawnPlusFive(x, y);
}

void GgMatch::spawnIceChunk(const int x, const int y) {
    host.spawnIceChunk(static_cast<float>(x), static_cast<float>(y));
}

// Twenty sparkles flying out in a ring, faster and slower by turns.
void GgMatch::spawnStarBurst(const int x, const int y) {
    // The angles are 18 degrees apart, and the casts cut toward zero. For i = 5 the angle is 1.57
    // and the speed 40, which gives dx 0 and dy 39.
    for (int i = 0; i < 20; ++i) {
        const double angle = i / 20.0 * 2.0 * 3.14;
        const double speed = i % 2 == 0 ? 20.0 : 40.0;
        host.spawnSparkle(x + 17, y + 10, static_cast<int>(std::cos(angle) * speed),
                          static_cast<int>(std::sin(angle) * speed), 1.0f);
    }
}

// A missing book or staff counts as ready, so a board without them is not held up.
bool GgMatch::isSpellBookOpenAndStill() const {
    const GgSBookObj* const book = objectAs<GgSBookObj>(SlotSpellBook);
    const GgMBallObj* const staff = objectAs<GgMBallObj>(SlotMagicStaff);
    return (!book || book->state == SpellBookState::Open) && (!staff || staff->state == StaffState::Still);
}

void GgMatch::returnImpToIdle() {
    if (GgBoardImp* const helper = boardImp())
        helper->resetToIdle();
}

// Without a staff the answer is 0, so castSpell refuses a spell with a cost above 0.
int32_t GgMatch::magicPoints() const {
    const GgMBallObj* const staff = objectAs<GgMBallObj>(SlotMagicStaff);
    return staff ? staff->points() : 0;
}

void GgMatch::markSpellCast(const int spell) {
    if (GgSBookObj* const book = spellBook())
        book->markCast(spell);
}

void GgMatch::clearSpellCast() {
    if (GgSBookObj* const book = spellBook())
        book->clearCast();
}

void GgMatch::showRequirementEntry(const int index) {
    GgReqObj* const scroll = objectAs<GgReqObj>(SlotRequirements);
    if (!scroll)
        return;
    scroll->drawEntry(index, false);
    if (isDuel())
        scroll->drawOpponentEntry(index, false);
}

void GgMatch::enableSpellBook() {
    if (GgSBookObj* const book = spellBook())
        book->enabled = 1;
}

// False can also mean that there is no scroll to count on.
bool GgMatch::addCollected(const int type, const int count) {
    GgReqObj* const scroll = objectAs<GgReqObj>(SlotRequirements);
    return scroll && scroll->addCollected(type, count);
}

// Spells pay through here with a negative number.
void GgMatch::addMagicPoints(const int points) {
    if (GgMBallObj* const staff = objectAs<GgMBallObj>(SlotMagicStaff))
        staff->addPoints(points);
}

void GgMatch::addScore(const int points) {
    scores.add(points);
}
