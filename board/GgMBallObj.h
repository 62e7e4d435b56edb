// The magic-points staff: the points of one player, or of both in a duel, under a cover picture that
// fades over them while they change and while the spell book opens or closes.
#pragma once

#include "board/GgObject.h"
#include "board/WidgetArt.h"

#include <array>
#include <cstdint>
#include <memory>

class GgGame;

enum class StaffState : uint8_t {
    Still = 0,
    FadingIn = 1,
    FadingOut = 2,
    Covering = 3,
    Revealing = 4,
};

class GgMBallObj : public GgObject {
  public:
    explicit GgMBallObj(GgGame& game);

    void update(float timeStep) override;
    void drawScene() override {}
    void drawOverlay() override;
    bool handleEvent(const Event& event) override { return ignoreEvent(event); }

    // A second value below 0 shows one number. Drawn onto the screen at once.
    void setPoints(int32_t first, int32_t second);
    // The current player's points change under the cover, which then lifts to show the new value.
    void addPoints(int32_t points);
    int32_t points() const { return values[currentPlayer & 1]; }
    // For the spell book.
    void startFadeIn(float rate);
    void openStaff();
    void closeStaff();

    DigitRow digits{"data//fonts//mana_font//%d.png", 16};
    std::unique_ptr<Image> cover;
    StaffState state = StaffState::Still;
    float alpha = 0.0f;
    uint8_t twoNumbers = 0;
    std::array<int32_t, 2> values{};
    std::array<int32_t, 2> shown{};
    float fadeInRate = 0.0f;
    int32_t currentPlayer = 0;

  private:
    void drawNumbers(const std::array<int32_t, 2>& numbers) const;
    void takeCoverFromScreen();
    void endFadeIn();

    GgGame& game;
};
