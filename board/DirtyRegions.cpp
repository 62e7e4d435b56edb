/*
 * Turns the cells' Lit and Dirty flags into boxes to present, one diagonal of the board at a time.
 * On each diagonal the span from the first to the last flagged cell is widened by a margin and
 * merged into four consecutive boxes, so neighbouring diagonals share boxes. Dirty flags are
 * cleared along the way, which means a second call sees only what changed since.
 */
#include "board/DirtyRegions.h"

#include "rules/ChainRules.h"

#include <algorithm>

namespace {

constexpr int ScreenRows = 2 * BoardSize - 1;

void mergeInto(Box& region, const Box& box) {
    region.left = std::min(region.left, box.left);
    region.top = std::min(region.top, box.top);
    region.right = std::max(region.right, box.right);
    region.bottom = std::max(region.bottom, box.bottom);
}

bool wanted(const BoardCell& cell) {
    return (cell.flags & (Lit | Dirty)) != 0;
}

} // namespace

// Screen row i holds the cells with row + column = i; along it the tile's x grows with the row.
bool computeDirtyRegions(BoardCells& cells, BoardRegions& regions) {
    // EmptyRegion is inside out (801, 601, -1, -1), so the first box merged into a region replaces
    // it whole.
    regions.fill(EmptyRegion);
    bool again = false;
    for (int i = 0; i < ScreenRows; ++i) {
        const int firstRow = std::max(0, i - (BoardSize - 1)), lastRow = std::min(i, BoardSize - 1);
        int first = firstRow;
        while (first <= lastRow && !wanted(cells[first][i - first]))
            ++first;
        if (first > lastRow)
            continue;
        int last = lastRow;
        // Needs no lower bound: the cell at first is wanted, so the search stops there at the
        // latest.
        while (!wanted(cells[last][i - last]))
            --last;
        for (int r = first; r <= last; ++r) {
            BoardCell& cell = cells[r][i - r];
            const bool litFirst = r == first && (cell.flags & Lit);
            if (cell.flags & Dirty) {
                cell.flags = static_cast<uint8_t>(cell.flags & ~Dirty);
                again = again || !litFirst;
            }
            if (r != first && (cell.flags & Lit))
                again = true;
        }
        const int xa = tileX(first, i - first), xb = tileX(last, i - last), y0 = 40 + 26 * i;
        mergeInto(regions[i], {xa + 2, y0 - 12, xb + 49, y0 + 14});
        mergeInto(regions[i + 1], {xa - 12, y0, xb + 63, y0 + 26});
        mergeInto(regions[i + 2], {xa - 12, y0 + 26, xb + 63, y0 + 52});
        mergeInto(regions[i + 3], {xa + 2, y0 + 52, xb + 49, y0 + 64});
    }
    return again;
}
