/*
 * Runs the sequence of panels after a level ends: title, counts, records, rank, promotion
 * ceremony, reward or retry. The level's phase picks a row of one table, and update, pushAreas and
 * draw all follow that row's function pointers and rectangles. A running panel is drawn on the
 * screen only; when its time is over, its settle function draws it into the level's scene and
 * names the next phase. Timers, phase and score live in the level, so its own code and this code
 * change the same state. begin comes first, and the end buttons then choose the way out through
 * onEndButton.
 */
#include "modes/SingleResults.h"

#include "app/CurrentRank.h"
#include "app/ScreenHost.h"
#include "app/SharedGameImages.h"
#include "board/GgMBallObj.h"
#include "board/GgPMeterObj.h"
#include "dialogs/GgDuelDialogs.h"
#include "engine/Blit.h"
#include "engine/Effects.h"
#include "engine/Random.h"
#include "engine/Sound.h"
#include "engine/SoundManager.h"
#include "engine/Window.h"
#include "imp/GgChortleObj.h"
#include "modes/GgSingle.h"
#include "rules/Settings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int RetryFadeMs = 500;
// The least time on the tick timer between two score sounds, so fast counting does not play one
// every frame.
constexpr float TickSeconds = 0.08f;
constexpr float GuardianOfferDelay = 1.5f;

struct CountLine {
    const char* label;
    int y;
    int markerY;
};
// Indexed by countIndex, and in the same order as the values in countedValue; a line moved here
// must be moved there too.
constexpr CountLine CountLines[] = {
    {"Longest Cluster:", 235, 233},
    {"Best Cluster Score:", 265, 261},
    {"Gathered Magic:", 295, 292},
    {"Level Score:", 325, 322},
};
// The level score's line. It differs from the other three because the potion bonus still has to be
// added before its record can be judged.
constexpr int BonusLine = 3;
constexpr int LabelX = 220;
// A record's medal stands this far past the end of its line's label.
constexpr int MedalGap = 4;

int phaseNumber(const SinglePhase phase) {
    return static_cast<int>(phase);
}

// Turns a count phase into a line index by its distance from LongestChainCount, so MagicCount
// gives 2. It works only while the four count phases have consecutive numbers in the order of
// CountLines, and the result is not range checked.
int countIndex(const SinglePhase phase) {
    return phaseNumber(phase) - phaseNumber(SinglePhase::LongestChainCount);
}

// Two centred lines of a panel, 20 pixels apart.
void drawTwoLines(const Font* const font, Surface& target, const int y, const char* const first,
                  const char* const second) {
    if (!font)
        return;
    font->drawTextCentred(target, y, first);
    font->drawTextCentred(target, y + 20, second);
}

void drawLostLines(const Font* const font, Surface& target) {
    if (!font)
        return;
    font->drawTextCentred(target, 220, "Great Wyrms!");
    font->drawTextCentred(target, 250, "You didn't collect all the");
    font->drawTextCentred(target, 280, "necessary components for the spell!");
    font->drawTextCentred(target, 310, "You should try again!");
}

// What a phase presents besides its own rectangle.
enum class Extra : uint8_t {
    None,
    Title,            // the title picture
    Ceremony,         // what the ceremony's step presents
    BackdropCeremony, // what the panels covered, the mirror and both trumpets
};

// Its zero width and height make pushAreas skip it, for phases that change nothing of their own or
// present through Extra instead.
constexpr Rect NoRect{};

} // namespace

// One row of the phase table. A row with an over test must also have a settle function, since
// update calls settle without checking for null. Ceremony rows have neither and move on through
// their tick, which sets the phase itself.
struct SingleResults::Phase {
    SinglePhase phase;
    float rate;      // how fast its timer runs
    bool panelTimer; // whether the tick timer runs with it
    Rect area;       // presented every frame while it runs
    Extra extra;
    void (SingleResults::*tick)();
    bool (SingleResults::*over)() const; // null: it waits for a click
    void (SingleResults::*show)(Surface& screen) const;
    void (SingleResults::*settle)();
};

namespace {

using R = SingleResults;

} // namespace

// Finds the row by a linear search and returns null for a phase that has none, which is how the
// other methods tell result phases from the rest of the level. The table is static, so the
// returned pointer stays valid. A new result phase needs a row here or it is neither updated,
// drawn nor timed.
const SingleResults::Phase* SingleResults::phaseOf(const SinglePhase phase) {
    using P = SinglePhase;
    // clang-format off
    // phase, timer rate, tick timer, presented, also presented, each frame, over when, while it runs, once over
    static const Phase table[] = {
        {P::ResultTitle, 1.0f, true, NoRect, Extra::Title, nullptr, &R::timerPassed, &R::showTitle, &R::settleTitle},
        {P::LevelComplete, 1.0f, true, {250, 180, 300, 50}, Extra::None, nullptr, &R::timerPassed, &R::showLevelComplete, &R::settleLevelComplete},
        {P::LongestChainCount, 1.0f, true, {220, 225, 360, 52}, Extra::None, &R::tickCount, &R::timerPassed, &R::showCount, &R::settleCount},
        {P::BestChainCount, 1.0f, true, {220, 255, 360, 52}, Extra::None, &R::tickCount, &R::timerPassed, &R::showCount, &R::settleCount},
        {P::MagicCount, 1.0f, true, {220, 285, 360, 52}, Extra::None, &R::tickCount, &R::timerPassed, &R::showCount, &R::settleCount},
        {P::LevelScoreCount, 1.0f, true, {220, 315, 360, 52}, Extra::None, &R::tickCount, &R::timerPassed, &R::showCount, &R::settleCount},
        {P::PotionBonus, 1.0f, true, {420, 315, 160, 52}, Extra::None, &R::tickBonus, &R::potionEmpty, &R::showBonus, &R::settleBonus},
        {P::RankNow, 2.0f, true, {250, 360, 300, 40}, Extra::None, nullptr, &R::timerPassed, &R::showRank, &R::settleRank},
        {P::RankNext, 2.0f, true, {300, 410, 200, 40}, Extra::None, nullptr, &R::timerPassed, &R::showRank, &R::settleRank},
        {P::ContinueShown, 2.0f, true, NoRect, Extra::None, nullptr, nullptr, nullptr, nullptr},
        {P::LostPanel, 1.0f, true, LostLines, Extra::None, nullptr, &R::timerPassed, &R::showLost, &R::settleLost},
        {P::RetryQuestion, 1.0f, true, {250, 400, 300, 40}, Extra::None, nullptr, &R::timerPassed, &R::showQuestion, &R::settleQuestion},
        {P::RetryButtons, 1.0f, true, NoRect, Extra::None, nullptr, nullptr, nullptr, nullptr},
        {P::GuardianOfferWait, 1.0f, true, NoRect, Extra::None, nullptr, &R::offerDue, nullptr, &R::openGuardianOffer},
        {P::GuardianOfferShown, 1.0f, true, NoRect, Extra::None, nullptr, nullptr, nullptr, nullptr},
        {P::BonusOffer, 1.0f, true, {200, 400, 400, 40}, Extra::None, nullptr, &R::timerPassed, &R::showQuestion, &R::settleQuestion},
        {P::BonusButton, 1.0f, true, NoRect, Extra::None, nullptr, nullptr, nullptr, nullptr},
        {P::PromotionButton, 1.0f, true, NoRect, Extra::None, nullptr, nullptr, nullptr, nullptr},
        {P::PanelsOutForReward, 4.0f, false, NoRect, Extra::BackdropCeremony, nullptr, &R::timerPassed, &R::showPanelsOut, &R::settlePanelsOut},
        {P::PanelsOutForCeremony, 4.0f, false, NoRect, Extra::BackdropCeremony, nullptr, &R::timerPassed, &R::showPanelsOut, &R::settlePanelsOut},
        {P::CeremonyIn, 1.0f, true, NoRect, Extra::Ceremony, &R::stepCeremony, nullptr, &R::showCeremony, nullptr},
        {P::NewRankHeading, 1.0f, true, NoRect, Extra::Ceremony, &R::stepCeremony, nullptr, &R::showCeremony, nullptr},
        {P::NewRankTitle, 1.0f, true, NoRect, Extra::Ceremony, &R::stepCeremony, nullptr, &R::showCeremony, nullptr},
        {P::MirrorChange, 1.0f, true, NoRect, Extra::Ceremony, &R::stepCeremony, nullptr, &R::showCeremony, nullptr},
        {P::CeremonyNextRank, 1.0f, true, NoRect, Extra::Ceremony, &R::stepCeremony, nullptr, &R::showCeremony, nullptr},
        {P::CeremonyDone, 1.0f, true, NoRect, Extra::None, nullptr, nullptr, nullptr, nullptr},
        {P::CeremonyOut, 2.0f, true, NoRect, Extra::BackdropCeremony, nullptr, &R::timerPassed, &R::showCeremonyOut, &R::settleCeremonyOut},
        {P::RewardIn, 1.0f, true, {200, 250, 400, 120}, Extra::None, nullptr, &R::timerPassed, &R::showReward, &R::settleReward},
        {P::RewardShown, 1.0f, true, NoRect, Extra::None, nullptr, nullptr, nullptr, nullptr},
    };
    // clang-format on
    const auto found = std::ranges::find(table, phase, &Phase::phase);
    return found != std::end(table) ? found : nullptr;
}

SingleResults::SingleResults(GgSingle& level)
    : level(level), art(level.host, level.choice), ceremony(level, art) {}

bool SingleResults::isResultPhase(const SinglePhase phase) {
    return phaseOf(phase) != nullptr;
}

// Phases outside the table get 0, so this class asks for no timer movement while they run.
float SingleResults::timerRate(const SinglePhase phase) {
    const Phase* const entry = phaseOf(phase);
    return entry ? entry->rate : 0.0f;
}

bool SingleResults::runsPanelTimer(const SinglePhase phase) {
    const Phase* const entry = phaseOf(phase);
    return entry && entry->panelTimer;
}

// Starts the sequence for a level that was won or lost. The art is given the scene at this point,
// before any panel has been settled into it.
void SingleResults::begin() {
    level.host.soundBank().play(level.longFadeSound);
    level.timer = 0.0f;
    level.panelTimer = 0.0f;
    level.phase = SinglePhase::ResultTitle;
    Surface* const scene = sceneSurface();
    art.load(level.won != 0, scene);
    playMusic(level.won ? "data\\music\\win.ogg" : "data\\music\\loose.ogg", true);
    level.setSparkles(true);
}

// The row is looked up once, before the tick. A tick that changes the phase therefore cannot
// trigger the new phase's settle in the same call; that waits for the next update.
void SingleResults::update() {
    const Phase* const entry = phaseOf(level.phase);
    if (!entry)
        return;
    if (entry->tick)
        (this->*entry->tick)();
    if (entry->over && (this->*entry->over)())
        (this->*entry->settle)();
}

// Each panel presents only its own rectangles, so the widgets around keep what they drew.
void SingleResults::pushLastGlint() const {
    if (countGlint.w)
        level.dirtyRects.push(countGlint);
    countGlint = {};
}

// Marks what the current phase changes on the screen. Settling functions that leave a phase must
// push its extra areas themselves, because from then on this method reads the next phase's row.
void SingleResults::pushAreas() const {
    const Phase* const entry = phaseOf(level.phase);
    if (!entry)
        return;
    const auto push = [this](const Rect& rect) {
        if (rect.w && rect.h)
            level.dirtyRects.push(rect);
    };
    if (entry->extra == Extra::BackdropCeremony)
        pushRestored();
    if (entry->extra == Extra::Ceremony)
        ceremony.pushAreas();
    if (entry->extra == Extra::Title)
        push(art.titleRect());
    // showReward draws the title picture as well as the text. This rectangle covers y 87 to 200,
    // while the phase's own area begins only at y 250.
    if (level.phase == SinglePhase::RewardIn)
        push({303, 87, 200, 113});
    push(entry->area);
}

void SingleResults::pushRestored() const {
    for (const Rect& rect : art.restoredRects())
        level.dirtyRects.push(rect);
}

void SingleResults::draw(Surface& screen) const {
    const Phase* const entry = phaseOf(level.phase);
    if (entry && entry->show)
        (this->*entry->show)(screen);
}

// The usual step to another panel. Both timers restart, and the last shown count becomes -1, a
// number no count from zero upwards shows, so the first number of a new line counts as changed.
// Code that needs the timer to run on, or no fade sound, sets the phase directly instead.
void SingleResults::nextPanel(const SinglePhase next) {
    level.host.soundBank().play(level.shortFadeSound);
    level.timer = 0.0f;
    level.panelTimer = 0.0f;
    lastShownCount = -1;
    level.phase = next;
}

// Fades a panel in by drawing it at full strength and then laying the scene over it, weaker each
// frame: an opacity of 200 leaves the scene at 55. This needs a scene that does not hold the panel
// yet, which is why panels are settled only after their fade. Without a scene the panel shows at
// full strength at once.
template <typename Draw>
void SingleResults::fadeInPanel(Surface& screen, const Rect& area, Draw draw) const {
    draw(screen);
    if (Surface* const scene = sceneSurface())
        blendSceneOver(*scene, screen, area, 255 - opacityOf(level.timer));
}

Surface* SingleResults::sceneSurface() const {
    return level.scene ? level.scene->surface : nullptr;
}

// The common end of a phase. The limit is 1.0 for all of them, so the row's rate sets the length:
// a phase at rate 2.0 takes half as long as one at 1.0, and one at 4.0 a quarter.
bool SingleResults::timerPassed() const {
    return level.timer > 1.0f;
}

// A level without a potion meter counts as empty, so the bonus phase ends at once instead of
// waiting for a drain that cannot happen.
bool SingleResults::potionEmpty() const {
    const GgPMeterObj* const meter = level.potion();
    return !meter || meter->level <= 0.0f;
}

void SingleResults::showTitle(Surface& screen) const {
    art.drawTitle(screen, opacityOf(level.timer));
}

// The title goes into the scene at full opacity so it stays when its phase no longer draws it.
// From here a win goes on to the counts and a loss to the lost panel.
void SingleResults::settleTitle() {
    if (Surface* const into = sceneSurface())
        art.drawTitle(*into, 255);
    nextPanel(level.won ? SinglePhase::LevelComplete : SinglePhase::LostPanel);
}

namespace {

void drawLevelComplete(const Font* const font, Surface& target) {
    if (font)
        font->drawTextCentred(target, 190, "The Level is Complete !");
}

} // namespace

void SingleResults::showLevelComplete(Surface& screen) const {
    fadeInPanel(screen, {250, 190, 300, 30},
                [this](Surface& t) { drawLevelComplete(level.scoreFont.get(), t); });
}

void SingleResults::settleLevelComplete() {
    if (Surface* const into = sceneSurface())
        drawLevelComplete(level.scoreFont.get(), *into);
    nextPanel(SinglePhase::LongestChainCount);
}

// The number is right aligned to x 580 by allowing 15 pixels for each character: "1250" starts at
// 580 - 60 = 520. A font with wider digits would run past that edge.
void SingleResults::drawCountLine(Surface& target, const int index, const int32_t number) const {
    const Font* const font = level.scoreFont.get();
    if (!font)
        return;
    const CountLine& line = CountLines[index];
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", number);
    font->drawText(target, LabelX, line.y, line.label);
    font->drawText(target, 580 - 15 * static_cast<int>(std::strlen(digits)), line.y, digits);
}

namespace {

int32_t countedValue(const GgSingle& level, const int index) {
    const int32_t values[] = {level.longestChain, level.bestChainScore, level.gatheredMagic,
                              level.levelScore};
    return values[index];
}

// Scales the value by the timer, so 1200 shows as 600 at 0.5. The timer is capped at 1.0 because
// the last frame can go slightly beyond it and would otherwise show more than was earned.
int32_t shownCount(const GgSingle& level, const int index) {
    return static_cast<int32_t>(static_cast<float>(countedValue(level, index)) * std::min(level.timer, 1.0f));
}

} // namespace

// The score sound ticks while a line counts up: with every new number, on two lines every tick.
void SingleResults::tickCount() {
    const int index = countIndex(level.phase);
    const int32_t shown = shownCount(level, index);
    const bool everyFrame = index == 1 || index == 3;
    if (level.panelTimer >= TickSeconds && countedValue(level, index) > 0 &&
        (everyFrame || shown != lastShownCount)) {
        level.host.soundBank().play(level.scoreSound);
        level.panelTimer = 0.0f;
    }
    // Stored on every update, whether a sound was played or not, so the comparison is with the
    // previous frame and not with the last number that sounded.
    lastShownCount = shown;
}

void SingleResults::showCount(Surface& screen) const {
    const int index = countIndex(level.phase);
    drawCountLine(screen, index, shownCount(level, index));
    drawGlint(screen, CountLines[index].y);
}

// A glint runs along the line while it counts up.
void SingleResults::drawGlint(Surface& screen, const int lineY) const {
    const Surface* const glint = frameAt(level.pictures.highlights, static_cast<int>(level.timer * 10.0f));
    if (!glint)
        return;
    const int x = LabelX + static_cast<int>(309.0f * level.timer);
    const int y = lineY + (level.scoreFont ? level.scoreFont->height / 2 : 0) - glint->h / 2;
    blitAdditive(*glint, screen, x, y);
    countGlint = {static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<uint16_t>(glint->w),
                  static_cast<uint16_t>(glint->h)};
    level.dirtyRects.push(countGlint);
}

// Ends a count line by drawing its exact value into the scene, then checks it against the
// profile's record. Only the player's frontier level can set records.
void SingleResults::settleCount() {
    const int index = countIndex(level.phase);
    const int32_t value = countedValue(level, index);
    if (Surface* const into = sceneSurface())
        drawCountLine(*into, index, value);
    // The score line skips the record check here, because draining the potion may still raise the
    // score; settleBonus makes the check afterwards.
    if (index == BonusLine) {
        level.potion()->rate = 0.7f;
        nextPanel(SinglePhase::PotionBonus);
        return;
    }
    Profile* const profile = level.host.settings().current();
    if (profile && isFrontierLevel(*profile, level.choice)) {
        bool beaten = false;
        if (index == 0)
            beaten = beatRecord(profile->longestCluster, value);
        else if (index == 1)
            beaten = beatRecord(profile->bestClusterScore, value);
        else
            beaten = beatRecord(profile->mostMagicGathered, level.litCells());
        if (beaten)
            markRecord(index);
    }
    // Goes to the next count by adding one to the phase number, which relies on the count phases
    // following each other in SinglePhase.
    nextPanel(static_cast<SinglePhase>(phaseNumber(level.phase) + 1));
}

// The potion left drains into the level score, 20 points a step.
void SingleResults::tickBonus() {
    if (level.panelTimer >= TickSeconds) {
        level.host.soundBank().play(level.scoreSound);
        level.panelTimer = 0.0f;
    }
    // The points go both to the level score, which this panel shows, and to the level's running
    // scores. Changing only one of them would make the two disagree. With 20 points a step, three
    // steps add 60 to each.
    const int32_t points = takePotionBonusSteps(level.timer) * PotionBonusStepPoints;
    level.levelScore += points;
    if (points > 0)
        level.scores.add(points);
}

void SingleResults::drawBonusLine(Surface& target) const {
    const Font* const font = level.scoreFont.get();
    if (!font)
        return;
    const CountLine& line = CountLines[BonusLine];
    font->drawText(target, LabelX, line.y, line.label);
    font->drawFormatted(target, 580 - 15 * static_cast<int>(std::to_string(level.levelScore).size()), line.y,
                        "%d", level.levelScore);
}

void SingleResults::showBonus(Surface& screen) const {
    drawBonusLine(screen);
}

// Stops the potion, fixes the final score in the scene and chooses the way on: the bonus offer
// after level 4 outside free play, a plain continue in free play, and the rank panels otherwise.
// The record is checked before the branches, so it counts on all three ways.
void SingleResults::settleBonus() {
    if (GgPMeterObj* const meter = level.potion())
        meter->rate = 0.0f;
    if (Surface* const into = sceneSurface())
        drawBonusLine(*into);
    Profile* const profile = level.host.settings().current();
    const LevelChoice& choice = level.choice;
    if (profile && isFrontierLevel(*profile, choice) && beatRecord(profile->bestLevelScore, level.levelScore))
        markRecord(BonusLine);
    if (!choice.isFreePlay() && choice.level == 4) {
        level.timer = 0.0f;
        level.phase = SinglePhase::BonusOffer;
        return;
    }
    if (choice.isFreePlay()) {
        nextPanel(SinglePhase::ContinueShown);
        level.showEndButtons(EndButtonType::Continue);
        return;
    }
    // Decided once, before the first rank panel, because both rank panels and the choice of button
    // in settleRank read it.
    promoted = profile && isPromotion(*profile, choice, level.shownScore(), level.startScore) ? 1 : 0;
    nextPanel(SinglePhase::RankNow);
}

// A beaten record: its marker at its place for good, a ting and a star burst.
void SingleResults::markRecord(const int index) {
    const CountLine& line = CountLines[index];
    const Font* const font = level.scoreFont.get();
    const int x = LabelX + (font ? font->textWidth(line.label) : 0) + MedalGap, y = line.markerY;
    const Image* const marker = level.host.sharedGameImages().record.get();
    Surface* const medal = marker ? marker->surface : nullptr;
    Surface* const into = sceneSurface();
    if (medal && into)
        blitAt(*medal, *into, x, y);
    level.dirtyRects.push(x, y, medal ? medal->w : 30, medal ? medal->h : 50);
    level.playBoardSound(BoardSound::Ting);
    level.spawnStarBurst(x, y);
}

void SingleResults::drawRankPanel(Surface& target, const bool first) const {
    art.drawRankLines(target, first, promoted != 0);
}

void SingleResults::showRank(Surface& screen) const {
    const bool first = level.phase == SinglePhase::RankNow;
    const Rect area = first ? Rect{250, 360, 300, 40} : Rect{250, 410, 300, 40};
    fadeInPanel(screen, area, [this, first](Surface& t) { drawRankPanel(t, first); });
}

// Runs twice, once for each rank panel. Only the second run shows a button, and the promoted flag
// decides whether it leads to the ceremony or just continues.
void SingleResults::settleRank() {
    const bool first = level.phase == SinglePhase::RankNow;
    if (Surface* const into = sceneSurface())
        drawRankPanel(*into, first);
    if (first) {
        nextPanel(SinglePhase::RankNext);
        return;
    }
    nextPanel(promoted ? SinglePhase::PromotionButton : SinglePhase::ContinueShown);
    level.showEndButtons(promoted ? EndButtonType::Promotion : EndButtonType::Continue);
}

void SingleResults::showLost(Surface& screen) const {
    fadeInPanel(screen, LostLines, [this](Surface& t) { drawLostLines(level.scoreFont.get(), t); });
}

void SingleResults::settleLost() {
    if (Surface* const into = sceneSurface())
        drawLostLines(level.scoreFont.get(), *into);
    // The sound is played here and not through nextPanel, which would reset the timer that
    // offerDue goes on measuring.
    level.host.soundBank().play(level.shortFadeSound);
    // The guardian's offer comes only outside free play and when noMagicLoss is set. Any other
    // loss is treated at once as if the offer had been declined.
    if (level.choice.isFreePlay() || !level.noMagicLoss) {
        level.declineGuardianOffer();
        return;
    }
    level.phase = SinglePhase::GuardianOfferWait;
}

// Half a second after the lost panel settled, its timer running on.
bool SingleResults::offerDue() const {
    return level.timer > GuardianOfferDelay;
}

// The level hears how the offer was answered when it closes.
void SingleResults::openGuardianOffer() {
    auto offer = std::make_unique<GgFrameManaDuel>(level.host, level.guardianOffer);
    offer->attachListener(&level);
    level.modalFrame = std::move(offer);
    level.phase = SinglePhase::GuardianOfferShown;
}

namespace {

// The two lines of the retry question and of the bonus offer.
struct Question {
    Rect area;
    const char *first, *second;
};

Question questionOf(const SinglePhase phase) {
    if (phase == SinglePhase::RetryQuestion)
        return {{250, 400, 300, 40}, "Would you like to", "retry this level?"};
    return {{200, 400, 400, 40}, "It's time for a Bonus Round!", "Click the bonus!"};
}

} // namespace

void SingleResults::showQuestion(Surface& screen) const {
    const Question question = questionOf(level.phase);
    fadeInPanel(screen, question.area,
                [&](Surface& t) { drawTwoLines(art.uiFont(), t, 400, question.first, question.second); });
}

// Shared by the retry question and the bonus offer. Only the bonus branch shows its button here.
void SingleResults::settleQuestion() {
    const Question question = questionOf(level.phase);
    if (Surface* const into = sceneSurface())
        drawTwoLines(art.uiFont(), *into, 400, question.first, question.second);
    if (level.phase == SinglePhase::RetryQuestion) {
        nextPanel(SinglePhase::RetryButtons);
        return;
    }
    nextPanel(SinglePhase::BonusButton);
    level.showEndButtons(EndButtonType::Bonus);
}

// The result panels give way to the scene as it was before them, then the ceremony or the reward.
void SingleResults::showPanelsOut(Surface& screen) const {
    art.restoreBackdrop(screen, opacityOf(level.timer));
}

void SingleResults::settlePanelsOut() {
    if (Surface* const into = sceneSurface())
        art.restoreBackdrop(*into, 255);
    // The phase changes below, so pushAreas will no longer present the restored areas. They are
    // pushed once more here so the finished backdrop reaches the window.
    pushRestored();
    level.timer = 0.0f;
    // The same fade leads to two places, and the phase it ran under tells them apart. The ceremony
    // must be started before its first phase runs, as stepCeremony updates it from then on.
    if (level.phase == SinglePhase::PanelsOutForCeremony) {
        ceremony.start();
        level.phase = SinglePhase::CeremonyIn;
    } else {
        level.phase = SinglePhase::RewardIn;
        playMusic("data\\music\\reward.ogg", true);
        level.setSparkles(true);
    }
}

namespace {

// The array is indexed by the step's number, so it must list the phases in the order of
// CeremonyStep and grow with it.
SinglePhase storyPhaseOf(const CeremonyStep step) {
    constexpr SinglePhase phases[] = {SinglePhase::CeremonyIn,       SinglePhase::NewRankHeading,
                                      SinglePhase::NewRankTitle,     SinglePhase::MirrorChange,
                                      SinglePhase::CeremonyNextRank, SinglePhase::CeremonyDone};
    return phases[static_cast<int>(step)];
}

} // namespace

// The ceremony keeps its own step, and the level's phase is copied from it after each update.
// Setting only the phase would therefore be undone by the next tick.
void SingleResults::stepCeremony() {
    ceremony.update();
    level.phase = storyPhaseOf(ceremony.step);
}

void SingleResults::showCeremony(Surface& screen) const {
    ceremony.draw(screen);
}

// Each frame starts from the full backdrop and puts the ceremony and the mirror on it with falling
// opacity: 255 less an opacity of 200 leaves them at 55.
void SingleResults::showCeremonyOut(Surface& screen) const {
    art.restoreBackdrop(screen, 255);
    art.drawCeremony(screen, 255 - opacityOf(level.timer), false);
    art.drawSecondMirror(screen, 255 - opacityOf(level.timer));
}

void SingleResults::settleCeremonyOut() {
    if (Surface* const into = sceneSurface())
        art.restoreBackdrop(*into, 255);
    pushRestored();
    level.setSparkles(true);
    playMusic("data\\music\\reward.ogg", true);
    level.timer = 0.0f;
    level.phase = SinglePhase::RewardIn;
}

// The reward fades in with its text, and is given once the picture stands.
void SingleResults::showReward(Surface& screen) const {
    art.drawTitle(screen, opacityOf(level.timer));
    art.drawRewardText(screen, level.scoreFont.get());
    if (Surface* const scene = sceneSurface())
        blendSceneOver(*scene, screen, {200, 250, 400, 120}, 255 - opacityOf(level.timer));
}

void SingleResults::settleReward() {
    Profile* const profile = level.host.settings().current();
    const LevelChoice& choice = level.choice;
    // The flag is set before the reward is applied, so the profile receives it once even if this
    // method runs again. Without a profile the picture still settles, but nothing is given.
    if (profile && !rewardApplied) {
        rewardApplied = 1;
        const int32_t points = applyLevelReward(*profile, choice);
        if (points > 0)
            if (GgMBallObj* const staff = level.objectAs<GgMBallObj>(SlotMagicStaff))
                staff->addPoints(points);
        // Indexed by the level number, with 0 for no remark: level 2 makes the helper say 17,
        // level 4 nothing. The test for level 6 or below keeps the index within the seven entries
        // and must change with them.
        static constexpr TalkId rewardTalk[] = {0, 21, 17, 19, 0, 22, 18};
        if (GgChortleObj* const helper = level.imp(); helper && choice.level <= 6 && rewardTalk[choice.level])
            helper->say(rewardTalk[choice.level], 3.0f);
        showerRewardSparkles();
        if (levelReward(choice.level) == LevelReward::MagicOrb)
            level.host.saveSettings();
    }
    level.playBoardSound(BoardSound::Ting);
    if (Surface* const into = sceneSurface()) {
        art.drawTitle(*into, 255);
        art.drawRewardText(*into, level.scoreFont.get());
    }
    level.timer = 0.0f;
    level.phase = SinglePhase::RewardShown;
}

// Sparkles over what the reward gave: the spell's level on the book, the new component or the orb.
void SingleResults::showerRewardSparkles() {
    struct Shower {
        int count, x, y, w, h;
    };
    // The two spell rewards share their sparkles, and this picks the spot: a narrow one at x 291
    // when the cost is raised, otherwise a taller one at x 331.
    const bool cost = rewardRaisesCost(level.choice.stage);
    Shower shower{};
    switch (levelReward(level.choice.level)) {
    case LevelReward::ReshuffleSpell:
    case LevelReward::SwapSpell:
        shower = cost ? Shower{20, 291, 490, 17, 33} : Shower{20, 331, 463, 19, 70};
        break;
    case LevelReward::NewComponent:
        shower = {40, 375, 295, 50, 50};
        break;
    case LevelReward::MagicOrb:
        shower = {40, 375, 335, 50, 50};
        break;
    default:
        return;
    }
    // The remainders keep each sparkle inside the rectangle and its third and fourth values
    // between -10 and 9. For the orb that means x from 375 to 424 and y from 335 to 384.
    for (int i = 0; i < shower.count; ++i)
        level.host.spawnSparkle(shower.x + level.chance() % shower.w, shower.y + level.chance() % shower.h,
                                level.chance() % 20 - 10, level.chance() % 20 - 10, 1.0f);
}

// A click during the ceremony shows its last picture at once.
void SingleResults::finishCeremony() {
    ceremony.finish();
    // Set by hand because CeremonyDone has no tick that would copy the step from the ceremony.
    level.phase = SinglePhase::CeremonyDone;
}

// Compares the shown score with the threshold that follows the stored one. If 900 is stored and
// the next threshold is 1000, a shown 1050 reaches it. A negative threshold means there is none
// left, and free play never counts.
bool SingleResults::reachedThreshold() const {
    const Profile* const profile = level.host.settings().current();
    const int32_t threshold = nextThresholdForScore(profile ? profile->score : 0);
    return !level.choice.isFreePlay() && threshold >= 0 && level.shownScore() >= threshold &&
           level.startScore < TopRankScore;
}

// A frontier win moves the player on and keeps the score, the magic points and the orbs.
void SingleResults::storeIfFrontier() {
    Profile* const profile = level.host.settings().current();
    if (!profile || !level.won || !isFrontierLevel(*profile, level.choice))
        return;
    // Worked out before the win is stored, because storing changes the score the threshold is
    // looked up from.
    const bool announce = reachedThreshold() && level.phase != SinglePhase::BonusButton;
    if (announce)
        art.loadPromotionPictures(rankIndexForScore(profile->score));
    storeFrontierWin(*profile, level.choice, level.shownScore(), level.magicPoints(), level.orbsOnBoard());
    level.host.saveSettings();
    // The same rank lookup as above gives the new rank here, since the stored score has changed in
    // between. The first call must stay before the store and this one after it.
    if (announce)
        art.finishSecondMirror(rankIndexForScore(profile->score));
}

// Replaces this level with a new one of the same choice. The choice and the routes are copied and
// captured by value, so building the new screen does not depend on this object still being there.
void SingleResults::retryLevel() {
    if (GgChortleObj* const helper = level.imp())
        helper->resetToIdle();
    const LevelChoice again = level.choice;
    const GameRoutes routes = level.routes;
    level.host.saveSettings();
    level.host.fadeTransition(true, RetryFadeMs);
    level.host.changeScreen([again, routes](ScreenHost& owner) -> std::unique_ptr<AppState> {
        return std::make_unique<GgSingle>(owner, again, routes);
    });
}

// Handles a click on an end button and returns true only when the level is being left; false means
// the sequence goes on in this screen.
bool SingleResults::onEndButton(const int button) {
    // During these phases a click only completes the ceremony, and nothing is stored or routed.
    // The limits are plain phase numbers, so they must be adjusted if SinglePhase is renumbered.
    if (phaseNumber(level.phase) >= 36 && phaseNumber(level.phase) <= 40) {
        finishCeremony();
        return false;
    }
    // The threshold is the stored score's, taken before a frontier win stores the new one.
    const bool reached = reachedThreshold();
    // Happens before the route is chosen, so a frontier win is saved whichever way the player
    // leaves.
    storeIfFrontier();
    EndButtonState state;
    state.phase = phaseNumber(level.phase);
    state.button = button;
    state.won = level.won != 0;
    state.freePlay = level.choice.isFreePlay();
    state.level = level.choice.level;
    state.difficulty = level.choice.difficulty;
    state.reachedThreshold = reached;
    GgChortleObj* const helper = level.imp();
    switch (routeEndButton(state)) {
    case EndRoute::FinishCeremony:
    case EndRoute::Nothing:
        return false;
    case EndRoute::BonusRound:
        if (helper)
            helper->resetToIdle();
        level.next = NextScreen::BonusRound;
        level.leave = 1;
        return true;
    case EndRoute::Retry:
        retryLevel();
        return true;
    case EndRoute::PromotionCeremony:
        // The phase only fades the panels out; settlePanelsOut then starts the ceremony. The
        // button is changed to continue at once, so it is ready for the clicks that follow.
        art.dropTitle();
        level.timer = 0.0f;
        level.phase = SinglePhase::PanelsOutForCeremony;
        if (helper) {
            helper->resetToIdle();
            helper->standReady(true);
        }
        level.switchToContinueButton();
        return false;
    case EndRoute::Reward:
        art.showRewardTitle();
        // From ContinueShown the result panels are still standing and have to fade out first.
        // Otherwise the ceremony's pictures are what must go, and both ways end in RewardIn.
        level.phase = level.phase == SinglePhase::ContinueShown ? SinglePhase::PanelsOutForReward
                                                                : SinglePhase::CeremonyOut;
        if (helper)
            helper->resetToIdle();
        level.timer = 0.0f;
        return false;
    case EndRoute::CutScene:
        level.next = NextScreen::CutScene;
        level.leave = 1;
        return true;
    case EndRoute::JourneyMap:
        level.next = NextScreen::JourneyMap;
        level.leave = 1;
        return true;
    }
    return false;
}
