// The launcher's sampler of every dialog control. Prints "control: CODE ID", flushed, for each
// notification; OK closes it.
#include "app/ScreenHost.h"
#include "engine/Font.h"
#include "tools/ggdev/DialogScreen.h"
#include "ui/GgControls.h"

#include <cstdio>
#include <memory>

namespace {

// The constructor lays out the whole dialog, and after that the code here acts only when a control
// reports. Each interactive control is given an id from these constants, and onControl gets an id
// back with the notification code, so the ids must stay distinct. The radio ids must also be
// consecutive, since the group is recognised by its range, 31 to 33.
constexpr int OkId = 1, TextButtonId = 2, PictureButtonId = 3, DisabledButtonId = 4;
constexpr int CheckId = 20, FirstRadioId = 31, RadioCount = 3;
constexpr int VolumeId = 40, NameId = 50;

class GgFrameControls : public GgFrame {
  public:
    explicit GgFrameControls(ScreenHost& host)
        : GgFrame(host, -1, 7, 8, "Controls"),
          trophyPicture(std::make_unique<Image>("data\\frame\\cho_head.bmp", "data\\frame\\cho_head_a.bmp")) {
        playSound(UiSound::Fade);
        drawTextLine(25, LayoutPixelRow, "Name:", 38, FrameFont::Frame);
        addNew<GgCInputBox>(*this, NameId);
        addNew<GgCCheckBox>(50, 130, *this, LayoutLeft, CheckId, true, false);
        drawTextLine(97, LayoutPixelRow, "Check box", 90, FrameFont::Frame);
        const char* const radioLabels[RadioCount] = {"One", "Two", "Three"};
        // The middle box, i = 1, stands at x 170 with its label at 210 and has id 32. Only the
        // first starts checked.
        for (int i = 0; i < RadioCount; ++i) {
            radios[i] =
                addNew<GgCCheckBox>(50 + 120 * i, 180, *this, LayoutLeft, FirstRadioId + i, i == 0, true);
            drawTextLine(147, LayoutPixelRow, radioLabels[i], 90 + 120 * i, FrameFont::Frame);
        }
        drawTextLine(182, LayoutPixelRow, "Volume", 66, FrameFont::Grey);
        // This Image is a temporary that is gone after the statement, so it serves for drawing
        // into the frame once; the trophy's picture is kept as a member instead.
        drawImage(Image("data\\frame\\GUI_slider.bmp", "data\\frame\\GUI_slider_a.bmp"), 66, 246, 0);
        addNew<GgCSliderDot>(nullptr, nullptr, 123, 0, *this, VolumeId);
        addNew<GgCHorizSliderDot>(*this)->visible = true;
        drawTextLine(60, LayoutPixelRow, "The frame font", 330, FrameFont::Frame);
        drawTextLine(80, LayoutPixelRow, "The gold font", 330, FrameFont::Gold);
        drawTextLine(100, LayoutPixelRow, "The grey font", 330, FrameFont::Grey);
        addNew<GgCTrophy>(*this, *trophyPicture, 470, 250);
        addNew<GgCButton>(1, "DISABLED", 8, -68, *this, LayoutLeft | LayoutBottom, DisabledButtonId, false,
                          nullptr)
            ->enabled = false;
        addNew<GgC3SateButton>(0, *this);
        addNew<GgCButton>(2, "PRESS ME", 8, -8, *this, LayoutLeft | LayoutBottom, TextButtonId, false,
                          nullptr);
        addNew<GgCButton>(3, "data\\buttons\\opt.bmp", 0, -8, *this, LayoutCentred | LayoutBottom,
                          PictureButtonId, true, "data\\buttons\\opt_a.bmp");
        addNew<GgCButton>(1, "OK", -8, -8, *this, LayoutRightEdge | LayoutBottom, OkId, false, nullptr);
    }

    void onControl(const int notification, const int controlId) override {
        // Printed before anything is acted on, so the click on OK is reported before the dialog
        // closes.
        std::printf("control: %d %d\n", notification, controlId);
        std::fflush(stdout);
        // A radio group: the pressed box is the one checked.
        if (notification == CheckBoxPressed && controlId >= FirstRadioId &&
            controlId < FirstRadioId + RadioCount) {
            // Only a box that loses its check is marked dirty. With One checked, pressing Three
            // clears 31 and leaves 32 alone; the pressed box is skipped, its own state not being
            // set here.
            for (GgCCheckBox* const radio : radios) {
                if (radio->id != controlId && radio->checked) {
                    radio->checked = false;
                    radio->dirty = 1;
                }
            }
        }
        if (notification == ButtonClicked && controlId == OkId) {
            playSound(UiSound::Fade);
            copyFrameToScreen();
            requestClose();
        }
    }

  private:
    // Held for the dialog's life because the trophy control is handed a reference to it.
    std::unique_ptr<Image> trophyPicture;
    // Plain pointers to controls made by addNew, kept so that onControl can reach the group;
    // nothing here deletes them.
    GgCCheckBox* radios[RadioCount] = {};
};

} // namespace

std::unique_ptr<GgFrame> openControlsDialog(ScreenHost& host, DevDialogValues) {
    return std::make_unique<GgFrameControls>(host);
}
