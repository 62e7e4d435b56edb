// A dealt board with every kind of cell on it: five component kinds (or up to six named ones), shields of
// wood and metal, frozen tiles, markers, stars, a critter, orbs, treasures and ice towers, animating as in
// play, with the pointing arrow now and then. A click touches a cell as in play, so the lit tiles of a chain
// show.
#include "app/App.h"
#include "board/GgMatch.h"
#include "board/MoveEnd.h"
#include "engine/Random.h"
#include "tools/ggdev/DevScreens.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

constexpr uint8_t EscapeKey = 0x1b;
constexpr uint32_t EveryFeature = FeatureTreasures | FeatureCritter | FeatureWoodenShields |
                                  FeatureMetalShields | FeaturePowerStars | FeatureFrozenTiles |
                                  FeatureIceTowers | FeatureMagicOrbs | FeatureFreezeMarker |
                                  FeatureBoostMarker | FeaturePurifyMarker;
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

struct Placed {
    int row, col;
    TileKind kind;
    uint8_t type, sub, life;
};

// One of each special, placed where they are easy to find.
constexpr Placed Specials[] = {
    {0, 0, TileKind::MagicOrb, 0, 0, 0},   {1, 4, TileKind::Treasure, 3, 0, 0},
    {2, 7, TileKind::PowerStar, 10, 0, 0}, {4, 2, TileKind::Critter, 0, 1, 0},
    {5, 5, TileKind::IceTower, 0, 0, 0},   {3, 3, TileKind::Shield, 1, 0, 0},
    {6, 1, TileKind::Shield, 2, 1, 0},     {7, 6, TileKind::FrozenTile, 0, 0, 0},
    {8, 3, TileKind::FrozenTile, 4, 0, 0}, {2, 2, TileKind::Component, 1, 1, 3},
    {6, 7, TileKind::Component, 2, 2, 3},  {8, 8, TileKind::Component, 3, 3, 1},
    {9, 0, TileKind::Treasure, 12, 0, 0},  {0, 9, TileKind::PowerStar, 40, 0, 0},
    {9, 9, TileKind::MagicOrb, 0, 0, 0},   {4, 8, TileKind::IceTower, 0, 0, 0},
};

class BoardScreen : public GgMatch {
  public:
    BoardScreen(App* const app, const std::span<const char* const> stems) : GgMatch(app, false) {
        for (const char* const stem : stems)
            addComponentKind(("data\\comp\\" + std::string(stem)).c_str(), maskOf(stem), 30);
        setLevelFeatures(EveryFeature);
        buildGlowImages();
        deal();
        redrawBoard();
        boardState = BoardState::Play;
        arrowTimer = 2.0f;
    }

    void updateGame(const float timeStep) override {
        // The whole scene until the window's first fade has surely passed.
        if (shownFor < 0.5f)
            dirtyRects.push(0, 0, 800, 600);
        shownFor += timeStep;
        arrowTimer += timeStep;
        board.model.chain.progress += 5.0f * timeStep;
        updateAnimations(timeStep, true);
        pointAtCell(tileX(5, 5) + 40, tileY(5, 5) + 30, false, false, true);
    }
    void drawGameScene() override { pushBoardRegions(true); }
    bool handleGameEvent(const Event& event) override {
        if (event.type == KeyDown && event.key.key == EscapeKey)
            return false;
        if (event.type == MouseButtonDown && event.button.button == ButtonLeft)
            if (const std::optional<CellPos> cell = cellAtPoint(mousePosition.x, mousePosition.y))
                touchCell(cell->row, cell->col, false);
        return true;
    }

  private:
    // Every cell dealt as a level's deal does, then the specials on top; most cells still hold their
    // magic, a brown stripe has given it up.
    void deal() {
        const RandomSource random = [] { return gameRand(); };
        seedGameRand(7);
        // The specials are placed by hand; the deal brings components and shields.
        board.model.features = FeatureWoodenShields | FeatureMetalShields;
        board.tally.shieldOdds = 40;
        for (int row = 0; row < BoardSize; ++row) {
            for (int col = 0; col < BoardSize; ++col) {
                spawnTile(board.model, board.tally, row, col, random);
                BoardCell& cell = board.model.at(row, col);
                cell.flags = row == 4 || col == 6 ? 0 : Blue;
                if (cell.kind == TileKind::FallingShield)
                    cell.kind = TileKind::Shield;
            }
        }
        board.model.features = EveryFeature;
        for (const Placed& placed : Specials) {
            BoardCell& cell = board.model.at(placed.row, placed.col);
            cell.kind = placed.kind;
            cell.type = placed.type;
            cell.sub = placed.sub;
            cell.life = placed.life;
            if (placed.kind == TileKind::Critter) {
                board.tally.critterRow = placed.row;
                board.tally.critterCol = placed.col;
            }
        }
        treasurePresent = 1;
    }

    float shownFor = 0.0f;
};

} // namespace

std::unique_ptr<AppState> makeBoardScreen(App* const app, const std::span<const char* const> args) {
    if (args.size() > MaxBoardKinds)
        return nullptr;
    return std::make_unique<BoardScreen>(app, args.empty() ? std::span<const char* const>(DefaultComponents)
                                                           : args);
}
