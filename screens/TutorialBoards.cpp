// The tutorial's mini boards on the screen: their pictures, cells, items and the chain with its
// sparkles, borders and arrows, at the offset of the lesson that draws.
#include "screens/GgTutorial.h"

#include "board/WidgetArt.h"
#include "engine/Clock.h"
#include "engine/Effects.h"
#include "engine/Window.h"
#include "rules/ChainRules.h"

#include <cstdio>
#include <string>

namespace {

// Once kindCount reaches this, loadComponentImages turns further sets away.
constexpr int MaxKinds = 7;
// Both the number of frames loaded and the length of the animation cycle, so a wrapped index
// always has a slot in the sparkle list.
constexpr int SparkleFrames = 34;

// The pattern must take exactly one int. Paths are cut at 63 characters, the room the buffer
// leaves beside its terminator.
std::string numberedPath(const char* const pattern, const int n) {
    char path[64];
    std::snprintf(path, sizeof path, pattern, n);
    return path;
}

// Null when the cell holds no component or its type has no loaded set; the item drawing methods
// take null as nothing to draw.
Image* kindPicture(const TutorialBoardPictures& pictures, const BoardCell& cell) {
    if (cell.kind != TileKind::Component || cell.type >= pictures.kindCount)
        return nullptr;
    return pictures.kinds[cell.type].picture.get();
}

int tileCornerX(const int row, const int col, const int offsetX) {
    return tileX(row, col) + offsetX;
}
int tileCornerY(const int row, const int col, const int offsetY) {
    return tileY(row, col) + offsetY;
}

} // namespace

// Draws the template onto the tile's own pixels, so later draws need a single blit. The returned
// pointer is never null, but its surface is when the picture could not be loaded. Without a
// template the tile stays as it was loaded.
std::unique_ptr<Image> copySurfaceWithKey(const char* const path, const Image* const tileTemplate) {
    auto image = std::make_unique<Image>(path, true);
    if (image->surface && tileTemplate && tileTemplate->surface)
        blitAt(*tileTemplate->surface, *image->surface, 0, 0);
    return image;
}

// The order of the calls matters: the first set loaded becomes kind 0, the next kind 1, and a
// cell's type is used directly as that index.
void GgTutorial::loadComponentImages(const char* const name) {
    if (pictures.kindCount >= MaxKinds)
        return;
    pictures.kinds[static_cast<size_t>(pictures.kindCount)] = loadComponentImageSet(name, name);
    ++pictures.kindCount;
}

// Runs after the component sets are loaded, since it covers only the first kindCount of them, and
// before loadBoardPictures, which draws the template made here onto the tiles. The template is
// made once and kept for further calls.
void GgTutorial::buildGlows() {
    if (!pictures.tileTemplate) {
        pictures.tileTemplate = std::make_unique<Image>("data//tiles//tile_template.png");
        if (pictures.tileTemplate->surface)
            pictures.tileTemplate->surface->setColorKey(0, true);
    }
    const Image glow("data\\tiles\\glow.png");
    for (int k = 0; k < pictures.kindCount; ++k)
        buildGlowPicture(pictures.kinds[static_cast<size_t>(k)], pictures.tileTemplate->surface,
                         glow.surface);
}

void GgTutorial::loadBoardPictures() {
    // The order is fixed by the lookup with flags & 3: bit 0 picks the _hi picture and bit 1 the
    // mana one, so flags of 3 give mana_hi.bmp.
    const char* const tilePaths[] = {"data\\tiles\\empty.bmp", "data\\tiles\\empty_hi.bmp",
                                     "data\\tiles\\mana.bmp", "data\\tiles\\mana_hi.bmp"};
    for (size_t i = 0; i < pictures.tiles.size(); ++i)
        pictures.tiles[i] = copySurfaceWithKey(tilePaths[i], pictures.tileTemplate.get());
    // The files count from 1 and the array from 0: arrows[0] is arrow1.png.
    for (size_t i = 0; i < pictures.arrows.size(); ++i)
        pictures.arrows[i] = std::make_unique<Image>(
            numberedPath("data\\arrows\\arrow%d.png", static_cast<int>(i) + 1).c_str(), true);
    pictures.borders[0] = std::make_unique<Image>("data\\borders\\b4_1.png");
    pictures.borders[1] = std::make_unique<Image>("data\\borders\\b4_2.png");
    // Every third number is used: frame 0 is spark0000.bmp, frame 1 spark0003.bmp and frame 33
    // spark0099.bmp, the last that fits two digits.
    for (int i = 0; i < SparkleFrames; ++i)
        pictures.sparkles.push_back(
            std::make_unique<Image>(numberedPath("data\\sparkle_anim\\spark00%02d.bmp", 3 * i).c_str()));
}

// The offset is shared by all the cell and chain drawing here and stays until the next call, so a
// lesson sets it before it draws its board.
void GgTutorial::setOffset(const int x, const int y) {
    offsetX = x;
    offsetY = y;
}

void GgTutorial::drawCell(const int row, const int col, const bool withItem) {
    const BoardCell& cell = board1.at(row, col);
    const int x = tileCornerX(row, col, offsetX), y = tileCornerY(row, col, offsetY);
    // A shield cell gets no tile, so the background beneath it stays visible. The mask keeps the
    // index within the four tile pictures: flags of 6 give 2, the plain mana tile.
    if (cell.kind != TileKind::Shield)
        drawPicture(pictures.tiles[cell.flags & 3].get(), screenSurface(), x, y);
    if (withItem)
        drawCellItem(row, col, x, y);
}

// While the refill runs, an item on the path glides toward the cell it moves into.
void GgTutorial::drawCellItem(const int row, const int col, const int x, const int y) {
    const BoardCell& cell = board1.at(row, col);
    const Image* const picture = kindPicture(pictures, cell);
    if (!picture)
        return;
    const ComponentImageSet& kind = pictures.kinds[cell.type];
    // Each kind has its own place within the tile, added to both ends of the glide below so that
    // only the step between the two tiles is interpolated.
    int drawX = x + kind.x, drawY = y + kind.y;
    const std::optional<CellPos> next = linkOf(cell);
    if (board1.chain.refill && next) {
        const float progress = board1.chain.progress;
        const int toX = tileCornerX(next->row, next->col, offsetX) + kind.x;
        const int toY = tileCornerY(next->row, next->col, offsetY) + kind.y;
        // Progress 0 leaves the item on its own cell and 1 puts it on the next: from 100 to 126 at
        // 0.5 it is drawn at 113. The cast drops the fraction.
        drawX = static_cast<int>(static_cast<float>(drawX) + static_cast<float>(toX - drawX) * progress);
        drawY = static_cast<int>(static_cast<float>(drawY) + static_cast<float>(toY - drawY) * progress);
    }
    drawPicture(picture, screenSurface(), drawX, drawY);
}

// The counterpart of drawCell for board2, sharing the tile and kind pictures. Items here stay on
// their cells, as no refill is looked at.
void GgTutorial::drawMagicCell(const int row, const int col) {
    const BoardCell& cell = board2.at(row, col);
    const int x = tileCornerX(row, col, offsetX), y = tileCornerY(row, col, offsetY);
    if (cell.kind != TileKind::Shield)
        drawPicture(pictures.tiles[cell.flags & 3].get(), screenSurface(), x, y);
    drawMagicCellItem(row, col, x, y);
}

void GgTutorial::drawMagicCellItem(const int row, const int col, const int x, const int y) {
    const BoardCell& cell = board2.at(row, col);
    if (const Image* const picture = kindPicture(pictures, cell))
        drawPicture(picture, screenSurface(), x + pictures.kinds[cell.type].x,
                    y + pictures.kinds[cell.type].y);
}

// Each column in turn with its rows, so a lower item overlaps the tile above it.
void GgTutorial::drawBoardCells(const bool withItems) {
    for (int col = 0; col < BoardSize; ++col)
        for (int row = 0; row < BoardSize; ++row)
            drawCell(row, col, withItems);
}

// A first row of -1 means there is no chain. The layers go from bottom to top: sparkles, borders,
// then arrows, all from one list of cells in chain order.
void GgTutorial::drawChain() {
    Surface* const screen = screenSurface();
    if (!screen || board1.chain.firstRow == -1)
        return;
    const std::vector<CellPos> cells = chainCells(board1);
    drawChainSparkles(*screen, cells);
    if (chainShowsBorders(board1.chain))
        drawChainBorders(*screen, cells);
    drawChainArrows(*screen, cells);
}

// Sparkle frames run along the chain, three frames apart; they light the tiles as the board's do.
void GgTutorial::drawChainSparkles(Surface& screen, const std::vector<CellPos>& cells) {
    // A frame lasts 50 ms, so the 34 frames repeat after 1.7 seconds. The added 2000 keeps the
    // subtraction below from going negative soon after the clock starts.
    int frame = static_cast<int>(timeNowMs() / 50u + 2000u);
    for (const CellPos cell : cells) {
        // The second modulo brings a negative frame back into range: -1 becomes 33.
        const int index = ((frame % SparkleFrames) + SparkleFrames) % SparkleFrames;
        // The list is indexed without a check, so loadBoardPictures must have filled it.
        const Image* const sparkle = pictures.sparkles[static_cast<size_t>(index)].get();
        if (sparkle && sparkle->surface)
            blitAdditive(*sparkle->surface, screen, tileCornerX(cell.row, cell.col, offsetX),
                         tileCornerY(cell.row, cell.col, offsetY) + 1);
        // The next cell shows an earlier frame and reaches this one 150 ms later, which makes the
        // sparkle travel from the chain's start to its end.
        frame -= 3;
    }
}

void GgTutorial::drawChainBorders(Surface& screen, const std::vector<CellPos>& cells) {
    for (const CellPos cell : cells) {
        const int x = tileCornerX(cell.row, cell.col, offsetX), y = tileCornerY(cell.row, cell.col, offsetY);
        // The sides are independent bits, so one cell may get several edges. Opposite edges are
        // parallel and share a picture.
        const uint8_t sides = chainBorderSides(board1, cell.row, cell.col);
        if (sides & BorderLowerLeft)
            drawPicture(pictures.borders[0].get(), &screen, x - 2, y + 25);
        if (sides & BorderUpperRight)
            drawPicture(pictures.borders[0].get(), &screen, x + 24, y - 1);
        if (sides & BorderUpperLeft)
            drawPicture(pictures.borders[1].get(), &screen, x - 2, y - 1);
        if (sides & BorderLowerRight)
            drawPicture(pictures.borders[1].get(), &screen, x + 24, y + 25);
    }
}

// The newest arrow fades in as the chain's progress runs to 1.
void GgTutorial::drawChainArrows(Surface& screen, const std::vector<CellPos>& cells) {
    // Writing the bound as i + 1 keeps an empty list from wrapping below zero; a single cell has
    // no link and draws nothing.
    for (size_t i = 0; i + 1 < cells.size(); ++i) {
        const CellPos from = cells[i], to = cells[i + 1];
        // One column to the right moves a tile 26 pixels left and 26 down; one row further moves
        // it 26 right and 26 down.
        const int e = (from.row - from.col) * 26 + offsetX, d = (from.row + from.col) * 26 + offsetY;
        // The defaults serve a step to a lower column, up and to the right. With no offset, a step
        // from (2,3) to (2,4) gives e = -26 and d = 130, so arrow 2 stands at (356, 204).
        int arrow = 0, x = e + 408, y = d + 48;
        if (to.row == from.row && to.col > from.col) {
            arrow = 2;
            x = e + 382;
            y = d + 74;
        } else if (to.row < from.row) {
            arrow = 3;
            x = e + 382;
        } else if (to.row > from.row) {
            arrow = 1;
            y = d + 74;
        }
        const Image* const picture = pictures.arrows[static_cast<size_t>(arrow)].get();
        // The last link has i + 2 equal to the size: with four cells that is i = 2.
        const bool newest = i + 2 == cells.size() && board1.chain.progress < 1.0f;
        if (newest) {
            drawPictureFaded(picture, &screen, x, y, static_cast<int>(board1.chain.progress * 255.0f));
            // One picture serves every link in its direction, so its alpha is put back to full for
            // the plain draws that follow.
            if (picture && picture->surface)
                picture->surface->setAlpha(255, false);
        } else {
            drawPicture(picture, &screen, x, y);
        }
    }
}
