// Everything the imp says, one message after another: each bubble stands on the game screen beside the
// resting imp for 2.5 s, and its number and lines are printed on stdout, so every text can be read and
// checked against its bubble. The no-moves message shows its orb wording first. Esc ends.
#include "app/App.h"
#include "board/ImpTalk.h"
#include "engine/Blit.h"
#include "engine/Image.h"
#include "engine/Stream.h"
#include "engine/Window.h"
#include "tools/ggdev/DevScreens.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr float SecondsPerMessage = 2.5f;
constexpr uint8_t EscapeKey = 0x1B;
// Numbers as a level in progress might show them.
constexpr TalkNumbers SampleNumbers = {2, 3, 40, 57};

struct Showing {
    TalkId id;
    bool orbHint;
};

std::optional<TalkId> parseTalkId(const char* text) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno == ERANGE || value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<TalkId>(value);
}

std::vector<Showing> showingsBetween(const TalkId first, const TalkId last) {
    std::vector<Showing> showings;
    for (const TalkText& text : talkTexts()) {
        if (text.id < first || text.id > last)
            continue;
        if (text.id == NoMovesTalk)
            showings.push_back({text.id, true});
        showings.push_back({text.id, false});
    }
    return showings;
}

void drawAt(const Image& picture, Surface& onto, const int x, const int y) {
    if (picture.surface)
        blitAt(*picture.surface, onto, x, y);
}

class TalkScreen : public AppState {
  public:
    TalkScreen(App* const app, std::vector<Showing> showings)
        : AppState(app), showings(std::move(showings)) {}

    void draw() override {
        Surface* const screen = screenSurface();
        if (!screen || !scene.surface)
            return;
        if (drawn != current)
            compose(*scene.surface);
        blitAt(*scene.surface, *screen, 0, 0);
        app->drawOverlaysAndPresent();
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
        orbHintPending = showing.orbHint;
        if (font)
            setBubbleText(*font, onto, showing.id, SampleNumbers);
        print(showing);
        drawn = current;
    }

    static void print(const Showing& showing) {
        std::printf("talk %d%s\n", showing.id, showing.orbHint ? " (orb hint)" : "");
        const BubbleLines text = bubbleLinesOf(showing.id, SampleNumbers, showing.orbHint);
        for (int i = 0; i < text.count; ++i)
            std::printf("  %s\n", text.lines[static_cast<size_t>(i)].data());
        std::fflush(stdout);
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

std::unique_ptr<AppState> makeTalkScreen(App* const app, const std::span<const char* const> args) {
    if (args.size() > 2)
        return nullptr;
    const std::optional<TalkId> first =
        args.empty() ? std::optional<TalkId>(INT32_MIN) : parseTalkId(args[0]);
    const std::optional<TalkId> last =
        args.size() < 2 ? std::optional<TalkId>(INT32_MAX) : parseTalkId(args[1]);
    if (!first || !last)
        return nullptr;
    std::vector<Showing> showings = showingsBetween(*first, *last);
    if (showings.empty())
        return nullptr;
    return std::make_unique<TalkScreen>(app, std::move(showings));
}
