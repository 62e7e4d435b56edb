// Chortle, the helper imp, in the lower left of the board screen: his resting picture, the body parts
// that move over it, his whole-body poses, the glow of his arrival, the quest sign he leaves behind, and
// his speech bubble with its buttons. Every opaque picture is the board screen's background with the imp
// painted over it at his place, so a part drawn over the resting imp meets it without a seam.
#include "tools/assetgen/Families.h"
#include "tools/assetgen/Imp.h"
#include "tools/assetgen/Scene.h"
#include "tools/assetgen/Style.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace style;

namespace {

// Paints the imp in board-screen coordinates from one description of his pose, a Look, and
// registers each resulting picture as a recipe. parts() pairs a screen rectangle with a Look;
// impAt has paintImp draw the whole figure and keeps what falls inside the rectangle. paintImp
// works from back to front, so the order of legs, body, arms and head decides what hides what. The
// arrival glow, the quest sign and the speech bubble have painters of their own. The start bubble
// is cropped from the speech bubble, so a change to the bubble's inside reaches both.
enum class Eyes { Open, Slits, Wide, Happy };
// Talk and Grin share one open shape in mouth() and differ in width and depth; Smile and Oh are
// drawn on their own.
enum class Mouth { Smile, Talk, Oh, Grin };
enum class LeftHand { Rest, ThumbUp, Cheek, Up, High };
// Wave and Waved are two positions of one forearm about a fixed elbow, and paintImp draws them in
// front of the head. The other values go behind it.
enum class RightHand { Rest, Open, Cheek, Up, High, Wave, Waved };

// Everything that differs between the imp's pictures; the default is the imp at rest.
struct Look {
    // Multiplies the offsets used by face() and ears(): at 1 the eyes, brows and nose move 11
    // pixels right, the mouth 8, and both ears lean 0.2 radians. The round of the head itself
    // stays where it is.
    double turn = 0;                  // 1: head turned toward the board
    // The pivot is the neck at (81, 452). With 0.07 the crown, 94 pixels above it, moves about 6.6
    // pixels to the right.
    double tilt = 0;                  // head swing, radians, clockwise
    // Counted in pixels. The ground shadow's half width is 34 less this value, so it has to stay
    // below 34.
    double lift = 0;                  // the whole imp raised (a jump)
    // Any value other than zero also shortens that ear to nine tenths of its length, however small
    // the angle is.
    double leftEar = 0, rightEar = 0; // twitch, radians toward the head's top
    double earDroop = 0;              // both ears fallen outward
    // Both closed flags are ignored when the eyes are Happy, because eye() draws that shape first
    // and returns.
    bool leftClosed = false;          // the eye at x 47
    bool rightClosed = false;         // the eye at x 87
    bool browsUp = false;
    bool sweat = false;
    bool sparkles = false;
    // Applies to both eyes; a single eye can differ from the other through its closed flag.
    Eyes eyes = Eyes::Open;
    Mouth mouth = Mouth::Smile;
    LeftHand left = LeftHand::Rest;
    RightHand right = RightHand::Rest;
};

// These four give the cut of the resting picture: x from 8 to 212 and y from 292 to 592. The quest
// sign is cut to the same columns and the same bottom edge.
constexpr int restX = 8;
constexpr int restY = 292;
constexpr int restW = 204;
constexpr int restH = 300;

// Strokes the current path twice, first dark and 3 pixels wider, then in the fill colour, which
// leaves 1.5 pixels of outline on each side. The true keeps the path alive for the second stroke.
void outlinedStroke(cairo_t* cr, Colour fill, double width) {
    strokeOutline(cr, width + 3, true);
    strokeColour(cr, fill, width);
}

// The outline goes down before the fill, so the disc covers the inner half of the line and about
// 1.1 of its 2.2 pixels remain visible. Hands and the elbow are made this way.
void litBlob(cairo_t* cr, double cx, double cy, double r, Colour base) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    strokeOutline(cr, 2.2, true);
    fillLit(cr, base, cx - r, cy - r, 2 * r, 2 * r, false);
}

// One pointed ear from its two base points and its tip, bulging outward by side (-1 left, 1 right).
void ear(cairo_t* cr, double bx1, double by1, double tx, double ty, double bx2, double by2, double side) {
    // Builds the ear's contour, pulled in by inset: 0 gives the outer ear and 5 the pink inside.
    // Multiplying by side turns the same formula inward on either ear, so the left base at x 43
    // moves to 48 and the right one at 119 moves to 114.
    const auto path = [&](double inset) {
        cairo_new_path(cr);
        cairo_move_to(cr, bx1 + inset * side * -1, by1);
        cairo_curve_to(cr, bx1 + side * 4, by1 - 22, tx + side * 2 - inset * side, ty + 20, tx, ty + inset);
        cairo_curve_to(cr, tx + 8 * -side + inset * side, ty + 16, bx2 - side * 4, by2 - 10, bx2, by2);
        cairo_close_path(cr);
    };
    path(0);
    strokeOutline(cr, 2.2, true);
    fillLit(cr, imp::skin, std::min(bx1, tx) - 4, ty, std::fabs(bx2 - tx) + 14, by1 - ty, false);
    // The inner ear needs its path built again, as the fill before it has used up the outer one.
    path(5);
    fillVertical(cr, mix(imp::earInside, imp::skin, 0.35), darker(imp::earInside, 0.45), ty, by1, false);
}

// Draws around a pivot turned by angle and pulled toward it by scale along its length.
void aroundPivot(cairo_t* cr, double px, double py, double angle, double scale,
                 const std::function<void()>& paint) {
    // Cairo applies these to the drawing in reverse order: the pivot goes to the origin, the
    // length is squashed, then the result is turned and moved back. Scaling inside the rotation
    // shortens the ear along its own axis, not along the screen's vertical.
    cairo_save(cr);
    cairo_translate(cr, px, py);
    cairo_rotate(cr, angle);
    cairo_scale(cr, 1, scale);
    cairo_translate(cr, -px, -py);
    paint();
    cairo_restore(cr);
}

// Turns each ear about its own base. The left ear rises toward the crown by turning clockwise and
// the right one by turning the other way, so twitch and droop enter with opposite signs, while the
// lean of a turned head has the same sign for both.
void ears(cairo_t* cr, const Look& look) {
    const double leftTwitch = look.leftEar != 0 ? 0.9 : 1.0;
    const double rightTwitch = look.rightEar != 0 ? 0.9 : 1.0;
    const double turn = look.turn * 0.2;
    // The scared look has a droop of 0.3 and no twitch, which gives -0.3 here and 0.3 for the
    // right ear: both fall outward.
    aroundPivot(cr, 55, 377, look.leftEar - look.earDroop + turn, leftTwitch,
                [&] { ear(cr, 43, 390, 25, 337, 68, 366, -1); });
    aroundPivot(cr, 107, 377, -look.rightEar + look.earDroop + turn, rightTwitch,
                [&] { ear(cr, 119, 390, 112, 337, 94, 366, 1); });
}

void sprout(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 80, 362);
    cairo_curve_to(cr, 79, 352, 83, 348, 86, 345);
    outlinedStroke(cr, palette::leaf, 2.2);
    cairo_save(cr);
    cairo_translate(cr, 92, 342);
    cairo_rotate(cr, -0.5);
    ellipsePath(cr, 0, 0, 8, 4);
    // Cairo keeps the current path across a restore. The leaf is therefore shaped in the tilted
    // frame but outlined and shaded in the upright one, with its gradient running straight down.
    cairo_restore(cr);
    strokeOutline(cr, 1.8, true);
    fillVertical(cr, palette::springLeaf, palette::leaf, 337, 347, false);
}

// The eye's centre, iris and pupil have separate x positions so that face() can make the imp
// glance aside or squint without moving the white. The height is fixed at 403.
void eye(cairo_t* cr, double cx, double irisX, double pupilX, bool closed, Eyes eyes) {
    const double cy = 403;
    // Happy eyes are a single arch without white or iris, so nothing below applies to them.
    if (eyes == Eyes::Happy) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 8, cy + 3);
        cairo_curve_to(cr, cx - 5, cy - 6, cx + 5, cy - 6, cx + 8, cy + 3);
        strokeColour(cr, palette::outline, 2.6);
        return;
    }
    const bool wide = eyes == Eyes::Wide;
    // One ellipse serves the lid and the white alike, which lets a closed eye cover exactly the
    // area of the open one when a blink patch is laid over the resting face.
    ellipsePath(cr, cx, cy, wide ? 10.5 : 9, wide ? 9.5 : 7.5);
    if (closed) {
        fillVertical(cr, darker(imp::skin, 0.1), imp::skinShade, cy - 8, cy + 8, true);
        strokeOutline(cr, 1.2);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 8, cy + 1);
        cairo_curve_to(cr, cx - 3, cy + 5, cx + 3, cy + 5, cx + 8, cy + 1);
        strokeColour(cr, palette::outline, 1.8);
        return;
    }
    fillVertical(cr, palette::white, hex(0xd6e6dc), cy - 8, cy + 8, true);
    strokeOutline(cr, 1.2);
    const double iy = 404.5;
    // Wide eyes look startled because the white grows while the iris shrinks from 4.5 to 3.2 and
    // the round pupil from 2.3 to 1.4.
    const double r = wide ? 3.2 : 4.5;
    cairo_arc(cr, irisX, iy, r, 0, 2 * M_PI);
    fillRadial(cr, irisX - 1, iy - 1.5, 0.5, irisX, iy, r,
               {{0, palette::paleGold}, {1, darker(imp::iris, 0.3)}}, false);
    if (eyes == Eyes::Slits)
        ellipsePath(cr, pupilX, iy, 1.1, 3.2);
    else
        cairo_arc(cr, pupilX, iy, wide ? 1.4 : 2.3, 0, 2 * M_PI);
    setColour(cr, palette::outline);
    cairo_fill(cr);
    // The glint is placed from the iris, not the pupil, so it keeps its place when slit pupils
    // move inward.
    cairo_arc(cr, irisX - 1.4, iy - 1.6, 1.1, 0, 2 * M_PI);
    setColour(cr, palette::white, 0.9);
    cairo_fill(cr);
}

void brows(cairo_t* cr, double shift, bool up) {
    const double lift = up ? -3 : 0;
    for (const double side : {-1.0, 1.0}) {
        // Measured from the face's middle at x 81: without a shift the left brow runs from 55 to
        // 71 and the right one from 91 to 107. The inner ends sit 3.5 pixels higher than the outer
        // ones.
        const double inner = 81 + shift + side * 10;
        const double outer = 81 + shift + side * 26;
        cairo_new_path(cr);
        cairo_move_to(cr, outer, 391 + lift);
        cairo_line_to(cr, inner, 387.5 + lift);
        strokeColour(cr, imp::skinShade, 2.6);
    }
}

// Works around x 81 with no knowledge of the head's turn; face() moves the whole mouth by
// translating the context beforehand.
void mouth(cairo_t* cr, Mouth mouth) {
    const double cx = 81;
    cairo_new_path(cr);
    switch (mouth) {
    case Mouth::Smile:
        cairo_move_to(cr, cx - 15, 429);
        cairo_curve_to(cr, cx - 8, 437, cx + 8, 437, cx + 15, 429);
        strokeColour(cr, palette::outline, 2.2);
        // A short tick at the right corner makes the smile lopsided, and the small white triangle
        // that follows is a tooth at the left.
        cairo_move_to(cr, cx + 13, 427.5);
        cairo_line_to(cr, cx + 16, 431);
        strokeColour(cr, palette::outline, 1.6);
        cairo_move_to(cr, cx - 9.5, 434.2);
        cairo_line_to(cr, cx - 7.5, 438.5);
        cairo_line_to(cr, cx - 5.2, 435.4);
        cairo_close_path(cr);
        setColour(cr, palette::white);
        cairo_fill_preserve(cr);
        strokeOutline(cr, 0.9);
        return;
    case Mouth::Talk:
    case Mouth::Grin: {
        const double half = mouth == Mouth::Grin ? 20 : 15;
        // This is a control depth, not the lowest point of the lip. For Talk the curve bottoms out
        // near y 435, which keeps the mouth well inside its 17-pixel-high patch.
        const double depth = mouth == Mouth::Grin ? 445 : 440;
        cairo_move_to(cr, cx - half, 427);
        cairo_curve_to(cr, cx - half / 2, 430, cx + half / 2, 430, cx + half, 427);
        cairo_curve_to(cr, cx + half * 0.7, depth - 2, cx - half * 0.7, depth - 2, cx - half, 427);
        cairo_close_path(cr);
        setColour(cr, hex(0x4a1020));
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip_preserve(cr);
        // The tongue's centre lies below the lower lip and the clip cuts it off there, so for Talk
        // just its top, from about 433 to 435, shows.
        ellipsePath(cr, cx, depth - 2, half * 0.55, 5);
        setColour(cr, palette::rose);
        cairo_fill(cr);
        cairo_rectangle(cr, cx - half, 426, 2 * half, 3);
        setColour(cr, palette::white, 0.95);
        cairo_fill(cr);
        cairo_restore(cr);
        strokeColour(cr, palette::outline, 1.8);
        return;
    }
    case Mouth::Oh:
        ellipsePath(cr, cx, 433, 5, 6.5);
        setColour(cr, hex(0x4a1020));
        cairo_fill_preserve(cr);
        strokeColour(cr, palette::outline, 1.8);
        return;
    }
}

// Turned toward the board, the imp's eyes, brows, nose and mouth follow and his pupils look that way;
// the cheeks stay. He does not talk with his head turned.
void face(cairo_t* cr, const Look& look) {
    // A turned head is suggested by sliding the features over an unmoved skull. With turn 1 the
    // left eye's centre goes from 64 to 75 and its iris, with the glance added, to 77.5.
    const double shift = look.turn * 11;
    const double glance = look.turn * 2.5;
    for (const double x : {50.0, 112.0})
        glowSpot(cr, x, 421, 8, palette::rose, 0.35);
    brows(cr, shift, look.browsUp);
    // Narrowed eyes bring the pupils 2 pixels toward the nose, added for the left eye and
    // subtracted for the right.
    const double inward = look.eyes == Eyes::Slits ? 2 : 0;
    eye(cr, 64 + shift, 64 + shift + glance, 64 + shift + glance + inward, look.leftClosed, look.eyes);
    eye(cr, 98 + shift, 98 + shift + glance, 98 + shift + glance - inward, look.rightClosed, look.eyes);
    ellipsePath(cr, 81 + shift, 415.5, 3.6, 2.6);
    setColour(cr, imp::skinShade);
    cairo_fill(cr);
    cairo_save(cr);
    // The mouth follows by 8 pixels where the eyes take 11, so it lags slightly behind them.
    cairo_translate(cr, look.turn * 8, 0);
    mouth(cr, look.mouth);
    cairo_restore(cr);
    // The drop sits at the right edge of the head and is painted within the head's transform, so
    // it would swing along with a tilt.
    if (look.sweat) {
        cairo_new_path(cr);
        cairo_move_to(cr, 124, 372);
        cairo_curve_to(cr, 128, 380, 130, 384, 124, 386);
        cairo_curve_to(cr, 118, 384, 120, 380, 124, 372);
        strokeColour(cr, palette::teal, 1.2, 1.0, true);
        setColour(cr, palette::wispCyan, 0.9);
        cairo_fill(cr);
    }
}

// Ears and sprout come first so that the skull covers their roots, and the face goes on last. It
// does not depend on the body, which lets paintRestingHead call it alone.
void head(cairo_t* cr, const Look& look) {
    cairo_save(cr);
    cairo_translate(cr, 81, 452);
    cairo_rotate(cr, look.tilt);
    cairo_translate(cr, -81, -452);
    ears(cr, look);
    sprout(cr);
    // The radii 47 and 44 give a box from (34, 358) that is 94 by 88, the same one the shading
    // below is given. Change them together.
    ellipsePath(cr, 81, 402, 47, 44);
    strokeOutline(cr, 2.4, true);
    fillLit(cr, imp::skin, 34, 358, 94, 88, false);
    face(cr, look);
    cairo_restore(cr);
}

// Draws both legs by mirroring about x 82. They begin at y 552, above the tunic's hem, so body()
// has to be painted afterwards to hide their tops.
void legs(cairo_t* cr) {
    for (const double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, 82 + side * 12, 552);
        cairo_line_to(cr, 82 + side * 14, 581);
        outlinedStroke(cr, imp::tunicShade, 5);
        cairo_new_path(cr);
        // The shoe is laid out from the heel, with side pointing the toe outward; its tip curls up
        // to y 578, above the sole.
        const double heel = 82 + side * 12;
        cairo_move_to(cr, heel - side * 4, 581);
        cairo_curve_to(cr, heel + side * 8, 579, heel + side * 14, 582, heel + side * 17, 578);
        cairo_curve_to(cr, heel + side * 17, 586, heel + side * 8, 590, heel - side * 4, 589);
        cairo_close_path(cr);
        strokeOutline(cr, 1.8, true);
        fillLit(cr, imp::shoe, heel - 6, 578, 22, 12, false);
    }
}

void body(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 70, 444);
    cairo_curve_to(cr, 58, 452, 52, 458, 52, 470);
    cairo_curve_to(cr, 48, 500, 44, 530, 43, 558);
    // Five teeth of 16 pixels make the hem, running from x 43 to 123 between y 558 and 565. The
    // first tooth starts where the left side's curve ended, so the outline has no gap.
    for (int k = 0; k < 5; ++k) {
        const double x = 43 + k * 16;
        cairo_line_to(cr, x + 8, 565);
        cairo_line_to(cr, x + 16, 558);
    }
    cairo_line_to(cr, 121, 558);
    cairo_curve_to(cr, 118, 530, 114, 500, 110, 470);
    cairo_curve_to(cr, 110, 458, 104, 452, 92, 444);
    cairo_close_path(cr);
    strokeOutline(cr, 2.4, true);
    // The path is kept here because it becomes the clip for the belt just below.
    fillLit(cr, imp::tunic, 43, 444, 78, 120, true);
    cairo_save(cr);
    cairo_clip(cr);
    // The belt is wider than the tunic, from x 40 to 126, and relies on the clip to end at the
    // cloth's edge. The clip has to be lifted before the buckle, which stands 2 pixels above and
    // below the belt.
    cairo_rectangle(cr, 40, 512, 86, 8);
    fillVertical(cr, palette::paleGold, palette::darkGold, 512, 520, false);
    cairo_restore(cr);
    roundedRect(cr, 75, 510, 12, 12, 3);
    strokeOutline(cr, 1.4, true);
    fillLit(cr, palette::emberGold, 75, 510, 12, 12, false);
    // The leaf collar fans out from the middle: roots are 9 pixels apart, tips 10, and each step
    // outward hangs a little lower. For k = 2 the leaf runs from (94, 453) and (104, 453) to its
    // tip at (101, 465).
    for (int k = -2; k <= 2; ++k) {
        cairo_new_path(cr);
        cairo_move_to(cr, 81 + k * 9 - 5, 449 + std::abs(k) * 2);
        cairo_line_to(cr, 81 + k * 10, 463 + std::abs(k));
        cairo_line_to(cr, 81 + k * 9 + 5, 449 + std::abs(k) * 2);
        cairo_close_path(cr);
        strokeOutline(cr, 1.4, true);
        fillVertical(cr, palette::springLeaf, palette::moss, 447, 464, false);
    }
}

void arm(cairo_t* cr, double sx, double sy, double cx, double cy, double ex, double ey) {
    cairo_new_path(cr);
    cairo_move_to(cr, sx, sy);
    // Both control points are the bend, which pulls the curve toward it without touching. The
    // resting left arm bends at (40, 505) but passes through about (43, 506.5).
    cairo_curve_to(cr, cx, cy, cx, cy, ex, ey);
    outlinedStroke(cr, imp::skin, 7.5);
}

// Angle 0 points straight up and positive angles turn clockwise, so M_PI makes the fingers hang.
// The three spread 0.45 radians apart around that direction.
void fingers(cairo_t* cr, double cx, double cy, double angle, double length = 9) {
    for (int k = -1; k <= 1; ++k) {
        const double a = angle + k * 0.45;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + length * std::sin(a), cy - length * std::cos(a));
        outlinedStroke(cr, imp::skin, 3.8);
    }
}

// An arm from the shoulder along a curve to its hand, with fingers spread at an angle when it has them.
struct Reach {
    // The poses below fill this struct by position, so changing the order of the fields would
    // silently change every pose.
    double sx, sy, cx, cy, ex, ey; // shoulder, bend, wrist
    double hx, hy, r;              // hand
    bool spread = false;
    double fingerAngle = 0;
    double fingerDx = 0, fingerDy = 0; // where the fingers start, from the hand's centre
    double fingerLength = 9;
};

// The palm is drawn last and covers both the end of the wrist and the roots of the fingers.
void reach(cairo_t* cr, const Reach& a) {
    arm(cr, a.sx, a.sy, a.cx, a.cy, a.ex, a.ey);
    if (a.spread)
        fingers(cr, a.hx + a.fingerDx, a.hy + a.fingerDy, a.fingerAngle, a.fingerLength);
    litBlob(cr, a.hx, a.hy, a.r, imp::skin);
}

void leftArm(cairo_t* cr, LeftHand hand) {
    switch (hand) {
    // ThumbUp starts from the very same arm and hand as Rest and adds one stroke, so the thumb
    // patch agrees with the resting picture around it.
    case LeftHand::Rest:
    case LeftHand::ThumbUp:
        reach(cr, {56, 470, 40, 505, 46, 552, 46, 561, 7.5});
        if (hand == LeftHand::ThumbUp) {
            cairo_new_path(cr);
            cairo_move_to(cr, 50, 556);
            cairo_line_to(cr, 51, 545);
            outlinedStroke(cr, imp::skin, 4.2);
        }
        return;
    // The hand is centred on the head's edge. As the head is painted later, about half of the hand
    // disappears behind the cheek.
    case LeftHand::Cheek:
        return reach(cr, {56, 470, 28, 462, 40, 434, 42, 426, 7.5});
    case LeftHand::Up:
        return reach(cr, {56, 470, 26, 452, 24, 413, 24, 406, 7, true, -0.3});
    case LeftHand::High:
        return reach(cr, {56, 470, 16, 420, 26, 363, 26, 356, 7, true, -0.2});
    }
}

void rightArm(cairo_t* cr, RightHand hand) {
    switch (hand) {
    case RightHand::Rest:
        // The fingers point down and start 3 pixels below the hand's centre, so that they show
        // beneath the palm.
        return reach(cr, {108, 470, 128, 500, 136, 550, 139, 560, 7, true, M_PI, 0, 3});
    case RightHand::Open:
        return reach(cr, {108, 470, 128, 500, 136, 550, 143, 551, 6.5, true, 0.35, 0, 0, 11.5});
    case RightHand::Cheek:
        return reach(cr, {108, 470, 136, 460, 122, 434, 121, 426, 7.5});
    case RightHand::Up:
        return reach(cr, {108, 470, 138, 452, 141, 411, 141, 404, 7, true, 0.3});
    case RightHand::High:
        return reach(cr, {108, 470, 150, 420, 138, 361, 138, 354, 7, true, 0.2});
    case RightHand::Wave:
    case RightHand::Waved: {
        // The elbow is common to both waving poses. Moving it in one of them would break the fit
        // between the hello picture and its hand patch.
        const double ex = 148, ey = 458;
        cairo_new_path(cr);
        cairo_move_to(cr, 108, 472);
        cairo_line_to(cr, ex, ey);
        outlinedStroke(cr, imp::skin, 7.5);
        const double a = hand == RightHand::Waved ? 0.45 : 0.0;
        // The hand's offset from the elbow, (10, -34), is turned clockwise by a. Wave puts the
        // hand at (158, 424); Waved, with 0.45, puts it at about (172, 432).
        const double hx = ex + 10 * std::cos(a) + 34 * std::sin(a);
        const double hy = ey + 10 * std::sin(a) - 34 * std::cos(a);
        cairo_new_path(cr);
        cairo_move_to(cr, ex, ey);
        cairo_line_to(cr, hx, hy + 6);
        outlinedStroke(cr, imp::skin, 7.5);
        // Two separate strokes meet at the elbow, and this disc covers the outline left across the
        // joint. It must follow the forearm.
        litBlob(cr, ex, ey, 4, imp::skin);
        fingers(cr, hx, hy - 2, a * 0.8);
        litBlob(cr, hx, hy, 7.5, imp::skin);
        return;
    }
    }
}

void sparkles(cairo_t* cr) {
    // Each row holds x, y and the star's outer radius. A radius of 6 gives an inner radius of 2.1
    // and a glow reaching 13.2 pixels.
    constexpr double places[][3] = {{24, 322, 6}, {160, 330, 7}, {168, 400, 5}, {22, 440, 5}, {150, 310, 4}};
    for (const auto& p : places) {
        glowSpot(cr, p[0], p[1], p[2] * 2.2, palette::emberGold, 0.6);
        starPath(cr, p[0], p[1], p[2], p[2] * 0.35, 4);
        setColour(cr, palette::paleGold);
        cairo_fill(cr);
    }
}

void paintImp(cairo_t* cr, const Look& look) {
    // The shadow is painted before the lift is applied, so it stays on the ground and merely
    // narrows: a jump of 8 leaves a half width of 26.
    ellipsePath(cr, 84, 587, 34 - look.lift, 3);
    setColour(cr, palette::black, 0.35);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, -look.lift);
    legs(cr);
    body(cr);
    leftArm(cr, look.left);
    // A waving arm passes in front of the head, so it waits until the head is done. Exactly one of
    // the two calls to rightArm runs.
    const bool waving = look.right == RightHand::Wave || look.right == RightHand::Waved;
    if (!waving)
        rightArm(cr, look.right);
    head(cr, look);
    if (waving)
        rightArm(cr, look.right);
    cairo_restore(cr);
    // The sparkles come after the restore and therefore keep their screen positions while the imp
    // jumps.
    if (look.sparkles)
        sparkles(cr);
}

} // namespace

// The default Look gives the same head as in the resting picture, at board-screen coordinates. A
// caller wanting it elsewhere has to transform the context first.
void imp::paintRestingHead(cairo_t* cr) {
    head(cr, Look{});
}

namespace {

// The imp as he looks, cut to a rectangle of the screen over the board screen's background.
Bitmap impAt(int x, int y, int w, int h, const Look& look) {
    return scene::overlay(x, y, w, h, [look](cairo_t* cr) { paintImp(cr, look); });
}

struct Part {
    const char* entry;
    const char* role;
    // Screen rectangle to cut out. It also gives the size declared for the recipe.
    int x, y, w, h;
    Look look;
};

// Starts from the resting look and applies the change, so a table row names just what differs and
// follows any new default.
Look with(const std::function<void(Look&)>& change) {
    Look look;
    change(look);
    return look;
}

// A patch's rectangle has to enclose both what its look adds and the resting detail it replaces,
// or remains of the old pose would show around it. The right eye, 9 by 7.5 around (98, 403), fits
// inside the blink cut from (87, 393) to (115, 414).
std::vector<Part> parts() {
    return {
        {"chortle\\basic.jp2", "the imp at rest", restX, restY, restW, restH, {}},
        {"chortle\\hand.jp2", "the imp's hand raised", 122, 534, 36, 43,
         with([](Look& l) { l.right = RightHand::Open; })},
        {"chortle\\tup.jp2", "the imp's thumb up", 32, 538, 50, 54,
         with([](Look& l) { l.left = LeftHand::ThumbUp; })},
        {"chortle\\turn.jp2", "the imp's head turned toward the board", 8, 293, 149, 167,
         with([](Look& l) { l.turn = 1; })},
        {"chortle\\swing1.jp2", "the imp's head swinging one way", 8, 294, 147, 167,
         with([](Look& l) { l.tilt = -0.07; })},
        {"chortle\\swing2.jp2", "the imp's head swinging the other way", 8, 292, 149, 169,
         with([](Look& l) { l.tilt = 0.07; })},
        {"chortle\\scared_face.jp2", "the imp's scared face", 43, 381, 75, 61, with([](Look& l) {
             l.eyes = Eyes::Wide;
             l.mouth = Mouth::Oh;
             l.browsUp = true;
         })},
        {"chortle\\talk.jpg", "the imp's mouth open", 58, 424, 47, 17,
         with([](Look& l) { l.mouth = Mouth::Talk; })},
        {"chortle\\blink1.jp2", "the imp's right eye closed", 87, 393, 28, 21,
         with([](Look& l) { l.rightClosed = true; })},
        {"chortle\\blink2.jp2", "the imp's left eye closed", 47, 393, 28, 20,
         with([](Look& l) { l.leftClosed = true; })},
        {"chortle\\zez.jpg", "the imp's eyes narrowed", 59, 400, 44, 10,
         with([](Look& l) { l.eyes = Eyes::Slits; })},
        {"chortle\\ear1.jp2", "the imp's left ear twitching", 21, 330, 52, 58,
         with([](Look& l) { l.leftEar = 0.12; })},
        {"chortle\\ear2.jp2", "the imp's right ear twitching", 73, 330, 53, 58,
         with([](Look& l) { l.rightEar = 0.12; })},
        {"chortle\\scared.jp2", "the imp scared, waiting", 8, 292, 169, 300, with([](Look& l) {
             l.eyes = Eyes::Wide;
             l.mouth = Mouth::Oh;
             l.browsUp = true;
             l.sweat = true;
             l.earDroop = 0.3;
             l.left = LeftHand::Cheek;
             l.right = RightHand::Cheek;
         })},
        {"chortle\\joy.jp2", "the imp cheering", 8, 286, 189, 294, with([](Look& l) {
             l.eyes = Eyes::Happy;
             l.mouth = Mouth::Grin;
             l.left = LeftHand::Up;
             l.right = RightHand::Up;
         })},
        {"chortle\\g_joy.jp2", "the imp jumping for joy", 8, 289, 186, 303, with([](Look& l) {
             l.eyes = Eyes::Happy;
             l.mouth = Mouth::Grin;
             l.lift = 8;
             l.sparkles = true;
             l.left = LeftHand::High;
             l.right = RightHand::High;
         })},
        {"chortle\\hello.jp2", "the imp saying hello", 8, 297, 199, 281, with([](Look& l) {
             l.mouth = Mouth::Talk;
             l.right = RightHand::Wave;
         })},
        {"chortle\\hello_hand.jp2", "the imp's hand waving hello", 133, 403, 84, 90, with([](Look& l) {
             // The look equals the hello picture's except for the forearm. The cut takes in the
             // elbow and the earlier hand, so the old position is painted out with background.
             l.mouth = Mouth::Talk;
             l.right = RightHand::Waved;
         })},
    };
}

// The glow line that wipes the imp in and out: bright in the middle, fading to black at both ends.
Bitmap arrivalGlow() {
    Bitmap out(204, 8);
    const Colour core = mix(palette::paleGold, palette::wispCyan, 0.3);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            // The half added to x samples pixel centres, which makes the line symmetrical. The
            // power below 1 broadens the bright middle: the outermost column still falls to about
            // 3 percent.
            const double along = std::pow(std::sin(M_PI * (x + 0.5) / out.width), 0.7);
            // Eight rows have their middle at 3.5, between rows 3 and 4. Rows 0 and 7 are down to
            // about 8 percent.
            const double across = std::exp(-std::pow((y - 3.5) / 2.2, 2));
            const double v = along * across;
            uint8_t* p = out.at(x, y);
            // The factor above 1 pushes the centre past full brightness, and min clips it there
            // before the conversion to a byte can overflow. Blue gets a smaller factor, which
            // keeps the light warm.
            p[0] = static_cast<uint8_t>(std::lround(255 * std::min(1.0, core.r * v * 1.6)));
            p[1] = static_cast<uint8_t>(std::lround(255 * std::min(1.0, core.g * v * 1.6)));
            p[2] = static_cast<uint8_t>(std::lround(255 * std::min(1.0, core.b * v * 1.3)));
            p[3] = 255;
        }
    return out;
}

// A little signpost with a glowing question mark, where the imp stood during the bonus round.
Bitmap questSign() {
    return scene::overlay(8, 460, 204, 132, [](cairo_t* cr) {
        ellipsePath(cr, 62, 584, 24, 3);
        setColour(cr, palette::black, 0.35);
        cairo_fill(cr);
        // The post comes first, since the board is painted over its upper end.
        roundedRect(cr, 57, 500, 10, 84, 3);
        strokeOutline(cr, 2, true);
        fillLit(cr, palette::bark, 57, 500, 10, 84, false);
        roundedRect(cr, 24, 472, 78, 48, 8);
        strokeOutline(cr, 2.4, true);
        fillLit(cr, lighter(palette::bark, 0.15), 24, 472, 78, 48, false);
        roundedRect(cr, 29, 477, 68, 38, 6);
        strokeColour(cr, palette::darkGold, 1.4, 0.8);
        glowSpot(cr, 63, 496, 24, palette::emberGold, 0.55);
        Lettering look;
        look.size = 32;
        look.edgeWidth = 2.4;
        letterCentred(cr, look, "?", 63, 508);
        // Four tendrils start at x 30, 52, 74 and 96 on the board's lower edge at y 520.
        for (int k = 0; k < 4; ++k) {
            cairo_new_path(cr);
            const double x = 30 + k * 22;
            cairo_move_to(cr, x, 520);
            cairo_curve_to(cr, x + 4, 528, x + 10, 530, x + 14, 526);
            strokeColour(cr, palette::leaf, 2, 0.9);
        }
    });
}

// The speech bubble: parchment inside a gold rim, its tail up toward the imp's mouth; magenta outside.
constexpr int bubbleW = 262;
constexpr int bubbleH = 156;

// Builds the bubble's contour, shrunk by inset, so that nested fills form the rims. The inset has
// to stay below 22, where the smaller corner radius reaches zero.
void bubblePath(cairo_t* cr, double inset) {
    const double left = 6 + inset, right = 256 - inset, top = 30 + inset, bottom = 156 - inset;
    // Radii shrink by as much as the sides move in, so every corner keeps its centre: left + r is
    // 28 for any inset. That gives the rims an even width around the corners.
    const double r = 22 - inset, rTopRight = 30 - inset;
    cairo_new_path(cr);
    cairo_move_to(cr, left + r, top);
    cairo_line_to(cr, 40 + inset * 0.5, top);
    // The tail's tip moves from (26, 4) without inset to (29.6, 10.75) at 4.5, which leaves room
    // for the rim on both sides of the narrow point.
    cairo_curve_to(cr, 36, top - 10, 30, top - 20 + inset, 26 + inset * 0.8, 4 + inset * 1.5);
    cairo_curve_to(cr, 44, 14 + inset, 58, top - 6, 74 - inset * 0.5, top);
    // Cairo joins each arc to the current point with a straight line, so the four arcs also draw
    // the bubble's sides.
    cairo_arc(cr, right - rTopRight, top + rTopRight, rTopRight, -M_PI / 2, 0);
    cairo_arc(cr, right - r, bottom - r, r, 0, M_PI / 2);
    cairo_arc(cr, left + r, bottom - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, left + r, top + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

const Colour bubbleInside = mix(palette::parchment, palette::white, 0.25);

Bitmap speechBubble() {
    // Three fills from large to small leave 2 pixels of outline, then 2.5 of gold, then the flat
    // inside.
    const Bitmap art = drawn(bubbleW, bubbleH, [](cairo_t* cr) {
        bubblePath(cr, 0);
        setColour(cr, palette::outline);
        cairo_fill(cr);
        bubblePath(cr, 2);
        fillVertical(cr, palette::paleGold, palette::darkGold, 0, bubbleH, false);
        bubblePath(cr, 4.5);
        setColour(cr, bubbleInside);
        cairo_fill(cr);
        for (const auto& [x, y] : {std::pair{20.0, 142.0}, {242.0, 142.0}}) {
            starPath(cr, x, y, 4, 1.5, 4);
            setColour(cr, palette::gold, 0.8);
            cairo_fill(cr);
        }
    });
    Bitmap out(bubbleW, bubbleH);
    const Colour rim = palette::outline;
    for (int y = 0; y < bubbleH; ++y)
        for (int x = 0; x < bubbleW; ++x) {
            const uint8_t* s = art.at(x, y);
            uint8_t* d = out.at(x, y);
            const double a = s[3] / 255.0;
            d[3] = 255;
            // A colour key has no partial coverage, so each pixel is decided at one half: an alpha
            // of 127 becomes magenta and 128 stays. The pixels that stay are blended with the
            // outline colour, which keeps magenta out of the rim and makes the result opaque.
            if (a < 0.5) {
                d[0] = 255, d[1] = 0, d[2] = 255;
                continue;
            }
            d[0] = static_cast<uint8_t>(s[0] * a + rim.r * 255 * (1 - a));
            d[1] = static_cast<uint8_t>(s[1] * a + rim.g * 255 * (1 - a));
            d[2] = static_cast<uint8_t>(s[2] * a + rim.b * 255 * (1 - a));
        }
    return out;
}

// What the start bubble shows, on the bubble's plain inside.
Bitmap startBubble() {
    // The bubble's position taken from the start picture's own gives an offset of (18, 70). The
    // cut ends at y 126, above the two corner stars at 142, so it holds plain colour.
    constexpr int x = 55 - 37, y = 508 - 438;
    Bitmap out = crop(speechBubble(), x, y, 230, 56);
    Canvas layer(230, 56);
    cairo_t* cr = layer.cr();
    glowSpot(cr, 115, 28, 27, palette::emberGold, 0.35);
    Lettering look;
    look.size = 30;
    look.edgeWidth = 3;
    letterCentred(cr, look, "Let's start!", 115, 40);
    for (const double sx : {14.0, 216.0}) {
        starPath(cr, sx, 28, 7, 2.5, 4);
        setColour(cr, palette::gold);
        cairo_fill(cr);
    }
    // The lettering is laid over a piece of the actual bubble, so the picture's background matches
    // the bubble it is shown in.
    pasteOver(out, layer.bitmap(), 0, 0);
    return out;
}

// A word button of the bubble; lit, the same letters turn a deep amber in a soft gold glow, so both
// read alike.
Bitmap bubbleWord(int w, int h, int skip, const std::string& text, bool lit) {
    const Bitmap word = drawn(w, h, [=](cairo_t* cr) {
        Lettering look;
        look.face = Face::SerifBold;
        // Letter size follows the button's height, so a 16-pixel button gets letters of 13.5.
        look.size = h - 2.5;
        look.top = lit ? hex(0xc07a18) : palette::teal;
        look.bottom = lit ? hex(0x7a3a0c) : palette::deepTeal;
        look.edge = lighter(palette::parchment, 0.6);
        look.edgeWidth = 1.4;
        // Leaves skip columns at the left out of the centring: "No", 36 wide with a skip of 2, is
        // centred on x 19 instead of 18.
        letterCentred(cr, look, text, skip + (w - skip) / 2.0, h - 3.5);
    });
    return lit ? withGlow(word, palette::emberGold, 2, 0.9) : word;
}

struct Word {
    const char* name;
    const char* text;
    int w, h, skip;
};

constexpr Word words[] = {
    {"yes", "Yes", 31, 17, 0},        {"no", "No", 36, 18, 2},        {"continue", "Continue", 174, 16, 0},
    {"resume", "Resume", 162, 16, 0}, {"start", "Start", 142, 16, 0},
};

} // namespace

void addImpRecipes(std::vector<Recipe>& recipes) {
    Family family(recipes, "imp", 4);
    // parts() returns a temporary that ends with the loop, so each closure holds its own copy of
    // the part. A reference would dangle in a painter called later.
    for (const Part& part : parts())
        family.source(part.entry, part.role, part.w, part.h,
                      [part] { return impAt(part.x, part.y, part.w, part.h, part.look); });
    // The sizes here and in the next calls repeat those inside the painters, so both places have
    // to change together.
    family.source("chortle\\effect.jp2", "glow line of the imp's arrival and departure, additive", 204, 8,
                  arrivalGlow);
    family.source("chortle\\quest.jp2", "quest sign left where the imp stood", 204, 132, questSign);
    family.source("chortle\\bubbles\\bubble.jp2", "the imp's speech bubble, magenta outside", bubbleW,
                  bubbleH, speechBubble);
    family.source("chortle\\bubbles\\start.jp2", "\"Let's start!\" inside the speech bubble", 230, 56,
                  startBubble);
    // Each word gives two pictures of equal size, plain first with the suffix _n and then lit with
    // _h.
    for (const Word& word : words)
        for (const bool lit : {false, true})
            family.data(std::string("data\\chortle\\bubbles\\") + word.name + (lit ? "_h" : "_n") + ".png",
                        Kind::PngRgba,
                        std::string("\"") + word.text + "\" button of the speech bubble" +
                            (lit ? ", highlighted" : ""),
                        word.w, word.h,
                        [word, lit] { return bubbleWord(word.w, word.h, word.skip, word.text, lit); });
}
