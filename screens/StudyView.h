// The study, the journey map's second view: the rank title, the name and the difficulty title, six
// figures of the profile, the rank emblem and portrait on the left; on the right the shelf of the
// components discovered so far at half size, each with a silver or gold medal once gathered often
// enough, the trophies won, and a box that describes the component or trophy under the pointer. It draws
// onto the surface it is given; the map screen switches to it and presents it.
#pragma once

#include "dialogs/GgOptionsDialogs.h"
#include "engine/Font.h"
#include "engine/Image.h"
#include "screens/StudyShelf.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

struct Settings;

// A trophy as the study shows it: in its place on the study's shelf, with the study's texts.
struct StudyTrophyRow {
    int32_t id = 0;
    const char* name = nullptr;
    std::string line1, line2;
    std::unique_ptr<Image> picture;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    // Bounds exclusive.
    bool contains(const Point p) const { return p.x > left && p.x < right && p.y > top && p.y < bottom; }
};
// The trophy's shelf row moved to where the study's picture lies, its picture taken over.
StudyTrophyRow makeStudyTrophyRow(TrophyRow shelfRow, std::string line1, std::string line2);

// What the description box says of an item: a title, two lines and, for a component, how many were
// gathered.
struct ItemText {
    std::string title, line1, line2, gathered;
};

// What a changed description box needs presented: the box and the overhang of a large picture in it,
// left, top, right, bottom.
struct DescriptionArea {
    int32_t left, top, right, bottom;
};
inline constexpr DescriptionArea DescriptionPresented = {416, 387, 779, 472};

class StudyView {
  public:
    // The trophy rows' counts are those of the profile now.
    StudyView(Settings& settings, const Font* uiFont);

    // The grey and gold fonts live while the study is shown.
    void openFonts();
    void closeFonts();
    bool fontsOpen() const { return greyFont != nullptr || goldFont != nullptr; }

    // The study's picture over the map's area.
    void drawPicture(Surface& screen) const;
    // Everything over the picture, the hint in the description box.
    void drawContents(Surface& screen);

    // The pointer's item, described when it is not the one shown; answers whether the box changed.
    // Without a screen only the choice is kept.
    bool hover(Surface* screen, Point pointer);
    // Whether the box was redrawn since the last call.
    bool takeDescriptionChanged();

    int32_t studyItemAt(Point point) const;
    int32_t shownItem() const { return shown; }
    ItemText describe(int32_t item) const;
    const StudyTrophyRow& trophyRow(int32_t index) const { return trophies[static_cast<size_t>(index)]; }

    void drawShelf(Surface& screen) const;
    void drawItemDescription(Surface& screen, int32_t item);
    void drawRankPortrait(Surface& screen) const;

  private:
    // Draws the component's medal, if any, and moves its place aside for it.
    void drawMedal(Surface& screen, int32_t component, Point& place) const;
    void drawFigures(Surface& screen) const;
    void drawCentred(const Font* font, Surface& screen, int32_t centreX, int32_t y,
                     const std::string& text) const;
    const Font* grey() const { return greyFont ? greyFont.get() : uiFont; }
    const Font* gold() const { return goldFont ? goldFont.get() : uiFont; }
    const Profile& profile() const;

    Settings& settings;
    const Font* uiFont;
    std::unique_ptr<Font> greyFont, goldFont;
    ItemTable items = initItemTable();
    std::array<StudyTrophyRow, TrophyRowCount> trophies;
    std::unique_ptr<Image> silverMedal, goldMedal;
    std::unique_ptr<Image> descriptionSave;
    int32_t shown = NoStudyItem;
    uint8_t descriptionChanged = 0;
};
