// Starts the game on a chosen screen: the App is built as the game builds it, then its first screen, the
// logo, is replaced through the normal screen change.
#include "app/SourcePictures.h"
#include "engine/Unpacker.h"
#include "engine/Window.h"
#include "main/GameRoot.h"
#include "main/MainLoop.h"
#include "main/ScreenReport.h"
#include "platform/SaveFolder.h"
#include "tools/ggdev/DevScreens.h"
#include "tools/ggdev/DialogScreen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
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
    std::fprintf(stderr, "usage: ggdev [--keep] SCREEN [ARGUMENTS]\n"
                         "  --keep: the temporary save folder stays when ggdev ends\nscreens:\n");
    for (const DevScreen& screen : devScreens)
        std::fprintf(stderr, "  %.*s %.*s\n", static_cast<int>(screen.name.size()), screen.name.data(),
                     static_cast<int>(screen.arguments.size()), screen.arguments.data());
    return 2;
}

// WORDS: the screen's name and its arguments.
int runScreen(const std::span<const char* const> words) {
    const DevScreen* const choice = words.empty() ? nullptr : findScreen(words[0]);
    const std::span<const char* const> arguments = words.subspan(std::min<size_t>(words.size(), 1));
    if (!choice || (choice->prepare && !choice->prepare(arguments)))
        return usage();
    unpackAssetsIfNeeded(sourcePictures);
    Display display;
    if (!display.screen) {
        std::fprintf(stderr, "ggdev: the window cannot be opened\n");
        return 1;
    }
    GameRoot root(display);
    App& app = root.app();
    // The logo fades out and goes before the chosen screen paints itself.
    if (!app.changeScreen([&](ScreenHost&) { return choice->make(root, arguments); },
                          SuccessorOrder::DeleteFirst))
        return usage();
    // Set by the soak run, which watches which screens its launcher lives reach.
    std::optional<ScreenReport> report;
    if (std::getenv("GG_REPORT_SCREENS"))
        report.emplace(stdout);
    runMainLoop(app, report ? &*report : nullptr);
    return 0;
}

} // namespace

int main(const int argc, char** const argv) {
    platform::letWritesFailAtTheFileSizeLimit();
    const std::span<const char* const> words(argv + std::min(argc, 1), argv + argc);
    const bool keep = !words.empty() && std::strcmp(words[0], "--keep") == 0;
    const int status = runScreen(keep ? words.subspan(1) : words);
    if (!keep)
        removeTemporarySaveFolders();
    return status;
}
