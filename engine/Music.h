// Streamed music: one song at a time decoded by a worker thread into a looping ring of two halves, the
// half that has just played being refilled while the other plays.
#pragma once

#include "engine/SoundBuffer.h"
#include "engine/SoundDecoder.h"
#include "engine/Stream.h"
#include "platform/SoundDevice.h"

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

// Runs the object's run() on a thread of its own; the destructor joins it. A derived class must stop and
// join its thread in its own destructor, before its members go.
class Thread {
  public:
    Thread() = default;
    virtual ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Joins a thread that ran before; false when no thread could be made.
    bool start();
    void join();
    virtual int run() = 0;

  private:
    static int threadEntry(Thread* thread);

    std::thread thread_;
};

class GgSoundMusicThread : public Thread {
  public:
    static constexpr uint32_t RingBytes = 81920;
    static constexpr uint32_t HalfBytes = RingBytes / 2;

    // Makes the ring and fills it with the song's beginning, on the calling thread.
    GgSoundMusicThread(const char* path, bool loop);
    GgSoundMusicThread(Stream stream, bool loop);
    ~GgSoundMusicThread() override;

    // Whether the ring and the decoder were made; a song that is not usable is never started.
    bool usable() const { return buffer_ && decoder_.isOpen(); }
    platform::SoundBuffer* buffer() const { return buffer_.get(); }
    // Plays the ring until the flag is cleared or a single-play song has been heard to its end.
    int run() override;

    // The next part of the song into the half the cursor has left. False once a single-play song has
    // ended (the rest of that half is silence).
    bool refillWaitingHalf();
    // Halves written since the ring was first filled; the player's progress for tests.
    uint32_t halvesWritten() const { return halvesWritten_; }
    bool songEnded() const { return ended_; }

    // Clears playing and stops the ring, which wakes the thread at once.
    void stop();

    // Set before the thread starts; cleared by stop().
    std::atomic<bool> playing{false};

  private:
    void fillRing();
    // Decodes up to `bytes` bytes, joining a looping song to its beginning; a single-play song's end
    // or a broken part leaves the rest silent.
    uint32_t decodeInto(uint8_t* into, uint32_t bytes);
    void writeWaitingHalf(const uint8_t* samples);
    bool cursorInWaitingHalf(uint32_t cursor) const;
    void stream();
    void waitForCursor(const platform::SoundBufferProgress& from, uint32_t bytes);
    // Plays on until the cursor has reached the end of a single-play song, silencing each half it
    // leaves; `left` is the distance the cursor still has to go from where `progress` saw it.
    void playOut(platform::SoundBufferProgress progress, int64_t left);

    const bool loop_;
    OwnedSoundBuffer buffer_;
    SoundDecoder decoder_;
    uint32_t writePosition_ = 0; // start of the half waiting to be refilled
    std::atomic<bool> ended_{false};
    uint32_t endPosition_ = 0; // the ring position just after a single-play song's last sample
    bool decodedSinceRewind_ = false;
    std::vector<uint8_t> half_;
    std::atomic<uint32_t> halvesWritten_{0};
};
