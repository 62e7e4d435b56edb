// The spell book under the staff: closed while the level is introduced, opened for play, with Swap on
// its left page and Reshuffle on its right. A hovered page glows; a click, or S or R, casts its spell.
#pragma once

#include "board/GgObject.h"
#include "engine/Image.h"

#include <array>
#include <cstdint>
#include <memory>

class GgGame;

enum class SpellBookState : uint8_t {
    Closed = 1,
    Opening = 2,
    Open = 3,
    Closing = 4,
    WaitingToOpen = 5,
    WaitingToClose = 6,
    ShowingPrices = 7,
};

enum SpellPage : uint8_t {
    NoSpell = 0,
    SwapPage = 1,
    ReshufflePage = 2,
};

// A price or speed label and where it stands.
struct PriceLabel {
    std::unique_ptr<Image> picture;
    int x = 0, y = 0;
};

// The labels the book shows for the profile's spell levels (each 0..3; higher counts as 3): Swap cost,
// Swap speed, Reshuffle cost, Reshuffle speed.
std::array<PriceLabel, 4> loadPriceLabels(int swapCost, int swapSpeed, int reshuffleCost, int reshuffleSpeed);

class GgSBookObj : public GgObject {
  public:
    // In a duel both spells show the top level, whatever the profile's levels.
    GgSBookObj(GgGame& game, bool duel);
    ~GgSBookObj() override;

    void update(float timeStep) override;
    void drawScene() override;
    void drawOverlay() override;
    bool handleEvent(const Event& event) override;

    void open();
    void close();
    // The staff's fade-in has ended: the pages turn.
    void finishAnimation();
    // 0 Swap, 1 Reshuffle: the spell glows and sparkles until the cast ends.
    void markCast(int spell);
    void clearCast();

    std::unique_ptr<Image> bookPicture; // the open or closed book, only while the pages turn
    std::array<std::unique_ptr<Image>, 2> glows;
    std::array<PriceLabel, 4> prices;
    SpellBookState state = SpellBookState::Closed;
    float timer = 0.0f;
    int32_t page = 0;
    std::array<float, 2> glow{};
    std::array<uint8_t, 2> glowDirty{};
    uint8_t hovered = NoSpell;
    uint8_t enabled = 0;
    std::array<uint8_t, 2> castMark{};

  private:
    void updateOpen(float timeStep);
    int castSpellShown() const;
    void raiseGlow(int spell, float timeStep);
    void spawnCastSparkle(int spell);
    void drawOpening();
    void drawClosing();
    void drawPrices();
    void drawPage(int index);
    uint8_t spellAt(int x, int y) const;
    void handleMotion(int x, int y);
    void drawPricesOverGlow(int spell);

    GgGame& game;
    int32_t pageSound = 0, closingSound = 0, hoverSound = 0;
};
