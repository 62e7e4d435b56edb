// The story level as the tests drive it: a level on the App with the test clock, its frames, the
// pointer's drags and the longest chain on its board.
#pragma once

#include "app/App.h"
#include "board/GgMBallObj.h"
#include "board/GgPMeterObj.h"
#include "board/GgReqObj.h"
#include "board/GgSBookObj.h"
#include "board/GgScoreObj.h"
#include "board/TilePixels.h"
#include "dialogs/GgDuelDialogs.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "engine/Window.h"
#include "modes/GgSingle.h"
#include "rules/Settings.h"
#include "tests/board/WidgetFixture.h"
#include "tests/modes/BoardInput.h"
#include "tests/rules/BoardText.h"
#include "tests/rules/LevelChoices.h"
#include "tests/ui/DialogTestKit.h"
#include "ui/GgControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace story_test {

constexpr float FrameSeconds = 0.02f;

inline bool chainable(const BoardCell& cell, const int type) {
    return cell.kind == TileKind::Component && cell.type == type;
}

// The longest run of one component through side-by-side cells from the start, up to eight cells.
inline void extendPath(const BoardModel& board, std::vector<CellPos>& path, std::vector<CellPos>& best) {
    if (path.size() > best.size())
        best = path;
    if (best.size() >= 8)
        return;
    const CellPos end = path.back();
    const int type = board.at(end.row, end.col).type;
    constexpr int Steps[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    for (const auto& step : Steps) {
        const CellPos next{static_cast<int8_t>(end.row + step[0]), static_cast<int8_t>(end.col + step[1])};
        if (!onBoard(next.row, next.col) || !chainable(board.at(next.row, next.col), type) ||
            std::ranges::find(path, next) != path.end())
            continue;
        path.push_back(next);
        extendPath(board, path, best);
        path.pop_back();
    }
}

inline std::vector<CellPos> longestChain(const BoardModel& board) {
    std::vector<CellPos> best;
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col) {
            if (board.at(row, col).kind != TileKind::Component)
                continue;
            std::vector<CellPos> path{{static_cast<int8_t>(row), static_cast<int8_t>(col)}};
            extendPath(board, path, best);
        }
    return best.size() >= 3 ? best : std::vector<CellPos>{};
}

// A new player who has seen the walkthrough and every tip already, unless a test says otherwise.
inline Profile seasonedPlayer() {
    Profile player = makeProfile("Player", true, false);
    player.tipFlags = TipFlagsCreated | TipFlagsAllTips;
    return player;
}

// Some tests read the game's own pictures, fonts and voices: they run in the game folder.
template <bool InGameFolder>
struct LevelFolder {
    LevelFolder() {
        if (InGameFolder)
            entered = getcwd(start, sizeof start) && chdir(GG_GAME_DIR) == 0;
    }
    ~LevelFolder() {
        if (entered && chdir(start) != 0)
            std::abort();
    }
    char start[4096] = {};
    bool entered = false;
};

template <bool InGameFolder>
class StoryLevelFixture : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(display.screen, nullptr);
        mousePosition = {};
        app.settings().profiles.assign(1, seasonedPlayer());
        app.settings().currentProfile = 0;
    }
    void TearDown() override {
        app.settings().profiles.clear();
        app.settings().currentProfile = -1;
    }

    Profile& profile() { return app.settings().profiles[0]; }

    void build(const LevelChoice& choice) {
        Profile& standing = profile();
        standing.stage = choice.stage;
        standing.level = choice.level;
        standing.difficulty = choice.difficulty;
        ASSERT_TRUE(app.changeScreen(
            [&](ScreenHost& owner) {
                auto built = std::make_unique<GgSingle>(owner, choice);
                level = built.get();
                return built;
            },
            SuccessorOrder::BuildFirst, FirstUpdate::NextPass));
    }

    // One frame as the screen runs it: the update, then the drawing, which steps the board's intro,
    // spells and sweep.
    void frame(const float timeStep = FrameSeconds) {
        app.update(timeStep);
        app.draw();
    }

    // Frames until the level is in that phase and the board in that state, at most `limit`.
    bool runUntil(const SinglePhase phase, const std::optional<BoardState> state, const int limit,
                  const float timeStep = FrameSeconds) {
        for (int i = 0; i < limit; ++i) {
            if (level->phase == phase && (!state || level->boardState == *state))
                return true;
            frame(timeStep);
        }
        return false;
    }

    // Frames while the tiles of a chain are collected and slide, until play goes on or the level ended.
    void settle() {
        for (int i = 0;
             i < 2000 && level->phase == SinglePhase::Play && level->boardState != BoardState::Play; ++i)
            frame();
    }

    // The phases the level goes through from its opening until play starts.
    std::vector<SinglePhase> openToPlay() {
        std::vector<SinglePhase> seen{level->phase};
        for (int i = 0; i < 3000 && level->boardState != BoardState::Play; ++i) {
            frame();
            if (seen.back() != level->phase)
                seen.push_back(level->phase);
        }
        EXPECT_EQ(level->boardState, BoardState::Play);
        return seen;
    }

    void send(const EventType type, const Point at, const uint8_t button = ButtonLeft) {
        sendPointer(app, type, at, button);
    }
    void drag(const std::vector<CellPos>& cells) { dragChain(app, cells); }

    // Without a chain left the player pays for a Reshuffle (its key) and waits for the spell to end.
    void reshuffle() {
        ASSERT_GE(level->magicPoints(), 30);
        EXPECT_TRUE(app.handleEvent(keyEvent('R')));
        ASSERT_EQ(level->boardState, BoardState::ReshuffleAnimation);
        for (int i = 0; i < 2000 && level->boardState != BoardState::Play; ++i)
            frame();
    }

    int32_t shownScore() const { return level->scores.values[0]; }

    // A level whose profile has not met a completed requirement yet, a chain completing one.
    GgChortleObj& completeTheFirstRequirement() {
        profile().tipFlags = TipFirstLevelWalkthrough;
        build(story(1, 2, 1));
        openToPlay();
        level->board.tally.lastChainRemoved = 4;
        level->onChainCollected(false, false, false, true);
        return *level->imp();
    }

    // The longest chain each turn until the level is decided.
    void playToTheEnd() {
        for (int chains = 0; level->phase == SinglePhase::Play && chains < 400;) {
            const std::vector<CellPos> chain = longestChain(level->board.model);
            if (chain.empty()) {
                reshuffle();
                continue;
            }
            drag(chain);
            ++chains;
            settle();
        }
    }

    void playFrontierWin(int32_t storedScore, bool expectPromotion);

    // Frames until the offer stands open, the answer, then frames until it has closed.
    void answerOffer(const std::function<void()>& answer) {
        auto* const frame = dynamic_cast<GgFrame*>(level->modalFrame.get());
        ASSERT_NE(frame, nullptr);
        for (int i = 0; i < 200 && frame->frameState() != FrameOpen; ++i)
            this->frame();
        answer();
        send(MouseMotion, {1, 1}); // a dialog closes on the event after its answer
        for (int i = 0; i < 200 && level->modalFrame; ++i)
            this->frame();
        ASSERT_EQ(level->modalFrame, nullptr);
    }

    // The phases the results go through until the end button waits for a click.
    std::vector<SinglePhase> resultsUntil(const std::initializer_list<SinglePhase> waits) {
        std::vector<SinglePhase> seen;
        for (int i = 0; i < 4000; ++i) {
            if (seen.empty() || seen.back() != level->phase)
                seen.push_back(level->phase);
            if (std::find(waits.begin(), waits.end(), level->phase) != waits.end())
                break;
            frame();
        }
        return seen;
    }

    // The level's fade-in passes in a few steps.
    LevelFolder<InGameFolder> folder;
    struct FastTestClock {
        FastTestClock() { useTestClock(1000, 25); }
        ~FastTestClock() { useSystemClock(); }
    } clock;
    Display display;
    FrameDecorations decorations;
    App app{&display};
    GgSingle* level = nullptr;
};

class StoryLevelPlay : public StoryLevelFixture<false> {};
class StoryLevelWithContent : public StoryLevelFixture<true> {};

} // namespace story_test
