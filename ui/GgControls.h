// The widgets dialogs are built from: buttons of caps and tiles with an outlined caption or a picture,
// the three-state button, check and radio boxes, the volume dot and the list's scroll thumb, the name
// entry box and the trophy picture that fades in.
#pragma once

#include "ui/GgControl.h"

#include <memory>
#include <string>

struct Font;

class GgCButton : public GgControl {
  public:
    // A caption picture is loaded from the caption path (with its mask when given); otherwise the caption
    // is text.
    GgCButton(int tiles, const char* caption, int dx, int dy, GgFrame& frame, uint8_t layoutFlags, int id,
              bool pictureCaption, const char* maskPath);

    void draw(Surface& target) override;
    bool handleEvent(const Event& event) override;

    bool enabled = true;

  protected:
    // Just before the dialog hears of the click.
    virtual void onClicked() {}
    bool pressed() const { return visualState == 1; }

    std::unique_ptr<Image> normal, disabled, pressedLook, background;
};

// The chain-highlights choice: each click moves OFF, ON, STRONG and round again.
class GgC3SateButton : public GgCButton {
  public:
    static constexpr int Id = 1112;
    GgC3SateButton(int initialState, GgFrame& frame);

    void draw(Surface& target) override;
    // 0 OFF, 1 ON, 2 STRONG: what the dialog stores when it applies.
    int state() const { return choice; }

  private:
    void onClicked() override;
    void drawCaption(Surface& target, int tx, int ty) const;

    int choice;
    std::unique_ptr<Font> outlineFont;
};

class GgCCheckBox : public GgControl {
  public:
    GgCCheckBox(int dx, int dy, GgFrame& frame, uint8_t layoutFlags, int id, bool checked, bool radio);

    void draw(Surface& target) override;
    bool handleEvent(const Event& event) override;

    // What the dialog reads when it applies.
    bool checked;
    bool radio;

  private:
    Image tick, empty;
    std::unique_ptr<Image> background;
};

// A dot dragged along a track: the volume dots along x and the profile list's thumb along y.
class GgCSliderDot : public GgControl {
  public:
    static constexpr int RangeStart = 88, RangeEnd = 243;
    // The given pictures are drawn over the dot's own; null adds nothing.
    GgCSliderDot(const Image* dot, const Image* pressedDot, int dx, int dy, GgFrame& frame, int id);

    void draw(Surface& target) override;
    bool handleEvent(const Event& event) override;

  private:
    Image dot, pressedDot;
    std::unique_ptr<Image> track;
};

class GgCHorizSliderDot : public GgControl {
  public:
    static constexpr int Id = 18;
    // The thumb's travel below the frame's top.
    static constexpr int RangeStart = 215, RangeEnd = 397;
    explicit GgCHorizSliderDot(GgFrame& frame);

    void draw(Surface& target) override;
    bool handleEvent(const Event& event) override;

    bool visible = false;

  private:
    Image dot, pressedDot;
    std::unique_ptr<Image> track;
    int trackX, trackY;
};

// One line of letters, digits and spaces, at most 14, with a blinking caret.
class GgCInputBox : public GgControl {
  public:
    static constexpr int MaxLength = 14;
    static constexpr int BoxW = 240, BoxH = 20;
    GgCInputBox(GgFrame& frame, int id);

    void draw(Surface& target) override;
    void update(float timeStep) override;
    bool handleEvent(const Event& event) override;

    // Cut to the box's maximum.
    void setText(const char* text);
    void copyText(int32_t& length, std::string& out) const;
    int caretOffset() const { return caret; }

  private:
    void type(char character);
    void erase();

    std::string text;
    int caret = 0;
    bool caretVisible = true;
    float blinkTimer = 0.0f;
    std::unique_ptr<Image> box;
};

// The trophy dialog's picture, fading in over one second with the done sound.
class GgCTrophy : public GgControl {
  public:
    static constexpr int Id = 120956;
    // The picture stays its giver's.
    GgCTrophy(GgFrame& frame, Image& picture, int x, int y);
    ~GgCTrophy() override;

    void draw(Surface& target) override;
    void update(float timeStep) override;

    float alpha() const { return fade; }

  private:
    Image& picture;
    std::unique_ptr<Image> background;
    int32_t doneSound = 0;
    bool soundPlayed = false;
    bool finalDrawPending = false;
    bool finalDrawDone = false;
    float fade = 0.0f;
};
