/*
 * Builds the single list of recipes that the tool prints, times or generates from. Each art
 * family's function appends to one vector, through a Family that stamps its name and version on
 * what it adds; the sounds come last. A recipe carries either a draw function or a bytes function
 * and leaves the other empty. Paths keep the game's backslashes inside a recipe, and the helpers
 * at the end derive disk paths and unpacker entries from them.
 */
#include "tools/assetgen/Manifest.h"

#include "tools/assetgen/Families.h"
#include "tools/assetgen/audio/AudioRecipes.h"
#include "tools/assetgen/audio/AudioVersion.h"

#include <algorithm>

namespace {

// The test is case-sensitive, and whatever doesn't end in ".jpg" counts as JPEG 2000.
Kind sourceKind(const std::string& entry) {
    return entry.ends_with(".jpg") ? Kind::SourceJpeg : Kind::SourceJp2;
}

// Takes its argument by value, so the caller's path keeps its backslashes.
std::string slashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

} // namespace

void Family::source(const std::string& entry, const std::string& role, int w, int h,
                    std::function<Bitmap()> draw, int frames) {
    // The values are matched to Recipe's fields by position, so a field added or moved there must
    // be followed in each of these lists.
    recipes.push_back({"input\\" + entry,
                       role,
                       w,
                       h,
                       frames,
                       sourceKind(entry),
                       familyName,
                       familyVersion,
                       std::move(draw),
                       {}});
}

void Family::sourceMasked(const std::string& entry, const std::string& maskEntry, const std::string& role,
                          int w, int h, Shared<Bitmap> drawing, uint32_t fillRgb, int frames) {
    // Both lambdas hold copies of the same Shared, which point to one state. Whichever file is
    // made first triggers the drawing and the other reuses it, even from another thread.
    source(
        entry, role, w, h, [drawing, fillRgb] { return colourOnFill(drawing.get(), fillRgb); }, frames);
    source(
        maskEntry, "mask of " + role, w, h, [drawing] { return alphaAsGrey(drawing.get()); }, frames);
}

void Family::data(const std::string& path, Kind kind, const std::string& role, int w, int h,
                  std::function<Bitmap()> draw, int frames) {
    recipes.push_back({path, role, w, h, frames, kind, familyName, familyVersion, std::move(draw), {}});
}

void Family::text(const std::string& path, const std::string& role, std::function<Bytes()> bytes) {
    recipes.push_back({path, role, 0, 0, 1, Kind::Text, familyName, familyVersion, {}, std::move(bytes)});
}

void Family::sound(const std::string& path, const std::string& role, std::function<Bytes()> bytes) {
    recipes.push_back({path, role, 0, 0, 1, Kind::Ogg, familyName, familyVersion, {}, std::move(bytes)});
}

std::vector<Recipe> buildManifest() {
    std::vector<Recipe> recipes;
    addFontRecipes(recipes);
    addPointerRecipes(recipes);
    addGameScreenRecipes(recipes);
    addTileRecipes(recipes);
    addComponentRecipes(recipes);
    addBoardEffectRecipes(recipes);
    addResultRecipes(recipes);
    addImpRecipes(recipes);
    addBonusRecipes(recipes);
    addMenuRecipes(recipes);
    addJourneyRecipes(recipes);
    addTutorialRecipes(recipes);
    addFrameRecipes(recipes);
    addDuelRecipes(recipes);
    addHelpRecipes(recipes);
    addCutSceneRecipes(recipes);
    Family audio(recipes, "audio", audioVersion);
    for (AudioRecipe& recipe : audioRecipes())
        audio.sound(recipe.path, recipe.role, std::move(recipe.generate));
    return recipes;
}

std::string diskPath(const Recipe& recipe) {
    return slashes(recipe.path);
}

// Cuts the six characters of "input\" off the front: "input\tiles\mana.jp2" becomes
// "tiles\mana.jp2".
std::string sourceEntry(const Recipe& recipe) {
    return recipe.isSource() ? recipe.path.substr(std::string("input\\").size()) : std::string();
}

// Needs a source recipe whose extension has three letters, as those are replaced by "bmp":
// "tiles\mana.jp2" gives "data/tiles/mana.bmp".
std::string convertedPath(const Recipe& recipe) {
    const std::string entry = sourceEntry(recipe);
    return slashes("data\\" + entry.substr(0, entry.size() - 3) + "bmp");
}
