// A board screen with every widget in its slot and nothing on the board, each widget driven through a
// loop so a person can watch it: the potion filling, draining into its warning and freezing, the
// requirements filling up to done, score and staff rising, the collapse button turning, the spell book
// opening (hover a page to see it glow, click it or press S or R to see it being cast). "duel" shows the
// two-player scroll, scores, staff and still sand glass; "sand" the bonus round's glass fading in,
// filling and running out, again and again. Esc ends.
#include "app/SharedGameImages.h"
#include "board/GgButtonObj.h"
#include "board/GgMBallObj.h"
#include "board/GgMatch.h"
#include "board/GgPMeterObj.h"
#include "board/GgReqObj.h"
#include "board/GgSBookObj.h"
#include "board/GgSandObj.h"
#include "board/GgScoreObj.h"
#include "board/WidgetArt.h"
#include "engine/Random.h"
#include "imp/GgChortleObj.h"
#include "main/GameRoot.h"
#include "tools/ggdev/DevScreens.h"

#include <array>
#include <cmath>
#include <string_view>

namespace {

constexpr uint8_t EscapeKey = 0x1B;
constexpr std::array<const char*, 5> Components = {"data\\comp\\eye", "data\\comp\\feather",
                                                   "data\\comp\\sulfur", "data\\comp\\jade",
                                                   "data\\comp\\fiolka_blue"};
constexpr std::array<int, 5> Needs = {12, 20, 8, 15, 30};

enum class Show : uint8_t { Story, Duel, Sand };

// Counts down and answers true each time the period has passed, the first time after a second, when
// the screen shows the whole scene.
struct Every {
    float period;
    float left = 1.0f;
    bool due(const float timeStep) {
        left -= timeStep;
        if (left > 0.0f)
            return false;
        left += period;
        return true;
    }
};

class WidgetsScreen : public GgMatch {
  public:
    WidgetsScreen(ScreenHost& host, const Show show)
        : GgMatch(host, show == Show::Duel, buildChortle), show(show) {
        const bool duel = show == Show::Duel;
        scores.start(1200, duel ? 900 : -1);
        setObject(SlotScore, std::make_unique<GgScoreObj>(*this, scores));
        if (show == Show::Sand) {
            setObject(SlotSpellBook, std::make_unique<GgSandObj>(*this, false, false));
            sand()->startFadeIn();
        } else {
            setUpScroll(duel);
        }
        if (show == Show::Story) {
            setObject(SlotPotionMeter, std::make_unique<GgPMeterObj>(*this));
            meter()->warningEnabled = 1;
            meter()->rate = -0.35f;
        }
    }

    bool isDuel() const override { return show == Show::Duel; }

    // After the whole scene went to the screen: the scroll's entries and the staff's points, as the
    // board's intro shows them.
    void drawGameOverlay() override {
        if (firstFrame || introShown)
            return;
        introShown = true;
        showWholeScroll();
        // The duel's still glass goes onto the screen once the scene is there, as after its intro.
        if (show == Show::Duel)
            setObject(SlotPotionMeter, std::make_unique<GgSandObj>(*this, true, true));
        if (GgMBallObj* const staff = objectAs<GgMBallObj>(SlotMagicStaff))
            staff->setPoints(45, show == Show::Duel ? 60 : -1);
    }

    bool handleEvent(const Event& event) override {
        if (event.type == KeyDown && event.key.key == EscapeKey)
            return false;
        return GgMatch::handleEvent(event);
    }

    // A cast shows its glow and sparkles for a moment, then ends as a spell would.
    void castSpell(const int spell) override {
        if (GgSBookObj* const book = spellBook()) {
            book->markCast(spell);
            castLeft = 1.5f;
        }
    }

    void updateGame(const float timeStep) override {
        // The screen fades in from black before the first frame that moves: that one shows it whole.
        if (firstFrame) {
            if (timeStep <= 0.0f)
                return;
            firstFrame = false;
            dirtyRects.push(0, 0, 800, 600);
            objectAs<GgScoreObj>(SlotScore)->redrawAll();
        }
        elapsed += timeStep;
        if (show == Show::Sand) {
            runSand();
            return;
        }
        if (elapsed > 1.0f && !bookOpened) {
            bookOpened = true;
            if (GgSBookObj* const book = spellBook()) {
                book->open();
                book->enabled = 1;
            }
        }
        runCast(timeStep);
        if (requirementTick.due(timeStep))
            collectSome();
        if (scoreTick.due(timeStep))
            addScore(150 + gameRand() % 400);
        if (staffTick.due(timeStep))
            addMagicPoints(3 + gameRand() % 6);
        if (buttonTick.due(timeStep))
            setCollapseButtonActive(buttonLit = !buttonLit);
        if (show == Show::Story)
            runPotion();
        else if (turnTick.due(timeStep))
            changeTurn();
    }

  private:
    GgReqObj* scroll() const { return objectAs<GgReqObj>(SlotRequirements); }
    GgPMeterObj* meter() const { return objectAs<GgPMeterObj>(SlotPotionMeter); }
    GgSandObj* sand() const { return objectAs<GgSandObj>(SlotSpellBook); }

    void setUpScroll(const bool duel) {
        setObject(SlotRequirements, std::make_unique<GgReqObj>(*this));
        for (int i = 0; i < static_cast<int>(Components.size()); ++i) {
            addComponentKind(Components[i], nullptr, Needs[i]);
            scroll()->setNeed(i, Needs[i]);
            if (duel)
                scroll()->setOpponentNeed(i, Needs[i] / 2 + 5);
        }
    }

    void showWholeScroll() {
        if (!scroll())
            return;
        for (int i = 0; i < board.model.kindCount; ++i) {
            scroll()->drawEntry(i, false);
            if (show == Show::Duel)
                scroll()->drawOpponentEntry(i, false);
        }
    }

    // Once every entry is done the scroll starts again.
    void collectSome() {
        GgReqObj* const requirements = scroll();
        if (requirements->allDone()) {
            for (int i = 0; i < board.model.kindCount; ++i) {
                requirements->setNeed(i, Needs[i]);
                requirements->setOpponentNeed(i, Needs[i] / 2 + 5);
                requirements->first[i].changed = requirements->second[i].changed = 1;
            }
            return;
        }
        addCollected(gameRand() % board.model.kindCount, 1 + gameRand() % 4);
    }

    void runCast(const float timeStep) {
        if (castLeft <= 0.0f)
            return;
        castLeft -= timeStep;
        if (castLeft <= 0.0f)
            if (GgSBookObj* const book = spellBook())
                book->clearCast();
    }

    // Fills to the top, drains down into the warning, freezes for a while, and fills again.
    void runPotion() {
        GgPMeterObj& potion = *meter();
        if (potion.rate < 0.0f && potion.level >= 1.0f)
            potion.rate = 0.12f;
        if (potion.rate > 0.0f && potion.level < 0.55f && !frozenOnce) {
            frozenOnce = true;
            potion.freezeTime = 2.5f;
        }
        if (potion.rate > 0.0f && potion.level <= 0.08f) {
            potion.rate = -0.35f;
            frozenOnce = false;
        }
    }

    void changeTurn() {
        const int player = turn = 1 - turn;
        scroll()->currentPlayer = player;
        scores.currentPlayer = player;
        objectAs<GgMBallObj>(SlotMagicStaff)->currentPlayer = player;
    }

    void runSand() {
        GgSandObj& glass = *sand();
        if (glass.state == SandGlassState::Running && glass.rate == 0.0f)
            glass.setRate(0.2f);
        if (glass.state == SandGlassState::TimedOut) {
            glass.setRate(0.0f);
            setObject(SlotSpellBook, std::make_unique<GgSandObj>(*this, false, false));
            restoreGlassBackground();
            sand()->startFadeIn();
        }
    }

    // The glass ran out with the full picture back in the scene: the next one fades in over the plain
    // background.
    void restoreGlassBackground() {
        const Image* const background = host.sharedGameImages().gameScreen.get();
        copyArea(background ? background->surface : nullptr, scene->surface, 725, 78, 63, 493);
        dirtyRects.push(725, 78, 63, 493);
    }

    Show show;
    bool firstFrame = true, introShown = false, bookOpened = false, buttonLit = false, frozenOnce = false;
    float elapsed = 0.0f, castLeft = 0.0f;
    int turn = 0;
    Every requirementTick{0.7f}, scoreTick{0.5f}, staffTick{1.6f}, buttonTick{1.3f}, turnTick{4.0f};
};

} // namespace

std::unique_ptr<AppState> makeWidgetsScreen(GameRoot& root, const std::span<const char* const> args) {
    App& app = root.app();
    Show show = Show::Story;
    if (args.size() > 1)
        return nullptr;
    if (args.size() == 1) {
        const std::string_view word = args[0];
        if (word == "duel")
            show = Show::Duel;
        else if (word == "sand")
            show = Show::Sand;
        else
            return nullptr;
    }
    return std::make_unique<WidgetsScreen>(app, show);
}
