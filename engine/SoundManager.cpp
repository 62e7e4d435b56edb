/*
 * Keeps one lazily created manager holding the device state and the current song, with free
 * functions on top that take option levels. Volumes are stored clamped, and the song's volume
 * reaches the device only through applyMusicVolume, which sends silence in place of the stored
 * value while muted. Teardown ends the music thread before the device closes.
 */
#include "engine/SoundManager.h"

#include "engine/Music.h"
#include "platform/Platform.h"
#include "platform/SoundDevice.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

int32_t limitVolume(const int32_t volume) {
    return std::clamp(volume, platform::SoundVolumeSilent, platform::SoundVolumeFull);
}

// Each level is 0.4 dB: level 64 gives 64 * 40 - 5120 = -2560, and level 130 gives 80, which the
// setters cut to 0.
int32_t levelToVolume(const int32_t level) {
    return level * 40 - 5120;
}

void unmute() {
    SoundManager& manager = SoundManager::instance();
    // toggleMute flips the switch, so calling it without this test would mute a manager that was
    // sounding.
    if (manager.isMuted())
        manager.toggleMute();
}

} // namespace

SoundManager& SoundManager::instance() {
    if (!instance_) {
        instance_ = new SoundManager;
        // A function-local static is initialised once, so atexit gets one registration even if the
        // instance is destroyed and created again.
        static const bool registered = std::atexit(destroyInstance) == 0;
        (void)registered;
    }
    return *instance_;
}

void SoundManager::destroyInstance() {
    if (!instance_)
        return;
    if (instance_->device_)
        instance_->releaseDevice();
    delete instance_;
    instance_ = nullptr;
}

// The game plays silent without a device; the player is told why.
SoundManager::SoundManager() : device_(platform::openSoundDevice()) {
    if (!device_)
        platform::debugOutput(("Glyph Garden: sound is off: no sound device can be opened (" +
                               platform::soundDeviceProblem() + ")")
                                  .c_str());
}

SoundManager::~SoundManager() = default;

void SoundManager::setSoundVolume(const int32_t volume) {
    soundVolume_ = limitVolume(volume);
}

void SoundManager::setMusicVolume(const int32_t volume) {
    musicVolume_ = limitVolume(volume);
    applyMusicVolume();
}

void SoundManager::storeMusicVolume(const int32_t volume) {
    musicVolume_ = limitVolume(volume);
}

bool SoundManager::toggleMute() {
    muted_ = !muted_;
    applyMusicVolume();
    return muted_;
}

// Only the main thread sets the song's volume, so a mute can never be overtaken by an older volume.
void SoundManager::applyMusicVolume() {
    if (musicThread_)
        platform::setSoundBufferVolume(musicThread_->buffer(),
                                       muted_ ? platform::SoundVolumeSilent : musicVolume_.load());
}

bool SoundManager::startMusic(const char* const path, const bool loop) {
    if (!device_)
        return false;
    // The old song ends before the new file is tried, so an unusable file leaves no music at all.
    musicThread_.reset();
    auto song = std::make_unique<GgSoundMusicThread>(path, loop);
    if (!song->usable())
        return false;
    musicThread_ = std::move(song);
    // Set before the thread starts, so a mute or a lowered volume already holds when the song
    // begins.
    applyMusicVolume();
    musicThread_->playing = true;
    if (musicThread_->start())
        return true;
    musicThread_.reset();
    return false;
}

void SoundManager::stopMusic() {
    if (musicThread_)
        musicThread_->stop();
}

bool SoundManager::isMusicPlaying() const {
    return musicThread_ && platform::soundBufferPlaying(musicThread_->buffer());
}

void SoundManager::releaseDevice() {
    // The thread uses a device buffer, so it must be gone before the device closes.
    musicThread_.reset();
    platform::closeSoundDevice();
    device_ = false;
}

void setSoundVolumeLevel(const int32_t level) {
    unmute();
    SoundManager::instance().setSoundVolume(levelToVolume(level));
}

void setMusicVolumeLevel(const int32_t level) {
    unmute();
    SoundManager::instance().setMusicVolume(levelToVolume(level));
}

bool playMusic(const char* const path, const bool playOnce) {
    return SoundManager::instance().startMusic(path, !playOnce);
}

void stopMusic() {
    SoundManager::instance().stopMusic();
}
