/*
 * Checks how a modal frame sizes and centres itself, fades in and out, answers Esc, reports to a
 * listener, waits for its child and puts pixels on the window. The tests either open a frame
 * through the kit and drive it with events and timed passes, or build one directly to measure it.
 * The order of steps carries the meaning: apart from the test of Esc during opening, a frame is
 * settled before it is asked to close, and the request takes effect on a later event. The pixel
 * tests lay down known colours first, so that what is found afterwards tells what was drawn or
 * copied.
 */
#include "DialogTestKit.h"

#include "app/Cursors.h"
#include "dialogs/GgProfileDialogs.h"
#include "engine/Sprite.h"
#include "ui/GgControls.h"

#include <cstring>

using namespace dialogtest;

namespace {

class Frames : public DialogTest {};

struct GeometryCase {
    int columns, rows;
    const char* title;
    int expectedColumns, x, y, w, h;
};

TEST_F(Frames, BoxIsCentredAndOnlyATitleWiderThanOneMoreColumnWidensIt) {
    const std::unique_ptr<Font> font = measuringFont();
    ASSERT_NE(font, nullptr);
    // The title cases below rest on this: one "!" is 64 pixels, exactly a column's width.
    ASSERT_EQ(font->textWidth("!!!!"), 256);
    // The box is centred on 800 x 600 with halves rounded down. For 4 columns the width is 4 x 64
    // + 119 = 375, the left edge 400 - 187 = 213, and the origin 213 - 26 = 187.
    const GeometryCase cases[] = {
        // w = columns x 64 + 119, h = rows x 55 + 138; the origin is 26 and 41 above the box's corner.
        {8, 7, "", 8, 59, -2, 631, 523},
        {4, 3, "", 4, 187, 108, 375, 303},
        {3, 1, "", 3, 219, 163, 311, 193},
        {3, 1, "!!!!", 3, 219, 163, 311, 193},      // exactly (3 + 1) x 64
        {3, 1, "!!!!\"", 5, 155, 163, 439, 193},    // 257 pixels: 257 / 64 + 1 columns
        {1, 0, "!!!!!!!!!", 10, -5, 190, 759, 138}, // 576 pixels
    };
    for (const GeometryCase& c : cases) {
        // The constructor takes rows before columns, the reverse of the table's order.
        const GgFrame frame(-1, c.rows, c.columns, &display, font.get(), c.title, nullptr);
        EXPECT_EQ(frame.columnCount(), c.expectedColumns) << c.title;
        EXPECT_EQ(frame.originX(), c.x) << c.title;
        EXPECT_EQ(frame.originY(), c.y) << c.title;
        EXPECT_EQ(frame.width(), c.w) << c.title;
        EXPECT_EQ(frame.height(), c.h) << c.title;
    }
}

TEST_F(Frames, FadeInSkipsTheFirstUpdateCountsTheNextAsZeroAndALongStepEndsIt) {
    struct Step {
        float seconds;
        FrameState state;
        float alpha;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"quarter second",
         {{0.1f, FrameOpening, 1.0f}, // skipped: the frame was built in this pass
          {0.1f, FrameOpening, 0.0f}, // the first counted step starts from nothing
          {0.1f, FrameOpening, 0.4f},
          {0.1f, FrameOpening, 0.8f},
          {0.1f, FrameOpenedPending, 1.0f}}},
        {"one long step",
         {{0.0f, FrameOpening, 1.0f}, {0.0f, FrameOpening, 0.0f}, {5.0f, FrameOpenedPending, 1.0f}}},
    };
    for (const Case& c : cases) {
        // A fresh frame for each case, because the skipped first update happens once in a frame's
        // life.
        GgFrame* const frame = open<RecordingFrame>(1, 3);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            frame->update(c.steps[i].seconds);
            EXPECT_EQ(frame->frameState(), c.steps[i].state) << c.name << " step " << i;
            EXPECT_NEAR(frame->fadeAlpha(), c.steps[i].alpha, 1e-4f) << c.name << " step " << i;
        }
        frame->draw(screenSurface()); // the first draw is skipped
        EXPECT_EQ(frame->frameState(), FrameOpenedPending) << c.name;
        // Updates alone leave the frame at FrameOpenedPending; it takes this second draw to make
        // it FrameOpen.
        frame->draw(screenSurface());
        EXPECT_EQ(frame->frameState(), FrameOpen) << c.name;
    }
}

TEST_F(Frames, EscWhileOpeningDoesNothingAndWhenOpenClosesOnTheNextEvent) {
    GgFrame* const frame = open<RecordingFrame>(1, 3);
    key(EscapeKey);
    // A close request is acted on at the following event, so this move would reveal an Esc that
    // had been kept for later instead of dropped.
    moveTo(10, 10);
    EXPECT_EQ(frame->frameState(), FrameOpening);
    settle(*frame);

    key(EscapeKey);
    EXPECT_EQ(frame->frameState(), FrameOpen) << "the request waits for the next event";
    moveTo(12, 10);
    EXPECT_EQ(frame->frameState(), FrameClosing) << "the App starts the closing fade";
    pass(0.3f);
    EXPECT_NE(host->modalFrame, nullptr) << "half a second of fade";
    closeOut();
}

TEST_F(Frames, ListeningScreenHearsOfTheOpeningAndOfTheCloseWithTheTitle) {
    GgFrame* const frame = open<RecordingFrame>(1, 3);
    frame->attachListener(host);
    // Attaching the listener to a frame that is still opening reports the opening at once, before
    // any pass has run.
    EXPECT_EQ(host->framesOpened, 1);
    settle(*frame);
    key(EscapeKey);
    moveTo(3, 3);
    // The close request has been taken up by now, but the listener is told of the close after the
    // fade, not at its start.
    EXPECT_TRUE(host->framesClosed.empty());
    closeOut();
    EXPECT_EQ(host->framesClosed, std::vector<std::string>{"Recording"});
}

TEST_F(Frames, ChildHoldsItsParentUntilItHasFadedOutAndBeenDeleted) {
    auto* const parent = open<RecordingFrame>(3, 6);
    auto* const box = parent->addNew<GgCCheckBox>(0, 0, *parent, LayoutLeft, 5, false, false);
    settle(*parent);
    parent->openChild(std::make_unique<RecordingFrame>(app, 1, 3));
    // The parent owns the child, so this pointer must not be used once childFrame() has become
    // null.
    const GgFrame* const child = parent->childFrame();
    ASSERT_NE(child, nullptr);
    settle(*child);

    clickOn(*box);
    EXPECT_TRUE(parent->log.empty()) << "the parent's controls hear nothing while the child is open";
    EXPECT_FALSE(box->checked);

    key(EscapeKey);
    moveTo(1, 1); // the child answers its close request
    EXPECT_EQ(child->frameState(), FrameClosing);
    pass(0.1f);
    pass(0.1f);
    EXPECT_NE(parent->childFrame(), nullptr) << "still fading out";
    // The count bounds the wait, so a child that never goes away fails the check below instead of
    // hanging the test.
    for (int i = 0; i < 10 && parent->childFrame(); ++i)
        pass(0.1f);
    EXPECT_EQ(parent->childFrame(), nullptr);
    EXPECT_EQ(parent->frameState(), FrameOpen);

    clickOn(*box);
    EXPECT_TRUE(box->checked) << "the parent's controls work again";
    EXPECT_FALSE(parent->log.empty());
}

// The cursor: a solid block, so the window shows where it was drawn.
constexpr uint32_t CursorColour = 0x00e0c020;
// Stands for a pixel copied to the window without having been redrawn; the test relies on the
// dialog itself not using this colour.
constexpr uint32_t Sentinel = 0x00ff00ff;

TEST_F(Frames, IdleDialogPresentsOnlyTheCursorAndTheEntryBox) {
    app.settings().profiles.clear();
    auto* const dialog = open<GgFrameNewProfiles>(nullptr);
    settle(*dialog);
    moveTo(300, 300);
    // Two passes let redraws left over from opening and from the pointer's move finish before the
    // sentinel is laid down.
    pass();
    pass();
    // Anything presented from now on shows the sentinel, except what is drawn over it.
    screenSurface()->fillRect(nullptr, Sentinel);
    pass();
    const GgControl* const box = dialog->findControl(7);
    ASSERT_NE(box, nullptr);
    int presentedInBox = 0, presentedAtCursor = 0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            if (shown(x, y) != Sentinel)
                continue;
            const bool inBox = x >= box->dirtyX && x < box->dirtyX + box->dirtyW && y >= box->dirtyY &&
                               y < box->dirtyY + box->dirtyH;
            // The cursor's box starts 3 rows above the pointer, hence 297 for a pointer at 300.
            const bool atCursor =
                x >= 300 && x < 300 + Cursors::Width && y >= 297 && y < 300 + Cursors::Height;
            // Stops at the first stray pixel, so a dialog that presents the whole window gives one
            // message, not thousands.
            ASSERT_TRUE(inBox || atCursor) << x << "," << y;
            presentedInBox += inBox;
            presentedAtCursor += atCursor;
        }
    }
    EXPECT_GT(presentedAtCursor, 0);
    EXPECT_EQ(presentedInBox, 0) << "the box redraws itself over the sentinel, and that is presented";
    EXPECT_NE(shown(box->x + 120, box->y + 10), Sentinel);
}

TEST_F(Frames, CursorMovingDownLeavesNoRowsOfItselfAbove) {
    Image block(Cursors::Width, Cursors::Height, false);
    block.surface->fillRect(nullptr, CursorColour);
    const Sprite cursor(1, block, Cursors::Width, Cursors::Height);
    mousePosition = {200, 100};
    host->modalFrame = std::make_unique<GgFrame>(-1, 1, 3, &display, nullptr, "", &cursor);
    GgFrame& frame = *shownFrame(*host);
    settle(frame);
    pass();
    EXPECT_EQ(shown(210, 98), CursorColour) << "drawn from 3 rows above the pointer";

    // The steps are 1, 2, 7 and 50 rows, so the old and new positions are tried both close
    // together and far apart.
    for (const int y : {101, 103, 110, 160}) {
        moveTo(200, y);
        pass();
        for (int row = 90; row < y - 3; ++row)
            ASSERT_NE(shown(210, row), CursorColour) << "pointer at " << y << ", row " << row;
        EXPECT_EQ(shown(210, y - 3), CursorColour) << y;
    }
    moveTo(5, 1); // at the top edge the box is cut at row 0
    pass();
    // With the pointer at row 1 the box would begin at row -2, so what shows at row 0 is its third
    // row.
    EXPECT_EQ(shown(10, 0), CursorColour);
    // The frame was given a pointer to the local cursor, so it has to go before the sprite does.
    host->modalFrame.reset();
}

TEST_F(Frames, TextLinesAreDrawnAsTheyStandNeverAsAFormat) {
    const std::unique_ptr<Font> font = measuringFont();
    // Taken as a format, "%d%%x" would lose a character as its "%%" became one sign, and "%n"
    // would write to memory.
    const char* const names[] = {"%s%s%n%n", "%d%%x", "100%"};
    for (const char* const name : names) {
        GgFrame frame(-1, 1, 3, &display, font.get(), "", nullptr);
        Surface& surface = *frame.frameSurface();
        // Cleared so that any colour found on the sampled row can come from the text alone.
        surface.fillRect(nullptr, 0);
        frame.drawTextLine(24, LayoutPixelRow, name, 0, FrameFont::Frame);
        const int y = frame.originY() + 80 + 24 + 5, x = frame.originX() + 60;
        int inked = 0;
        for (int column = x; column < x + 40; ++column)
            inked += (reinterpret_cast<const uint32_t*>(surface.row(y))[column] & 0xffffff) != 0;
        EXPECT_EQ(inked, static_cast<int>(std::strlen(name))) << name << ": one column per character";
    }
}

} // namespace
