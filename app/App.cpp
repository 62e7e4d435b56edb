#include "app/App.h"

#include "app/GgPlainScreen.h"
#include "app/Settings.h"
#include "engine/FadingText.h"
#include "ui/GgFrame.h"

namespace {

constexpr float FrameCloseSeconds = 0.5f;

std::unique_ptr<Font> loadUiFont() {
    Stream stream;
    openStream(stream, "data\\fonts\\font.png", true);
    return Font::load(stream);
}

} // namespace

App::App(Display* const display) : display(display) {
    if (display)
        applyStartSettings(*display);
    uiFont = loadUiFont();
    screen = std::make_unique<GgPlainScreen>(this);
    FadingText::setFont(uiFont.get());
}

App::~App() {
    freeSharedGameImages(sharedGameImages);
    FadingText::setFont(nullptr);
    uiFont.reset();
    deleteScreen();
    FadingText::clearAll();
    freeProfiles();
}

bool App::handleEvent(const Event& event) {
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
    if (screen)
        screen->update(timeStep);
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

void App::pushPendingNotice(std::unique_ptr<PendingNotice> notice) {
    if (notice)
        pendingNotices.push_back(std::move(notice));
}

void App::deleteScreen() {
    // Reset before the destructor runs, so the old screen never sees itself as current.
    std::unique_ptr<AppState> previous = std::move(screen);
    ++screenChangeCount;
    previous.reset();
}

void App::installScreen(std::unique_ptr<AppState> successor, const FirstUpdate first) {
    std::unique_ptr<AppState> previous = std::exchange(screen, std::move(successor));
    ++screenChangeCount;
    previous.reset();
    if (first == FirstUpdate::AtOnce)
        screen->update(0.0f);
}
