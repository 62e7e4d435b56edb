// The duel's dialogs outside the in-game menu: the Guardian's offer and its result, the welcome of the
// first duel, the two-mice information and the duel statistics.
#pragma once

#include "ui/GgFrame.h"

#include <cstdint>

class GgCCheckBox;

// The Guardian's offer as answered: the story level that opens the offer owns this and reads it when
// the offer closes.
struct GuardianOffer {
    uint8_t guardianDuelAccepted = 0; // 1: duel the Guardian
    uint8_t guardianBigStake = 0;     // 1: for 200 Magic Points, 0: for 50
};

class GgFrameManaDuel : public GgFrame {
  public:
    static constexpr int SmallStakeId = 111, BigStakeId = 222, DeclineId = 1188, AcceptId = 1199;
    static constexpr const char* Title = "The Guardian proposes a challenge.";
    // Clears the earlier answer: an offer closed any other way than by the duel button is a decline.
    GgFrameManaDuel(ScreenHost& host, GuardianOffer& answer);

    void onControl(int notification, int controlId) override;

    int32_t stakePoints() const { return stake; }

  private:
    void chooseStake(bool big);

    GuardianOffer& answer;
    int32_t stake = 50;
    GgCCheckBox* smallBox = nullptr;
    GgCCheckBox* bigBox = nullptr;
};

// However it closes, the duel screen under it leaves.
class GgFrameDuelEnd : public GgFrame {
  public:
    static constexpr int OkId = 0;
    // A win adds the points to the current profile's Magic Points at once.
    GgFrameDuelEnd(ScreenHost& host, bool won, int32_t points);

    bool handleEvent(const Event& event) override;
    void onControl(int notification, int controlId) override;
};

// Whoever opens it marks the profile's welcome as shown.
class GgFameDuelIntro : public GgFrame {
  public:
    static constexpr int OkId = 3445;
    explicit GgFameDuelIntro(ScreenHost& host);

    void onControl(int notification, int controlId) override;
};

class GgFramePairPaws : public GgFrame {
  public:
    static constexpr int OkId = 0;
    explicit GgFramePairPaws(ScreenHost& host);

    void onControl(int notification, int controlId) override;
};

// The current profile's duel statistics (none: all 0).
class GgFrameDuelStats : public GgFrame {
  public:
    static constexpr int OkId = 22;
    explicit GgFrameDuelStats(ScreenHost& host);

    void onControl(int notification, int controlId) override;

  private:
    void drawStats();
};
