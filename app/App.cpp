#include "app/App.h"

#include "app/GgPlainScreen.h"
#include "app/SharedGameImages.h"
#include "engine/FadingText.h"
#include "engine/SoundManager.h"
#include "ui/GgFrame.h"

namespace {

constexpr float FrameCloseSeconds = 0.5f;
// The settings' volume levels until the settings file is read.
constexpr int32_t DefaultVolumeLevel = 128;

std::unique_ptr<Font> loadUiFont() {
    Stream stream;
    openStream(stream, "data\\fonts\\font.png", true);
    return Font::load(stream);
}

// The one place the settings' music and sound levels reach the sound device.
void applyVolumeLevels(const int32_t musicLevel, const int32_t soundLevel) {
    setMusicVolumeLevel(musicLevel);
    setSoundVolumeLevel(soundLevel);
}

} // namespace

App::App(Display* const display) : display(display) {
    applyVolumeLevels(DefaultVolumeLevel, DefaultVolumeLevel);
    uiFont = loadUiFont();
    soundBank = std::make_unique<SoundBank>();
    currentScreen = new GgPlainScreen(this);
    FadingText::setFont(uiFont.get());
}

App::~App() {
    freeSharedGameImages();
    FadingText::setFont(nullptr);
    uiFont.reset();
    delete currentScreen;
    currentScreen = nullptr;
    FadingText::clearAll();
    soundBank.reset();
}

bool App::handleEvent(const Event& event) {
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
    if (currentScreen)
        currentScreen->update(timeStep);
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
