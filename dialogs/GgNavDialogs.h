// The journey map's dialogs: the six milestone notices in the imp's voice, the song list and the
// free-play set-up. The last two tell the
// journey map that opened them what was chosen.
#pragma once

#include "dialogs/NavDialogListener.h"
#include "ui/GgFrame.h"

#include <array>

class GgCButton;
class GgCCheckBox;

// Every notice closes on its OK (the credits' handler).
class GgFrameNotice : public GgFrame {
  public:
    GgFrameNotice(ScreenHost& host, int rows, int columns, const char* title);

    void onControl(int notification, int controlId) override;
};

class GgFrameNav0 : public GgFrameNotice {
  public:
    explicit GgFrameNav0(ScreenHost& host);
};

class GgFrameNav1 : public GgFrameNotice {
  public:
    explicit GgFrameNav1(ScreenHost& host);
};

// The kingdom saved on a difficulty level (4, 5) or the whole game completed (6).
class GgFrameNav4 : public GgFrameNotice {
  public:
    explicit GgFrameNav4(ScreenHost& host);
};

class GgFrameNav5 : public GgFrameNotice {
  public:
    explicit GgFrameNav5(ScreenHost& host);
};

class GgFrameNav6 : public GgFrameNotice {
  public:
    explicit GgFrameNav6(ScreenHost& host);
};

class GgFrameNav8 : public GgFrameNotice {
  public:
    explicit GgFrameNav8(ScreenHost& host);
};

class GgFrameNavSongs : public GgFrame {
  public:
    static constexpr int SongCount = 7, CloseId = 610;
    GgFrameNavSongs(ScreenHost& host, NavDialogListener& map);

    void onControl(int notification, int controlId) override;

  private:
    NavDialogListener& map;
};

class GgFrameFreePlay : public GgFrame {
  public:
    static constexpr int PlayId = 610, CancelId = 611;
    static constexpr int FirstGoalId = 612, FirstMagicId = 616, SplitId = 620, OrbId = 621;
    GgFrameFreePlay(ScreenHost& host, int stage, int difficulty, NavDialogListener& map);

    void onControl(int notification, int controlId) override;

    int32_t goal() const { return goalTotal; }
    int32_t magic() const { return magicPoints; }

  private:
    // Checks the pressed box of a group of four and unchecks the others.
    void choose(const std::array<GgCCheckBox*, 4>& group, int pressedIndex);
    void drawGroupTexts(const std::array<GgCCheckBox*, 4>& group, const char* heading,
                        const std::array<const char*, 4>& numbers);

    NavDialogListener& map;
    int32_t stage, difficulty;
    int32_t goalTotal = 240, magicPoints = 50;
    std::array<GgCCheckBox*, 4> goalBoxes{}, magicBoxes{};
    GgCCheckBox* splitBox = nullptr;
    GgCCheckBox* orbBox = nullptr;
};
