// The two PairPaws cursors over the duel's board scene with two-mice input on, for trying two mice and
// for the end-to-end test: prints whether two mice can be used, then every click the screen is handed
// with the player whose turn it is. Each left release hands the turn to the other player; Esc ends.
#include "engine/Blit.h"
#include "engine/Image.h"
#include "engine/PairPaws.h"
#include "engine/Window.h"
#include "main/GameRoot.h"
#include "tools/ggdev/DevScreens.h"

#include <cstdio>

namespace {

constexpr uint8_t EscapeKey = 0x1B;

class TwoMiceScreen : public AppState {
  public:
    explicit TwoMiceScreen(App& app) : AppState(app), app(app) {
        std::printf("twomice: %s\n", isPairPawsAvailable() ? "available" : "unavailable");
        std::fflush(stdout);
        app.createPairPawsCursors();
        // The shared pointer is the active player's cursor; the arrow would cover it.
        app.setCursorDrawMode(0, CursorDrawMode::Hidden);
        setPairPawsInput(true);
        setPairPawsActivePlayer(player);
    }
    ~TwoMiceScreen() override {
        setPairPawsInput(false);
        app.destroyPairPawsCursors();
        app.setCursorDrawMode(0, CursorDrawMode::Normal);
    }

    void draw() override {
        Surface* const screen = screenSurface();
        if (!screen)
            return;
        Rect origin = makeRect(0, 0, 0, 0);
        blitSurface(*background.surface, nullptr, *screen, &origin);
        host.drawOverlaysAndPresent();
    }

    bool update(float) override { return true; }

    bool handleEvent(const Event& event) override {
        if (event.type == KeyDown && event.key.key == EscapeKey)
            return false;
        if (event.type == MouseButtonDown || event.type == MouseButtonUp)
            tell(event);
        if (event.type == MouseButtonUp && event.button.button == ButtonLeft) {
            player = 1 - player;
            setPairPawsActivePlayer(player);
        }
        return true;
    }

  private:
    void tell(const Event& event) const {
        std::printf("twomice: player %d %s %d at %d,%d\n", player,
                    event.type == MouseButtonDown ? "down" : "up", event.button.button, mousePosition.x,
                    mousePosition.y);
        std::fflush(stdout);
    }

    App& app;
    Image background{"data\\gamescreen.bmp"};
    int player = 0;
};

} // namespace

std::unique_ptr<AppState> makeTwoMiceScreen(GameRoot& root, const std::span<const char* const> args) {
    if (!args.empty())
        return nullptr;
    return std::make_unique<TwoMiceScreen>(root.app());
}
