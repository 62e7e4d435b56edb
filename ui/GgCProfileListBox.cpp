/*
 * Shows the player profiles as a scrolling list with a selection, two arrow buttons and a thumb
 * that is a separate control of the same frame. The selected row and the first visible row are
 * kept apart, so the selection can be scrolled out of view. Keys, arrows and row presses change
 * these two values, then mark the list dirty, notify the frame and place the thumb from the first
 * visible row; dragging the thumb goes the opposite way. The row texts live here, while difficulty
 * and progress are read from the settings at each draw, so row numbers have to match profile
 * numbers. The panel is painted into the frame once, and later draws repaint rows and arrows from
 * pictures copied from it.
 */
#include "ui/GgCProfileListBox.h"
#include "engine/Pointer.h"

#include "app/ScreenHost.h"
#include "engine/Effects.h"
#include "engine/Font.h"
#include "rules/Settings.h"
#include "ui/GgControls.h"
#include "ui/GgFrame.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int RowH = 35, RowW = 487;
constexpr int RowsTop = 20; // the first row's top below the list's y
constexpr int ArrowW = 30, ArrowH = 35;
constexpr int UpArrowTop = 17, DownArrowTop = 266;
constexpr int ThumbTravel = GgCHorizSliderDot::RangeEnd - GgCHorizSliderDot::RangeStart;
constexpr uint8_t EnterKey = 13, UpKey = 38, DownKey = 40;
constexpr const char* Difficulties[] = {"I", "II", "III"};
constexpr int CompletedLevel = 8;

void drawCentredOn(const Font* font, Surface& target, const int centre, const int y, const char* text) {
    if (font)
        font->drawText(target, centre - font->textWidth(text) / 2, y, text);
}

} // namespace

// Creates one row per profile but leaves the texts empty; setRowTexts() fills them in.
GgCProfileListBox::GgCProfileListBox(GgFrame& frame)
    : GgControl(frame, Id, 0, 0, 0), rows(static_cast<size_t>(frame.host->settings().profileCount())),
      topCorner("data\\pframe\\pf0.bmp", "data\\pframe\\pf0_a.bmp"),
      bottomCorner("data\\pframe\\pf5.bmp", "data\\pframe\\pf5_a.bmp") {
    x += 78;
    y += 120;
    setDirtyRect(x - 12, y, 538, 330);
    if (const Font* const face = frame.frameFont())
        detailFont = face->recoloured(120, 120, 120);
    // The panel has to be in the frame before the copies below are taken, as they become the
    // backgrounds that wipe old texts and highlights away.
    paintPanel();
    topCornerBack = copyOfFrame(x - 32, y, 32, 32);
    bottomCornerBack = copyOfFrame(x - 32, y + 287, 32, 32);
    for (int i = 0; i < VisibleSlots; ++i) {
        const size_t slot = static_cast<size_t>(i);
        plainRows[slot] = copyOfFrame(x - 12, y + 20 + RowH * i, RowW, RowH);
        highlightRows[slot] = copyOfFrame(x - 12, y + 20 + RowH * i, RowW, RowH);
        if (highlightRows[slot]->surface)
            greyOutDimmed(*highlightRows[slot]->surface, 0);
    }
    makeArrowLooks(upLooks, UpArrowTop, "data\\pframe\\pf7.png", "data\\pframe\\pf8.bmp",
                   "data\\pframe\\pf8_a.bmp", "data\\pframe\\pf11.png");
    makeArrowLooks(downLooks, DownArrowTop, "data\\pframe\\pf9.png", "data\\pframe\\pf10.bmp",
                   "data\\pframe\\pf10_a.bmp", "data\\pframe\\pf12.png");
    dirty = 1;
}

GgCProfileListBox::~GgCProfileListBox() = default;

void GgCProfileListBox::paintPanel() {
    Surface* const surface = frame->frameSurface();
    if (!surface)
        return;
    const Image panel(515, 286, true);
    if (panel.surface) {
        // Opaque black, so that the strength of 90 in the faded blit alone decides how much the
        // panel darkens the frame.
        panel.surface->fillRect(nullptr, 0xff000000);
        blitAlphaFaded(*panel.surface, *surface, x - 13, y + 20, 90);
    }
    const Image top("data\\pframe\\pf1.bmp", "data\\pframe\\pf1_a.bmp");
    for (int i = 0; i < 4; ++i) {
        drawPicture(&top, *surface, x + 118 * i, y + 10);
        drawPicture(&top, *surface, x + 118 * i, y + 295);
    }
    const Image topRight("data\\pframe\\pf2.bmp", "data\\pframe\\pf2_a.bmp");
    drawPicture(&topRight, *surface, x + 472, y + 1);
    const Image right("data\\pframe\\pf3.bmp", "data\\pframe\\pf3_a.bmp");
    for (int j = 0; j < 7; ++j)
        drawPicture(&right, *surface, x + 472, y + 58 + 31 * j);
    const Image bottomRight("data\\pframe\\pf4.bmp", "data\\pframe\\pf4_a.bmp");
    drawPicture(&bottomRight, *surface, x + 472, y + 258);
    const Image left("data\\pframe\\pf6.png");
    for (int k = 0; k < 6; ++k)
        drawPicture(&left, *surface, x - 22, y + 12 + 50 * k);
}

void GgCProfileListBox::makeArrowLooks(std::array<std::unique_ptr<Image>, 3>& looks, const int top,
                                       const char* const normal, const char* const pressed,
                                       const char* const pressedMask, const char* const unavailable) {
    // The order has to match the Look values, because draw() indexes the finished pictures with
    // them: normal, pressed, unavailable.
    const Image pictures[] = {Image(normal), Image(pressed, pressedMask), Image(unavailable)};
    // The pressed arrow sits inside its look.
    const int offsets[][2] = {{0, 0}, {6, 5}, {0, 0}};
    for (size_t look = 0; look < looks.size(); ++look) {
        looks[look] = copyOfFrame(x + 474, y + top, ArrowW, ArrowH);
        if (looks[look]->surface)
            drawPicture(&pictures[look], *looks[look]->surface, offsets[look][0], offsets[look][1]);
    }
}

GgCHorizSliderDot* GgCProfileListBox::thumb() {
    // Looked up on first use and then remembered. A miss is not remembered, so the slider may join
    // the frame after the list; until then callers get null and skip the thumb. The frame must
    // keep the slider for as long as the list uses it.
    if (!thumbControl)
        thumbControl = dynamic_cast<GgCHorizSliderDot*>(frame->findControl(GgCHorizSliderDot::Id));
    return thumbControl;
}

int GgCProfileListBox::lastFirstVisible() const {
    // The largest allowed first visible row: 0 while everything fits, 3 with three more rows than
    // slots.
    return std::max(0, rowCount() - VisibleSlots);
}

void GgCProfileListBox::scrollTo(const int first) {
    // Callers rely on this clamp and pass values beyond either end, such as selected -
    // (VisibleSlots - 1), which is negative for a selection near the top.
    firstVisible = std::clamp(first, 0, lastFirstVisible());
}

void GgCProfileListBox::setRowTexts(const int row, const char* const name, const std::string& score) {
    if (row < 0 || row >= rowCount())
        return;
    rows[static_cast<size_t>(row)] = {name ? name : "", score};
    dirty = 1;
}

void GgCProfileListBox::selectCurrentProfile() {
    selected = frame->host->settings().currentProfile;
    // Puts the selection on the bottom slot, or leaves the list at its top when the row belongs to
    // the first page. The thumb is placed afterwards because its position follows from
    // firstVisible.
    scrollTo(selected - (VisibleSlots - 1));
    updateThumbVisibility();
    thumbPosition();
    dirty = 1;
}

void GgCProfileListBox::appendRow(const char* const name, const std::string& score) {
    // Only the row is added: selection, scroll position and thumb stay as they were until
    // selectCurrentProfile() or another update sets them.
    rows.push_back({name ? name : "", score});
    dirty = 1;
}

void GgCProfileListBox::deleteCurrentRow() {
    // Removes the row's texts only; the profile in the settings is not touched here. The view
    // returns to the first row even when nothing was selected.
    if (hasSelection())
        rows.erase(rows.begin() + selected);
    firstVisible = 0;
    selected = 0;
    dirty = 1;
    updateThumbVisibility();
    thumbPosition();
}

void GgCProfileListBox::renameCurrentRow(const char* const name) {
    // The row renamed is that of the settings' current profile, not the selected one; the
    // selection then moves to it.
    const int current = frame->host->settings().currentProfile;
    if (current >= 0 && current < rowCount())
        rows[static_cast<size_t>(current)].name = name ? name : "";
    selected = current;
    scrollTo(current - (VisibleSlots - 1));
    dirty = 1;
}

void GgCProfileListBox::updateThumbVisibility() {
    if (GgCHorizSliderDot* const slider = thumb()) {
        slider->visible = rowCount() > VisibleSlots;
        slider->dirty = 1;
    }
}

// One rounding both ways: the first visible row from the thumb's place and the place back from the row.
void GgCProfileListBox::thumbPosition() {
    GgCHorizSliderDot* const slider = thumb();
    if (!slider)
        return;
    const int last = lastFirstVisible();
    // Adding last / 2 rounds to the nearest pixel, and last = 0 must skip the division. If the
    // travel were 200 pixels and last 3, row 1 would give (200 + 1) / 3 = 67, and onThumbDragged()
    // would turn 67 back into (201 + 100) / 200 = 1.
    const int offset = last > 0 ? (ThumbTravel * firstVisible + last / 2) / last : 0;
    slider->y = frame->originY() + GgCHorizSliderDot::RangeStart + offset;
    slider->dirty = 1;
}

void GgCProfileListBox::onThumbDragged() {
    GgCHorizSliderDot* const slider = thumb();
    if (!slider)
        return;
    // The thumb's y is measured in the frame's parent coordinates, so the origin comes off first.
    // Only the scroll position follows the drag; the selection stays and may leave the view.
    const int offset =
        std::clamp(slider->y - frame->originY() - GgCHorizSliderDot::RangeStart, 0, ThumbTravel);
    scrollTo((offset * lastFirstVisible() + ThumbTravel / 2) / ThumbTravel);
    dirty = 1;
    updateThumbVisibility();
}

// Down: a selection scrolled out above comes back at the top; on the bottom slot the list scrolls first.
void GgCProfileListBox::stepDown() {
    // Each call either moves the selection or scrolls, not both. On the bottom slot the first step
    // scrolls, which leaves the same row selected one slot higher, and the second step selects the
    // next row. Callers check that a next row exists or that the selection is out of view, so the
    // scroll on the bottom slot has room.
    if (highlightSlot() < 0)
        selected = firstVisible;
    else if (highlightSlot() > VisibleSlots - 1)
        scrollTo(selected - (VisibleSlots - 1));
    else if (highlightSlot() == VisibleSlots - 1)
        scrollTo(firstVisible + 1);
    else
        ++selected;
}

void GgCProfileListBox::stepUp() {
    // The mirror of stepDown(): a selection below the view comes back at the bottom slot, one
    // above it is scrolled to the top slot, and on the top slot the list scrolls before the
    // selection moves.
    if (highlightSlot() > VisibleSlots - 1)
        selected = firstVisible + VisibleSlots - 1;
    else if (highlightSlot() < 0)
        scrollTo(selected);
    else if (highlightSlot() == 0)
        scrollTo(firstVisible - 1);
    else
        --selected;
}

void GgCProfileListBox::announce(const bool tick) {
    dirty = 1;
    frame->playSound(tick ? UiSound::Tick : UiSound::Click);
    // Also sent when a step only scrolled, so a listener may be told of a change and find the same
    // row selected.
    notify(SelectionChanged);
    thumbPosition();
}

bool GgCProfileListBox::pressArrows() {
    const Point& pointer = mousePosition;
    const bool inArrowColumn = x + 474 < pointer.x && pointer.x < x + 474 + ArrowW;
    if (inArrowColumn && y + UpArrowTop < pointer.y && pointer.y < y + UpArrowTop + ArrowH) {
        // An arrow that cannot move still counts as hit and returns true, which keeps
        // handleEvent() from trying the rows. There is one step per press; the flag only holds the
        // pressed look until release or cancelInput().
        if (hasSelection() && selected > 0) {
            stepUp();
            upPressed = true;
            announce(false);
        }
        return true;
    }
    if (inArrowColumn && y + DownArrowTop < pointer.y && pointer.y < y + DownArrowTop + ArrowH) {
        if (hasSelection() && selected + 1 < rowCount()) {
            stepDown();
            downPressed = true;
            announce(false);
        }
        return true;
    }
    return false;
}

void GgCProfileListBox::pressRow() {
    const Point& pointer = mousePosition;
    if (!(x - 12 < pointer.x && pointer.x < x + 475))
        return;
    for (int slot = 0; slot < VisibleSlots; ++slot) {
        const int top = y + 20 + RowH * slot;
        const int row = firstVisible + slot;
        // Both bounds are exclusive, so the pixel line where two rows meet selects neither: slot 2
        // has its top at y + 90 and takes y + 91 to y + 124. Slots past the last row are ignored.
        if (!(top < pointer.y && pointer.y < top + RowH) || row >= rowCount())
            continue;
        // Pressing the row that is already selected applies it, as Enter does, so a first press
        // selects and a second confirms.
        if (row == selected) {
            frame->playSound(UiSound::Click);
            notify(SelectionApplied);
            return;
        }
        selected = row;
        // A press on the edge slots brings the neighbour into view.
        if (slot == VisibleSlots - 1 && selected + 1 < rowCount())
            scrollTo(firstVisible + 1);
        // The row number was fixed before scrolling, so the selection stays on the pressed row,
        // which now stands one slot further in.
        if (slot == 0 && selected > 0)
            scrollTo(firstVisible - 1);
        announce(true);
        return;
    }
}

bool GgCProfileListBox::handleEvent(const Event& event) {
    if (event.type == KeyDown) {
        const uint8_t key = event.key.key;
        // A selection out of view may step even on the last row, since that step only brings it
        // back into sight. The Up key has the same exception for row 0.
        if (key == DownKey && hasSelection() && (!selectionInView() || selected + 1 < rowCount())) {
            stepDown();
            announce(true);
        } else if (key == UpKey && hasSelection() && (!selectionInView() || selected > 0)) {
            stepUp();
            announce(true);
        } else if (key == EnterKey) {
            frame->playSound(UiSound::Click);
            notify(SelectionApplied);
        } else if (key != DownKey && key != UpKey) {
            // Keys without a meaning here just bring the thumb up to date; Up and Down at the end
            // of the list do nothing.
            updateThumbVisibility();
            thumbPosition();
        }
    } else if (isLeftRelease(event) && (upPressed || downPressed)) {
        upPressed = downPressed = false;
        dirty = 1;
    } else if (isLeftPress(event) && !pressArrows()) {
        // Reached only when no arrow was hit: pressArrows() in the condition has already carried
        // out the step if one was.
        pressRow();
    }
    return true;
}

void GgCProfileListBox::cancelInput() {
    // Lets go of a held arrow without a mouse release, redrawing only if one was held.
    if (upPressed || downPressed)
        dirty = 1;
    upPressed = downPressed = false;
}

void GgCProfileListBox::drawRowTexts(Surface& target, const int slot) const {
    const int row = firstVisible + slot;
    const Font* const face = frame->frameFont();
    if (!face || row >= rowCount())
        return;
    const int c = RowH * slot;
    const Row& texts = rows[static_cast<size_t>(row)];
    // The selected row's name uses the gold font when there is one, and the frame's font
    // otherwise.
    const Font* const nameFont = row == selected && GgFrame::goldFont() ? GgFrame::goldFont() : face;
    // The name and the progress under it, their lines sharing a blank pixel row, stand centred in
    // the row as our font's height sets them, clear of the frame above the first row.
    const int detailHeight = detailFont ? detailFont->height : face->height;
    const int nameY = y + RowsTop + c + (RowH - (nameFont->height - 1 + detailHeight)) / 2;
    drawCentredOn(nameFont, target, x + 242, nameY, texts.name.c_str());
    // There can be more rows than profiles after appendRow(); such a row shows its name and score
    // alone.
    if (row < frame->host->settings().profileCount()) {
        const Profile& profile = frame->host->settings().profiles[static_cast<size_t>(row)];
        // Difficulties 1 to 3 index the numerals "I" to "III"; another value draws no numeral
        // instead of reading past the table.
        if (profile.difficulty >= 1 && profile.difficulty <= 3)
            face->drawText(target, x, y + 27 + c, Difficulties[profile.difficulty - 1]);
        char progress[48];
        if (profile.level == CompletedLevel)
            std::snprintf(progress, sizeof progress, "GAME COMPLETED");
        else
            std::snprintf(progress, sizeof progress, "Stage: %d Level: %d", profile.stage, profile.level);
        drawCentredOn(detailFont.get(), target, x + 242, nameY + nameFont->height - 1, progress);
    }
    // Right-aligned: scores of different widths end at x + 468, just short of the arrows at x +
    // 474.
    face->drawText(target, x + 468 - face->textWidth(texts.score.c_str()), y + 27 + c, texts.score.c_str());
}

void GgCProfileListBox::draw(Surface& target) {
    if (!dirty)
        return;
    drawPicture(topCornerBack.get(), target, x - 32, y - 1);
    drawPicture(bottomCornerBack.get(), target, x - 32, y + 287);
    // Pressed wins over unavailable, so an arrow whose step reached the first or last row keeps
    // its pressed look until it is let go.
    const Look up = upPressed ? Pressed : (!hasSelection() || selected == 0) ? Unavailable : Normal;
    const Look down = downPressed                                     ? Pressed
                      : (hasSelection() && selected + 1 < rowCount()) ? Normal
                                                                      : Unavailable;
    drawPicture(upLooks[up].get(), target, x + 474, y + UpArrowTop);
    drawPicture(downLooks[down].get(), target, x + 474, y + DownArrowTop);
    for (int slot = 0; slot < VisibleSlots; ++slot) {
        const auto& looks = slot == highlightSlot() ? highlightRows : plainRows;
        // Each slot is repainted whole, which also removes its old text. A selection outside the
        // view matches no slot, so nothing is highlighted.
        drawPicture(looks[static_cast<size_t>(slot)].get(), target, x - 12, y + 20 + RowH * slot);
    }
    // The corners reach 12 pixels into the rows' area, so they go on after the row pictures; the
    // texts follow in a loop of their own so that neither covers them.
    drawPicture(&topCorner, target, x - 32, y);
    drawPicture(&bottomCorner, target, x - 32, y + 287);
    for (int slot = 0; slot < VisibleSlots; ++slot)
        drawRowTexts(target, slot);
}
