#include "FuzzInput.h"

#include "engine/ImageLoaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFile file(data, size);
    Surface* decoded = loadBmp(file.stream);
    file.stream.close(file.stream);
    if (decoded) {
        // The unpacker writes what it decoded back as BMP.
        Stream out;
        openStream(out, "/dev/null", false);
        saveBmp(out, decoded);
        out.close(out);
    }
    showPicture(decoded);
    return 0;
}
