/*
 * Redraws a score only when its change counter differs from the one last drawn, or when redrawAll
 * asked for it. drawScene marks the area dirty and drawOverlay then draws the text; drawScore
 * clears the request, so the marking has to come first.
 */
#include "board/GgScoreObj.h"

#include "app/CurrentRank.h"
#include "board/GgGame.h"
#include "engine/Window.h"
#include "rules/Profile.h"

namespace {

constexpr int ScoreW = 158, ScoreH = 34;
// Every character of the score font, commas too, is this wide.
constexpr int CharacterW = 15;

} // namespace

GgScoreObj::GgScoreObj(GgGame& game, const GameScores& scores) : game(game), scores(scores) {
    for (int player = 0; player < shownScores(); ++player)
        drawScore(player);
}

GgScoreObj::Place GgScoreObj::placeOf(const int player) const {
    // One score has a place of its own; two are stacked 29 rows apart.
    if (!scores.twoScores)
        return {596, 89, 518};
    return player == 0 ? Place{603, 78, 525} : Place{603, 107, 525};
}

void GgScoreObj::redrawAll() {
    redrawWanted = {true, true};
}

bool GgScoreObj::changedSinceDrawn(const int player) const {
    return redrawWanted[player] || drawnChanges[player] != scores.changes[player];
}

void GgScoreObj::drawScene() {
    for (int player = 0; player < shownScores(); ++player)
        if (changedSinceDrawn(player)) {
            const Place place = placeOf(player);
            game.dirtyRects.push(place.left, place.y, ScoreW, ScoreH);
        }
}

void GgScoreObj::drawOverlay() {
    for (int player = 0; player < shownScores(); ++player)
        if (changedSinceDrawn(player))
            drawScore(player);
}

void GgScoreObj::drawScore(const int player) {
    // Noted as drawn even if the screen or font is absent, so such a score waits for its next
    // change or redrawAll.
    drawnChanges[player] = scores.changes[player];
    redrawWanted[player] = false;
    Surface* const screen = screenSurface();
    if (!screen || !game.scoreFont)
        return;
    const std::string text = formatThousands(scores.values[player]);
    const Place place = placeOf(player);
    const int characters = static_cast<int>(text.size());
    // Centred by character count: "1,234" is 75 wide, so with centre 596 it starts at 596 - 37 =
    // 559.
    game.scoreFont->drawFormatted(*screen, place.centre - characters * CharacterW / 2, place.y, "%s",
                                  text.c_str());
}
