#include "engine/Music.h"

#include "platform/Platform.h"
#include "platform/SoundDevice.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace {

constexpr uint32_t BytesPerSecond = platform::SoundSampleRate * platform::SoundBytesPerSample;
// An output that plays late is looked at again after this much more than the music's own time.
constexpr uint32_t LateOutputMs = 100;

// The distance the cursor moves forward round the ring from one position to another.
uint32_t forwardDistance(const uint32_t from, const uint32_t to) {
    return (to + GgSoundMusicThread::RingBytes - from) % GgSoundMusicThread::RingBytes;
}

} // namespace

Thread::~Thread() {
    join();
}

bool Thread::start() {
    join();
    try {
        thread_ = std::thread(threadEntry, this);
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void Thread::join() {
    if (thread_.joinable())
        thread_.join();
}

int Thread::threadEntry(Thread* const thread) {
    return thread->run();
}

GgSoundMusicThread::GgSoundMusicThread(const char* const path, const bool loop)
    : GgSoundMusicThread(
          [path] {
              Stream stream;
              openStream(stream, path, true);
              return stream;
          }(),
          loop) {}

GgSoundMusicThread::GgSoundMusicThread(Stream stream, const bool loop)
    : loop_(loop), buffer_(platform::createSoundBuffer(RingBytes)), half_(HalfBytes) {
    if (!buffer_) {
        stream.close(stream);
        return;
    }
    const bool opened = stream.handle && stream.handle->file;
    const std::string path = stream.path;
    if (decoder_.open(std::move(stream)))
        fillRing();
    else if (opened)
        reportUnusableFile(path, "song", "is not a mono Ogg Vorbis song at 22050 Hz; no music plays");
}

GgSoundMusicThread::~GgSoundMusicThread() {
    stop();
    join();
}

// The whole ring, by the same rule as every later half: a short looping song is joined to itself, and
// a single-play song that ends here keeps its true end.
void GgSoundMusicThread::fillRing() {
    std::vector<uint8_t> ring(RingBytes, 0);
    const uint32_t filled = decodeInto(ring.data(), RingBytes);
    platform::writeSoundBuffer(buffer_.get(), 0, ring.data(), RingBytes);
    if (ended_)
        endPosition_ = filled;
    writePosition_ = 0;
}

uint32_t GgSoundMusicThread::decodeInto(uint8_t* const into, const uint32_t bytes) {
    uint32_t filled = 0;
    while (filled < bytes && !ended_) {
        const long got = decoder_.read(into + filled, bytes - filled);
        if (got > 0) {
            filled += static_cast<uint32_t>(got);
            decodedSinceRewind_ = true;
        } else if (got == 0) {
            // A song that gives nothing after its rewind would be rewound for ever.
            const bool joined = loop_ && decodedSinceRewind_ && decoder_.rewind();
            decodedSinceRewind_ = false;
            ended_ = !joined;
        } else {
            break;
        }
    }
    return filled;
}

void GgSoundMusicThread::writeWaitingHalf(const uint8_t* const samples) {
    platform::writeSoundBuffer(buffer_.get(), writePosition_, samples, HalfBytes);
    writePosition_ = writePosition_ == 0 ? HalfBytes : 0;
    ++halvesWritten_;
}

bool GgSoundMusicThread::refillWaitingHalf() {
    std::fill(half_.begin(), half_.end(), 0);
    if (ended_) {
        writeWaitingHalf(half_.data());
        return false;
    }
    const uint32_t filled = decodeInto(half_.data(), HalfBytes);
    if (ended_)
        endPosition_ = writePosition_ + filled;
    writeWaitingHalf(half_.data());
    return !ended_;
}

bool GgSoundMusicThread::cursorInWaitingHalf(const uint32_t cursor) const {
    return cursor >= writePosition_ && cursor < writePosition_ + HalfBytes;
}

void GgSoundMusicThread::stop() {
    playing = false;
    // Stopping the ring wakes the thread from its wait.
    platform::stopSoundBuffer(buffer_.get());
}

int GgSoundMusicThread::run() {
    platform::nameThisThread("ggmusic");
    platform::setSoundBufferPosition(buffer_.get(), 0);
    // Read before the ring plays: the cursor is at 0, where the whole song lies ahead.
    const platform::SoundBufferProgress start = platform::soundBufferProgress(buffer_.get());
    platform::playSoundBuffer(buffer_.get(), true);
    if (ended_)
        playOut(start, endPosition_);
    else
        stream();
    platform::stopSoundBuffer(buffer_.get());
    return 1;
}

void GgSoundMusicThread::stream() {
    while (playing) {
        const platform::SoundBufferProgress progress = platform::soundBufferProgress(buffer_.get());
        const uint32_t cursor = progress.position;
        while (!cursorInWaitingHalf(cursor)) {
            if (!refillWaitingHalf()) {
                playOut(progress, forwardDistance(cursor, endPosition_));
                return;
            }
        }
        waitForCursor(progress, writePosition_ + HalfBytes - cursor);
    }
}

// Sleeps until the ring has played that many bytes more than it had at `from`, or it stopped.
void GgSoundMusicThread::waitForCursor(const platform::SoundBufferProgress& from, const uint32_t bytes) {
    const uint32_t timeoutMs = static_cast<uint32_t>(uint64_t{bytes} * 1000 / BytesPerSecond) + LateOutputMs;
    platform::waitSoundBufferPlayed(buffer_.get(), from.played + bytes, timeoutMs);
}

// What follows the song's end in the ring is silence, and every half the cursor leaves is silenced
// before it comes round again, so neither a late poll nor the last moments cost a sound.
void GgSoundMusicThread::playOut(platform::SoundBufferProgress progress, int64_t left) {
    while (playing && left > 0) {
        const uint32_t cursor = progress.position;
        if (!cursorInWaitingHalf(cursor))
            refillWaitingHalf();
        const int64_t toHalfEnd = cursorInWaitingHalf(cursor) ? writePosition_ + HalfBytes - cursor : left;
        waitForCursor(progress, static_cast<uint32_t>(std::min(left, toHalfEnd)));
        const platform::SoundBufferProgress now = platform::soundBufferProgress(buffer_.get());
        left -= static_cast<int64_t>(now.played - progress.played);
        progress = now;
    }
}
