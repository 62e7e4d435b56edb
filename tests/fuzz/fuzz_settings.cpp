#include "rules/SettingsFile.h"

#include <cstdlib>
#include <cstring>

namespace {

void check(const bool holds) {
    if (!holds)
        std::abort();
}

// What the game reads from any file is in range, and what it writes back reads again unchanged.
void readAsFormat(const uint8_t* data, const size_t size, const RecordFormat format) {
    const ParsedSettings parsed = parseSettings({data, size}, format, size % 2 == 0);
    const Settings& settings = parsed.settings;
    check(settings.currentProfile >= -1 && settings.currentProfile < settings.profileCount());
    for (const Profile& profile : settings.profiles) {
        check(profile.name[ProfileNameBytes - 1] == '\0');
        check(profile.nameLength >= 1 && profile.nameLength == int32_t(std::strlen(profile.name)));
    }
    const std::vector<uint8_t> written = serialiseSettings(settings);
    const ParsedSettings again = parseSettings(written, RecordFormat::Current, false);
    check(!again.mended);
    check(serialiseSettings(again.settings) == written);
}

} // namespace

// A settings file from outside, read as the current file and as the older one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    readAsFormat(data, size, RecordFormat::Current);
    readAsFormat(data, size, RecordFormat::Old);
    return 0;
}
