#include "app/App.h"

#include "app/Cursors.h"
#include "app/GameRandom.h"
#include "app/GgPlainScreen.h"
#include "app/Particles.h"
#include "app/SharedGameImages.h"
#include "engine/FadingText.h"
#include "engine/Window.h"
#include "ui/GgFrame.h"

namespace {

constexpr float FrameCloseSeconds = 0.5f;
constexpr Point PairPawsStart[2] = {{200, 300}, {600, 300}};

std::unique_ptr<Font> loadUiFont() {
    Stream stream;
    openStream(stream, "data\\fonts\\font.png", true);
    return Font::load(stream);
}

} // namespace

const int App::MaxOverlayRects = ParticlePools::MaxRects + Cursors::MaxRects;

App::App(Display* const display) : display(display) {
    cursors = Cursors::load();
    uiFont = loadUiFont();
    currentScreen = new GgPlainScreen(this);
    FadingText::setFont(uiFont.get());
    particles = std::make_unique<ParticlePools>(ParticlePictures::load(), gameRandom);
}

App::~App() {
    freeSharedGameImages();
    FadingText::setFont(nullptr);
    uiFont.reset();
    delete currentScreen;
    currentScreen = nullptr;
    FadingText::clearAll();
    cursors.reset();
    particles.reset();
}

bool App::handleEvent(const Event& event) {
    if (event.type == MouseButtonDown && event.button.button == ButtonLeft)
        cursors->startClickAnimation();
    if (currentScreen && currentScreen->modalFrame && !currentScreen->modalFrame->isFinished()) {
        if (!currentScreen->modalFrame->handleEvent(event))
            currentScreen->modalFrame->startTransition(FrameCloseSeconds, false);
        return true;
    }
    if (currentScreen && !currentScreen->handleEvent(event))
        return false;
    if (event.type == MouseMotion && trackSystemMouse)
        mousePosition = {event.motion.x, event.motion.y};
    return true;
}

bool App::update(const float timeStep) {
    if (particles)
        particles->move(timeStep);
    if (currentScreen)
        currentScreen->update(timeStep);
    cursors->update(timeStep);
    FadingText::updateAll(timeStep);
    return true;
}

void App::draw() {
    if (currentScreen)
        currentScreen->draw();
}

void App::setCounterLabel(const int32_t value, const int32_t x, const int32_t y) {
    if (value == 0 && counterLabel.value > 0) {
        counterLabel.value = -1;
        return;
    }
    if (counterLabel.value == 0) {
        counterLabel.previousX = counterLabel.x;
        counterLabel.previousY = counterLabel.y;
    }
    counterLabel.value = value;
    counterLabel.x = x;
    counterLabel.y = y;
}

void App::drawOverlaysAndPresent() {
    Surface* const screen = screenSurface();
    if (!screen) {
        if (currentScreen)
            currentScreen->present();
        return;
    }
    const CursorPlaces places{mousePosition,
                              {cursorDrawModes[0], cursorDrawModes[1], cursorDrawModes[2]},
                              {pairPawsPosition[0], pairPawsPosition[1]},
                              counterLabel};
    cursors->save(*screen, places);
    if (particles) {
        particles->save(*screen);
        particles->draw(*screen);
    }
    cursors->draw(*screen, places, uiFont.get());
    if (currentScreen)
        currentScreen->present();
    if (particles)
        particles->restoreAndRetire(*screen);
    cursors->restore(*screen, places);
}

int App::collectOverlayRects(Rect* const place) {
    const int written = particles ? particles->collectRects(place) : 0;
    return written +
           cursors->collectRects(place + written, counterLabel, pairPawsPosition, pairPawsPreviousPosition);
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
    wandActive = !wandActive;
}

void App::createPairPawsCursors() {
    cursors->createPairPaws();
    pairPawsPosition[0] = PairPawsStart[0];
    pairPawsPosition[1] = PairPawsStart[1];
}

void App::destroyPairPawsCursors() {
    cursors->destroyPairPaws();
}
