// The generator's manifest against the game's list of source pictures.
#include "tools/assetgen/Manifest.h"
#include "app/SourcePictures.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace {

// Built once and kept for the whole run, so pointers to its recipes, as the tests below store
// them, stay valid.
const std::vector<Recipe>& manifest() {
    static const std::vector<Recipe> recipes = buildManifest();
    return recipes;
}

// This test and the next two together pair source recipes with the unpacker's list: no entry has
// two recipes, no recipe lacks an entry, no entry lacks a recipe.
TEST(ContentManifest, NoSourcePictureHasTwoRecipes) {
    std::map<std::string, int> recipesPerEntry;
    for (const Recipe& recipe : manifest())
        if (recipe.isSource())
            ++recipesPerEntry[sourceEntry(recipe)];
    for (const auto& [entry, count] : recipesPerEntry)
        EXPECT_EQ(count, 1) << entry;
}

TEST(ContentManifest, EverySourceRecipeIsOnTheUnpackersList) {
    const std::set<std::string> listed(sourcePictures.begin(), sourcePictures.end());
    for (const Recipe& recipe : manifest()) {
        if (recipe.isSource()) {
            EXPECT_TRUE(listed.count(sourceEntry(recipe))) << recipe.path;
        }
    }
}

TEST(ContentManifest, EveryEntryOnTheUnpackersListHasARecipe) {
    std::set<std::string> withRecipe;
    for (const Recipe& recipe : manifest())
        if (recipe.isSource())
            withRecipe.insert(sourceEntry(recipe));
    for (const char* entry : sourcePictures)
        EXPECT_TRUE(withRecipe.count(entry)) << entry << " has no recipe";
}

TEST(ContentManifest, NoTwoRecipesWriteTheSameFile) {
    std::set<std::string> paths;
    // insert() reports false in second when the path is already taken, so the recipe named in the
    // failure is the later of the two. Source and finished files are checked alike.
    for (const Recipe& recipe : manifest())
        EXPECT_TRUE(paths.insert(diskPath(recipe)).second) << recipe.path;
}

TEST(ContentManifest, ComponentsHaveHaloColoursButNoOffsetFiles) {
    int haloFiles = 0;
    for (const Recipe& recipe : manifest()) {
        EXPECT_FALSE(recipe.path.ends_with(".off")) << recipe.path;
        haloFiles += recipe.path.ends_with(".col") ? 1 : 0;
    }
    // An exact count: adding or removing a halo recipe means changing this number as well.
    EXPECT_EQ(haloFiles, 39);
}

TEST(ContentManifest, EveryPictureHasASizeAndEveryFileARole) {
    for (const Recipe& recipe : manifest()) {
        EXPECT_FALSE(recipe.role.empty()) << recipe.path;
        if (recipe.draw && recipe.kind != Kind::FontPng) {
            EXPECT_GT(recipe.width, 0) << recipe.path;
            EXPECT_GT(recipe.height, 0) << recipe.path;
            // Frames must divide at least one side evenly, since they may lie across or down: 480
            // wide with 12 frames leaves 0. A drawn recipe needs a nonzero frames, or the
            // remainder divides by zero.
            EXPECT_EQ(recipe.width % recipe.frames == 0 || recipe.height % recipe.frames == 0, true)
                << recipe.path;
        }
    }
}

// Sizes the dialogs build their layout from: pieces that must meet their neighbours exactly, and
// pictures that must fit between the texts and controls around them. 0 leaves a side free.
struct SizeRule {
    const char* path;
    int width;
    int height;
    bool exact; // otherwise an upper bound
};

// The exact flag covers both sides of a rule, so a picture with one fixed and one limited side
// takes two entries. FrameSides0 is held to at most 64 by 48 and then to exactly 64 wide, which
// leaves its height anywhere up to 48.
constexpr SizeRule dialogSizes[] = {
    {"input\\frame\\FrameCorner0.jp2", 58, 76, true},
    {"input\\frame\\FrameCorner1.jp2", 61, 76, true},
    {"input\\frame\\FrameCorner2.jp2", 61, 62, true},
    {"input\\frame\\FrameCorner3.jp2", 58, 62, true},
    {"input\\frame\\FrameSides0.jp2", 64, 48, false},
    {"input\\frame\\FrameSides0.jp2", 64, 0, true},
    {"input\\frame\\FrameSides1.jp2", 20, 55, true},
    {"input\\frame\\FrameSides2.jp2", 64, 26, true},
    {"input\\frame\\FrameSides3.jp2", 36, 55, false},
    {"input\\frame\\FrameSides3.jp2", 0, 55, true},
    {"input\\frame\\GUI_button_left.jp2", 29, 40, true},
    {"input\\frame\\GUI_button_tile.jp2", 39, 40, true},
    {"input\\frame\\GUI_button_right.jp2", 28, 40, true},
    {"input\\frame\\GUI_checkbox_false.jp2", 33, 33, true},
    {"input\\frame\\GUI_checkbox_true.jp2", 33, 34, true},
    {"input\\frame\\GUI_dot.jp2", 30, 30, true},
    {"input\\frame\\GUI_dot_action.jp2", 30, 30, true},
    {"input\\frame\\GUI_slider.jp2", 290, 30, false},
    {"input\\frame\\cho_head.jp2", 75, 82, false},
    {"input\\frame\\nav_play.jp2", 0, 70, false},
    {"input\\frame\\qmark.jp2", 0, 66, false},
    {"input\\arrows\\dir_0.jp2", 33, 33, true},
    {"input\\arrows\\dir_3.jp2", 33, 33, true},
    {"input\\buttons\\opt.jp2", 213, 40, false},
    {"input\\buttons\\rtg.jp2", 252, 40, false},
    {"input\\pframe\\pf0.jp2", 32, 32, false},
    {"input\\pframe\\pf5.jp2", 32, 32, false},
    {"input\\pframe\\pf1.jp2", 118, 0, true},
    {"input\\pframe\\pf3.jp2", 0, 31, true},
    {"input\\pframe\\pf4.jp2", 54, 72, false},
    {"data\\pframe\\pf6.png", 10, 0, false},
    {"data\\pframe\\pf6.png", 0, 50, true},
    {"data\\pframe\\pf7.png", 30, 35, false},
    {"data\\pframe\\pf9.png", 30, 35, false},
    {"input\\pframe\\pf8.jp2", 24, 30, false},
    {"input\\pframe\\pf10.jp2", 24, 30, false},
    {"input\\duel\\dot_w.jpg", 36, 36, true},
    {"input\\duel\\dot_b.jpg", 36, 36, true},
    {"input\\duel\\dot_a.jp2", 36, 36, true},
    {"input\\duel\\ic_hum.jp2", 0, 39, false},
    {"input\\duel\\ic_comp.jp2", 0, 37, false},
    {"input\\duel\\white.jp2", 65, 35, false},
    {"input\\duel\\black.jp2", 70, 35, false},
    {"input\\duel\\setup_scroll.jpg", 340, 67, false},
    {"input\\duel\\pp_logo.jpg", 68, 50, false},
    {"input\\duel\\pp_text.jpg", 300, 26, false},
    {"data\\duel\\arrow.png", 0, 23, false},
    {"input\\helpframe\\3_meter.jp2", 60, 0, false},
    {"input\\helpframe\\4_scroll.jp2", 213, 190, false},
    {"input\\helpframe\\4_meter.jp2", 68, 0, false},
    {"input\\helpframe\\5_board.jp2", 189, 207, false},
    {"input\\helpframe\\6_book.jp2", 0, 164, false},
    {"input\\helpframe\\swapspell.jp2", 0, 78, false},
    {"input\\helpframe\\7_board.jp2", 179, 0, false},
    {"input\\helpframe\\7_chortle.jp2", 181, 0, false},
    {"input\\helpframe\\8_features_up.jp2", 0, 46, false},
    {"input\\helpframe\\8_features_down.jp2", 0, 40, false},
    {"input\\helpframe\\9_1.jp2", 0, 59, false},
    {"input\\helpframe\\9_2.jp2", 0, 59, false},
    {"input\\helpframe\\9_3.jp2", 0, 44, false},
    {"input\\helpframe\\9_4.jp2", 0, 55, false},
    {"input\\helpframe\\9_5.jpg", 0, 49, false},
    {"input\\helpframe\\9_6.jp2", 0, 59, false},
};

// A rule of 0 accepts any size. A height of 40 against rule 48 passes as an upper bound (40 <= 48)
// but would fail if exact.
bool fits(int size, int rule, bool exact) {
    return rule == 0 || (exact ? size == rule : size <= rule);
}

TEST(ContentManifest, DialogPicturesHaveTheSizesTheirLayoutsNeed) {
    std::map<std::string, const Recipe*> byPath;
    for (const Recipe& recipe : manifest())
        byPath[recipe.path] = &recipe;
    for (const SizeRule& rule : dialogSizes) {
        const auto found = byPath.find(rule.path);
        if (found == byPath.end()) {
            // Reported without ending the test, so one run lists all missing pictures; the
            // continue keeps the end iterator from being dereferenced.
            ADD_FAILURE() << rule.path << " has no recipe";
            continue;
        }
        // These are the sizes declared in the manifest; nothing is drawn here.
        // GeneratedContentTest.cpp compares the declared sizes with the decoded files.
        const Recipe& recipe = *found->second;
        EXPECT_TRUE(fits(recipe.width, rule.width, rule.exact) &&
                    fits(recipe.height, rule.height, rule.exact))
            << rule.path << " is " << recipe.width << "x" << recipe.height;
    }
}

// Two runs of pixels that lie side by side on screen, compared as premultiplied colour: the largest
// step between them, 0..255.
struct Seam {
    // Bare piece name; framePiece() adds the folder and the extension.
    const char* first;
    // First pixel of the run, in the piece's own coordinates. FrameCorner0 is 58 wide, so x 57 is
    // its last column, set against column 0 of FrameSides0. FrameCorner3 starts at y 36 because
    // FrameSides2 is 26 high and 36 + 26 = 62, the corner's height.
    int firstX, firstY;
    const char* second;
    int secondX, secondY;
    bool vertical; // the runs go down; otherwise across
    int length;
};

// Where the frame's pieces touch once a dialog is assembled (corners, then sides after them every 64 px
// across and 55 px down); each side also touches itself where it repeats.
constexpr Seam frameSeams[] = {
    {"FrameCorner0", 57, 0, "FrameSides0", 0, 0, true, 40},
    {"FrameSides0", 63, 0, "FrameSides0", 0, 0, true, 40},
    {"FrameSides0", 63, 0, "FrameCorner1", 0, 0, true, 40},
    {"FrameCorner3", 57, 36, "FrameSides2", 0, 0, true, 26},
    {"FrameSides2", 63, 0, "FrameSides2", 0, 0, true, 26},
    {"FrameSides2", 63, 0, "FrameCorner2", 0, 36, true, 26},
    {"FrameCorner0", 0, 75, "FrameSides3", 0, 0, false, 30},
    {"FrameSides3", 0, 54, "FrameSides3", 0, 0, false, 30},
    {"FrameSides3", 0, 54, "FrameCorner3", 0, 0, false, 30},
    {"FrameCorner1", 41, 75, "FrameSides1", 0, 0, false, 20},
    {"FrameSides1", 0, 54, "FrameSides1", 0, 0, false, 20},
    {"FrameSides1", 0, 54, "FrameCorner2", 41, 0, false, 20},
};

// The piece as the game shows it: its colour picture with the grey mask as alpha, premultiplied.
Bitmap framePiece(const std::string& name) {
    const Recipe* colour = nullptr;
    const Recipe* mask = nullptr;
    for (const Recipe& recipe : manifest()) {
        if (recipe.path == "input\\frame\\" + name + ".jp2")
            colour = &recipe;
        if (recipe.path == "input\\frame\\" + name + "_a.jp2")
            mask = &recipe;
    }
    // An empty bitmap stands for a missing colour or mask recipe; the seam test asserts on it
    // before it reads pixels.
    if (!colour || !mask)
        return {};
    // Both come straight from the recipes, without going through files. The mask has to be at
    // least as large as the colour picture, since it is read at the same coordinates.
    Bitmap piece = colour->draw();
    const Bitmap alpha = mask->draw();
    // Scaling by the mask makes hidden colour irrelevant: under mask 0 it becomes black. Colour
    // 200 under mask 128 gives 200 * 128 / 255 = 100, computed as int and so without overflow. The
    // alpha byte is left as drawn.
    for (int y = 0; y < piece.height; ++y)
        for (int x = 0; x < piece.width; ++x)
            for (int c = 0; c < 3; ++c)
                piece.at(x, y)[c] = static_cast<uint8_t>(piece.at(x, y)[c] * alpha.at(x, y)[0] / 255);
    return piece;
}

TEST(ContentManifest, DialogFramePiecesMeetWithoutASeam) {
    std::map<std::string, Bitmap> pieces;
    // Pieces appear in several seams, some on both sides of one, so each is drawn once and kept.
    for (const Seam& seam : frameSeams)
        for (const char* name : {seam.first, seam.second})
            if (!pieces.count(name))
                pieces[name] = framePiece(name);
    for (const Seam& seam : frameSeams) {
        const Bitmap& a = pieces[seam.first];
        const Bitmap& b = pieces[seam.second];
        ASSERT_FALSE(a.rgba.empty() || b.rgba.empty())
            << seam.first << " or " << seam.second << " is missing";
        int largest = 0;
        // Walks both runs in step, down or across, and keeps the largest difference of a single
        // channel. Pixels (90, 60, 30) and (60, 60, 40) differ by 30 and 10, so they count as 30;
        // steps up to 47 are accepted.
        for (int i = 0; i < seam.length; ++i) {
            const int dx = seam.vertical ? 0 : i;
            const int dy = seam.vertical ? i : 0;
            for (int c = 0; c < 3; ++c)
                largest = std::max(largest, std::abs(a.at(seam.firstX + dx, seam.firstY + dy)[c] -
                                                     b.at(seam.secondX + dx, seam.secondY + dy)[c]));
        }
        EXPECT_LT(largest, 48) << seam.first << " and " << seam.second << " do not meet";
    }
}

struct ClearArea {
    const char* corner;
    // Rectangle in the corner piece's own pixels, on the side facing the dialog's middle. For
    // FrameCorner0, 36 + 22 = 58 and 48 + 28 = 76, so it reaches the piece's bottom-right end.
    int x, y, w, h;
};

// The parts of each corner that lie over the dialog's content area, which the rules pages re-tile
// between pages: a corner must show nothing there.
constexpr ClearArea cornerContent[] = {
    {"FrameCorner0", 36, 48, 22, 28},
    {"FrameCorner1", 0, 48, 33, 28},
    {"FrameCorner2", 0, 0, 33, 29},
    {"FrameCorner3", 36, 0, 22, 29},
};

TEST(ContentManifest, DialogFrameCornersLeaveTheContentAreaClear) {
    for (const ClearArea& area : cornerContent) {
        const Recipe* mask = nullptr;
        for (const Recipe& recipe : manifest())
            if (recipe.path == std::string("input\\frame\\") + area.corner + "_a.jp2")
                mask = &recipe;
        // Ends the test if the mask is missing, as draw() is called through the pointer next.
        ASSERT_NE(mask, nullptr) << area.corner;
        const Bitmap alpha = mask->draw();
        // Counts pixels with any opacity at all, so even mask value 1 fails, where the seam test
        // tolerates small steps. One channel is enough because masks are grey.
        int covered = 0;
        for (int y = area.y; y < area.y + area.h; ++y)
            for (int x = area.x; x < area.x + area.w; ++x)
                covered += alpha.at(x, y)[0] > 0 ? 1 : 0;
        EXPECT_EQ(covered, 0) << area.corner << " reaches into the content area";
    }
}

} // namespace
