// The owner of one sound device buffer: it can be moved but not copied, and gives the buffer back to
// the device when it goes.
#pragma once

#include <memory>

namespace platform {
struct SoundBuffer;
}

struct SoundBufferRelease {
    void operator()(platform::SoundBuffer* buffer) const;
};

using OwnedSoundBuffer = std::unique_ptr<platform::SoundBuffer, SoundBufferRelease>;
