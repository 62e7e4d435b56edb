#include "app/Settings.h"

#include "rules/SettingsFile.h"
#include "engine/Clock.h"
#include "engine/SoundManager.h"
#include "engine/Window.h"
#include "platform/SaveFolder.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdio>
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

// The file as it was stays beside the mended one, so the player's data can still be recovered; the
// player is told where it is and why.
void setAside(const std::string& path, const std::string& why) {
    const std::string aside = path + SetAsideSuffix;
    if (platform::setFileAside(path, aside))
        std::fprintf(stderr, "Glyph Garden: the settings file as it was is kept as %s: %s\n", aside.c_str(),
                     why.c_str());
    else
        std::fprintf(stderr, "Glyph Garden: the settings file %s cannot be kept aside (%s): %s\n",
                     path.c_str(), std::strerror(errno), why.c_str());
}

// One byte more than a file may hold, so that a longer one is seen to be too long.
platform::ReadResult readSettingsFile(const std::string& path, std::vector<uint8_t>& bytes,
                                      std::string* const reason = nullptr) {
    return platform::readFileBytes(path, MaxSettingsFileBytes + 1, bytes, reason);
}

// The reason the last save failed for, while saves keep failing: each reason is said once.
std::string lastSaveFailure;

void tellSaveOutcome(const bool saved, const std::string& path, const std::string& reason) {
    if (saved) {
        lastSaveFailure.clear();
        return;
    }
    if (reason == lastSaveFailure)
        return;
    std::fprintf(stderr, "Glyph Garden: the settings cannot be saved to %s: %s\n", path.c_str(),
                 reason.c_str());
    lastSaveFailure = reason;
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
    const std::string path = pathInSaveFolder(SettingsFileName);
    std::string reason;
    const bool saved = platform::replaceFile(path, serialiseSettings(settings), &reason);
    tellSaveOutcome(saved, path, reason);
    return saved;
}

void loadSettings() {
    settings = Settings{};
    const std::string path = pathInSaveFolder(SettingsFileName);
    std::vector<uint8_t> bytes;
    RecordFormat format = RecordFormat::Current;
    std::string reason;
    const platform::ReadResult read = readSettingsFile(path, bytes, &reason);
    // What cannot be read must not be replaced by the next save.
    if (read == platform::ReadResult::Failed)
        setAside(path, reason);
    if (read != platform::ReadResult::Read) {
        format = RecordFormat::Old;
        if (readSettingsFile(pathInSaveFolder(OldSettingsFileName), bytes) != platform::ReadResult::Read)
            return;
    }
    ParsedSettings parsed = parseSettings(bytes, format, pairPawsAvailable());
    if (parsed.mended && format == RecordFormat::Current)
        setAside(path, parsed.why);
    settings = std::move(parsed.settings);
    saveSettings();
}

void applyStartSettings(Display& display) {
    loadSettings();
    if (settings.fullScreen != display.fullScreen)
        display.toggleFullScreen();
    applyVolumeSettings();
    if (settings.fullScreen)
        sleepMs(FullScreenSettleMs);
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
    const size_t length = name ? std::strlen(name) : size_t(ProfileNameBytes);
    if (length >= size_t(ProfileNameBytes))
        return -1;
    for (int32_t i = 0; i < settings.profileCount(); ++i)
        if (std::memcmp(settings.profiles[size_t(i)].name, name, length + 1) == 0)
            return i;
    return -1;
}

void sortProfilesByScore() {
    const Profile* const chosen = settings.current();
    char name[ProfileNameBytes] = {};
    if (chosen)
        std::memcpy(name, chosen->name, sizeof name - 1);
    std::stable_sort(settings.profiles.begin(), settings.profiles.end(),
                     [](const Profile& a, const Profile& b) { return a.score > b.score; });
    settings.currentProfile = findProfile(name);
}

void freeProfiles() {
    settings.profiles.clear();
    settings.profiles.shrink_to_fit();
    settings.currentProfile = -1;
}
