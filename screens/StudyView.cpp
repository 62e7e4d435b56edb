/*
 * Draws the study onto a surface and keeps track of the item its description box describes.
 * drawPicture comes first, then drawContents, which saves the still empty box before it writes
 * anything over the picture. From then on hover finds the pointer's item through studyItemAt and,
 * when it differs from shown, has drawItemDescription paste the saved box back and write the new
 * text; takeDescriptionChanged reports that change once. Fonts, profile and pictures may be
 * absent: coloured text falls back to the UI font or is left out, an empty profile stands in, and
 * a picture without a surface is skipped.
 */
#include "screens/StudyView.h"

#include "app/CurrentRank.h"
#include "engine/Blit.h"
#include "rules/Settings.h"
#include "screens/StudyPictures.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>

namespace {

constexpr const char* StudyPicture = "data\\navscreen\\pview.bmp";
// Where the study's picture lies; the trophies' shelf boxes are moved by as much.
constexpr int32_t PictureX = 9, PictureY = 31;

constexpr int32_t BoxX = 423, BoxY = 393, BoxW = 355, BoxH = 81;
constexpr int32_t BoxCentreX = 600, BoxTextX = 475;
constexpr Point BoxPictureCentre = {447, 436};

constexpr int32_t PanelCentreX = 199, FigureLabelX = 43, FigureValueRight = 350;
constexpr Point PortraitPlace = {155, 69};

// Static, so the reference that profile() hands on stays valid and its callers need no null check.
const Profile& noProfile() {
    static const Profile none{};
    return none;
}

// The format must take exactly one long long. The longest text in use, the bonus coins with a
// 20-character number, comes to 45 characters and the terminator; anything beyond the buffer is
// cut off.
std::string formatted(const char* format, const long long value) {
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

void blitWhole(const Image* image, Surface& screen, const int32_t x, const int32_t y) {
    if (image && image->surface)
        blitAt(*image->surface, screen, x, y);
}

} // namespace

StudyTrophyRow makeStudyTrophyRow(TrophyRow shelfRow, std::string line1, std::string line2) {
    StudyTrophyRow row;
    row.id = shelfRow.id;
    row.name = shelfRow.name;
    row.line1 = std::move(line1);
    row.line2 = std::move(line2);
    row.picture = std::move(shelfRow.picture);
    // The shelf's coordinates are relative to the picture, the study's to the screen. With sx 400
    // and w 60 the box runs from 409 to 469, and contains accepts x 410 to 468.
    row.left = shelfRow.sx + PictureX;
    row.top = shelfRow.sy + PictureY;
    row.right = row.left + shelfRow.w;
    row.bottom = row.top + shelfRow.h;
    return row;
}

// The counts in the first three trophies' lines are written into the strings here, so a profile
// that changes later does not alter them; a component's count is read anew by describe.
StudyView::StudyView(Settings& settings, const Font* const uiFont) : settings(settings), uiFont(uiFont) {
    const Profile& player = profile();
    // Counted wide: each counter may hold up to a billion.
    const long long gathered =
        std::accumulate(std::begin(player.componentsGathered), std::end(player.componentsGathered), 0LL);
    trophies[0] = makeStudyTrophyRow(makeTrophyRow(0), "A trophy for gathering 1000",
                                     formatted("components! (%lld gathered)", gathered));
    trophies[1] = makeStudyTrophyRow(makeTrophyRow(1), "A trophy for gathering over",
                                     formatted("500 bonus coins! (%lld coins)", player.bonusCoins));
    trophies[2] = makeStudyTrophyRow(makeTrophyRow(2), "A trophy for destroying over",
                                     formatted("1000 shields! (%lld bashed)", player.shieldsDestroyed));
    for (int32_t i = 3; i < TrophyRowCount; ++i) {
        TrophyRow shelfRow = makeTrophyRow(i);
        // Taken out before the call: shelfRow is moved in it, and since the order of evaluating
        // arguments is unspecified, its texts might be read after the move.
        std::string line1 = shelfRow.line1, line2 = shelfRow.line2;
        trophies[static_cast<size_t>(i)] = makeStudyTrophyRow(std::move(shelfRow), line1, line2);
    }
    silverMedal = std::make_unique<Image>("data\\navscreen\\silvermedal.png");
    goldMedal = std::make_unique<Image>("data\\navscreen\\goldmedal.png");
    // Only the room for the box's background; drawContents fills it.
    descriptionSave = std::make_unique<Image>(BoxW, BoxH, false);
}

const Profile& StudyView::profile() const {
    const Profile* const current = settings.current();
    return current ? *current : noProfile();
}

// A font already made is kept, so a second call costs nothing. Before this and after closeFonts,
// grey() and gold() answer with uiFont.
void StudyView::openFonts() {
    if (!uiFont)
        return;
    if (!greyFont)
        greyFont = uiFont->recoloured(190, 190, 190);
    if (!goldFont)
        goldFont = uiFont->recoloured(244, 206, 131);
}

void StudyView::closeFonts() {
    greyFont.reset();
    goldFont.reset();
}

void StudyView::drawPicture(Surface& screen) const {
    const Image picture(StudyPicture);
    blitWhole(&picture, screen, PictureX, PictureY);
}

void StudyView::drawContents(Surface& screen) {
    // Has to precede all text in the box, or each later description would be pasted over a copy of
    // an old one.
    if (descriptionSave->surface)
        saveUnder(screen, BoxX, BoxY, *descriptionSave->surface);
    const Profile& player = profile();
    drawCentred(grey(), screen, PanelCentreX, 272, currentRankTitle(settings));
    // The name may fill its field without a terminator, so the read is bounded by
    // ProfileNameBytes.
    drawCentred(gold(), screen, PanelCentreX, 288,
                std::string(player.name, strnlen(player.name, ProfileNameBytes)));
    if (const char* const title = difficultyTitle(player))
        drawCentred(uiFont, screen, PanelCentreX, 305, title);
    drawFigures(screen);
    drawRankEmblem(settings, screen);
    drawShelf(screen);
    drawRankPortrait(screen);
    // This also sets shown back to the hint, so an item already under the pointer is described
    // again at the next hover.
    drawItemDescription(screen, NoStudyItem);
}

void StudyView::drawFigures(Surface& screen) const {
    if (!uiFont)
        return;
    for (const StudyFigure& figure : studyFigures(settings)) {
        uiFont->drawText(screen, FigureLabelX, figure.y, figure.label);
        // A value 40 pixels wide starts at 310 and ends at 350, which lines up the right edges.
        uiFont->drawText(screen, FigureValueRight - uiFont->textWidth(figure.value.c_str()), figure.y,
                         figure.value.c_str());
    }
}

// Measured in the UI font: the recoloured fonts have its glyph widths.
void StudyView::drawCentred(const Font* const font, Surface& screen, const int32_t centreX, const int32_t y,
                            const std::string& text) const {
    if (!font || !uiFont)
        return;
    font->drawText(screen, centreX - uiFont->textWidth(text.c_str()) / 2, y, text.c_str());
}

// Loads and halves the files of each shown component on every call, a cost to weigh before drawing
// the shelf more often.
void StudyView::drawShelf(Surface& screen) const {
    const Profile& player = profile();
    for (int32_t k = 0; k < ComponentIdCount; ++k) {
        if (!componentShown(player, k))
            continue;
        const ItemDescription& item = items[static_cast<size_t>(k)];
        const std::unique_ptr<Image> half = loadHalfSizeImage(item.picture.c_str(), item.mask.c_str());
        Point place = shelfPlace(k);
        // Must run before the picture is drawn, as it may change place: with a medal, component 0
        // moves from x 438 to 431 while the medal stands at 455. The picture then lies over the
        // medal where they meet.
        drawMedal(screen, k, place);
        blitWhole(half.get(), screen, place.x, place.y);
    }
    for (int32_t i = 0; i < TrophyRowCount; ++i) {
        const StudyTrophyRow& row = trophies[static_cast<size_t>(i)];
        if (player.trophies[i])
            blitWhole(row.picture.get(), screen, row.left, row.top);
    }
}

void StudyView::drawMedal(Surface& screen, const int32_t component, Point& place) const {
    const Medal medal = medalFor(profile().componentsGathered[component]);
    if (medal == Medal::None)
        return;
    place.x -= MedalShift;
    const Point at = medalPlace(component);
    blitWhole(medal == Medal::Gold ? goldMedal.get() : silverMedal.get(), screen, at.x, at.y);
}

void StudyView::drawRankPortrait(Surface& screen) const {
    const char* const path = rankPortraitPath(currentRankIndex(settings));
    if (!path)
        return;
    const Image portrait(path);
    if (!portrait.surface)
        return;
    // Changes only the copy just loaded. The answer is not needed, since a portrait too small to
    // be keyed is drawn whole.
    keyPortraitCorners(*portrait.surface);
    blitAt(*portrait.surface, screen, PortraitPlace.x, PortraitPlace.y);
}

int32_t StudyView::studyItemAt(const Point point) const {
    int32_t item = shelfComponentAt(profile(), point);
    // The last trophy whose box holds the point wins, won or not.
    for (const StudyTrophyRow& row : trophies) {
        if (row.contains(point))
            item = row.id;
    }
    return item;
}

// Any id that is neither a component nor a trophy row's, NoStudyItem among them, ends at the hint,
// so there is a text for every value.
ItemText StudyView::describe(const int32_t item) const {
    if (item >= 0 && item < ComponentIdCount) {
        const ItemDescription& component = items[static_cast<size_t>(item)];
        return {component.name, component.line1, component.line2,
                formatted("Gathered: %lld", profile().componentsGathered[item])};
    }
    for (const StudyTrophyRow& row : trophies) {
        if (row.id == item)
            return {row.name, row.line1, row.line2, {}};
    }
    return {"Hint:", "Move mouse over an image", "to read item description.", {}};
}

void StudyView::drawItemDescription(Surface& screen, const int32_t item) {
    shown = item;
    // Wipes the previous description; without it the new text would be drawn over the old.
    blitWhole(descriptionSave.get(), screen, BoxX, BoxY);
    const ItemText text = describe(item);
    const bool component = item >= 0 && item < ComponentIdCount;
    // Counts on the trophy ids following FirstTrophyItem without a gap, whereas describe compares
    // each row's own id.
    const bool trophy = item >= FirstTrophyItem && item < FirstTrophyItem + TrophyRowCount;
    drawCentred(uiFont, screen, BoxCentreX, component ? 398 : 402, text.title);
    if (trophy) {
        drawCentred(grey(), screen, BoxCentreX, 423, text.line1);
        drawCentred(grey(), screen, BoxCentreX, 440, text.line2);
        return;
    }
    // Left-aligned from 475, which leaves the box's left end to the component's picture; a
    // component's lines also sit higher than the hint's, to make room for the gathered count.
    if (grey()) {
        grey()->drawText(screen, BoxTextX, component ? 416 : 420, text.line1.c_str());
        grey()->drawText(screen, BoxTextX, component ? 430 : 437, text.line2.c_str());
    }
    if (!component)
        return;
    if (uiFont)
        uiFont->drawText(screen, BoxTextX, 449, text.gathered.c_str());
    const ItemDescription& described = items[static_cast<size_t>(item)];
    // Full size here, unlike on the shelf, and centred: a picture of 40 by 40 starts at 427, 416.
    const Image picture(described.picture.c_str(), described.mask.c_str());
    if (picture.surface)
        blitAt(*picture.surface, screen, BoxPictureCentre.x - picture.surface->w / 2,
               BoxPictureCentre.y - picture.surface->h / 2);
}

bool StudyView::hover(Surface* const screen, const Point pointer) {
    const int32_t item = studyItemAt(pointer);
    // The pointer moving within one item's box costs no redraw.
    if (item == shown)
        return false;
    if (screen)
        drawItemDescription(*screen, item);
    else
        shown = item;
    // Set without a screen too, and it stays set until takeDescriptionChanged reads and clears it.
    descriptionChanged = 1;
    return true;
}

bool StudyView::takeDescriptionChanged() {
    const bool changed = descriptionChanged != 0;
    descriptionChanged = 0;
    return changed;
}
