/*
 * Starts up and tears down the game's services in a fixed order, hands events and time to the
 * current screen or its dialog, and swaps one screen for the next. A screen draws its own picture
 * and then calls back for the overlays, which are drawn over saved pixels, presented and taken off
 * again, so the back buffer keeps only the screen's picture. Particles may be absent, but cursors
 * and sounds are used without a check.
 */
#include "app/App.h"

#include "app/Cursors.h"
#include "app/Particles.h"
#include "engine/FadingText.h"
#include "engine/Random.h"
#include "engine/ScreenFade.h"
#include "engine/SoundManager.h"
#include "engine/Window.h"

namespace {

constexpr float FrameCloseSeconds = 0.5f;
constexpr int ScreenFadeMs = 500;
constexpr Point PairPawsStart[2] = {{200, 300}, {600, 300}};
constexpr float PairPawsClickFrameSeconds = 0.02f;

std::unique_ptr<Font> loadUiFont() {
    Stream stream;
    openStream(stream, "data\\fonts\\font.png", true);
    return Font::load(stream);
}

} // namespace

const int ScreenHost::MaxOverlayRects = ParticlePools::MaxRects + Cursors::MaxRects;

// Cursors, font and sounds are loaded before the first screen, because its builder receives this
// object and may ask for them. The particle pools come last, so sparkles requested while that
// screen is being built are dropped.
App::App(Display* const display, AppWiring wiring)
    : window(display), noticeFrames(std::move(wiring.noticeFrames)) {
    // Asked again whenever a profile's duel choices are made, so a profile starts with two mice only
    // where there are two.
    enablePairPaws(*this);
    settingsStore.setPairPawsProbe(isPairPawsAvailable);
    if (display)
        settingsStore.applyStart(*display);
    cursors = Cursors::load();
    font = loadUiFont();
    sounds = std::make_unique<SoundBank>();
    if (wiring.firstScreen)
        screen = wiring.firstScreen(*this);
    FadingText::setFont(font.get());
    particles = std::make_unique<ParticlePools>(ParticlePictures::load(), gameRand);
}

// The fade touches the shown cursor, so it runs before the cursors are released. Deleting the
// screen saves the settings, so the profiles are freed only after it. The fading texts lose their
// font pointer before the font goes.
App::~App() {
    fadeTransition(true, ScreenFadeMs);
    freeSharedGameImages(sharedImages);
    disablePairPaws();
    FadingText::setFont(nullptr);
    font.reset();
    deleteScreen();
    FadingText::clearAll();
    cursors.reset();
    freeProfiles(settingsStore.record());
    sounds.reset();
    particles.reset();
}

bool App::handleEvent(const Event& event) {
    if (event.type == MouseButtonDown && event.button.button == ButtonLeft)
        cursors->startClickAnimation();
    // An unfinished dialog takes every event. False from it only starts its closing transition,
    // while false from the screen ends the program.
    if (screen && screen->modalFrame && !screen->modalFrame->isFinished()) {
        if (!screen->modalFrame->handleEvent(event))
            screen->modalFrame->startTransition(FrameCloseSeconds, false);
        return true;
    }
    if (screen && !screen->handleEvent(event))
        return false;
    if (event.type == MouseMotion && trackSystemMouse)
        mousePosition = {event.motion.x, event.motion.y};
    return true;
}

bool App::update(const float timeStep) {
    if (particles)
        particles->move(timeStep);
    if (screen)
        screen->update(timeStep);
    cursors->update(timeStep);
    FadingText::updateAll(timeStep);
    return true;
}

void App::draw() {
    if (screen)
        screen->draw();
}

void App::cancelInput() {
    if (!screen)
        return;
    if (screen->modalFrame)
        screen->modalFrame->cancelInput();
    screen->cancelInput();
}

void App::fadeTransition(const bool out, const int milliseconds) {
    fadeScreen(static_cast<uint32_t>(milliseconds), !out);
    Sprite& cursor = cursors->shown();
    cursor.stopped = 1;
    cursor.current = 0;
}

void App::setCounterLabel(const int32_t value, const int32_t x, const int32_t y) {
    // A visible label is hidden in two steps. With 5 shown, a call with 0 stores -1 and keeps the
    // old position; the label is no longer drawn, but Cursors::collectRects lists its box once
    // more and then sets the value to 0.
    if (value == 0 && counter.value > 0) {
        counter.value = -1;
        return;
    }
    if (counter.value == 0) {
        counter.previousX = counter.x;
        counter.previousY = counter.y;
    }
    counter.value = value;
    counter.x = x;
    counter.y = y;
}

void App::pushPendingNotice(std::unique_ptr<PendingNotice> notice) {
    if (notice)
        notices.push_back(std::move(notice));
}

// With DeleteFirst the builder runs while no screen is current, and a null result leaves the App
// without one; with BuildFirst a failed build keeps the old screen. A screen that calls this is
// gone once the call succeeds, so it must not touch its members afterwards. A successful
// DeleteFirst raises the change count by two, so compare counts only for being different.
bool App::changeScreen(const ScreenBuilder build, const SuccessorOrder order, const FirstUpdate first) {
    if (order == SuccessorOrder::DeleteFirst)
        deleteScreen();
    std::unique_ptr<AppState> successor = build(*this);
    if (!successor)
        return false;
    installScreen(std::move(successor), first);
    return true;
}

void App::addProfile(const char* const name, const bool showTutorials) {
    settingsStore.addProfile(name, showTutorials);
}

void App::replaceParticles(std::unique_ptr<ParticlePools> pools) {
    particles = std::move(pools);
}

void App::replaceCursors(std::unique_ptr<Cursors> set) {
    cursors = std::move(set);
}

void App::replaceUiFont(std::unique_ptr<Font> replacement) {
    font = std::move(replacement);
}

std::unique_ptr<ModalFrame> App::buildNoticeFrame(const PendingNotice& notice) {
    return noticeFrames ? noticeFrames(*this, notice) : nullptr;
}

void App::deleteScreen() {
    // Reset before the destructor runs, so the old screen never sees itself as current.
    std::unique_ptr<AppState> previous = std::move(screen);
    ++screenChangeCount;
    previous.reset();
}

void App::installScreen(std::unique_ptr<AppState> successor, const FirstUpdate first) {
    // The successor is already current while the old screen's destructor runs and saves the
    // settings.
    std::unique_ptr<AppState> previous = std::exchange(screen, std::move(successor));
    ++screenChangeCount;
    previous.reset();
    if (first == FirstUpdate::AtOnce)
        screen->update(0.0f);
}

void App::drawOverlaysAndPresent() {
    Surface* const back = screenSurface();
    if (!back) {
        if (screen)
            screen->present();
        return;
    }
    const CursorPlaces places{mousePosition,
                              {cursorDrawModes[0], cursorDrawModes[1], cursorDrawModes[2]},
                              {pairPaws[0], pairPaws[1]},
                              counter};
    // Both saves come before anything is drawn, so where cursor and particle boxes overlap, each
    // copy holds the screen's own pixels and not a piece of the other overlay.
    cursors->save(*back, places);
    if (particles) {
        particles->save(*back);
        particles->draw(*back);
    }
    cursors->draw(*back, places, font.get());
    if (screen)
        screen->present();
    if (particles)
        particles->restoreAndRetire(*back);
    cursors->restore(*back, places);
}

int App::collectOverlayRects(Rect* const place) {
    // With 12 particle rectangles written, the cursors continue at place[12]. The caller provides
    // room for MaxOverlayRects entries.
    const int written = particles ? particles->collectRects(place) : 0;
    return written + cursors->collectRects(place + written, counter, pairPaws, pairPawsPrevious);
}

void App::spawnSparkle(const int x, const int y, const int dx, const int dy, const float speed) {
    if (particles)
        particles->spawnSparkle(x, y, dx, dy, speed);
}

void App::spawnPlusFive(const int x, const int y) {
    if (particles)
        particles->spawnPlusFive(x, y);
}

void App::spawnIceChunk(const float x, const float y) {
    if (particles)
        particles->spawnIceChunk(x, y);
}

void App::clearSparkles() {
    if (particles)
        particles->clearSparkles();
}

void App::swapCursors() {
    cursors->swap();
    wand = !wand;
}

void App::showCursorPicture(const Sprite* const picture) {
    // The picture is borrowed, so it must live until another one or null replaces it.
    cursors->showInstead(picture);
}

const Sprite* App::shownCursor() const {
    return &cursors->shown();
}

void App::createPairPawsCursors() {
    cursors->createPairPaws();
    pairPaws[0] = PairPawsStart[0];
    pairPaws[1] = PairPawsStart[1];
}

void App::playPairPawsClick(const int which) {
    if (Sprite* const cursor = cursors->pairPaws(which))
        cursor->play(PairPawsClickFrameSeconds);
}

void App::destroyPairPawsCursors() {
    cursors->destroyPairPaws();
}
