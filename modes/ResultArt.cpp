/*
 * Holds the result screen's pictures and draws them, with the rank and reward texts, onto
 * whichever surface the caller passes, be it the scene or the screen. load prepares the title, the
 * saved backdrop and the gold font; loadPromotionPictures must run before finishSecondMirror,
 * which paints on a mirror that it loads. Fades set a surface's alpha just for one blit and then
 * put it back, so a picture can be drawn again at another strength. Missing pictures are mostly
 * skipped, but the second mirror's size methods need hasSecondMirror to be true.
 */
#include "modes/ResultArt.h"

#include "app/CurrentRank.h"
#include "app/ScreenHost.h"
#include "app/SharedGameImages.h"
#include "engine/Blit.h"
#include "rules/ComponentId.h"
#include "rules/Progression.h"
#include "rules/Settings.h"

#include <algorithm>

namespace {

// Positions inside the mirror picture, not on the screen: face and emblem are painted into the
// mirror itself and so fade together with it.
constexpr int PortraitX = 51, PortraitY = 42;
constexpr int EmblemX = 102, EmblemY = 199;
constexpr int PortraitCut = 20;
constexpr uint32_t Magenta = 0xff00ff;

// The portrait's top-left corner is cut along the diagonal and its top-right square away, to fit the glass.
void cutPortraitCorners(Surface& portrait) {
    auto* const pixels = static_cast<uint8_t*>(portrait.pixels);
    // Keeps the cut inside a portrait smaller than 20 pixels either way.
    const int side = std::min({PortraitCut, static_cast<int>(portrait.w), static_cast<int>(portrait.h)});
    for (int y = 0; y < side; ++y) {
        // Rows are stepped by pitch in bytes and written as 32-bit pixels, so the portrait must
        // have four bytes a pixel.
        auto* const row = reinterpret_cast<uint32_t*>(pixels + y * portrait.pitch);
        // The run shortens by one each row: with a side of 20, row 0 loses 20 pixels and row 19
        // loses one.
        for (int x = 0; x < side - y; ++x)
            row[x] = Magenta;
        // In a portrait 100 wide this paints columns 80 to 99; one narrower than 20 starts at
        // column 0.
        for (int x = std::max(0, portrait.w - PortraitCut); x < portrait.w; ++x)
            row[x] = Magenta;
    }
    // The painted pixels vanish only through this key, which makes the blit into the mirror skip
    // them. A magenta pixel elsewhere in the portrait is skipped too.
    portrait.setColorKey(Magenta, true);
}

// The component a stage's third level reveals.
struct StageComponent {
    ComponentId id;
    const char* name;
};
const StageComponent& stageComponent(const int stage) {
    static constexpr StageComponent found[] = {
        {ComponentId::Redorb, "The Red Orb"},   {ComponentId::Clover, "The Four Leaf Clover"},
        {ComponentId::Crab, "The Crab"},        {ComponentId::Yellorb, "The Yellow Orb"},
        {ComponentId::Leaf, "The Exotic Leaf"}, {ComponentId::Torment, "The Orb of Torment"}};
    // Stages count from 1 and the table from 0. A stage outside the range takes the nearest end: 0
    // gives the first entry, 9 the sixth.
    return found[std::clamp(stage, 1, 6) - 1];
}

// The point is the picture's middle: one of 64 by 48 at (400, 320) is placed at (368, 296).
void drawCentredAt(const Image& picture, Surface& target, const int x, const int y) {
    if (picture.surface)
        blitAt(*picture.surface, target, x - picture.surface->w / 2, y - picture.surface->h / 2);
}

// A copy of a shared picture, so the results may fade it without touching the shared one.
std::unique_ptr<Image> copyOf(const Image* const shared) {
    // A null result means no picture, which drawFaded and rectOf both accept.
    if (!shared || !shared->surface)
        return nullptr;
    auto copy = std::make_unique<Image>(shared->surface->w, shared->surface->h, true);
    blitAt(*shared->surface, *copy->surface, 0, 0);
    return copy;
}

// Without a picture the rectangle has no width or height, which callers use as the sign that there
// is nothing to redraw.
Rect rectOf(const std::unique_ptr<Image>& picture, const int x, const int y) {
    const Surface* const surface = picture ? picture->surface : nullptr;
    return surface ? Rect{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<uint16_t>(surface->w),
                          static_cast<uint16_t>(surface->h)}
                   : Rect{};
}

} // namespace

int opacityOf(const float timer) {
    // The fraction is dropped, so 0.5 gives 127. The clamp matters because the result is later
    // narrowed to eight bits, where 256 would wrap to 0.
    return std::clamp(static_cast<int>(timer * 255.0f), 0, 255);
}

void blendSceneOver(Surface& scene, Surface& screen, const Rect& area, const int opacity) {
    scene.setAlpha(static_cast<uint8_t>(opacity), true);
    // The blit takes its rectangles by non-const pointer, so it works on copies and the caller's
    // area stays as it was.
    Rect from = area, to = area;
    blitSurface(scene, &from, screen, &to);
    // The scene is used for other blits, which would come out translucent if this alpha stayed on.
    scene.setAlpha(255, false);
}

void drawFaded(const Image* picture, Surface& target, const int x, const int y, const int opacity) {
    if (!picture || !picture->surface)
        return;
    // At 255 blending is switched off and the picture is drawn as a plain copy. The opacity must
    // already lie within 0 to 255.
    picture->surface->setAlpha(static_cast<uint8_t>(opacity), opacity < 255);
    blitAt(*picture->surface, target, x, y);
    picture->surface->setAlpha(255, false);
}

void ResultArt::load(const bool won, Surface* const scene) {
    SharedGameImages& shared = host.sharedGameImages();
    title = copyOf(won ? shared.statWellDone.get() : shared.statFailed.get());
    // Saves the scene as it looks now, so load has to run before any panel is drawn into it.
    // Without a scene there is no backdrop and restoreBackdrop does nothing.
    if (scene) {
        backdrop = std::make_unique<Image>(PanelArea.w, PanelArea.h, false);
        if (backdrop->surface)
            saveUnder(*scene, PanelArea.x, PanelArea.y, *backdrop->surface);
    }
    if (host.uiFont())
        rankFont = host.uiFont()->recoloured(255, 215, 125);
}

void ResultArt::showRewardTitle() {
    // The old title is replaced only if the reward's picture could be copied; otherwise it stays.
    if (std::unique_ptr<Image> reward = copyOf(host.sharedGameImages().statNewReward.get()))
        title = std::move(reward);
}

const Font* ResultArt::uiFont() const {
    return host.uiFont();
}

const Font* ResultArt::goldFont() const {
    // Falls back to the plain font, so the result is null only when there is no interface font
    // either.
    return rankFont ? rankFont.get() : host.uiFont();
}

Rect ResultArt::titleRect() const {
    return rectOf(title, ResultX, ResultY);
}

Rect ResultArt::mirrorRect() const {
    return rectOf(mirrors[0], MirrorX, MirrorY);
}

// The resting picture gives the trumpet's rectangle, also while the blowing one is drawn.
Rect ResultArt::leftTrumpetRect() const {
    return rectOf(trumpets[0], LeftTrumpetX, LeftTrumpetY);
}

Rect ResultArt::rightTrumpetRect() const {
    return rectOf(trumpets[2], RightTrumpetX, RightTrumpetY);
}

int ResultArt::secondMirrorWidth() const {
    // Call only when hasSecondMirror is true. The result is at least 1 because the ceremony takes
    // a remainder by it to place sparkles.
    return std::max(1, static_cast<int>(mirrors[1]->surface->w));
}

int ResultArt::secondMirrorHeight() const {
    return std::max(1, static_cast<int>(mirrors[1]->surface->h));
}

void ResultArt::drawTitle(Surface& target, const int opacity) const {
    drawFaded(title.get(), target, ResultX, ResultY, opacity);
}

// Clips the ceremony's pictures to PanelArea, because the backdrop holds no pixels beyond it.
std::vector<Rect> ResultArt::restoredRects() const {
    std::vector<Rect> rects(std::begin(BackdropRects), std::end(BackdropRects));
    // The ceremony's mirror and trumpets reach beyond the panels' rectangles.
    for (const Rect& picture : {mirrorRect(), leftTrumpetRect(), rightTrumpetRect()})
        if (Rect covered; intersectRects(picture, PanelArea, covered))
            rects.push_back(covered);
    return rects;
}

void ResultArt::restoreBackdrop(Surface& target, const int opacity) const {
    if (!backdrop || !backdrop->surface)
        return;
    backdrop->surface->setAlpha(static_cast<uint8_t>(opacity), opacity < 255);
    for (const Rect& rect : restoredRects()) {
        // The backdrop's own corner is PanelArea's corner, so screen positions are shifted by it:
        // a rectangle at (203, 185) is read from (63, 105).
        Rect from = {static_cast<int16_t>(rect.x - PanelArea.x), static_cast<int16_t>(rect.y - PanelArea.y),
                     rect.w, rect.h};
        Rect to = rect;
        blitSurface(*backdrop->surface, &from, target, &to);
    }
    backdrop->surface->setAlpha(255, false);
}

void ResultArt::drawCeremony(Surface& target, const int opacity, const bool blowing) const {
    drawFaded(mirrors[0].get(), target, MirrorX, MirrorY, opacity);
    // The four trumpets are stored as left resting, left blowing, right resting, right blowing.
    drawFaded(trumpets[blowing ? 1 : 0].get(), target, LeftTrumpetX, LeftTrumpetY, opacity);
    drawFaded(trumpets[blowing ? 3 : 2].get(), target, RightTrumpetX, RightTrumpetY, opacity);
}

// Stands exactly over the first mirror, so at partial opacity the old face shows through the new
// one.
void ResultArt::drawSecondMirror(Surface& target, const int opacity) const {
    drawFaded(mirrors[1].get(), target, MirrorX, MirrorY, opacity);
}

// Repeats in one go what the ceremony's steps leave in the scene one by one. The second mirror
// comes after the first to cover it; if it is missing, the old face stays.
void ResultArt::drawFinishedCeremony(Surface& target) const {
    drawFaded(mirrors[0].get(), target, MirrorX, MirrorY, 255);
    drawFaded(mirrors[1].get(), target, MirrorX, MirrorY, 255);
    drawFaded(trumpets[0].get(), target, LeftTrumpetX, LeftTrumpetY, 255);
    drawFaded(trumpets[2].get(), target, RightTrumpetX, RightTrumpetY, 255);
    if (host.uiFont())
        host.uiFont()->drawTextCentred(target, 360, "Your new Rank is:");
    if (const Font* const gold = goldFont())
        gold->drawTextCentred(target, 380, currentRankTitle(host.settings()).c_str());
    drawNextRank(target, 410);
}

void ResultArt::drawNewRankHeading(Surface& target) const {
    if (host.uiFont())
        host.uiFont()->drawTextCentred(target, 360, "Your new Rank is:");
}

void ResultArt::drawNewRankTitle(Surface& target) const {
    // The title is looked up in the settings at the moment of drawing, so the new score must be
    // stored there before this is called.
    if (const Font* const gold = goldFont())
        gold->drawTextCentred(target, 380, currentRankTitle(host.settings()).c_str());
}

void ResultArt::drawNextRank(Surface& target, const int y) const {
    const Font* const ui = uiFont();
    const Font* const gold = goldFont();
    if (!ui || !gold)
        return;
    const Profile* const profile = host.settings().current();
    // With no current profile the score counts as 0, so the first threshold above that is looked
    // up.
    const int32_t score = profile ? profile->score : 0;
    const int32_t threshold = nextThresholdForScore(score);
    // Both conditions must hold for a threshold to be shown; a top score or a negative threshold
    // leads to the closing words instead.
    if (score < TopRankScore && threshold >= 0) {
        ui->drawTextCentred(target, y, "Next Rank at:");
        gold->drawTextCentred(target, y + 20, formatThousands(threshold).c_str());
        return;
    }
    ui->drawTextCentred(target, y, "All power is yours!");
    gold->drawTextCentred(target, y + 20, "Well done!");
}

void ResultArt::drawRankLines(Surface& target, const bool first, const bool promoted) const {
    const Font* const ui = uiFont();
    const Font* const gold = goldFont();
    if (!ui || !gold)
        return;
    // Called once for each half of the panel: first picks the upper lines at 360 and 380,
    // otherwise the lower ones are drawn.
    if (first && promoted) {
        ui->drawTextCentred(target, 360, "Congratulations !!!");
        gold->drawTextCentred(target, 380, "You have been promoted!");
    } else if (first) {
        ui->drawTextCentred(target, 360, "Current Rank:");
        gold->drawTextCentred(target, 380, currentRankTitle(host.settings()).c_str());
    } else if (promoted) {
        ui->drawTextCentred(target, 420, "Click below");
    } else {
        drawNextRank(target, 410);
    }
}

void ResultArt::drawRewardText(Surface& target, const Font* const font) const {
    const Profile* const profile = host.settings().current();
    if (!font || !profile)
        return;
    switch (levelReward(choice.level)) {
    case LevelReward::MagicPoints:
        font->drawFormattedCentred(target, 290, "+ %d magic points!", magicPointsReward(choice.stage));
        return;
    case LevelReward::ReshuffleSpell:
    case LevelReward::SwapSpell: {
        // Both spells share one layout, and this flag picks the wording and the profile's levels.
        // Those levels are read as they stand, so the reward must already be applied for the text
        // to show the gain.
        const bool swap = levelReward(choice.level) == LevelReward::SwapSpell;
        font->drawTextCentred(target, 250,
                              swap ? "Your Swap spell gained power!" : "Your Reshuffle spell gained power!");
        font->drawText(target, 300, 290,
                       spellCostText(swap ? profile->swapCostLevel : profile->reshuffleCostLevel).c_str());
        font->drawText(target, 300, 330,
                       castingSpeedText(swap ? profile->swapSpeedLevel : profile->reshuffleSpeedLevel));
        return;
    }
    case LevelReward::NewComponent: {
        font->drawTextCentred(target, 250, "You discover a new component!");
        const StageComponent& found = stageComponent(choice.stage);
        const std::string stem = componentPictureStem(found.id);
        const std::string alpha = componentBorrowedAlphaStem(found.id);
        // A component without a borrowed alpha uses its own stem for the mask. The picture is
        // loaded on every call and freed on return, so drawing this text each frame would load it
        // each frame.
        const Image picture((stem + ".bmp").c_str(), ((alpha.empty() ? stem : alpha) + "_a.bmp").c_str());
        drawCentredAt(picture, target, 400, 320);
        if (host.uiFont())
            host.uiFont()->drawTextCentred(target, 350, found.name);
        return;
    }
    case LevelReward::MagicOrb: {
        font->drawTextCentred(target, 250, "The Pixies present you with a");
        font->drawTextCentred(target, 280, "Magic Orb to aid your quest!");
        const Image orb("data\\magic_orb\\0.bmp", "data\\magic_orb\\a.bmp");
        drawCentredAt(orb, target, 400, 360);
        return;
    }
    case LevelReward::None:
        return;
    }
}

void ResultArt::drawMirrorFace(Surface& mirror, const int32_t rank) const {
    const char* const path = rankPortraitPath(rank);
    if (!path)
        return;
    // A fresh copy is loaded for each face, so cutting its corners alters no other picture.
    const Image portrait(path);
    if (!portrait.surface || portrait.surface->w == 0)
        return;
    cutPortraitCorners(*portrait.surface);
    blitAt(*portrait.surface, mirror, PortraitX, PortraitY);
}

void ResultArt::loadPromotionPictures(const int32_t oldRank) {
    // Each mirror gets an image of its own, since a different rank's face is painted into each.
    // Loading again also discards faces painted earlier.
    for (auto& mirror : mirrors)
        mirror = std::make_unique<Image>("data\\stat\\mirror.bmp");
    static constexpr const char* trumpetPaths[] = {
        "data\\stat\\trump_left.bmp", "data\\stat\\trump_left_blow.bmp", "data\\stat\\trump_right.bmp",
        "data\\stat\\trump_right_blow.bmp"};
    // The order of the paths must match the indices used by drawCeremony, drawFinishedCeremony and
    // the trumpet rectangles.
    for (size_t i = 0; i < std::size(trumpets); ++i)
        trumpets[i] = std::make_unique<Image>(trumpetPaths[i], true);
    if (mirrors[0]->surface) {
        drawRankEmblem(oldRank, *mirrors[0]->surface, EmblemX, EmblemY);
        drawMirrorFace(*mirrors[0]->surface, oldRank);
    }
}

// Paints into the loaded picture for good, so it belongs once after each loadPromotionPictures; a
// second call would paint over the first face.
void ResultArt::finishSecondMirror(const int32_t newRank) {
    if (!hasSecondMirror())
        return;
    drawMirrorFace(*mirrors[1]->surface, newRank);
    drawRankEmblem(newRank, *mirrors[1]->surface, EmblemX, EmblemY);
}
