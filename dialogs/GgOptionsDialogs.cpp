/*
 * Builds the options dialog, the trophy notice and the muting question, and picks the dialog for a
 * pending notice. Each constructor draws its fixed pictures and texts and adds controls, which
 * then report to onControl with a notification and their id. In the options, the sliders and the
 * highlights button write to the host's settings as they are used, while the two tick boxes are
 * read in apply(), which also saves. The trophy dialog fills its shelf from the current profile
 * before it marks the new trophy as owned.
 */
#include "dialogs/GgOptionsDialogs.h"

#include "app/AppState.h"
#include "app/ScreenHost.h"
#include "engine/Blit.h"
#include "engine/Font.h"
#include "engine/Sound.h"
#include "engine/SoundManager.h"
#include "engine/Stream.h"
#include "engine/Window.h"
#include "rules/Settings.h"
#include "ui/DialogArt.h"
#include "ui/GgControls.h"

#include <algorithm>
#include <cassert>

namespace {

constexpr uint8_t EscapeKey = 27;
constexpr int MaxDraggedVolume = 127;
// The limits of what volumeDotOffset answers, as distances from the dialog's left edge.
constexpr int DotOffsetMin = 64, DotOffsetMax = 220;
constexpr const char* SamplePath = "data\\chortle\\voice\\fx1.ogg";

// Plain data that can be constexpr; makeTrophyRow turns a row into a TrophyRow, which owns a
// loaded picture.
struct TrophyRowData {
    int32_t id;
    const char* name;
    const char* line1;
    const char* line2;
    const char* picture;
    int32_t sx, sy, w, h;
};

// The row number is also the index into a profile's trophies, so reordering rows would change
// which trophies a profile owns. The sx and sy values are positions in the study's shelf picture.
// With fewer rows than TrophyRowCount the rest would silently be zeros and null texts; with more
// it would not compile.
constexpr TrophyRowData TrophyTable[TrophyRowCount] = {
    {39, "Wizards Certificate", "A trophy for gathering", "1000 components.", "data\\navscreen\\t1.bmp", 397,
     47, 34, 42},
    {40, "Millionaires Medal", "A trophy for gathering", "over 500 bonus coins!", "data\\navscreen\\t10.bmp",
     754, 45, 23, 50},
    {41, "Shield Basher Trophy", "A trophy for destroying over", "1000 shields! ", "data\\navscreen\\t9.bmp",
     718, 40, 35, 51},
    {42, "Silver Gatherer", "For gathering enough items", "to earn all the silver medals!",
     "data\\navscreen\\t2.bmp", 431, 33, 40, 61},
    {43, "Bonus Round Champion", "A trophy for clearing all six bonus", "rounds from all the diamonds!",
     "data\\navscreen\\t3.bmp", 474, 26, 44, 63},
    {44, "Quick Thinker", "For completing a whole difficulty", "level without a potion warning!",
     "data\\navscreen\\t7.bmp", 637, 16, 40, 75},
    {45, "Golden Gatherer", "For gathering enough items", "to earn all the golden medals!",
     "data\\navscreen\\t8.bmp", 678, 24, 40, 72},
    {46, "Brave Trophy", "A rich trophy for finishing", "the first difficulty level!",
     "data\\navscreen\\t4.bmp", 518, 9, 44, 82},
    {47, "Heroic Trophy", "A great trophy for tackling", "with the second difficulty level!",
     "data\\navscreen\\t6.bmp", 595, 21, 42, 70},
    {48, "Invincible Trophy", "An awesome trophy", "for completing the whole game!",
     "data\\navscreen\\t5.bmp", 562, 1, 31, 90},
};

// Copies a w by h box from (sx, sy) of the source to (x, y) of the target at its own size. A null
// source draws nothing, so callers can pass a picture's surface unchecked.
void blitRegion(Surface* const source, Surface& target, const int sx, const int sy, const int w, const int h,
                const int x, const int y) {
    if (!source)
        return;
    const Rect from = makeRect(sx, sy, w, h);
    Rect to = makeRect(x, y, w, h);
    blitSurface(*source, &from, target, &to);
}

} // namespace

// The fraction is cut off before the clamp: volume 100 gives 64 + 121 = 185, volume 127 gives 64 +
// 154 = 218, and a negative volume stays at 64.
int volumeDotOffset(const int volume) {
    return std::clamp(DotOffsetMin + static_cast<int>(1.218 * volume), DotOffsetMin, DotOffsetMax);
}

// The result is cut to a whole number: a dot 100 pixels past RangeStart gives 82, and from 154
// pixels on it gives 127. A dot left of RangeStart gives 0.
int volumeFromDot(const int dotOffset) {
    return std::clamp(static_cast<int>((dotOffset - GgCSliderDot::RangeStart) * 0.825), 0, MaxDraggedVolume);
}

GgFrameOptions::GgFrameOptions(ScreenHost& host)
    : GgFrame(host, -1, 5, 3, "Options"),
      track(std::make_unique<Image>("data\\frame\\GUI_slider.bmp", "data\\frame\\GUI_slider_a.bmp")),
      dot(std::make_unique<Image>("data\\frame\\GUI_dot.bmp", "data\\frame\\GUI_dot_a.bmp")),
      pressedDot(std::make_unique<Image>("data\\frame\\GUI_dot_action.bmp", "data\\frame\\GUI_dot_a.bmp")) {
    playSound(UiSound::Fade);
    drawTextLine(1, LayoutCentred, "Music Volume", 0, FrameFont::Frame);
    drawTextLine(4, LayoutCentred, "Sound Volume", 0, FrameFont::Frame);
    drawImage(*track, 0, 75, LayoutCentred);
    drawImage(*track, 0, 135, LayoutCentred);
    // The dots start where the stored volumes put them, so these offsets must be worked out before
    // the slider controls are added below.
    musicDotX = volumeDotOffset(host.settings().musicVolume);
    soundDotX = volumeDotOffset(host.settings().soundVolume);
    addTextButton(*this, 2, "APPLY", 0, -5, LayoutCentred | LayoutBottom, ApplyId);
    // The pointer is kept because onControl has no branch for this box; its tick is read when
    // apply() runs. The mute box works the same way.
    fullScreenBox = addNew<GgCCheckBox>(-70, -14, *this, LayoutCentred | LayoutMiddle, FullScreenId,
                                        host.settings().fullScreen != 0, false);
    addNew<GgCSliderDot>(nullptr, nullptr, musicDotX, -116, *this, MusicDotId);
    addNew<GgCSliderDot>(nullptr, nullptr, soundDotX, -56, *this, SoundDotId);
    addNew<GgC3SateButton>(host.settings().chainHighlights, *this);
    muteBox = addNew<GgCCheckBox>(-70, 25, *this, LayoutCentred | LayoutMiddle, MuteId,
                                  host.settings().muteImp != 0, false);
    drawTextLine(149, LayoutPixelRow | LayoutCentred, "Fullscreen", 10, FrameFont::Frame);
    drawTextLine(225, LayoutPixelRow | LayoutCentred, "Chain highlights:", 7, FrameFont::Frame);
    drawTextLine(187, LayoutPixelRow | LayoutCentred, "Mute Chortle", 17, FrameFont::Frame);
    // Held for the dialog's whole life so that dragging the sound slider can play it; the
    // destructor gives it back.
    sampleSound = host.soundBank().acquire(SamplePath);
}

GgFrameOptions::~GgFrameOptions() {
    if (host)
        host->soundBank().release(sampleSound);
}

// The control's x includes the dialog's own position, so the dialog's x is taken off before
// converting. An id with no control answers 0.
int GgFrameOptions::volumeAtDot(const int controlId) const {
    const GgControl* const dotControl = findControl(controlId);
    return dotControl ? volumeFromDot(dotControl->x - x) : 0;
}

// Volumes and highlights change the settings in memory here and reach storage when apply() saves
// them. Each volume is also passed to the sound system at once, so the player hears it while
// dragging.
void GgFrameOptions::onControl(const int notification, const int controlId) {
    if (controlId == MusicDotId && notification == SliderDragged) {
        host->settings().musicVolume = volumeAtDot(MusicDotId);
        setMusicVolumeLevel(host->settings().musicVolume);
    } else if (controlId == SoundDotId && notification == SliderDragged) {
        host->settings().soundVolume = volumeAtDot(SoundDotId);
        setSoundVolumeLevel(host->settings().soundVolume);
        // A drag sends many notifications; starting the sample just when it is silent keeps copies
        // from piling up.
        if (!host->soundBank().isPlaying(sampleSound))
            host->soundBank().play(sampleSound);
    } else if (controlId == GgC3SateButton::Id && notification == ButtonClicked) {
        if (const auto* const highlights = dynamic_cast<const GgC3SateButton*>(findControl(controlId)))
            host->settings().chainHighlights = static_cast<uint8_t>(highlights->state());
    } else if (controlId == ApplyId && notification == ButtonClicked) {
        apply();
        copyFrameToScreen();
        playSound(UiSound::Fade);
        requestClose();
    }
}

void GgFrameOptions::apply() {
    // The ticks as the player sees them, whatever the presses and releases did.
    const uint8_t fullScreen = fullScreenBox->checked ? 1 : 0;
    // The display call is a toggle, so it must run just when the box differs from the stored mode.
    // Without a display the stored mode stays as it was.
    if (fullScreen != host->settings().fullScreen && host->display()) {
        host->display()->toggleFullScreen();
        if (AppState* const screen = host->currentScreen())
            screen->onDisplayReset();
        // A refused switch keeps the mode the window is in.
        host->settings().fullScreen = host->display()->fullScreen;
    }
    // Saving comes last, after the full-screen setting has been read back from the display, so the
    // mode really reached is what gets stored.
    host->settings().muteImp = muteBox->checked ? 1 : 0;
    host->saveSettings();
}

// False is answered just when the routing says Close. Escape does the same work as the APPLY
// button, so leaving that way keeps the changes too.
bool GgFrameOptions::handleEvent(const Event& event) {
    const Routed routed = routeToControls(event);
    if (routed == Routed::Close)
        return false;
    // A key that a control has taken is not used again here, and the fading test keeps a second
    // Escape from applying twice while the dialog closes.
    if (routed == Routed::Free && event.type == KeyDown && event.key.key == EscapeKey && !isFading()) {
        apply();
        playSound(UiSound::Fade);
        playSound(UiSound::Click);
        copyFrameToScreen();
        requestClose();
    }
    return true;
}

// An index outside the table answers a row with id 0, null texts and no picture, so callers must
// test the picture before drawing. The texts point at string literals and need no freeing.
TrophyRow makeTrophyRow(const int row) {
    TrophyRow made;
    if (row < 0 || row >= TrophyRowCount)
        return made;
    const TrophyRowData& data = TrophyTable[row];
    made.id = data.id;
    made.name = data.name;
    made.line1 = data.line1;
    made.line2 = data.line2;
    made.picture = std::make_unique<Image>(data.picture);
    made.sx = data.sx;
    made.sy = data.sy;
    made.w = data.w;
    made.h = data.h;
    return made;
}

GgFrameTrophy::GgFrameTrophy(ScreenHost& host, const int trophyRow)
    : GgFrame(host, 130, 4, 5, "A new TROPHY!!!") {
    assert(trophyRow >= 0 && trophyRow < TrophyRowCount);
    // Where asserts are compiled out, a bad row is still pulled into the table: -1 becomes 0 and
    // 10 becomes 9.
    const int k = std::clamp(trophyRow, 0, TrophyRowCount - 1);
    // All the rows are loaded, not just the new one, because drawShelf draws the trophies already
    // owned from them.
    for (int i = 0; i < TrophyRowCount; ++i)
        rows[static_cast<size_t>(i)] = makeTrophyRow(i);
    playSound(UiSound::Fade);
    drawShelf();
    Surface* const surface = frameSurface();
    Stream stream;
    openStream(stream, "data\\fonts\\score_font.png", true);
    // If the font does not load or the frame has no surface, the heading is left out and the rest
    // of the dialog is still built.
    if (const std::unique_ptr<Font> scoreFont = Font::load(stream); scoreFont && surface)
        scoreFont->drawFormattedCentred(*surface, 260, "%s", "Congratulations!!!");
    const TrophyRow& shown = rows[static_cast<size_t>(k)];
    drawTextCentredAt(*this, 305, shown.name);
    drawTextCentredAt(*this, 340, shown.line1, FrameFont::Grey);
    drawTextCentredAt(*this, 355, shown.line2, FrameFont::Grey);
    // The new trophy is a control of its own, placed where its picture belongs on the shelf.
    addNew<GgCTrophy>(*this, *shown.picture, placeX(shown), placeY(shown));
    addTextButton(*this, 1, "OK!", 0, -20, LayoutCentred | LayoutBottom, OkId);
    drawTextCentredAt(*this, 437, "You can view trophies in your study.", FrameFont::Grey);
    // Set after drawShelf has run, so a trophy earned for the first time is not also painted into
    // the background beneath its control.
    if (Profile* const profile = host.settings().current())
        profile->trophies[k] = 1;
}

// Paints the shelf and the trophies owned so far onto the frame's surface; rows must already be
// loaded.
void GgFrameTrophy::drawShelf() {
    Surface* const surface = frameSurface();
    if (!surface)
        return;
    const Image shelf("data\\navscreen\\pview.bmp");
    // Source column 374 lands on 199 and source row 0 on 155, which are the shifts in placeX and
    // placeY (-175 and +155). Moving the shelf means changing those too. Row 0, at (397, 47), is
    // drawn at (222, 202).
    blitRegion(shelf.surface, *surface, 374, 0, 408, 98, 199, 155);
    blitRegion(frameSide(3), *surface, 18, 0, 8, 48, 199, 198);
    if (Surface* const corner = frameCorner(0))
        blitAt(*corner, *surface, 181, 121);
    // A two-pixel black line along the shelf's lower edge, since the copied picture ends at row
    // 252 (155 + 98 - 1).
    Rect line = makeRect(199, 252, 408, 2);
    surface->fillRect(&line, surface->format.mapRgba(0, 0, 0, 255));
    const Profile* const profile = host->settings().current();
    // With no current profile the loop does not run and the shelf stays empty.
    for (int i = 0; profile && i < TrophyRowCount; ++i) {
        const TrophyRow& row = rows[static_cast<size_t>(i)];
        if (profile->trophies[i] && row.picture && row.picture->surface)
            blitAt(*row.picture->surface, *surface, placeX(row), placeY(row));
    }
}

void GgFrameTrophy::onControl(const int notification, const int controlId) {
    if (controlId == OkId && notification == ButtonClicked)
        fadeAndClose(*this);
}

GgFrameMute::GgFrameMute(ScreenHost& host) : GgFrame(host, -1, 3, 6, "Am I distracting ?") {
    playSound(UiSound::Fade);
    blitPictureAt(*this, "data\\frame\\cho_head.bmp", "data\\frame\\cho_head_a.bmp", 187, 200);
    drawTextAt(*this, 287, 221, "I hope that my squeaky voice didn't");
    drawTextAt(*this, 287, 247, "distract you during the game...");
    drawTextAt(*this, 249, 301, "Should I be quiet from now on ?");
    addTextButton(*this, 3, "No! Not at all !", -10, -30, LayoutRightEdge | LayoutBottom, NoId);
    addTextButton(*this, 3, "Yes... be quiet...", 10, -30, LayoutLeft | LayoutBottom, YesId);
    drawTextAt(*this, 191, 403, "( you can always change this in the options )", FrameFont::Grey);
}

// Both answers close the dialog, but just Yes changes and saves the setting; No leaves it as it
// was.
void GgFrameMute::onControl(const int notification, const int controlId) {
    if (notification != ButtonClicked || (controlId != NoId && controlId != YesId))
        return;
    fadeAndClose(*this);
    if (controlId == YesId) {
        host->settings().muteImp = 1;
        host->saveSettings();
    }
}

// The notice is checked before its trophyIndex is used, because GgFrameTrophy's constructor
// expects a row inside the table.
std::unique_ptr<ModalFrame> createNoticeFrame(ScreenHost& host, const PendingNotice& notice) {
    if (notice.kind != NoticeKind::TrophyEarned || !noticeIsShowable(notice))
        return nullptr;
    return std::make_unique<GgFrameTrophy>(host, notice.trophyIndex);
}
