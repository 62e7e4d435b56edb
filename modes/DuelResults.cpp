// The duel's result panels, one line at a time as each counts up, the verdict, and where the duel
// leads: the statistics of a set-up duel, the Guardian's result dialog.
#include "modes/GgDuel.h"

#include "app/ScreenHost.h"
#include "app/SharedGameImages.h"
#include "board/GgReqObj.h"
#include "board/WidgetArt.h"
#include "dialogs/GgDuelDialogs.h"
#include "engine/Blit.h"
#include "engine/Sound.h"
#include "engine/SoundManager.h"
#include "engine/Window.h"
#include "modes/ResultArt.h"
#include "rules/Settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// A counting panel runs for one second, so it ticks about twelve times.
constexpr float TickSeconds = 0.08f;
constexpr int LabelX = 220;
// Numbers are right-aligned by counting back from these ends: 1250 has four digits, so White's
// starts at 488 - 60 = 428.
constexpr int WhiteNumberEnd = 488, BlackNumberEnd = 581, DigitWidth = 15;
constexpr int VerdictY = 384;
constexpr Rect VerdictArea{250, 384, 300, 20};
constexpr int MarkerCentreX = 400, MarkerTop = 410;

// Ties a result state to its line of text and to the area that is blended and redrawn for it. The
// first area starts well above its text, at 225 against 244, because the two banners come in
// together with that line.
struct CountPanel {
    DuelHandState state;
    const char* label;
    int y;
    Rect area;
};
constexpr CountPanel CountPanels[] = {
    {DuelHandState::ResultScore, "Basic Score:", 244, {207, 225, 380, 43}},
    {DuelHandState::ResultDone, "Done's x50:", 274, {207, 274, 380, 26}},
    {DuelHandState::ResultMagic, "Gathered magic x2:", 304, {207, 304, 380, 26}},
    {DuelHandState::ResultTotal, "Total:", 334, {207, 334, 380, 26}},
};
// Kept out of the table because this panel counts nothing: countPanelOf returns null for it, which
// also keeps the ticking sound off.
constexpr Rect CompleteArea{250, 190, 300, 30};

const CountPanel* countPanelOf(const DuelHandState state) {
    for (const CountPanel& panel : CountPanels)
        if (panel.state == state)
            return &panel;
    return nullptr;
}

// Counts the characters of the printed number, so 0 takes one place and a minus sign would take
// one as well.
int digitsOf(const int32_t value) {
    return static_cast<int>(std::to_string(value).size());
}

} // namespace

// Starts the result sequence. Both timers restart from zero, and the title picture is borrowed
// from the host's shared images, not owned by the duel.
void GgDuel::onBoardSweepDone() {
    host.soundBank().play(longFadeSound);
    timer = 0.0f;
    panelTimer = 0.0f;
    handState = DuelHandState::ResultTitle;
    resultTitle = host.sharedGameImages().statWellDone.get();
    playMusic("data\\music\\win.ogg", true);
    setSparkles(true);
}

DuelResult GgDuel::resultOf(const int player) const {
    DuelResult result;
    // The mask keeps the index within the two players' entries.
    result.score = scores.values[static_cast<size_t>(player & 1)];
    result.gatheredMagic = gatheredMagic[static_cast<size_t>(player & 1)];
    if (const GgReqObj* const requirements = scroll()) {
        const auto& entries = player == WhitePlayer ? requirements->first : requirements->second;
        for (int kind = 0; kind < std::min(kindCount(), RequirementCount); ++kind) {
            const Requirement& entry = entries[static_cast<size_t>(kind)];
            // An entry counts when the amount gathered equals the amount needed: 5 of 5 adds one,
            // 4 of 5 adds nothing.
            result.doneEntries += entry.have == entry.need ? 1 : 0;
        }
    }
    return result;
}

void GgDuel::stepPanels(const float timeStep) {
    // Relies on the order of the enum: the result states come after GameOverDelay.
    if (handState <= DuelHandState::GameOverDelay)
        return;
    timer += timeStep;
    panelTimer += timeStep;
    if (!countPanelOf(handState) || timer >= 1.0f || panelTimer < TickSeconds)
        return;
    // Subtracts the interval instead of clearing the timer, so a late frame keeps its remainder:
    // 0.09 leaves 0.01 towards the next tick.
    panelTimer -= TickSeconds;
    host.soundBank().play(scoreSound);
}

// The title's area follows the size of its picture. A missing title or a state without a panel
// gives an empty rectangle.
Rect GgDuel::panelRect(const DuelHandState state) const {
    if (state == DuelHandState::ResultTitle) {
        const Surface* const title = resultTitle ? resultTitle->surface : nullptr;
        return title
                   ? Rect{ResultX, ResultY, static_cast<uint16_t>(title->w), static_cast<uint16_t>(title->h)}
                   : Rect{};
    }
    if (state == DuelHandState::ResultComplete)
        return CompleteArea;
    const CountPanel* const panel = countPanelOf(state);
    return panel ? panel->area : Rect{};
}

void GgDuel::drawCountLine(Surface& target, const int y, const char* const label, const int32_t white,
                           const int32_t black, const float share) const {
    if (!scoreFont)
        return;
    scoreFont->drawText(target, LabelX, y, label);
    // The timer is passed in as the share and may run past one second, so it is held between 0 and
    // 1.
    const float part = std::clamp(share, 0.0f, 1.0f);
    const auto shown = [part](const int32_t value) {
        // Rounded down, so the full number appears only when the share reaches 1: 7 at a half
        // shows 3. The product is taken in double because a float cannot hold every whole number
        // above 16777216.
        return static_cast<int32_t>(std::floor(static_cast<double>(value) * part));
    };
    const int32_t whiteShown = shown(white), blackShown = shown(black);
    // Placed by the digits shown now, not by those of the final value, so the right edge holds
    // still while the number grows.
    scoreFont->drawFormatted(target, WhiteNumberEnd - digitsOf(whiteShown) * DigitWidth, y, "%d", whiteShown);
    scoreFont->drawFormatted(target, BlackNumberEnd - digitsOf(blackShown) * DigitWidth, y, "%d", blackShown);
}

// What a panel shows, counted up to the share its timer has reached.
void GgDuel::drawPanel(Surface& target, const DuelHandState state) const {
    if (state == DuelHandState::ResultComplete) {
        if (scoreFont)
            scoreFont->drawTextCentred(target, 190, "The Duel is Complete !");
        return;
    }
    const CountPanel* const panel = countPanelOf(state);
    if (!panel)
        return;
    const DuelResult white = resultOf(WhitePlayer), black = resultOf(BlackPlayer);
    switch (state) {
    case DuelHandState::ResultScore:
        drawCountLine(target, panel->y, panel->label, white.score, black.score, timer);
        break;
    case DuelHandState::ResultDone:
        // Calling duelTotal with the other fields at zero gives just this line's contribution, so
        // the weights live in one place and the lines agree with the total.
        drawCountLine(target, panel->y, panel->label, duelTotal({0, white.doneEntries, 0}),
                      duelTotal({0, black.doneEntries, 0}), timer);
        break;
    case DuelHandState::ResultMagic:
        drawCountLine(target, panel->y, panel->label, duelTotal({0, 0, white.gatheredMagic}),
                      duelTotal({0, 0, black.gatheredMagic}), timer);
        break;
    default:
        // The total comes from the totals member, which settlePanel has brought up to date before
        // this panel starts.
        drawCountLine(target, panel->y, panel->label, totals[WhitePlayer], totals[BlackPlayer], timer);
        break;
    }
}

// The title fades by its own opacity. Other panels are drawn at full strength and then covered by
// the untouched scene at the opposite weight: at opacity 55 the scene lies over them at 200, at
// 255 not at all. This fades text and banners together without either needing an opacity of its
// own.
void GgDuel::fadePanel(Surface& screen) const {
    Surface* const into = scene ? scene->surface : nullptr;
    if (handState == DuelHandState::ResultTitle) {
        drawFaded(resultTitle, screen, ResultX, ResultY, opacityOf(timer));
        return;
    }
    if (handState >= DuelHandState::ResultContinue || !into)
        return;
    drawPanel(screen, handState);
    if (handState == DuelHandState::ResultScore)
        for (const int player : {WhitePlayer, BlackPlayer})
            drawPicture(banners[static_cast<size_t>(player)].get(), &screen,
                        player == WhitePlayer ? 420 : 510, 225);
    blendSceneOver(*into, screen, panelRect(handState), 255 - opacityOf(timer));
}

// Both timers must restart with the state, or the new panel would begin partly counted and
// settlePanel could end it at once.
void GgDuel::nextPanel(const DuelHandState next) {
    host.soundBank().play(shortFadeSound);
    timer = 0.0f;
    panelTimer = 0.0f;
    handState = next;
}

// Once its timer has passed a second the panel stays in the scene and the next one begins.
void GgDuel::settlePanel() {
    if (handState >= DuelHandState::ResultContinue || timer <= 1.0f)
        return;
    Surface* const into = scene ? scene->surface : nullptr;
    // Pushed while handState still names the finished panel; nextPanel below changes it.
    dirtyRects.push(panelRect(handState));
    if (handState == DuelHandState::ResultTitle) {
        if (into)
            drawFaded(resultTitle, *into, ResultX, ResultY, 255);
        nextPanel(DuelHandState::ResultComplete);
        return;
    }
    timer = 1.0f;
    // Drawn into the scene with its full numbers, so later fades have the finished line beneath
    // them.
    if (into)
        drawPanel(*into, handState);
    const DuelResult white = resultOf(WhitePlayer), black = resultOf(BlackPlayer);
    switch (handState) {
    case DuelHandState::ResultComplete:
        // Loaded one panel early, so the banners exist when fadePanel first draws them with the
        // score line.
        banners[WhitePlayer] = std::make_unique<Image>("data//duel//white.bmp", "data//duel//white_a.bmp");
        banners[BlackPlayer] = std::make_unique<Image>("data//duel//black.bmp", "data//duel//black_a.bmp");
        nextPanel(DuelHandState::ResultScore);
        return;
    case DuelHandState::ResultScore:
        drawPicture(banners[WhitePlayer].get(), into, 420, 221);
        drawPicture(banners[BlackPlayer].get(), into, 510, 221);
        // The totals are worked out afresh at each stage, from score alone, then score and done
        // entries, then everything. Nothing is added to an earlier value, so no part can count
        // twice.
        totals = {duelTotal({white.score, 0, 0}), duelTotal({black.score, 0, 0})};
        nextPanel(DuelHandState::ResultDone);
        return;
    case DuelHandState::ResultDone:
        totals = {duelTotal({white.score, white.doneEntries, 0}),
                  duelTotal({black.score, black.doneEntries, 0})};
        nextPanel(DuelHandState::ResultMagic);
        return;
    case DuelHandState::ResultMagic:
        totals = {duelTotal(white), duelTotal(black)};
        nextPanel(DuelHandState::ResultTotal);
        return;
    default:
        showVerdict();
        return;
    }
}

// Text and marker go onto the scene so they last, and onto the screen so they show at once. A tie
// gets the text alone, without marker, stars or sound.
void GgDuel::showVerdict() {
    const DuelVerdict verdict = duelVerdict(totals[WhitePlayer], totals[BlackPlayer]);
    const std::string text(verdictText(verdict));
    Surface* const screen = screenSurface();
    Surface* const into = scene ? scene->surface : nullptr;
    if (const Font* const font = host.uiFont())
        for (Surface* const target : {into, screen})
            if (target)
                font->drawTextCentred(*target, VerdictY, text.c_str());
    dirtyRects.push(VerdictArea);
    if (verdict != DuelVerdict::Tie) {
        const Image* const marker = host.sharedGameImages().record.get();
        if (marker && marker->surface) {
            // Centred under the verdict, whose line it would otherwise cover.
            const int x = MarkerCentreX - marker->surface->w / 2, y = MarkerTop;
            for (Surface* const target : {into, screen})
                drawPicture(marker, target, x, y);
            dirtyRects.push(x, y, marker->surface->w, marker->surface->h);
            spawnStarBurst(x, y);
        }
        playBoardSound(BoardSound::Ting);
    }
    // onEndButton answers in this state alone, so it is set before the buttons appear.
    handState = DuelHandState::ResultContinue;
    showEndButtons(EndButtonType::Continue);
}

// A set-up duel books its result and returns; the Guardian's says what the duel was worth first.
bool GgDuel::onEndButton(const int button) {
    // Ignores other buttons, presses before the verdict, and repeated presses while the dialog is
    // open or the duel is already leaving.
    if (button != 0 || handState != DuelHandState::ResultContinue || modalFrame || leave)
        return true;
    // A reward below 1 marks a set-up duel, which has no dialog to show.
    if (reward < 1) {
        finishSetUpDuel();
        return true;
    }
    auto result = std::make_unique<GgFrameDuelEnd>(
        host, guardianDuelWon(totals[WhitePlayer], totals[BlackPlayer]), reward);
    // The duel listens to a dialog it owns itself through modalFrame, and that same pointer blocks
    // a second press from opening another.
    result->attachListener(this);
    modalFrame = std::move(result);
    return true;
}

// Without a current profile nothing is booked, but the duel still ends.
void GgDuel::finishSetUpDuel() {
    if (Profile* const profile = host.currentProfile())
        bookDuelResult(profile->duelStats, config, totals[WhitePlayer], totals[BlackPlayer]);
    leave = 1;
}
