/*
 * Runs a two-state button whose picture changes after a short timed turn. Callers record a wish,
 * update() moves the state toward it, and drawScene() paints the result. The dirty flag links
 * them: each state change sets it, and no further change happens until drawScene() clears it.
 */
#include "board/GgCollButObj.h"
#include "engine/Pointer.h"

#include "app/ScreenHost.h"
#include "board/GgGame.h"
#include "board/WidgetArt.h"
#include "engine/Window.h"

namespace {

constexpr int ButtonX = 617, ButtonY = 167, ButtonW = 88, ButtonH = 87;
constexpr float TurnSeconds = 0.1f;

} // namespace

GgCollButObj::GgCollButObj(GgGame& game) : game(game) {
    transition = std::make_unique<Image>("data//gamescreen//col_but_trans.bmp");
    active = std::make_unique<Image>("data//gamescreen//col_but_act.bmp");
}

void GgCollButObj::activate() {
    wanted = true;
    turnTowardWish();
}

void GgCollButObj::deactivate() {
    wanted = false;
    turnTowardWish();
}

void GgCollButObj::toggle() {
    // During a turn neither branch matches, so the call is ignored and the earlier wish stands.
    if (state == CollapseButtonState::Inactive)
        activate();
    else if (state == CollapseButtonState::Active)
        deactivate();
}

// A look that has not been drawn yet is never skipped: the pictures hand their looks on in turn.
void GgCollButObj::turnTowardWish() {
    if (dirty)
        return;
    if (state == CollapseButtonState::Inactive && wanted)
        startTurn(CollapseButtonState::TurningActive);
    else if (state == CollapseButtonState::Active && !wanted)
        startTurn(CollapseButtonState::TurningInactive);
}

void GgCollButObj::startTurn(const CollapseButtonState turning) {
    state = turning;
    timer = 0.0f;
    dirty = 1;
}

void GgCollButObj::update(const float timeStep) {
    if (state != CollapseButtonState::TurningActive && state != CollapseButtonState::TurningInactive) {
        // Picks up a wish that arrived during a turn or before the last look was drawn.
        turnTowardWish();
        return;
    }
    timer += timeStep;
    // With steps of 0.04 the timer reads 0.04, 0.08, 0.12, so the third call ends the turn, or a
    // later one if the turning look is still undrawn.
    if (timer > TurnSeconds && !dirty) {
        state = state == CollapseButtonState::TurningActive ? CollapseButtonState::Active
                                                            : CollapseButtonState::Inactive;
        timer = 0.0f;
        dirty = 1;
    }
}

void GgCollButObj::drawScene() {
    if (!dirty)
        return;
    dirty = 0;
    // A turn keeps the picture of the state it leaves; the other one appears when it ends.
    const bool transitionLook =
        state == CollapseButtonState::Inactive || state == CollapseButtonState::TurningActive;
    Image* const picture = transitionLook ? transition.get() : active.get();
    drawPicture(picture, game.scene ? game.scene->surface : nullptr, ButtonX, ButtonY);
    if (picture && picture->surface)
        if (Surface* const screen = screenSurface())
            saveUnder(*screen, ButtonX, ButtonY, *picture->surface);
    game.dirtyRects.push(ButtonX, ButtonY, ButtonW, ButtonH);
}

bool GgCollButObj::handleEvent(const Event& event) {
    const Point p = mousePosition;
    // The hit area is a triangle, not the drawn rectangle: at y = 200 x must lie between 630 and
    // 714.
    if (event.type == MouseButtonDown && event.button.button == ButtonLeft && p.x < 715 && p.y > 153 &&
        p.y < p.x - 429)
        game.onCollapseButton();
    return false;
}
