// The generator's manifest against the game's list of source pictures.
#include "tools/assetgen/Manifest.h"
#include "app/SourcePictures.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace {

const std::vector<Recipe>& manifest() {
    static const std::vector<Recipe> recipes = buildManifest();
    return recipes;
}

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

TEST(ContentManifest, NoTwoRecipesWriteTheSameFile) {
    std::set<std::string> paths;
    for (const Recipe& recipe : manifest())
        EXPECT_TRUE(paths.insert(diskPath(recipe)).second) << recipe.path;
}

TEST(ContentManifest, ComponentsHaveHaloColoursButNoOffsetFiles) {
    int haloFiles = 0;
    for (const Recipe& recipe : manifest()) {
        EXPECT_FALSE(recipe.path.ends_with(".off")) << recipe.path;
        haloFiles += recipe.path.ends_with(".col") ? 1 : 0;
    }
    EXPECT_EQ(haloFiles, 39);
}

TEST(ContentManifest, EveryPictureHasASizeAndEveryFileARole) {
    for (const Recipe& recipe : manifest()) {
        EXPECT_FALSE(recipe.role.empty()) << recipe.path;
        if (recipe.draw && recipe.kind != Kind::FontPng) {
            EXPECT_GT(recipe.width, 0) << recipe.path;
            EXPECT_GT(recipe.height, 0) << recipe.path;
            EXPECT_EQ(recipe.width % recipe.frames == 0 || recipe.height % recipe.frames == 0, true)
                << recipe.path;
        }
    }
}

} // namespace
