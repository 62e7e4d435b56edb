/*
 * Checks the scroll that lists how many of each kind a player still has to collect, in its
 * counting, its queries and its drawing. Two players' entries are kept, and currentPlayer decides
 * whose are credited and which side the queries call the opponent. Collecting marks an entry as
 * changed, and the next overlay draw repaints just the marked ones. The drawing tests read the
 * match's dirty rectangles for positions and single pixels for content.
 */
#include "WidgetFixture.h"
#include "board/GgReqObj.h"

namespace {

class RequirementScroll : public WidgetScreen {
  protected:
    void SetUp() override {
        WidgetScreen::SetUp();
        match->board.model.kindCount = 6;
        match->setObject(SlotRequirements, std::make_unique<GgReqObj>(*match));
        scroll = match->objectAs<GgReqObj>(SlotRequirements);
    }

    // The number of kinds is set before the needs, as it bounds which entries are in use. Entries
    // past the given counts keep whatever need they had.
    void need(const std::vector<int>& counts) {
        match->board.model.kindCount = static_cast<uint8_t>(counts.size());
        for (size_t i = 0; i < counts.size(); ++i)
            scroll->setNeed(static_cast<int>(i), counts[i]);
    }

    GgReqObj* scroll = nullptr;
};

TEST_F(RequirementScroll, CollectingCountsUpToTheNeedAndTellsWhenItWasMet) {
    struct Case {
        int need, had, count;
        bool result;
        int have;
        uint8_t changed;
        uint8_t lastCompleted;
    };
    const Case cases[] = {
        {10, 0, 3, false, 3, 1, 255},   // on its way
        {10, 7, 3, true, 10, 1, 2},     // met exactly
        {10, 7, 9, true, 10, 1, 2},     // overshoot stores the need
        {10, 10, 4, false, 10, 0, 255}, // already complete: nothing, the flag stays as it was
        {0, 0, 5, false, 0, 0, 255},    // nothing asked
        {10, 2, 70000, true, 10, 1, 2}, // a huge count does not wrap round
    };
    for (const Case& c : cases) {
        // One entry serves all cases, so its count, its mark and the last completed index are put
        // back each time. 255 stands for no completion, and 2 in the table is the index of this
        // entry.
        scroll->setNeed(2, c.need);
        scroll->first[2].have = static_cast<uint16_t>(c.had);
        scroll->first[2].changed = 0;
        scroll->lastCompleted = 255;
        EXPECT_EQ(scroll->addCollected(2, c.count), c.result) << c.need << " " << c.had << " " << c.count;
        EXPECT_EQ(scroll->first[2].have, c.have) << c.need << " " << c.had << " " << c.count;
        EXPECT_EQ(scroll->first[2].changed, c.changed) << c.need << " " << c.had << " " << c.count;
        EXPECT_EQ(scroll->lastCompleted, c.lastCompleted) << c.need << " " << c.had << " " << c.count;
    }
    // With six kinds the valid indexes are 0 to 5, so both calls are refused.
    EXPECT_FALSE(scroll->addCollected(6, 1));
    EXPECT_FALSE(scroll->addCollected(-1, 1));
}

TEST_F(RequirementScroll, CollectingCreditsTheCurrentPlayerAndTheQueriesFollowIt) {
    need({10, 20, 5});
    for (int i = 0; i < 3; ++i)
        scroll->setOpponentNeed(i, 4);
    // The first player ends up with 10 of 10, 5 of 20 and 0 of 5. The second, credited after the
    // switch, gets only entry 2, with 4 of 4.
    scroll->addCollected(0, 10);
    scroll->addCollected(1, 5);
    scroll->currentPlayer = 1;
    scroll->addCollected(2, 4);

    struct Answers {
        bool allDone;
        int done, remaining, opponentRemaining, unfinished, percent;
    };
    // Asks everything afresh on each call, so the same questions can be put for either player.
    const auto answers = [this] {
        return Answers{scroll->allDone(),           scroll->doneCount(),       scroll->remaining(),
                       scroll->opponentRemaining(), scroll->unfinishedCount(), scroll->percentDone()};
    };
    // The second player has one of three; the percentage is always the first player's: 15 of 35.
    Answers second = answers();
    EXPECT_FALSE(second.allDone);
    EXPECT_EQ(second.done, 1);
    // The second player lacks 4 + 4 = 8 and the first 15 + 5 = 20. The two numbers trade places
    // when the current player changes.
    EXPECT_EQ(second.remaining, 8);
    EXPECT_EQ(second.opponentRemaining, 20);
    EXPECT_EQ(second.unfinished, 2);
    // 15 of 35 is 42.86 percent, and the fraction is cut off.
    EXPECT_EQ(second.percent, 42);

    scroll->currentPlayer = 0;
    Answers first = answers();
    EXPECT_EQ(first.done, 1);
    EXPECT_EQ(first.remaining, 20);
    EXPECT_EQ(first.opponentRemaining, 8);
    EXPECT_EQ(first.percent, 42);
    scroll->addCollected(1, 15);
    scroll->addCollected(2, 5);
    EXPECT_TRUE(scroll->allDone());
    EXPECT_EQ(scroll->percentDone(), 100);
}

TEST_F(RequirementScroll, ProgressOfALevelThatAsksForNothingIsComplete) {
    need({0, 0});
    // A total need of zero counts as complete and never becomes a divisor.
    EXPECT_EQ(scroll->percentDone(), 100);
    match->board.model.kindCount = 0;
    EXPECT_EQ(scroll->percentDone(), 100);
    EXPECT_TRUE(scroll->allDone());
}

TEST_F(RequirementScroll, FifthCollectedAndTheDoneEntriesOfEachPlayer) {
    need({3, 3, 3, 3, 8});
    scroll->setOpponentNeed(1, 3);
    scroll->addCollected(4, 6);
    scroll->addCollected(1, 3);
    // The fifth entry has index 4. It has 6 of 8 and so is not done, which the check on isDone
    // below confirms.
    EXPECT_EQ(scroll->fifthCollected(), 6);
    EXPECT_TRUE(scroll->isDone(1));
    EXPECT_FALSE(scroll->isDone(4));
    EXPECT_FALSE(scroll->isDone(RequirementCount));
    // The question is about the other player, who needs 3 of this kind and has none. After the
    // switch the other player is the first one, whose entry is complete.
    EXPECT_FALSE(scroll->isOpponentDone(1));
    scroll->currentPlayer = 1;
    EXPECT_TRUE(scroll->isOpponentDone(1));
    EXPECT_FALSE(scroll->isOpponentDone(-1));
}

TEST_F(RequirementScroll, EntriesStandInTwoColumnsWithTheSixthUnderTheFifth) {
    need({1, 1, 1, 1, 1, 1});
    struct Place {
        int x, y;
    };
    // Columns stand 100 pixels apart and rows 55. The sixth entry would belong at the right of the
    // third row but goes into the left column one row further down, at 168 + 55 = 223.
    const Place places[] = {{29, 58}, {129, 58}, {29, 113}, {129, 113}, {29, 168}, {29, 223}};
    for (const bool duel : {false, true}) {
        match->duelGame = duel;
        for (int i = 0; i < 6; ++i) {
            // Emptied before each draw, so that index 0 is always the entry just drawn.
            match->dirtyRects.clear();
            scroll->drawEntry(i, false);
            ASSERT_EQ(match->dirtyRects.count(), 1);
            EXPECT_EQ(match->dirtyRects[0].x, places[i].x) << i;
            EXPECT_EQ(match->dirtyRects[0].y, places[i].y - (duel ? 5 : 0)) << i << " duel " << duel;
            EXPECT_EQ(match->dirtyRects[0].w, 90);
            EXPECT_EQ(match->dirtyRects[0].h, 58);
            // The lower scroll mirrors the upper one, without the duel's shift.
            match->dirtyRects.clear();
            scroll->drawOpponentEntry(i, false);
            // Entry 0 stands at 58 on the upper scroll and at 542 - 55 + 3 = 490 on the lower one,
            // and later rows move up instead of down.
            EXPECT_EQ(match->dirtyRects[0].y, 542 - (places[i].y - 3) + 3) << i;
        }
    }
    match->dirtyRects.clear();
    // With five kinds index 5 is out of range just like -1, and neither call may leave a
    // rectangle.
    match->board.model.kindCount = 5;
    scroll->drawEntry(5, false);
    scroll->drawEntry(-1, false);
    EXPECT_EQ(match->dirtyRects.count(), 0);
}

TEST_F(RequirementScroll, AChangedEntryIsRedrawnOnceAtTheNextDraw) {
    need({4, 4, 4});
    scroll->setOpponentNeed(2, 4);
    match->duelGame = true;
    scroll->addCollected(1, 2);
    scroll->currentPlayer = 1;
    scroll->addCollected(2, 1);
    match->dirtyRects.clear();
    scroll->drawOverlay();
    // One rectangle comes from each player's scroll: entry 1 of the first player, in the right
    // column, and entry 2 of the second, at 542 - 110 + 3 = 435.
    ASSERT_EQ(match->dirtyRects.count(), 2);
    EXPECT_EQ(match->dirtyRects[0].x, 129);
    EXPECT_EQ(match->dirtyRects[1].y, 542 - 110 + 3);
    match->dirtyRects.clear();
    // The first draw took the marks away, so nothing is left to repaint.
    scroll->drawOverlay();
    EXPECT_EQ(match->dirtyRects.count(), 0);
}

// The entry shows the kind's picture where the board's set places it in a tile, its own offsets taken:
// the drawn picture until the halos are built, then the plain one.
TEST_F(RequirementScroll, AnEntryShowsTheBoardsOwnPictureOfItsKindAtItsPlace) {
    constexpr uint32_t Background = 0x203040, Drawn = 0xd02020, Plain = 0x20d020;
    need({12});
    ComponentImageSet& set = match->imageSets[0];
    set.picture = solidPicture(10, 10, Drawn);
    set.x = 3;
    set.y = 17;
    const int x = 26, y = 55;
    const struct {
        const char* name;
        bool halos;
        uint32_t colour;
        // The case without halos has to come first, because the plain picture set for the second
        // case stays in the set.
        int left, top;
    } cases[] = {{"before the halos", false, Drawn, 3, 17}, {"with the halos", true, Plain, 12, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.halos) {
            set.plain = solidPicture(10, 10, Plain);
            set.plainX = 12;
            set.plainY = 5;
        }
        paintSceneAndScreen(Background, Background);
        scroll->drawEntry(0, false);
        // Two opposite corners of the 10 by 10 picture have to match and the pixels just left of
        // it and above it must not, which pins its place exactly. Before the halos the corners are
        // (29, 72) and (38, 81).
        EXPECT_EQ(pixelOf(*screen(), x + c.left, y + c.top), c.colour);
        EXPECT_EQ(pixelOf(*screen(), x + c.left + 9, y + c.top + 9), c.colour);
        EXPECT_NE(pixelOf(*screen(), x + c.left - 1, y + c.top), c.colour);
        EXPECT_NE(pixelOf(*screen(), x + c.left, y + c.top - 1), c.colour);
    }
}

// Entry 0 at (26, 55): the component drawn plainly with its missing count while it is open; greyed,
// ticked and stamped once it is done; the underline filling with the count.
TEST_F(RequirementScroll, AnEntryShowsItsCountUntilDoneAndThenItsTickAndStamp) {
    constexpr uint32_t Background = 0x203040, Red = 0xd02020, Fill = 0x20c0f0, Tick = 0x10f010,
                       Stamp = 0xf0f010;
    need({12});
    ComponentImageSet& set = match->imageSets[0];
    set.plain = solidPicture(20, 20, Red);
    set.plainX = 10;
    set.plainY = 10;
    // Each digit gets its own green, one step above its value so that 0 is not black: 1 is
    // 0x000200, 2 is 0x000300 and 6 is 0x000700.
    for (int digit = 0; digit < 10; ++digit)
        scroll->digits.digits[digit] = solidPicture(10, 10, 0x000100 * static_cast<uint32_t>(digit + 1));
    scroll->underline = solidPicture(83, 25, 0x101010);
    scroll->underlineAction = solidPicture(83, 25, Fill);
    scroll->tick = solidPicture(8, 8, Tick);
    scroll->done = solidPicture(8, 8, Stamp);
    paintSceneAndScreen(Background, Background);
    const int x = 26, y = 55;

    scroll->drawEntry(0, false);
    EXPECT_EQ(pixelOf(*screen(), x + 15, y + 15), Red);
    EXPECT_EQ(pixelOf(*screen(), x + 48 + 2, y + 13 + 2), 0x000200u); // "12": the 1
    EXPECT_EQ(pixelOf(*screen(), x + 62 + 2, y + 13 + 2), 0x000300u); // and the 2
    EXPECT_EQ(pixelOf(*screen(), x + 10, y + 40), 0x101010u);
    // The entry is also written into the scene, so restoring this place later brings the entry
    // back and not the bare background.
    EXPECT_EQ(pixelOf(*match->scene->surface, x + 10, y + 40), 0x101010u);

    scroll->addCollected(0, 6); // half: trunc(0.5 * 78 + 5) = 44 pixels of the filled underline
    scroll->drawOverlay();
    // The filled part starts 4 pixels in, so its 44 pixels end at offset 43, and offset 44 still
    // shows the empty underline.
    EXPECT_EQ(pixelOf(*screen(), x + 4 + 43, y + 40), Fill);
    EXPECT_EQ(pixelOf(*screen(), x + 4 + 44, y + 40), 0x101010u);
    // 12 - 6 = 6 are missing, and the single digit takes the place where the 2 stood.
    EXPECT_EQ(pixelOf(*screen(), x + 62 + 2, y + 13 + 2), 0x000700u); // "6"

    scroll->addCollected(0, 6);
    scroll->drawOverlay();
    const uint32_t greyed = pixelOf(*screen(), x + 15, y + 15);
    EXPECT_NE(greyed, Red);
    const int r = greyed >> 16, g = (greyed >> 8) & 0xff, b = greyed & 0xff;
    // The greying may leave a tint, but not the full red, whose channels differ by 0xd0 - 0x20 =
    // 176.
    EXPECT_LT(std::abs(r - g) + std::abs(g - b), 80) << std::hex << greyed;
    EXPECT_EQ(pixelOf(*screen(), x + 43 + 2, y + 9 + 2), Tick);
    EXPECT_EQ(pixelOf(*screen(), x + 23 + 2, y + 28 + 2), Stamp);
    // At the full count the formula gives 78 + 5 = 83 pixels, the whole width of the underline, so
    // offset 80 is filled.
    EXPECT_EQ(pixelOf(*screen(), x + 4 + 80, y + 40), Fill);
}

} // namespace
