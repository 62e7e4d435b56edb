// The duel set-up of a fresh profile, in a temporary save folder of its own. Prints "save folder: PATH".
// With `all` the profile stands on the second difficulty, so every component kind can be chosen.
#include "engine/PairPaws.h"
#include "main/GameRoot.h"
#include "rules/Settings.h"
#include "screens/GgDuelSetup.h"
#include "tools/ggdev/DevScreens.h"

#include <cstring>

std::unique_ptr<AppState> makeDuelSetupScreen(GameRoot& root, const std::span<const char* const> args) {
    const bool everyKind = args.size() == 1 && std::strcmp(args[0], "all") == 0;
    if (!args.empty() && !everyKind)
        return nullptr;
    App& app = root.app();
    Profile profile = makeProfile("Rowan", true, isPairPawsAvailable());
    if (everyKind)
        profile.difficulty = 2;
    if (!useFreshProfile(app, profile))
        return nullptr;
    return std::make_unique<GgDuelSetup>(app, root.frontEnd());
}
