// The settings dialogs and the trophy notice: the options (volumes, full screen, chain highlights, the
// imp's muting), the newly earned trophy on its shelf, and the imp's question whether to be quiet.
#pragma once

#include "app/PendingNotice.h"
#include "rules/Profile.h"
#include "ui/GgFrame.h"

#include <array>
#include <memory>

class GgC3SateButton;
class GgCCheckBox;

class GgFrameOptions : public GgFrame {
  public:
    static constexpr int ApplyId = 2, FullScreenId = 1, MusicDotId = 3, SoundDotId = 4, MuteId = 92374;
    explicit GgFrameOptions(ScreenHost& host);
    ~GgFrameOptions() override;

    bool handleEvent(const Event& event) override;
    void onControl(int notification, int controlId) override;

  private:
    // Mute choice, display switch and saving; the volumes and highlights already took effect.
    void apply();
    int volumeAtDot(int controlId) const;

    std::unique_ptr<Image> track, dot, pressedDot;
    GgCCheckBox* fullScreenBox = nullptr;
    GgCCheckBox* muteBox = nullptr;
    int32_t sampleSound = 0;
    int32_t musicDotX = 0, soundDotX = 0;
};

// Where a volume's dot sits along its track, and the volume a dot there stands for.
int volumeDotOffset(int volume);
int volumeFromDot(int dotOffset);

struct TrophyRow {
    int32_t id = 0;
    const char* name = nullptr;
    const char* line1 = nullptr;
    const char* line2 = nullptr;
    std::unique_ptr<Image> picture;
    // The picture's box on the study's shelf.
    int32_t sx = 0, sy = 0, w = 0, h = 0;
};
// One row for each trophy a profile can hold.
constexpr int TrophyRowCount = TrophyCount;
// Row 0..9 of the trophy table, its picture loaded; an index outside answers an empty row.
TrophyRow makeTrophyRow(int row);

class GgFrameTrophy : public GgFrame {
  public:
    static constexpr int OkId = 909;
    // Marks the trophy owned at once; the row must be 0..9.
    GgFrameTrophy(ScreenHost& host, int trophyRow);

    void onControl(int notification, int controlId) override;

    // The picture's place inside the dialog: the shelf's box moved onto the dialog's shelf.
    static int placeX(const TrophyRow& row) { return row.sx - 175; }
    static int placeY(const TrophyRow& row) { return row.sy + 155; }

  private:
    void drawShelf();

    std::array<TrophyRow, TrophyRowCount> rows;
};

class GgFrameMute : public GgFrame {
  public:
    static constexpr int NoId = 12985, YesId = 12986;
    explicit GgFrameMute(ScreenHost& host);

    void onControl(int notification, int controlId) override;
};

// The dialog of a notice: a trophy's, or null while its kind has none or it names no trophy row.
std::unique_ptr<ModalFrame> createNoticeFrame(ScreenHost& host, const PendingNotice& notice);
