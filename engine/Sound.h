// Sound effects: one effect decoded whole into nine voices that share its samples, and the bank that
// caches effects by path and hands out integer handles.
#pragma once

#include "engine/SoundBuffer.h"
#include "engine/Stream.h"

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <string>

class Sound {
  public:
    static constexpr int VoiceCount = 9;

    Sound() = default;
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // False, keeping no voices, without a device or when the file is not a game sound.
    bool load(const char* path);
    bool load(Stream stream);
    // On the first voice that is not playing; when all play, one of them drawn from the game's
    // generator starts the effect again from its beginning.
    void play();
    bool isPlaying() const;
    // The effects volume, or silence while muted, for every voice.
    void applyVolume();

    int voiceCount() const { return count_; }
    const platform::SoundBuffer* voice(int index) const;

  private:
    void releaseVoices();

    std::array<OwnedSoundBuffer, VoiceCount> voices_;
    int count_ = 0;
};

struct SoundBankEntry {
    int32_t handle = 0;
    int32_t references = 0;
    std::string path;
    std::unique_ptr<Sound> sound;
};

// Handles are positive; one that is not in the bank (0, a released one) makes every call do nothing.
class SoundBank {
  public:
    // Preloads the four interface sounds: handles 1 to 4 in a fresh bank.
    SoundBank();
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // The handle of the effect at this path, loading it on first use. An effect that does not load
    // still gets its handle, which plays nothing.
    int32_t acquire(const char* path);
    void release(int32_t handle);
    void play(int32_t handle);
    bool isPlaying(int32_t handle) const;
    void applyVolume();
    // How many owners hold the handle; 0 when it is not in the bank.
    int32_t references(int32_t handle) const;
    const Sound* sound(int32_t handle) const;

    int32_t click = 0; // buttons, Esc, closing a dialog
    int32_t fade = 0;  // a dialog opening
    int32_t tick = 0;  // check boxes and list selections
    int32_t error = 0; // refused input

  private:
    SoundBankEntry* find(int32_t handle);
    const SoundBankEntry* find(int32_t handle) const;

    int32_t lastHandle_ = 0;
    std::list<SoundBankEntry> entries_; // newest first
};
