#include "FuzzInput.h"

#include "engine/ImageLoaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFile file(data, size);
    // This loader closes its stream itself.
    showPicture(loadJpeg2000(file.stream));
    return 0;
}
