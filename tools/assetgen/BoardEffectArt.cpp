// The board's special tiles and animations: twinkles, flashes, smoke puffs, treasure coins, power stars,
// the magic orb, ice towers, frozen tiles, shields, the critter, chain borders and arrows.
#include "tools/assetgen/Families.h"
#include "tools/assetgen/Style.h"
#include "tools/assetgen/Tile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

using namespace style;

namespace {

// The pattern must contain exactly one int conversion, since nothing checks it against n. Results
// longer than 95 characters are cut to fit the buffer.
std::string numbered(const char* pattern, int n) {
    char text[96];
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}

// Pictures that are added to the screen need black wherever they should leave it unchanged, so
// this runs before the rest of the drawing and makes the canvas opaque.
void onBlack(cairo_t* cr) {
    setColour(cr, palette::black);
    cairo_paint(cr);
}

// Three twinkles chasing each other round the tile, 34 phases.
Bitmap sparkle(int frame) {
    return drawn(51, 51, [frame](cairo_t* cr) {
        onBlack(cr);
        for (int k = 0; k < 3; ++k) {
            // Dividing by 34 rather than 33 makes frame 34 equal frame 0, so the cycle closes
            // without a repeated picture. The k / 3 term spaces the twinkles a third of a turn
            // apart.
            const double phase = (frame / 34.0 + k / 3.0) * 2 * M_PI;
            const double x = 25.5 + 15 * std::cos(phase);
            const double y = 25.5 + 15 * std::sin(phase);
            // Ranges from 0.1 to 1.0, so a twinkle dims but does not vanish. It uses twice the
            // phase, a whole multiple, and therefore still matches up when the cycle wraps.
            const double pulse = 0.55 + 0.45 * std::sin(phase * 2 + k);
            glowSpot(cr, x, y, 7, palette::emberGold, 0.5 * pulse);
            starPath(cr, x, y, 4 + 2 * pulse, 1.0, 4, phase);
            setColour(cr, palette::paleGold, pulse);
            cairo_fill(cr);
        }
    });
}

Bitmap flash(int frame) {
    // The recipes ask for frames 0 to 16, so t runs from 0 to exactly 1.
    const double t = frame / 16.0;
    return drawn(80, 80, [t](cairo_t* cr) {
        onBlack(cr);
        // Falls to 0 at t = 1, so the light has gone by the last frame. A frame past 16 would
        // raise a negative base to a fractional power and give NaN.
        const double strength = std::pow(1 - t, 1.4);
        glowSpot(cr, 40, 40, 12 + 26 * t, palette::white, strength);
        glowSpot(cr, 40, 40, 36, palette::wispCyan, 0.5 * strength);
        for (int ray = 0; ray < 8; ++ray) {
            // Eight rays 45 degrees apart; adding t turns the whole burst by one radian over the
            // flash.
            const double a = ray * M_PI / 4 + t;
            cairo_move_to(cr, 40 + 6 * std::cos(a), 40 + 6 * std::sin(a));
            // The outer end moves from radius 14 to 38, just inside the 40 pixels between the
            // centre and the edge of the canvas.
            cairo_line_to(cr, 40 + (14 + 24 * t) * std::cos(a), 40 + (14 + 24 * t) * std::sin(a));
            strokeColour(cr, palette::paleGold, 2.5 * (1 - t) + 0.5, strength);
        }
    });
}

// A smoke puff that billows out and thins away over 24 frames: a soft core and uneven wisps of
// different sizes that drift apart and rise a little, so it reads as smoke and not as a ring.
Bitmap puff(int frame) {
    // Distance is a fraction of the current spread and radius a factor on the current wisp size,
    // so the same table serves every frame.
    struct Wisp {
        double angle, distance, radius;
    };
    // The first nine wisps lie at uneven distances of 0.5 to 1.0 round the puff; the last three
    // stay near 0.3 and fill the middle, which would otherwise open into a ring.
    static constexpr Wisp wisps[] = {{0.3, 0.9, 0.8},   {1.1, 0.6, 1.0}, {1.7, 1.0, 0.7},   {2.4, 0.7, 0.9},
                                     {3.0, 0.95, 0.75}, {3.7, 0.5, 1.1}, {4.3, 0.85, 0.8},  {5.0, 1.0, 0.65},
                                     {5.6, 0.65, 0.95}, {0.8, 0.3, 0.9}, {2.9, 0.35, 0.85}, {4.8, 0.3, 1.0}};
    const double t = frame / 23.0;
    return drawn(59, 60, [t](cairo_t* cr) {
        const double fade = std::pow(1 - t, 1.4);
        // The square root makes the smoke burst out quickly and then slow down: at t = 0.25 the
        // spread is already 11.5 on its way from 4 to 19.
        const double spread = 4 + 15 * std::sqrt(t);
        const double rise = 4 * t;
        const auto blob = [&](const double x, const double y, const double r, const double alpha) {
            cairo_arc(cr, x, y, r, 0, 2 * M_PI);
            // The gradient starts up and left of the centre, which lights the blob from that side.
            // Its last stop has alpha 0 at the full radius, so overlapping blobs show no hard
            // rims.
            fillRadial(cr, x - r * 0.25, y - r * 0.3, 0, x, y, r,
                       {{0, {0.97, 0.96, 1.0}, alpha},
                        {0.55, {0.80, 0.78, 0.92}, alpha * 0.75},
                        {1, {0.62, 0.60, 0.80}, 0}},
                       false);
        };
        // The core fades with a steeper power than the wisps: at t = 0.5 its alpha is about 0.20
        // against their 0.32. The puff thus hollows out as it thins instead of leaving a solid
        // dot.
        blob(29.5, 30 - rise, 9 + 6 * t, 0.9 * std::pow(1 - t, 2.2));
        for (const Wisp& w : wisps) {
            const double x = 29.5 + spread * w.distance * std::cos(w.angle);
            // The 0.85 flattens the cloud slightly, and subtracting rise lifts it, since y grows
            // downwards.
            const double y = 30 - rise + spread * w.distance * std::sin(w.angle) * 0.85;
            blob(x, y, (6 + 6 * t) * w.radius, 0.85 * fade);
        }
    });
}

// Draws the same frame that the colour picture is made from, so the two line up pixel for pixel.
Bitmap puffMask(int frame) {
    Bitmap mask = alphaAsGrey(puff(frame));
    for (size_t i = 0; i < mask.rgba.size(); i += 4)
        if (mask.rgba[i] < 5)
            mask.rgba[i] = mask.rgba[i + 1] = mask.rgba[i + 2] = 0;
    return mask;
}

// A gold coin turning about its upright axis, 20 phases.
Bitmap coin(int frame) {
    // 1 at frame 0 with the face toward us, about 0 at frame 5 edge-on, and -1 at frame 10 with
    // the back showing. Frame 20 would repeat frame 0.
    const double turn = std::cos(frame / 20.0 * 2 * M_PI);
    return drawn(17, 24, [turn](cairo_t* cr) {
        // The lower bound keeps an edge-on coin 3.2 pixels wide, where the cosine alone would
        // shrink it to nothing.
        const double rx = std::max(1.6, 7.5 * std::fabs(turn));
        ellipsePath(cr, 8.5, 12, rx, 10.5);
        strokeOutline(cr, 1.6, true);
        // The sign of the turn picks the shade, so front and back can be told apart.
        fillLit(cr, turn > 0 ? palette::emberGold : palette::gold, 8.5 - rx, 1.5, 2 * rx, 21, false);
        // The mark shrinks with the coin and is left out once it turns too thin: frame 3 has rx of
        // about 4.4 and shows it, frame 4 has about 2.3 and does not.
        if (rx > 4)
            symbolCentred(cr, "\u2726", 8.5, 12, 10 * rx / 7.5, palette::paleGold, 0);
    });
}

Bitmap powerStar(int frame) {
    const double t = frame / 15.0;
    return drawn(40, 40, [t](cairo_t* cr) {
        glowSpot(cr, 20, 20, 19, palette::emberGold, 0.55 + 0.25 * std::sin(t * 2 * M_PI));
        // Over the 15 frames the star turns by one fifth of a circle, 4.8 degrees a frame. A
        // five-pointed star looks the same after 72 degrees, so the loop closes without a full
        // turn.
        starPath(cr, 20, 20, 15 + std::sin(t * 2 * M_PI), 6.5, 5, t * 2 * M_PI / 5);
        strokeOutline(cr, 2.2, true);
        fillLit(cr, hex(0xffd030), 5, 5, 30, 30, false);
        // Uses the same angle as the large star; the two must change together or the highlight
        // slides against the body.
        starPath(cr, 20, 20, 6, 2.5, 5, t * 2 * M_PI / 5);
        setColour(cr, palette::white, 0.8);
        cairo_fill(cr);
    });
}

// Shared by orbMask and magicOrb. One mask serves all ten frames, so the ball has to stay at this
// place and size in each of them.
constexpr double orbX = 26.5;
constexpr double orbY = 25.5;
constexpr double orbR = 18.5;

Bitmap orbMask() {
    return alphaAsGrey(drawn(52, 52, [](cairo_t* cr) {
        // Half a pixel wider than the ball, to take in more of the outline, which is stroked
        // across the ball's edge. Only the alpha of this drawing is used.
        cairo_arc(cr, orbX, orbY, orbR + 0.5, 0, 2 * M_PI);
        setColour(cr, palette::white);
        cairo_fill(cr);
    }));
}

// The magic orb: a glass ball with a violet swirl turning inside.
Bitmap magicOrb(int frame) {
    // One frame turns the swirl by 36 degrees, so ten frames make the full circle.
    const double spin = frame / 10.0 * 2 * M_PI;
    return colourOnFill(drawn(52, 52,
                              [spin](cairo_t* cr) {
                                  cairo_arc(cr, orbX, orbY, orbR, 0, 2 * M_PI);
                                  fillLit(cr, hex(0x5a3ac8), orbX - orbR, orbY - orbR, 2 * orbR, 2 * orbR,
                                          false);
                                  // The clip holds the swirl and the glow inside the glass. It has
                                  // to be undone before the outline, which lies outside radius
                                  // orbR - 1 and would be cut away.
                                  cairo_save(cr);
                                  cairo_arc(cr, orbX, orbY, orbR - 1, 0, 2 * M_PI);
                                  cairo_clip(cr);
                                  for (int arm = 0; arm < 3; ++arm) {
                                      cairo_new_path(cr);
                                      // Each arm is a spiral of 30 points reaching radius 29 *
                                      // 0.55, about 16, while sweeping about 4 radians. After
                                      // cairo_new_path the first cairo_line_to acts as a move, so
                                      // the arms are not joined to one another.
                                      for (int i = 0; i < 30; ++i) {
                                          const double a = spin + arm * 2 * M_PI / 3 + i * 0.14;
                                          const double r = i * 0.55;
                                          cairo_line_to(cr, orbX + r * std::cos(a), orbY + r * std::sin(a));
                                      }
                                      strokeColour(cr, hex(0xe0a0ff), 2.2, 0.8);
                                  }
                                  glowSpot(cr, orbX, orbY, 8, palette::white, 0.7);
                                  cairo_restore(cr);
                                  cairo_arc(cr, orbX, orbY, orbR, 0, 2 * M_PI);
                                  strokeColour(cr, palette::outline, 1.6);
                                  ellipsePath(cr, orbX - 7, orbY - 9, 6, 3.5);
                                  setColour(cr, palette::white, 0.6);
                                  cairo_fill(cr);
                              }),
                        rgb(palette::outline));
}

// A keyed tile: magenta outside the diamond, the art inside.
Bitmap keyedTile(const Bitmap& art) {
    // Flattening on black first makes the picture opaque and lets half-covered edge pixels darken.
    // Blending them with magenta would give near-magenta pixels that no longer match the key.
    Bitmap out = flatten(art, 0x000000);
    for (int y = 0; y < tile::height; ++y)
        for (int x = 0; x < tile::width; ++x)
            if (tile::diamondDistance(x, y) > 1.0) {
                uint8_t* p = out.at(x, y);
                // Overwrites whole pixels without blending, so the key colour is exact. Alpha is
                // already 255 from the flattening. The art must be at least as large as the tile.
                p[0] = 255, p[1] = 0, p[2] = 255;
            }
    return out;
}

Bitmap iceTower(int frame) {
    const double shimmer = std::sin(frame / 10.0 * 2 * M_PI);
    return keyedTile(drawn(51, 52, [shimmer, frame](cairo_t* cr) {
        tile::diamondPath(cr, 0);
        fillLit(cr, hex(0x8ad0f0), 0, 0, 51, 52, false);
        // Turns 6 degrees a frame, 60 over the ten frames, which brings a six-pointed star back
        // onto itself and closes the loop.
        starPath(cr, 25.5, 26, 12, 4.5, 6, frame * M_PI / 30);
        strokeColour(cr, hex(0x1d4f7a), 1.8, 1.0, true);
        fillLit(cr, hex(0xe8fcff), 14, 14, 25, 25, false);
        glowSpot(cr, 25.5, 26, 10, palette::white, 0.5 + 0.3 * shimmer);
    }));
}

Bitmap frozenTile() {
    return drawn(51, 52, [](cairo_t* cr) {
        tile::diamondPath(cr, 1);
        fillLinear(cr, 0, 0, 51, 52, {{0, {0.92, 1.0, 1.0}}, {1, {0.45, 0.75, 0.95}}}, false);
        // An entry gives both ends of one scratch. The first one names its type so that the bare
        // braces after it can be deduced.
        for (const auto& [x0, y0, x1, y1] :
             {std::array{12.0, 20.0, 24.0, 14.0}, {30.0, 36.0, 40.0, 28.0}, {20.0, 34.0, 26.0, 40.0}}) {
            cairo_move_to(cr, x0, y0);
            cairo_line_to(cr, x1, y1);
            strokeColour(cr, palette::white, 1.4, 0.9);
        }
    });
}

// Ice grows from the middle of the tile outward; the last mask covers the whole diamond.
Bitmap frozenMask(int stage) {
    // How far the ice extends, in units of diamondDistance, where 1.0 is the tile's edge: 0.2 at
    // stage 0, 0.68 at stage 3 and 1.0 at stages 5 and 6.
    const double reach = stage < 6 ? 0.2 + stage * 0.16 : 1.0;
    Bitmap mask(tile::width, tile::height);
    for (int y = 0; y < tile::height; ++y)
        for (int x = 0; x < tile::width; ++x) {
            const double d = tile::diamondDistance(x, y);
            // Softens the front over a twelfth of the distance unit. At stage 3 a pixel at 0.65
            // gets (0.68 - 0.65) * 12 = 0.36, a grey of 68.
            const double edge = std::clamp((reach - d) * 12, 0.0, 1.0);
            // Grey stops at 190 of 255, so the ice stays partly see-through and the component
            // beneath remains visible.
            const uint8_t v = static_cast<uint8_t>(d <= 1.0 ? 190 * edge : 0);
            uint8_t* p = mask.at(x, y);
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    return mask;
}

void rivet(cairo_t* cr, double x, double y) {
    cairo_arc(cr, x, y, 2, 0, 2 * M_PI);
    fillLit(cr, hex(0xd0d8e0), x - 2, y - 2, 4, 4, false);
}

// A metal shield plate; each hit adds a dent and a crack.
Bitmap metalShield(int hits) {
    return keyedTile(drawn(51, 52, [hits](cairo_t* cr) {
        tile::diamondPath(cr, 0);
        fillLit(cr, hex(0x7a8a9a), 0, 0, 51, 52, false);
        tile::diamondPath(cr, 5);
        strokeColour(cr, hex(0x3a4450), 1.6);
        for (const auto& [x, y] : {std::pair{25.5, 8.0}, {43.0, 26.0}, {25.5, 44.0}, {8.0, 26.0}})
            rivet(cr, x, y);
        symbolCentred(cr, "\u26e8", 25.5, 26, 18, hex(0x9aa8b8), 1.0);
        for (int hit = 0; hit < hits; ++hit) {
            // The remainders scatter the dents without a generator: (18, 16), (29, 23), (23, 30),
            // (34, 17). A dent's place depends on its own number alone, so a later picture keeps
            // the earlier damage where it was.
            const double x = 18 + (hit * 11) % 17;
            const double y = 16 + (hit * 7) % 20;
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + 5, y + 4);
            cairo_line_to(cr, x + 3, y + 9);
            strokeColour(cr, hex(0x1a2028), 1.4);
            cairo_arc(cr, x, y, 2.5, 0, 2 * M_PI);
            setColour(cr, hex(0x2a3038), 0.7);
            cairo_fill(cr);
        }
    }));
}

// Wooden planks across the tile; from the second picture on they break away.
Bitmap woodenShield(int stage) {
    return drawn(51, 52, [stage](cairo_t* cr) {
        // Clips the planks to the diamond; they are drawn wider than the tile so that their short
        // ends fall outside it.
        cairo_save(cr);
        tile::diamondPath(cr, 0);
        cairo_clip(cr);
        for (int plank = 0; plank < 5; ++plank) {
            const bool gone = stage >= 2 && plank % 2 == (stage % 2) && plank * 2 < stage * 3;
            if (gone)
                continue;
            // Planks sag by different amounts that grow with the stage: at stage 2 planks 0, 1 and
            // 2 drop by 0, 2 and 4 pixels, at stage 5 by 0, 8 and 16.
            const double drop = stage >= 2 ? (stage - 1) * 2.0 * (plank % 3) : 0;
            const double y = plank * 10.6;
            cairo_rectangle(cr, -2, y + drop, 55, 10.2);
            fillVertical(cr, hex(0xb07a40), hex(0x7a4a22), y + drop, y + drop + 10.2, true);
            strokeColour(cr, hex(0x3a2210), 1.2);
        }
        cairo_restore(cr);
    });
}

Bitmap woodenShieldFrame(int stage) {
    Bitmap picture = woodenShield(stage);
    // The intact shield must hide what lies under it, but the clipped edge leaves soft pixels.
    // Raising their alpha does not darken them, because the colours are stored unpremultiplied.
    if (stage == 1)
        for (int y = 0; y < tile::height; ++y)
            for (int x = 0; x < tile::width; ++x)
                if (tile::diamondDistance(x, y) <= 1.0)
                    picture.at(x, y)[3] = 255;
    return picture;
}

// The critter, a little frog; direction 0 down-left, 1 up-left, 2 up-right, 3 down-right; frame 3 leaps.
Bitmap critter(int direction, int frame) {
    return drawn(36, 36, [direction, frame](cairo_t* cr) {
        const bool facingUs = direction == 0 || direction == 3;
        // One pose is drawn for the left-hand directions and flipped for the right-hand ones. The
        // flip shows because the eyes sit 2 pixels off centre.
        const bool mirrored = direction == 2 || direction == 3;
        // Negative is up. Frame 1 crouches by a pixel and frame 3 leaps by 4; frames 0 and 2 are
        // the same picture.
        const double leap = frame == 3 ? -4 : (frame == 1 ? 1 : 0);
        // Moving the origin before the scaling makes the mirror and the stretch work about the
        // frog's own centre rather than the corner of the canvas.
        cairo_translate(cr, 18, 20 + leap);
        if (mirrored)
            cairo_scale(cr, -1, 1);
        const double stretch = frame == 3 ? 1.15 : 1.0;
        cairo_scale(cr, 1, stretch);
        // The feet go first so that the body covers their inner ends.
        for (int side = -1; side <= 1; side += 2) {
            ellipsePath(cr, side * 9, 7, 5, 3.5);
            strokeOutline(cr, 2, true);
            fillLit(cr, hex(0x3a9a2a), side * 9 - 5, 4, 10, 7, false);
        }
        ellipsePath(cr, 0, 0, 11, 9);
        strokeOutline(cr, 2.2, true);
        fillLit(cr, hex(0x5ac83a), -11, -9, 22, 18, false);
        for (int side = -1; side <= 1; side += 2) {
            cairo_arc(cr, side * 5 - 2, -8, 3.6, 0, 2 * M_PI);
            strokeOutline(cr, 1.6, true);
            fillLit(cr, hex(0x7ae05a), side * 5 - 6, -12, 7, 7, false);
            if (facingUs) {
                cairo_arc(cr, side * 5 - 2, -8, 1.6, 0, 2 * M_PI);
                setColour(cr, palette::outline);
                cairo_fill(cr);
            }
        }
        if (facingUs) {
            cairo_arc(cr, -2, -2, 5, 0.3, M_PI - 0.3);
            strokeColour(cr, hex(0x1a4a10), 1.3);
        } else {
            for (const double x : {-4.0, 3.0})
                glowSpot(cr, x, 1, 2, hex(0x2a6a1a), 0.8);
        }
    });
}

Bitmap critterFrame(int direction, int frame) {
    Bitmap picture = critter(direction, frame);
    for (int y = 0; y < picture.height; ++y)
        std::fill_n(picture.at(0, y), 4, 0);
    return picture;
}

// A glowing stroke along one tile edge, "\" or "/".
Bitmap chainBorder(bool backslash) {
    return drawn(30, 29, [backslash](cairo_t* cr) {
        // Y grows downwards, so going from 1 to 27 while x increases draws "\".
        const double y0 = backslash ? 1 : 27;
        const double y1 = backslash ? 27 : 1;
        cairo_move_to(cr, 2, y0);
        cairo_line_to(cr, 27.5, y1);
        // A wide faint stroke goes down first as the glow, and the same line is laid again for the
        // narrow bright one on top.
        strokeColour(cr, palette::emberGold, 5, 0.35);
        cairo_move_to(cr, 2, y0);
        cairo_line_to(cr, 27.5, y1);
        strokeColour(cr, palette::paleGold, 2.2, 1.0);
    });
}

// A small diagonal arrow on exact magenta: a bright head with a dark rim, so it shows on a lit tile.
Bitmap chainArrow(int direction) {
    const Bitmap art = drawn(10, 10, [direction](cairo_t* cr) {
        cairo_translate(cr, 5, 5);
        // The head is drawn pointing up and turned clockwise: direction 0 points up-right, 1
        // down-right, 2 down-left and 3 up-left.
        cairo_rotate(cr, M_PI / 4 + direction * M_PI / 2);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -3.9);
        cairo_line_to(cr, 3.3, 2.1);
        cairo_line_to(cr, 0, 0.9);
        cairo_line_to(cr, -3.3, 2.1);
        cairo_close_path(cr);
        strokeColour(cr, hex(0x2a1606), 1.7, 1.0, true);
        setColour(cr, palette::white);
        cairo_fill(cr);
    });
    Bitmap out(10, 10);
    for (size_t i = 0; i < out.rgba.size(); i += 4) {
        // A pixel is either ink or key, with nothing in between, so no smoothed edge mixes with
        // the magenta. Ink needs an alpha of at least 110, about 43 percent coverage.
        const bool ink = art.rgba[i + 3] >= 110;
        out.rgba[i] = ink ? art.rgba[i] : 255;
        out.rgba[i + 1] = ink ? art.rgba[i + 1] : 0;
        out.rgba[i + 2] = ink ? art.rgba[i + 2] : 255;
        out.rgba[i + 3] = 255;
    }
    return out;
}

} // namespace

void addBoardEffectRecipes(std::vector<Recipe>& recipes) {
    Family family(recipes, "board effects", 3);
    // The sizes passed with a recipe repeat those its painter uses for its canvas, so change both
    // together. The file numbers step by 3, from 0000 to 0099, while the painter takes 0 to 33.
    for (int i = 0; i < 34; ++i)
        family.source(numbered("sparkle_anim\\spark%04d.jp2", i * 3), "chain twinkle, additive", 51, 51,
                      [i] { return sparkle(i); });
    for (int i = 0; i < 17; ++i)
        family.source(numbered("flash_anim\\flash%04d.jp2", 10 + i * 5), "bright magic flash, additive", 80,
                      80, [i] { return flash(i); });
    for (int i = 0; i < 24; ++i) {
        // The colour goes out opaque with a pale violet fill where there is no smoke; the matching
        // _a picture holds the shape.
        family.source(numbered("puff_anim\\puff%04d.jp2", i + 1), "smoke puff", 59, 60,
                      [i] { return colourOnFill(puff(i), 0xb8b4d8); });
        family.source(numbered("puff_anim\\puff%04d_a.jp2", i + 1), "mask of the smoke puff", 59, 60,
                      [i] { return puffMask(i); });
    }
    for (int i = 0; i < 20; ++i)
        family.sourceMasked(numbered("tres_anim\\tres%d.jp2", i), numbered("tres_anim\\tres%d_a.jp2", i),
                            "treasure coin turning", 17, 24, Shared<Bitmap>([i] { return coin(i); }),
                            rgb(palette::outline));
    // The picture's number has four digits and its mask's three: magicstar0004.jpg goes with
    // magicstar004_a.jp2.
    for (int i = 0; i < 15; ++i)
        family.sourceMasked(numbered("powstar_anim\\magicstar%04d.jpg", i * 2),
                            numbered("powstar_anim\\magicstar%03d_a.jp2", i * 2), "power star", 40, 40,
                            Shared<Bitmap>([i] { return powerStar(i); }), rgb(palette::darkGold));
    family.source("magic_orb\\a.jp2", "mask shared by the magic orb's frames", 52, 52, orbMask);
    for (int i = 0; i < 10; ++i)
        family.source(numbered("magic_orb\\%d.jp2", i), "magic orb", 52, 52, [i] { return magicOrb(i); });
    for (int i = 0; i < 10; ++i)
        family.source(numbered("ice_tower\\%d.jp2", i), "ice tower", 51, 52, [i] { return iceTower(i); });
    family.source("frozen_tile\\ft.jp2", "ice over a component", 51, 52, frozenTile);
    for (int i = 0; i < 6; ++i)
        family.source(numbered("frozen_tile\\a%d.jp2", i), "ice growing over a component", 51, 52,
                      [i] { return frozenMask(i); });
    family.source("frozen_tile\\a_fin.jp2", "ice covering the whole tile", 51, 52,
                  [] { return frozenMask(6); });
    // Files count from 1. The metal painter takes the number of hits, so metal_1 is undamaged,
    // while the wooden one takes the file number itself as its stage.
    for (int i = 1; i <= 5; ++i) {
        family.source(numbered("shields\\metal_%d.jp2", i), "metal shield, intact then hit", 51, 52,
                      [i] { return metalShield(i - 1); });
        family.data(numbered("data\\shields\\wooden_%d.png", i), Kind::PngRgba,
                    "wooden shield, intact then breaking", 51, 52, [i] { return woodenShieldFrame(i); });
    }
    for (int direction = 0; direction < 4; ++direction)
        for (int frame = 0; frame < 4; ++frame)
            family.data("data\\frog\\f" + std::to_string(direction + 1) + "_" + std::to_string(frame + 1) +
                            ".png",
                        Kind::PngRgba, "the critter hopping", 36, 36,
                        [direction, frame] { return critterFrame(direction, frame); });
    family.data("data\\borders\\b4_1.png", Kind::PngRgba,
                "chain border along a lower-left or upper-right edge", 30, 29,
                [] { return chainBorder(true); });
    family.data("data\\borders\\b4_2.png", Kind::PngRgba,
                "chain border along an upper-left or lower-right edge", 30, 29,
                [] { return chainBorder(false); });
    for (int i = 0; i < 4; ++i)
        family.data(numbered("data\\arrows\\arrow%d.png", i + 1), Kind::PngRgb, "chain direction arrow", 10,
                    10, [i] { return chainArrow(i); });
}
