// The requirement scroll: the components a level asks for with the count still missing, for one
// player, or in a duel for both (the second player's entries on the lower scroll).
#pragma once

#include "board/GgObject.h"
#include "board/WidgetArt.h"

#include <array>
#include <cstdint>
#include <memory>

class GgMatch;

struct Requirement {
    uint16_t need = 0;
    uint16_t have = 0;
    uint8_t changed = 0;
    uint8_t spare = 0;
};

constexpr int RequirementCount = 6;

class GgReqObj : public GgObject {
  public:
    explicit GgReqObj(GgMatch& match);

    void update(float timeStep) override { (void)timeStep; }
    void drawScene() override {}
    void drawOverlay() override;
    bool handleEvent(const Event& event) override { return ignoreEvent(event); }

    // Sets the need and clears the have of an entry of the first or second player.
    void setNeed(int index, int need);
    void setOpponentNeed(int index, int need);
    // On the current player's entry: true when this count completed it.
    bool addCollected(int index, int count);

    // Over the current player's entries below the kind count.
    bool allDone() const;
    int doneCount() const;
    int remaining() const;
    int opponentRemaining() const;
    int unfinishedCount() const;
    // The first player's progress, whoever is current: 100 when nothing is asked.
    int percentDone() const;
    int fifthCollected() const { return first[4].have; }

    // Whether the current player's, or the other player's, entry is done; false outside the scroll.
    bool isDone(int index) const;
    bool isOpponentDone(int index) const;

    void drawEntry(int index, bool redraw);
    void drawOpponentEntry(int index, bool redraw);

    std::array<Requirement, RequirementCount> first{};
    std::array<Requirement, RequirementCount> second{};
    std::unique_ptr<Image> underline, underlineAction, done, tick;
    DigitRow digits{"data//fonts//req_font//%d.png", 14};
    int32_t currentPlayer = 0;
    uint8_t lastCompleted = 255;

  private:
    int kindCount() const;
    std::array<Requirement, RequirementCount>& current() { return currentPlayer == 0 ? first : second; }
    const std::array<Requirement, RequirementCount>& current() const {
        return currentPlayer == 0 ? first : second;
    }
    const std::array<Requirement, RequirementCount>& other() const {
        return currentPlayer == 0 ? second : first;
    }
    void drawOne(const Requirement& entry, int index, int x, int y, bool redraw);

    GgMatch& match;
};
