// The imp's pictures and how they reach the scene: every change names its rectangles, and the draw
// rebuilds each rectangle from its layers (the background saves, the imp as he stands now, the bubble),
// so no part, pose or bubble ever leaves a piece of another behind.
#include "imp/ImpLook.h"
#include "app/ScreenHost.h"
#include "app/SharedGameImages.h"
#include "board/GgGame.h"
#include "engine/Blit.h"
#include "engine/Effects.h"
#include "engine/Pointer.h"
#include "engine/Sound.h"
#include "imp/GgChortleObj.h"
#include "imp/GgChortleShared.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The colour keyOutCorner makes transparent.
constexpr uint32_t Magenta = 0xff00ff;
// Where the standing picture lies. Slides count their rows from ImpY, and row 0 of both the basic
// and the sinking picture belongs there.
constexpr int ImpX = 8, ImpY = 292, ImpW = 204, ImpH = 300;
// Larger than the standing picture: the joy pose starts at row 286 and the waving hand reaches
// column 216.
constexpr Rect ImpArea = {8, 286, 210, 314};
constexpr Rect BubbleArea = {37, 438, 262, 156};
// Rows 286 to 290 of the scroll lie inside BackdropArea, so putting it up or taking it down also
// changes what takeInBackdrop sees.
constexpr Rect SkipScrollArea = {26, 237, 103, 54};
// Everything the imp, his poses and his bubble ever cover.
constexpr Rect BackdropArea = {8, 286, 291, 314};
constexpr Rect YesArea = {110, 567, 37, 20};
constexpr Rect NoArea = {196, 568, 34, 20};
// One strip serves Continue, Resume and Start, whose pictures begin at columns 78, 84 and 94.
constexpr Rect SingleButtonArea = {69, 570, 197, 16};
constexpr int GlowRows = 8;
constexpr Rect GlowArea = {ImpX, 0, ImpW, GlowRows};

// The pictures the imp borrows from the shared game images, in this order.
enum SharedPicture : int {
    PicHand,
    PicThumb,
    PicTurn,
    PicSwing1,
    PicSwing2,
    PicScaredFace,
    PicEar1,
    PicEar2,
    PicBlink1,
    PicBlink2,
    PicTalk,
    PicZez,
    PicScared,
    PicJoy,
    PicGreatJoy,
    PicHello,
    PicHelloHand,
    SharedPictureCount
};

// A picture, its place on the screen and the least size to mark for it; markChannel takes the
// picture's own size where that is larger.
struct Placed {
    int picture; // -1: none
    int16_t x, y;
    uint16_t w, h;
};

// Two places, because both ears and both eyes are made of the two single pictures shown together.
struct ChannelLook {
    std::array<Placed, 2> pictures;
    // Where the picture stands beyond its own rectangle (the turned head's given areas).
    Rect extra;
};

constexpr Placed None = {-1, 0, 0, 0, 0};

// Indexed by channel, so the rows must keep the channels' order. The last five are the four whole
// poses and the waving hand, which drawImp looks up here as well.
constexpr std::array<ChannelLook, ImpChannelCount> ChannelLooks = {{
    {{Placed{PicHand, 122, 534, 36, 43}, None}, {}},
    {{Placed{PicThumb, 32, 538, 50, 54}, None}, {}},
    {{Placed{PicTurn, 8, 293, 149, 167}, None}, {8, 328, 149, 132}},
    {{Placed{PicSwing2, 8, 292, 149, 169}, None}, {}},
    {{Placed{PicSwing1, 8, 294, 147, 167}, None}, {}},
    {{Placed{PicScaredFace, 43, 381, 75, 61}, None}, {}},
    {{Placed{PicTalk, 58, 424, 47, 17}, None}, {}},
    {{Placed{PicBlink1, 87, 393, 28, 21}, None}, {}},
    {{Placed{PicBlink2, 47, 393, 28, 20}, None}, {}},
    {{Placed{PicBlink1, 87, 393, 28, 21}, Placed{PicBlink2, 47, 393, 28, 20}}, {}},
    {{Placed{PicEar1, 21, 330, 52, 58}, None}, {}},
    {{Placed{PicEar2, 73, 330, 53, 58}, None}, {}},
    {{Placed{PicEar1, 21, 330, 52, 58}, Placed{PicEar2, 73, 330, 53, 58}}, {}},
    {{Placed{PicZez, 59, 400, 44, 10}, None}, {}},
    {{Placed{PicScared, 8, 292, 169, 300}, None}, {}},
    {{Placed{PicJoy, 8, 286, 189, 294}, None}, {}},
    {{Placed{PicGreatJoy, 8, 289, 186, 303}, None}, {}},
    {{Placed{PicHello, 8, 297, 199, 281}, None}, {}},
    {{Placed{PicHelloHand, 133, 403, 84, 90}, None}, {}},
}};

// Corner rows of the shared pictures cut at a slant.
constexpr std::pair<int, int> SharedCorners[] = {{PicTurn, 25},   {PicSwing1, 26}, {PicSwing2, 26},
                                                 {PicScared, 47}, {PicJoy, 76},    {PicGreatJoy, 66},
                                                 {PicHello, 72}};

// Each lit picture directly follows its normal one: drawButtons adds 1 to get it. ButtonPaths has
// to keep the same order.
enum ButtonPicture : int { YesN, YesH, NoN, NoH, ResumeN, ResumeH, StartN, StartH, ContinueN, ContinueH };
constexpr const char* ButtonPaths[] = {
    "data\\chortle\\bubbles\\yes_n.png",      "data\\chortle\\bubbles\\yes_h.png",
    "data\\chortle\\bubbles\\no_n.png",       "data\\chortle\\bubbles\\no_h.png",
    "data\\chortle\\bubbles\\resume_n.png",   "data\\chortle\\bubbles\\resume_h.png",
    "data\\chortle\\bubbles\\start_n.png",    "data\\chortle\\bubbles\\start_h.png",
    "data\\chortle\\bubbles\\continue_n.png", "data\\chortle\\bubbles\\continue_h.png"};

// Matched to ImpSound by position alone: the constructor loads entry i into sounds[i], and
// soundHandle looks it up by the enum's value. A path out of place plays the wrong sound.
constexpr const char* SoundPaths[ImpSoundCount] = {"data\\chortle\\voice\\look.ogg",
                                                   "data\\chortle\\voice\\listen.ogg",
                                                   "data\\chortle\\voice\\again.ogg",
                                                   "data\\chortle\\voice\\magic.ogg",
                                                   "data\\chortle\\voice\\1.ogg",
                                                   "data\\chortle\\voice\\2.ogg",
                                                   "data\\chortle\\voice\\3.ogg",
                                                   "data\\chortle\\voice\\4.ogg",
                                                   "data\\chortle\\voice\\5.ogg",
                                                   "data\\chortle\\voice\\cantbelieve.ogg",
                                                   "data\\chortle\\voice\\greatwyrms.ogg",
                                                   "data\\chortle\\voice\\fx2.ogg",
                                                   "data\\chortle\\voice\\hurray.ogg",
                                                   "data\\chortle\\voice\\orgasmic.ogg",
                                                   "data\\chortle\\voice\\stuck.ogg",
                                                   "data\\chortle\\voice\\youredoing.ogg",
                                                   "data\\chortle\\voice\\hihi.ogg",
                                                   "data\\chortle\\voice\\snicker.ogg",
                                                   "data\\chortle\\voice\\great.ogg",
                                                   "data\\chortle\\voice\\hello.ogg",
                                                   "data\\chortle\\voice\\hi_there.ogg",
                                                   "data\\chortle\\voice\\superb.ogg",
                                                   "data\\chortle\\voice\\o-oh.ogg",
                                                   "data\\chortle\\voice\\yupi.ogg",
                                                   "data\\chortle\\voice\\fx1.ogg",
                                                   "data\\chortle\\voice\\wow.ogg",
                                                   "data\\chortle\\voice\\disperse.ogg",
                                                   "data\\chortle\\voice\\jodle.ogg",
                                                   "data\\chortle\\voice\\rugaguga.ogg",
                                                   "data\\chortle\\voice\\start.ogg",
                                                   "data\\sounds\\play.ogg",
                                                   "data\\sounds\\tut.ogg",
                                                   "data\\sounds\\start.ogg",
                                                   "data\\sounds\\bubble.ogg",
                                                   "data\\sounds\\bubble_close.ogg",
                                                   "data\\sounds\\appear.ogg"};

Surface* surfaceOf(const std::unique_ptr<Image>& image) {
    return image ? image->surface : nullptr;
}

// Without a source the picture is still created at full size, just not filled, so callers get an
// Image in either case.
std::unique_ptr<Image> saveOf(Surface* from, const Rect& area) {
    auto image = std::make_unique<Image>(area.w, area.h, false);
    if (from && image->surface)
        saveUnder(*from, area.x, area.y, *image->surface);
    return image;
}

void drawAt(Surface* picture, Surface& scene, const int x, const int y) {
    if (picture)
        blitAt(*picture, scene, x, y);
}

bool overlaps(const Rect& a, const Rect& b) {
    Rect ignored;
    return intersectRects(a, b, ignored);
}

// Cuts a rectangle to the 800 by 600 screen. One at x -5 and 20 wide becomes x 0 and 15 wide; one
// wholly outside comes back empty, with the width 0 that mark tests for.
Rect clampedToScreen(const Rect& rect) {
    const int left = std::max<int>(rect.x, 0), top = std::max<int>(rect.y, 0);
    const int right = std::min(rect.x + rect.w, 800), bottom = std::min(rect.y + rect.h, 600);
    if (right <= left || bottom <= top)
        return {};
    return makeRect(left, top, right - left, bottom - top);
}

} // namespace

// The shared surfaces are borrowed from the game's shared images and must outlive this object; the
// pictures held by unique_ptr are its own.
struct ImpLook::Art {
    std::array<Surface*, SharedPictureCount> shared{};
    std::unique_ptr<Image> basic, bubble, startContents, effect, skipScroll, sinking;
    std::array<std::unique_ptr<Image>, std::size(ButtonPaths)> buttons;
    // What lies under the imp and his bubble as the others drew it, and the scene over that area as he
    // left it: where the scene no longer matches, the board or another widget drew there since.
    std::unique_ptr<Image> backdrop, shown, behindSkipScroll;
    std::unique_ptr<Font> font;
    // The top row of the glow now lying in the scene, or -1 when there is none.
    int glowY = -1;
};

// Cuts a triangle from the top right corner, one pixel less on each row. With rows at 47, row 0
// loses its last 46 pixels, row 45 loses one and row 46 none. It alters the picture itself; doing
// it again sets the same pixels.
void keyOutCorner(const int rows, Surface& picture) {
    for (int r = 0; r < rows - 1 && r < picture.h; ++r) {
        const int width = std::min(rows - 1 - r, picture.w);
        for (int x = picture.w - width; x < picture.w; ++x)
            picture.putKeyPixel(x, r);
    }
    picture.setColorKey(Magenta, true);
}

namespace {

void keyCorner(Surface* picture, const int rows) {
    if (picture)
        keyOutCorner(rows, *picture);
}

} // namespace

ImpLook::ImpLook(GgGame& owner, RandomSource drawn)
    : game(owner), chance(std::move(drawn)), art(std::make_unique<Art>()) {
    for (int i = 0; i < ImpSoundCount; ++i)
        sounds[static_cast<size_t>(i)] = game.host.soundBank().acquire(SoundPaths[i]);

    const SharedGameImages& images = game.host.sharedGameImages();
    // Matched to SharedPicture by position, so both lists must change together.
    const std::array<const std::unique_ptr<Image>*, SharedPictureCount> shared = {
        &images.chortlePoses[0], &images.chortlePoses[1],   &images.chortlePoses[2], &images.chortleSwing1,
        &images.chortleSwing2,   &images.chortleScaredFace, &images.chortleEar1,     &images.chortleEar2,
        &images.chortleBlink1,   &images.chortleBlink2,     &images.chortleTalk,     &images.chortleZez,
        &images.chortleScared,   &images.chortleJoy,        &images.chortleGJoy,     &images.chortleHello,
        &images.chortleHelloHand};
    // An image without a surface gives a null entry, which drawAt later passes over and
    // markChannel replaces by the table's size.
    for (size_t i = 0; i < shared.size(); ++i)
        art->shared[i] = surfaceOf(*shared[i]);
    for (const auto& [picture, rows] : SharedCorners)
        keyCorner(art->shared[static_cast<size_t>(picture)], rows);

    art->basic = std::make_unique<Image>("data\\chortle\\basic.bmp");
    // Cut along the board's left edge, as his poses are, so that he never covers the board's corner.
    keyCorner(art->basic->surface, 81);
    art->bubble = std::make_unique<Image>("data\\chortle\\bubbles\\bubble.bmp", true);
    keyCorner(art->bubble->surface, 47);
    art->startContents = std::make_unique<Image>("data\\chortle\\bubbles\\start.bmp");
    art->effect = std::make_unique<Image>("data\\chortle\\effect.bmp");
    art->skipScroll = std::make_unique<Image>("data\\scroll\\skiptut.bmp");
    for (size_t i = 0; i < std::size(ButtonPaths); ++i)
        art->buttons[i] = std::make_unique<Image>(ButtonPaths[i]);
    art->font = loadBubbleFont();

    // The scene as it stands now becomes his background, so the board has to be drawn before he is
    // built. Two equal copies mean that the first takeInBackdrop finds just what was drawn since.
    Surface* const scene = surfaceOf(game.scene);
    art->backdrop = saveOf(scene, BackdropArea);
    art->shown = saveOf(scene, BackdropArea);
}

// Gives back each handle the constructor acquired, one release for one acquire.
ImpLook::~ImpLook() {
    for (const int32_t handle : sounds)
        game.host.soundBank().release(handle);
}

// The quest sign on the background where the imp stood, wiped in from the top as he sinks.
void ImpLook::buildSinkingPicture() {
    // Built once and then kept: the sign stands on the backdrop as it was at the first call.
    if (art->sinking)
        return;
    art->sinking = std::make_unique<Image>(ImpW, ImpH, false);
    Surface* const sinking = art->sinking->surface;
    Surface* const behind = art->backdrop->surface;
    if (!sinking || !behind)
        return;
    // The same place in the backdrop's own coordinates: column 0 and row 6, as the backdrop begins
    // six rows above the imp.
    Rect under = makeRect(ImpX - BackdropArea.x, ImpY - BackdropArea.y, ImpW, ImpH);
    Rect whole = makeRect(0, 0, ImpW, ImpH);
    blitSurface(*behind, &under, *sinking, &whole);
    const Image quest("data\\chortle\\quest.bmp");
    if (quest.surface) {
        // The sign's corner is cut before it is laid on, so the background already copied stays
        // visible there.
        keyOutCorner(80, *quest.surface);
        blitAt(*quest.surface, *sinking, 0, 168);
    }
    // The finished picture gets its own slanted corner, through which the scene's current
    // background shows.
    keyOutCorner(47, *sinking);
}

// Marking

void ImpLook::mark(const Rect& rect) {
    // The cut comes before the comparison, so two rectangles that differ only off the screen count
    // as one.
    const Rect onScreen = clampedToScreen(rect);
    if (onScreen.w == 0)
        return;
    // Only exact repeats are dropped. Rectangles that merely overlap are both kept; compose
    // rebuilds each from the background up, so the shared part comes out the same twice.
    for (const Rect& known : changed)
        if (known.x == onScreen.x && known.y == onScreen.y && known.w == onScreen.w && known.h == onScreen.h)
            return;
    changed.push_back(onScreen);
}

void ImpLook::markChannel(const int channel) {
    if (channel < 0 || channel >= ImpChannelCount)
        return;
    const ChannelLook& look = ChannelLooks[static_cast<size_t>(channel)];
    for (const Placed& placed : look.pictures) {
        if (placed.picture < 0)
            continue;
        const Surface* const picture = art->shared[static_cast<size_t>(placed.picture)];
        // The larger of the table's size and the real one, so that a picture bigger than its entry
        // is still cleared away whole.
        const int w = std::max<int>(placed.w, picture ? picture->w : 0);
        const int h = std::max<int>(placed.h, picture ? picture->h : 0);
        mark(makeRect(placed.x, placed.y, w, h));
    }
    if (look.extra.w)
        mark(look.extra);
}

void ImpLook::markPose(const ImpPose which) {
    switch (which) {
    case ImpPose::Scared:
        markChannel(ChannelPoseScared);
        break;
    case ImpPose::Joy:
        markChannel(ChannelPoseJoy);
        break;
    case ImpPose::GreatJoy:
        markChannel(ChannelPoseGreatJoy);
        break;
    case ImpPose::Hello:
        markChannel(ChannelPoseHello);
        // The hand reaches beyond the pose's rectangle, so it is marked with it whether or not it
        // is up.
        markChannel(ChannelWavingHand);
        break;
    // Composite marks nothing here because its parts mark themselves, and the slides are marked by
    // drawSlideStep.
    default:
        break;
    }
}

void ImpLook::markWholeImp() {
    mark(ImpArea);
}

void ImpLook::markBubble() {
    mark(BubbleArea);
}

// For a change of the buttons alone: the rest of the bubble is not marked and stays as it is.
void ImpLook::onBubbleUpdate() {
    if (bubbleButton == BubbleButton::YesNo) {
        mark(YesArea);
        mark(NoArea);
    } else {
        mark(SingleButtonArea);
    }
}

// Drawing

void ImpLook::layOutBubble() {
    // The lines are kept in bubbleLines, so compose can redraw any piece of the bubble without
    // laying the text out again.
    bubbleLines = layOutTalk(bubbleTalk, talkNumbers, orbHintPending);
}

void ImpLook::showSkipScroll(const bool show) {
    Surface* const scene = surfaceOf(game.scene);
    // The second test matters: showing the scroll twice would save the scroll itself as its own
    // background, and it could never be taken down.
    if (!scene || show == skipShown)
        return;
    skipShown = show;
    if (show) {
        art->behindSkipScroll = saveOf(scene, SkipScrollArea);
        drawAt(art->skipScroll->surface, *scene, SkipScrollArea.x, SkipScrollArea.y);
    } else if (art->behindSkipScroll) {
        drawAt(art->behindSkipScroll->surface, *scene, SkipScrollArea.x, SkipScrollArea.y);
    }
    // The scroll is drawn straight into the scene and not through compose, so it has to report its
    // own rectangle.
    game.dirtyRects.push(SkipScrollArea);
}

// Compares what is wanted with what is drawn and acts on the difference: the bubble opens, is
// renewed in place or closes. With neither a difference nor bubbleRedraw set, nothing is marked
// and no sound plays.
void ImpLook::drawBubbleChanges() {
    const bool single = bubbleButton == BubbleButton::Continue || bubbleButton == BubbleButton::Resume ||
                        bubbleButton == BubbleButton::Start;
    if (bubbleWanted && !bubbleDrawn) {
        playSound(startBubble ? ImpSound::StartBubble : ImpSound::BubbleOpens);
        bubbleDrawn = true;
        // The layout below already uses the newest text, so a pending redraw is dropped; otherwise
        // the next draw would renew the bubble again.
        bubbleRedraw = false;
        layOutBubble();
        markBubble();
        if (startBubble)
            skipWanted = false;
        // A bubble can open right under a resting pointer, so its button is lit at once without
        // waiting for the mouse to move.
        singleLit = single && chortle::onBlinkArea(mousePosition.x, mousePosition.y);
        yesLit = noLit = false;
    } else if (bubbleWanted && bubbleRedraw) {
        bubbleRedraw = false;
        layOutBubble();
        markBubble();
        // A renewed bubble lights its single button wherever the pointer is, unlike one that
        // opens.
        singleLit = single;
        if (startBubble) {
            timeout = 3.0f;
            playSound(ImpSound::StartBubble);
            skipWanted = false;
        }
    } else if (!bubbleWanted && bubbleDrawn) {
        playSound(ImpSound::BubbleCloses);
        // compose asks bubbleDrawn, so clearing it before the area is rebuilt is what makes the
        // bubble disappear.
        bubbleDrawn = false;
        bubbleRedraw = false;
        markBubble();
    }
}

void ImpLook::drawSlideStep() {
    const bool rising = presence == ImpPresence::Appearing || pose == ImpPose::Rising;
    const bool sinking = pose == ImpPose::Sinking;
    if (!rising && !sinking)
        return;
    // Covers all rows since the last drawing, as several updates may pass between two draws.
    // Rising from 10 to 12 marks rows 580 to 590: the two new ones, the eight of the glow and one
    // more.
    const int from = std::min(slide, drawnSlide), to = std::max(slide, drawnSlide);
    if (rising)
        mark(makeRect(ImpX, ImpY + ImpH - to, ImpW, to - from + GlowRows + 1));
    else
        mark(makeRect(ImpX, ImpY + from, ImpW, to - from + GlowRows + 2));
    drawnSlide = slide;
}

void ImpLook::drawScene() {
    Surface* const scene = surfaceOf(game.scene);
    if (!scene)
        return;
    // The order matters. The old glow and the bubble's changes are marked first, and
    // drawBubbleChanges may clear skipWanted before the scroll is handled. takeInBackdrop must
    // read the scene before compose draws over it, or what others drew there would be lost.
    removeGlow();
    drawBubbleChanges();
    showSkipScroll(skipWanted);
    takeInBackdrop(*scene);
    drawSlideStep();
    for (const Rect& area : changed)
        compose(area);
    changed.clear();
    addGlow(*scene);
    // Saved last, with the glow in it: otherwise the next takeInBackdrop would take the glow for
    // something others drew and make it part of the background.
    if (Surface* const shown = art->shown->surface)
        saveUnder(*scene, BackdropArea.x, BackdropArea.y, *shown);
}

// What the others drew under him since his last drawing is his background from now on.
void ImpLook::takeInBackdrop(const Surface& scene) {
    Surface* const backdrop = art->backdrop->surface;
    const Surface* const shown = art->shown->surface;
    if (!backdrop || !shown)
        return;
    // Four bytes a pixel, 1164 a row. Comparing whole rows first skips the untouched ones quickly.
    const size_t rowBytes = static_cast<size_t>(BackdropArea.w) * 4;
    for (int y = 0; y < BackdropArea.h; ++y) {
        const auto* const now =
            reinterpret_cast<const uint32_t*>(scene.row(BackdropArea.y + y)) + BackdropArea.x;
        const auto* const left = reinterpret_cast<const uint32_t*>(shown->row(y));
        if (std::memcmp(now, left, rowBytes) == 0)
            continue;
        auto* const under = reinterpret_cast<uint32_t*>(backdrop->row(y));
        // Pixel by pixel, because the unchanged ones still show the imp or his bubble, and copying
        // those would leave his picture in his own background.
        for (int x = 0; x < BackdropArea.w; ++x)
            if (now[x] != left[x])
                under[x] = now[x];
    }
}

// The glow is added onto the scene: the rows it lit are rebuilt from the layers before it moves on.
void ImpLook::removeGlow() {
    if (art->glowY < 0)
        return;
    Rect lit = GlowArea;
    lit.y = static_cast<int16_t>(art->glowY);
    // Marking is enough: compose rebuilds these rows later in the same draw.
    mark(lit);
    art->glowY = -1;
}

void ImpLook::addGlow(Surface& scene) {
    const bool rising = presence == ImpPresence::Appearing || pose == ImpPose::Rising;
    const bool sinking = pose == ImpPose::Sinking;
    Surface* const glow = art->effect->surface;
    // Step 291 is the last with a glow. In the sinking it then covers rows 584 to 591, ending on
    // the imp's last row.
    if (!glow || slide >= 292 || (!rising && !sinking))
        return;
    int y = 0, factor = 255;
    if (rising) {
        y = ImpY + ImpH - slide;
        // Full strength up to row 200, then 2.5 less for each row: step 240 gives 155 and step 291
        // gives 27.
        factor = slide < 200 ? 255 : static_cast<int>(std::trunc(255.0 - (slide - 200) * 2.5));
    } else {
        // Fading in over the first hundred rows, as the rise fades out over its last.
        y = ImpY + slide + 1;
        // Step 0 gives 5, step 40 gives 105, and from step 100 on it is full.
        factor = slide < 100 ? static_cast<int>(std::trunc(255.0 - (100 - slide) * 2.5)) : 255;
    }
    blitAdditiveScaled(*glow, scene, ImpX, y, factor);
    art->glowY = y;
    game.dirtyRects.push(makeRect(ImpX, y, ImpW, GlowRows));
}

// Rebuilds one rectangle from the bottom layer up. The caller must have checked that the scene has
// a surface.
void ImpLook::compose(const Rect& area) {
    Surface& scene = *game.scene->surface;
    // The layers are drawn at their full size; the clip keeps them inside the area. It is lifted
    // again below, or later drawing by others would be cut to it.
    scene.setClipRect(&area);
    drawBackground(scene);
    drawImp(scene);
    if (bubbleDrawn && overlaps(area, BubbleArea))
        drawBubble(scene);
    scene.setClipRect(nullptr);
    game.dirtyRects.push(area);
}

void ImpLook::drawBackground(Surface& scene) {
    drawAt(art->backdrop->surface, scene, BackdropArea.x, BackdropArea.y);
}

// Rows are given in screen coordinates and keep their place, so he is uncovered where he stands
// and does not move. Rising at step 100 draws rows 492 to 591 from picture rows 200 to 299.
void ImpLook::drawImpRows(Surface& scene, const int fromY, const int toY, Surface& picture) {
    if (toY <= fromY)
        return;
    Rect source = makeRect(0, fromY - ImpY, picture.w, toY - fromY);
    Rect target = makeRect(ImpX, fromY, 0, 0);
    blitSurface(picture, &source, scene, &target);
}

void ImpLook::drawImp(Surface& scene) {
    if (presence == ImpPresence::None)
        return;
    Surface* const basic = art->basic->surface;
    Surface* const sinking = surfaceOf(art->sinking);
    if (presence == ImpPresence::Appearing || pose == ImpPose::Rising) {
        // slide runs on past 300 before the slide ends; the cap keeps the first row from going
        // above the picture.
        if (basic)
            drawImpRows(scene, ImpY + ImpH - std::min(slide, ImpH), ImpY + ImpH, *basic);
        return;
    }
    if (pose == ImpPose::Sinking) {
        // Above this line the quest sign has already replaced him, below it he is still to be
        // seen.
        const int line = ImpY + std::min(slide, ImpH);
        if (sinking)
            drawImpRows(scene, ImpY, line, *sinking);
        if (basic)
            drawImpRows(scene, line, ImpY + ImpH, *basic);
        return;
    }
    if (pose == ImpPose::None) {
        // After he has sunk the sign stays in his place; if it was never built, only the
        // background shows.
        drawAt(sinking, scene, ImpX, ImpY);
        return;
    }
    if (pose == ImpPose::Composite) {
        drawComposite(scene);
        return;
    }
    // Reverses the step in setAnimation: Scared gives channel 14, Hello 17. The cases above have
    // returned by now, so only whole poses get here.
    const int channel = ChannelPoseScared + static_cast<int>(pose) - static_cast<int>(ImpPose::Scared);
    const Placed& placed = ChannelLooks[static_cast<size_t>(channel)].pictures[0];
    drawAt(art->shared[static_cast<size_t>(placed.picture)], scene, placed.x, placed.y);
    if (pose == ImpPose::Hello && wavingHand) {
        const Placed& hand = ChannelLooks[ChannelWavingHand].pictures[0];
        drawAt(art->shared[static_cast<size_t>(hand.picture)], scene, hand.x, hand.y);
    }
}

// The standing picture first, then each active part over it in slot order. A part is a patch on
// top, so ending one just means drawing without it.
void ImpLook::drawComposite(Surface& scene) {
    drawAt(art->basic->surface, scene, ImpX, ImpY);
    for (const PartSlot& part : parts) {
        if (part.channel < 0)
            continue;
        for (const Placed& placed : ChannelLooks[static_cast<size_t>(part.channel)].pictures)
            if (placed.picture >= 0)
                drawAt(art->shared[static_cast<size_t>(placed.picture)], scene, placed.x, placed.y);
    }
}

void ImpLook::drawBubble(Surface& scene) {
    drawAt(art->bubble->surface, scene, BubbleArea.x, BubbleArea.y);
    // The start bubble has a ready picture instead of text. Without a font the lines are left out,
    // but bubble and buttons still appear.
    if (startBubble)
        drawAt(art->startContents->surface, scene, 55, 508);
    else if (art->font)
        drawBubbleLines(*art->font, scene, bubbleLines);
    drawButtons(scene);
}

void ImpLook::drawButtons(Surface& scene) {
    if (!buttonShown())
        return;
    const auto button = [this](const int normal, const bool lit) {
        return art->buttons[static_cast<size_t>(lit ? normal + 1 : normal)]->surface;
    };
    switch (bubbleButton) {
    case BubbleButton::YesNo:
        drawAt(button(YesN, yesLit), scene, 116, 570);
        drawAt(button(NoN, noLit), scene, 194, 570);
        break;
    case BubbleButton::Continue:
        drawAt(button(ContinueN, singleLit), scene, 78, 570);
        break;
    case BubbleButton::Resume:
        drawAt(button(ResumeN, singleLit), scene, 84, 570);
        break;
    case BubbleButton::Start:
        drawAt(button(StartN, singleLit), scene, 94, 570);
        break;
    case BubbleButton::None:
        break;
    }
}

// The click belongs to the sound bank and has no entry in SoundPaths. muteImp is not asked here;
// voice does that.
void ImpLook::playSound(const ImpSound sound) {
    SoundBank& bank = game.host.soundBank();
    bank.play(sound == ImpSound::Click ? bank.click : soundHandle(sound));
}

int32_t ImpLook::soundHandle(const ImpSound sound) const {
    const auto index = static_cast<size_t>(sound);
    // A sound beyond the table, as Click may be, gives 0 instead of reading past its end.
    return index < sounds.size() ? sounds[index] : 0;
}
