/*
 * Returns a sound buffer to the device when its owner goes.
 */
#include "engine/SoundBuffer.h"

#include "platform/SoundDevice.h"

void SoundBufferRelease::operator()(platform::SoundBuffer* const buffer) const {
    platform::releaseSoundBuffer(buffer);
}
