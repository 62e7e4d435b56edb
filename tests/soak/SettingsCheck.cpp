/*
 * Judges a settings file by reading it whole, parsing it and comparing its serialised form with
 * the original bytes. A copy from before the kill goes through the same steps first, and its
 * profiles are then looked up by name in the newer file. Each step that fails leaves its reason in
 * the result, and an empty reason at the end means a pass.
 */
#include "tests/soak/SettingsCheck.h"

#include "platform/SaveFolder.h"
#include "rules/SettingsFile.h"

#include <optional>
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
    // Asks for one byte above the limit, so an overlong file is not mistaken for one of the
    // largest allowed size.
    read.result = platform::readFileBytes(path, MaxSettingsFileBytes + 1, read.bytes, &read.reason);
    return read;
}

std::optional<Settings> wholeSettings(const Read& read, const std::string& path, std::string& why) {
    if (read.result != platform::ReadResult::Read) {
        why = path + " cannot be read: " + read.reason;
        return std::nullopt;
    }
    ParsedSettings parsed = parseSettings(read.bytes, RecordFormat::Current, false);
    if (parsed.mended) {
        why = path + " is not whole: " + parsed.why;
        return std::nullopt;
    }
    if (serialiseSettings(parsed.settings) != read.bytes) {
        why = path + " reads back differently from its bytes";
        return std::nullopt;
    }
    // A member of a local is not moved on return by itself, hence the explicit move.
    return std::move(parsed.settings);
}

// How far the profile has come: its difficulty, stage and level, in the order play reaches them.
std::tuple<int, int, int> progress(const Profile& profile) {
    return {profile.difficulty, profile.stage, profile.level};
}

std::string keepsEveryProfile(const Settings& before, const Settings& after) {
    for (const Profile& old : before.profiles) {
        const int32_t index = findProfile(after, old.name);
        if (index < 0)
            return std::string("profile '") + old.name + "' is lost";
        // Tuples compare from the left: difficulty 2 at 1-1 is ahead of difficulty 1 at 3-5.
        if (progress(after.profiles[size_t(index)]) < progress(old))
            return std::string("profile '") + old.name + "' lost its progress";
    }
    return {};
}

} // namespace

SettingsCheck checkSettingsAfterEnd(const char* const afterPath, const char* const beforePath) {
    SettingsCheck check;
    const Read after = readSettings(afterPath);
    std::optional<Settings> before;
    Read copy;
    if (beforePath) {
        copy = readSettings(beforePath);
        before = wholeSettings(copy, beforePath, check.why);
        if (!before)
            return check;
    }
    // With a copy given, a missing file goes on to wholeSettings, which reports it as unreadable.
    if (after.result == platform::ReadResult::Missing && !before) {
        check.passed = true;
        return check;
    }
    const std::optional<Settings> now = wholeSettings(after, afterPath, check.why);
    if (!now)
        return check;
    // Not the copy's bytes: the game saved again just before the kill, and kept what it had.
    if (before && copy.bytes != after.bytes)
        check.why = keepsEveryProfile(*before, *now);
    // Both files were whole if this is reached, so only a lost profile or lost progress can have
    // filled the reason.
    check.passed = check.why.empty();
    check.profilesChecked = before ? before->profileCount() : now->profileCount();
    return check;
}
