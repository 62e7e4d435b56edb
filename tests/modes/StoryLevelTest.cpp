/*
 * Drives a story level through the App as a player would: frames, pointer drags, keys and button
 * answers, with the level's phases, profile and pixels checked along the way. Most tests set the
 * profile first, because the level takes its score, magic and orbs from it while it is built, then
 * call build() and openToPlay() before they touch the board. Where a situation is hard to reach by
 * play, a test writes the board, tally or potion directly and calls the level's own handlers. The
 * result tests play real chains to the end and follow the phases from the panels to the reward or
 * the retry question. Those needing the real fonts, pictures and voices use StoryLevelWithContent,
 * which runs in the game folder.
 */
#include "tests/modes/StoryLevelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace story_test;

// The start layout's letter for a dealt cell: 'o' wooden, 'X' metal shield, 'T' treasure, '.' else.
char layoutLetter(const BoardCell& cell) {
    // A shield counts as metal when its sub is 1 and as wooden otherwise; a falling shield gives
    // 'o' whatever its sub is.
    if (cell.kind == TileKind::Shield || cell.kind == TileKind::FallingShield)
        return cell.kind == TileKind::Shield && cell.sub == 1 ? 'X' : 'o';
    return cell.kind == TileKind::Treasure ? 'T' : '.';
}

TEST_F(StoryLevelPlay, BuildsTheLevelOfTheTableOntoItsBoardAndScroll) {
    struct Case {
        int stage, level, difficulty, orbs;
    };
    // The rows mix difficulty 1, which must deal no power stars, with 2 and 3, which must deal
    // four, and orb counts from 0 to 5.
    const Case cases[] = {{1, 1, 1, 0}, {1, 3, 2, 3}, {2, 5, 1, 1}, {3, 3, 3, 0},
                          {4, 6, 2, 2}, {5, 3, 1, 0}, {6, 6, 3, 5}};
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.stage) + "-" + std::to_string(test.level) + " difficulty " +
                     std::to_string(test.difficulty));
        // Set ahead of build(), since the orbs on the board are dealt from the profile's count.
        profile().magicOrbs = static_cast<uint8_t>(test.orbs);
        const LevelChoice choice = story(test.stage, test.level, test.difficulty);
        build(choice);
        const StoryLevel* const table = storyLevel(test.stage, test.level);
        ASSERT_NE(table, nullptr);
        const LevelSlots slots = storySlots(*table);
        EXPECT_EQ(level->kindCount(), slots.kinds);
        EXPECT_EQ(level->componentIds, slots.ids);
        const GgReqObj* const scroll = level->objectAs<GgReqObj>(SlotRequirements);
        // The needs are held twice, in the level and in the scroll's entries, and both must follow
        // the table.
        for (int kind = 0; kind < slots.kinds; ++kind) {
            EXPECT_EQ(level->componentNeeds[kind], slots.counts[kind]) << "kind " << kind;
            EXPECT_EQ(scroll->first[kind].need, slots.counts[kind]) << "kind " << kind;
        }
        // The stored features depend on whether any orb was placed, not on how many, so 1 and 5
        // orbs give the same argument here.
        const bool orbPlaced = test.orbs > 0;
        EXPECT_EQ(level->board.model.features, storedPlayFeatures(choice, orbPlaced));

        int orbs = 0, stars = 0;
        for (int row = 0; row < BoardSize; ++row)
            for (int col = 0; col < BoardSize; ++col) {
                const BoardCell& cell = level->board.model.at(row, col);
                orbs += cell.kind == TileKind::MagicOrb;
                stars += cell.kind == TileKind::PowerStar;
                EXPECT_NE(cell.kind, TileKind::Empty) << row << "," << col;
                EXPECT_EQ(cell.flags & InChain, 0) << row << "," << col;
                // A level without a layout is expected to be '.' everywhere, so a shield or
                // treasure there fails. Orbs and stars also read as '.', which is why they are
                // counted separately above.
                const char expected = table->layout ? (*table->layout)[row][col] : '.';
                EXPECT_EQ(layoutLetter(cell), expected) << row << "," << col;
            }
        EXPECT_EQ(orbs, test.orbs);
        EXPECT_EQ(stars, test.difficulty > 1 ? 4 : 0);
        EXPECT_EQ(level->board.tally.starsOnBoard, stars);
        EXPECT_FALSE(level->board.hasNoMovesQuiet());
        // No frame has run since build(), so the level must still stand in its first phase.
        EXPECT_EQ(level->phase, SinglePhase::IntroWait);
    }
}

TEST_F(StoryLevelPlay, StartsFromTheProfilesScoreAndMagicAndCountsTheFirstWalkthroughAsShownElsewhere) {
    struct Case {
        int stage, level, difficulty;
        bool walkthroughCounted;
    };
    // The walkthrough's bit stays clear in just one of these, stage 1 level 1 at difficulty 1; the
    // same level at difficulty 2 already sets it.
    const Case cases[] = {{1, 1, 1, false}, {1, 1, 2, true}, {1, 2, 1, true}, {3, 7, 3, true}};
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.stage) + "-" + std::to_string(test.level) + " difficulty " +
                     std::to_string(test.difficulty));
        // Reset on each pass, because the build before may have set the walkthrough's bit in the
        // same profile.
        profile().tipFlags = TipFlagsCreated;
        profile().score = 4321;
        profile().magicPoints = 77;
        build(story(test.stage, test.level, test.difficulty));
        EXPECT_EQ((profile().tipFlags & TipFirstLevelWalkthrough) != 0, test.walkthroughCounted);
        EXPECT_EQ(shownScore(), 4321);
        EXPECT_EQ(level->magicPoints(), 77);
        EXPECT_EQ(level->startScore, 4321);
        EXPECT_FLOAT_EQ(level->riseFactor, GgSingle::StartRiseFactor);
    }
}

TEST_F(StoryLevelPlay, FreePlayStartsFromItsOwnMagicAtScoreNoughtAndCountsTheWalkthroughAsShown) {
    profile().tipFlags = TipFlagsCreated;
    profile().score = 4321;
    profile().magicPoints = 77;
    profile().magicOrbs = 3;
    LevelChoice choice = story(2, FreePlayLevel, 1);
    // The setup wins over the profile: magic becomes 50 rather than 77, one orb is placed rather
    // than 3, and the score starts at 0 rather than 4321.
    choice.freePlay = FreePlaySetup{120, 50, 1, 1};
    build(choice);
    EXPECT_EQ(shownScore(), 0);
    EXPECT_EQ(level->startScore, 0);
    EXPECT_EQ(level->magicPoints(), 50);
    EXPECT_NE(profile().tipFlags & TipFirstLevelWalkthrough, 0);
    EXPECT_EQ(level->deal.orbsPlaced, 1);
    for (int kind = 0; kind < level->kindCount(); ++kind)
        EXPECT_EQ(level->scroll()->first[kind].need, 24) << "kind " << kind;
}

TEST_F(StoryLevelPlay, OpensWithTheGoalTheSpellBookAndTheBoardsIntroThenFillsThePotionToHalfBeforePlay) {
    // One player has seen all tips, the other just the walkthrough; the opening must be the same
    // for both and must leave their bits alone.
    for (const uint16_t tips : {static_cast<uint16_t>(TipFlagsCreated | TipFlagsAllTips),
                                static_cast<uint16_t>(TipFlagsCreated | TipFirstLevelWalkthrough)}) {
        SCOPED_TRACE(tips);
        profile().tipFlags = tips;
        build(story(1, 1, 1));
        const std::vector<SinglePhase> phases = openToPlay();
        // Play stands here twice. The level enters it after the spell book, leaves it for the
        // potion's filling and comes back; openToPlay() records phases until the board itself is
        // in Play, which happens only after the second entry. Code that waits for the phase alone
        // would stop too early.
        const std::vector<SinglePhase> expected = {SinglePhase::IntroWait,        SinglePhase::GoalPanel,
                                                   SinglePhase::SpellBookOpening, SinglePhase::Play,
                                                   SinglePhase::PotionFilling,    SinglePhase::Play};
        EXPECT_EQ(phases, expected);
        const GgPMeterObj* const potion = level->potion();
        EXPECT_NEAR(potion->level, 0.5f, 0.01f);
        // A positive rate drains the potion and a negative one raises it.
        EXPECT_FLOAT_EQ(potion->rate, 0.001f);
        EXPECT_EQ(potion->warningEnabled, 1);
        EXPECT_EQ(level->spellBook()->enabled, 1);
        EXPECT_EQ(level->imp()->presence, ImpPresence::Present) << "the imp slid in with the goal";
        EXPECT_EQ(level->imp()->hoverFlags & 1, 1) << "his hover help is on in play";
        EXPECT_EQ(profile().tipFlags, tips) << "the walkthrough's bit stays as the profile has it";
    }
}

// How far the screen stands from the scene over the goal's place: the goal text still showing.
long goalTextShown(const Surface& screen, const Surface& scene) {
    // Sums the absolute differences of the colour channels over the panel, so 0 means the area
    // equals the scene exactly. A pixel of 0x102030 over 0x102230 adds 2.
    long difference = 0;
    for (int y = GoalPanelArea.y; y < GoalPanelArea.y + GoalPanelArea.h; ++y)
        for (int x = GoalPanelArea.x; x < GoalPanelArea.x + GoalPanelArea.w; ++x) {
            const uint32_t a = pixelOf(screen, x, y), b = pixelOf(scene, x, y);
            // Shifts 0, 8 and 16 take the three colour bytes; the top byte is left out, so a
            // difference there doesn't count as text.
            for (int shift = 0; shift < 24; shift += 8)
                difference +=
                    std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff));
        }
    return difference;
}

TEST_F(StoryLevelPlay, TheGoalTextFadesIntoTheBoardBeforeTheSpellBookOpens) {
    build(story(1, 1, 1));
    // The test supplies a font itself, as this fixture stays outside the game folder; the
    // comparisons below need glyphs on the screen. It has to be in place before the goal panel is
    // drawn.
    level->scoreFont = dialogtest::measuringFont();
    ASSERT_TRUE(runUntil(SinglePhase::GoalPanel, std::nullopt, 500));
    frame(0.02f);
    const long early = goalTextShown(*screenSurface(), *level->scene->surface);
    EXPECT_GT(early, 0);
    // One long step carries the fade part of the way: the text must be weaker than before but not
    // yet gone.
    frame(0.25f);
    const long halfway = goalTextShown(*screenSurface(), *level->scene->surface);
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, early);
    ASSERT_TRUE(runUntil(SinglePhase::SpellBookOpening, std::nullopt, 100));
    // A further frame redraws the screen in the new phase, so what is compared is not the last
    // picture of the fade.
    frame(0.02f);
    EXPECT_EQ(goalTextShown(*screenSurface(), *level->scene->surface), 0);
}

TEST_F(StoryLevelPlay, IsWonByChainsDraggedWithThePointerUntilEveryRequirementIsDone) {
    build(story(1, 1, 1));
    openToPlay();
    const int32_t startScore = shownScore();
    int chains = 0;
    int32_t scoreOfChains = 0;
    while (level->phase == SinglePhase::Play && chains < 400) {
        const std::vector<CellPos> chain = longestChain(level->board.model);
        // An empty result means no run of three or more is left. The reshuffle is not counted as a
        // chain, so the minimum checked at the end rests on real drags.
        if (chain.empty()) {
            reshuffle();
            continue;
        }
        drag(chain);
        ++chains;
        EXPECT_LT(level->potion()->rate, 0.0f) << "the potion rises while the chain is collected";
        settle();
        // Added before the phase check below, so that the chain that wins the level is in the sum
        // too; otherwise levelScore would exceed it by that chain.
        scoreOfChains += level->board.tally.lastChainScore;
        // The winning chain stops the potion at rate 0 and takes the level out of Play, so the
        // checks for a board back in play don't apply to it.
        if (level->phase != SinglePhase::Play)
            break;
        ASSERT_EQ(level->boardState, BoardState::Play);
        // Each completed requirement makes the drain 60 % faster and the chains' rise 30 % stronger.
        const int done = level->scroll()->doneCount();
        // With two requirements done the drain is 0.001 * 1.6 * 1.6 = 0.00256 and the rise factor
        // 0.015 * 1.3 * 1.3 = 0.02535. Both are checked after settle(), when the drain has
        // replaced the negative rate of the chain.
        EXPECT_NEAR(level->potion()->rate, 0.001f * std::pow(1.6f, done), 1e-6f) << done << " done";
        EXPECT_NEAR(level->riseFactor, 0.015f * std::pow(1.3f, done), 1e-6f) << done << " done";
    }
    EXPECT_GE(chains, 10) << "80 components, at most 8 a chain";
    EXPECT_EQ(level->won, 1);
    EXPECT_EQ(level->phase, SinglePhase::LevelEnded);
    EXPECT_TRUE(level->scroll()->allDone());
    // levelScore holds what the chains of this level earned, without the score the profile brought
    // along.
    EXPECT_EQ(level->levelScore, scoreOfChains);
    EXPECT_EQ(shownScore(), startScore + scoreOfChains);
    EXPECT_GE(level->longestChain, 3);
    EXPECT_GT(level->gatheredMagic, 0);
    EXPECT_FLOAT_EQ(level->potion()->rate, 0.0f);
    ASSERT_TRUE(runUntil(SinglePhase::ContinueShown, std::nullopt, 2000));
    EXPECT_EQ(level->endButtonType, EndButtonType::Continue);
}

TEST_F(StoryLevelPlay, IsLostWhenThePotionRunsDryButOnlyOnceTheBoardIsBackInPlay) {
    build(story(1, 2, 1));
    openToPlay();
    const int32_t startScore = shownScore();
    GgPMeterObj* const potion = level->potion();
    EXPECT_FLOAT_EQ(potion->rate, 0.002f);
    // The board is put into Slide by hand with an empty potion, and updateGame() is called alone:
    // a whole frame would also draw, which steps the board and could end the slide before the
    // check.
    level->boardState = BoardState::Slide;
    potion->level = 0.0f;
    potion->rate = 0.0f;
    level->updateGame(FrameSeconds);
    EXPECT_EQ(level->phase, SinglePhase::Play) << "not lost while the tiles slide";
    level->boardState = BoardState::Play;
    // A little is left in the potion so that it runs out through the normal drain, now that the
    // board is in Play.
    potion->level = 0.01f;
    potion->rate = 0.002f;
    ASSERT_TRUE(runUntil(SinglePhase::LevelEnded, std::nullopt, 1000, 0.1f));
    EXPECT_EQ(level->won, 0);
    EXPECT_EQ(level->noMagicLoss, 0);
    EXPECT_EQ(level->boardState, BoardState::Idle);
    EXPECT_EQ(level->spellBook()->enabled, 0);
    EXPECT_EQ(level->lastImpReaction.cue, ImpCue::LevelLost);
    // The imp's words for a dry potion must differ from those for a board without moves;
    // noMagicLoss makes the same distinction in the level.
    EXPECT_NE(level->lastImpReaction.talk, LostForWantOfMovesTalk);
    // The level stays in LevelEnded for three more frames and goes back to the Play phase on the
    // fourth to sweep the board. From then on endState, not the phase, tells the sweep from real
    // play.
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_EQ(level->phase, SinglePhase::LevelEnded);
    frame();
    EXPECT_EQ(level->phase, SinglePhase::Play) << "the sweep starts on the fourth frame";
    EXPECT_EQ(level->endState, EndState::Sweeping);
    ASSERT_TRUE(runUntil(SinglePhase::RetryQuestion, std::nullopt, 2000));
    EXPECT_EQ(level->endButtonType, EndButtonType::YesNo);
    EXPECT_EQ(shownScore(), startScore);
}

// Every cell a metal shield but three a's in a line: once they are gathered, the three new tiles are
// the board's only components.
constexpr const char* LastChainBoard = "aaammmmmmm\n"
                                       "mmmmmmmmmm\n"
                                       "mmmmmmmmmm\n"
                                       "mmmmmmmmmm\n"
                                       "mmmmmmmmmm\n"
                                       "mmmmmmmmmm\n"
                                       "mmmmmmmmmm\n"
                                       "mmmmmmmmmm\n"
                                       "mmmmmmmmmm\n"
                                       "mmmmmmmmmm\n";

TEST_F(StoryLevelPlay, IsLostForWantOfMagicWhenNoMoveIsLeftAndNoSpellCanBePaidAndTheOfferIsRefusedByEsc) {
    // Taken over as the level is built. It must be low enough that even with what the one chain
    // gathers no spell can be paid, or the imp would give advice instead of the level being lost.
    profile().magicPoints = 20;
    build(story(2, 3, 1));
    openToPlay();
    const int32_t startScore = shownScore();
    // The board is swapped after the opening, once nothing more is dealt; the features of the
    // level's own board are kept. The kind count is set by hand on the new model.
    level->board.model = boardFromText(LastChainBoard, level->board.model.features);
    level->board.model.kindCount = 5;
    // The tiles that refill the three gathered cells are drawn at random. A fixed seed gives the
    // same ones each run, so that they don't happen to form a new chain.
    seedGameRand(11);
    drag({{0, 0}, {0, 1}, {0, 2}});
    ASSERT_TRUE(runUntil(SinglePhase::LevelEnded, std::nullopt, 2000));
    EXPECT_TRUE(level->board.hasNoMovesQuiet());
    EXPECT_LT(level->magicPoints(), 25);
    EXPECT_EQ(level->noMagicLoss, 1);
    EXPECT_EQ(level->won, 0);
    EXPECT_EQ(level->lastImpReaction.cue, ImpCue::LevelLost);
    EXPECT_EQ(level->lastImpReaction.talk, LostForWantOfMovesTalk);
    // A single chain was collected, so the level's score is exactly that chain's.
    EXPECT_EQ(level->levelScore, level->board.tally.lastChainScore);
    EXPECT_EQ(shownScore(), startScore + level->levelScore);
    ASSERT_TRUE(runUntil(SinglePhase::GuardianOfferShown, std::nullopt, 2000));
    ASSERT_NE(level->modalFrame, nullptr);
    EXPECT_STREQ(level->modalFrame->frameTitle(), GgFrameManaDuel::Title);
    // Esc closes the offer as a refusal, after which the level goes on to the retry question.
    answerOffer([this] { EXPECT_TRUE(app.handleEvent(keyEvent(0x1b))); });
    ASSERT_TRUE(runUntil(SinglePhase::RetryQuestion, std::nullopt, 2000));
    EXPECT_EQ(level->endButtonType, EndButtonType::YesNo);
    // next already names the journey map while the level stays; leave is what tells whether the
    // screen is to be left.
    EXPECT_EQ(level->leave, 0);
    EXPECT_EQ(level->next, NextScreen::JourneyMap);
}

// The offer comes a moment after the lost panel; its duel button leaves for the Guardian's duel with the
// stake ticked, the other ways of closing it for the retry question.
TEST_F(StoryLevelPlay, ALevelLostForWantOfMagicOffersTheGuardiansDuel) {
    struct Case {
        const char* how;
        bool bigStake;
        int answer; // a button's id, or 0 for Esc
        bool duel;
    };
    // Covers both stakes with acceptance and both ways of refusing. "no thanks" also ticks the big
    // stake, to show that the tick alone doesn't lead to a duel.
    const Case cases[] = {
        {"duel for 50", false, GgFrameManaDuel::AcceptId, true},
        {"duel for 200", true, GgFrameManaDuel::AcceptId, true},
        {"no thanks", true, GgFrameManaDuel::DeclineId, false},
        {"Esc", false, 0, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.how);
        profile().magicPoints = 20;
        build(story(2, 3, 1));
        openToPlay();
        level->board.model = boardFromText(LastChainBoard, level->board.model.features);
        level->board.model.kindCount = 5;
        drag({{0, 0}, {0, 1}, {0, 2}});
        ASSERT_TRUE(runUntil(SinglePhase::GuardianOfferWait, std::nullopt, 4000));
        // Read for the failure message below, which shows where the timer stood when the wait
        // began.
        const float lostPanelEnd = level->timer;
        ASSERT_TRUE(runUntil(SinglePhase::GuardianOfferShown, std::nullopt, 200));
        EXPECT_GT(level->timer, 1.5f) << "a moment after the lost panel's " << lostPanelEnd;
        // The cast gives null both when no dialog is open and when another one is, so the
        // assertion after it covers both.
        auto* const offer = dynamic_cast<GgFrameManaDuel*>(level->modalFrame.get());
        ASSERT_NE(offer, nullptr);
        // The stake is ticked before a button is pressed, since the answer closes the dialog.
        // answerOffer() then sends the pointer event that lets it close and waits until it is
        // gone.
        answerOffer([&] {
            if (test.bigStake)
                offer->onControl(CheckBoxPressed, GgFrameManaDuel::BigStakeId);
            if (test.answer != 0)
                offer->onControl(ButtonClicked, test.answer);
            else
                EXPECT_TRUE(app.handleEvent(keyEvent(0x1b)));
        });
        EXPECT_EQ(level->leave, test.duel ? 1 : 0);
        EXPECT_EQ(level->next, test.duel ? NextScreen::GuardianDuel : NextScreen::JourneyMap);
        // The stake is kept even after a refusal: in the "no thanks" case it is 1 although no duel
        // follows.
        EXPECT_EQ(level->guardianOffer.guardianBigStake, test.bigStake ? 1 : 0)
            << "the stake the duel is built from";
        // The acceptance is cleared once it has been used, so it can't be taken for the answer to
        // a later offer.
        EXPECT_EQ(level->guardianOffer.guardianDuelAccepted, 0) << "the answer is taken once";
        if (!test.duel) {
            EXPECT_TRUE(runUntil(SinglePhase::RetryQuestion, std::nullopt, 200));
        }
    }
}

TEST_F(StoryLevelPlay, AFreePlayLevelLostForWantOfMagicAsksToRetryWithoutAnOffer) {
    LevelChoice choice = story(2, FreePlayLevel, 1);
    choice.freePlay = FreePlaySetup{120, 20, 0, 1};
    build(choice);
    openToPlay();
    level->board.model = boardFromText(LastChainBoard, level->board.model.features);
    level->board.model.kindCount = 5;
    drag({{0, 0}, {0, 1}, {0, 2}});
    // Nothing in this test answers a dialog, so the level has to reach the question by itself.
    ASSERT_TRUE(runUntil(SinglePhase::RetryQuestion, std::nullopt, 4000));
    EXPECT_EQ(level->noMagicLoss, 1);
    EXPECT_EQ(level->modalFrame, nullptr);
}

TEST_F(StoryLevelPlay, WithoutMovesButWithMagicForASpellTheImpAdvisesOneAndTheLevelGoesOn) {
    struct Case {
        const char* name;
        int32_t magic;
        bool orb;
        bool lost;
        bool orbHint;
    };
    // 30 points pay for a Reshuffle, while 24 pay for no spell. With 24, an orb on the board is
    // what keeps the level going, and the imp then points to it.
    const Case cases[] = {
        {"magic for a spell", 30, false, false, false},
        {"too little magic but an orb to use", 24, true, false, true},
        {"too little magic and no orb", 24, false, true, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        build(story(1, 4, 1));
        openToPlay();
        std::string text(LastChainBoard);
        // Replaces the three a's with a shield between two different components, which leaves no
        // chain on the board.
        text.replace(0, 3, "dam");
        // Each row takes ten letters and a line break, so index 11 is the first cell of the second
        // row. The 'o' here puts an orb on the board, unlike in layoutLetter, where it means a
        // wooden shield.
        if (test.orb)
            text[11] = 'o';
        level->board.model = boardFromText(text, level->board.model.features);
        level->board.model.kindCount = 5;
        // The staff is set after the opening, so the profile's own magic has no part in the
        // outcome.
        level->objectAs<GgMBallObj>(SlotMagicStaff)->setPoints(test.magic, -1);
        // The end of a move is where the level looks for remaining moves, so no chain has to be
        // dragged.
        level->onMoveEnd(false);
        EXPECT_EQ(level->phase == SinglePhase::LevelEnded, test.lost);
        EXPECT_EQ(level->noMagicLoss, test.lost ? 1 : 0);
        EXPECT_EQ(level->imp()->orbHintPending, test.orbHint);
        if (!test.lost) {
            EXPECT_EQ(level->lastImpReaction.talk, NoMovesTalk);
            EXPECT_EQ(level->noMoveAdvice, 1);
        }
    }
}

// The first completed requirement's tip shows once for the profile: its bit is set as the move that
// showed it ends, a chain while its page is up leaves the page as it is, its last page ends the imp's
// page mode and brings his hover help back, and the next completed requirement is told as such.
TEST_F(StoryLevelPlay, TheFirstCompletedRequirementsTipShowsOnceAndItsPagesLeadBackToPlay) {
    // completeTheFirstRequirement() starts the profile with just the walkthrough's bit, so this
    // one is clear until the tip has been shown.
    constexpr uint16_t TipFirstCompleted = 0x0002;
    GgChortleObj& imp = completeTheFirstRequirement();
    EXPECT_EQ(level->lastImpReaction.cue, ImpCue::TipPage);
    EXPECT_EQ(imp.hoverFlags & 1, 0);
    EXPECT_EQ(profile().tipFlags & TipFirstCompleted, 0) << "not before the move has ended";
    level->onMoveEnd(false);
    EXPECT_NE(profile().tipFlags & TipFirstCompleted, 0);
    // The level has so far just recorded its reaction; the imp takes it up over the next frames.
    for (int i = 0; i < 5; ++i)
        frame();
    ASSERT_EQ(imp.currentPage, FirstCompletedTipPage);
    // A chain without a completed requirement has its own reaction, which must not push the open
    // page aside.
    level->onChainCollected(false, false, false, false);
    frame();
    EXPECT_EQ(imp.currentPage, FirstCompletedTipPage);
    EXPECT_EQ(imp.bubbleButton, BubbleButton::Continue);
    // Clicks Continue until the pages are through. The limit of four ends the loop if a click has
    // no effect, and the check after it then fails.
    for (int press = 0; press < 4 && imp.isPageShowing(); ++press) {
        send(MouseButtonUp, {150, 575});
        for (int i = 0; i < 3; ++i)
            frame();
    }
    EXPECT_FALSE(imp.isPageShowing());
    EXPECT_EQ(imp.hoverFlags & 1, 1);
    // The same call that opened the tip now gives the plain message, because the tip's bit is set.
    level->onChainCollected(false, false, false, true);
    EXPECT_EQ(level->lastImpReaction.talk, RequirementDoneTalk);
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(imp.currentTalk, RequirementDoneTalk);
    EXPECT_EQ(imp.bubbleButton, BubbleButton::None);
    EXPECT_FALSE(imp.isPageShowing());
}

// A tip page the player let stand gives way at the end of the level: what the imp says then carries
// no page's button, and he is out of his pages.
TEST_F(StoryLevelPlay, ATipPageLeftStandingGivesWayWhenTheLevelEnds) {
    for (const bool won : {false, true}) {
        SCOPED_TRACE(won ? "won" : "lost");
        // Puts the profile's tip bits back and builds a new level, so the tip opens again in the
        // second round.
        GgChortleObj& imp = completeTheFirstRequirement();
        level->onMoveEnd(false);
        for (int i = 0; i < 5; ++i)
            frame();
        ASSERT_EQ(imp.currentPage, FirstCompletedTipPage);
        // The level is ended by a direct call, so the page is still open at that moment.
        if (won)
            level->winLevel();
        else
            level->loseLevel(false);
        for (int i = 0; i < 10; ++i)
            frame();
        EXPECT_TRUE(imp.isBubbleDrawn());
        // The bubble must hold a new line of the imp; an empty bubble would also be without page
        // and button.
        EXPECT_NE(imp.currentTalk, NoTalk);
        EXPECT_EQ(imp.bubbleButton, BubbleButton::None);
        EXPECT_EQ(imp.currentPage, NoPage);
        EXPECT_FALSE(imp.isPageShowing());
    }
}

TEST_F(StoryLevelPlay, TakesTheGuardiansDuelOnlyWhenHisOfferWasAcceptedThisTime) {
    build(story(2, 3, 1));
    // Closing a dialog with another title must not touch the level's phase.
    level->onFrameClosed("Some other dialog.");
    EXPECT_EQ(level->phase, SinglePhase::IntroWait);
    // The acceptance comes before the close, as in the dialog: onFrameClosed() looks at it to tell
    // a duel from a refusal.
    level->acceptGuardianDuel();
    level->onFrameClosed(GgFrameManaDuel::Title);
    EXPECT_EQ(level->leave, 1);
    EXPECT_EQ(level->next, NextScreen::GuardianDuel);

    // A later offer closed without the duel button is a refusal, whatever the first one was answered.
    build(story(2, 3, 1));
    level->onFrameClosed(GgFrameManaDuel::Title);
    EXPECT_EQ(level->leave, 0);
    EXPECT_EQ(level->next, NextScreen::JourneyMap);
    EXPECT_EQ(level->phase, SinglePhase::RetryQuestion);
}

TEST_F(StoryLevelPlay, AChainRaisesThePotionFreezesItAndGetsOneReactionOfTheImp) {
    struct Case {
        const char* name;
        int tiles;
        bool boost, freeze, requirementDone;
        bool firstCompletedTipShown;
        int blueLeft;
        int percentDone;
        ImpCue cue;
        TalkId talk;
    };
    // Chains of 3, 6 and 10 tiles stand for the three sizes. The later rows show which message
    // wins: with no blue left, the board's magic being gone is told even though a requirement was
    // completed as well. The other rows keep 50 blue so that this message stays out.
    const Case cases[] = {
        {"a small chain", 3, false, false, false, true, 50, 0, ImpCue::SmallChain, NoTalk},
        {"a medium chain with boost", 6, true, false, false, true, 50, 0, ImpCue::MediumChain, NoTalk},
        {"a big frozen chain", 10, false, true, false, true, 50, 0, ImpCue::BigChain, NoTalk},
        {"the first completed requirement", 4, false, false, true, false, 50, 0, ImpCue::TipPage,
         FirstCompletedTipPage},
        {"a later completed requirement", 4, false, false, true, true, 50, 0, ImpCue::Talk,
         RequirementDoneTalk},
        {"the board's magic all gathered", 4, false, false, true, true, 0, 0, ImpCue::Talk,
         BoardMagicGoneTalk},
        {"three quarters done", 4, false, false, false, true, 50, 80, ImpCue::Talk, ProgressTalk},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // 0x0002 is the bit of the first completed requirement's tip. Without it a completed
        // requirement opens the tip page instead of the plain talk.
        profile().tipFlags = static_cast<uint16_t>(test.firstCompletedTipShown ? 0x0003 : 0x0001);
        build(story(1, 2, 1));
        openToPlay();
        GgReqObj* const scroll = level->scroll();
        // Every entry that far along, none of them done.
        for (int kind = 0; kind < level->kindCount(); ++kind)
            scroll->first[kind].have =
                static_cast<uint16_t>(scroll->first[kind].need * test.percentDone / 100);
        // Written straight into the tally, since no chain is dragged here; onChainCollected()
        // takes the size of the chain from lastChainRemoved.
        level->board.tally.blueLeft = test.blueLeft;
        level->board.tally.lastChainRemoved = static_cast<uint8_t>(test.tiles);
        // Read before the chain, which overwrites the rate with its rise. The level has to keep
        // this drain in savedPotionRate to go back to it when the chain is over.
        const float drain = level->potion()->rate;
        level->onChainCollected(test.boost, test.freeze, false, test.requirementDone);
        EXPECT_EQ(level->lastImpReaction.cue, test.cue);
        EXPECT_EQ(level->lastImpReaction.talk, test.talk);
        EXPECT_FLOAT_EQ(level->potion()->rate,
                        chainRiseRate(test.tiles, GgSingle::StartRiseFactor, test.boost));
        EXPECT_FLOAT_EQ(level->savedPotionRate, drain);
        // Compares two truth values: the freeze time must be set if the chain froze the potion and
        // must stay at zero if it didn't.
        EXPECT_EQ(level->potion()->freezeTime > 0.0f, test.freeze);
        if (test.freeze) {
            EXPECT_FLOAT_EQ(level->potion()->freezeTime, chainFreezeSeconds(test.tiles));
        }
        // The tally's first mark is set in the tip case alone, although the later rows complete a
        // requirement too.
        EXPECT_EQ(level->board.tally.firstSeen[0], test.cue == ImpCue::TipPage ? 1 : 0);
    }
}

TEST(StoryPotion, RisesWithChainsByTheirLengthBoostAndFreeze) {
    struct Case {
        int tiles;
        float riseFactor;
        bool boost;
        float rate;
    };
    // The boost multiplies the rise by 1.6: 0.0324 * 1.6 = 0.0518. The factor 0.02535 in the last
    // row is the start factor after two completed requirements, 0.015 * 1.3 * 1.3. All rates are
    // negative because the potion rises.
    const Case cases[] = {{3, 0.015f, false, -0.0324f},
                          {3, 0.015f, true, -0.0518f},
                          {10, 0.015f, false, -0.0752f},
                          {5, 0.02535f, false, -0.0782f}};
    for (const Case& test : cases)
        EXPECT_NEAR(chainRiseRate(test.tiles, test.riseFactor, test.boost), test.rate, 5e-5f)
            << test.tiles << " tiles, boost " << test.boost;
    // Both values fit 6 seconds plus 0.8 for each tile: 6 + 8 = 14 for ten tiles and 6 + 2.4 = 8.4
    // for three.
    EXPECT_FLOAT_EQ(chainFreezeSeconds(10), 14.0f);
    EXPECT_FLOAT_EQ(chainFreezeSeconds(3), 8.4f);
    // Stage 1 level 1 drains at half the rate of the other two levels, even at difficulty 3.
    EXPECT_FLOAT_EQ(playDrainRate(story(1, 1, 3)), 0.001f);
    EXPECT_FLOAT_EQ(playDrainRate(story(1, 2, 1)), 0.002f);
    EXPECT_FLOAT_EQ(playDrainRate(story(2, 1, 1)), 0.002f);
}

} // namespace

namespace {

// Gives the phases from the first occurrence of the wanted one to the end. If it never occurred
// the result is empty, and the caller's size check fails before anything is read from it.
std::vector<SinglePhase> phasesFrom(const std::vector<SinglePhase>& seen, const SinglePhase first) {
    const auto start = std::find(seen.begin(), seen.end(), first);
    return {start, seen.end()};
}

} // namespace

// A first win of the level the player stands at: the panels, then the continue button stores the score,
// the magic points and the place, the reward follows, and the next click leaves.
TEST_F(StoryLevelPlay, AFrontierWinShowsItsResultsStoresTheProfileAndGivesItsReward) {
    // A new player stays an Initiate after the first level; one 100 points short of the next rank rises.
    for (const int32_t storedScore : {0, 2400})
        playFrontierWin(storedScore, storedScore > 0);
}

// While a line counts up a glint runs along it, and the screen behind it is the scene again after.
TEST_F(StoryLevelPlay, AGlintRunsAlongEachLineWhileItCountsUp) {
    profile() = seasonedPlayer();
    build(story(1, 1, 1));
    openToPlay();
    playToTheEnd();
    // Plain grey pictures stand in for the glint's frames and are put in before the counting
    // starts. Inside this loop the name frame means a picture and hides the fixture's frame().
    for (std::unique_ptr<Image>& frame : level->pictures.highlights)
        frame = solidPicture(20, 20, 0x404040);
    ASSERT_TRUE(runUntil(SinglePhase::LongestChainCount, std::nullopt, 2000));
    std::vector<int> glintX;
    while (level->phase == SinglePhase::LongestChainCount && glintX.size() < 200) {
        frame();
        // The phase is asked again because the frame may have moved on to the next line, whose
        // glint starts at the left again and would break the rising order. A width of 0 means no
        // glint was drawn.
        if (level->phase == SinglePhase::LongestChainCount && level->results.countGlint.w)
            glintX.push_back(level->results.countGlint.x);
    }
    // At least three positions are needed for the order to mean something, and front() and back()
    // need a list that isn't empty.
    ASSERT_GE(glintX.size(), 3u);
    EXPECT_TRUE(std::is_sorted(glintX.begin(), glintX.end()));
    // The lines start at x 220, so the glint has to stay between 220 and 529.
    EXPECT_GE(glintX.front(), 220);
    EXPECT_LE(glintX.back(), 220 + 309);
}

// The level leaves its messages of a completed requirement, of the level nearly done and of no move
// left to the imp, who speaks each with its own voice: how many are still to go, "you're doing", "stuck".
TEST_F(StoryLevelWithContent, TheLevelsMessagesAreSpokenInTheImpsOwnVoices) {
    struct Case {
        const char* name;
        int done;       // entries complete before the chain
        int percent;    // how far every other entry is along
        bool completes; // the chain completes a requirement
        bool stuck;     // and leaves no move
        const char* voice;
    };
    // The level has five kinds. One entry done plus the one completed now leaves three, so 3.ogg
    // is spoken; three done plus one leaves one, so 1.ogg.
    const Case cases[] = {
        {"a requirement done, three to go", 1, 0, true, false, "data\\chortle\\voice\\3.ogg"},
        {"a requirement done, one to go", 3, 0, true, false, "data\\chortle\\voice\\1.ogg"},
        {"three quarters done", 0, 80, false, false, "data\\chortle\\voice\\youredoing.ogg"},
        {"no move left", 0, 0, false, true, "data\\chortle\\voice\\stuck.ogg"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        profile().tipFlags = 0x0003;
        build(story(1, 2, 1));
        openToPlay();
        // The voices expected above count what is left of five requirements, so another number of
        // kinds would make the cases meaningless.
        ASSERT_EQ(level->kindCount(), 5);
        GgReqObj* const scroll = level->scroll();
        for (int kind = 0; kind < level->kindCount(); ++kind) {
            Requirement& entry = scroll->first[kind];
            entry.have =
                static_cast<uint16_t>(kind < test.done ? entry.need : entry.need * test.percent / 100);
        }
        // Entries 0 to done - 1 are complete already, so index done is the next one. It is filled
        // before the call, because onChainCollected() is merely told that a requirement was
        // completed.
        if (test.completes)
            scroll->first[test.done].have = scroll->first[test.done].need;
        level->board.tally.lastChainRemoved = 4;
        if (test.stuck) {
            std::string text(LastChainBoard);
            text.replace(0, 3, "dam");
            level->board.model = boardFromText(text, level->board.model.features);
            level->board.model.kindCount = 5;
            // Enough for a spell, so the level goes on without a move and the imp speaks instead
            // of the level being lost.
            level->objectAs<GgMBallObj>(SlotMagicStaff)->setPoints(30, -1);
            level->onMoveEnd(false);
        } else {
            level->onChainCollected(false, false, false, test.completes);
        }
        for (int i = 0; i < 5; ++i)
            frame();
        SoundBank& bank = app.soundBank();
        // Asks the bank for the same file the imp should be playing and checks that sound. The
        // reference taken here is given back below.
        const int32_t voice = bank.acquire(test.voice);
        EXPECT_TRUE(bank.isPlaying(voice));
        bank.release(voice);
    }
}

// The right end of the label's glyphs drawn alone at (220, y) in the font.
int labelEnd(const Font& font, const char* const label, const int y) {
    // The label is drawn on a black picture of its own, so each pixel that isn't 0 belongs to a
    // glyph. If nothing was drawn the result is 0.
    Image alone(800, 600, false);
    alone.surface->fillRect(nullptr, 0);
    font.drawText(*alone.surface, 220, y, label);
    int end = 0;
    // The rows stop at the picture's lower edge, so a label placed low is not read past it.
    for (int row = y; row < std::min(600, y + font.height); ++row)
        for (int x = 220; x < 800; ++x)
            if (pixelOf(*alone.surface, x, row) != 0)
                end = std::max(end, x);
    return end;
}

// A first win beats every record: each medal stands just past its label, over none of its letters; the
// promotion's trumpets leave nothing behind once the ceremony gives way to the reward.
TEST_F(StoryLevelWithContent, RecordMedalsStandPastTheirLabelsAndTheCeremonyLeavesNothingBehind) {
    // A colour that marks the medals in the finished scene; it is the same 0x13, 0xf7, 0x13 that
    // the badge's pixels are painted with below.
    constexpr uint32_t Medal = 0x13f713;
    profile() = seasonedPlayer();
    // Close enough below the next rank for the win to bring a promotion, which the ceremony part
    // of the test needs.
    profile().score = 2400;
    build(story(1, 1, 1));
    openToPlay();
    // The badge as it is, in one colour wherever it is opaque.
    std::unique_ptr<Image>& record = app.sharedGameImages().record;
    record = std::make_unique<Image>("data//stat//record.bmp", "data//stat//record_a.bmp");
    if (Surface* const badge = record->surface)
        for (int y = 0; y < badge->h; ++y)
            for (int x = 0; x < badge->w; ++x) {
                // Pixels that are partly transparent keep their colour: they blend with the scene
                // and could not be found again by an exact match.
                Rgba pixel = readPixel(*badge, x, y);
                if (pixel.a == 255)
                    writePixel(*badge, x, y, {0x13, 0xf7, 0x13, 255});
            }
    playToTheEnd();
    ASSERT_EQ(level->won, 1);
    ASSERT_TRUE(runUntil(SinglePhase::ResultTitle, std::nullopt, 2000));
    Surface& scene = *level->scene->surface;
    // Above the imp's corner: the left trumpet stands here during the ceremony.
    const Rect trumpetLeft = makeRect(159, 205, 40, 80);
    // Keeps the area as it is before any trumpet is drawn, row by row, for the comparison at the
    // end.
    std::vector<uint32_t> before;
    for (int y = trumpetLeft.y; y < trumpetLeft.y + trumpetLeft.h; ++y)
        for (int x = trumpetLeft.x; x < trumpetLeft.x + trumpetLeft.w; ++x)
            before.push_back(pixelOf(scene, x, y));

    // By the promotion's button all result lines have been counted, so every medal is in the
    // scene.
    ASSERT_TRUE(runUntil(SinglePhase::PromotionButton, std::nullopt, 4000));
    const struct {
        const char* label;
        int y;
    } lines[] = {{"Longest Cluster:", 235},
                 {"Best Cluster Score:", 265},
                 {"Gathered Magic:", 295},
                 {"Level Score:", 325}};
    for (const auto& line : lines) {
        SCOPED_TRACE(line.label);
        const int end = labelEnd(*level->scoreFont, line.label, line.y);
        // The badge's round top stands beside the label; the ribbons of the one above may hang there too.
        int medalLeft = 800;
        // Looks for the leftmost marked pixel to the right of the label within the line's height;
        // 800 remains if there is none.
        for (int y = line.y; y < line.y + level->scoreFont->height; ++y)
            for (int x = end + 1; x < 600; ++x)
                if (pixelOf(scene, x, y) == Medal)
                    medalLeft = std::min(medalLeft, x);
        ASSERT_LT(medalLeft, 800) << "the record was marked";
        EXPECT_LE(medalLeft, end + 12) << "just past the label";
        // The label drawn alone serves as a mask: a medal colour is forbidden just where a glyph
        // has a pixel, while the gaps between the letters are not looked at.
        Image alone(800, 600, false);
        alone.surface->fillRect(nullptr, 0);
        level->scoreFont->drawText(*alone.surface, 220, line.y, line.label);
        for (int y = line.y; y < line.y + level->scoreFont->height; ++y)
            for (int x = 220; x <= end; ++x)
                if (pixelOf(*alone.surface, x, y) != 0) {
                    ASSERT_NE(pixelOf(scene, x, y), Medal) << "a medal over the label at " << x << ", " << y;
                }
    }

    level->onEndButton(0);
    ASSERT_TRUE(runUntil(SinglePhase::CeremonyDone, std::nullopt, 4000));
    // After the ceremony the button doesn't end the level; false means it stays and goes on to the
    // reward.
    EXPECT_FALSE(level->onEndButton(0));
    ASSERT_TRUE(runUntil(SinglePhase::RewardIn, std::nullopt, 2000));
    // Draws once more in the reward's phase, so that the screen as well as the scene is up to
    // date.
    frame();
    // Counts through before in the same order of rows and columns in which it was filled.
    size_t i = 0;
    for (int y = trumpetLeft.y; y < trumpetLeft.y + trumpetLeft.h; ++y)
        for (int x = trumpetLeft.x; x < trumpetLeft.x + trumpetLeft.w; ++x, ++i) {
            ASSERT_EQ(pixelOf(scene, x, y), before[i]) << x << ", " << y;
            ASSERT_EQ(pixelOf(*screenSurface(), x, y), before[i]) << "on the screen at " << x << ", " << y;
        }
}

// A member template defined here and not in the header, so it can be used by the tests of this
// source file: its body must be visible where it is instantiated.
template <bool InGameFolder>
void StoryLevelFixture<InGameFolder>::playFrontierWin(const int32_t storedScore, const bool expectPromotion) {
    SCOPED_TRACE(storedScore);
    // A fresh profile for each round: records, tallies and place left by an earlier win would
    // spoil the comparisons with this level's own figures.
    profile() = seasonedPlayer();
    profile().score = storedScore;
    build(story(1, 1, 1));
    openToPlay();
    playToTheEnd();
    ASSERT_EQ(level->won, 1);
    // Ends at whichever button comes, and the phase reached tells below whether the win brought a
    // promotion.
    const std::vector<SinglePhase> seen =
        resultsUntil({SinglePhase::ContinueShown, SinglePhase::PromotionButton});
    const std::vector<SinglePhase> panels = {
        SinglePhase::ResultTitle,    SinglePhase::LevelComplete, SinglePhase::LongestChainCount,
        SinglePhase::BestChainCount, SinglePhase::MagicCount,    SinglePhase::LevelScoreCount,
        SinglePhase::PotionBonus,    SinglePhase::RankNow,       SinglePhase::RankNext};
    const std::vector<SinglePhase> shown = phasesFrom(seen, SinglePhase::ResultTitle);
    // One more than the panels, for the phase with the button that follows them; it also keeps the
    // range copied below inside the list.
    ASSERT_GE(shown.size(), panels.size() + 1);
    EXPECT_EQ(std::vector<SinglePhase>(shown.begin(), shown.begin() + panels.size()), panels);
    EXPECT_FLOAT_EQ(level->potion()->level, 0.0f) << "the potion left turned into score";
    EXPECT_EQ(profile().longestCluster, level->longestChain);
    EXPECT_EQ(profile().bestLevelScore, level->levelScore);
    // Every component the chains took counts for its kind.
    int32_t gathered = 0, collected = 0;
    // The board counts by slot and the profile by component, and componentIds leads from one to
    // the other.
    for (int slot = 0; slot < level->kindCount(); ++slot) {
        gathered += profile().componentsGathered[level->componentIds[slot]];
        collected += level->board.tally.collectedByKind[slot];
    }
    EXPECT_EQ(gathered, collected);
    EXPECT_GE(collected, 80);

    const bool promoted = level->phase == SinglePhase::PromotionButton;
    ASSERT_EQ(promoted, expectPromotion);
    // Score and magic are taken after the panels have counted up and before the button is pressed,
    // as these are the values it must store.
    const int32_t score = shownScore();
    const int32_t magic = level->magicPoints();
    level->onEndButton(0);
    EXPECT_EQ(profile().score, score);
    EXPECT_EQ(profile().magicPoints, magic);
    EXPECT_EQ(profile().level, 2);
    EXPECT_EQ(profile().noticeFlags[NoticeAdvanceMapIcon], 1);
    // What the file holds, read back over the settings in memory.
    app.settings().profiles.clear();
    // The profiles in memory were cleared first, so whatever is found now can only come from
    // loading.
    app.settingsFile().load();
    ASSERT_EQ(app.settings().profiles.size(), 1u);
    EXPECT_EQ(profile().score, score);
    EXPECT_EQ(profile().magicPoints, magic);
    EXPECT_EQ(profile().level, 2);

    if (promoted) {
        // The list starts with the phase the button has just led to, as resultsUntil() records the
        // current phase before it runs a frame.
        const std::vector<SinglePhase> ceremony = resultsUntil({SinglePhase::CeremonyDone});
        const std::vector<SinglePhase> expected = {
            SinglePhase::PanelsOutForCeremony, SinglePhase::CeremonyIn,   SinglePhase::NewRankHeading,
            SinglePhase::NewRankTitle,         SinglePhase::MirrorChange, SinglePhase::CeremonyNextRank,
            SinglePhase::CeremonyDone};
        EXPECT_EQ(ceremony, expected);
        EXPECT_FALSE(level->onEndButton(0)) << "the continue button after the ceremony leads to the reward";
        EXPECT_EQ(level->phase, SinglePhase::CeremonyOut);
    }
    resultsUntil({SinglePhase::RewardShown});
    ASSERT_EQ(level->phase, SinglePhase::RewardShown);
    // The reward is paid on top of what the button stored, so the profile now holds 20 more than
    // the value read before it.
    EXPECT_EQ(profile().magicPoints, magic + 20) << "stage 1's first level gives 20 magic points";
    EXPECT_TRUE(level->onEndButton(0));
    EXPECT_EQ(level->leave, 1);
    EXPECT_EQ(level->next, NextScreen::JourneyMap);
}

// A replay stores neither score nor place nor records, and its continue button leads away.
TEST_F(StoryLevelPlay, AReplayStoresNothingButItsTallies) {
    // build() writes the chosen level into the profile, so the place is moved on to 3 after it;
    // set before, it would be overwritten and the win would count as a first one.
    build(story(1, 1, 1));
    profile().level = 3;
    profile().score = 900000;
    profile().longestCluster = 200;
    openToPlay();
    playToTheEnd();
    ASSERT_EQ(level->won, 1);
    resultsUntil({SinglePhase::ContinueShown, SinglePhase::PromotionButton});
    ASSERT_EQ(level->phase, SinglePhase::ContinueShown) << "a replay never announces a promotion";
    level->onEndButton(0);
    EXPECT_EQ(profile().level, 3);
    EXPECT_EQ(profile().score, 900000);
    EXPECT_EQ(profile().longestCluster, 200);
    // Still 0 after a win, so the record is not taken from a replay even where there was none to
    // beat.
    EXPECT_EQ(profile().bestLevelScore, 0);
    EXPECT_EQ(level->phase, SinglePhase::PanelsOutForReward) << "level 1's reward is given again";
}

// A loss asks to retry; yes builds the same level afresh, no leaves for the journey map.
TEST_F(StoryLevelPlay, ALostLevelAsksToRetryAndStoresNothing) {
    // Button 0 is yes and button 1 is no.
    for (const int button : {0, 1}) {
        build(story(1, 2, 1));
        openToPlay();
        // Emptying the potion is enough: the following frames find it dry with the board in play
        // and lose the level.
        level->potion()->level = 0.0f;
        resultsUntil({SinglePhase::RetryButtons});
        ASSERT_EQ(level->phase, SinglePhase::RetryButtons);
        EXPECT_EQ(profile().level, 2);
        // Kept to tell the old screen from the new one; once the app has changed screens it is
        // compared as an address and no longer read.
        GgSingle* const lost = level;
        EXPECT_TRUE(lost->onEndButton(button));
        if (button == 1) {
            EXPECT_EQ(lost->leave, 1);
            EXPECT_EQ(lost->next, NextScreen::JourneyMap);
            continue;
        }
        // The new level is not there as soon as the button returns, so the app gets a few frames
        // to change screens.
        for (int i = 0; i < 3 && app.currentScreen() == lost; ++i)
            frame();
        auto* const again = dynamic_cast<GgSingle*>(app.currentScreen());
        ASSERT_NE(again, nullptr);
        EXPECT_NE(again, lost);
        EXPECT_EQ(again->choice.level, 2);
        // The fixture's helpers read the level through this pointer, so it must follow the screen
        // that took the old one's place.
        level = again;
    }
}
