/*
 * Drives a frame's controls with synthetic pointer, key and time input and compares what they
 * report with exact expectations. Controls are added to a RecordingFrame, then openFrame settles
 * it and empties its log, so the log holds just what the test itself provokes. Most input goes
 * through the App, so a check covers the whole route from event to control to onControl. A log
 * entry is a notification with the control's id, and whole logs are compared, so order and surplus
 * entries count too.
 */
#include "DialogTestKit.h"

#include "ui/GgControls.h"

using namespace dialogtest;

namespace {

using Log = std::vector<std::pair<int, int>>;

class Controls : public DialogTest {
  protected:
    // The base SetUp has to come first: open hands the new frame to host, which the base sets.
    void SetUp() override {
        DialogTest::SetUp();
        frame = open<RecordingFrame>(7, 8);
    }
    // Controls are added before the frame opens, as dialogs do in their constructors.
    void openFrame() {
        settle(*frame);
        // Whatever was reported while the frame faded in must not count in the test.
        frame->log.clear();
    }
    // Not owned: host->modalFrame holds the frame, and the base TearDown deletes it.
    RecordingFrame* frame = nullptr;
};

TEST_F(Controls, ButtonClicksOnlyWhenPressedAndReleasedOnIt) {
    auto* const ok = frame->addNew<GgCButton>(1, "OK", 0, 0, *frame, LayoutCentred, 3, false, nullptr);
    openFrame();
    // Both x values share one height, so a move between them leaves the button only sideways, to
    // 30 pixels left of its edge.
    const int inX = ok->x + 20, inY = ok->y + 20, outX = ok->x - 30;
    struct Case {
        const char* name;
        int pressX, releaseX;
        Log expected;
        int stateAfter;
    };
    // A click needs both halves on the button. The last case releases over it without a press of
    // its own and must log nothing at all.
    const Case cases[] = {
        {"press and release on it", inX, inX, {{ButtonPressed, 3}, {ButtonClicked, 3}}, 0},
        {"dragged off before the release", inX, outX, {{ButtonPressed, 3}}, 0},
        {"pressed elsewhere, released on it", outX, inX, {}, 0},
    };
    for (const Case& c : cases) {
        frame->log.clear();
        moveTo(c.pressX, inY);
        press();
        moveTo(c.releaseX, inY);
        release();
        EXPECT_EQ(frame->log, c.expected) << c.name;
        EXPECT_EQ(ok->visualState, c.stateAfter) << c.name;
    }

    ok->enabled = false;
    frame->log.clear();
    // The same call on an enabled button would log a press and a click, so an empty log shows that
    // both were held back.
    clickOn(*ok);
    EXPECT_TRUE(frame->log.empty()) << "a disabled button hears nothing";
    ok->enabled = true;
    moveTo(inX, inY);
    button(MouseButtonDown, ButtonRight);
    EXPECT_TRUE(frame->log.empty()) << "only the left button presses";
}

TEST_F(Controls, FocusLostWhilePressedEndsThePressAndDragWithoutAClick) {
    auto* const ok = frame->addNew<GgCButton>(1, "OK", 0, 0, *frame, LayoutCentred, 3, false, nullptr);
    auto* const dot = frame->addNew<GgCSliderDot>(nullptr, nullptr, 100, 0, *frame, 40);
    openFrame();
    moveTo(ok->x + 20, ok->y + 20);
    press();
    // Cancelling must drop the pending press, so that the release that follows, still over the
    // button, is no click.
    app.cancelInput();
    release();
    EXPECT_EQ(ok->visualState, 0);
    moveTo(dot->x + 15, dot->y + 15);
    press();
    app.cancelInput();
    // Read after the cancel, so that only motion from here on can make the comparison fail.
    const int atCancel = dot->x;
    moveTo(dot->x + 60, dot->y + 15);
    EXPECT_EQ(dot->x, atCancel) << "the drag ended";
    // Any release reaches the dot, the one after the button's cancel too.
    const Log expected = {{ButtonPressed, 3}, {SliderReleased, 40}, {SliderPressed, 40}};
    EXPECT_EQ(frame->log, expected) << "no click";
}

TEST_F(Controls, ButtonsIgnoreThePlayerWhileTheFrameFades) {
    auto* const ok = frame->addNew<GgCButton>(1, "OK", 0, 0, *frame, LayoutCentred, 3, false, nullptr);
    // openFrame is left out on purpose: the frame is still opening, and the click must be lost
    // rather than kept for later.
    clickOn(*ok);
    EXPECT_TRUE(frame->log.empty());
}

TEST_F(Controls, CheckAndRadioBoxesTickOnThePressAndReportPressAndRelease) {
    auto* const plain = frame->addNew<GgCCheckBox>(0, 0, *frame, LayoutLeft, 11, false, false);
    auto* const radio = frame->addNew<GgCCheckBox>(100, 0, *frame, LayoutLeft, 12, true, true);
    openFrame();
    // The plain box starts clear and flips on each click, and its third click leaves it ticked,
    // which the last check of this test relies on.
    const std::pair<GgCCheckBox*, std::vector<bool>> cases[] = {
        {plain, {true, false, true}}, {radio, {true, true, true}}, // a checked radio box stays checked
    };
    for (const auto& [box, afterEachClick] : cases) {
        for (size_t i = 0; i < afterEachClick.size(); ++i) {
            frame->log.clear();
            clickOn(*box);
            EXPECT_EQ(box->checked, afterEachClick[i]) << box->id << " click " << i;
            // Both notifications come on each click, even for the radio box, whose tick does not
            // change.
            const Log expected = {{CheckBoxPressed, box->id}, {CheckBoxReleased, box->id}};
            EXPECT_EQ(frame->log, expected) << box->id;
        }
    }
    frame->log.clear();
    // The press lands 20 pixels left of the box. The tick changes on a press over the box, so the
    // release alone is reported but changes nothing.
    moveTo(plain->x - 20, plain->y + 10);
    press();
    moveTo(plain->x + 10, plain->y + 10);
    release();
    const Log releasedOnly = {{CheckBoxReleased, 11}};
    EXPECT_EQ(frame->log, releasedOnly) << "a press outside released over the box";
    EXPECT_TRUE(plain->checked) << "and the tick is unchanged";
}

TEST_F(Controls, VolumeDotFollowsTheDragWithinItsTrack) {
    auto* const dot = frame->addNew<GgCSliderDot>(nullptr, nullptr, 100, 0, *frame, 40);
    openFrame();
    const int left = frame->originX() + GgCSliderDot::RangeStart,
              right = frame->originX() + GgCSliderDot::RangeEnd;
    // The dot is held 15 pixels from its left edge, so while dragged it should stand 15 left of
    // the pointer.
    moveTo(dot->x + 15, dot->y + 15);
    press();
    struct Case {
        int pointerX, expectedX;
    };
    // Pointer at left + 60 gives left + 45, and right - 5 gives right - 20. Pointers at 0 and 799,
    // the window's outer columns, would take the dot off its track, so it stops at the ends.
    const Case cases[] = {{left + 60, left + 45}, {0, left}, {799, right}, {right - 5, right - 20}};
    for (const Case& c : cases) {
        moveTo(c.pointerX, dot->y + 15);
        EXPECT_EQ(dot->x, c.expectedX) << c.pointerX;
        EXPECT_EQ(dot->visualState, 4);
    }
    release();
    moveTo(400, dot->y + 15);
    EXPECT_EQ(dot->x, right - 20) << "released: motion moves it no more";
    // There is one SliderDragged for each of the four motions, also for those where the dot is
    // stopped at an end, and none for the motion after the release.
    const Log expected = {{SliderPressed, 40}, {SliderDragged, 40}, {SliderDragged, 40},
                          {SliderDragged, 40}, {SliderDragged, 40}, {SliderReleased, 40}};
    EXPECT_EQ(frame->log, expected);
}

TEST_F(Controls, ThreeStateButtonAdvancesOnceOnEachClickAndNotOnADragOff) {
    auto* const choice = frame->addNew<GgC3SateButton>(0, *frame);
    openFrame();
    EXPECT_EQ(choice->id, GgC3SateButton::Id);
    // Three states in a ring: from 0 the clicks lead to 1 and 2, back to 0, and on to 1, where the
    // drag below starts.
    const int expected[] = {1, 2, 0, 1};
    for (const int state : expected) {
        clickOn(*choice); // press and release in one pass
        EXPECT_EQ(choice->state(), state);
        pass();
        pass();
        EXPECT_EQ(choice->state(), state) << "drawing does not advance it";
    }
    moveTo(choice->x + 10, choice->y + 10);
    press();
    // A pass while the button is held, so that it is also updated and drawn in its pressed state
    // before the pointer leaves.
    pass();
    moveTo(choice->x - 40, choice->y + 10);
    release();
    pass();
    EXPECT_EQ(choice->state(), 1) << "dragged off: no click, no advance";
}

TEST_F(Controls, EntryBoxTakesLettersDigitsAndSpacesUpToFourteen) {
    auto* const box = frame->addNew<GgCInputBox>(*frame, 7);
    openFrame();
    struct Case {
        const char* keys;
        const char* text;
        Log notifications;
    };
    const Log none;
    // The cases build on one another, as the box is not emptied between them: "ab9" plus eleven
    // letters makes fourteen, and N is then the fifteenth character, answered by TextFull instead
    // of TextChanged.
    const Case cases[] = {
        {"AB", "ab", {{TextChanged, 7}, {TextChanged, 7}}}, // no Shift held: lower case
        {"9 ", "ab9 ", {{TextChanged, 7}, {TextChanged, 7}}},
        {"\x0d\x25.-", "ab9 ", none}, // Enter, an arrow, punctuation
        {"\x08", "ab9", {{TextChanged, 7}}},
        {"CDEFGHIJKLM", "ab9cdefghijklm", Log(11, {TextChanged, 7})},
        {"N", "ab9cdefghijklm", {{TextFull, 7}}},
    };
    // Starts at a value no text can have, so a copyText that left it alone would be noticed.
    int32_t length = -1;
    std::string text;
    for (const Case& c : cases) {
        frame->log.clear();
        type(c.keys);
        box->copyText(length, text);
        EXPECT_EQ(text, c.text) << c.keys;
        EXPECT_EQ(length, static_cast<int32_t>(text.size()));
        EXPECT_EQ(frame->log, c.notifications) << c.keys;
    }
    // The box holds fourteen characters here, so this empties it exactly and the next backspace
    // meets an empty box.
    for (int i = 0; i < 14; ++i)
        key(BackspaceKey);
    frame->log.clear();
    key(BackspaceKey);
    EXPECT_TRUE(frame->log.empty()) << "backspace in an empty box sends nothing";

    // Nineteen letters are cut to the first fourteen. Unlike typed letters, they keep their upper
    // case.
    box->setText("ABCDEFGHIJKLMNOPQRS");
    box->copyText(length, text);
    EXPECT_EQ(text, "ABCDEFGHIJKLMN");
    EXPECT_EQ(length, GgCInputBox::MaxLength);
}

TEST_F(Controls, TrophyFadesInOverOneSecondAndNeverPastOpaque) {
    Image picture(40, 40, false);
    auto* const trophy = frame->addNew<GgCTrophy>(*frame, picture, 300, 200);
    openFrame();
    // The sums are 0.4, 0.8 and then 1.15, which must be held at 1.0, as must all later steps. The
    // first value also shows that the passes in openFrame did not advance the fade.
    const float steps[] = {0.4f, 0.4f, 0.35f, 0.35f, 2.0f};
    const float expected[] = {0.4f, 0.8f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 0; i < std::size(steps); ++i) {
        trophy->update(steps[i]);
        EXPECT_NEAR(trophy->alpha(), expected[i], 1e-5f) << i;
        // Needed beside the check above, whose tolerance would let a value slightly over 1.0
        // through.
        EXPECT_LE(trophy->alpha(), 1.0f);
        trophy->draw(*screenSurface());
    }
}

} // namespace
