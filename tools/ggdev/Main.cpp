// Starts the game on a chosen screen: the App is built as the game builds it, then its first screen, the
// logo, is replaced through the normal screen change.
#include "app/App.h"
#include "app/SourcePictures.h"
#include "dialogs/GgGameDialogs.h"
#include "engine/Unpacker.h"
#include "engine/Window.h"
#include "main/MainLoop.h"
#include "screens/GgNavScreen.h"
#include "tools/ggdev/DevScreens.h"

#include <algorithm>
#include <cstdio>
#include <span>

namespace {

const DevScreen* findScreen(const std::string_view name) {
    for (const DevScreen& screen : devScreens) {
        if (screen.name == name)
            return &screen;
    }
    return nullptr;
}

int usage() {
    std::fprintf(stderr, "usage: ggdev SCREEN [ARGUMENTS]\nscreens:\n");
    for (const DevScreen& screen : devScreens)
        std::fprintf(stderr, "  %.*s %.*s\n", static_cast<int>(screen.name.size()), screen.name.data(),
                     static_cast<int>(screen.arguments.size()), screen.arguments.data());
    return 2;
}

} // namespace

int main(const int argc, char** const argv) {
    const DevScreen* const choice = argc >= 2 ? findScreen(argv[1]) : nullptr;
    const std::span<const char* const> arguments(argv + std::min(argc, 2), argv + argc);
    if (!choice || (choice->prepare && !choice->prepare(arguments)))
        return usage();
    unpackAssetsIfNeeded(sourcePictures);
    Display display;
    if (!display.screen) {
        std::fprintf(stderr, "ggdev: the window cannot be opened\n");
        return 1;
    }
    installScreenDialogs();
    App app(&display);
    // The logo fades out and goes before the chosen screen paints itself.
    if (!app.changeScreen([&](App& owner) { return choice->make(&owner, arguments); },
                          SuccessorOrder::DeleteFirst))
        return usage();
    runMainLoop(app);
    return 0;
}
