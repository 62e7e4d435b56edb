// The soak's look at the settings file after the game ended: SETTINGS must be whole, read by the game's
// own reader with nothing to mend, and when BEFORE (a copy taken just before a kill) is given, every
// profile it holds must still be there with its progress. Prints "settings: N profiles" on success.
#include "platform/SaveFolder.h"
#include "rules/SettingsFile.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct Read {
    platform::ReadResult result;
    std::vector<uint8_t> bytes;
    std::string reason;
};

Read readSettings(const char* path) {
    Read read;
    read.result = platform::readFileBytes(path, MaxSettingsFileBytes + 1, read.bytes, &read.reason);
    return read;
}

// Whole: the game's reader finds nothing to mend, and writing the settings again gives the same bytes.
std::optional<Settings> wholeSettings(const Read& read, const char* path) {
    if (read.result != platform::ReadResult::Read) {
        std::printf("%s cannot be read: %s\n", path, read.reason.c_str());
        return std::nullopt;
    }
    ParsedSettings parsed = parseSettings(read.bytes, RecordFormat::Current, false);
    if (parsed.mended) {
        std::printf("%s is not whole: %s\n", path, parsed.why.c_str());
        return std::nullopt;
    }
    if (serialiseSettings(parsed.settings) != read.bytes) {
        std::printf("%s reads back differently from its bytes\n", path);
        return std::nullopt;
    }
    return std::move(parsed.settings);
}

// How far the profile has come: its difficulty, stage and level, in the order play reaches them.
std::tuple<int, int, int> progress(const Profile& profile) {
    return {profile.difficulty, profile.stage, profile.level};
}

// Each profile of the earlier file, by name, still there and at least as far on.
bool keepsEveryProfile(const Settings& before, const Settings& after) {
    bool kept = true;
    for (const Profile& old : before.profiles) {
        const int32_t index = findProfile(after, old.name);
        if (index < 0) {
            std::printf("profile '%s' is lost\n", old.name);
            kept = false;
        } else if (progress(after.profiles[size_t(index)]) < progress(old)) {
            std::printf("profile '%s' went back from difficulty %d stage %d level %d\n", old.name,
                        old.difficulty, old.stage, old.level);
            kept = false;
        }
    }
    return kept;
}

} // namespace

int main(const int argc, char** const argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: soakcheck SETTINGS [BEFORE]\n");
        return 2;
    }
    const Read after = readSettings(argv[1]);
    std::optional<Settings> earlier;
    if (argc == 3) {
        earlier = wholeSettings(readSettings(argv[2]), argv[2]);
        if (!earlier) {
            std::printf("the copy taken before the kill was not whole\n");
            return 1;
        }
    }
    if (after.result == platform::ReadResult::Missing && !earlier) {
        std::printf("settings: 0 profiles\n");
        return 0;
    }
    const std::optional<Settings> now = wholeSettings(after, argv[1]);
    if (!now)
        return 1;
    const bool same = earlier && readSettings(argv[2]).bytes == after.bytes;
    if (earlier && !same && !keepsEveryProfile(*earlier, *now))
        return 1;
    std::printf("settings: %d profiles\n", earlier ? earlier->profileCount() : now->profileCount());
    return 0;
}
