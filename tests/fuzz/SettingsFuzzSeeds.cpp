// Writes the seed corpus of the settings fuzz target: sound settings files with a few profiles, in the
// current and the older layout. Usage: settings_fuzz_seeds <folder>; the seeds go to
// <folder>/fuzz_settings.
#include "SettingsTestBytes.h"

#include <filesystem>
#include <fstream>
#include <string>

using namespace settings_bytes;

namespace {

std::vector<uint8_t> withProfiles(const int32_t current, const size_t count, const size_t recordBytes) {
    std::vector<uint8_t> bytes = header(current, static_cast<int32_t>(count));
    for (size_t i = 0; i < count; ++i)
        appendPlainRecord(bytes, ("Player " + std::to_string(i)).c_str(), static_cast<int32_t>(2500 * i),
                          recordBytes);
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "fuzz_settings";
    std::filesystem::create_directories(folder);
    const std::vector<uint8_t> seeds[] = {
        header(-1, 0),
        withProfiles(0, 1, Record),
        withProfiles(2, 3, Record),
        withProfiles(-1, 2, OldRecord),
    };
    int index = 0;
    for (const std::vector<uint8_t>& seed : seeds) {
        std::ofstream out(folder / ("seed" + std::to_string(index++)), std::ios::binary);
        out.write(reinterpret_cast<const char*>(seed.data()), static_cast<std::streamsize>(seed.size()));
        if (!out)
            return 1;
    }
    return 0;
}
