#include "app/SettingsStore.h"

#include "engine/Clock.h"
#include "engine/SoundManager.h"
#include "engine/Window.h"
#include "platform/SaveFolder.h"
#include "rules/SettingsFile.h"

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

} // namespace

std::string getSaveFolder() {
    return platform::saveFolder();
}

bool SettingsStore::save() {
    const std::string path = pathInSaveFolder(SettingsFileName);
    std::string reason;
    const bool saved = platform::replaceFile(path, serialiseSettings(live), &reason);
    tellSaveOutcome(saved, path, reason);
    return saved;
}

void SettingsStore::tellSaveOutcome(const bool saved, const std::string& path, const std::string& reason) {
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

void SettingsStore::load() {
    live = Settings{};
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
    live = std::move(parsed.settings);
    save();
}

void SettingsStore::applyStart(Display& display) {
    load();
    if (live.fullScreen != display.fullScreen)
        display.toggleFullScreen();
    applyVolumes();
    // A display that has settled in its new mode needs no more of the wait.
    if (display.fullScreen)
        waitForFullScreenToSettle(FullScreenSettleMs);
}

void SettingsStore::applyVolumes() const {
    setMusicVolumeLevel(live.musicVolume);
    setSoundVolumeLevel(live.soundVolume);
}

void SettingsStore::addProfile(const char* const name, const bool showTutorials) {
    ::addProfile(live, name, showTutorials, pairPawsAvailable());
}
