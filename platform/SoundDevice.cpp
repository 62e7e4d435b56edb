// The sound device on one SDL audio device: the buffers, their mix and the output's callback.
#include "platform/SoundDevice.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

namespace platform {

using SampleBlock = std::vector<int16_t>;

// Once adopted, a buffer is reached by both the callers and the mixing, so its changing fields are
// touched only under device.lock.
struct SoundBuffer {
    // Shared by a buffer and its duplicates: a write through one is heard in all, and the last one
    // released frees it. The block is never empty and never changes size.
    std::shared_ptr<SampleBlock> samples;
    // Stays below the block's size between mixes; mixBuffer's subtraction depends on it.
    uint32_t position = 0; // in samples
    int32_t volume = SoundVolumeFull;
    int32_t gain = 1 << 16; // 16.16 fixed point, from the volume
    bool playing = false;
    bool looping = false;
    uint64_t played = 0; // samples played since the buffer was made
    uint64_t wakeAt = 0; // a waiting thread is woken when played reaches it; 0 when none waits
};

namespace {

constexpr int OutputBlockSamples = 512;
constexpr size_t MixChunkSamples = 1024;

// The callback runs on SDL's audio thread and holds the lock for a whole mix, so work done under
// it elsewhere should be short.
struct Device {
    std::mutex lock;
    std::condition_variable played;    // a waited-for buffer reached its point or stopped
    std::vector<SoundBuffer*> buffers; // every live buffer, playing or not
    SoundOutput output = SoundOutput::Speakers;
    SDL_AudioDeviceID audio = 0;
    bool open = false;
    std::string problem; // why the last open found no output
};

Device device;

// The volume is in hundredths of a decibel, and 2000 of them make a factor of ten in amplitude. A
// volume of -600 gives 0.5012 times 65536, so 32846. Silence gives exactly 0, which mixBuffer
// tests for.
int32_t gainFor(const int32_t volume) {
    if (volume <= SoundVolumeSilent)
        return 0;
    return static_cast<int32_t>(std::lround(65536.0 * std::pow(10.0, volume / 2000.0)));
}

// Full volume needs no multiplication. Otherwise a sample of 1000 at gain 32846 adds 501. A gain
// of at most 65536 keeps the product within 32 bits.
void addScaled(int32_t* mix, const int16_t* samples, const size_t count, const int32_t gain) {
    if (gain == 1 << 16) {
        for (size_t i = 0; i < count; ++i)
            mix[i] += samples[i];
        return;
    }
    for (size_t i = 0; i < count; ++i)
        mix[i] += (samples[i] * gain) >> 16;
}

// Adds what the buffer plays over the next mix.size() samples and moves it on.
void mixBuffer(SoundBuffer& buffer, std::span<int32_t> mix) {
    const SampleBlock& block = *buffer.samples;
    size_t done = 0;
    while (buffer.playing && done < mix.size()) {
        // Each run ends at the end of the mix or of the block, whichever is nearer. A looping
        // block of 300 samples at position 200 fills 512 samples in runs of 100, 300 and 112, and
        // ends at position 112.
        const size_t run = std::min(mix.size() - done, block.size() - buffer.position);
        // A silent buffer adds nothing but still moves on below, so its position and its end keep
        // their time.
        if (buffer.gain != 0)
            addScaled(mix.data() + done, block.data() + buffer.position, run, buffer.gain);
        done += run;
        buffer.played += run;
        buffer.position += static_cast<uint32_t>(run);
        if (buffer.position == block.size()) {
            // A buffer that played out is left rewound, so the next playSoundBuffer begins at its
            // start.
            buffer.position = 0;
            buffer.playing = buffer.looping;
        }
    }
}

// Wakes the threads waiting on buffers that reached their point or stopped.
void wakeWaiters() {
    // Needs device.lock held. Clearing wakeAt keeps later mixes from notifying again for the same
    // point; every woken thread checks its own condition and may go back to waiting.
    bool woken = false;
    for (SoundBuffer* const buffer : device.buffers) {
        if (buffer->wakeAt != 0 && (!buffer->playing || buffer->played >= buffer->wakeAt)) {
            buffer->wakeAt = 0;
            woken = true;
        }
    }
    if (woken)
        device.played.notify_all();
}

// The caller holds device.lock. Sums are kept in 32 bits and cut to 16 only after every buffer is
// in: 30000 + 10000 - 15000 comes out as 25000, where cutting after each step would give 17767.
void mixLocked(std::span<int16_t> out) {
    std::array<int32_t, MixChunkSamples> mix;
    // The mix array has a fixed size, so longer outputs go in parts: 2500 samples as 1024, 1024
    // and 452.
    for (size_t from = 0; from < out.size(); from += MixChunkSamples) {
        const size_t count = std::min(MixChunkSamples, out.size() - from);
        const std::span<int32_t> chunk(mix.data(), count);
        std::fill(chunk.begin(), chunk.end(), 0);
        for (SoundBuffer* const buffer : device.buffers) {
            if (buffer->playing)
                mixBuffer(*buffer, chunk);
        }
        for (size_t i = 0; i < count; ++i)
            out[from + i] = static_cast<int16_t>(std::clamp(chunk[i], -32768, 32767));
    }
    wakeWaiters();
}

// SDL gives the length in bytes and, in SDL2, a stream that isn't cleared. The mix writes every
// sample, zeros when nothing plays.
void outputCallback(void*, Uint8* stream, const int length) {
    const std::span<int16_t> out(reinterpret_cast<int16_t*>(stream),
                                 static_cast<size_t>(length) / SoundBytesPerSample);
    const std::lock_guard hold(device.lock);
    mixLocked(out);
}

bool openSpeakers() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        device.problem = SDL_GetError();
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = SoundSampleRate;
    wanted.format = AUDIO_S16LSB;
    wanted.channels = 1;
    wanted.samples = OutputBlockSamples;
    wanted.callback = outputCallback;
    SDL_AudioSpec got{};
    // No changes allowed: SDL converts to whatever the hardware takes.
    device.audio = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (device.audio == 0) {
        device.problem = SDL_GetError();
        // Balances the SDL_InitSubSystem above; after a successful open, closeSoundDevice does
        // this.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL opens the device paused; the callback starts only with this call.
    SDL_PauseAudioDevice(device.audio, 0);
    return true;
}

// Checks again under the lock, as the device may have closed since the caller looked. A refused
// buffer is freed with the unique_ptr; an accepted one belongs to the caller until
// releaseSoundBuffer.
SoundBuffer* adopt(std::unique_ptr<SoundBuffer> buffer) {
    const std::lock_guard hold(device.lock);
    if (!device.open)
        return nullptr;
    device.buffers.push_back(buffer.get());
    return buffer.release();
}

} // namespace

void setSoundOutput(const SoundOutput output) {
    const std::lock_guard hold(device.lock);
    device.output = output;
}

bool openSoundDevice() {
    if (soundDeviceOpen())
        return true;
    SoundOutput output;
    {
        const std::lock_guard hold(device.lock);
        output = device.output;
    }
    // Any other output opens no SDL device, yet the sound device counts as open; mixSoundOutput
    // can then draw the sound.
    if (output == SoundOutput::Speakers && !openSpeakers())
        return false;
    const std::lock_guard hold(device.lock);
    device.open = true;
    device.problem.clear();
    return true;
}

std::string soundDeviceProblem() {
    const std::lock_guard hold(device.lock);
    return device.problem;
}

void closeSoundDevice() {
    // Closing waits for a callback that is running; the lock must not be held meanwhile.
    if (device.audio != 0) {
        SDL_CloseAudioDevice(device.audio);
        device.audio = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    const std::lock_guard hold(device.lock);
    // Buffers are stopped, not freed: they still belong to their callers and can play again after
    // a reopening. They must be stopped before wakeWaiters, which ends the waits on them.
    for (SoundBuffer* const buffer : device.buffers)
        buffer->playing = false;
    device.open = false;
    wakeWaiters();
}

bool soundDeviceOpen() {
    const std::lock_guard hold(device.lock);
    return device.open;
}

SoundBuffer* createSoundBuffer(const uint32_t bytes) {
    // Rounds down to whole samples; a size below one sample gives null.
    const uint32_t samples = bytes / SoundBytesPerSample;
    if (samples == 0 || !soundDeviceOpen())
        return nullptr;
    std::unique_ptr<SoundBuffer> buffer(new (std::nothrow) SoundBuffer);
    if (!buffer)
        return nullptr;
    // The nothrow new covers only the structure. The block's allocation throws, and is turned into
    // the same null answer.
    try {
        buffer->samples = std::make_shared<SampleBlock>(samples, int16_t{0});
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return adopt(std::move(buffer));
}

// The copy shares the samples and takes the volume, but starts stopped at position 0 with nothing
// played. With the device closed, adopt answers null.
SoundBuffer* duplicateSoundBuffer(const SoundBuffer* const original) {
    if (!original)
        return nullptr;
    std::unique_ptr<SoundBuffer> copy(new (std::nothrow) SoundBuffer);
    if (!copy)
        return nullptr;
    {
        const std::lock_guard hold(device.lock);
        copy->samples = original->samples;
        copy->volume = original->volume;
        copy->gain = original->gain;
    }
    return adopt(std::move(copy));
}

void releaseSoundBuffer(SoundBuffer* const buffer) {
    if (!buffer)
        return;
    {
        const std::lock_guard hold(device.lock);
        // Must come before the delete: the mix reaches buffers only through this list and under
        // this lock. No other thread may still be waiting on the buffer.
        std::erase(device.buffers, buffer);
    }
    delete buffer;
}

// Takes no lock, since the block's size is fixed once the buffer is made.
uint32_t soundBufferBytes(const SoundBuffer* const buffer) {
    return buffer ? static_cast<uint32_t>(buffer->samples->size() * SoundBytesPerSample) : 0;
}

bool writeSoundBuffer(SoundBuffer* const buffer, const uint32_t offset, const void* const data,
                      const uint32_t bytes) {
    if (!buffer)
        return false;
    const uint64_t size = soundBufferBytes(buffer);
    // Added in 64 bits, so a huge offset can't wrap round to a small sum. A write that doesn't fit
    // whole writes nothing.
    if (uint64_t{offset} + bytes > size)
        return false;
    const std::lock_guard hold(device.lock);
    std::memcpy(reinterpret_cast<uint8_t*>(buffer->samples->data()) + offset, data, bytes);
    return true;
}

// The position is left alone: a stopped buffer goes on where it stood, and one already playing
// only takes the new looping choice.
void playSoundBuffer(SoundBuffer* const buffer, const bool looping) {
    if (!buffer)
        return;
    const std::lock_guard hold(device.lock);
    if (!device.open)
        return;
    buffer->looping = looping;
    buffer->playing = true;
}

void stopSoundBuffer(SoundBuffer* const buffer) {
    if (!buffer)
        return;
    const std::lock_guard hold(device.lock);
    buffer->playing = false;
    wakeWaiters();
}

bool soundBufferPlaying(const SoundBuffer* const buffer) {
    if (!buffer)
        return false;
    const std::lock_guard hold(device.lock);
    return buffer->playing;
}

uint32_t soundBufferPosition(const SoundBuffer* const buffer) {
    if (!buffer)
        return 0;
    const std::lock_guard hold(device.lock);
    return buffer->position * SoundBytesPerSample;
}

// Both values come from the same moment. A looping block of 300 samples that has played 512 from
// its start gives position 212 and played 512, each turned into bytes.
SoundBufferProgress soundBufferProgress(const SoundBuffer* const buffer) {
    if (!buffer)
        return {0, 0};
    const std::lock_guard hold(device.lock);
    return {buffer->position * SoundBytesPerSample, buffer->played * SoundBytesPerSample};
}

void waitSoundBufferPlayed(SoundBuffer* const buffer, const uint64_t played, const uint32_t timeoutMs) {
    if (!buffer)
        return;
    std::unique_lock hold(device.lock);
    // The count runs from the buffer's creation, not from this call. Bytes round up to whole
    // samples, and the target is at least 1 because a wakeAt of 0 means nobody waits.
    const uint64_t target = std::max<uint64_t>(1, (played + SoundBytesPerSample - 1) / SoundBytesPerSample);
    const auto reached = [&] { return !buffer->playing || buffer->played >= target; };
    if (reached())
        return;
    // Set under the same lock as the check above, so no mix can pass the target unnoticed in
    // between; the wait releases the lock only while sleeping.
    buffer->wakeAt = target;
    device.played.wait_for(hold, std::chrono::milliseconds(timeoutMs), reached);
    // After a timeout the mark is still set and is taken back here. The caller isn't told whether
    // the point was reached or the time ran out.
    buffer->wakeAt = 0;
}

void setSoundBufferPosition(SoundBuffer* const buffer, const uint32_t bytes) {
    if (!buffer)
        return;
    const std::lock_guard hold(device.lock);
    const uint32_t sample = bytes / SoundBytesPerSample;
    // A position at or past the end becomes the start, which keeps it inside the block. The played
    // count doesn't change.
    buffer->position = sample < buffer->samples->size() ? sample : 0;
}

void setSoundBufferVolume(SoundBuffer* const buffer, const int32_t hundredthsOfDb) {
    if (!buffer)
        return;
    const int32_t volume = std::clamp(hundredthsOfDb, SoundVolumeSilent, SoundVolumeFull);
    // Worked out before taking the lock, so the mix doesn't wait for the power function.
    const int32_t gain = gainFor(volume);
    const std::lock_guard hold(device.lock);
    buffer->volume = volume;
    buffer->gain = gain;
}

int32_t soundBufferVolume(const SoundBuffer* const buffer) {
    if (!buffer)
        return SoundVolumeSilent;
    const std::lock_guard hold(device.lock);
    return buffer->volume;
}

// Mixes on the caller's thread and moves the buffers on just as the callback does, waking waiters
// too.
void mixSoundOutput(const std::span<int16_t> out) {
    const std::lock_guard hold(device.lock);
    mixLocked(out);
}

} // namespace platform
