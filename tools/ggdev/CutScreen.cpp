// One sung scene for a fresh profile in a temporary save folder of its own, printing each lyric line as
// it shows and the scene's end, then the journey map. Prints "save folder: PATH".
#include "main/GameRoot.h"
#include "rules/Settings.h"
#include "screens/GgCut.h"
#include "tools/ggdev/DevScreens.h"

#include <cstdio>
#include <cstdlib>

namespace {

class PrintingWatcher : public CutSceneWatcher {
  public:
    void lineShown(const int32_t line, const float clock) override {
        std::printf("cut: line %d at %.2f s\n", line, static_cast<double>(clock));
        std::fflush(stdout);
    }
    void ended(const float clock) override {
        std::printf("cut: end at %.2f s\n", static_cast<double>(clock));
        std::fflush(stdout);
    }
};

// Outlives the scene, which reports to it until its last update.
PrintingWatcher watcher;

} // namespace

std::unique_ptr<AppState> makeCutScreen(GameRoot& root, const std::span<const char* const> args) {
    if (args.size() != 1)
        return nullptr;
    char* end = nullptr;
    const long scene = std::strtol(args[0], &end, 10);
    if (!end || end == args[0] || *end != 0 || !isCutScene(static_cast<int32_t>(scene)))
        return nullptr;
    App& app = root.app();
    if (!useFreshProfile(app, makeProfile("Rowan", false, false)))
        return nullptr;
    // As the menu leads into a scene: the scene swaps the cursors back when it ends.
    app.swapCursors();
    return std::make_unique<GgCut>(app, root.frontEnd(), static_cast<int32_t>(scene), &watcher);
}
