// The board screen's look: its pictures and component sets, each cell drawn by kind into the scene,
// the regions presented from the changed cells, the special tiles' animations and the pointing arrow.
#include "board/GgBoardLook.h"
#include "app/ScreenHost.h"
#include "engine/Blit.h"
#include "engine/Random.h"
#include "engine/Window.h"
#include "rules/MoveEnd.h"

#include <algorithm>
#include <cmath>

namespace {

// One of these bits is enough to keep the marker blink running in updateAnimations.
constexpr uint32_t FeatureMarkers = FeatureFreezeMarker | FeatureBoostMarker | FeaturePurifyMarker;
constexpr int TreasureHop[20] = {0, 0, 0, 0, 0, 1, 2, 3, 5, 7, 8, 7, 5, 3, 2, 1, 0, 0, 0, 0};
// Where the critter stands in its tile, by the direction it faces.
constexpr int CritterX[4] = {7, 7, 5, 5}, CritterY[4] = {7, 9, 9, 7};
// The 29 sparkles of the pointing arrow, in steps of 6 pixels from its point.
constexpr int ArrowSparkles[29][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0},
                                      {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {1, 6},
                                      {2, 5}, {6, 1}, {5, 2}, {3, 6}, {4, 7}, {5, 8}, {6, 9}, {6, 3},
                                      {7, 4}, {8, 5}, {9, 6}, {8, 7}, {7, 8}};
constexpr float ArrowRepeatSeconds = 1.5f;

// A null picture is skipped, so callers pass on what they find without a check.
void drawAt(Surface* const picture, Surface& target, const int x, const int y) {
    if (picture)
        blitAt(*picture, target, x, y);
}

int frozenFrame(const int frame) {
    return std::clamp(frame, 0, FrozenFrameCount - 1);
}

// Shields and pending tiles carry a component type too, but they are left out because
// drawCellContent handles them in cases of their own.
bool hasComponentPicture(const TileKind kind) {
    return kind == TileKind::Component || kind == TileKind::FrozenTile || kind == TileKind::FreezingTile ||
           kind == TileKind::ThawingTile;
}

} // namespace

// Adds the step to the timer, answers how many whole periods have passed and keeps the remainder,
// so no time is lost between frames. A timer reaching 1.25 with a period of 0.5 answers 2 and
// keeps 0.25. The period must be above zero.
int elapsedPeriods(float& timer, const float timeStep, const float period) {
    timer += timeStep;
    if (timer < period)
        return 0;
    const int periods = static_cast<int>(timer / period);
    timer -= static_cast<float>(periods) * period;
    return periods;
}

// Answers the periods passed, not the frame, so callers can skip drawing on 0. The frame wraps at
// count, which must not be zero: frame 8 with 3 periods and a count of 10 becomes 1.
int PeriodicCounter::advance(const float timeStep, const float period, const int count) {
    const int periods = elapsedPeriods(timer, timeStep, period);
    frame = static_cast<int32_t>((frame + periods) % count);
    return periods;
}

void GgBoardLook::loadLook() {
    regions.fill(EmptyRegion);
    loadBoardPictures(pictures, *this);
    if (duelFlag)
        return;
    const Image list("data\\scroll\\comps_to_go.bmp");
    Surface* const screen = screenSurface();
    // The list goes into the scene as well as onto the screen, because boxes are later restored
    // from the scene.
    for (Surface* const target : {pictureSurface(scene), screen})
        if (target && list.surface)
            blitAt(*list.surface, *target, 62, 45);
}

// The new kind takes the slot numbered by the current kindCount, which is raised only once the
// slot is filled. A refused kind changes nothing. componentIds is not written here.
bool GgBoardLook::addComponentKind(const char* const stem, const char* const alphaStem, const int count) {
    const int k = board.model.kindCount;
    if (k >= MaxBoardKinds)
        return false;
    imageSets[k] = loadComponentImageSet(stem, alphaStem);
    componentNeeds[k] = count;
    board.model.kindCount = static_cast<uint8_t>(k + 1);
    return true;
}

bool GgBoardLook::addDuelComponentKind(const char* const stem, const char* const alphaStem, const int count,
                                       const int opponentCount) {
    // The slot must be read before the call below, which raises kindCount: with two kinds present,
    // both needs belong at index 2 although the count is then 3.
    const int k = board.model.kindCount;
    if (!addComponentKind(stem, alphaStem, count))
        return false;
    opponentNeeds[k] = opponentCount;
    return true;
}

void GgBoardLook::buildGlowImages() {
    const Image glow("data\\tiles\\glow.png");
    // Without a template the frame is null, and only the tile's bounds clip the pictures.
    const Surface* const frame = tileTemplate ? tileTemplate->surface : nullptr;
    for (int k = 0; k < board.model.kindCount; ++k)
        buildGlowPicture(imageSets[k], frame, glow.surface);
}

// An index outside the added kinds gets an empty set, whose null pictures draw nothing. That set
// is static because the caller receives a reference.
const ComponentImageSet& GgBoardLook::imageSet(const int kind) const {
    static const ComponentImageSet none;
    return kind >= 0 && kind < board.model.kindCount ? imageSets[kind] : none;
}

void GgBoardLook::setLayoutLine(const int column, const LayoutLine& kinds) {
    if (column < 0 || column >= BoardSize)
        return;
    // Keeps the modulo below from dividing by zero when no kind has been added. Every shield then
    // hides type 0, so the kinds belong before the layout.
    const int types = std::max<int>(1, board.model.kindCount);
    for (int row = 0; row < BoardSize; ++row) {
        BoardCell& cell = board.model.at(row, column);
        cell.kind = kinds[row] < TileKindCount ? static_cast<TileKind>(kinds[row]) : TileKind::Empty;
        // Both numbers become a Shield, and sub tells them apart: 0 is wooden, 1 is metal. The
        // random type is the component that shows once the wooden shield breaks.
        if (kinds[row] == 1 || kinds[row] == 2) {
            cell.kind = TileKind::Shield;
            cell.sub = kinds[row] == 2 ? 1 : 0;
            cell.type = static_cast<uint8_t>(chance() % types);
        } else if (kinds[row] == 6) {
            // A random phase from 0 to 19 keeps the treasures from hopping in step.
            cell.type = static_cast<uint8_t>(chance() % 20);
            treasurePresent = 1;
        }
    }
}

void GgBoardLook::setLevelFeatures(const uint32_t features) {
    board.model.features = features;
    loadFeaturePictures(pictures, features, *this);
}

// Takes the column first, unlike the drawing methods, which take the row first. It raises
// boardDirty even when nothing can be drawn, but sets no Dirty flag on the cell; callers that need
// the cell inside the regions set that themselves.
void GgBoardLook::redrawCell(const int column, const int row, const bool withContent) {
    boardDirty = 1;
    Surface* const into = pictureSurface(scene);
    if (!into || !onBoard(row, column))
        return;
    const BoardCell& cell = board.model.at(row, column);
    const int x = tileX(row, column), y = tileY(row, column);
    // A standing shield gets no background, so without content its old pixels stay in the scene.
    if (cell.kind != TileKind::Shield) {
        // The lit background follows InChain, not the Lit flag that the regions look at.
        const bool lit = cell.flags & InChain;
        const std::unique_ptr<Image>& background = (cell.flags & Blue)
                                                       ? (lit ? pictures.blueLit : pictures.blue)
                                                       : (lit ? pictures.emptyLit : pictures.empty);
        drawAt(pictureSurface(background), *into, x, y);
    }
    if (withContent)
        drawCellContent(*into, row, column, x, y);
}

void GgBoardLook::drawComponent(Surface& target, const BoardCell& cell, const int x, const int y,
                                const bool withMarker) const {
    const ComponentImageSet& set = imageSet(cell.type);
    drawAt(pictureSurface(set.picture), target, x + set.x, y + set.y);
    // A marker with a life of 2 or more shows steadily; below that it shows only while markerBlink
    // is 1, which animateMarkers toggles.
    if (!withMarker || (cell.life < 2 && animation.markerBlink != 1))
        return;
    switch (static_cast<MarkerKind>(cell.sub)) {
    case MarkerKind::Boost:
        drawAt(pictureSurface(pictures.boostMarker), target, x + 17, y + 31);
        break;
    case MarkerKind::Freeze:
        drawAt(pictureSurface(pictures.freezeMarker), target, x + 17, y + 30);
        break;
    case MarkerKind::Purify:
        drawAt(pictureSurface(pictures.purifyMarker), target, x + 20, y + 31);
        break;
    default:
        break;
    }
}

// A freezing tile outlives its frames when the ice spread is cut short: it keeps the last one.
void GgBoardLook::drawFrozenOver(Surface& target, const BoardCell& cell, const int x, const int y) const {
    // Freezing runs forward at six frames a second and thawing runs back from the last frame:
    // thawFrame 0 gives the last one, 2 the third from the end.
    int frame = -1;
    if (cell.kind == TileKind::FrozenTile)
        frame = FrozenFrameCount - 1;
    else if (cell.kind == TileKind::FreezingTile)
        frame = frozenFrame(static_cast<int>(timer * 6.0f));
    else if (cell.kind == TileKind::ThawingTile)
        frame = frozenFrame(FrozenFrameCount - 1 - board.slide.thawFrame);
    drawAt(frameAt(pictures.frozen, frame), target, x, y);
}

// A broken metal shield leaves a wooden one; a broken wooden one shows its component.
void GgBoardLook::drawBreakingShield(Surface& target, const BoardCell& cell, const int x, const int y) {
    const bool metal = cell.sub == 1;
    // Drawn first, so that the component appears through the breaking wood.
    if (!metal)
        drawComponent(target, cell, x, y, false);
    const int frame = board.slide.shieldBreakFrame;
    if (frame <= ShieldFrameCount - 1) {
        drawAt(frameAt(metal ? pictures.metalShields : pictures.woodenShields, frame), target, x, y);
        return;
    }
    if (metal)
        drawAt(frameAt(pictures.woodenShields, 0), target, x, y);
    // Drawing also changes state here: 6 is the value at which advanceBreakFrames stops stepping
    // this counter, which all breaking shields share.
    board.slide.shieldBreakFrame = 6;
}

// Draws the cell's content at (x, y), which need not be the cell's own place: moving and swapped
// tiles are drawn through here as well.
void GgBoardLook::drawCellContent(Surface& target, const int row, const int col, const int x, const int y) {
    if (!onBoard(row, col))
        return;
    const BoardCell& cell = board.model.at(row, col);
    switch (cell.kind) {
    case TileKind::MagicOrb:
        drawAt(frameAt(pictures.orbs, animation.orbs.frame % 10), target, x - 1, y);
        break;
    case TileKind::Treasure: {
        // The phase picks both the frame and the sideways hop. Type 15 with counter 15 gives 30 %
        // 20 = 10, the widest hop of 8, so the treasure stands at x + 22.
        const int h = (cell.type + animation.treasures.frame) % 20;
        drawAt(frameAt(pictures.treasures, h), target, x + 14 + TreasureHop[h], y + 14);
        break;
    }
    case TileKind::Critter: {
        // Each direction has four consecutive frames, and type picks one of them: direction 2 with
        // type 3 is frame 11, drawn at x + 5, y + 9. The masks keep the index within 0 to 15.
        const int direction = cell.sub & 3;
        drawAt(frameAt(pictures.critter, direction * 4 + (cell.type & 3)), target, x + CritterX[direction],
               y + CritterY[direction]);
        break;
    }
    case TileKind::PowerStar:
        drawAt(frameAt(pictures.stars, (cell.type + animation.stars.frame) % 15), target, x + 6, y + 6);
        break;
    case TileKind::IceTower:
        drawAt(frameAt(pictures.iceTowers, animation.towers.frame), target, x, y);
        break;
    case TileKind::PendingTile:
        // Halfway through the ice's animation a paired tower shows the component it becomes.
        if (board.ice.typed && !(cell.flags & InChain))
            drawComponent(target, cell, x, y, false);
        break;
    case TileKind::Shield:
    case TileKind::FallingShield:
        drawAt(frameAt(cell.sub == 1 ? pictures.metalShields : pictures.woodenShields, 0), target, x, y);
        break;
    case TileKind::BreakingShield:
        drawBreakingShield(target, cell, x, y);
        break;
    default:
        // Other kinds draw nothing here but still reach the spotlight's shading below.
        if (hasComponentPicture(cell.kind)) {
            drawComponent(target, cell, x, y, true);
            drawFrozenOver(target, cell, x, y);
        }
        break;
    }
    if (!spotlight)
        return;
    // A spotlight point that hits no cell shades the whole board.
    const std::optional<CellPos> lit = cellAtPoint(spotlightX, spotlightY);
    if (!lit || lit->row != row || lit->col != col)
        drawAt(pictureSurface(pictures.shade), target, x, y);
}

void GgBoardLook::redrawBoard() {
    for (int row = 0; row < BoardSize; ++row) {
        for (int col = 0; col < BoardSize; ++col) {
            redrawCell(col, row, true);
            BoardCell& cell = board.model.at(row, col);
            // Lit cells are covered by the regions anyway, so only the others need the Dirty flag.
            if (!(cell.flags & Lit))
                cell.flags |= Dirty;
        }
    }
    boardDirty = 1;
}

void GgBoardLook::computeDirtyRegions() {
    // The leading colons pick the free function, which this method's own name would otherwise
    // hide. Its answer decides whether the regions are computed again next frame.
    boardDirty = ::computeDirtyRegions(board.model.cells, regions) ? 1 : 0;
}

void GgBoardLook::pushBoardRegions(const bool everyFrame) {
    if (!boardDirty && !everyFrame)
        return;
    if (boardDirty)
        computeDirtyRegions();
    // When the board has not changed, these are still the boxes of the last computation.
    for (const Box& region : regions)
        if (!isEmptyRegion(region))
            dirtyRects.push(regionRect(region));
    // Outside play a change is pushed once. In play the answer of computeDirtyRegions stands, so
    // the next frame may compute again.
    if (!everyFrame)
        boardDirty = 0;
}

void GgBoardLook::refreshAnimatedCell(const int row, const int col, const bool sceneMode, const int inset,
                                      const int size) {
    BoardCell& cell = board.model.at(row, col);
    if (sceneMode) {
        // Linked tiles are in motion then and are drawn over the screen by the slide or jump;
        // redrawing them here would put a still copy into the scene.
        const bool onPath = boardState == BoardState::Slide || boardState == BoardState::CritterJump;
        if (onPath && linkOf(cell))
            return;
        redrawCell(col, row, true);
        if (!(cell.flags & Lit))
            cell.flags |= Dirty;
        return;
    }
    if (boardState == BoardState::SpellTarget && (cell.flags & InChain))
        return;
    redrawCell(col, row, true);
    // The whole cell is redrawn into the scene, but only this square is presented: inset 14 and
    // size 25 cover pixels 14 to 38 of the tile each way.
    dirtyRects.push(tileX(row, col) + inset, tileY(row, col) + inset, size, size);
}

void GgBoardLook::animateMarkers(const float timeStep, const bool sceneMode) {
    // An even number of periods leaves the blink as it was, so there is nothing to redraw: a step
    // of 1.0 second from a fresh timer holds two periods of 0.45.
    if (animation.blink.advance(timeStep, 0.45f, 2) % 2 == 0)
        return;
    animation.markerBlink = static_cast<uint8_t>(animation.markerBlink ^ 1);
    bool blinking = false;
    for (int row = 0; row < BoardSize; ++row) {
        for (int col = 0; col < BoardSize; ++col) {
            const BoardCell& cell = board.model.at(row, col);
            // Only markers on their last life blink; those with more are drawn steadily and need
            // no refresh.
            if (cell.sub == 0 || cell.life != 1 || !hasComponentPicture(cell.kind))
                continue;
            blinking = true;
            refreshAnimatedCell(row, col, sceneMode, 6, 50);
        }
    }
    // Sounding only as the markers go out gives one tick for two toggles, about every 0.9 seconds.
    if (blinking && animation.markerBlink == 0)
        playBoardSound(BoardSound::PowerTick);
}

void GgBoardLook::animateCritter(const float timeStep, const bool sceneMode) {
    MatchTally& tally = board.tally;
    const bool jumping = boardState == BoardState::CritterJump;
    // A jump animates the critter whatever the level's features or the remembered row say.
    if (!jumping && (!(board.model.features & FeatureCritter) || tally.critterRow < 0))
        return;
    // However many periods have passed, the critter takes a single step.
    if (elapsedPeriods(tally.critterTimer, timeStep, jumping ? 0.1f : 0.232f) == 0)
        return;
    // The remembered cell is tried first; if no critter stands there, the board is searched and
    // the first one found is used. The tally itself is not corrected.
    std::optional<CellPos> at;
    if (onBoard(tally.critterRow, tally.critterCol) &&
        board.model.at(tally.critterRow, tally.critterCol).kind == TileKind::Critter)
        at = CellPos{static_cast<int8_t>(tally.critterRow), static_cast<int8_t>(tally.critterCol)};
    for (int row = 0; row < BoardSize && !at; ++row)
        for (int col = 0; col < BoardSize && !at; ++col)
            if (board.model.at(row, col).kind == TileKind::Critter)
                at = CellPos{static_cast<int8_t>(row), static_cast<int8_t>(col)};
    if (!at)
        return;
    BoardCell& cell = board.model.at(at->row, at->col);
    // In a jump, pose 3 alternates with a random one of 0 to 2; otherwise the poses cycle through
    // 0, 1 and 2.
    if (jumping)
        cell.type = static_cast<uint8_t>(cell.type == 3 ? chance() % 3 : 3);
    else
        cell.type = static_cast<uint8_t>(cell.type >= 2 ? 0 : cell.type + 1);
    refreshAnimatedCell(at->row, at->col, sceneMode, 6, 40);
}

void GgBoardLook::updateAnimations(const float timeStep, const bool sceneMode) {
    const uint32_t features = board.model.features;
    struct Special {
        uint32_t feature;
        PeriodicCounter& counter;
        float period;
        int frames;
        TileKind kind;
        int inset, size;
    };
    // Each row holds a reference to its counter in animation, so advancing it here moves the frame
    // that drawCellContent reads. The last two numbers are the inset and size of the square
    // presented.
    const Special specials[] = {
        {FeatureTreasures, animation.treasures, 0.1f, 20, TileKind::Treasure, 14, 25},
        {FeatureIceTowers, animation.towers, 0.12f, 10, TileKind::IceTower, 14, 25},
        {FeaturePowerStars, animation.stars, 0.076f, 15, TileKind::PowerStar, 6, 40},
        {FeatureMagicOrbs, animation.orbs, 0.082f, 10, TileKind::MagicOrb, 6, 40},
    };
    if (features & FeatureMarkers)
        animateMarkers(timeStep, sceneMode);
    for (const Special& special : specials) {
        // The feature is tested first, so the counter of an absent special stands still, and the
        // board is searched only when a frame has changed.
        if (!(features & special.feature) ||
            special.counter.advance(timeStep, special.period, special.frames) == 0)
            continue;
        for (int row = 0; row < BoardSize; ++row)
            for (int col = 0; col < BoardSize; ++col)
                if (board.model.at(row, col).kind == special.kind)
                    refreshAnimatedCell(row, col, sceneMode, special.inset, special.size);
    }
    animateCritter(timeStep, sceneMode);
}

void GgBoardLook::pointAtCell(const int x, const int y, const bool mirrorX, const bool mirrorY,
                              const bool withSound) {
    // Only a call with sound restarts the wait. Soundless arrows meant to appear together with a
    // sounding one must therefore be asked for before it, or they are refused here.
    if (arrowTimer <= ArrowRepeatSeconds)
        return;
    if (withSound)
        arrowTimer = 0.0f;
    const int sx = mirrorX ? -1 : 1, sy = mirrorY ? -1 : 1;
    // Mirroring flips the offsets and the 12s together, so their signs stay opposite. Step (8, 5)
    // mirrored in x starts 48 pixels left of the point and 30 below it.
    for (const auto& [a, b] : ArrowSparkles)
        host.spawnSparkle(x + 6 * a * sx, y + 6 * b * sy, mirrorX ? 12 : -12, mirrorY ? 12 : -12, 1.5f);
    if (withSound)
        playBoardSound(BoardSound::Arrow);
}
