// The journey map of a fresh profile at a chosen point of the story, in a temporary save folder of its
// own. Prints "save folder: PATH".
#include "main/GameRoot.h"
#include "rules/Settings.h"
#include "screens/GgNavScreen.h"
#include "tools/ggdev/DevScreens.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool parseNumber(const char* text, const long low, const long high, uint8_t& value) {
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    if (!end || *end != 0 || number < low || number > high)
        return false;
    value = static_cast<uint8_t>(number);
    return true;
}

} // namespace

bool useFreshProfile(App& app, const Profile& profile) {
    const std::string folder = useTemporarySaveFolder();
    if (folder.empty())
        return false;
    std::printf("save folder: %s\n", folder.c_str());
    std::fflush(stdout);
    app.settings().profiles = {profile};
    app.settings().currentProfile = 0;
    app.saveSettings();
    return true;
}

std::unique_ptr<AppState> makeMapScreen(GameRoot& root, const std::span<const char* const> args) {
    App& app = root.app();
    Profile profile = makeProfile("Rowan", false, false);
    const bool advance = args.size() == 4 && std::strcmp(args[3], "advance") == 0;
    if ((args.size() != 3 && !advance) || !parseNumber(args[0], 1, JourneyStages, profile.stage) ||
        !parseNumber(args[1], 1, GameCompleteLevel, profile.level) ||
        !parseNumber(args[2], 1, DifficultyCount, profile.difficulty))
        return nullptr;
    profile.noticeFlags[NoticeAdvanceMapIcon] = advance ? 1 : 0;
    if (!useFreshProfile(app, profile))
        return nullptr;
    // The wand shows on the map, as when the menu leads there; a level played from it comes back.
    app.swapCursors();
    root.letGamesLeadOn();
    return std::make_unique<GgNavScreen>(app, root.frontEnd());
}
