// The scrolling list of the profiles dialog: eight rows of name, difficulty, progress and score, the
// selection drawn in gold on a dark bar, two arrows and the frame's thumb to scroll.
#pragma once

#include "ui/GgControl.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

struct Font;
class GgCHorizSliderDot;

class GgCProfileListBox : public GgControl {
  public:
    static constexpr int Id = 19;
    static constexpr int VisibleSlots = 8;
    // The rows start with the profile array; their texts come from setRowTexts.
    explicit GgCProfileListBox(GgFrame& frame);
    ~GgCProfileListBox() override;

    void draw(Surface& target) override;
    bool handleEvent(const Event& event) override;
    void cancelInput() override;

    void setRowTexts(int row, const char* name, const std::string& score);
    // Shows the current profile selected, scrolled into view.
    void selectCurrentProfile();
    void appendRow(const char* name, const std::string& score);
    void deleteCurrentRow();
    void renameCurrentRow(const char* name);
    // The thumb was dragged: the list scrolls to the row its place stands for.
    void onThumbDragged();
    // The thumb to the place the first visible row stands for.
    void thumbPosition();
    void updateThumbVisibility();

    int rowCount() const { return static_cast<int>(rows.size()); }
    int selectedRow() const { return selected; }
    int firstVisibleRow() const { return firstVisible; }
    // The slot 0..7 that shows the selection; outside that range it is out of view.
    int highlightSlot() const { return selected - firstVisible; }
    bool hasSelection() const { return selected >= 0 && selected < rowCount(); }
    bool selectionInView() const { return highlightSlot() >= 0 && highlightSlot() < VisibleSlots; }
    const std::string& rowName(int row) const { return rows[static_cast<size_t>(row)].name; }
    const std::string& rowScore(int row) const { return rows[static_cast<size_t>(row)].score; }

  private:
    struct Row {
        std::string name, score;
    };
    enum Look : size_t { Normal, Pressed, Unavailable };

    int lastFirstVisible() const;
    void scrollTo(int first);
    void stepDown();
    void stepUp();
    bool pressArrows();
    void pressRow();
    void announce(bool tick);
    GgCHorizSliderDot* thumb();
    void paintPanel();
    void makeArrowLooks(std::array<std::unique_ptr<Image>, 3>& looks, int top, const char* normal,
                        const char* pressed, const char* pressedMask, const char* unavailable);
    void drawRowTexts(Surface& target, int slot) const;

    std::vector<Row> rows;
    int firstVisible = 0;
    int selected = 0;
    bool upPressed = false, downPressed = false;
    std::unique_ptr<Font> detailFont;
    GgCHorizSliderDot* thumbControl = nullptr;
    std::unique_ptr<Image> topCornerBack, bottomCornerBack;
    std::array<std::unique_ptr<Image>, VisibleSlots> plainRows, highlightRows;
    std::array<std::unique_ptr<Image>, 3> upLooks, downLooks;
    Image topCorner, bottomCorner;
};
