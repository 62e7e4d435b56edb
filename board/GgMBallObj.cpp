/*
 * Shows the magic points on the staff beside the board and animates the staff's cover over them.
 * Updates move the cover's opacity and list the staff's area for restoring from the scene;
 * drawOverlay then puts back numbers and cover, and ends most of the animations. Added points are
 * hidden behind the cover while the number changes. Opening and closing change the scene at once,
 * while a cover taken from the old screen fades out above it.
 */
#include "board/GgMBallObj.h"

#include "board/GgGame.h"
#include "board/GgSBookObj.h"
#include "engine/Window.h"
#include "rules/Profile.h"

#include <algorithm>

namespace {

constexpr int StaffX = 614, StaffY = 334, StaffW = 111, StaffH = 113;
constexpr uint32_t Magenta = 0xff00ff;
// The two numbers stand staggered about the plate's middle; one of three digits or more fills the
// plate's window and is centred there, clear of its rim.
constexpr int WindowCentre = 663, WhiteCentre = 658, BlackCentre = 668;

int rowCentre(const int32_t value, const int staggered) {
    // A white 99 is centred on 658, a white 100 on 663.
    return value >= 100 ? WindowCentre : staggered;
}

// The staff's top-left corner is cut off the cover, so the board's corner shows through it.
void chamfer(Image* picture) {
    if (!picture || !picture->surface)
        return;
    Surface& surface = *picture->surface;
    // Cuts a triangle: 15 pixels in row 0, one fewer in each row below, and a single one in row
    // 14. The height and width tests protect smaller pictures.
    for (int r = 0; r < 15 && r < surface.h; ++r)
        for (int c = 0; c <= 14 - r && c < surface.w; ++c)
            surface.putKeyPixel(c, r);
    surface.setColorKey(Magenta, true);
}

} // namespace

GgMBallObj::GgMBallObj(GgGame& game) : game(game) {
    cover = std::make_unique<Image>("data//gamescreen//staff_1.bmp");
    chamfer(cover.get());
}

// Magic points never go below 0, and there is no picture for a minus sign.
void GgMBallObj::drawNumbers(const std::array<int32_t, 2>& numbers) const {
    Surface* const screen = screenSurface();
    if (!twoNumbers) {
        digits.draw(std::max(numbers[0], 0), screen, WindowCentre, 375);
        return;
    }
    const int32_t white = std::max(numbers[0], 0), black = std::max(numbers[1], 0);
    digits.draw(white, screen, rowCentre(white, WhiteCentre), 364);
    digits.draw(black, screen, rowCentre(black, BlackCentre), 392);
}

void GgMBallObj::setPoints(const int32_t first, const int32_t second) {
    values[0] = first;
    // A negative second value means there is one player's number to show. The numbers go straight
    // to the screen, without waiting for a frame.
    if (second < 0) {
        twoNumbers = 0;
        drawNumbers(values);
        return;
    }
    values[1] = second;
    twoNumbers = 1;
    drawNumbers(values);
    shown = values;
}

void GgMBallObj::addPoints(const int32_t points) {
    const int player = currentPlayer & 1;
    // The old number is kept, and the cover started, only from rest. Points added while the cover
    // is closing just raise the total, so several additions appear together once it opens.
    if (state == StaffState::Still) {
        shown[player] = values[player];
        alpha = 0.0f;
        state = StaffState::Covering;
    }
    values[player] = addToTotal(values[player], points);
}

void GgMBallObj::update(const float timeStep) {
    switch (state) {
    case StaffState::Still:
        return;
    case StaffState::FadingIn:
        alpha += timeStep * fadeInRate;
        break;
    case StaffState::FadingOut:
        alpha -= 2.0f * timeStep;
        break;
    case StaffState::Covering:
        alpha += 10.0f * timeStep;
        if (alpha > 1.0f) {
            // The cover is opaque now, after a tenth of a second, so the change of number is not
            // seen. Revealing takes about a sixth of a second.
            shown = values;
            state = StaffState::Revealing;
            alpha = 1.0f;
        }
        break;
    case StaffState::Revealing:
        alpha -= 6.0f * timeStep;
        break;
    }
    game.dirtyRects.push(StaffX, StaffY, StaffW, StaffH);
}

// Whenever the update restored the staff's area from the scene, the numbers and the cover go back on
// it, also in the frame in which an animation ends.
void GgMBallObj::drawOverlay() {
    if (state == StaffState::Still)
        return;
    if (state == StaffState::FadingIn) {
        // Lifts the start value of -100 to 0 at the first drawing. A long first step, such as one
        // spent loading, therefore cannot jump into the middle of the fade.
        alpha = std::max(alpha, 0.0f);
        if (alpha > 1.0f)
            endFadeIn();
    } else if ((state == StaffState::FadingOut || state == StaffState::Revealing) && alpha < 0.0f) {
        state = StaffState::Still;
        alpha = 0.0f;
    }
    drawNumbers(state == StaffState::Covering ? shown : values);
    drawPictureFaded(cover.get(), screenSurface(), StaffX, StaffY, static_cast<int>(alpha * 255.0f));
}

void GgMBallObj::endFadeIn() {
    alpha = 1.0f;
    state = StaffState::Still;
    if (GgSBookObj* const book = game.spellBook())
        book->finishAnimation();
    // Counts a use of the background for the open staff, which closeStaff gives back after copying
    // from it.
    if (game.borrowedBackground)
        game.retainBackground();
}

void GgMBallObj::startFadeIn(const float rate) {
    state = StaffState::FadingIn;
    alpha = -100.0f;
    fadeInRate = rate;
}

void GgMBallObj::takeCoverFromScreen() {
    // The cover becomes what the screen shows at this moment. The new picture has neither cut
    // corner nor colour key, so it is chamfered again.
    cover = copyOfArea(screenSurface(), StaffX, StaffY, StaffW, StaffH);
    chamfer(cover.get());
}

void GgMBallObj::openStaff() {
    alpha = 1.0f;
    state = StaffState::FadingOut;
    Surface* const scene = game.scene ? game.scene->surface : nullptr;
    const Image open("data//gamescreen//staff_2.bmp");
    // The scene changes before the cover is taken, yet the screen still shows the old staff, since
    // the scene is copied to it only during drawing.
    drawPictureBesideBoard(&open, scene, StaffX, StaffY);
    takeCoverFromScreen();
    if (twoNumbers) {
        const Image window("data//duel//mball.bmp");
        drawPicture(&window, scene, 633, 359);
    }
}

void GgMBallObj::closeStaff() {
    alpha = 1.0f;
    state = StaffState::FadingOut;
    takeCoverFromScreen();
    if (!game.borrowedBackground)
        return;
    Surface* const scene = game.scene ? game.scene->surface : nullptr;
    copyAreaBesideBoard(game.borrowedBackground->surface, scene, StaffX, StaffY, StaffW, StaffH);
    if (twoNumbers) {
        const Image window("data//duel//mball.bmp");
        drawPicture(&window, scene, 633, 359);
    }
    // Last, because releasing may clear the borrowed pointer that the copy above reads.
    game.releaseBackground();
}
