// The study on pictures in memory: which components its shelf shows, their medals, what the pointer
// describes, the figures, the halving of the shelf's pictures, the raw pixel reads and writes, and the
// rank portrait.
#include "../ui/DialogTestKit.h"
#include "ScreenTestKit.h"
#include "app/CurrentRank.h"
#include "rules/Settings.h"
#include "screens/StudyPictures.h"
#include "screens/StudyShelf.h"
#include "screens/StudyView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

namespace {

// Draws the study into surfaces in memory and reads single pixels back, so each picture has a flat
// colour that tells which one lies on top at a point. The StudyShelf tests call the rules for
// places, medals, figures and texts directly with profiles from profileAt. The StudyTest fixture
// adds a folder of written pictures and drives a StudyView over one profile, and the StudyPictures
// tests work on surfaces without files.
constexpr uint32_t Background = 0x101010, ComponentRed = 0xff0000, SilverGreen = 0x00ff00,
                   GoldBlue = 0x0000ff, PortraitColour = 0x336699;

// Asks componentShown about each id from 0 up to ComponentIdCount, so comparing the resulting set
// catches a component shown too early as well as one that is missing.
std::set<int32_t> shownComponents(const Profile& profile) {
    std::set<int32_t> shown;
    for (int32_t k = 0; k < ComponentIdCount; ++k)
        if (componentShown(profile, k))
            shown.insert(k);
    return shown;
}

// Both ends are included: range(0, 4) holds five numbers. A first above last gives an empty set.
std::set<int32_t> range(const int32_t first, const int32_t last) {
    std::set<int32_t> numbers;
    for (int32_t k = first; k <= last; ++k)
        numbers.insert(k);
    return numbers;
}

TEST(StudyShelf, ShowsWhatTheStoryHasReached) {
    struct Case {
        int stage, level, difficulty;
        std::set<int32_t> shown;
    };
    std::set<int32_t> thirdStage = range(0, 16);
    // Stage 1, level 1 appears at two difficulties: ids 0 to 4 at difficulty 1, but 0 to 38 at
    // difficulty 2, so a later round shows the whole shelf from its first level. On the first
    // round the level matters too: id 5 joins at level 4 of stage 1, not at level 3.
    const Case cases[] = {
        {1, 1, 1, range(0, 4)},  {1, 3, 1, range(0, 4)},  {1, 4, 1, range(0, 5)},  {3, 2, 1, thirdStage},
        {6, 8, 1, range(0, 38)}, {1, 1, 2, range(0, 38)}, {2, 5, 3, range(0, 38)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "stage " << c.stage << " level " << c.level << " difficulty " << c.difficulty);
        EXPECT_EQ(shownComponents(profileAt(c.stage, c.level, c.difficulty)), c.shown);
    }
}

TEST(StudyShelf, APlaceDescribesOnlyAShownComponentTheLeftColumnAndTheLowerRowFirst) {
    struct Case {
        int stage, level;
        Point point;
        int32_t item;
    };
    // Where two places overlap, the lower id wins in both directions: 0 over its right neighbour
    // 1, and 0 over 6 in the row above. A hidden component claims no place, so (450, 342) answers
    // -1 at stage 1, although at stage 2 row 2 answers for nearby points.
    const Case cases[] = {
        {1, 1, {450, 365}, 0},  // the eye's box
        {1, 1, {476, 365}, 0},  // the overlap of columns 0 and 1: the left one
        {1, 1, {480, 365}, 1},  // column 1 alone
        {2, 1, {450, 350}, 0},  // the overlap of rows 1 and 2: the lower row
        {2, 1, {450, 340}, 6},  // row 2 alone
        {1, 3, {710, 365}, -1}, // the red jagged orb not yet found
        {1, 4, {710, 365}, 5},  // found on the fourth level
        {1, 1, {423, 365}, -1}, // bounds are not inside
        {1, 1, {450, 342}, -1}, // nor is row 1's top, with row 2 still hidden
        {6, 8, {760, 170}, 38}, // the last place of the last row
        {6, 8, {790, 170}, -1}, // right of it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.point.x << ", " << c.point.y << ")");
        // The difficulty stays at 1 because a higher one shows all components, and the cases that
        // expect -1 for a component not yet found would lose their meaning.
        EXPECT_EQ(shelfComponentAt(profileAt(c.stage, c.level, 1), c.point), c.item);
    }
}

// Each threshold is checked on both sides: 349 and 350 for silver, 999 and 1000 for gold. The
// places show the grid: components 0 and 32 both start at x 455, 200 pixels apart in height.
TEST(StudyShelf, MedalsComeAtThreeHundredAndFiftyAndAThousand) {
    EXPECT_EQ(medalFor(0), Medal::None);
    EXPECT_EQ(medalFor(349), Medal::None);
    EXPECT_EQ(medalFor(350), Medal::Silver);
    EXPECT_EQ(medalFor(999), Medal::Silver);
    EXPECT_EQ(medalFor(1000), Medal::Gold);
    EXPECT_EQ(medalPlace(0).x, 455);
    EXPECT_EQ(medalPlace(0).y, 365);
    EXPECT_EQ(medalPlace(24).x, 761);
    EXPECT_EQ(medalPlace(24).y, 245);
    EXPECT_EQ(medalPlace(32).x, 455);
    EXPECT_EQ(medalPlace(32).y, 165);
}

TEST(StudyShelf, FiguresAndTitlesFollowTheProfile) {
    struct Case {
        int stage, level, difficulty;
        int32_t score;
        const char* completed;
        const char* title;
        const char* scoreText;
        const char* nextRank;
    };
    // The last two cases are neighbours: going from level 7 to level 8 of stage 6 at difficulty 3
    // takes the count from 125 to 126 and the title from The Heroic to The Invincible. A null
    // title stands for the first difficulty, which has none, and "---" is the text when there is
    // no further rank to reach.
    const Case cases[] = {
        {1, 1, 1, 0, "0", nullptr, "0", "2,500"},
        {3, 4, 2, 1234567, "59", "The Brave", "1,234,567", "---"},
        {6, 7, 3, 85000, "125", "The Heroic", "85,000", "95,000"},
        {6, 8, 3, 200000, "126", "The Invincible", "200,000", "---"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.completed);
        Settings settings;
        settings.profiles = {profileAt(c.stage, c.level, c.difficulty)};
        settings.profiles[0].score = c.score;
        // The three totals differ from one another, so two figures swapped in the table would show
        // up.
        settings.profiles[0].magicPoints = 77;
        settings.profiles[0].longestCluster = 12;
        settings.profiles[0].spellsCast = 5;
        settings.currentProfile = 0;
        const std::array<StudyFigure, StudyFigureCount> figures = studyFigures(settings);
        EXPECT_STREQ(figures[0].label, "Score:");
        EXPECT_EQ(figures[0].value, c.scoreText);
        EXPECT_EQ(figures[1].value, c.nextRank);
        EXPECT_EQ(figures[2].value, "77");
        EXPECT_EQ(figures[3].value, "12");
        EXPECT_EQ(figures[4].value, "5");
        EXPECT_STREQ(figures[5].label, "Completed Levels:");
        EXPECT_EQ(figures[5].value, c.completed);
        EXPECT_EQ(figures[5].y, 435);
        // The title is a plain pointer that may be null, so a caller has to test it before using
        // it as text.
        const char* const title = difficultyTitle(settings.profiles[0]);
        if (c.title)
            EXPECT_STREQ(title, c.title);
        else
            EXPECT_EQ(title, nullptr);
    }
}

TEST(StudyShelf, EveryComponentHasItsNameTwoShortLinesAndItsPictures) {
    const ItemTable table = initItemTable();
    // One set gathers the lines of the whole table, so a line repeated within an item or between
    // two items is found: insert then reports false in second.
    std::set<std::string> lines;
    for (const ItemDescription& item : table) {
        SCOPED_TRACE(item.name);
        for (const char* line : {item.line1, item.line2}) {
            // An assertion rather than an expectation, since strlen on a null pointer below would
            // be undefined.
            ASSERT_NE(line, nullptr);
            EXPECT_GT(std::strlen(line), 0u);
            EXPECT_LE(std::strlen(line), 30u);
            EXPECT_TRUE(lines.insert(line).second) << "told twice: " << line;
        }
    }
    struct Named {
        ComponentId id;
        const char *name, *line1, *line2, *picture, *mask;
    };
    const Named named[] = {
        {ComponentId::Eye, "Magical Eye", "This is a very common item", "of which you will find many.",
         "data\\comp\\eye.bmp", "data\\comp\\eye_a.bmp"},
        {ComponentId::Cactus, "Cactus", "The juice from the cactus", "stem enhances all spells.",
         "data\\comp\\cactus.bmp", "data\\comp\\cactus_a.bmp"},
        {ComponentId::Torment, "Orb of Torment", "It is too horrific to tell", "what this is...",
         "data\\comp\\torment.bmp", "data\\comp\\torment_a.bmp"},
    };
    for (const Named& n : named) {
        // The table is indexed by the value of ComponentId, so its order and that of the
        // enumeration have to stay in step.
        const ItemDescription& item = table[static_cast<size_t>(n.id)];
        EXPECT_STREQ(item.name, n.name);
        EXPECT_STREQ(item.line1, n.line1);
        EXPECT_STREQ(item.line2, n.line2);
        EXPECT_EQ(item.picture, n.picture);
        EXPECT_EQ(item.mask, n.mask);
    }
    EXPECT_STREQ(table[22].name, "Ilak's Scull");
    EXPECT_STREQ(table[34].name, "Fallen Angel Feather");
    // A mask's name can't be derived from the component's own: these three borrow the mask of
    // another component, so a change to the blood, redorb or beetle mask also affects them.
    EXPECT_EQ(table[static_cast<size_t>(ComponentId::Water)].mask, "data\\comp\\blood_a.bmp");
    EXPECT_EQ(table[static_cast<size_t>(ComponentId::Yellorb)].mask, "data\\comp\\redorb_a.bmp");
    EXPECT_EQ(table[static_cast<size_t>(ComponentId::ExoticBeetle)].mask, "data\\comp\\beetle_a.bmp");
}

// The surface has no alpha mask, and it is filled with Background so that a pixel nothing was
// drawn on can be recognised.
SurfacePtr screenPicture() {
    SurfacePtr screen(createSurface(800, 600, 32, 0xff0000, 0xff00, 0xff, 0));
    screen->fillRect(nullptr, Background);
    return screen;
}

// Drops the top byte, which carries no colour in these surfaces, so that results compare equal to
// the plain 0xRRGGBB constants.
uint32_t colourAt(const Surface& surface, const int x, const int y) {
    return getPixel(surface, x, y) & 0xffffff;
}

// A tolerance is needed because halving loses a little: pure red 255 becomes four quarters of 63,
// which is 252, and would not equal ComponentRed. Background, with red at 16, and the green and
// blue medals all fail the test.
bool reddish(const uint32_t colour) {
    return (colour >> 16 & 0xff) > 200 && (colour & 0xffff) < 0x2020;
}

// A study over a profile of its own, in a game folder with a red eye, green silver and blue gold medals
// and a portrait.
class StudyTest : public testing::Test {
  protected:
    // Members are constructed before this body runs, so the relative paths already lead into the
    // temporary folder. Each picture's subfolder has to be in the list given to folder, which
    // creates them. The medal files bear a .png name but hold what saveBmp writes.
    StudyTest() {
        writePicture("data\\comp\\eye.bmp", 60, 60, ComponentRed);
        writePicture("data\\navscreen\\silvermedal.png", 20, 24, SilverGreen);
        writePicture("data\\navscreen\\goldmedal.png", 20, 24, GoldBlue);
        writePicture("data\\ranks\\p1.bmp", 60, 80, PortraitColour);
        settings.profiles = {profileAt(1, 1, 1)};
        settings.currentProfile = 0;
    }
    // Refers into settings.profiles, so a change made through it reaches a StudyView that was
    // built earlier; replacing the vector's contents could leave a kept reference dangling.
    Profile& player() { return settings.profiles[0]; }

    // Declared first so that it is destroyed last: the font and the settings are gone before the
    // current folder is switched back and the temporary one is removed.
    TemporaryGameFolder folder{"gg-study-", {"comp", "navscreen", "ranks"}};
    Settings settings;
    std::unique_ptr<Font> font = dialogtest::measuringFont();
};

TEST_F(StudyTest, AMedalMovesItsComponentSevenPixelsLeft) {
    struct Case {
        int32_t gathered;
        uint32_t medal;
    };
    for (const Case c : {Case{349, Background}, Case{350, SilverGreen}, Case{1000, GoldBlue}}) {
        SCOPED_TRACE(c.gathered);
        player().componentsGathered[0] = c.gathered;
        const StudyView study(settings, font.get());
        SurfacePtr screen = screenPicture();
        study.drawShelf(*screen);
        const bool medal = c.medal != Background;
        // The eye, halved to 30x30, at (438, 364) or 7 pixels further left; the medal at (455, 365).
        EXPECT_EQ(reddish(colourAt(*screen, 431, 370)), medal);
        // The medal covers x 455 to 474 and y 365 to 388, while the shifted eye covers x 431 to
        // 460. This point therefore belongs to the medal alone, and without a medal it is bare
        // background.
        EXPECT_EQ(colourAt(*screen, 470, 387), c.medal);
        if (medal) {
            // Column 461 is the first one right of the shifted eye, so the medal shows there; 458
            // lies in the six columns they share.
            EXPECT_EQ(colourAt(*screen, 461, 370), c.medal);
            // Drawn after the medal, the component covers it where they overlap.
            EXPECT_TRUE(reddish(colourAt(*screen, 458, 370)));
        } else {
            // Without a medal the eye covers x 438 to 467. Its last column has to be red and the
            // column just before its first must not be, which pins the unshifted place to the
            // pixel.
            EXPECT_TRUE(reddish(colourAt(*screen, 467, 370)));
            EXPECT_FALSE(reddish(colourAt(*screen, 437, 370)));
        }
    }
}

TEST_F(StudyTest, OwnedTrophiesStandOnTheShelfAndEveryPlaceDescribesItsTrophy) {
    writePicture("data\\navscreen\\t9.bmp", 35, 51, GoldBlue);
    // The count is past the 1000 the trophy asks for, yet the shelf stays empty: drawing goes by
    // the trophies entry, not by the count.
    player().shieldsDestroyed = 1200;
    StudyView study(settings, font.get());
    SurfacePtr screen = screenPicture();
    study.drawShelf(*screen);
    EXPECT_EQ(colourAt(*screen, 740, 100), Background);

    // Not won: its empty place still tells what it is, with the count it stands at.
    EXPECT_EQ(study.studyItemAt({740, 100}), 41);
    EXPECT_EQ(study.studyItemAt({727, 100}), -1);
    // Item numbers run on past the components, which take 0 to 38. The certificate is 39, and 41
    // is the item whose ownership is kept in trophies[2].
    const ItemText text = study.describe(41);
    EXPECT_EQ(text.title, "Shield Basher Trophy");
    EXPECT_EQ(text.line1, "A trophy for destroying over");
    EXPECT_EQ(text.line2, "1000 shields! (1200 bashed)");
    EXPECT_EQ(study.describe(48).title, "Invincible Trophy");
    EXPECT_EQ(study.describe(48).line2, "for completing the whole game!");
    EXPECT_EQ(study.trophyRow(9).left, 571);
    EXPECT_EQ(study.trophyRow(9).top, 32);
    EXPECT_EQ(study.trophyRow(9).right, 602);
    EXPECT_EQ(study.trophyRow(9).bottom, 122);

    // The same view is used again after the profile changed, so ownership has to be read at
    // drawing time and not kept from construction. The picture for trophies[2] is t9.bmp, so the
    // number in the file name is not the index.
    player().trophies[2] = 1;
    study.drawShelf(*screen);
    EXPECT_EQ(colourAt(*screen, 740, 100), GoldBlue);
}

TEST_F(StudyTest, TheCertificateCountsEveryComponentGatheredWithoutOverflowing) {
    // The expected sum is 39 times 999,999,999, or 38,999,999,961. That is about nine times what
    // an unsigned 32-bit number can hold, so the adding has to be done in a wider type.
    std::fill(std::begin(player().componentsGathered), std::end(player().componentsGathered), MaxTotal);
    const StudyView study(settings, font.get());
    EXPECT_EQ(study.describe(39).line2, "components! (38999999961 gathered)");
}

TEST_F(StudyTest, TheBoxIsRedrawnOnlyWhenThePointerFindsAnotherItem) {
    player().componentsGathered[0] = 12;
    StudyView study(settings, font.get());
    SurfacePtr screen = screenPicture();
    // The fonts are opened before anything is drawn and closed at the end, so the drawing and
    // hovering between run with them open.
    study.openFonts();
    study.drawContents(*screen);
    EXPECT_EQ(study.shownItem(), NoStudyItem);
    EXPECT_EQ(study.describe(NoStudyItem).title, "Hint:");
    // Nothing was described before and nothing lies at this point, so the item stays NoStudyItem
    // and hover reports no change.
    EXPECT_FALSE(study.hover(screen.get(), {100, 100}));
    EXPECT_TRUE(study.hover(screen.get(), {450, 370}));
    EXPECT_EQ(study.shownItem(), 0);
    EXPECT_EQ(study.describe(0).gathered, "Gathered: 12");
    // The full-size eye, centred on (447, 436).
    EXPECT_TRUE(reddish(colourAt(*screen, 430, 407)));
    // Reading the mark also clears it, so one change is reported once. The second call answers
    // false although item 0 is still described.
    EXPECT_TRUE(study.takeDescriptionChanged());
    EXPECT_FALSE(study.takeDescriptionChanged());
    // The pointer has moved but is still inside the eye's place; hover compares items and not
    // positions, so nothing is redrawn.
    EXPECT_FALSE(study.hover(screen.get(), {452, 372}));
    EXPECT_FALSE(study.takeDescriptionChanged());
    // Leaving an item for empty ground counts as a change too, because the box has to go back to
    // the hint.
    EXPECT_TRUE(study.hover(screen.get(), {100, 100}));
    // The box is back as it was under the eye.
    EXPECT_EQ(colourAt(*screen, 430, 407), Background);
    study.closeFonts();
    EXPECT_FALSE(study.fontsOpen());
}

TEST_F(StudyTest, NoPortraitBelowTheFourthRankAndSmallPortraitsAreLeftWhole) {
    struct Case {
        int32_t score;
        int portraitW, portraitH;
        bool drawn, keyed;
    };
    // Keying reaches 20 pixels in from the corners, so a portrait 19 wide or 12 high is too small
    // for it and is drawn with its corners intact. Scores of 7500 and 10000 stand on either side
    // of the first rank with a portrait.
    const Case cases[] = {
        {7500, 60, 80, false, false}, // rank 3
        {10000, 60, 80, true, true},  // rank 4
        {10000, 19, 80, true, false},
        {10000, 60, 12, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.score << " " << c.portraitW << "x" << c.portraitH);
        // Written anew for each case and before the view is built, so the view can't meet the size
        // left by the case before.
        writePicture("data\\ranks\\p1.bmp", c.portraitW, c.portraitH, PortraitColour);
        player().score = c.score;
        const StudyView study(settings, font.get());
        SurfacePtr screen = screenPicture();
        study.drawRankPortrait(*screen);
        // The bottom right pixel lies outside the keyed corners, so it tells whether the portrait
        // was drawn at all. For 60x80 it is (214, 148). The two top corners then tell whether
        // keying took place.
        EXPECT_EQ(colourAt(*screen, 155 + c.portraitW - 1, 69 + c.portraitH - 1),
                  c.drawn ? PortraitColour : Background);
        EXPECT_EQ(colourAt(*screen, 155, 69), c.drawn && !c.keyed ? PortraitColour : Background);
        EXPECT_EQ(colourAt(*screen, 155 + c.portraitW - 1, 69),
                  c.drawn && !c.keyed ? PortraitColour : Background);
    }
}

TEST(StudyPictures, ThePortraitsCornersAreKeyedAlongTheDiagonalAndInTheTopRightSquare) {
    SurfacePtr portrait(createSurface(60, 40, 32, 0xff0000, 0xff00, 0xff, 0));
    portrait->fillRect(nullptr, PortraitColour);
    ASSERT_TRUE(keyPortraitCorners(*portrait));
    struct Case {
        int x, y;
        bool keyed;
    };
    // At the top left a pixel is keyed while x + y is at most 19: (10, 9) is, (10, 10) is not. At
    // the top right it is a full square of 20, from x 40 to 59 and y 0 to 19 in this 60-wide
    // portrait, so (40, 19) is keyed and (59, 20) is not.
    const Case cases[] = {{0, 0, true},    {19, 0, true},   {20, 0, false}, {0, 19, true}, {1, 19, false},
                          {10, 9, true},   {10, 10, false}, {39, 0, false}, {40, 0, true}, {59, 19, true},
                          {59, 20, false}, {40, 19, true},  {0, 20, false}};
    for (const Case& c : cases)
        EXPECT_EQ(colourAt(*portrait, c.x, c.y), c.keyed ? 0xff00ffu : PortraitColour)
            << "(" << c.x << ", " << c.y << ")";
    // Painting the corners is not enough: without the flag and the key in the format, a blit would
    // copy the key colour instead of letting the background through.
    EXPECT_TRUE(portrait->flags & SurfaceColorKey);
    EXPECT_EQ(portrait->format.colorKey, 0xff00ffu);
}

TEST(StudyPictures, HalvingAddsEachChannelsQuartersAndDropsAnOddLastRowAndColumn) {
    // An odd size both ways: 5x3 halves to 2x1, and column 4 and row 2 contribute nothing.
    SurfacePtr picture(createSurface(5, 3, 32, 0xff0000, 0xff00, 0xff, 0xff000000));
    picture->fillRect(nullptr, 0xffffffff);
    // Top-left block: red 3 each (quarters 0), green 255, 1, 2, 6 (63 + 0 + 0 + 1), blue 8 each, alpha 255.
    putPixel(*picture, 0xff03ff08, 0, 0);
    putPixel(*picture, 0xff030108, 1, 0);
    putPixel(*picture, 0xff030208, 0, 1);
    putPixel(*picture, 0xff030608, 1, 1);
    const std::unique_ptr<Image> half = halfSizeOf(*picture);
    ASSERT_NE(half->surface, nullptr);
    EXPECT_EQ(half->surface->w, 2);
    EXPECT_EQ(half->surface->h, 1);
    // Each value is divided by four before adding, so remainders are lost per pixel: green gives
    // 63 + 0 + 0 + 1 = 64, or 0x40, where dividing the sum 264 would give 66. Alpha 255 gives 252,
    // or 0xfc. As four quarters can't exceed 252, no channel carries into the next.
    EXPECT_EQ(getPixel(*half->surface, 0, 0), 0xfc004008u);
    EXPECT_EQ(getPixel(*half->surface, 1, 0), 0xfcfcfcfcu);

    // A picture whose mask is missing has no alpha of its own: its half stays opaque, in the half's format.
    SurfacePtr unmasked(createSurface(2, 2, 32, 0xff0000, 0xff00, 0xff, 0));
    unmasked->fillRect(nullptr, 0x00804020);
    // The source's top byte is 0, and taking it as alpha would make the half invisible; it counts
    // as 255 instead and gives 0xfc. The temporary Image lives until the whole expression ends, so
    // its surface is still valid when read.
    EXPECT_EQ(getPixel(*halfSizeOf(*unmasked)->surface, 0, 0), 0xfc804020u);

    SurfacePtr tiny(createSurface(1, 1, 32, 0xff0000, 0xff00, 0xff, 0xff000000));
    // A picture too small to halve yields an Image with a surface of width 0, not a null one, so
    // callers can use it without a special case.
    const std::unique_ptr<Image> none = halfSizeOf(*tiny);
    ASSERT_NE(none->surface, nullptr);
    EXPECT_EQ(none->surface->w, 0);
}

TEST(StudyPictures, RawPixelsKeepToTheirSurfaceWhateverItsWidth) {
    struct Case {
        int bits;
        uint32_t r, g, b, written, read;
    };
    // The value is stored raw, not converted through the channel masks: what comes back is its low
    // 8, 16, 24 or 32 bits. The 8-bit case has no masks at all.
    const Case cases[] = {
        {8, 0, 0, 0, 0x123456ab, 0xab},
        {16, 0xf800, 0x07e0, 0x001f, 0x123456ab, 0x56ab},
        {24, 0xff0000, 0xff00, 0xff, 0x123456ab, 0x3456ab},
        {32, 0xff0000, 0xff00, 0xff, 0x123456ab, 0x123456ab},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        SurfacePtr surface(createSurface(3, 2, c.bits, c.r, c.g, c.b, 0));
        ASSERT_NE(surface, nullptr);
        // Clears pitch bytes per row and not just the pixels, so that any padding at a row's end
        // has known contents for the comparison below.
        std::memset(surface->pixels, 0, static_cast<size_t>(surface->pitch) * 2);
        putPixel(*surface, c.written, 2, 1);
        EXPECT_EQ(getPixel(*surface, 2, 1), c.read);
        EXPECT_EQ(getPixel(*surface, 1, 1), 0u);
        // Taken after the valid write and including the padding, so an outside write that lands in
        // the padding or in another row is noticed too.
        const std::vector<uint8_t> before(surface->pixels, surface->pixels + surface->pitch * 2);
        // One step past each edge, plus (3, 1) beyond the last row's end. Writes there have to be
        // dropped and reads have to give 0.
        for (const Point outside : {Point{-1, 0}, Point{3, 0}, Point{0, -1}, Point{0, 2}, Point{3, 1}}) {
            putPixel(*surface, 0xffffffff, outside.x, outside.y);
            EXPECT_EQ(getPixel(*surface, outside.x, outside.y), 0u);
        }
        EXPECT_EQ(std::vector<uint8_t>(surface->pixels, surface->pixels + surface->pitch * 2), before);
    }
}

} // namespace

namespace {

TEST(StudyShelf, EveryFourRanksFromTheFourthHaveAPortraitOfTheirOwnAndTheLastOneAnother) {
    // The number in the name is the rank divided by four without remainder: 4 and 7 give 1, 8
    // gives 2, 23 gives 5 and 24 gives 6. Rank 3 would give 0 and has no portrait. The paths are
    // compared as text, so the doubled slashes count.
    const std::pair<int32_t, const char*> cases[] = {{3, nullptr},
                                                     {4, "data//ranks//p1.bmp"},
                                                     {7, "data//ranks//p1.bmp"},
                                                     {8, "data//ranks//p2.bmp"},
                                                     {23, "data//ranks//p5.bmp"},
                                                     {24, "data//ranks//p6.bmp"}};
    for (const auto& [rank, path] : cases) {
        if (path)
            EXPECT_STREQ(rankPortraitPath(rank), path) << rank;
        else
            EXPECT_EQ(rankPortraitPath(rank), nullptr) << rank;
    }
}

} // namespace
