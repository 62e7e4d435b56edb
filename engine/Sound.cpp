/*
 * Plays short effects from memory and shares them by path. Sound decodes a whole file into one
 * device buffer and duplicates it, so that the same effect can overlap itself. SoundBank hands out
 * a handle for each path and counts its references; playing through a handle finds the entry and
 * passes the call to its Sound. A sound that failed to load has a voice count of 0 and its calls
 * do nothing, so callers need no check of their own.
 */
#include "engine/Sound.h"

#include "engine/Random.h"
#include "engine/SoundDecoder.h"
#include "engine/SoundManager.h"
#include "platform/SoundDevice.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// A minute at the game's rate: far beyond any effect, and a bound on what a file's header can ask for.
constexpr int64_t MaxEffectSamples = int64_t{60} * platform::SoundSampleRate;
constexpr const char* NotASoundText = "is not a mono Ogg Vorbis sound at 22050 Hz; it stays silent";

// Decodes until the samples are full, the song ends or the data breaks off; the rest stays silent.
// False when the song's data ends before the length its file states; what was decoded stays.
bool decodeWhole(SoundDecoder& decoder, std::vector<int16_t>& samples) {
    uint8_t* const bytes = reinterpret_cast<uint8_t*>(samples.data());
    const size_t size = samples.size() * sizeof(int16_t);
    size_t filled = 0;
    // A read may give less than was asked for, so it is repeated from where the last one ended.
    // For 1000 samples (2000 bytes), reads of 1200 and then 0 leave the last 800 bytes as they
    // were and answer false.
    while (filled < size) {
        const long got = decoder.read(bytes + filled, size - filled);
        if (got <= 0)
            break;
        filled += static_cast<size_t>(got);
    }
    return filled == size;
}

int32_t effectsVolume() {
    const SoundManager& manager = SoundManager::instance();
    return manager.isMuted() ? platform::SoundVolumeSilent : manager.soundVolume();
}

} // namespace

void Sound::releaseVoices() {
    // Goes over every voice and not just count_ of them, because a load that fails midway has made
    // voices while count_ is still 0.
    for (OwnedSoundBuffer& voice : voices_)
        voice.reset();
    count_ = 0;
}

bool Sound::load(const char* const path) {
    Stream stream;
    openStream(stream, path, true);
    return load(std::move(stream));
}

bool Sound::load(Stream stream) {
    releaseVoices();
    // The decoder never receives the stream on this path, so it is closed here.
    if (!SoundManager::instance().hasDevice()) {
        stream.close(stream);
        return false;
    }
    // Both values are read before the stream is moved into the decoder. A file that could not be
    // opened is not reported here as an unusable sound.
    const bool opened = stream.handle && stream.handle->file;
    const std::string path = stream.path;
    SoundDecoder decoder;
    if (!decoder.open(std::move(stream))) {
        if (opened)
            reportUnusableFile(path, "sound", NotASoundText);
        return false;
    }
    const int64_t total = decoder.totalSamples();
    // Tested before the samples are allocated, so a false length in a header cannot claim a huge
    // block.
    if (total <= 0 || total > MaxEffectSamples) {
        reportUnusableFile(path, "sound",
                           total <= 0 ? NotASoundText : "is too long for a sound; it stays silent");
        return false;
    }
    std::vector<int16_t> samples(static_cast<size_t>(total), 0);
    if (!decodeWhole(decoder, samples))
        reportUnusableFile(path, "sound", "is cut short or damaged; it plays as far as it goes");
    const uint32_t bytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
    voices_[0].reset(platform::createSoundBuffer(bytes));
    if (!voices_[0] || !platform::writeSoundBuffer(voices_[0].get(), 0, samples.data(), bytes)) {
        releaseVoices();
        return false;
    }
    // The first voice must be filled before it is duplicated. If one copy fails, all are released,
    // so count_ is either 0 or VoiceCount.
    for (int i = 1; i < VoiceCount; ++i) {
        voices_[i].reset(platform::duplicateSoundBuffer(voices_[0].get()));
        if (!voices_[i]) {
            releaseVoices();
            return false;
        }
    }
    count_ = VoiceCount;
    return true;
}

void Sound::play() {
    if (count_ == 0)
        return;
    const auto idle = std::find_if(voices_.begin(), voices_.begin() + count_, [](const auto& voice) {
        return !platform::soundBufferPlaying(voice.get());
    });
    platform::SoundBuffer* voice = idle != voices_.begin() + count_ ? idle->get() : nullptr;
    // With every voice busy, one is picked at random and cut off. count_ equals VoiceCount here,
    // so the index always names a loaded voice.
    if (!voice) {
        // A cut copy starts over: going on from where it was cut would sound as a stray tail.
        voice = voices_[gameRand() % VoiceCount].get();
        platform::stopSoundBuffer(voice);
        platform::setSoundBufferPosition(voice, 0);
    }
    // Loading sets no volume, so it is set at each play; applyVolume brings a later change to
    // voices already sounding.
    platform::setSoundBufferVolume(voice, effectsVolume());
    platform::playSoundBuffer(voice, false);
}

bool Sound::isPlaying() const {
    return std::any_of(voices_.begin(), voices_.begin() + count_,
                       [](const auto& voice) { return platform::soundBufferPlaying(voice.get()); });
}

void Sound::applyVolume() {
    const int32_t volume = effectsVolume();
    for (int i = 0; i < count_; ++i)
        platform::setSoundBufferVolume(voices_[i].get(), volume);
}

// The voice still belongs to the Sound, and the pointer ends with the next load.
const platform::SoundBuffer* Sound::voice(const int index) const {
    return index >= 0 && index < count_ ? voices_[index].get() : nullptr;
}

SoundBank::SoundBank() {
    // The bank holds one reference to each of these until it is destroyed, so another user's
    // acquire and matching release do not unload them.
    click = acquire("data\\sounds\\click.ogg");
    fade = acquire("data\\sounds\\fade.ogg");
    tick = acquire("data\\sounds\\tick.ogg");
    error = acquire("data\\sounds\\error.ogg");
}

SoundBank::~SoundBank() {
    release(click);
    release(fade);
    release(tick);
    release(error);
}

int32_t SoundBank::acquire(const char* const path) {
    // Paths are compared as exact text, so two spellings of one file make two entries. A second
    // acquire of a path returns the same handle and raises its count from 1 to 2.
    const auto same = std::find_if(entries_.begin(), entries_.end(),
                                   [path](const SoundBankEntry& entry) { return entry.path == path; });
    if (same != entries_.end()) {
        ++same->references;
        return same->handle;
    }
    SoundBankEntry& entry = entries_.emplace_front();
    entry.handle = ++lastHandle_;
    entry.references = 1;
    entry.path = path;
    entry.sound = std::make_unique<Sound>();
    // The result is not needed: after a failed load the handle is still valid but silent, and the
    // file is not tried again while the entry lives.
    entry.sound->load(path);
    return entry.handle;
}

void SoundBank::release(const int32_t handle) {
    const auto entry = std::find_if(entries_.begin(), entries_.end(),
                                    [handle](const SoundBankEntry& e) { return e.handle == handle; });
    if (entry == entries_.end())
        return;
    // With two references the first release only lowers the count to 1; the next removes the entry
    // and its Sound. Each acquire therefore needs exactly one release.
    if (entry->references <= 1)
        entries_.erase(entry);
    else
        --entry->references;
}

void SoundBank::play(const int32_t handle) {
    if (SoundBankEntry* const entry = find(handle))
        entry->sound->play();
}

bool SoundBank::isPlaying(const int32_t handle) const {
    const SoundBankEntry* const entry = find(handle);
    return entry && entry->sound->isPlaying();
}

void SoundBank::applyVolume() {
    for (SoundBankEntry& entry : entries_)
        entry.sound->applyVolume();
}

int32_t SoundBank::references(const int32_t handle) const {
    const SoundBankEntry* const entry = find(handle);
    return entry ? entry->references : 0;
}

const Sound* SoundBank::sound(const int32_t handle) const {
    const SoundBankEntry* const entry = find(handle);
    return entry ? entry->sound.get() : nullptr;
}

SoundBankEntry* SoundBank::find(const int32_t handle) {
    // as_const selects the const overload; without it this function would call itself forever.
    // Casting const away is allowed because the bank itself is not const here.
    return const_cast<SoundBankEntry*>(std::as_const(*this).find(handle));
}

// An unknown or fully released handle gives null, which the callers turn into no sound, false or
// 0.
const SoundBankEntry* SoundBank::find(const int32_t handle) const {
    for (const SoundBankEntry& entry : entries_) {
        if (entry.handle == handle)
            return &entry;
    }
    return nullptr;
}
