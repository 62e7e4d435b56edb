// The fuzzer's bytes as the plain content of a scrambled data file, read through a game stream over
// memory, and what every picture target does with a decoded picture.
#pragma once

#include "engine/Stream.h"
#include "engine/StreamKey.h"
#include "engine/Surface.h"

#include <cstdint>
#include <cstdio>
#include <vector>

class FuzzFile {
  public:
    FuzzFile(const uint8_t* data, size_t size) : scrambled_(data, data + size) {
        for (size_t i = 0; i < scrambled_.size(); ++i)
            scrambled_[i] ^= streamKey[i % streamKey.size()];
        // fmemopen needs a buffer even for an empty input.
        scrambled_.reserve(1);
        openStream(stream, fmemopen(scrambled_.data(), scrambled_.size(), "rb"));
    }
    FuzzFile(const FuzzFile&) = delete;
    FuzzFile& operator=(const FuzzFile&) = delete;

  private:
    // Declared first, so the memory file's bytes outlive the stream over them.
    std::vector<uint8_t> scrambled_;

  public:
    // Closed by the target, by the loader that closes its own stream, or when the file goes.
    Stream stream;
};

// A decoded picture goes on to the display conversion, as every picture of the game does.
inline void showPicture(Surface* decoded) {
    if (!decoded)
        return;
    const SurfacePtr owned(decoded);
    const SurfacePtr shown(owned->format.aMask ? toDisplayFormatAlpha(*owned) : toDisplayFormat(*owned));
}
