/*
 * Passes a level's deal on to the board screen it refers to; the model and the tally are
 * references into that screen, which must outlive this object.
 */
#include "modes/MatchDealTarget.h"

static_assert(MaxLevelKinds == MaxBoardKinds);

void MatchDealTarget::addComponentKind(const std::string& stem, const std::string& alphaStem,
                                       const int32_t count) {
    // An empty alpha stem is passed as a null pointer, not as an empty string.
    match.addComponentKind(stem.c_str(), alphaStem.empty() ? nullptr : alphaStem.c_str(), count);
}

void MatchDealTarget::setComponentIds(const std::array<int8_t, MaxLevelKinds>& ids) {
    match.componentIds = ids;
}

void MatchDealTarget::setLayoutLine(const int column, const LayoutLine& cells) {
    match.setLayoutLine(column, cells);
}

void MatchDealTarget::buildGlowImages() {
    match.buildGlowImages();
}

void MatchDealTarget::setLevelFeatures(const uint32_t features) {
    match.setLevelFeatures(features);
}

BoardModel& MatchDealTarget::dealtBoard() {
    return match.board.model;
}

MatchTally& MatchDealTarget::dealtTally() {
    return match.board.tally;
}
