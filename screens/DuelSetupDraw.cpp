// The duel set-up's groups of controls, each repainted over its saved area.
#include "screens/GgDuelSetup.h"

#include "app/ScreenHost.h"
#include "engine/Effects.h"
#include "engine/Window.h"
#include "rules/DuelRules.h"
#include "rules/DuelSetupRules.h"
#include "screens/DuelSetupLayout.h"
#include "ui/GgControl.h"
#include "ui/GgFrame.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

using namespace duelsetup;

namespace {

// The figures centre on these columns, within a pixel of the middle of the value boxes that
// paintValuePair fills from x 84 and x 254.
constexpr int WhiteCentre = 123, BlackCentre = 292;

// Puts a group's own save back. The save holds just that group, so only the box's corner is needed
// here; without a screen or a save nothing is drawn.
void restoreBox(const std::unique_ptr<Image>& save, const Rect& box) {
    Surface* const screen = screenSurface();
    if (screen && save && save->surface)
        blitAt(*save->surface, *screen, box.x, box.y);
}

// Puts back part of the panel from its save, which starts at the panel's corner.
void restoreFromPanel(const std::unique_ptr<Image>& panel, const Rect& box) {
    Surface* const screen = screenSurface();
    // Only a row offset into the save is passed, because the boxes used here share the panel's
    // left edge of 54 and its width of 305. MagicBox, for example, is read from row 287 - 145 =
    // 142. A box with another left edge would need a column offset too.
    if (screen && panel && panel->surface)
        restoreArea(*panel->surface, box.y - PanelBox.y, box.w, box.h, *screen, box.x, box.y);
}

void drawCentred(const Font* font, Surface& screen, const int centre, const int y, const char* text) {
    if (font)
        font->drawText(screen, centre - font->textWidth(text) / 2, y, text);
}

// With noneBelowOne set, zero and negative values read "n/a"; otherwise the number is shown as it
// is. Sixteen bytes hold the longest int32_t, 11 characters and the terminator.
void drawNumber(const Font* font, Surface& screen, const int centre, const int y, const int32_t value,
                const bool noneBelowOne) {
    char text[16];
    if (noneBelowOne && value < 1)
        std::snprintf(text, sizeof text, "n/a");
    else
        std::snprintf(text, sizeof text, "%d", value);
    drawCentred(font, screen, centre, y, text);
}

// A pressed button moves one pixel; callers add this to both x and y, so it shifts down and to the
// right.
int pressOffset(const bool down) {
    return down ? 1 : 0;
}

// A piece that is not there counts as 0 wide, so clearOfIcon can still add up a button's width.
int pieceWidth(const ButtonPiece piece) {
    const Surface* const surface = buttonPiece(piece);
    return surface ? surface->w : 0;
}

// The word led by enough spaces that, centred on a two-tile button, it starts clear of the icon that
// covers the button's first `iconRight` pixels.
std::string clearOfIcon(const Font* font, const char* word, const int iconRight) {
    std::string label = word;
    if (!font)
        return label;
    // Two tiles, to match the 2 that drawKindButton passes to drawButtonGraphic; the two must
    // change together.
    const int buttonW =
        pieceWidth(ButtonPiece::Left) + 2 * pieceWidth(ButtonPiece::Tile) + pieceWidth(ButtonPiece::Right);
    const int space = std::max(font->textWidth(" "), 1);
    const int wordW = font->textWidth(word);
    // Each leading space widens the centred label and so moves the word right by only half a
    // space. With a button of 100, a word of 40, a space of 4 and an icon ending at 45, the word
    // starts at 30 and must reach 48, which takes 9 spaces. The limit of 40 characters ends the
    // loop when the gap cannot be reached.
    while ((buttonW - wordW) / 2 +
                   (static_cast<int>(label.size()) - static_cast<int>(std::strlen(word))) * space / 2 <
               iconRight + 3 &&
           label.size() < 40)
        label.insert(label.begin(), ' ');
    return label;
}

} // namespace

void GgDuelSetup::drawBottomButtons(const bool restore) {
    Surface* const screen = screenSurface();
    if (!screen)
        return;
    // The three buttons share one save, so putting it back wipes all of them and all are drawn
    // again. Without it, a button that moves by its press offset would leave its old edge behind.
    if (restore)
        restoreBox(bottomSave, BottomBox);
    const int rules = pressOffset(pressed[Rules]), menu = pressOffset(pressed[Menu]),
              play = pressOffset(pressed[Play]);
    drawPicture(rulesButton.get(), *screen, 405 + rules, 548 + rules);
    drawPicture(menuButton.get(), *screen, 641 + menu, 548 + menu);
    drawPicture(playButton.get(), *screen, 523 + play, 520 + play);
}

void GgDuelSetup::drawKindButton(Surface& screen, const bool computer, const int x, const int y,
                                 const bool down) {
    const int p = pressOffset(down);
    const Image* const icon = computer ? computerIcon.get() : humanIcon.get();
    const int iconX = computer ? 25 : 22;
    // Measured from the button's left edge. The press offset is left out because button and icon
    // move together, and iconX must equal the x offsets used for the icons below.
    const int iconRight = iconX + (icon && icon->surface ? icon->surface->w : 0);
    const std::string label = clearOfIcon(host.uiFont(), computer ? "comp." : "human", iconRight);
    // The button goes down first, since the icon lies on top of it.
    drawButtonGraphic(screen, x + p, y + p, 2, label.c_str(), host.uiFont(), blackFont.get());
    if (computer)
        drawPicture(computerIcon.get(), screen, x + 25 + p, y + 8 + p);
    else
        drawPicture(humanIcon.get(), screen, x + 22 + p, y + 7 + p);
}

void GgDuelSetup::drawLevelButton(Surface& screen, const bool computer, const int32_t level, const int x,
                                  const int y, const bool down) {
    const int p = pressOffset(down);
    // A human player has no level to choose, so the button is shown as unavailable whatever level
    // is stored.
    if (!computer) {
        drawUnavailableButton(screen, x + p, y + p, greyFont.get());
        return;
    }
    drawButtonGraphic(screen, x + p, y + p, 2,
                      level == static_cast<int32_t>(AiLevel::Master) ? "Master" : "Adept", host.uiFont(),
                      blackFont.get());
}

void GgDuelSetup::drawPlayerSettings(const bool restore) {
    Surface* const screen = screenSurface();
    if (!screen)
        return;
    // PlayersBox spans both kind buttons and both level buttons. They are repainted together
    // because a change of kind also changes what the level button shows.
    if (restore)
        restoreFromPanel(panelSave, PlayersBox);
    const bool whiteComputer = setup.whiteKind == static_cast<int32_t>(PlayerKind::Computer);
    const bool blackComputer = setup.blackKind == static_cast<int32_t>(PlayerKind::Computer);
    drawKindButton(*screen, whiteComputer, 54, 145, pressed[WhiteKind]);
    drawKindButton(*screen, blackComputer, 223, 145, pressed[BlackKind]);
    drawLevelButton(*screen, whiteComputer, setup.whiteIntelligence, 54, 214, pressed[WhiteLevel]);
    drawLevelButton(*screen, blackComputer, setup.blackIntelligence, 223, 214, pressed[BlackLevel]);
}

void GgDuelSetup::drawMagicPoints(const bool restore) {
    Surface* const screen = screenSurface();
    if (!screen)
        return;
    if (restore)
        restoreFromPanel(panelSave, MagicBox);
    // Zero magic points are a real value and read "0", unlike an empty component row.
    drawNumber(host.uiFont(), *screen, WhiteCentre, 288, setup.whiteMagicPoints, false);
    drawNumber(host.uiFont(), *screen, BlackCentre, 288, setup.blackMagicPoints, false);
}

// Takes rows 0 to DuelRowCount, where the last is the line of totals; a higher row would read past
// the arrays.
void GgDuelSetup::drawComponentRow(const int row, const bool restore) {
    Surface* const screen = screenSurface();
    if (!screen)
        return;
    const Rect box = rowBox(row);
    if (restore)
        restoreFromPanel(panelSave, box);
    // The totals add up every row, including one that is not active, and show 0 rather than "n/a".
    if (row == DuelRowCount) {
        int32_t white = 0, black = 0;
        for (int i = 0; i < DuelRowCount; ++i) {
            white += setup.whiteCounts[i];
            black += setup.blackCounts[i];
        }
        drawNumber(greyFont.get(), *screen, WhiteCentre, box.y, white, false);
        drawNumber(greyFont.get(), *screen, BlackCentre, box.y, black, false);
        return;
    }
    // An inactive row still shows its two counts but gets neither arrow nor thumbnail.
    const bool active = row < activeDuelRows(setup);
    const int rowY = box.y + 5;
    if (active && kindArrow && kindArrow->surface) {
        blitAt(*kindArrow->surface, *screen, 185, box.y + 8);
        const int32_t hover = arrowHover[static_cast<size_t>(row)];
        // The half under the pointer lights up only while there is a free kind to change to:
        // negative hover is the left half, positive the right.
        if (hover != 0 && freeKindExists(sixthRowOn(setup), highestUnlocked)) {
            if (hover < 0)
                blitAdditiveLeftHalf(*kindArrow->surface, *screen, box.y + 8);
            else
                blitAdditiveRightHalf(*kindArrow->surface, *screen, box.y + 8);
        }
    }
    drawNumber(greyFont.get(), *screen, WhiteCentre, rowY, setup.whiteCounts[row], true);
    drawNumber(greyFont.get(), *screen, BlackCentre, rowY, setup.blackCounts[row], true);
    const int32_t kind = setup.componentKinds[row];
    // The kind is checked against both ends of the list before it is used as an index into
    // thumbnails.
    if (!active || kind < 0 || kind >= thumbnailCount())
        return;
    const Thumbnail& thumbnail = thumbnails[static_cast<size_t>(kind)];
    drawPicture(thumbnail.picture.get(), *screen, 207 + thumbnail.dx, box.y + 15 + thumbnail.dy);
}

void GgDuelSetup::drawMoveSpeed(const bool restore) {
    Surface* const screen = screenSurface();
    if (!screen)
        return;
    if (restore)
        restoreBox(speedSave, SpeedBox);
    // The clamped copy keeps both the name lookup and the knob in range, while setup itself stays
    // unchanged. Speed 2 puts the knob at 490 + 42 * 2 = 574, in line with knobArea, which answers
    // from 575.
    const int32_t speed = std::clamp(setup.moveSpeedIndex, 0, ComputerSpeedCount - 1);
    char text[64];
    std::snprintf(text, sizeof text, "Computer Move Speed: %s",
                  ComputerSpeedNames[static_cast<size_t>(speed)].data());
    drawCentred(greyFont.get(), *screen, 588, 370, text);
    drawPicture(dragging ? knobDragging.get() : knob.get(), *screen, KnobX + KnobPitch * speed, KnobY);
}

void GgDuelSetup::drawPairPawsButton(const bool restore) {
    Surface* const screen = screenSurface();
    if (!screen)
        return;
    if (restore)
        restoreBox(infoSave, InfoBox);
    // InfoBox begins 5 pixels left of and above the button, so its save also covers the button's
    // unpressed edge.
    const int p = pressOffset(pressed[PairPawsInfo]);
    drawButtonGraphic(*screen, 445 + p, 152 + p, 6, "Click to learn more", host.uiFont(), blackFont.get());
}

void GgDuelSetup::drawRandomAndStatsButtons(const bool restore) {
    Surface* const screen = screenSurface();
    if (!screen)
        return;
    // Both buttons lie in one saved area, so a press on either repaints the two.
    if (restore)
        restoreBox(randomStatsSave, RandomStatsBox);
    const int random = pressOffset(pressed[RandomKinds]), stats = pressOffset(pressed[Stats]);
    drawButtonGraphic(*screen, 437 + random, 448 + random, 3, "Rand. Comp.", host.uiFont(), blackFont.get());
    drawButtonGraphic(*screen, 613 + stats, 448 + stats, 2, "Stats", host.uiFont(), blackFont.get());
}
