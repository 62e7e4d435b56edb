// The four lesson panels of the tutorial, each drawn whole once at construction and afterwards only
// where it changes, inside its own clip rectangle.
#include "screens/GgTutorial.h"
#include "screens/TutorialLayout.h"

#include "app/SharedGameImages.h"
#include "board/WidgetArt.h"
#include "engine/Effects.h"
#include "engine/Window.h"
#include "rules/ChainRules.h"
#include "ui/GgFrame.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// Sixteen bytes hold any 32-bit int with its sign and terminator.
std::string decimal(const int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", n);
    return text;
}

// A character that is not a digit, or whose picture is not in the list, draws nothing but still
// takes up its advance, so the digits after it keep their places.
void drawNumber(const PictureList& digits, const std::string& text, const int x, const int advance,
                const int y) {
    for (size_t k = 0; k < text.size(); ++k) {
        const int digit = text[k] - '0';
        if (digit >= 0 && digit <= 9 && static_cast<size_t>(digit) < digits.size())
            drawPicture(digits[static_cast<size_t>(digit)].get(), screenSurface(),
                        x + advance * static_cast<int>(k), y);
    }
}

// The pointer of the spell lesson moves only sideways; its height is fixed here.
constexpr int SpellPointerY = 389;

} // namespace

// The panel is a zero-based index into TutorialPanels and is not checked, so it must be 0 to 3.
void GgTutorial::drawPanelBorder(const int panel) {
    Surface* const screen = screenSurface();
    if (!screen)
        return;
    const TutorialPanel& box = TutorialPanels[static_cast<size_t>(panel)];
    drawFrameBox(*screen, box.columns, box.rows, box.x, box.y, host.uiFont(), box.title, box.tint, 2);
}

// The position is that of the whole game picture's corner. Negative values slide another part of
// it under the clip, which decides what is seen.
void GgTutorial::drawGameBackground(const int x, const int y) {
    drawPicture(host.sharedGameImages().gameScreen.get(), screenSurface(), x, y);
}

// Repaints its whole clip on every call; the first call differs only in leaving out the border.
void GgTutorial::drawMatchingLesson(const bool first) {
    Surface* const screen = screenSurface();
    if (!screen)
        return;
    clipScreenTo(11, 37, 350, 200);
    drawGameBackground(MatchingOffsetX, MatchingOffsetY);
    setOffset(MatchingOffsetX, MatchingOffsetY);
    // The tiles all go down before any item, because an item gliding during a refill would
    // otherwise be covered by a tile drawn after it.
    drawBoardCells(false);
    for (int col = 0; col < BoardSize; ++col)
        for (int row = 0; row < BoardSize; ++row)
            drawCellItem(row, col, tileX(row, col) + offsetX, tileY(row, col) + offsetY);
    // During a refill the items are moving along the path, so its sparkles and arrows are left
    // out.
    if (!board1.chain.refill)
        drawChain();
    // The clamp holds the pointer at its start before the timer reaches 0 and at its end after 1.
    // The cell position is scaled and added to the start: 100 + 200 * 0.5 puts it at 200.
    const float k = std::clamp(script.timer, 0.0f, 1.0f);
    const float px = static_cast<float>(script.x) +
                     static_cast<float>(cellScreenX(script.targetRow, script.targetCol)) * k;
    const float py = static_cast<float>(script.y) +
                     static_cast<float>(cellScreenY(script.targetRow, script.targetCol)) * k;
    if (matchingPointer)
        matchingPointer->draw(*screen, static_cast<int>(px), static_cast<int>(py));
    drawPicture(script.buttonDown ? mouseDown.get() : mouseUp.get(), screen, static_cast<int>(px + 30.0f),
                static_cast<int>(py + 5.0f));
    // The background above paints over any part of the frame that reaches into the clip, so
    // repaints draw the frame again.
    if (!first)
        drawPanelBorder(0);
    clipScreenOff();
}

// The first call draws the board, the list and empty requirements. Later calls leave the board
// alone and refresh the requirements only when the scroll timer has passed 1; the potion is
// redrawn every time.
void GgTutorial::drawGoalLesson(const bool first) {
    Surface* const screen = screenSurface();
    if (!screen)
        return;
    clipScreenTo(378, 37, 310, 200);
    setOffset(370, 18);
    if (first) {
        drawGameBackground(370, 18);
        for (int col = 0; col < BoardSize; ++col)
            for (int row = 0; row < BoardSize; ++row)
                drawCell(row, col, true);
        const Image list("data\\scroll\\comps_to_go.bmp");
        drawPicture(&list, screen, 432, 63);
        for (int i = 0; i < GoalEntries; ++i)
            drawRequirement(i, false, pictures.kinds[static_cast<size_t>(i)], 0);
    } else if (goal.scrollTimer > 1.0f) {
        for (int i = 0; i < GoalEntries; ++i)
            drawRequirement(i, true, pictures.kinds[static_cast<size_t>(i)],
                            goal.counts[static_cast<size_t>(i)]);
    }
    drawGoalPotion(first);
    // drawGoalPotion has left its own narrower clip behind, so the panel's clip is set again.
    clipScreenTo(378, 37, 414, 200);
    // These lines come after the potion, whose first background starts at x 688 and would cover
    // two of the three.
    if (first) {
        fillScreenLine(*screen, 687, 37, 1, 200, 0x80808080);
        fillScreenLine(*screen, 688, 37, 1, 200, 0xFFFFFFFF);
        fillScreenLine(*screen, 689, 37, 1, 200, 0x80808080);
    }
    clipScreenOff();
}

// The potion drains in its flask; its top rides on the level and the lamp blinks once it is low.
void GgTutorial::drawGoalPotion(const bool first) {
    Surface* const screen = screenSurface();
    // The first call fills the whole strip right of the separator; later ones repaint only the
    // part around the flask.
    if (first)
        clipScreenTo(688, 37, 104, 200);
    else
        clipScreenTo(722, 37, 62, 200);
    drawGameBackground(-5, -302);
    setOffset(-5, -302);
    const float level = std::min(goal.potion, 170.0f);
    // The clip, not the picture, sets the height of the liquid. At level 100 it starts at y 109
    // and is 100 high, ending at 209; repaints reach one row lower. The level is capped at 170.
    clipScreenTo(737, static_cast<int>(209.0f - level), 33, static_cast<int>(first ? level : level + 1.0f));
    drawPicture(potionMain.get(), screen, 737, 124);
    // Copies 76 pixels apart stack the liquid upwards, so a tall level never runs out of picture.
    drawPicturePart(potionMain.get(), 0, 0, 33, 76, screen, 737, 48);
    drawPicturePart(potionMain.get(), 0, 0, 33, 76, screen, 737, -28);
    // The clip is widened before the surface of the liquid is drawn, since that starts four pixels
    // above the level: at 100 it stands at y 105 over liquid from 109.
    clipScreenTo(722, 37, 62, 200);
    drawPicture(potionTop.get(), screen, 737, static_cast<int>(205.0f - goal.potion));
    if (first)
        return;
    if (goal.blink > 0.5f)
        drawPicture(potionLow.get(), screen, 732, 219);
    drawPanelBorder(1);
}

// Entries fill two columns 100 pixels apart, in rows of 55: index 3 stands at (126, 110) from the
// offset. The count is what has been collected, and the picture shows what is left of GoalNeed.
void GgTutorial::drawRequirement(const int index, const bool withBackground, const ComponentImageSet& kind,
                                 const int count) {
    Surface* const screen = screenSurface();
    const int x = (index % 2) * 100 + 26 + offsetX, y = (index / 2 + 1) * 55 + offsetY;
    // Wipes the previous number and marks with the matching piece of the background. Subtracting
    // the offset turns the screen position into one within the game picture, so the patch meets
    // its surroundings without a seam.
    if (withBackground)
        drawPicturePart(host.sharedGameImages().gameScreen.get(), x - offsetX + 3, y - offsetY + 3, 90, 58,
                        screen, x + 3, y + 3);
    drawPicture(underline.get(), screen, x + 4, y + 36);
    // The coloured underline grows with the count: halfway to the goal it is 0.5 * 78 + 5 = 44
    // pixels wide. At zero none of it is drawn.
    if (count >= GoalNeed)
        drawPicture(underlineAction.get(), screen, x + 4, y + 36);
    else if (count > 0)
        drawPicturePart(
            underlineAction.get(), 0, 0,
            static_cast<int>(static_cast<float>(count) / static_cast<float>(GoalNeed) * 78.0f + 5.0f), 25,
            screen, x + 4, y + 36);
    // An unfinished entry shows the number still needed and returns; a finished one gets the sepia
    // picture and the tick instead.
    if (count < GoalNeed) {
        drawPicture(kind.plain.get(), screen, x + kind.plainX, y + kind.plainY);
        drawRequirementCount(x + 62, GoalNeed - count, y + 13);
        return;
    }
    if (screen && kind.plain && kind.plain->surface)
        blitSepiaOverlay(*kind.plain->surface, *screen, x + kind.plainX, y + kind.plainY);
    drawPicture(tick.get(), screen, x + 43, y + 9);
    drawPicture(requirementDone.get(), screen, x + 23, y + 28);
}

// Half of the 14-pixel advance per digit centres the number: two digits start 14 pixels left of
// centreX.
void GgTutorial::drawRequirementCount(const int centreX, const int number, const int y) {
    const std::string text = decimal(number);
    drawNumber(requirementDigits, text, centreX - 7 * static_cast<int>(text.size()), 14, y);
}

// Centred on x 321 with a 16-pixel advance, so three digits start at 297.
void GgTutorial::drawMagicNumber(const int number) {
    const std::string text = decimal(number);
    drawNumber(magicDigits, text, 321 - 8 * static_cast<int>(text.size()), 16, 424);
}

void GgTutorial::drawMagicLesson(const bool first) {
    if (!screenSurface())
        return;
    constexpr int OffsetX = -342, OffsetY = 47;
    clipScreenTo(11, 334, 414, 200);
    setOffset(OffsetX, OffsetY);
    // The board is costly to redraw, so it is repainted only when it has changed. It shows the
    // number as it stood before settleMagicNumber runs below; the glow shows it as it stands
    // after.
    if (first || magic.boardChanged) {
        drawGameBackground(OffsetX, OffsetY);
        for (int col = 0; col < BoardSize; ++col)
            for (int row = 0; row < BoardSize; ++row)
                drawMagicCell(row, col);
        if (!first)
            drawPanelBorder(2);
        drawMagicNumber(magic.shown);
    }
    settleMagicNumber(magic);
    if (magic.glow != NumberGlow::Idle) {
        // Glowing in, the opacity rises with the timer and holds at 255; otherwise it falls and
        // holds at 0. At 0.25 that is 63 going in and 191 going out.
        const float glow = magic.glowTimer * 255.0f;
        const int opacity = magic.glow == NumberGlow::In ? static_cast<int>(std::min(glow, 255.0f))
                                                         : static_cast<int>(std::max(255.0f - glow, 0.0f));
        clipScreenTo(272, 381, 111, 113);
        // The background goes down first, or each faded staff would be laid over the one before
        // and the glow would build up.
        drawGameBackground(OffsetX, OffsetY);
        drawMagicNumber(magic.shown);
        drawPictureFaded(staff.get(), screenSurface(), 272, 381, opacity);
        // This cell goes on last, so that its tile and item lie over the staff and the repainted
        // background.
        drawMagicCell(9, 1);
    }
    clipScreenOff();
}

// The first call paints the whole panel; later ones only the strip where the glows and the pointer
// change.
void GgTutorial::drawSpellLesson(const bool first) {
    Surface* const screen = screenSurface();
    if (!screen)
        return;
    if (first) {
        clipScreenTo(441, 332, 350, 147);
        drawGameBackground(10, -107);
        drawPicture(spellBook.get(), screen, 486, 336);
        setOffset(10, -107);
        for (int col = 0; col < BoardSize; ++col)
            for (int row = 0; row < BoardSize; ++row)
                drawCell(row, col, true);
    } else {
        clipScreenTo(529, 346, 166, 96);
        // Repainting the book wipes the last glows and pointer from the strip. A glow below 0 is
        // off, and from 0 its value scales to an opacity of up to 255 at 1.
        drawPicture(spellBook.get(), screen, 486, 336);
        if (spell.leftGlow >= 0.0f)
            drawPictureFaded(leftGlowPicture.get(), screen, 529, 346,
                             static_cast<int>(spell.leftGlow * 255.0f));
        if (spell.rightGlow >= 0.0f)
            drawPictureFaded(rightGlowPicture.get(), screen, 617, 347,
                             static_cast<int>(spell.rightGlow * 255.0f));
    }
    if (spellPointer)
        spellPointer->draw(*screen, spell.x, SpellPointerY);
    clipScreenOff();
}
