// The journey map of a fresh profile at a chosen point of the story, or its study, in a temporary save
// folder of its own. Prints "save folder: PATH".
#include "main/GameRoot.h"
#include "rules/Settings.h"
#include "screens/GgNavScreen.h"
#include "tools/ggdev/DevScreens.h"

#include <algorithm>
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

// The map of the profile, made current in a fresh save folder; null when there is no folder.
std::unique_ptr<GgNavScreen> openJourneyMap(GameRoot& root, const Profile& profile) {
    App& app = root.app();
    if (!useFreshProfile(app, profile))
        return nullptr;
    // The wand shows on the map, as when the menu leads there; a level played from it comes back.
    app.swapCursors();
    return std::make_unique<GgNavScreen>(app, root.frontEnd());
}

// A profile well on in the second difficulty: a rank with its portrait, every trophy, and medals of
// both kinds beside components gathered less often.
void makeRich(Profile& profile) {
    profile.stage = 3;
    profile.level = 5;
    profile.difficulty = 2;
    profile.score = 87650;
    profile.magicPoints = 240;
    profile.longestCluster = 14;
    profile.spellsCast = 57;
    profile.bonusCoins = 620;
    profile.shieldsDestroyed = 1040;
    for (int32_t k = 0; k < ComponentKindCount; ++k) {
        const int32_t kind = k % 3;
        profile.componentsGathered[k] = kind == 0 ? 1000 + 7 * k : kind == 1 ? 350 + k : 9 * k;
    }
    std::fill(std::begin(profile.trophies), std::end(profile.trophies), uint8_t{1});
    // The second difficulty's notice was given when it began.
    profile.noticeFlags[NoticeDifficulty2] = 1;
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
    Profile profile = makeProfile("Rowan", false, false);
    const bool advance = args.size() == 4 && std::strcmp(args[3], "advance") == 0;
    if ((args.size() != 3 && !advance) || !parseNumber(args[0], 1, JourneyStages, profile.stage) ||
        !parseNumber(args[1], 1, GameCompleteLevel, profile.level) ||
        !parseNumber(args[2], 1, DifficultyCount, profile.difficulty))
        return nullptr;
    profile.noticeFlags[NoticeAdvanceMapIcon] = advance ? 1 : 0;
    return openJourneyMap(root, profile);
}

std::unique_ptr<AppState> makeStudyScreen(GameRoot& root, const std::span<const char* const> args) {
    const bool rich = args.size() == 1 && std::strcmp(args[0], "rich") == 0;
    if (!args.empty() && !rich)
        return nullptr;
    Profile profile = makeProfile("Rowan", false, false);
    if (rich)
        makeRich(profile);
    std::unique_ptr<GgNavScreen> map = openJourneyMap(root, profile);
    if (map)
        map->showStudy();
    return map;
}
