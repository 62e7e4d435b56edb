#include "app/SettingsStore.h"

#include "engine/Clock.h"
#include "engine/SoundManager.h"
#include "engine/Window.h"
#include "platform/SaveFolder.h"
#include "rules/SettingsFile.h"

namespace {

constexpr const char* SettingsFileName = "data5.cnf";
constexpr const char* OldSettingsFileName = "data4.cnf";
constexpr const char* SetAsideSuffix = ".bad";
constexpr uint32_t FullScreenSettleMs = 3500;

std::string pathInSaveFolder(const char* name) {
    return getSaveFolder() + "/" + name;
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

std::string getSaveFolder() {
    return platform::saveFolder();
}

bool SettingsStore::save() const {
    return platform::replaceFile(pathInSaveFolder(SettingsFileName), serialiseSettings(live));
}

void SettingsStore::load() {
    live = Settings{};
    const std::string path = pathInSaveFolder(SettingsFileName);
    std::vector<uint8_t> bytes;
    RecordFormat format = RecordFormat::Current;
    const platform::ReadResult read = readSettingsFile(path, bytes);
    // What cannot be read must not be replaced by the next save.
    if (read == platform::ReadResult::Failed)
        setAside(path);
    if (read != platform::ReadResult::Read) {
        format = RecordFormat::Old;
        if (readSettingsFile(pathInSaveFolder(OldSettingsFileName), bytes) != platform::ReadResult::Read)
            return;
    }
    ParsedSettings parsed = parseSettings(bytes, format, pairPawsAvailable());
    if (parsed.mended && format == RecordFormat::Current)
        setAside(path);
    live = std::move(parsed.settings);
    save();
}

void SettingsStore::applyStart(Display& display) {
    load();
    if (live.fullScreen != display.fullScreen)
        display.toggleFullScreen();
    applyVolumes();
    if (live.fullScreen)
        sleepMs(FullScreenSettleMs);
}

void SettingsStore::applyVolumes() const {
    setMusicVolumeLevel(live.musicVolume);
    setSoundVolumeLevel(live.soundVolume);
}

void SettingsStore::addProfile(const char* const name, const bool showTutorials) {
    ::addProfile(live, name, showTutorials, pairPawsAvailable());
}
