// The sound device the game mixes into: one output, mono 22050 Hz 16-bit, mixing sound buffers. A static
// buffer holds a whole effect and can be duplicated so that copies share one block of samples; a streaming
// buffer is a ring played looping whose play cursor tells its writer which part is free. Volumes are in
// hundredths of a decibel: 0 is full volume, -10000 silence. Every call may come from any thread: the device
// keeps its own lock, and mixing runs under it on the output's thread.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace platform {

constexpr int SoundSampleRate = 22050;
constexpr uint32_t SoundBytesPerSample = 2;
constexpr int32_t SoundVolumeSilent = -10000;
constexpr int32_t SoundVolumeFull = 0;

struct SoundBuffer;

enum class SoundOutput {
    Speakers, // SDL's audio device; its driver may be a silent or a file one
    Pulled,   // no output: the buffers advance only by mixSoundOutput (benchmarks, tests)
};

// The output the next openSoundDevice uses; Speakers at start.
void setSoundOutput(SoundOutput output);
// False when there is no sound output; every buffer call then does nothing.
bool openSoundDevice();
// Why the last openSoundDevice found no output, in the sound system's words; empty after it opened.
std::string soundDeviceProblem();
// Stops the output and every buffer. Buffers still held stay valid until released.
void closeSoundDevice();
bool soundDeviceOpen();

// A static buffer of silence, bytes / 2 samples; null without a device, for 0 bytes or without memory.
SoundBuffer* createSoundBuffer(uint32_t bytes);
// A second buffer over the same samples, with its own position, volume and playing state.
SoundBuffer* duplicateSoundBuffer(const SoundBuffer* original);
// Stops and frees the buffer; null is ignored. The shared samples go with the last of their buffers.
void releaseSoundBuffer(SoundBuffer* buffer);
uint32_t soundBufferBytes(const SoundBuffer* buffer);

// Copies bytes into the buffer at a byte offset; false, writing nothing, when they do not fit.
bool writeSoundBuffer(SoundBuffer* buffer, uint32_t offset, const void* data, uint32_t bytes);
// Plays from the current position. A buffer played once stops at its end, back at position 0; a
// looping one goes on from its start.
void playSoundBuffer(SoundBuffer* buffer, bool looping);
// Stops where it is: a later play goes on from that position.
void stopSoundBuffer(SoundBuffer* buffer);
bool soundBufferPlaying(const SoundBuffer* buffer);
// The play cursor in bytes.
uint32_t soundBufferPosition(const SoundBuffer* buffer);
// The play cursor and the bytes played since the buffer was made, read together.
struct SoundBufferProgress {
    uint32_t position;
    uint64_t played;
};
SoundBufferProgress soundBufferProgress(const SoundBuffer* buffer);
// Blocks the calling thread until the buffer has played `played` bytes in all (as soundBufferProgress
// counts them), has stopped, or the time has passed, whichever comes first.
void waitSoundBufferPlayed(SoundBuffer* buffer, uint64_t played, uint32_t timeoutMs);
void setSoundBufferPosition(SoundBuffer* buffer, uint32_t bytes);
// Taken to -10000..0 first: the device never amplifies.
void setSoundBufferVolume(SoundBuffer* buffer, int32_t hundredthsOfDb);
int32_t soundBufferVolume(const SoundBuffer* buffer);

// The output's own mix of every playing buffer for out.size() samples, advancing them as the output
// does. The output calls it for each block it plays; with the Pulled output the caller is the only one.
void mixSoundOutput(std::span<int16_t> out);

} // namespace platform
