#include "engine/Image.h"
#include "engine/StreamKey.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The part of the input written as one data file, scrambled as the game's files are stored.
bool writeDataFile(const std::string& path, const uint8_t* data, const size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(bytes[i] ^ streamKey[i % streamKey.size()]);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// A folder of this run's own, in memory where there is one (a million inputs written to disk would take
// an hour), removed when the run ends.
struct RunFolder {
    RunFolder() {
        std::error_code error;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        path = base / ("gg_fuzz_masked_" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
    }
    ~RunFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    std::filesystem::path path;
};

} // namespace

// A picture and its mask from outside, loaded from files as the game loads them: the first two bytes
// (little-endian) give the picture's length, the rest after it is the mask. The picture alone is also
// loaded with its magenta key.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const RunFolder place;
    static const std::string colourPath = (place.path / "picture.bmp").string();
    static const std::string maskPath = (place.path / "picture_a.bmp").string();
    if (size < 2)
        return 0;
    const size_t rest = size - 2;
    const size_t colourBytes = std::min<size_t>(data[0] | size_t{data[1]} << 8, rest);
    if (!writeDataFile(colourPath, data + 2, colourBytes) ||
        !writeDataFile(maskPath, data + 2 + colourBytes, rest - colourBytes))
        return 0;
    const Image masked(colourPath.c_str(), maskPath.c_str());
    const Image keyed(colourPath.c_str(), true);
    return 0;
}
