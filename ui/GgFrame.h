// The base of every modal dialog: a box centred on the screen, sized in columns of 64 and rows of 55
// pixels, painted once onto its own copy of the darkened screen, faded in and out, holding controls and
// at most one child dialog. A screen keeps its open dialog as its modal frame; the App routes events to
// it and the screen's update advances it and deletes it once it has finished.
#pragma once

#include "app/ModalFrame.h"
#include "engine/Events.h"
#include "engine/Image.h"
#include "engine/Surface.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class AppState;
class ScreenHost;
class GgControl;
struct Display;
struct Font;
struct Sprite;

enum FrameState : uint8_t {
    FrameOpening = 1,
    FrameClosing = 2,
    FrameOpen = 3,
    FrameFinished = 4,
    FrameClosedPending = 5,
    FrameOpenedPending = 6,
};

// Layout flags of text lines, pictures and controls inside a frame.
enum FrameLayout : uint8_t {
    LayoutCentred = 1,
    LayoutRight = 2, // text lines only; for pictures and controls it is the middle row
    LayoutMiddle = 2,
    LayoutTop = 4,
    LayoutBottom = 8,
    LayoutPixelRow = 8, // text lines: the row is a pixel offset
    LayoutLeft = 0x10,
    LayoutRightEdge = 0x20,
};

// The interface sounds of the host's sound bank.
enum class UiSound : uint8_t { Click, Fade, Tick, Error };

enum class FrameFont : uint8_t {
    Frame = 0,
    Gold = 1,
    Grey = 2,
};

struct Point;

// Where a frame's layout flags put an item along x, from the frame's origin: with no flag, centred, at
// the left margin, and against the right edge (plus the frame's width less the item's).
struct LayoutOffsets {
    int plain, centred, left, rightEdge;
};

class GgFrame : public ModalFrame {
  public:
    static constexpr int ColumnWidth = 64, RowHeight = 55;
    static constexpr float OpenSeconds = 0.25f, ChildCloseSeconds = 0.25f;

    GgFrame(int32_t tint, int rows, int columns, Display* display, const Font* font, const char* title,
            const Sprite* cursor);
    // The usual form of a dialog: the host's display, UI font and current cursor.
    GgFrame(ScreenHost& host, int32_t tint, int rows, int columns, const char* title);
    // An untitled box of no rows or columns, for frames that draw nothing of their own.
    GgFrame();
    ~GgFrame() override;
    GgFrame(const GgFrame&) = delete;
    GgFrame& operator=(const GgFrame&) = delete;

    // False asks the owner to close the frame.
    [[nodiscard]] bool handleEvent(const Event& event) override;
    virtual void onControl(int notification, int controlId);
    virtual void present();
    void update(float timeStep) override;
    void draw(Surface* target) override;
    // Writes this present's one extra rectangle at place; the base leaves it empty.
    virtual void addDirtyRect(Rect* place);
    // Every key and button counts as released, as for a screen (AppState::cancelInput): pressed
    // looks and drags end in the child and the controls, and no later release acts on them.
    void cancelInput() override;

    // Only from FrameOpen: starts the opening or closing fade.
    void startTransition(float seconds, bool opening) override;
    void attachListener(AppState* screen);
    // Takes the control; the list runs from the last added to the first.
    void addControl(std::unique_ptr<GgControl> control);
    // Builds a control and adds it; the frame owns it, the caller may keep the pointer.
    template <typename Control, typename... Arguments>
    Control* addNew(Arguments&&... arguments) {
        auto control = std::make_unique<Control>(std::forward<Arguments>(arguments)...);
        Control* const kept = control.get();
        addControl(std::move(control));
        return kept;
    }
    GgControl* findControl(int id) const;
    // True while an unfinished child took the event.
    bool passEventToChild(const Event& event);
    // True while a child is active; a finished child is deleted here.
    bool updateChild(float timeStep);
    void openChild(std::unique_ptr<GgFrame> child);
    void drawTextLine(int row, uint8_t flags, const char* text, int dx, FrameFont kind);
    void drawImage(const Image& image, int dx, int dy, uint8_t flags);
    // The top-left corner of an item of that size placed by the layout flags.
    Point placeInBox(uint8_t flags, const LayoutOffsets& offsets, int itemW, int itemH) const;
    // Re-tiles the content area with the background texture.
    void clearInterior();
    void presentWithCursor();
    // Answered when the event being handled is done with, or else at the next one: the frame answers
    // false and its owner fades it out.
    void requestClose() { closeRequest = 1; }
    void copyFrameToScreen();
    void playSound(UiSound sound) const;

    bool isFinished() const override { return state == FrameFinished; }
    bool isFading() const { return state == FrameOpening || state == FrameClosing; }
    FrameState frameState() const { return state; }
    const GgFrame* childFrame() const { return child.get(); }
    const char* frameTitle() const override { return title; }
    const Font* frameFont() const { return font; }
    const Font* fontOf(FrameFont kind) const;
    Surface* frameSurface() const { return frame ? frame->surface : nullptr; }
    float fadeAlpha() const { return alpha; }
    int originX() const { return x; }
    int originY() const { return y; }
    int width() const { return w; }
    int height() const { return h; }
    int columnCount() const { return columns; }

    // The shared recoloured fonts of every frame; null while no frame exists or without a UI font.
    static const Font* greyFont();
    static const Font* goldFont();

    // Null for frames made without a host, which play no sounds.
    ScreenHost* host = nullptr;

  protected:
    enum class Routed : uint8_t {
        Taken, // a control kept the event from the rest
        Close, // a close request was pending: the frame answers false
        Free,  // the frame may act on the event itself
    };
    // The pointer follows motion, the controls see the event, then a pending close request is answered.
    Routed routeToControls(const Event& event);
    // Whether Esc may close the frame now.
    virtual bool closesOnEscape() const { return true; }
    void paintDecorations();
    void render(Surface* target);
    void drawControls(Surface& target);

    const char* title;
    uint8_t firstUpdateSkipped = 0;
    uint8_t firstDrawSkipped = 0;
    int32_t tint;
    int32_t lastX, lastY;
    FrameState state = FrameOpen;
    float transitionDuration = 0.0f;
    float transitionElapsed = 0.0f;
    float alpha = 1.0f;
    std::unique_ptr<GgFrame> child;
    uint8_t closeRequest = 0;
    Display* display;
    const Font* font;
    std::unique_ptr<Image> frame;
    std::unique_ptr<Image> background;
    const Sprite* cursor;
    std::unique_ptr<Image> cursorSaveUnder;
    AppState* listener = nullptr;
    // In list order: the last added first.
    std::vector<std::unique_ptr<GgControl>> controls;
    int32_t x = 0, y = 0;
    int32_t columns, rows, w = 0, h = 0;

  private:
    // What the present hands on; kept between presents so it is allocated once.
    std::vector<Rect> presentList;
};

// The screen's open dialog as the frame it is (every modal frame is one), or null while none is open.
GgFrame* shownFrame(const AppState& screen);

// The frame corners, sides and button pieces every dialog shares: loaded while this stands, once for the
// program (the entry holds it around the App).
class FrameDecorations {
  public:
    FrameDecorations();
    ~FrameDecorations();
    FrameDecorations(const FrameDecorations&) = delete;
    FrameDecorations& operator=(const FrameDecorations&) = delete;
};

// Button pieces, for the controls that build buttons.
enum class ButtonPiece : uint8_t { Left, Tile, Right };
Surface* buttonPiece(ButtonPiece piece);
// The frame's corner and side pictures by their number 0..3; null before loading.
Surface* frameCorner(int index);
Surface* frameSide(int index);

// A frame box exactly as a frame with that origin, columns and rows paints it. Layers: 0 everything, 1
// the background alone, 2 the border and the title alone.
void drawFrameBox(Surface& target, int columns, int rows, int x, int y, const Font* font, const char* title,
                  int32_t tint, int layers);
// Left cap, n tiles and right cap, the text centred on the whole width; an outline font rings the text.
void drawButtonGraphic(Surface& target, int x, int y, int tiles, const char* text, const Font* font,
                       const Font* outlineFont);
// A greyed two-tile button reading "N/A".
void drawUnavailableButton(Surface& target, int x, int y, const Font* font);
