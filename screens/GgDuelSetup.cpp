/*
 * Lets the player edit a working copy of the duel settings, which goes to the profile and to the
 * duel. The constructor paints the fixed parts once and saves the background of the changeable
 * areas before their contents are first drawn. From then on input changes a setting or a button
 * state and marks its group or row dirty; draw() repaints from those marks and leaves them
 * standing, and present() turns them into rectangles and clears them. Buttons are armed on press
 * and act on release inside their area. Leaving goes through handOver(), which may destroy the
 * screen, and the destructor stores the choices.
 */
#include "screens/GgDuelSetup.h"

#include "app/ScreenHost.h"
#include "dialogs/GgDuelDialogs.h"
#include "dialogs/GgGameDialogs.h"
#include "engine/Effects.h"
#include "engine/PairPaws.h"
#include "engine/Random.h"
#include "engine/Sound.h"
#include "engine/SoundManager.h"
#include "engine/Window.h"
#include "rules/DuelSetupRules.h"
#include "rules/Settings.h"
#include "screens/CursorSweep.h"
#include "screens/DuelSetupLayout.h"
#include "screens/DuelSetupPaint.h"
#include "ui/GgControl.h"
#include "ui/GgFrame.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>

using namespace duelsetup;

namespace {

constexpr uint8_t EscapeKey = 27;
constexpr int FadeMs = 500;
constexpr float ThumbnailScale = 0.65f;
constexpr const char* Music = "data\\music\\duel_setup_loop.ogg";

// The magic points and counts the step buttons of a line change, in the order of MagicSteps.
struct StepTarget {
    // Points into the screen's own setup, so a step changes the setting itself.
    int32_t* value;
    bool up;
    bool magic;
};

// The returned image is never null, but its surface may be, so callers have to test the surface
// before using it.
std::unique_ptr<Image> savedArea(Surface& screen, const Rect& box) {
    auto saved = std::make_unique<Image>(box.w, box.h, false);
    if (saved->surface)
        saveUnder(screen, box.x, box.y, *saved->surface);
    return saved;
}

// A copy one pixel wider, the extra column transparent black, so the scaled picture's right edge fades
// as its left one does.
std::unique_ptr<Image> widenedByOne(Surface& picture) {
    auto wide = std::make_unique<Image>(picture.w + 1, picture.h, true);
    if (!wide->surface)
        return wide;
    const PixelFormat& to = wide->surface->format;
    const PixelFormat& from = picture.format;
    // Raw bytes can be copied only between identical 32-bit layouts, and that carries the alpha
    // over unchanged; any other pairing goes through a blit that can convert.
    if (from.bytesPerPixel != 4 || to.bytesPerPixel != 4 || from.rMask != to.rMask ||
        from.gMask != to.gMask || from.bMask != to.bMask || from.aMask != to.aMask) {
        blitAt(picture, *wide->surface, 0, 0);
        return wide;
    }
    // Copied row by row because the rows differ in length: a picture 100 pixels wide gives 400
    // bytes to a row of at least 404.
    for (int y = 0; y < picture.h; ++y)
        std::memcpy(wide->surface->row(y), picture.row(y), static_cast<size_t>(picture.w) * 4);
    return wide;
}

// Draws the label into the button's own surface, at a place counted from the button's corner, so
// the label image can be dropped on return.
std::unique_ptr<Image> labelledButton(const char* label, const int x, const int y) {
    auto button =
        std::make_unique<Image>("data\\navscreen\\but_main_map.bmp", "data\\navscreen\\but_alpha.bmp");
    const Image text(label);
    if (button->surface)
        drawPicture(&text, *button->surface, x, y);
    return button;
}

// One row taller than the box, because the empty box is drawn a pixel lower than the ticked one
// and an exchange has to cover both.
std::unique_ptr<Image> blankLike(const Image& box) {
    const int w = box.surface ? box.surface->w : 0;
    const int h = box.surface ? box.surface->h : 0;
    return std::make_unique<Image>(w, h + 1, false);
}

} // namespace

// The order matters: loadChoices() finds the highest unlocked kind, which sizes the thumbnails,
// and both are in place before the first painting.
GgDuelSetup::GgDuelSetup(ScreenHost& host, FrontEnd& frontEnd) : AppState(host), frontEnd(frontEnd) {
    loadChoices();
    loadThumbnails();
    humanIcon = std::make_unique<Image>("data\\duel\\ic_hum.bmp", "data\\duel\\ic_hum_a.bmp");
    computerIcon = std::make_unique<Image>("data\\duel\\ic_comp.bmp", "data\\duel\\ic_comp_a.bmp");
    paintStaticParts();
    playMusic(Music, false);
    host.fadeTransition(false, FadeMs);
    previousPointer = mousePosition;
    // Room for the cursor sweep, the groups, the component rows, the totals row and the overlays,
    // which is the most present() can add.
    rects.resize(static_cast<size_t>(ScreenHost::MaxOverlayRects) + 1 + GroupCount + DuelRowCount + 1);
    Profile* const profile = host.currentProfile();
    // Bit 0 records that this profile has seen the introduction; it is set at once, so the dialog
    // opens on the first visit only.
    if (profile && !(profile->duelIntroShown & 1)) {
        modalFrame = std::make_unique<GgFameDuelIntro>(host);
        profile->duelIntroShown |= 1;
    }
}

// Leaving by Escape or the menu button stores nothing beforehand, so this is where those choices
// reach the profile.
GgDuelSetup::~GgDuelSetup() {
    writeBack();
}

void GgDuelSetup::loadChoices() {
    const Profile* const profile = host.currentProfile();
    // Without a profile the screen starts from a default setup and the kinds unlocked at
    // difficulty, stage and level 1.
    const DuelSetup stored = profile ? profile->duelSetup : makeDuelSetup(false);
    highestUnlocked = profile ? highestUnlockedKind(profile->difficulty, profile->stage, profile->level)
                              : highestUnlockedKind(1, 1, 1);
    // The loader keeps each field in its range; what a range cannot catch is mended here.
    setup = sanitisedDuelSetup(stored, highestUnlocked);
    // The live switch is kept apart from setup.pairPawsOn, and a stored "on" becomes "off" here
    // while PairPaws is unavailable.
    pairPawsOn = setup.pairPawsOn && isPairPawsAvailable() ? 1 : 0;
    rowDirty.fill(0);
    arrowHover.fill(0);
}

void GgDuelSetup::loadThumbnails() {
    // Indexed directly by kind, from 0 to highestUnlocked inclusive. A kind whose picture fails to
    // load keeps an entry without a picture.
    thumbnails.resize(static_cast<size_t>(highestUnlocked) + 1);
    for (int32_t kind = 0; kind <= highestUnlocked; ++kind) {
        const Image picture(std::string(duelComponentPicture(kind)).c_str(),
                            std::string(duelComponentMask(kind)).c_str());
        if (!picture.surface || picture.surface->w <= 0)
            continue;
        const std::unique_ptr<Image> wide = widenedByOne(*picture.surface);
        if (!wide->surface)
            continue;
        Thumbnail& thumbnail = thumbnails[static_cast<size_t>(kind)];
        if (SurfacePtr scaled = scaleSurface(*wide->surface, ThumbnailScale, ThumbnailScale)) {
            // Offsets from a centre point to the top left corner: a width of 41 gives -20. They
            // have to be read before release(), which leaves scaled empty.
            thumbnail.dx = -scaled->w / 2;
            thumbnail.dy = -scaled->h / 2;
            thumbnail.picture = std::make_unique<Image>(scaled.release());
        }
    }
}

void GgDuelSetup::paintStaticParts() {
    Surface* const screen = screenSurface();
    if (!screen)
        return;
    const Font* const font = host.uiFont();
    paintSetupBackdrop(*screen);
    const Image scroll("data\\duel\\setup_scroll.bmp");
    drawPicture(&scroll, *screen, 53, 9);
    drawFrameBox(*screen, 4, 7, -10, 35, font, "Player Settings", 10, 1);
    // Goes between two passes of the same frame box, so whatever the second pass draws lies over
    // the halves.
    paintPlayerHalves(*screen);
    drawFrameBox(*screen, 4, 7, -10, 35, font, "Player Settings", 10, 2);
    drawFrameBox(*screen, 4, 2, 375, -30, font, "Pairpaws", 80, 0);
    drawFrameBox(*screen, 4, 2, 375, 230, font, "Other Options", 25, 0);
    const Image logo("data\\duel\\pp_logo.bmp");
    const Image blurb("data\\duel\\pp_text.bmp");
    drawPicture(&logo, *screen, 441, 61);
    drawPicture(&blurb, *screen, 449, 207);
    paintButtonShadows(*screen);
    paintButtonHolders(*screen);
    // Taken after the shadows and holders but before the buttons, so the saved area holds the
    // background without any button on it.
    bottomSave = savedArea(*screen, BottomBox);
    rulesButton = labelledButton("data\\duel\\rules.bmp", 35, 8);
    playButton = labelledButton("data\\duel\\play.bmp", 36, 7);
    menuButton = labelledButton("data\\navscreen\\but_menu.bmp", 38, 8);
    drawBottomButtons(false);
    paintPanelTexts(*screen);
    paintCheckBoxes(*screen);
    paintOptionTexts(*screen);
}

void GgDuelSetup::paintPanelTexts(Surface& screen) {
    const Image white("data\\duel\\white.bmp", "data\\duel\\white_a.bmp");
    const Image black("data\\duel\\black.bmp", "data\\duel\\black_a.bmp");
    drawPicture(&white, screen, 90, 118);
    drawPicture(&black, screen, 256, 118);
    // Without a user interface font both recoloured fonts stay null and their texts are left out.
    // paintOptionTexts() uses greyFont too, so this function has to run first.
    if (const Font* const font = host.uiFont()) {
        greyFont = font->recoloured(190, 190, 190);
        blackFont = font->recoloured(0, 0, 0);
    }
    if (greyFont) {
        greyFont->drawText(screen, 93, 190, "Computer Intelligence:");
        greyFont->drawText(screen, 110, 260, "Initial Magic Points:");
    }
    paintValueBoxes(screen);
    paintStepButtons(screen);
    if (greyFont) {
        greyFont->drawText(screen, 93, 317, "Components to collect:");
        greyFont->drawText(screen, 171, 550, "- total -");
    }
    kindArrow = std::make_unique<Image>("data\\duel\\arrow.png");
    // Saved once the fixed labels and value boxes are down and before the first values, so that no
    // number is part of the saved background.
    panelSave = savedArea(screen, PanelBox);
    drawPlayerSettings(false);
    drawMagicPoints(false);
    // Row DuelRowCount, one past the last component row, is the totals row.
    for (int row = 0; row <= DuelRowCount; ++row)
        drawComponentRow(row, false);
}

void GgDuelSetup::paintCheckBoxes(Surface& screen) {
    const Image empty("data\\frame\\gui_checkbox_false.bmp", "data\\frame\\gui_checkbox_false_a.bmp");
    const Image ticked("data\\frame\\gui_checkbox_true.bmp", "data\\frame\\gui_checkbox_true_a.bmp");
    pairPawsBoxAlternate = blankLike(empty);
    sixthBoxAlternate = blankLike(empty);
    boxW = empty.surface ? empty.surface->w : 0;
    boxH = empty.surface ? empty.surface->h : 0;
    for (const auto& [alternate, x, y] : {std::tuple{pairPawsBoxAlternate.get(), PairPawsBoxX, PairPawsBoxY},
                                          std::tuple{sixthBoxAlternate.get(), SixthBoxX, SixthBoxY}}) {
        if (alternate->surface) {
            // Has to come before the empty box is drawn, or the ticked picture would lie over an
            // empty box instead of the bare background.
            saveUnder(screen, x, y, *alternate->surface);
            drawPicture(&ticked, *alternate->surface, 0, 0);
        }
        // With boxes 20 pixels high the saved area has 21 rows: the ticked picture takes rows 0 to
        // 19 and the empty one rows 1 to 20.
        drawPicture(&empty, screen, x, y + 1);
    }
}

void GgDuelSetup::paintOptionTexts(Surface& screen) {
    const Font* const font = host.uiFont();
    if (font) {
        font->drawText(screen, 546, 78, "Enable PairPaws");
        font->drawText(screen, 488, 335, "Enable 6'th component");
    }
    if (isPairPawsAvailable()) {
        const std::unique_ptr<Font> green = font ? font->recoloured(100, 255, 150) : nullptr;
        if (greyFont)
            greyFont->drawText(screen, 486, 117, "PP Status:");
        if (green)
            green->drawText(screen, 599, 117, "Available!");
    } else {
        if (greyFont)
            greyFont->drawText(screen, 466, 117, "PP Status:");
        if (font)
            font->drawText(screen, 579, 117, "Unavailable...");
    }
    infoSave = savedArea(screen, InfoBox);
    drawPairPawsButton(false);
    randomStatsSave = savedArea(screen, RandomStatsBox);
    drawRandomAndStatsButtons(false);
    const Image slider("data\\frame\\gui_slider.bmp", "data\\frame\\gui_slider_a.bmp");
    drawPicture(&slider, screen, 470, 400);
    speedSave = savedArea(screen, SpeedBox);
    knob = std::make_unique<Image>("data\\frame\\gui_dot.bmp", "data\\frame\\gui_dot_a.bmp");
    knobDragging = std::make_unique<Image>("data\\frame\\gui_dot_action.bmp", "data\\frame\\gui_dot_a.bmp");
    drawMoveSpeed(false);
    if (greyFont)
        greyFont->drawText(screen, 197, 122, "vs.");
    // Both boxes were painted empty, so one exchange shows the tick and keeps the empty look for
    // the next toggle. From here on an exchange goes with a change of the setting.
    if (pairPawsOn && pairPawsBoxAlternate->surface)
        exchangeArea(screen, *pairPawsBoxAlternate->surface, PairPawsBoxX, PairPawsBoxY);
    if (sixthRowOn(setup) && sixthBoxAlternate->surface)
        exchangeArea(screen, *sixthBoxAlternate->surface, SixthBoxX, SixthBoxY);
}

int32_t GgDuelSetup::nextFreeComponent(const int32_t kind) const {
    return nextFreeKind(setup, kind, highestUnlocked);
}

int32_t GgDuelSetup::previousFreeComponent(const int32_t kind) const {
    return previousFreeKind(setup, kind, highestUnlocked);
}

bool GgDuelSetup::update(const float timeStep) {
    (void)updateModalFrame(*this, timeStep);
    return true;
}

bool GgDuelSetup::handleEvent(const Event& event) {
    switch (event.type) {
    case KeyDown:
        // If the hand-over succeeds, this object is gone; the way out of the function therefore
        // reads no member.
        if (event.key.key == EscapeKey)
            (void)handOver({Successor::Menu, {}, 0});
        break;
    case MouseButtonDown:
        press(pointerAt(event));
        break;
    case MouseMotion:
        motion(pointerAt(event));
        break;
    case MouseButtonUp:
        (void)release(pointerAt(event));
        break;
    default:
        break;
    }
    return true;
}

// A level button works only while its player is the computer; the other buttons are always
// enabled.
bool GgDuelSetup::enabled(const Button button) const {
    if (button == WhiteLevel)
        return setup.whiteKind == static_cast<int32_t>(PlayerKind::Computer);
    if (button == BlackLevel)
        return setup.blackKind == static_cast<int32_t>(PlayerKind::Computer);
    return true;
}

// The sixth row is toggled after the steps and arrows are handled, so a press that turns it on
// cannot also change a value in it.
void GgDuelSetup::press(const Point at) {
    armButtons(at);
    stepValues(at);
    changeKinds();
    if (PairPawsBoxArea.holds(at))
        togglePairPaws();
    if (SixthBoxArea.holds(at))
        toggleSixth();
    if (knobArea(setup.moveSpeedIndex).holds(at)) {
        dragging = 1;
        dirty[SpeedGroup] = 1;
    }
}

void GgDuelSetup::armButtons(const Point at) {
    // Indexed by Button, so the entries must follow the order of that enum; a missing last entry
    // would silently become group 0.
    constexpr std::array<Group, ButtonCount> GroupOf = {
        RandomStatsGroup, RandomStatsGroup, InfoGroup,    BottomGroup,  BottomGroup,
        BottomGroup,      PlayersGroup,     PlayersGroup, PlayersGroup, PlayersGroup};
    for (int b = 0; b < ButtonCount; ++b) {
        const auto button = static_cast<Button>(b);
        // A button that is already armed is passed over, so it does not click twice before its
        // release.
        if (pressed[b] || !enabled(button) || !ButtonAreas[static_cast<size_t>(b)].holds(at))
            continue;
        pressed[b] = 1;
        host.soundBank().play(host.soundBank().click);
        dirty[GroupOf[static_cast<size_t>(b)]] = 1;
    }
}

void GgDuelSetup::stepValues(const Point at) {
    const auto step = [this](const StepTarget& target, uint8_t& marked) {
        const int32_t before = *target.value;
        if (target.magic)
            *target.value = target.up ? magicStepUp(before) : magicStepDown(before);
        else
            *target.value = target.up ? countStepUp(before) : countStepDown(before);
        // At the end of a range the step returns the value unchanged, and the error sound tells
        // the player so; the area is marked for repainting either way.
        host.soundBank().play(*target.value != before ? host.soundBank().tick : host.soundBank().error);
        marked = 1;
    };
    // The order has to match MagicSteps: white down, white up, black down, black up. The counts
    // below follow the same order for rowStep().
    const std::array<StepTarget, 4> magic = {{{&setup.whiteMagicPoints, false, true},
                                              {&setup.whiteMagicPoints, true, true},
                                              {&setup.blackMagicPoints, false, true},
                                              {&setup.blackMagicPoints, true, true}}};
    for (size_t i = 0; i < magic.size(); ++i)
        if (MagicSteps[i].holds(at))
            step(magic[i], dirty[MagicGroup]);
    for (int row = 0; row < activeDuelRows(setup); ++row) {
        const std::array<StepTarget, 4> counts = {{{&setup.whiteCounts[row], false, false},
                                                   {&setup.whiteCounts[row], true, false},
                                                   {&setup.blackCounts[row], false, false},
                                                   {&setup.blackCounts[row], true, false}}};
        for (size_t i = 0; i < counts.size(); ++i)
            if (rowStep(static_cast<int>(i), row).holds(at))
                step(counts[i], rowDirty[static_cast<size_t>(row)]);
    }
}

// Takes no point: it goes by arrowHover, which motion() last set, so the arrow that acts is the
// one the last mouse movement found. -1 means the previous kind, 1 the next.
void GgDuelSetup::changeKinds() {
    const bool free = freeKindExists(sixthRowOn(setup), highestUnlocked);
    for (int row = 0; row < activeDuelRows(setup); ++row) {
        const int32_t hover = arrowHover[static_cast<size_t>(row)];
        if (hover == 0)
            continue;
        int32_t& kind = setup.componentKinds[row];
        kind = hover < 0 ? previousFreeComponent(kind) : nextFreeComponent(kind);
        host.soundBank().play(free ? host.soundBank().tick : host.soundBank().error);
        rowDirty[static_cast<size_t>(row)] = 1;
    }
}

void GgDuelSetup::togglePairPaws() {
    if (!isPairPawsAvailable() || !pairPawsBoxAlternate || !pairPawsBoxAlternate->surface) {
        host.soundBank().play(host.soundBank().error);
        return;
    }
    // Swapping the pixels is its own inverse, so the same call ticks and clears the box, and the
    // stored picture always holds the other look.
    if (Surface* const screen = screenSurface())
        exchangeArea(*screen, *pairPawsBoxAlternate->surface, PairPawsBoxX, PairPawsBoxY);
    pairPawsOn = pairPawsOn ? 0 : 1;
    dirty[PairPawsBoxGroup] = 1;
    host.soundBank().play(host.soundBank().tick);
}

void GgDuelSetup::toggleSixth() {
    if (!toggleSixthRow(setup, highestUnlocked)) {
        host.soundBank().play(host.soundBank().error);
        return;
    }
    Surface* const screen = screenSurface();
    if (screen && sixthBoxAlternate && sixthBoxAlternate->surface)
        exchangeArea(*screen, *sixthBoxAlternate->surface, SixthBoxX, SixthBoxY);
    // Shown with the frame's present, under the cursor that is over it.
    dirty[SixthBoxGroup] = 1;
    // Forgets a hover from before the toggle, so the row does not start with an arrow that counts
    // as pointed at; motion() sets it again on the next movement.
    arrowHover[SixthDuelRow] = 0;
    rowDirty[SixthDuelRow] = 1;
    host.soundBank().play(host.soundBank().tick);
}

void GgDuelSetup::motion(const Point at) {
    // Only x counts while dragging, so the pointer may slip above or below the slider. The tick
    // sounds when the index changes, not on every movement.
    if (dragging) {
        const int32_t speed = speedAt(at.x);
        if (speed != setup.moveSpeedIndex) {
            setup.moveSpeedIndex = speed;
            dirty[SpeedGroup] = 1;
            host.soundBank().play(host.soundBank().tick);
        }
    }
    // Runs over all rows, not just the active ones, so a sixth row that is switched off has its
    // hover reset to 0.
    for (int row = 0; row < DuelRowCount; ++row) {
        int32_t hover = 0;
        if (row < activeDuelRows(setup))
            hover = previousKindArrow(row).holds(at) ? -1 : (nextKindArrow(row).holds(at) ? 1 : 0);
        if (hover != arrowHover[static_cast<size_t>(row)]) {
            arrowHover[static_cast<size_t>(row)] = hover;
            rowDirty[static_cast<size_t>(row)] = 1;
        }
    }
}

// Returns true only when another screen has taken over and this object is gone. The first three
// buttons disarm themselves one by one; the rest stay armed until disarmAll().
bool GgDuelSetup::release(const Point at) {
    if (dragging) {
        dragging = 0;
        dirty[SpeedGroup] = 1;
    }
    const auto releasedIn = [this, at](const Button button) {
        return pressed[button] && ButtonAreas[static_cast<size_t>(button)].holds(at);
    };
    if (disarm(RandomKinds, RandomStatsGroup, at)) {
        randomiseKinds(setup, highestUnlocked, gameRand);
        markRowsDirty();
    }
    if (disarm(Stats, RandomStatsGroup, at)) {
        // Painted and presented before the dialog opens, because draw() paints nothing but the
        // dialog while one is up and the button would stay pressed behind it.
        drawRandomAndStatsButtons(true);
        presentRects(1, &RandomStatsBox);
        openDialog(std::make_unique<GgFrameDuelStats>(host));
    }
    if (disarm(PairPawsInfo, InfoGroup, at)) {
        drawPairPawsButton(true);
        // The base class's version is called on purpose: this screen's own present() would use up
        // the dirty marks.
        AppState::present();
        openDialog(std::make_unique<GgFramePairPaws>(host));
    }
    if (releasedIn(Rules)) {
        disarmAll();
        drawBottomButtons(true);
        AppState::present();
        openDialog(std::make_unique<GgFrameDuelHelp>(host));
        return false;
    }
    if (releasedIn(Play)) {
        disarmAll();
        // Stored before the hand-over, since the destructor's own write may come only after the
        // duel has been built, too late for anything that reads the profile while building.
        writeBack();
        // Gone: nothing of this screen may be touched any more.
        if (handOver(SuccessorRequest::duelOf(duelConfigOf(setup, pairPawsOn != 0))))
            return true;
        return false;
    }
    if (releasedIn(Menu)) {
        disarmAll();
        if (handOver({Successor::Menu, {}, 0}))
            return true;
        return false;
    }
    // Has to come before disarmAll(), which clears the pressed states it reads.
    releasePlayerButtons(at);
    disarmAll();
    return false;
}

// Tells whether the button was armed and let go inside its area. Letting go outside still disarms
// and repaints it, but returns false, so nothing is triggered.
bool GgDuelSetup::disarm(const Button button, const Group group, const Point at) {
    if (!pressed[button])
        return false;
    pressed[button] = 0;
    dirty[group] = 1;
    return ButtonAreas[static_cast<size_t>(button)].holds(at);
}

// Changes the settings without marking anything; the marks come from disarmAll(), which finds
// these buttons still pressed.
void GgDuelSetup::releasePlayerButtons(const Point at) {
    const auto inside = [this, at](const Button button) {
        return pressed[button] && ButtonAreas[static_cast<size_t>(button)].holds(at);
    };
    if (inside(WhiteKind))
        setup.whiteKind = 1 - setup.whiteKind;
    if (inside(BlackKind))
        setup.blackKind = 1 - setup.blackKind;
    if (inside(WhiteLevel) && enabled(WhiteLevel))
        setup.whiteIntelligence = 1 - setup.whiteIntelligence;
    if (inside(BlackLevel) && enabled(BlackLevel))
        setup.blackIntelligence = 1 - setup.blackIntelligence;
}

// Marks the groups first and clears the states last, since the marks depend on them. The random,
// statistics and information buttons are missing here because disarm() handles them.
void GgDuelSetup::disarmAll() {
    for (const Button button : {Rules, Play, Menu})
        if (pressed[button])
            dirty[BottomGroup] = 1;
    for (const Button button : {WhiteKind, BlackKind, WhiteLevel, BlackLevel})
        if (pressed[button])
            dirty[PlayersGroup] = 1;
    for (const Button button : {Rules, Play, Menu, WhiteKind, BlackKind, WhiteLevel, BlackLevel})
        pressed[button] = 0;
}

void GgDuelSetup::cancelInput() {
    if (dragging) {
        dragging = 0;
        dirty[SpeedGroup] = 1;
    }
    // The point (-1, -1) lies off the screen, so the buttons come up without acting, and the
    // results can be ignored.
    for (const Button button : {RandomKinds, Stats})
        (void)disarm(button, RandomStatsGroup, {-1, -1});
    (void)disarm(PairPawsInfo, InfoGroup, {-1, -1});
    disarmAll();
}

void GgDuelSetup::markRowsDirty() {
    for (int row = 0; row < activeDuelRows(setup); ++row)
        rowDirty[static_cast<size_t>(row)] = 1;
}

void GgDuelSetup::openDialog(std::unique_ptr<ModalFrame> dialog) {
    modalFrame = std::move(dialog);
}

bool GgDuelSetup::handOver(const SuccessorRequest& request) {
    Surface* const screen = screenSurface();
    // The fade darkens the back buffer; a screen that has to stay puts its picture back.
    const std::unique_ptr<Image> shown = screen ? savedArea(*screen, makeRect(0, 0, 800, 600)) : nullptr;
    host.fadeTransition(true, FadeMs);
    // The screen may be destroyed inside changeScreen(), so the host and front end are held in
    // locals, and the lambda copies the request and does not capture this.
    ScreenHost& owner = host;
    FrontEnd& leadsTo = frontEnd;
    if (owner.changeScreen(
            [request, &leadsTo](ScreenHost& next) { return leadsTo.buildSuccessor(next, request); },
            SuccessorOrder::BuildFirst, FirstUpdate::NextPass))
        return true;
    if (screen && shown && shown->surface)
        blitAt(*shown->surface, *screen, 0, 0);
    // Reached only when the screen stays: its picture is back in the buffer, and the music starts
    // again before the fade in.
    playMusic(Music, false);
    host.fadeTransition(false, FadeMs);
    return false;
}

void GgDuelSetup::writeBack() {
    Profile* const profile = host.currentProfile();
    if (!profile)
        return;
    DuelSetup stored = setup;
    // Toggling changes only the separate switch, so setup still has the value from loading and has
    // to be corrected in the copy that is stored.
    stored.pairPawsOn = pairPawsOn;
    profile->duelSetup = stored;
}

void GgDuelSetup::draw() {
    Surface* const screen = screenSurface();
    // The dirty marks stay set while a dialog is open, so changes made before it are painted once
    // it has closed.
    if (modalFrame) {
        modalFrame->draw(screen);
        return;
    }
    if (!screen)
        return;
    // The check-box groups have no repaint here, because the exchange has already changed their
    // pixels; their marks matter only to present().
    if (dirty[BottomGroup])
        drawBottomButtons(true);
    if (dirty[PlayersGroup])
        drawPlayerSettings(true);
    if (dirty[MagicGroup])
        drawMagicPoints(true);
    bool anyRow = false;
    for (int row = 0; row < DuelRowCount; ++row) {
        if (rowDirty[static_cast<size_t>(row)]) {
            drawComponentRow(row, true);
            anyRow = true;
        }
    }
    // The totals depend on the component rows, so a change in any of them repaints the totals too.
    if (anyRow)
        drawComponentRow(DuelRowCount, true);
    if (dirty[SpeedGroup])
        drawMoveSpeed(true);
    if (dirty[InfoGroup])
        drawPairPawsButton(true);
    if (dirty[RandomStatsGroup])
        drawRandomAndStatsButtons(true);
    host.drawOverlaysAndPresent();
}

void GgDuelSetup::present() {
    auto count = static_cast<size_t>(takeCursorSweep(previousPointer, mousePosition, rects[0]));
    // Indexed by Group, so the order must follow that enum. The check boxes are shown one row
    // taller than their picture, to cover both the ticked and the lower empty look.
    const std::array<Rect, GroupCount> boxes = {
        BottomBox,
        PlayersBox,
        MagicBox,
        makeRect(PairPawsBoxX, PairPawsBoxY, boxW, boxH + 1),
        makeRect(SixthBoxX, SixthBoxY, boxW, boxH + 1),
        SpeedBox,
        InfoBox,
        RandomStatsBox,
    };
    bool anyRow = false;
    for (int group = 0; group < GroupCount; ++group) {
        if (!dirty[static_cast<size_t>(group)])
            continue;
        dirty[static_cast<size_t>(group)] = 0;
        rects[count++] = boxes[static_cast<size_t>(group)];
    }
    for (int row = 0; row < DuelRowCount; ++row) {
        if (!rowDirty[static_cast<size_t>(row)])
            continue;
        rowDirty[static_cast<size_t>(row)] = 0;
        rects[count++] = rowBox(row);
        anyRow = true;
    }
    // The totals row is shown in the box it was repainted in.
    if (anyRow)
        rects[count++] = rowBox(DuelRowCount);
    count += static_cast<size_t>(host.collectOverlayRects(rects.data() + count));
    presentRects(static_cast<int>(count), rects.data());
}
