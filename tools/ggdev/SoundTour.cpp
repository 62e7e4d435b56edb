/*
 * Plays a list of sound effects and then a song, one step per call of update, which needs the
 * seconds passed since the last call. fromArguments builds either the full list with the closing
 * song or an empty list with the named song. Each effect is started, waited for and followed by a
 * pause before the next; when none is left, the song starts once. Nothing is drawn here: show only
 * stores the texts that heading and playing hand out.
 */
#include "tools/ggdev/SoundTour.h"

#include "engine/Sound.h"
#include "engine/SoundManager.h"

#include <algorithm>
#include <filesystem>
#include <utility>

namespace {

constexpr float GapSeconds = 0.4f;
constexpr const char* ClosingSong = "data\\music\\game.ogg";

// The effects under data/sounds, by name.
std::vector<std::string> effectNames() {
    std::vector<std::string> names;
    std::error_code failed;
    for (const auto& entry : std::filesystem::directory_iterator("data/sounds", failed)) {
        if (entry.path().extension() == ".ogg")
            names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string songPath(const std::string& song) {
    if (song.find_first_of("./\\") != std::string::npos)
        return song;
    return "data\\music\\" + song + ".ogg";
}

} // namespace

std::unique_ptr<SoundTour> SoundTour::fromArguments(SoundBank& bank,
                                                    const std::span<const char* const> args) {
    if (args.size() > 2 || (args.size() == 2 && std::string(args[1]) != "once"))
        return nullptr;
    if (!args.empty())
        return std::make_unique<SoundTour>(bank, std::vector<Effect>{}, songPath(args[0]), args.size() == 1);
    std::vector<Effect> effects;
    for (const std::string& name : effectNames())
        effects.push_back({name, bank.acquire(("data\\sounds\\" + name + ".ogg").c_str())});
    // Ownership of the acquired handles passes to the tour with the vector.
    return std::make_unique<SoundTour>(bank, std::move(effects), ClosingSong, true);
}

// The bank is kept by reference and must outlive the tour, because the destructor still releases
// handles through it.
SoundTour::SoundTour(SoundBank& bank, std::vector<Effect> effects, std::string song, const bool loop)
    : bank_(bank), effects_(std::move(effects)), song_(std::move(song)), loop_(loop) {}

SoundTour::~SoundTour() {
    for (const Effect& effect : effects_)
        bank_.release(effect.handle);
}

void SoundTour::update(const float timeStep) {
    if (next_ < effects_.size() || waiting_)
        playEffects(timeStep);
    else if (!songStarted_)
        startSong();
}

void SoundTour::resumeSong() {
    // Before startSong has run there is nothing to resume, and update will start the song itself.
    if (songStarted_ && loop_)
        playMusic(song_.c_str(), false);
}

void SoundTour::playEffects(const float timeStep) {
    if (waiting_) {
        // The flag and the index move together: waiting_ is true only once next_ is at least 1.
        if (bank_.isPlaying(effects_[next_ - 1].handle))
            return;
        gap_ += timeStep;
        if (gap_ < GapSeconds)
            return;
        waiting_ = false;
    }
    if (next_ == effects_.size())
        return;
    const Effect& effect = effects_[next_++];
    bank_.play(effect.handle);
    show("Effect " + std::to_string(next_) + " of " + std::to_string(effects_.size()), effect.name);
    waiting_ = true;
    gap_ = 0.0f;
}

// Runs a single time, since update tests songStarted_ first.
void SoundTour::startSong() {
    songStarted_ = true;
    const bool started = playMusic(song_.c_str(), !loop_);
    show(loop_ ? "Song, looping" : "Song, played once", started ? song_ : song_ + " does not play");
}

void SoundTour::show(std::string heading, std::string playing) {
    heading_ = std::move(heading);
    playing_ = std::move(playing);
}
