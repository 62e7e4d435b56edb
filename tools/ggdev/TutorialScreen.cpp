// The tutorial of a fresh profile with tutorials on, at the first story level, in a temporary save folder
// of its own. Prints "save folder: PATH". OK and Esc go on into that profile's story level.
#include "main/GameRoot.h"
#include "rules/Settings.h"
#include "screens/GgTutorial.h"
#include "tools/ggdev/DevScreens.h"

std::unique_ptr<AppState> makeTutorialScreen(GameRoot& root, const std::span<const char* const> args) {
    if (!args.empty())
        return nullptr;
    App& app = root.app();
    if (!useFreshProfile(app, makeProfile("Rowan", true, false)))
        return nullptr;
    root.frontEnd().setTutorialPending(true);
    return std::make_unique<GgTutorial>(app, root.frontEnd());
}
