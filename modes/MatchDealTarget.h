// The level deal laid onto a board screen: its kinds, layout, features and cells are the screen's own.
#pragma once

#include "board/GgMatch.h"
#include "rules/LevelDeal.h"

class MatchDealTarget : public LevelDealTarget {
  public:
    explicit MatchDealTarget(GgMatch& match) : match(match) {}

    void addComponentKind(const std::string& stem, const std::string& alphaStem, int32_t count) override;
    void setComponentIds(const std::array<int8_t, MaxLevelKinds>& ids) override;
    void setLayoutLine(int column, const LayoutLine& cells) override;
    void buildGlowImages() override;
    void setLevelFeatures(uint32_t features) override;
    BoardModel& dealtBoard() override;
    MatchTally& dealtTally() override;

  private:
    GgMatch& match;
};
