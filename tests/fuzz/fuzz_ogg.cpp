#include "FuzzInput.h"

#include "engine/Music.h"
#include "engine/Sound.h"
#include "engine/SoundManager.h"
#include "platform/SoundDevice.h"

#include <array>
#include <utility>

namespace {

// The device without an output: the mix runs only when the target asks for it.
bool openDevice() {
    platform::setSoundOutput(platform::SoundOutput::Pulled);
    return SoundManager::instance().hasDevice();
}

void listen() {
    std::array<int16_t, 4096> heard;
    platform::mixSoundOutput(heard);
}

} // namespace

// An Ogg file from outside, as an effect decoded whole and played on all its voices, then as a song
// streamed half by half, looping and played once.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool device = openDevice();
    if (!device)
        return 0;
    {
        FuzzFile file(data, size);
        Sound sound;
        if (sound.load(std::move(file.stream))) {
            for (int i = 0; i <= Sound::VoiceCount; ++i)
                sound.play();
            listen();
        }
    }
    for (const bool loop : {true, false}) {
        FuzzFile file(data, size);
        GgSoundMusicThread song(std::move(file.stream), loop);
        if (!song.usable())
            continue;
        for (int half = 0; half < 4 && song.refillWaitingHalf(); ++half)
            listen();
    }
    return 0;
}
