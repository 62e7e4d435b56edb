/*
 * Paints the menu once and afterwards repairs it piece by piece from strips of background saved in
 * the constructor. On each pass update works out the area under the pointer and moves the fades,
 * draw repaints strips and highlights, and present lists the changed rectangles and clears their
 * marks, so the three depend on running in that order. An open dialog stops update and draw before
 * they reach the menu's own parts. Leaving goes through handOver, which builds the next screen
 * while this one still exists and brings the menu back if that fails.
 */
#include "screens/GgMenu.h"
#include "engine/Pointer.h"
#include "engine/Sound.h"

#include "dialogs/GgProfileDialogs.h"
#include "engine/FadingText.h"
#include "engine/Random.h"
#include "engine/SoundManager.h"
#include "engine/Window.h"
#include "rules/Settings.h"
#include "screens/CursorSweep.h"
#include "ui/GgFrame.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr uint8_t EscapeKey = 27;
constexpr int MenuFadeMs = 500;
constexpr int ScreenW = 800;
constexpr const char* WelcomePrefix = "Welcome to Glyph Garden, ";

struct Strip {
    int32_t x, y, w, h;
};
constexpr Strip WelcomeStrip = {54, 6, 692, 20};
constexpr Strip DescriptionStrip = {105, 528, 589, 35};
constexpr Strip ImpHeadBox = {14, 492, 75, 82};
constexpr int32_t NameY = 7;

struct HighlightPlace {
    const char* path;
    int x, y;
};
// The position in this table is cast to a MenuArea in fadeHighlights, so the rows must stay in the
// order of that enum's values.
constexpr std::array<HighlightPlace, GgMenu::HighlightCount> HighlightPlaces = {{
    {"data\\mainmenu\\mb1.bmp", 34, 185},
    {"data\\mainmenu\\mb2.bmp", 34, 259},
    {"data\\mainmenu\\mb3.bmp", 34, 333},
    {"data\\mainmenu\\mb4.bmp", 34, 406},
    {"data\\mainmenu\\mb5.bmp", 646, 48},
    {"data\\mainmenu\\mb6.bmp", 646, 95},
}};

constexpr float SparkleSeconds = 0.1f, SmallButtonSparkleSeconds = 0.2f;

// Copies the screen as it is at this moment, so it has to run after the background is painted and
// before anything is drawn on the strip. Without a screen the image comes back unfilled.
std::unique_ptr<Image> saveStrip(const Strip& strip) {
    auto saved = std::make_unique<Image>(strip.w, strip.h, false);
    Surface* const screen = screenSurface();
    if (screen && saved->surface)
        saveUnder(*screen, strip.x, strip.y, *saved->surface);
    return saved;
}

void restoreStrip(const Image& saved, const Strip& strip) {
    Surface* const screen = screenSurface();
    if (screen && saved.surface)
        blitAt(*saved.surface, *screen, strip.x, strip.y);
}

Rect rectOf(const Strip& strip) {
    return makeRect(strip.x, strip.y, strip.w, strip.h);
}

void paintBackground() {
    Surface* const screen = screenSurface();
    const Image background("data\\mainmenu.bmp");
    if (screen && background.surface)
        blitAt(*background.surface, *screen, 0, 0);
}

// The current profile's name, cut to its 20 bytes.
std::array<char, ProfileNameBytes + 1> currentName(const Settings& settings) {
    // The array is one byte longer than the name and starts zeroed, so a name that fills all 20
    // bytes still ends in a zero; with no profile the result is the empty string.
    std::array<char, ProfileNameBytes + 1> name{};
    if (const Profile* const profile = settings.current())
        std::memcpy(name.data(), profile->name, ProfileNameBytes);
    return name;
}

std::unique_ptr<GgFrame> openOptions(ScreenHost& host, FrontEnd& frontEnd) {
    return frontEnd.buildMenuDialog(host, MenuDialog::Options);
}
std::unique_ptr<GgFrame> openCredits(ScreenHost& host, FrontEnd& frontEnd) {
    return frontEnd.buildMenuDialog(host, MenuDialog::Credits);
}
std::unique_ptr<GgFrame> openProfiles(ScreenHost& host, FrontEnd&) {
    return std::make_unique<GgFrameProfiles>(host);
}

} // namespace

GgMenu::GgMenu(ScreenHost& host, FrontEnd& frontEnd) : AppState(host), frontEnd(frontEnd) {
    frontEnd.setTutorialPending(true);
    if (host.uiFont())
        greenFont = host.uiFont()->recoloured(0, 255, 0);
    paintBackground();
    for (size_t i = 0; i < highlights.size(); ++i)
        highlights[i] =
            std::make_unique<FadeImage>(HighlightPlaces[i].path, HighlightPlaces[i].x, HighlightPlaces[i].y);
    welcomeSave = saveStrip(WelcomeStrip);
    drawWelcomeLine();
    host.fadeTransition(false, MenuFadeMs);
    previousPointer = mousePosition;
    if (host.settings().currentProfile < 0) {
        // Only once the new profile's dialog is gone do the cursors change.
        modalFrame = std::make_unique<GgFrameNewProfiles>(host, nullptr);
        cursorSwapped = 1;
    } else {
        // Recorded here so that nameChanged stays false for a name already on the screen. In the
        // other branch it stays empty, so the name of the first profile made counts as a change
        // and gets drawn and presented.
        shownProfileName = currentName(host.settings());
        host.swapCursors();
        cursorSwapped = 0;
    }
    impHeadPicture = std::make_unique<Image>("data\\frame\\cho_head.bmp", "data\\frame\\cho_head_a.bmp");
    if (impHeadPicture->surface)
        impHead = std::make_unique<FadeImage>(*impHeadPicture->surface);
    descriptionSave = saveStrip(DescriptionStrip);
    hoverSound = host.soundBank().acquire("data\\sounds\\menu_but.ogg");
    playMusic("data\\music\\menu.ogg", false);
    // One slot for the cursor sweep, six for the highlights, one for the imp head and four for the
    // boxes present can add: welcome line, imp head box, description and name. The overlays take
    // the rest, so a new rectangle in present needs a slot here.
    rects.resize(static_cast<size_t>(ScreenHost::MaxOverlayRects) + 1 + HighlightCount + 1 + 4);
}

GgMenu::~GgMenu() {
    host.clearSparkles();
    host.soundBank().release(hoverSound);
}

// Starts from the saved strip, so repeated calls do not pile text on text. It also records the
// name's place and builds the green copy that fadeHighlights shows while Profiles is hovered.
void GgMenu::drawWelcomeLine() {
    Surface* const screen = screenSurface();
    restoreStrip(*welcomeSave, WelcomeStrip);
    const Font* const font = host.uiFont();
    if (!screen || !font)
        return;
    if (host.settings().currentProfile < 0) {
        font->drawTextCentred(*screen, NameY, "No profile created yet.");
        greenName.reset();
        return;
    }
    const std::unique_ptr<Font> gold = font->recoloured(244, 206, 131);
    const std::array<char, ProfileNameBytes + 1> name = currentName(host.settings());
    char line[96];
    std::snprintf(line, sizeof line, "Welcome to Glyph Garden, %s.", name.data());
    // Centred by the whole line, its period too, though only the greeting and the name are drawn.
    const int left = ScreenW / 2 - font->textWidth(line) / 2;
    font->drawText(*screen, left, NameY, WelcomePrefix);
    nameX = left + font->textWidth(WelcomePrefix);
    (gold ? gold.get() : font)->drawText(*screen, nameX, NameY, name.data());
    nameW = font->textWidth(name.data());
    nameH = font->height;
    greenName = std::make_unique<Image>(nameW, nameH, false);
    if (!greenName->surface)
        return;
    // Taken after the gold name is drawn, so the copy holds background and name together; green
    // goes over the gold, and one blit then recolours the name in place.
    saveUnder(*screen, nameX, NameY, *greenName->surface);
    if (greenFont)
        greenFont->drawText(*greenName->surface, 0, 0, name.data());
}

// Compares at most 20 bytes, because the name need not be terminated when it fills its field.
// Having no profile counts as no change.
bool GgMenu::nameChanged() const {
    const Profile* const profile = host.settings().current();
    return profile && std::strncmp(profile->name, shownProfileName.data(), ProfileNameBytes) != 0;
}

// Uses the box and area left by the previous pass, since update calls it before it resets them. It
// also runs while a dialog is open, with the last box found. Both sides of the box must be above
// zero because they are divisors.
void GgMenu::spawnSparkle(const float timeStep) {
    sparkleTimer -= timeStep;
    if (sparkleTimer > 0.0f)
        return;
    // One draw after another: x, y, then the drift on each axis.
    const int32_t x = sparkleBox.x + gameRand() % sparkleBox.w;
    const int32_t y = sparkleBox.y + gameRand() % sparkleBox.h;
    // A non-negative draw gives a drift from -5 to 4: a remainder of 0 becomes -5 and 9 becomes 4.
    const int32_t dx = gameRand() % 10 - 5;
    const int32_t dy = gameRand() % 10 - 5;
    // Born on the screen even when the pointer hugs its left or top edge.
    host.spawnSparkle(std::max(x, 0), std::max(y, 0), dx, dy, 1.0f);
    const bool smallButton = hoveredArea == MenuArea::Profiles || hoveredArea == MenuArea::Credits;
    sparkleTimer = smallButton ? SmallButtonSparkleSeconds : SparkleSeconds;
}

void GgMenu::soundOnEntry(const MenuArea area) {
    if (lastSounded == area)
        return;
    host.soundBank().play(hoverSound);
    lastSounded = area;
}

void GgMenu::fadeHighlights(const float timeStep) {
    const MenuArea area = hoveredMenuArea(mousePosition.x, mousePosition.y);
    for (size_t i = 0; i < highlights.size(); ++i) {
        const auto button = static_cast<MenuArea>(i);
        const bool lit = area == button;
        highlights[i]->update(timeStep, lit);
        if (!lit)
            continue;
        soundOnEntry(button);
        sparkleBox = menuSparkleBox(button, mousePosition.x, mousePosition.y);
        hoveredArea = button;
        descriptionChanged = 1;
        if (impHead)
            impHead->update(timeStep, true);
        if (button == MenuArea::Profiles && greenName && greenName->surface && screenSurface())
            blitAt(*greenName->surface, *screenSurface(), nameX, NameY);
    }
    if (area != MenuArea::None)
        return;
    // With no area under the pointer, the next entry may sound again, and redrawing the line puts
    // gold back over a green name.
    lastSounded = MenuArea::None;
    drawWelcomeLine();
    if (impHead)
        impHead->update(timeStep, false);
}

bool GgMenu::update(const float timeStep) {
    // The App moves the fading texts on; a second move here would halve their lives.
    spawnSparkle(timeStep);
    if (updateModalFrame(*this, timeStep))
        return true;
    // Reached only when no dialog is active, so the swap a dialog left owing is made once, on the
    // first pass after it closes.
    if (cursorSwapped) {
        host.swapCursors();
        cursorSwapped = 0;
    }
    hoveredArea = MenuArea::None;
    sparkleBox = menuSparkleBox(MenuArea::None, mousePosition.x, mousePosition.y);
    fadeHighlights(timeStep);
    return true;
}

void GgMenu::drawDescription(Surface& screen) {
    const MenuAreaInfo* const info = menuAreaInfo(hoveredArea);
    if (!info || !host.uiFont())
        return;
    for (size_t i = 0; i < info->lines.size(); ++i) {
        if (info->lines[i])
            host.uiFont()->drawTextCentred(screen, info->lineY[i], info->lines[i]);
    }
}

void GgMenu::draw() {
    FadingText::drawAll();
    Surface* const screen = screenSurface();
    if (modalFrame) {
        modalFrame->draw(screen);
        return;
    }
    if (!screen)
        return;
    if (descriptionChanged) {
        restoreStrip(*descriptionSave, DescriptionStrip);
        drawDescription(*screen);
        descriptionDirty = 1;
    }
    // shownProfileName is left alone here: present makes the same comparison afterwards and needs
    // it to differ still, or the welcome strip would not reach the window.
    if (nameChanged())
        drawWelcomeLine();
    for (const std::unique_ptr<FadeImage>& highlight : highlights)
        highlight->draw(*screen);
    if (impHead)
        impHead->draw(*screen);
    host.drawOverlaysAndPresent();
}

void GgMenu::present() {
    int count = takeCursorSweep(previousPointer, mousePosition, rects[0]);
    for (const std::unique_ptr<FadeImage>& highlight : highlights) {
        if (highlight->visible) {
            highlight->dirtyRect(rects[static_cast<size_t>(count++)]);
            highlight->visible = 0;
        }
    }
    if (impHead && impHead->visible) {
        impHead->dirtyRect(rects[static_cast<size_t>(count++)]);
        impHead->visible = 0;
    }
    if (nameChanged()) {
        shownProfileName = currentName(host.settings());
        rects[static_cast<size_t>(count++)] = rectOf(WelcomeStrip);
    }
    if (descriptionDirty) {
        rects[static_cast<size_t>(count++)] = rectOf(ImpHeadBox);
        rects[static_cast<size_t>(count++)] = rectOf(DescriptionStrip);
        rects[static_cast<size_t>(count++)] = makeRect(nameX, NameY, nameW, nameH);
        descriptionDirty = 0;
    }
    count += host.collectOverlayRects(rects.data() + count);
    presentRects(count, rects.data());
}

bool GgMenu::handleEvent(const Event& event) {
    if (event.type == KeyDown && event.key.key == EscapeKey) {
        host.soundBank().play(host.soundBank().click);
        return false;
    }
    if (event.type != MouseButtonDown)
        return true;
    // A press of any button clears the description text, before a dialog can open over the strip.
    restoreStrip(*descriptionSave, DescriptionStrip);
    if (event.button.button != ButtonLeft)
        return true;
    const MenuArea pressed = pressedMenuArea(mousePosition.x, mousePosition.y);
    if (pressed == MenuArea::None)
        return true;
    host.soundBank().play(host.soundBank().click);
    switch (pressed) {
    case MenuArea::Story:
        return startStory();
    case MenuArea::Duel:
        return startDuel();
    case MenuArea::Options:
        openOwnDialog(openOptions);
        return true;
    case MenuArea::Exit:
        return false;
    case MenuArea::Profiles:
        openOwnDialog(openProfiles);
        return true;
    case MenuArea::Credits:
        openOwnDialog(openCredits);
        return true;
    case MenuArea::None:
        break;
    }
    return true;
}

void GgMenu::openOwnDialog(std::unique_ptr<GgFrame> (*const open)(ScreenHost&, FrontEnd&)) {
    // The dialog takes the cursor it is built with: the arrow.
    host.swapCursors();
    std::unique_ptr<GgFrame> dialog = open(host, frontEnd);
    // With no dialog to close, update will not swap back, so it is done here and cursorSwapped
    // stays 0.
    if (!dialog) {
        host.swapCursors();
        return;
    }
    cursorSwapped = 1;
    modalFrame = std::move(dialog);
}

bool GgMenu::startStory() {
    const Profile* const profile = host.settings().current();
    if (!profile)
        return true;
    const StoryRoute route = storyRoute(*profile);
    return handOver(route.successor, route.scene, route.swapCursors);
}

// The set-up shows the arrow.
bool GgMenu::startDuel() {
    return handOver(Successor::DuelSetup, 0, true);
}

bool GgMenu::handOver(const Successor successor, const int32_t scene, const bool swapCursors) {
    host.fadeTransition(true, MenuFadeMs);
    if (swapCursors)
        host.swapCursors();
    // On success changeScreen has destroyed this menu, so the request is copied into the lambda
    // and the front end is reached through a local reference. No member may be used after a true
    // answer.
    ScreenHost& owner = host;
    const SuccessorRequest request{successor, {}, scene};
    FrontEnd& leadsTo = frontEnd;
    if (owner.changeScreen(
            [request, &leadsTo](ScreenHost& next) { return leadsTo.buildSuccessor(next, request); },
            SuccessorOrder::BuildFirst, FirstUpdate::NextPass))
        return true; // this menu is gone
    showAgain(swapCursors);
    return true;
}

// Undoes handOver's steps. The strips saved in the constructor stay valid because the same
// background goes back to the same place.
void GgMenu::showAgain(const bool cursorsSwapped) {
    if (cursorsSwapped)
        host.swapCursors();
    paintBackground();
    drawWelcomeLine();
    host.fadeTransition(false, MenuFadeMs);
    playMusic("data\\music\\menu.ogg", false);
}
