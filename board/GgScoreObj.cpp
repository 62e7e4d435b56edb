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

GgScoreObj::GgScoreObj(GgGame& game, const int32_t firstScore, const int32_t secondScore) : game(game) {
    scores[0] = firstScore;
    twoScores = secondScore != -1;
    if (twoScores)
        scores[1] = secondScore;
    for (int player = 0; player <= twoScores; ++player)
        drawScore(player);
}

GgScoreObj::Place GgScoreObj::placeOf(const int player) const {
    if (!twoScores)
        return {596, 89, 518};
    return player == 0 ? Place{603, 78, 525} : Place{603, 107, 525};
}

void GgScoreObj::add(const int32_t points) {
    scores[currentPlayer & 1] = addToTotal(scores[currentPlayer & 1], points);
    dirty[currentPlayer & 1] = 1;
}

void GgScoreObj::set(const int32_t value) {
    scores[currentPlayer & 1] = value;
    dirty[currentPlayer & 1] = 1;
}

void GgScoreObj::drawScene() {
    for (int player = 0; player <= twoScores; ++player)
        if (dirty[player]) {
            const Place place = placeOf(player);
            game.dirtyRects.push(place.left, place.y, ScoreW, ScoreH);
        }
}

void GgScoreObj::drawOverlay() {
    for (int player = 0; player <= twoScores; ++player)
        if (dirty[player]) {
            drawScore(player);
            dirty[player] = 0;
        }
}

void GgScoreObj::drawScore(const int player) const {
    Surface* const screen = screenSurface();
    if (!screen || !game.scoreFont)
        return;
    const std::string text = formatThousands(scores[player]);
    const Place place = placeOf(player);
    const int characters = static_cast<int>(text.size());
    game.scoreFont->drawFormatted(*screen, place.centre - characters * CharacterW / 2, place.y, "%s",
                                  text.c_str());
}
