/*
 * Keeps the program-wide settings object and its file in step. Loading starts from the defaults,
 * reads the current file or falls back to the older one, and writes the result back at once; the
 * start of the program loads first, then sets the display and volumes from what was loaded.
 * Adding, deleting and sorting profiles change memory only, so their callers have to save. They
 * also set currentProfile anew, since these changes shift what an index means.
 */
#include "app/Settings.h"

#include "engine/Clock.h"
#include "engine/SoundManager.h"
#include "engine/Window.h"
#include "platform/SaveFolder.h"
#include "rules/SettingsFile.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace {

constexpr const char* SettingsFileName = "data5.cnf";
constexpr const char* OldSettingsFileName = "data4.cnf";
constexpr const char* SetAsideSuffix = ".bad";
constexpr uint32_t FullScreenSettleMs = 3500;

std::string pathInSaveFolder(const char* name) {
    return getSaveFolder() + "/" + name;
}

bool pairPawsAvailable() {
    return pairPawsProbe && pairPawsProbe();
}

// The file as it was stays beside the mended one, so the player's data can still be recovered.
void setAside(const std::string& path) {
    platform::setFileAside(path, path + SetAsideSuffix);
}

// One byte more than a file may hold, so that a longer one is seen to be too long.
platform::ReadResult readSettingsFile(const std::string& path, std::vector<uint8_t>& bytes) {
    return platform::readFileBytes(path, MaxSettingsFileBytes + 1, bytes);
}

} // namespace

Profile* Settings::current() {
    if (currentProfile < 0 || currentProfile >= profileCount())
        return nullptr;
    return &profiles[size_t(currentProfile)];
}

std::string getSaveFolder() {
    return platform::saveFolder();
}

bool saveSettings() {
    return platform::replaceFile(pathInSaveFolder(SettingsFileName), serialiseSettings(settings));
}

void loadSettings() {
    settings = Settings{};
    const std::string path = pathInSaveFolder(SettingsFileName);
    std::vector<uint8_t> bytes;
    RecordFormat format = RecordFormat::Current;
    const platform::ReadResult read = readSettingsFile(path, bytes);
    // What cannot be read must not be replaced by the next save.
    if (read == platform::ReadResult::Failed)
        setAside(path);
    // A failed read also tries the older file, just as a missing one does.
    if (read != platform::ReadResult::Read) {
        format = RecordFormat::Old;
        // When the older file cannot be read either, the defaults set above stand and nothing is
        // written.
        if (readSettingsFile(pathInSaveFolder(OldSettingsFileName), bytes) != platform::ReadResult::Read)
            return;
    }
    ParsedSettings parsed = parseSettings(bytes, format, pairPawsAvailable());
    // An older-format file is left where it is, since saving writes under the other name.
    if (parsed.mended && format == RecordFormat::Current)
        setAside(path);
    settings = std::move(parsed.settings);
    saveSettings();
}

void applyStartSettings(Display& display) {
    loadSettings();
    if (settings.fullScreen != display.fullScreen)
        display.toggleFullScreen();
    applyVolumeSettings();
    // A display that has settled in its new mode needs no more of the wait.
    if (display.fullScreen)
        waitForFullScreenToSettle(FullScreenSettleMs);
}

void applyVolumeSettings() {
    setMusicVolumeLevel(settings.musicVolume);
    setSoundVolumeLevel(settings.soundVolume);
}

void addProfile(const char* const name, const bool showTutorials) {
    settings.profiles.push_back(makeProfile(name, showTutorials, pairPawsAvailable()));
    settings.currentProfile = settings.profileCount() - 1;
}

void deleteCurrentProfile() {
    assert(settings.current() && "a profile is chosen");
    if (!settings.current())
        return;
    settings.profiles.erase(settings.profiles.begin() + settings.currentProfile);
    if (settings.profiles.empty())
        freeProfiles();
    else
        settings.currentProfile = 0;
}

int32_t findProfile(const char* const name) {
    // Null is given a length that fails the check below, as does a name leaving no room for its
    // terminator.
    const size_t length = name ? std::strlen(name) : size_t(ProfileNameBytes);
    if (length >= size_t(ProfileNameBytes))
        return -1;
    // Comparing length + 1 bytes takes in the terminator, so "Ann" does not match "Anna".
    for (int32_t i = 0; i < settings.profileCount(); ++i)
        if (std::memcmp(settings.profiles[size_t(i)].name, name, length + 1) == 0)
            return i;
    return -1;
}

void sortProfilesByScore() {
    // Sorting moves the records, so this pointer and the index could then mean another profile;
    // the name is copied first and looked up again afterwards.
    const Profile* const chosen = settings.current();
    char name[ProfileNameBytes] = {};
    // The last byte stays zero, so the copy is always terminated.
    if (chosen)
        std::memcpy(name, chosen->name, sizeof name - 1);
    // Stable, so profiles of equal score keep their order.
    std::stable_sort(settings.profiles.begin(), settings.profiles.end(),
                     [](const Profile& a, const Profile& b) { return a.score > b.score; });
    settings.currentProfile = findProfile(name);
}

void freeProfiles() {
    settings.profiles.clear();
    settings.profiles.shrink_to_fit();
    settings.currentProfile = -1;
}
