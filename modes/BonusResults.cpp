// The bonus round's results after the board's sweep: the panel and its title, the rows counted up, the
// time bonus counted into the score, the rank lines and, after a promotion, the ceremony.
#include "modes/GgBonus.h"

#include "app/CurrentRank.h"
#include "app/ScreenHost.h"
#include "board/GgSandObj.h"
#include "engine/Blit.h"
#include "engine/Effects.h"
#include "engine/Sound.h"
#include "engine/Window.h"
#include "imp/GgChortleObj.h"
#include "rules/Progression.h"
#include "rules/Ranks.h"
#include "rules/Settings.h"

#include <algorithm>
#include <string>

using namespace bonus;

namespace {

// The shortest gap between two counting sounds: at most 12 in a row's one second.
constexpr float TickSeconds = 0.08f;
constexpr float CountStepSeconds = 0.05f;
constexpr float EndGlassRate = 0.2f;
constexpr int LabelX = 220;
constexpr Rect TitleFade = {250, 190, 300, 30};
// The area redrawn for the title. It must contain TitleFade, the smaller part that is blended.
constexpr Rect TitleArea = {250, 180, 300, 50};
constexpr Rect RankFade = {250, 360, 300, 40};
constexpr Rect NextRankFade = {250, 410, 300, 40};
// Room for the counted time bonus, up to five digits, at its row.
constexpr Rect CountedArea = {500, 320, 80, 40};

struct Row {
    BonusPhase phase;
    const char* label;
    int y;
};
// Rows[3] is used by index for the time bonus in several places, so that entry must stay fourth.
constexpr Row Rows[] = {
    {BonusPhase::DiamondsRow, "Diamonds Collected: ", 235},
    {BonusPhase::LevelScoreRow, "Level Score:", 265},
    {BonusPhase::ClearBonusRow, "Clear Bonus:", 295},
    {BonusPhase::TimeBonusRow, "Time Bonus:", 325},
};

// Gives null for a phase without a row, which updateResults uses as its test. The counting phase
// shares the time bonus's row.
const Row* rowOf(const BonusPhase phase) {
    for (const Row& row : Rows)
        if (row.phase == phase)
            return &row;
    return phase == BonusPhase::TimeBonusCount ? &Rows[3] : nullptr;
}

// Starts 10 pixels above the text and is taller than the 30-pixel row spacing: the row at 235
// covers 225 to 276, overlapping the next row's area, which starts at 255.
Rect rowFade(const Row& row) {
    return {LabelX, static_cast<int16_t>(row.y - 10), 360, 52};
}

// What each closing message says of the way play ended.
TalkId closingTalk(const MazeEnd reason) {
    // Message 2 covers every reason other than a cleared maze or a timeout.
    return reason == MazeEnd::Cleared ? 0 : reason == MazeEnd::TimeOut ? 1 : 2;
}

// The step's number is the index, so the list must keep the order of CeremonyStep and gain an
// entry for each step added there.
BonusPhase bonusPhaseOf(const CeremonyStep step) {
    constexpr BonusPhase phases[] = {BonusPhase::CeremonyIn,       BonusPhase::NewRankHeading,
                                     BonusPhase::NewRankTitle,     BonusPhase::MirrorChange,
                                     BonusPhase::CeremonyNextRank, BonusPhase::CeremonyDone};
    return phases[static_cast<int>(step)];
}

// The row's value as shown while it counts up over its first second.
int32_t rowValue(const GgBonus& game, const BonusPhase phase) {
    switch (phase) {
    case BonusPhase::DiamondsRow:
        return shownRowValue(game.results.diamonds, game.timer);
    case BonusPhase::LevelScoreRow:
        return shownRowValue(game.results.levelScore, game.timer);
    case BonusPhase::ClearBonusRow:
        return shownRowValue(game.results.clearBonus, game.timer);
    case BonusPhase::TimeBonusCount:
        return game.countedBonus;
    // TimeBonusRow lands here, so its row fades in showing 0 before the count starts.
    default:
        return 0;
    }
}

} // namespace

void GgBonus::onBoardSweepDone() {
    if (round.end == MazeEnd::Cleared)
        markMazeCleared();
    // Loaded before PanelIn begins, since that phase draws the title from it.
    art.load(true, scene->surface);
    setSparkles(true);
    const GgSandObj* const glass = sandGlass();
    // Without a glass the progress is taken as 100 percent.
    results = mazeResults(round, glass ? glass->progressPercent : 100);
    enter(BonusPhase::PanelIn);
    tickTimer = 0.0f;
    host.soundBank().play(sounds[LongFade]);
}

void GgBonus::nextRow(const BonusPhase next) {
    host.soundBank().play(sounds[ShortFade]);
    enter(next);
    tickTimer = 0.0f;
    // No count shown is -1, so the new row's first value, even 0, registers as a change.
    lastCounted = -1;
}

void GgBonus::updateResults(const float timeStep) {
    // These phases wait for something outside this method, such as the sweep's end or a button, so
    // both timers stand still.
    if (phase == BonusPhase::Sweep || phase == BonusPhase::ContinueButton ||
        phase == BonusPhase::PromotionButton || phase == BonusPhase::CeremonyDone)
        return;
    tickTimer += timeStep;
    // The panels leave at double speed: the timer reaches 1.0 after half a second.
    timer += phase == BonusPhase::PanelsOut ? 2.0f * timeStep : timeStep;
    const int number = static_cast<int>(phase);
    // The ceremony phases must be consecutive enumerators for this range test. While they last,
    // phase merely mirrors the ceremony's own step.
    if (number >= static_cast<int>(BonusPhase::CeremonyIn) &&
        number <= static_cast<int>(BonusPhase::CeremonyNextRank)) {
        ceremony.update();
        phase = bonusPhaseOf(ceremony.step);
        return;
    }
    if (phase == BonusPhase::TimeBonusCount) {
        updateCount();
        return;
    }
    if (phase == BonusPhase::PanelsOut) {
        if (timer >= 1.0f) {
            // The last fading frame was only partly opaque, so the backdrop is restored in full on
            // the screen, and in the scene too, where settleRow had drawn the rows.
            for (Surface* const target : {screenSurface(), scene->surface})
                if (target)
                    art.restoreBackdrop(*target, 255);
            pushRestored();
            ceremony.start();
            phase = BonusPhase::CeremonyIn;
        }
        return;
    }
    if (rowOf(phase)) {
        const int32_t shown = rowValue(*this, phase);
        // Diamonds tick only when the shown number changes, the clear bonus ticks throughout if it
        // is not zero, the level score ticks regardless, and the time bonus label is silent.
        const bool ticks = phase == BonusPhase::DiamondsRow     ? shown != lastCounted && results.diamonds > 0
                           : phase == BonusPhase::ClearBonusRow ? results.clearBonus != 0
                                                                : phase == BonusPhase::LevelScoreRow;
        if (tickTimer >= TickSeconds && ticks) {
            host.soundBank().play(sounds[Score]);
            tickTimer = 0.0f;
        }
        lastCounted = shown;
    }
    if (timer > 1.0f)
        settleRow();
}

// The time bonus counts into the score, 10 points a step, while the glass's rest runs out.
void GgBonus::updateCount() {
    if (tickTimer >= TickSeconds) {
        host.soundBank().play(sounds[Score]);
        tickTimer = 0.0f;
    }
    if (timer <= CountStepSeconds)
        return;
    // Set to zero with no remainder carried over, so a long frame still counts a single step.
    timer = 0.0f;
    const int32_t next = nextCountedBonus(countedBonus, results.timeBonus);
    // Only the difference is added, so the score and the shown count grow together: a step from 40
    // to 50 adds 10 to both.
    scores.add(next - countedBonus);
    // The Level Score row is already in the scene by now and keeps showing the figure without the
    // time bonus.
    results.levelScore += next - countedBonus;
    countedBonus = next;
    if (countedBonus < results.timeBonus)
        return;
    // During the count the number was drawn on the screen alone. The final value now goes into the
    // scene, so it outlasts this phase.
    if (scene->surface)
        drawRowValue(*scene->surface, Rows[3].y, countedBonus);
    dirtyRects.push(CountedArea);
    // Asked only now that the clear and time bonuses are both in the score. The rank lines and the
    // choice of end button depend on the answer.
    promoted = isPromoted();
    nextRow(BonusPhase::RankLine);
}

// A phase of the panel is over: what it showed goes into the scene, from there onto the screen once
// more (the screen still shows its last fading frame), and the next begins.
void GgBonus::settleRow() {
    // Must come before any change of phase, because the areas are chosen by the current one.
    pushResultAreas();
    Surface* const into = scene->surface;
    switch (phase) {
    case BonusPhase::PanelIn:
        if (into)
            art.drawTitle(*into, 255);
        if (GgChortleObj* const helper = imp())
            helper->say(closingTalk(round.end), -1.0f);
        nextRow(BonusPhase::Title);
        return;
    case BonusPhase::Title:
        if (into && scoreFont)
            scoreFont->drawTextCentred(*into, 190, "Bonus Round Complete !");
        nextRow(BonusPhase::DiamondsRow);
        return;
    case BonusPhase::DiamondsRow:
    case BonusPhase::LevelScoreRow:
    case BonusPhase::ClearBonusRow:
        if (into)
            drawRow(*into, phase, rowValue(*this, phase));
        // Added here, where the row is left, so the bonus enters the score once and not on every
        // frame of its display.
        if (phase == BonusPhase::ClearBonusRow && results.clearBonus)
            scores.add(results.clearBonus);
        // Relies on the three rows and TimeBonusRow being consecutive enumerators, in that order.
        nextRow(static_cast<BonusPhase>(static_cast<int>(phase) + 1));
        return;
    case BonusPhase::TimeBonusRow:
        // Only the label goes into the scene. A number stored there would show through beneath the
        // changing count.
        if (into && scoreFont)
            scoreFont->drawText(*into, LabelX, Rows[3].y, Rows[3].label);
        if (GgSandObj* const glass = sandGlass())
            glass->setRate(EndGlassRate);
        enter(BonusPhase::TimeBonusCount);
        tickTimer = 0.0f;
        return;
    case BonusPhase::RankLine:
        if (into)
            art.drawRankLines(*into, true, promoted);
        nextRow(BonusPhase::NextRankLine);
        return;
    case BonusPhase::NextRankLine:
        if (into)
            art.drawRankLines(*into, false, promoted);
        nextRow(promoted ? BonusPhase::PromotionButton : BonusPhase::ContinueButton);
        showEndButtons(promoted ? EndButtonType::Promotion : EndButtonType::Continue);
        return;
    default:
        return;
    }
}

void GgBonus::drawRow(Surface& target, const BonusPhase phaseOfRow, const int32_t value) const {
    const Row* const row = rowOf(phaseOfRow);
    if (!row || !scoreFont)
        return;
    scoreFont->drawText(target, LabelX, row->y, row->label);
    drawRowValue(target, row->y, value);
}

// Right-aligned by the number's length, 15 pixels a digit.
void GgBonus::drawRowValue(Surface& target, const int y, const int32_t value) const {
    if (!scoreFont)
        return;
    const std::string digits = std::to_string(value);
    // The right edge stays at 580: "250" starts at 535, and five digits start at 505, still inside
    // CountedArea.
    scoreFont->drawText(target, 580 - 15 * static_cast<int>(digits.size()), y, digits.c_str());
}

// Each area pushed here has to cover what drawResults paints in the same phase. The default also
// receives phases from before the results, such as Pause, through drawGameScene.
void GgBonus::pushResultAreas() {
    const Row* const row = rowOf(phase);
    if (row && phase != BonusPhase::TimeBonusCount)
        dirtyRects.push(rowFade(*row));
    switch (phase) {
    case BonusPhase::PanelIn:
        dirtyRects.push(art.titleRect());
        return;
    case BonusPhase::Title:
        dirtyRects.push(TitleArea);
        return;
    case BonusPhase::TimeBonusCount:
        dirtyRects.push(CountedArea);
        return;
    case BonusPhase::RankLine:
        dirtyRects.push(RankFade);
        return;
    case BonusPhase::NextRankLine:
        dirtyRects.push(NextRankFade);
        return;
    case BonusPhase::PanelsOut:
        pushRestored();
        return;
    default:
        ceremony.pushAreas();
        return;
    }
}

void GgBonus::drawResults(Surface& screen) {
    Surface* const into = scene->surface;
    if (!into)
        return;
    const int opacity = opacityOf(timer);
    switch (phase) {
    case BonusPhase::PanelIn:
        art.drawTitle(screen, opacity);
        return;
    case BonusPhase::Title:
        if (scoreFont)
            scoreFont->drawTextCentred(screen, 190, "Bonus Round Complete !");
        // The fade-in works backwards: the text is drawn at full strength, then the scene, which
        // does not hold it yet, is blended over it ever more thinly. At opacity 64 the cover is
        // 191. Drawing the text into the scene earlier would spoil the effect.
        blendSceneOver(*into, screen, TitleFade, 255 - opacity);
        return;
    case BonusPhase::DiamondsRow:
    case BonusPhase::LevelScoreRow:
    case BonusPhase::ClearBonusRow:
    case BonusPhase::TimeBonusRow: {
        // All four phases of this case have an entry in Rows, so the pointer is not null.
        const Row& row = *rowOf(phase);
        drawRow(screen, phase, rowValue(*this, phase));
        blendSceneOver(*into, screen, rowFade(row), 255 - opacity);
        // Below 1.0 the frame index stays within 0 to 9. The glint's left edge travels from 220
        // towards 529, so a picture up to 51 pixels wide stays inside the row's fade area, which
        // ends at 580.
        if (timer < 1.0f)
            if (Surface* const glint = frameAt(pictures.highlights, static_cast<int>(timer * 10.0f)))
                blitAdditive(*glint, screen, LabelX + static_cast<int>(309.0f * timer), row.y - 10);
        return;
    }
    case BonusPhase::TimeBonusCount:
        // The label is already in the scene, so only the number is drawn each frame.
        drawRowValue(screen, Rows[3].y, countedBonus);
        return;
    case BonusPhase::RankLine:
    case BonusPhase::NextRankLine:
        art.drawRankLines(screen, phase == BonusPhase::RankLine, promoted);
        blendSceneOver(*into, screen, phase == BonusPhase::RankLine ? RankFade : NextRankFade, 255 - opacity);
        return;
    case BonusPhase::PanelsOut:
        art.restoreBackdrop(screen, std::min(opacity, 255));
        return;
    default:
        ceremony.draw(screen);
        return;
    }
}

void GgBonus::pushRestored() {
    for (const Rect& rect : art.restoredRects())
        dirtyRects.push(rect);
}

void GgBonus::finishCeremony() {
    ceremony.finish();
    // From here updateResults returns early and no longer copies the ceremony's step into phase.
    phase = BonusPhase::CeremonyDone;
}
