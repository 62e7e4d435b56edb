// Plays every sound effect of the game folder in turn, naming each as it plays, then loops a song; or,
// given a song, plays that song alone (once, with the word "once"). Esc ends the program.
#include "app/App.h"
#include "engine/SoundManager.h"
#include "engine/Window.h"
#include "tools/ggdev/DevScreens.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr uint8_t EscapeKey = 0x1B;
constexpr float GapSeconds = 0.4f;
constexpr const char* ClosingSong = "data\\music\\game.ogg";
constexpr uint32_t Dusk = 0x10202a;

struct Effect {
    std::string name;
    // Bank handle from acquire, given back when the screen is destroyed.
    int32_t handle = 0;
};

// The effects under data/sounds, by name.
std::vector<std::string> effectNames() {
    std::vector<std::string> names;
    std::error_code failed;
    // A folder that cannot be opened yields an empty list instead of an exception, and the screen
    // then goes straight to the song.
    for (const auto& entry : std::filesystem::directory_iterator("data/sounds", failed)) {
        // The match is case-sensitive: beep.ogg is listed as beep, while beep.OGG is passed over.
        if (entry.path().extension() == ".ogg")
            names.push_back(entry.path().stem().string());
    }
    // Directory iteration has no set order; sorting gives the effects the same numbers on each
    // run.
    std::sort(names.begin(), names.end());
    return names;
}

std::string songPath(const std::string& song) {
    // A dot or a slash marks a path, used as given; a bare name such as game becomes
    // data\music\game.ogg.
    if (song.find_first_of("./\\") != std::string::npos)
        return song;
    return "data\\music\\" + song + ".ogg";
}

class SoundScreen : public AppState {
  public:
    SoundScreen(App* const app, std::vector<Effect> effects, std::string song, const bool loop)
        : AppState(app), effects_(std::move(effects)), song_(std::move(song)), loop_(loop) {}

    ~SoundScreen() override {
        for (const Effect& effect : effects_)
            app->soundBank->release(effect.handle);
    }

    void draw() override {
        // The texts change only through show, which sets the flag, so the other frames cost
        // nothing.
        if (!dirty_)
            return;
        dirty_ = false;
        Surface* const screen = screenSurface();
        if (!screen)
            return;
        screen->fillRect(nullptr, Dusk);
        if (app->uiFont) {
            app->uiFont->drawTextCentred(*screen, 200, heading_.c_str());
            app->uiFont->drawTextCentred(*screen, 260, playing_.c_str());
            app->uiFont->drawTextCentred(*screen, 520, "Esc ends");
        }
        present();
    }

    bool update(const float timeStep) override {
        // While the last effect sounds, next_ already equals the size; waiting_ keeps the song
        // from starting over it.
        if (next_ < effects_.size() || waiting_)
            playEffects(timeStep);
        else if (!songStarted_)
            startSong();
        return true;
    }

    bool handleEvent(const Event& event) override {
        return !(event.type == KeyDown && event.key.key == EscapeKey);
    }

  private:
    void playEffects(const float timeStep) {
        if (waiting_) {
            // next_ moved on when the effect began, so the one sounding is at next_ - 1. waiting_
            // is set only after that step, so the index cannot fall below 0.
            if (app->soundBank->isPlaying(effects_[next_ - 1].handle))
                return;
            // The pause counts from the first update that finds the effect ended: with steps of
            // 0.15 s it reaches 0.15, 0.30 and 0.45, and the third lets play go on.
            gap_ += timeStep;
            if (gap_ < GapSeconds)
                return;
            waiting_ = false;
        }
        // Reached after the last effect's pause; with waiting_ now false, the next update starts
        // the song.
        if (next_ == effects_.size())
            return;
        // The increment comes first, so next_ serves as the one-based number in the heading: the
        // first of three shows "Effect 1 of 3".
        const Effect& effect = effects_[next_++];
        app->soundBank->play(effect.handle);
        show("Effect " + std::to_string(next_) + " of " + std::to_string(effects_.size()), effect.name);
        waiting_ = true;
        gap_ = 0.0f;
    }

    void startSong() {
        // Set whatever playMusic answers, so a song that fails is reported once and not tried
        // again on each update.
        songStarted_ = true;
        const bool started = playMusic(song_.c_str(), !loop_);
        show(loop_ ? "Song, looping" : "Song, played once", started ? song_ : song_ + " does not play");
    }

    void show(std::string heading, std::string playing) {
        heading_ = std::move(heading);
        playing_ = std::move(playing);
        dirty_ = true;
    }

    std::vector<Effect> effects_;
    std::string song_;
    bool loop_;
    size_t next_ = 0;
    bool waiting_ = false;
    float gap_ = 0.0f;
    bool songStarted_ = false;
    bool dirty_ = true;
    std::string heading_ = "Sound";
    std::string playing_;
};

} // namespace

std::unique_ptr<AppState> makeSoundScreen(App* const app, const std::span<const char* const> args) {
    // The arguments are nothing, a song, or a song and "once"; anything else gives null.
    if (args.size() > 2 || (args.size() == 2 && std::string(args[1]) != "once"))
        return nullptr;
    if (!args.empty())
        return std::make_unique<SoundScreen>(app, std::vector<Effect>{}, songPath(args[0]), args.size() == 1);
    std::vector<Effect> effects;
    for (const std::string& name : effectNames())
        effects.push_back({name, app->soundBank->acquire(("data\\sounds\\" + name + ".ogg").c_str())});
    return std::make_unique<SoundScreen>(app, std::move(effects), ClosingSong, true);
}
