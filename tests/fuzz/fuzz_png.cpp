/*
 * Runs the input through the PNG loader, whose whole result is taken but unused.
 */
#include "FuzzInput.h"

#include "engine/ImageLoaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFile file(data, size);
    bool whole = false;
    Surface* decoded = loadPng(file.stream, &whole);
    file.stream.close(file.stream);
    showPicture(decoded);
    return 0;
}
