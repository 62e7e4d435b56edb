/*
 * Runs the input through the JPEG loader, closes the stream, then converts the result.
 */
#include "FuzzInput.h"

#include "engine/ImageLoaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFile file(data, size);
    Surface* decoded = loadJpeg(file.stream);
    file.stream.close(file.stream);
    showPicture(decoded);
    return 0;
}
