// The process-wide sound device: the effects and music volumes, the mute switch and the one music
// thread. Without a device every operation only stores what it is given, and the game runs silent.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

class GgSoundMusicThread;

class SoundManager {
  public:
    // Opens the device on first use; the device is released again when the process exits.
    static SoundManager& instance();
    static void destroyInstance();

    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    bool hasDevice() const { return device_; }

    // Volumes are hundredths of a decibel, taken to -10000 (silence) .. 0 (full).
    void setSoundVolume(int32_t volume);
    int32_t soundVolume() const { return soundVolume_; }
    // Applied at once to the playing song, which stays silent while muted.
    void setMusicVolume(int32_t volume);
    // The music volume to come back to, leaving the playing song as it is.
    void storeMusicVolume(int32_t volume);
    int32_t musicVolume() const { return musicVolume_; }

    bool isMuted() const { return muted_; }
    // Answers the new state. Effects follow at their next play or SoundBank::applyVolume.
    bool toggleMute();

    // Stops and joins the playing song first. False without a device or when the file is not a song.
    bool startMusic(const char* path, bool loop);
    // Asks the song to stop; its thread ends within about a millisecond.
    void stopMusic();
    // Whether a song is sounding now.
    bool isMusicPlaying() const;
    const GgSoundMusicThread* musicThread() const { return musicThread_.get(); }

    // Stops and joins the music thread and closes the device.
    void releaseDevice();

  private:
    SoundManager();
    ~SoundManager();
    void applyMusicVolume();

    std::atomic<bool> muted_{false};
    std::atomic<int32_t> soundVolume_{0};
    std::atomic<int32_t> musicVolume_{0};
    bool device_ = false;
    std::unique_ptr<GgSoundMusicThread> musicThread_;

    static inline SoundManager* instance_ = nullptr;
};

// Levels 0..128 as the options set them: level × 40 - 5120 hundredths of a decibel (128 is full volume,
// 0 is -51.2 dB). Setting a level un-mutes first.
void setSoundVolumeLevel(int32_t level);
void setMusicVolumeLevel(int32_t level);

bool playMusic(const char* path, bool playOnce);
void stopMusic();
