// A walk through the game's sounds: every effect under data/sounds in turn, each after the last has
// ended, then a song; or one song alone. The developer screens show what it names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class SoundBank;

class SoundTour {
  public:
    struct Effect {
        std::string name;
        int32_t handle = 0;
    };

    // Every effect, then the closing song looping. Null when the arguments fit no tour.
    static std::unique_ptr<SoundTour> fromArguments(SoundBank& bank, std::span<const char* const> args);

    SoundTour(SoundBank& bank, std::vector<Effect> effects, std::string song, bool loop);
    ~SoundTour();
    SoundTour(const SoundTour&) = delete;
    SoundTour& operator=(const SoundTour&) = delete;

    void update(float timeStep);
    // Starts the song again after a fade stopped it; a single play is not repeated.
    void resumeSong();

    const std::string& heading() const { return heading_; }
    const std::string& playing() const { return playing_; }

  private:
    void playEffects(float timeStep);
    void startSong();
    void show(std::string heading, std::string playing);

    SoundBank& bank_;
    std::vector<Effect> effects_;
    std::string song_;
    bool loop_;
    size_t next_ = 0;
    bool waiting_ = false;
    float gap_ = 0.0f;
    bool songStarted_ = false;
    std::string heading_ = "Sound";
    std::string playing_;
};
