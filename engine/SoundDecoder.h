// Ogg Vorbis sounds and songs read through a game stream: the decoder's four callbacks over `Stream`,
// and the checks that keep a file of another shape from playing as noise.
#pragma once

#include "engine/Stream.h"

#include <vorbis/vorbisfile.h>

#include <cstddef>
#include <cstdint>

size_t oggRead(void* buffer, size_t size, size_t count, void* stream);
int oggSeek(void* stream, ogg_int64_t offset, int origin);
int oggClose(void* stream);
long oggTell(void* stream);

// One open Ogg Vorbis file over a stream it owns. Only mono files at 22050 Hz open: the game plays
// nothing else, and samples of another layout would sound at the wrong speed and pitch.
class SoundDecoder {
  public:
    SoundDecoder() = default;
    ~SoundDecoder();
    SoundDecoder(const SoundDecoder&) = delete;
    SoundDecoder& operator=(const SoundDecoder&) = delete;

    // Takes the stream, closing it when the file does not open as a game sound.
    [[nodiscard]] bool open(Stream stream);
    [[nodiscard]] bool open(const char* path);
    bool isOpen() const { return open_; }
    // The song's length in samples as the file states it; -1 when it cannot tell.
    int64_t totalSamples();
    // Decodes up to `bytes` bytes of 16-bit signed little-endian samples. Answers the bytes written, 0 at
    // the end of the song, or a negative code after an error the song cannot go on from. Gaps in the
    // data are stepped over.
    long read(uint8_t* into, size_t bytes);
    // Back to the song's first byte; false when the file cannot seek there.
    bool rewind();

  private:
    // Every part of the file, mono at 22050 Hz.
    bool hasGameLayout();

    OggVorbis_File file_{};
    Stream stream_;
    int bitstream_ = 0;
    bool open_ = false;
};
