// A board to play: five component kinds (or up to six named ones), every cell dealt by the game's tile
// generator as a story level's deal does, with shields, the critter, ice, orbs, treasures and the power
// markers switched on. The intro sweeps the board and reveals the kinds on the requirement scroll, then
// the board is in play: drag chains with the mouse, release to collect, right button to drop a chain,
// S and R (or the spell book) for the spells. The staff starts with enough magic for both. Esc ends.
#include "board/GgMBallObj.h"
#include "board/GgMatch.h"
#include "board/GgPMeterObj.h"
#include "board/GgReqObj.h"
#include "board/GgSBookObj.h"
#include "board/GgScoreObj.h"
#include "engine/Random.h"
#include "imp/GgChortleObj.h"
#include "main/GameRoot.h"
#include "rules/MoveEnd.h"
#include "tools/ggdev/DevScreens.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

constexpr uint8_t EscapeKey = 0x1b;
constexpr int StoryIntroOrder = 1;
constexpr int StartingMagic = 60;
constexpr int DealAttempts = 20;
constexpr uint32_t DealSeed = 7;
// Ice towers come by hand only: with every eighth new tile a tower, the ice would take the board in a few
// moves.
constexpr uint32_t PlayedFeatures = FeatureTreasures | FeatureCritter | FeatureWoodenShields |
                                    FeatureMetalShields | FeatureFrozenTiles | FeatureMagicOrbs |
                                    FeatureFreezeMarker | FeatureBoostMarker | FeaturePurifyMarker;
// The three components that wear another's mask.
struct LentMask {
    std::string_view stem, mask;
};
constexpr LentMask LentMasks[] = {{"water", "data\\comp\\blood"},
                                  {"yellorb", "data\\comp\\redorb"},
                                  {"exotic_beetle", "data\\comp\\beetle"}};

const char* maskOf(const std::string_view stem) {
    for (const LentMask& lent : LentMasks)
        if (lent.stem == stem)
            return lent.mask.data();
    return nullptr;
}

// The Guardian's five, unless other stems are named.
constexpr const char* DefaultComponents[] = {"eye", "feather", "sulfur", "jade", "fiolka_blue"};
constexpr int Needs[MaxBoardKinds] = {25, 30, 20, 35, 30, 25};

// The specials a level's layout places by hand: two orbs, a frozen tile and two ice towers in one row, which
// pair at the first move's end and freeze what lies between them.
struct Placed {
    int row, col;
    TileKind kind;
};
constexpr Placed Specials[] = {{2, 7, TileKind::MagicOrb},
                               {7, 2, TileKind::MagicOrb},
                               {5, 4, TileKind::FrozenTile},
                               {8, 2, TileKind::IceTower},
                               {8, 7, TileKind::IceTower}};

class BoardScreen : public GgMatch {
  public:
    BoardScreen(ScreenHost& host, const std::span<const char* const> stems)
        : GgMatch(host, false, buildChortle) {
        scores.start(0, -1);
        setObject(SlotScore, std::make_unique<GgScoreObj>(*this, scores));
        setObject(SlotRequirements, std::make_unique<GgReqObj>(*this));
        setObject(SlotPotionMeter, std::make_unique<GgPMeterObj>(*this));
        GgReqObj& scroll = *objectAs<GgReqObj>(SlotRequirements);
        for (const char* const stem : stems) {
            const std::string path = "data\\comp\\" + std::string(stem);
            const int kind = kindCount();
            addComponentKind(path.c_str(), maskOf(stem), Needs[kind]);
            scroll.setNeed(kind, Needs[kind]);
        }
        GgPMeterObj& potion = *objectAs<GgPMeterObj>(SlotPotionMeter);
        potion.level = 0.85f;
        potion.rate = 0.004f;
        setLevelFeatures(PlayedFeatures);
        buildGlowImages();
        deal();
        startIntro(StoryIntroOrder);
    }

    void updateGame(const float timeStep) override {
        // The whole scene once the window's fade has passed: the widgets stand in it.
        if (!shown && timeStep > 0.0f) {
            shown = true;
            dirtyRects.push(0, 0, 800, 600);
            objectAs<GgScoreObj>(SlotScore)->redrawAll();
            // The potion column is drawn on the screen as it changes: from empty, over the whole scene.
            objectAs<GgPMeterObj>(SlotPotionMeter)->shownLevel = 0.0f;
            pointsDue = true;
        }
        GgMatch::updateGame(timeStep);
        if (boardState == BoardState::IntroDone) {
            resumePlay();
            if (GgSBookObj* const book = spellBook())
                book->open();
        }
        // The open pages carry the background's corner of the board, over the tiles there.
        GgSBookObj* const book = spellBook();
        if (!boardOverBook && book && book->state == SpellBookState::Open) {
            boardOverBook = true;
            redrawBoard();
        }
    }
    // The staff's points go onto the screen at once, so after the frame's copy of the whole scene.
    void drawGameOverlay() override {
        GgMatch::drawGameOverlay();
        if (!pointsDue)
            return;
        pointsDue = false;
        objectAs<GgMBallObj>(SlotMagicStaff)->setPoints(StartingMagic, -1);
    }
    bool handleGameEvent(const Event& event) override {
        if (event.type == KeyDown && event.key.key == EscapeKey)
            return false;
        return GgMatch::handleGameEvent(event);
    }

  private:
    // Every cell from the generator, with its magic still in it, dealt again while no chain can be drawn.
    void deal() {
        const RandomSource random = [] { return gameRand(); };
        // The same board every time, so that a session can be followed and repeated.
        seedGameRand(DealSeed);
        board.tally.shieldOdds = 50;
        for (int attempt = 0; attempt < DealAttempts; ++attempt) {
            board.tally.critterRow = board.tally.critterCol = -1;
            for (int row = 0; row < BoardSize; ++row)
                for (int col = 0; col < BoardSize; ++col) {
                    spawnTile(board.model, board.tally, row, col, random);
                    board.model.at(row, col).flags = Blue;
                }
            for (const Placed& placed : Specials) {
                BoardCell& cell = board.model.at(placed.row, placed.col);
                if (cell.kind == TileKind::Critter)
                    continue;
                cell.kind = placed.kind;
                cell.type = static_cast<uint8_t>(gameRand() % kindCount());
                cell.sub = 0;
            }
            if (!hasNoMovesQuiet())
                break;
        }
        printBoard();
    }

    void printBoard() const { printBoardRows(board.model); }

    bool shown = false, pointsDue = false, boardOverBook = false;
};

} // namespace

// The deal on standard output, a line a row: a component by its kind's digit, other tiles by a letter,
// so a session can be driven from outside.
void printBoardRows(const BoardModel& board) {
    constexpr char Letters[TileKindCount + 1] = ".wW?FoTcsI?f??";
    for (int row = 0; row < BoardSize; ++row) {
        std::string line;
        for (int col = 0; col < BoardSize; ++col) {
            const BoardCell& cell = board.at(row, col);
            line += cell.kind == TileKind::Component ? static_cast<char>('0' + cell.type)
                                                     : Letters[static_cast<size_t>(cell.kind)];
        }
        std::printf("%s\n", line.c_str());
    }
    std::fflush(stdout);
}

std::unique_ptr<AppState> makeBoardScreen(GameRoot& root, const std::span<const char* const> args) {
    App& app = root.app();
    if (args.size() > MaxBoardKinds)
        return nullptr;
    return std::make_unique<BoardScreen>(app, args.empty() ? std::span<const char* const>(DefaultComponents)
                                                           : args);
}
