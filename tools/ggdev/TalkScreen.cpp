// Everything the imp says, one message after another: each bubble stands on the game screen beside the
// resting imp for 2.5 s, and its number and lines are printed on stdout, so every text can be read and
// checked against its bubble. The no-moves message shows its orb wording first. Esc ends.
#include "engine/Blit.h"
#include "engine/Image.h"
#include "engine/Stream.h"
#include "engine/Window.h"
#include "imp/ImpTalk.h"
#include "main/GameRoot.h"
#include "tools/ggdev/DevScreens.h"
#include "tools/ggdev/TalkList.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr float SecondsPerMessage = 2.5f;
constexpr uint8_t EscapeKey = 0x1B;

void drawAt(const Image& picture, Surface& onto, const int x, const int y) {
    if (picture.surface)
        blitAt(*picture.surface, onto, x, y);
}

class TalkScreen : public AppState {
  public:
    TalkScreen(ScreenHost& host, std::vector<Showing> showings)
        : AppState(host), showings(std::move(showings)) {}

    void draw() override {
        Surface* const screen = screenSurface();
        if (!screen || !scene.surface)
            return;
        if (drawn != current)
            compose(*scene.surface);
        blitAt(*scene.surface, *screen, 0, 0);
        host.drawOverlaysAndPresent();
    }

    bool update(const float timeStep) override {
        elapsed += timeStep;
        current = static_cast<size_t>(elapsed / SecondsPerMessage) % showings.size();
        return true;
    }

    bool handleEvent(const Event& event) override {
        return !(event.type == KeyDown && event.key.key == EscapeKey);
    }

  private:
    void compose(Surface& onto) {
        const Showing& showing = showings[current];
        drawAt(background, onto, 0, 0);
        drawAt(imp, onto, 8, 292);
        drawAt(bubble, onto, 37, 438);
        bool orbHint = showing.orbHint;
        if (font)
            setBubbleText(*font, onto, showing.id, SampleNumbers, orbHint);
        printShowing(showing);
        drawn = current;
    }

    std::vector<Showing> showings;
    Image scene{800, 600, false};
    Image background{"data\\gamescreen.bmp"};
    Image imp{"data\\chortle\\basic.bmp"};
    Image bubble{"data\\chortle\\bubbles\\bubble.bmp", true};
    std::unique_ptr<Font> font = loadBubbleFont();
    float elapsed = 0.0f;
    size_t current = 0;
    size_t drawn = SIZE_MAX;
};

} // namespace

std::unique_ptr<AppState> makeTalkScreen(GameRoot& root, const std::span<const char* const> args) {
    App& app = root.app();
    std::optional<std::vector<Showing>> showings = showingsOf(args);
    if (!showings)
        return nullptr;
    return std::make_unique<TalkScreen>(app, std::move(*showings));
}
