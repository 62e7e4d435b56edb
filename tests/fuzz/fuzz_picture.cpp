#include "FuzzInput.h"

#include "engine/ImageLoaders.h"

// A picture from outside as the game and the unpacker load it: its kind told by its first bytes, then
// handed to that kind's decoder, which closes the stream.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFile file(data, size);
    bool whole = false;
    showPicture(loadImage(file.stream, &whole));
    return 0;
}
