// The pictures and lines of a finished level's results: the title, the backdrop the panels cover, the
// promotion's mirrors and trumpets, and the texts of the ranks and the reward.
#pragma once

#include "engine/Font.h"
#include "engine/Image.h"
#include "engine/Surface.h"
#include "rules/LevelTable.h"

#include <cstdint>
#include <memory>
#include <vector>

class ScreenHost;

// Every panel, the mirror and both trumpets lie within.
inline constexpr Rect PanelArea = {140, 80, 520, 390};
// What the panels cover: given back when they give way to the ceremony or the reward.
inline constexpr Rect BackdropRects[] = {{203, 185, 327, 33}, {211, 233, 370, 126}, {240, 357, 311, 43},
                                         {286, 401, 212, 53}, {303, 87, 200, 113},  {290, 130, 340, 170},
                                         {159, 300, 470, 90}, {299, 87, 210, 43}};
// The lost panel's lines run wider than the board's middle in the score font.
inline constexpr Rect LostLines = {180, 220, 440, 120};
inline constexpr int ResultX = 303, ResultY = 87;
inline constexpr int MirrorX = 299, MirrorY = 88;
inline constexpr int LeftTrumpetX = 159, LeftTrumpetY = 205;
inline constexpr int RightTrumpetX = 473, RightTrumpetY = 204;

// 0 at the start of a fade, 255 once it has passed a second.
int opacityOf(float timer);
// The scene over the screen's rectangle: what was drawn onto the screen there shows through by the rest.
void blendSceneOver(Surface& scene, Surface& screen, const Rect& area, int opacity);
void drawFaded(const Image* picture, Surface& target, int x, int y, int opacity);

class ResultArt {
  public:
    ResultArt(ScreenHost& host, const LevelChoice& choice) : host(host), choice(choice) {}

    // The title of a won or lost level, the backdrop saved from the scene, the gold rank font.
    void load(bool won, Surface* scene);
    // The title gives way to the reward's picture.
    void showRewardTitle();
    void dropTitle() { title.reset(); }
    // The old rank's emblem and face on the first mirror; the second waits for the stored score.
    void loadPromotionPictures(int32_t oldRank);
    void finishSecondMirror(int32_t newRank);
    bool hasSecondMirror() const { return mirrors[1] && mirrors[1]->surface; }
    int secondMirrorWidth() const;
    int secondMirrorHeight() const;

    void drawTitle(Surface& target, int opacity) const;
    // Where the panels and the ceremony stood: what restoreBackdrop gives back.
    std::vector<Rect> restoredRects() const;
    void restoreBackdrop(Surface& target, int opacity) const;
    void drawCeremony(Surface& target, int opacity, bool blowing) const;
    void drawSecondMirror(Surface& target, int opacity) const;
    // The whole ceremony as it ends: both mirrors, the trumpets at rest and the new rank's lines.
    void drawFinishedCeremony(Surface& target) const;
    void drawNewRankHeading(Surface& target) const;
    void drawNewRankTitle(Surface& target) const;
    void drawNextRank(Surface& target, int y) const;
    // The rank now, or the promotion announced; then the next rank's threshold, or the click asked for.
    void drawRankLines(Surface& target, bool first, bool promoted) const;
    void drawRewardText(Surface& target, const Font* font) const;

    const Font* uiFont() const;
    const Font* goldFont() const;
    // Where the title, the first mirror and the trumpets stand; empty without their picture.
    Rect titleRect() const;
    Rect mirrorRect() const;
    Rect leftTrumpetRect() const;
    Rect rightTrumpetRect() const;

  private:
    void drawMirrorFace(Surface& mirror, int32_t rank) const;

    ScreenHost& host;
    const LevelChoice& choice;
    std::unique_ptr<Image> title, backdrop, mirrors[2], trumpets[4];
    std::unique_ptr<Font> rankFont;
};
