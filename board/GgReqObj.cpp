/*
 * Keeps need and have counts for two players and repaints an entry when its count changes.
 * Collecting, the remaining sums and the done tests go through currentPlayer, while percentDone
 * and the drawing address a player's entries directly. addCollected only marks an entry as
 * changed; drawOverlay later clears the mark and repaints the entry over a piece restored from the
 * scene. An entry therefore has to be drawn once with redraw false beforehand, which puts its
 * empty underline into the scene. addCollected keeps have from passing need, and the done tests
 * and sums rely on that.
 */
#include "board/GgReqObj.h"

#include "board/GgMatch.h"
#include "engine/Effects.h"
#include "engine/Window.h"

#include <algorithm>
#include <cstdio>

namespace {

struct ScrollPicture {
    const Image* picture;
    int x, y;
};

struct EntryPlace {
    int x, y;
};

// Two columns of two, and the fifth and sixth entries one under the other.
EntryPlace placeOf(const int index) {
    // The formula puts index 4 at (26, 165) and would put index 5 beside it at (126, 165), so
    // index 5 gets its place by hand.
    if (index == 5)
        return {26, 220};
    return {(index % 2) * 100 + 26, (index / 2) * 55 + 55};
}

bool complete(const Requirement& entry) {
    // Equality is enough because have stops at need; a need of 0 is complete from the start.
    return entry.have == entry.need;
}

} // namespace

GgReqObj::GgReqObj(GgMatch& match) : match(match) {
    underline = std::make_unique<Image>("data\\scroll\\req_underline.png");
    underlineAction = std::make_unique<Image>("data\\scroll\\req_underline_action.png");
    done = std::make_unique<Image>("data\\scroll\\req_done.png");
    tick = std::make_unique<Image>("data\\scroll\\tick.png");
}

int GgReqObj::kindCount() const {
    return std::min<int>(match.board.model.kindCount, RequirementCount);
}

void GgReqObj::setNeed(const int index, const int need) {
    if (index < 0 || index >= RequirementCount)
        return;
    // A bare cast to 16 bits would wrap: 65536 would become 0 and read as done.
    first[index].need = static_cast<uint16_t>(std::clamp(need, 0, 0xffff));
    first[index].have = 0;
}

void GgReqObj::setOpponentNeed(const int index, const int need) {
    if (index < 0 || index >= RequirementCount)
        return;
    second[index].need = static_cast<uint16_t>(std::clamp(need, 0, 0xffff));
    second[index].have = 0;
}

bool GgReqObj::addCollected(const int index, const int count) {
    if (index < 0 || index >= RequirementCount)
        return false;
    Requirement& entry = current()[index];
    // A finished entry, or one with need 0, is turned away before it is marked, so a completion is
    // reported once for each need set.
    if (entry.have >= entry.need)
        return false;
    entry.changed = 1;
    // The sum is an int, so it does not wrap at 16 bits, and the surplus is dropped: 8 of 10 plus
    // 5 ends at 10 and returns true.
    const int have = entry.have + std::max(count, 0);
    if (have < entry.need) {
        entry.have = static_cast<uint16_t>(have);
        return false;
    }
    entry.have = entry.need;
    lastCompleted = static_cast<uint8_t>(index);
    return true;
}

bool GgReqObj::allDone() const {
    // With no kinds at all this compares 0 with 0 and is true.
    return doneCount() == kindCount();
}

int GgReqObj::doneCount() const {
    const auto& entries = current();
    return static_cast<int>(std::count_if(entries.begin(), entries.begin() + kindCount(), complete));
}

int GgReqObj::unfinishedCount() const {
    return kindCount() - doneCount();
}

int GgReqObj::remaining() const {
    int sum = 0;
    for (int i = 0; i < kindCount(); ++i)
        sum += current()[i].need - current()[i].have;
    return sum;
}

int GgReqObj::opponentRemaining() const {
    int sum = 0;
    for (int i = 0; i < kindCount(); ++i)
        sum += other()[i].need - other()[i].have;
    return sum;
}

int GgReqObj::percentDone() const {
    int have = 0, need = 0;
    for (int i = 0; i < kindCount(); ++i) {
        have += first[i].have;
        need += first[i].need;
    }
    // The division truncates, so 2 of 3 gives 66, and 100 appears only when nothing is missing.
    return need == 0 ? 100 : have * 100 / need;
}

bool GgReqObj::isDone(const int index) const {
    if (index < 0 || index >= RequirementCount)
        return false;
    return complete(current()[index]);
}

bool GgReqObj::isOpponentDone(const int index) const {
    if (index < 0 || index >= RequirementCount)
        return false;
    return complete(other()[index]);
}

void GgReqObj::drawEntry(const int index, const bool redraw) {
    if (index < 0 || index >= kindCount())
        return;
    EntryPlace place = placeOf(index);
    if (match.isDuel())
        place.y -= 5;
    drawOne(first[index], index, place.x, place.y, redraw);
}

void GgReqObj::drawOpponentEntry(const int index, const bool redraw) {
    if (index < 0 || index >= kindCount())
        return;
    const EntryPlace place = placeOf(index);
    // The rows are mirrored and the columns are not, so the lower scroll fills from the bottom up:
    // index 0 at 487, index 2 at 432, index 5 at 322.
    drawOne(second[index], index, place.x, 542 - place.y, redraw);
}

// The first drawing puts the empty underline into the scene for good; a redraw starts from the scene.
void GgReqObj::drawOne(const Requirement& entry, const int index, const int x, const int y,
                       const bool redraw) {
    Surface* const screen = screenSurface();
    Surface* const scene = match.scene ? match.scene->surface : nullptr;
    if (redraw) {
        copyArea(scene, screen, x + 3, y + 3, 90, 58);
    } else {
        drawPicture(underline.get(), screen, x + 4, y + 36);
        drawPicture(underline.get(), scene, x + 4, y + 36);
    }
    const bool finished = complete(entry);
    // An entry with need 0 is finished with nothing collected: it gets the tick but no filled
    // underline.
    if (entry.have > 0) {
        if (finished) {
            drawPicture(underlineAction.get(), screen, x + 4, y + 36);
        } else {
            // Need is above have here and so never 0. For 3 of 4 the width is 0.75 * 78 + 5 = 63
            // pixels, and the smallest share still shows 5.
            const float part = static_cast<float>(entry.have) / static_cast<float>(entry.need);
            drawPicturePart(underlineAction.get(), 0, 0, static_cast<int>(part * 78.0f + 5.0f), 25, screen,
                            x + 4, y + 36);
        }
    }
    // The kind's picture as the board's set places it in a tile: the plain one once the halos are built.
    const ComponentImageSet& set = match.imageSet(index);
    const ScrollPicture component = set.plain ? ScrollPicture{set.plain.get(), set.plainX, set.plainY}
                                              : ScrollPicture{set.picture.get(), set.x, set.y};
    if (finished) {
        // The call dereferences both surfaces, so they are tested first.
        if (component.picture && component.picture->surface && screen)
            blitSepiaOverlay(*component.picture->surface, *screen, x + component.x, y + component.y);
        drawPicture(tick.get(), screen, x + 43, y + 9);
        drawPicture(done.get(), screen, x + 23, y + 28);
    } else {
        drawPicture(component.picture, screen, x + component.x, y + component.y);
        digits.draw(entry.need - entry.have, screen, x + 62, y + 13);
    }
    // This is the area a redraw restores; anything drawn outside it would be neither wiped nor
    // pushed.
    match.dirtyRects.push(x + 3, y + 3, 90, 58);
}

void GgReqObj::drawOverlay() {
    for (int i = 0; i < kindCount(); ++i)
        if (first[i].changed) {
            first[i].changed = 0;
            drawEntry(i, true);
        }
    if (!match.isDuel())
        return;
    for (int i = 0; i < kindCount(); ++i)
        if (second[i].changed) {
            second[i].changed = 0;
            drawOpponentEntry(i, true);
        }
}
