// The generated set as the game itself loads it: from inside the game folder, the first-run unpacker
// over the game's list of source pictures, then every picture through Image in the form its screen
// uses and every font picture through Font::load.
#include "GeneratedGame.h"
#include "app/SourcePictures.h"
#include "engine/Effects.h"
#include "engine/Font.h"
#include "engine/Image.h"
#include "engine/Stream.h"
#include "engine/Unpacker.h"
#include "platform/Files.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Generates a whole game folder once, makes it the current folder, runs the unpacker and loads the
// pictures and fonts through the engine's own classes. The tests then only read that shared
// result. How a picture is loaded follows from its path: masksOf looks for masks first, and
// without one the keyed list decides between a magenta key and a plain load. Masks are not loaded
// as pictures of their own but only together with the picture they belong to. Pixel tests pass
// over pictures of the wrong shape, which the size test reports by name.
enum class Form {
    Plain,  // Image(path): opaque, additive, per-pixel alpha, or keyed by the file's own transparency
    Masked, // Image(colour, mask)
    Keyed,  // Image(path, true): magenta 0xff00ff is see-through
};

// In irregularMasks the picture is a full path and must match exactly; in folderMasks it is the
// start of a path.
struct MaskPair {
    const char* picture;
    const char* mask;
};

// Masks lent to several pictures or named otherwise than "<picture>_a"; the frozen tile has seven.
constexpr MaskPair irregularMasks[] = {
    {"data\\comp\\water.bmp", "data\\comp\\blood_a.bmp"},
    {"data\\comp\\yellorb.bmp", "data\\comp\\redorb_a.bmp"},
    {"data\\comp\\exotic_beetle.bmp", "data\\comp\\beetle_a.bmp"},
    {"data\\frame\\GUI_dot.bmp", "data\\frame\\GUI_dot_a.bmp"},
    {"data\\frame\\GUI_dot_action.bmp", "data\\frame\\GUI_dot_a.bmp"},
    {"data\\duel\\dot_w.bmp", "data\\duel\\dot_a.bmp"},
    {"data\\duel\\dot_b.bmp", "data\\duel\\dot_a.bmp"},
    {"data\\mouse\\1.bmp", "data\\mouse\\a.bmp"},
    {"data\\mouse\\2.bmp", "data\\mouse\\a.bmp"},
    {"data\\navscreen\\but_main_map.bmp", "data\\navscreen\\but_alpha.bmp"},
    {"data\\frozen_tile\\ft.bmp", "data\\frozen_tile\\a0.bmp"},
    {"data\\frozen_tile\\ft.bmp", "data\\frozen_tile\\a1.bmp"},
    {"data\\frozen_tile\\ft.bmp", "data\\frozen_tile\\a2.bmp"},
    {"data\\frozen_tile\\ft.bmp", "data\\frozen_tile\\a3.bmp"},
    {"data\\frozen_tile\\ft.bmp", "data\\frozen_tile\\a4.bmp"},
    {"data\\frozen_tile\\ft.bmp", "data\\frozen_tile\\a5.bmp"},
    {"data\\frozen_tile\\ft.bmp", "data\\frozen_tile\\a_fin.bmp"},
};

// Every picture of the folder takes the folder's one mask.
constexpr MaskPair folderMasks[] = {{"data\\magic_orb\\", "data\\magic_orb\\a.bmp"}};

// Loaded with the magenta key. The tiles get their magenta from the template stamped over them.
constexpr const char* keyedPictures[] = {
    "data\\arrows\\arrow", "data\\tiles\\block_s1.png", "data\\chortle\\bubbles\\bubble.bmp",
    "data\\tiles\\empty",  "data\\tiles\\mana",         "data\\tiles\\tile_gradient.bmp",
    "data\\ice_tower\\",   "data\\shields\\metal_",
};

// Pictures that carry their own exact magenta around their art; the price and speed labels of the spell
// book (keyed by their file) do too.
constexpr const char* magentaFramed[] = {
    "data\\tiles\\tile_template.png",
    "data\\tiles\\block_s1.png",
    "data\\arrows\\arrow",
    "data\\chortle\\bubbles\\bubble.bmp",
};

// Ties a font file to characters that must all have the same glyph width, in pixels.
struct FixedAdvance {
    const char* font;
    const char* characters;
    int advance;
};

// The score is laid out at 15 px per character.
constexpr FixedAdvance fixedAdvances[] = {{"data\\fonts\\score_font.png", "0123456789,", 15}};

// An entry may be a full path, a folder or just the start of a file name, so "data\\arrows\\arrow"
// takes in every file in that folder whose name begins with arrow.
bool startsWithAny(const std::string& path, std::span<const char* const> prefixes) {
    for (const char* prefix : prefixes)
        if (path.starts_with(prefix))
            return true;
    return false;
}

// Where the game loads a recipe's picture from, spelled its way.
std::string gamePath(const Recipe& recipe) {
    // A source recipe is written under its source name, but the game reads what the unpacker makes
    // of it. The unpacker's own naming function is used, so the two cannot drift apart.
    return recipe.isSource() ? unpackOutputPath(sourceEntry(recipe).c_str()) : recipe.path;
}

// "<picture>_a.bmp"; the power star's frames are numbered with four digits, their masks with three.
std::string ownMaskOf(const std::string& picture) {
    // Cuts the last four characters unchecked, so the caller must make sure the name ends in .bmp.
    // For a star frame the first digit goes too: magicstar0012.bmp gives magicstar012_a.bmp.
    constexpr std::string_view starFrame = "\\magicstar";
    std::string stem = picture.substr(0, picture.size() - std::string_view(".bmp").size());
    const size_t star = stem.find(starFrame);
    if (star != std::string::npos)
        stem.erase(star + starFrame.size(), 1);
    return stem + "_a.bmp";
}

// Tries three rules in order, and a later one counts only if the earlier ones found nothing. The
// irregular list may give several masks, so ft.bmp gets seven. The name rule needs the mask to be
// among the generated files; the two tables do not ask for that, and the mask test checks it
// instead.
std::vector<std::string> masksOf(const std::string& picture, const std::set<std::string>& generated) {
    std::vector<std::string> masks;
    for (const MaskPair& pair : irregularMasks)
        if (picture == pair.picture)
            masks.push_back(pair.mask);
    // The mask itself lies in the folder it serves, so it is left out here; otherwise it would be
    // taken for a picture masked by itself.
    for (const MaskPair& pair : folderMasks)
        if (masks.empty() && picture.starts_with(pair.picture) && picture != pair.mask)
            masks.push_back(pair.mask);
    if (masks.empty() && picture.ends_with(".bmp") && generated.count(ownMaskOf(picture)))
        masks.push_back(ownMaskOf(picture));
    return masks;
}

struct Rgba {
    uint8_t r, g, b, a;
};

// Reads four bytes per pixel, so it needs a 32-bit surface and a position inside it; callers check
// isWhole first. Copying the bytes avoids reading a uint32_t through a byte pointer, and the
// surface's format then sorts out the channel order.
Rgba pixelAt(const Surface& surface, int x, int y) {
    uint32_t value;
    std::memcpy(&value, surface.row(y) + static_cast<size_t>(x) * 4, sizeof value);
    Rgba p;
    surface.format.getRgba(value, p.r, p.g, p.b, p.a);
    return p;
}

bool isMagenta(const Rgba& p) {
    return p.r == 255 && p.g == 0 && p.b == 255;
}

bool hasAlpha(const Surface& surface) {
    return surface.format.aMask != 0;
}

// The key is stored in the surface's own pixel layout, so magenta is mapped into that layout
// before comparing. The flag must be set as well, since a key value alone does not show that
// keying is on.
bool hasMagentaKey(const Surface& surface) {
    return (surface.flags & SurfaceColorKey) &&
           surface.format.colorKey == surface.format.mapRgba(255, 0, 255, 255);
}

// Magenta damaged by lossy storage or by smoothing toward the key: it stays, as a pink fringe.
bool isAlmostMagenta(const Rgba& p) {
    // Adds up how far each channel is from magenta. Exact magenta gives 0 and does not count; 250,
    // 3, 255 gives 5 + 3 + 0 = 8 and does; 255, 96, 255 gives 96 and is taken as a colour of its
    // own.
    const int distance = (255 - p.r) + p.g + (255 - p.b);
    return distance > 0 && distance < 96;
}

template <typename Test>
int pixelsWhere(const Surface& surface, Test test) {
    int count = 0;
    for (int y = 0; y < surface.h; ++y)
        for (int x = 0; x < surface.w; ++x)
            count += test(x, y) ? 1 : 0;
    return count;
}

// One picture as a screen holds it.
struct Loaded {
    // Points into the recipes held by the shared game, so that list must stay unchanged and alive
    // as long as the loaded pictures are used.
    const Recipe* recipe;
    std::string path;
    Form form;
    // Empty unless the form is Masked. A picture with several masks has one entry for each, told
    // apart by this path.
    std::string mask;
    std::unique_ptr<Image> image;

    std::string name() const {
        return path + (mask.empty() ? "" : " with " + mask) + " (" + recipe->role + ")";
    }
    const Surface& surface() const { return *image->surface; }
    // Pixel checks leave misshapen pictures to the size check, which names them.
    bool isWhole() const {
        // The null check must come first, because surface() dereferences the pointer. The
        // four-byte check is what pixelAt relies on.
        return image->surface && surface().w == recipe->width && surface().h == recipe->height &&
               surface().format.bytesPerPixel == 4;
    }
};

void expectMagentaCorners(const Loaded& picture) {
    const Surface& surface = picture.surface();
    const int right = surface.w - 1;
    const int bottom = surface.h - 1;
    for (const auto& [x, y] : {std::pair{0, 0}, {right, 0}, {0, bottom}, {right, bottom}})
        EXPECT_TRUE(isMagenta(pixelAt(surface, x, y)))
            << picture.name() << " is not magenta at its corner " << x << "," << y;
}

// Plain leaves the switch and meets the one-argument load at the end, which also gives the
// compiler a return on every path.
std::unique_ptr<Image> load(const std::string& path, Form form, const std::string& mask) {
    switch (form) {
    case Form::Masked:
        return std::make_unique<Image>(path.c_str(), mask.c_str());
    case Form::Keyed:
        return std::make_unique<Image>(path.c_str(), true);
    case Form::Plain:
        break;
    }
    return std::make_unique<Image>(path.c_str());
}

// The font stays null when Font::load gives nothing back; the font test reports that and goes on
// to the next one.
struct LoadedFont {
    const Recipe* recipe;
    std::unique_ptr<Font> font;
};

std::unique_ptr<Font> loadFont(const std::string& path) {
    Stream stream;
    openStream(stream, path.c_str(), true);
    return Font::load(stream);
}

class GameLoaders : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        game = new GeneratedGame("assetgen-loaders");
        // After a failed generation the other shared pointers stay null. SetUp then fails each
        // test before its body runs, so none of them reads a null set.
        if (!game->report.failures.empty())
            return;
        // Remembered before the switch, because the game's paths are relative and only resolve
        // from inside its folder. The unpacker has to run before loading, since source recipes are
        // loaded from its output.
        previousFolder = new fs::path(fs::current_path());
        fs::current_path(game->dir);
        unpacked = unpackAssetsIfNeeded(sourcePictures);
        loadEverything();
    }
    static void TearDownTestSuite() {
        // The loaded pictures and fonts point at the game's recipes, so they go before it. The old
        // folder is restored before the game is deleted, so the process no longer stands in the
        // game's folder. Deleting the null pointers left by an early return does nothing.
        delete pictures;
        delete fonts;
        delete maskFiles;
        delete generated;
        if (previousFolder)
            fs::current_path(*previousFolder);
        delete previousFolder;
        delete game;
    }
    void SetUp() override { ASSERT_TRUE(game->report.failures.empty()) << game->report.failures.front(); }

    static void loadEverything() {
        generated = new std::set<std::string>;
        maskFiles = new std::set<std::string>;
        pictures = new std::vector<Loaded>;
        fonts = new std::vector<LoadedFont>;
        // The passes depend on each other: masksOf needs the full set of generated paths, and the
        // mask set must be complete before anything is loaded. A mask may come earlier in the
        // recipes than its picture, and a single pass would load it as a picture.
        for (const Recipe& recipe : game->recipes)
            if (recipe.draw)
                generated->insert(gamePath(recipe));
        for (const std::string& path : *generated)
            for (const std::string& mask : masksOf(path, *generated))
                maskFiles->insert(mask);
        for (const Recipe& recipe : game->recipes) {
            const std::string path = gamePath(recipe);
            if (recipe.kind == Kind::FontPng)
                fonts->push_back({&recipe, loadFont(path)});
            else if (recipe.draw && !maskFiles->count(path))
                loadPicture(recipe, path);
        }
    }
    static void loadPicture(const Recipe& recipe, const std::string& path) {
        const std::vector<std::string> masks = masksOf(path, *generated);
        const Form alone = startsWithAny(path, keyedPictures) ? Form::Keyed : Form::Plain;
        // With no mask the picture gets one entry; otherwise the loop below adds one per mask, so
        // the frozen tile is loaded seven times.
        if (masks.empty())
            pictures->push_back({&recipe, path, alone, {}, load(path, alone, {})});
        for (const std::string& mask : masks)
            pictures->push_back({&recipe, path, Form::Masked, mask, load(path, Form::Masked, mask)});
    }
    static const Loaded* find(const std::string& path) { return findByPath(*pictures, path); }

    static GeneratedGame* game;
    static fs::path* previousFolder;
    static bool unpacked;
    static std::set<std::string>* generated;
    static std::set<std::string>* maskFiles;
    static std::vector<Loaded>* pictures;
    static std::vector<LoadedFont>* fonts;
};

GeneratedGame* GameLoaders::game = nullptr;
fs::path* GameLoaders::previousFolder = nullptr;
bool GameLoaders::unpacked = false;
std::set<std::string>* GameLoaders::generated = nullptr;
std::set<std::string>* GameLoaders::maskFiles = nullptr;
std::vector<Loaded>* GameLoaders::pictures = nullptr;
std::vector<LoadedFont>* GameLoaders::fonts = nullptr;

TEST_F(GameLoaders, FirstRunConvertsEverySourceThatHasARecipe) {
    std::set<std::string> withRecipe;
    for (const Recipe& recipe : game->recipes)
        if (recipe.isSource())
            withRecipe.insert(sourceEntry(recipe));
    // Stays true only if every listed source has a recipe. One without a recipe must leave no
    // output, and then the unpacker is expected to report that it did not finish.
    bool everyEntryHasOne = true;
    for (const char* entry : sourcePictures) {
        const std::string output = unpackOutputPath(entry);
        const bool hasRecipe = withRecipe.count(entry) > 0;
        const bool converted = fs::exists(platform::normalisePath(output.c_str()));
        everyEntryHasOne = everyEntryHasOne && hasRecipe;
        if (hasRecipe) {
            EXPECT_TRUE(converted) << output << " was not converted from its generated source";
        } else {
            EXPECT_FALSE(converted) << output << " exists without a generated source";
        }
    }
    EXPECT_EQ(unpacked, everyEntryHasOne) << "the first-run marker must be written once all is converted";
}

TEST_F(GameLoaders, EveryPictureLoadsAtTheSizeAndLayoutTheGameRelies) {
    for (const Loaded& picture : *pictures) {
        // Ends the test at the first picture that did not load, because the lines below read its
        // surface.
        ASSERT_NE(picture.image->surface, nullptr) << picture.name();
        const Recipe& recipe = *picture.recipe;
        const Surface& surface = picture.surface();
        EXPECT_TRUE(surface.w == recipe.width && surface.h == recipe.height)
            << picture.name() << " loads as " << surface.w << "x" << surface.h << ", the game needs "
            << recipe.width << "x" << recipe.height;
        // Frames may lie in a row or in a column, so one side dividing evenly is enough: 4 frames
        // fit 120x30 by its width.
        if (recipe.frames > 1) {
            EXPECT_TRUE(surface.w % recipe.frames == 0 || surface.h % recipe.frames == 0)
                << picture.name() << " does not split into " << recipe.frames << " frames";
        }
        if (picture.form != Form::Masked) {
            // Only PngRgba pictures may carry alpha when loaded alone, and they must. Masked ones
            // are left out because their alpha comes from the mask, which has its own test.
            const bool alphaWanted = recipe.kind == Kind::PngRgba;
            EXPECT_EQ(hasAlpha(surface), alphaWanted)
                << picture.name() << (alphaWanted ? " has no alpha channel" : " has an alpha channel");
        }
    }
}

TEST_F(GameLoaders, MasksGiveTheirPicturesTransparency) {
    // Catches the reverse mistake too: a mask named in the usual way that no picture takes up.
    // Masks with other names, such as a0.bmp, are not covered by this loop.
    for (const std::string& path : *generated) {
        if (path.ends_with("_a.bmp")) {
            EXPECT_TRUE(maskFiles->count(path)) << path << " is the mask of no generated picture";
        }
    }
    for (const Loaded& picture : *pictures) {
        if (picture.form != Form::Masked || !picture.image->surface)
            continue;
        EXPECT_TRUE(generated->count(picture.mask)) << picture.name() << ": the mask is not generated";
        EXPECT_TRUE(hasAlpha(picture.surface())) << picture.name() << " took no alpha from its mask";
        if (!picture.isWhole() || !hasAlpha(picture.surface()))
            continue;
        const Surface& surface = picture.surface();
        // A mask that loads but is opaque everywhere would pass the alpha check above, so at least
        // one pixel must be fully transparent.
        EXPECT_GT(pixelsWhere(surface, [&](int x, int y) { return pixelAt(surface, x, y).a == 0; }), 0)
            << picture.name() << " has no transparent pixel";
    }
}

TEST_F(GameLoaders, KeyedPicturesAreSeeThroughExactlyWhereTheyAreMeantToBe) {
    const Loaded* tileTemplate = find("data\\tiles\\tile_template.png");
    ASSERT_TRUE(tileTemplate && tileTemplate->isWhole());
    const Surface& frame = tileTemplate->surface();
    for (const Loaded& picture : *pictures) {
        // Two groups overlap here: pictures with a magenta key, set by the loader or by the file,
        // and pictures that must have magenta corners. Being in either is enough for the fringe
        // check.
        const bool keyedByFile = picture.recipe->kind == Kind::PngKeyed;
        const bool framed = keyedByFile || startsWithAny(picture.path, magentaFramed);
        if ((picture.form != Form::Keyed && !framed) || !picture.isWhole())
            continue;
        const Surface& surface = picture.surface();
        if (picture.form == Form::Keyed || keyedByFile) {
            EXPECT_TRUE(hasMagentaKey(surface)) << picture.name() << " is not keyed on magenta";
        }
        if (framed)
            expectMagentaCorners(picture);
        EXPECT_EQ(pixelsWhere(surface, [&](int x, int y) { return isAlmostMagenta(pixelAt(surface, x, y)); }),
                  0)
            << picture.name() << " has pixels of almost-magenta, which show";
        // Only pictures of the template's size can be compared with it pixel by pixel. A hole is a
        // pixel that is magenta in the picture but not in the template, where the board behind
        // would show through.
        if (picture.form == Form::Keyed && surface.w == frame.w && surface.h == frame.h) {
            const auto hole = [&](int x, int y) {
                return isMagenta(pixelAt(surface, x, y)) && !isMagenta(pixelAt(frame, x, y));
            };
            EXPECT_EQ(pixelsWhere(surface, hole), 0)
                << picture.name() << " is see-through inside the tile's frame";
        }
    }
}

TEST_F(GameLoaders, EveryFontPictureYieldsAGlyphForEveryPrintableCode) {
    ASSERT_FALSE(fonts->empty());
    for (const LoadedFont& loaded : *fonts) {
        const std::string name = loaded.recipe->path + " (" + loaded.recipe->role + ")";
        EXPECT_NE(loaded.font, nullptr) << name << " is no font picture the loader can cut";
        if (!loaded.font)
            continue;
        const Font& font = *loaded.font;
        EXPECT_EQ(font.height, loaded.recipe->height) << name;
        std::string missing;
        // Code 32, the space, is left out. Missing characters are gathered into one string, so a
        // failure names them all at once.
        for (int code = 33; code <= 126; ++code)
            if (font.glyphs[code].w == 0)
                missing += static_cast<char>(code);
        EXPECT_EQ(missing, "") << name << " has no glyph for these characters";
        for (const FixedAdvance& fixed : fixedAdvances) {
            if (loaded.recipe->path != fixed.font)
                continue;
            std::string off;
            // The cast matters where char is signed: a code above 127 would otherwise become a
            // negative index.
            for (const char* c = fixed.characters; *c; ++c)
                if (font.glyphs[static_cast<uint8_t>(*c)].w != fixed.advance)
                    off += *c;
            EXPECT_EQ(off, "") << name << ": these characters are not " << fixed.advance << " px wide";
        }
    }
}

struct FittingLine {
    const char* font;
    const char* text;
    int width; // the most the line may take
    bool tight;
};

// The longest lines the game writes into fixed places: the lost panel and the reward lines within their
// 400-pixel panel, a full 27-character line of the imp's bubble within its 250 pixels.
constexpr FittingLine fittingLines[] = {
    {"data\\fonts\\score_font.png", "necessary components for the spell!", 400, false},
    {"data\\fonts\\score_font.png", "Your Reshuffle spell gained power!", 400, false},
    {"data\\fonts\\score_font.png", "You discover a new component!", 400, false},
    {"data\\fonts\\bubble_font.png", "twice and fills the potion.", 250, true},
    {"data\\fonts\\bubble_font.png", "More than three quarters", 250, true},
};

TEST_F(GameLoaders, LongestLinesFitTheirPlaces) {
    for (const FittingLine& line : fittingLines) {
        const auto loaded = std::find_if(fonts->begin(), fonts->end(),
                                         [&](const LoadedFont& f) { return f.recipe->path == line.font; });
        ASSERT_NE(loaded, fonts->end()) << line.font;
        ASSERT_NE(loaded->font, nullptr) << line.font;
        const int width =
            line.tight ? loaded->font->textWidthTight(line.text) : loaded->font->textWidth(line.text);
        EXPECT_LE(width, line.width) << line.font << ": \"" << line.text << "\"";
    }
}

// The game takes a font's first glyph for its space: in the imp's bubble a word gap must stay narrower
// than a small letter, or his lines fall apart into loose words.
TEST_F(GameLoaders, ImpWordGapsAreNarrowerThanALetter) {
    const auto bubble = std::find_if(fonts->begin(), fonts->end(), [](const LoadedFont& f) {
        return f.recipe->path == "data\\fonts\\bubble_font.png";
    });
    ASSERT_NE(bubble, fonts->end());
    ASSERT_NE(bubble->font, nullptr);
    const Font& font = *bubble->font;
    // Drawn tight, a space moves on one column more than its glyph and a letter one column less.
    const int gap = font.glyphs[static_cast<uint8_t>(' ')].w + 1;
    const int letter = font.glyphs[static_cast<uint8_t>('n')].w - 1;
    EXPECT_LE(gap * 10, letter * 6) << "a word gap of " << gap << " px beside a letter of " << letter
                                    << " px";
}

// The board centres a component in its tile and cuts it to the tile's interior: the art must not need
// what is cut. Faint edge pixels may go.
TEST_F(GameLoaders, ComponentsFitTheTileInteriorWhereTheBoardPlacesThem) {
    const Loaded* tileTemplate = find("data\\tiles\\tile_template.png");
    ASSERT_TRUE(tileTemplate && tileTemplate->isWhole());
    const Surface& frame = tileTemplate->surface();
    // Anything outside the template counts as frame, so an oversized component is measured as cut
    // and not read out of bounds. Inside it, pure black marks the interior and every other colour,
    // magenta included, is frame.
    const auto isFrame = [&](const int x, const int y) {
        if (x < 0 || y < 0 || x >= frame.w || y >= frame.h)
            return true;
        const Rgba p = pixelAt(frame, x, y);
        return (p.r | p.g | p.b) != 0;
    };
    int components = 0;
    for (const Loaded& picture : *pictures) {
        if (!picture.path.starts_with("data\\comp\\") || picture.form != Form::Masked || !picture.isWhole())
            continue;
        ++components;
        const Surface& surface = picture.surface();
        // Centres with whole-number division: a component 41 wide in a frame 50 wide would start
        // at 9 / 2 = 4. The start is negative when the component is larger than the frame.
        const int x0 = (frame.w - surface.w) / 2, y0 = (frame.h - surface.h) / 2;
        // Counts pixels with alpha above 64 that land on the frame; up to four of them are let
        // through below.
        const int cut = pixelsWhere(surface, [&](const int x, const int y) {
            return pixelAt(surface, x, y).a > 64 && isFrame(x0 + x, y0 + y);
        });
        EXPECT_LE(cut, 4) << picture.name() << " loses " << cut << " pixels to the tile's frame";
    }
    // Fixes how many pictures went through the loop, so a changed folder name or a component that
    // lost its mask cannot pass by not being checked. Adding a component means raising it.
    EXPECT_EQ(components, 39);
}

// The board and its frame end at x + y = 971 below its right corner; the spell book and the staff draw
// beside it in bands four rows high, so up to x + y = 975 their pictures must hold only the background:
// nothing of the book or the staff may reach over the board where the screen places them.
TEST_F(GameLoaders, BookAndStaffPicturesReachOverTheBoardOnlyWithItsBackground) {
    // The first diagonal that is not checked. The sp1_glow picture at 519, 454 starts on diagonal
    // 973, so only its pixels with x + y up to 2 are compared, six in all.
    constexpr int besideBoard = 976;
    // Holds the path as a string of its own because the page names are put together at run time.
    struct Placed {
        std::string path;
        int x, y;
    };
    std::vector<Placed> placed = {
        {"data\\sbook\\sbook_open.bmp", 476, 444},   {"data\\sbook\\sbook_closed.bmp", 532, 423},
        {"data\\sbook\\sp1_glow.bmp", 519, 454},     {"data\\sbook\\sp2_glow.bmp", 607, 455},
        {"data\\gamescreen\\staff_1.bmp", 614, 334}, {"data\\gamescreen\\staff_2.bmp", 614, 334}};
    for (int page = 0; page < 24; ++page)
        placed.push_back({"data\\sbook\\" + std::to_string(page) + ".bmp", 468, 388});
    const Loaded* background = find("data\\gamescreen.bmp");
    ASSERT_TRUE(background && background->isWhole());
    for (const Placed& place : placed) {
        const Loaded* picture = find(place.path);
        ASSERT_TRUE(picture && picture->isWhole()) << place.path;
        const Surface& surface = picture->surface();
        const int onBoard = pixelsWhere(surface, [&](const int x, const int y) {
            const int screenX = place.x + x, screenY = place.y + y;
            if (screenX + screenY >= besideBoard)
                return false;
            const Rgba p = pixelAt(surface, x, y);
            const Rgba q = pixelAt(background->surface(), screenX, screenY);
            // Adds the differences of the three channels: 20 on each gives 60 and still counts as
            // background, while 61 in total does not. That leaves room for small rounding
            // differences.
            return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60;
        });
        EXPECT_EQ(onBoard, 0) << picture->name() << " shows " << onBoard
                              << " pixels of its own over the board";
    }
}

// The spell book's price and speed words, drawn where the game places them, keep their ink on their own
// page: clear of the centre fold, the darkest column of the open book's middle, and of the right page's
// outer edge at x 712.
TEST_F(GameLoaders, SpellBookWordsKeepToTheirPages) {
    struct Label {
        const char* name;
        int left, right; // screen x of the left and the right page's picture
    };
    constexpr Label labels[] = {{"30", 579, 679},   {"28", 579, 679},     {"26", 579, 679},
                                {"25", 579, 679},   {"slow", 561, 668},   {"normal", 545, 654},
                                {"fast", 567, 670}, {"fastest", 549, 656}};
    const Loaded* book = find("data\\sbook\\sbook_open.bmp");
    ASSERT_TRUE(book && book->isWhole());
    const auto brightness = [&](const int screenX) {
        const Rgba p = pixelAt(book->surface(), screenX - 476, 560 - 444);
        return p.r + p.g + p.b;
    };
    int fold = 590;
    for (int x = 590; x < 630; ++x)
        if (brightness(x) < brightness(fold))
            fold = x;
    constexpr int outerEdge = 712, margin = 3;
    for (const Label& label : labels)
        for (const bool left : {true, false}) {
            const std::string path =
                std::string("data\\sbook\\") + label.name + (left ? "_l" : "_r") + ".png";
            const Loaded* picture = find(path);
            ASSERT_TRUE(picture && picture->isWhole()) << path;
            const Surface& surface = picture->surface();
            const int x0 = left ? label.left : label.right;
            const int low = left ? 0 : fold + margin, high = left ? fold - margin : outerEdge - margin;
            const int astray = pixelsWhere(surface, [&](const int x, const int y) {
                return !isMagenta(pixelAt(surface, x, y)) && (x0 + x < low || x0 + x >= high);
            });
            EXPECT_EQ(astray, 0) << picture->name() << " has " << astray << " pixels off its page";
        }
}

// The game turns the dialog texture's hue for some dialogs; a pixel whose turned hue passes the wheel's
// end (above 240) keeps its old colour, which scatters teal specks over the turned texture.
TEST_F(GameLoaders, DialogTextureTurnsWholeUnderEveryHueShift) {
    constexpr int shifts[] = {130, 10, 80, 25, 50, 180};
    const Loaded* texture = find("data\\frame\\frame_back.bmp");
    ASSERT_TRUE(texture && texture->isWhole());
    const Surface& surface = texture->surface();
    for (const int shift : shifts) {
        const int kept = pixelsWhere(surface, [&](const int x, const int y) {
            const Rgba p = pixelAt(surface, x, y);
            const Hsv240 colour = rgbToHsv240(p.r, p.g, p.b);
            return colour.s > 0 && ((colour.h + shift) & 0xff) > 240;
        });
        EXPECT_EQ(kept, 0) << kept << " pixels keep their colour under a hue shift of " << shift;
    }
}

// A picture's outline: where it is opaque, sampled on a square grid over its inked box, so that shapes of
// different sizes compare.
std::vector<bool> outlineOf(const Surface& surface) {
    constexpr int grid = 32;
    int x0 = surface.w, y0 = surface.h, x1 = -1, y1 = -1;
    for (int y = 0; y < surface.h; ++y)
        for (int x = 0; x < surface.w; ++x)
            if (pixelAt(surface, x, y).a > 128)
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    std::vector<bool> outline(grid * grid, false);
    if (x1 < x0)
        return outline;
    for (int j = 0; j < grid; ++j)
        for (int i = 0; i < grid; ++i) {
            const int x = x0 + (x1 - x0) * (2 * i + 1) / (2 * grid);
            const int y = y0 + (y1 - y0) * (2 * j + 1) / (2 * grid);
            outline[j * grid + i] = pixelAt(surface, x, y).a > 128;
        }
    return outline;
}

// Pairs that meet on one board or side by side in the duel and the study tell apart by outline, not only
// by colour: their outlines share at most 85% of their area.
TEST_F(GameLoaders, LookalikePairsDifferInOutline) {
    constexpr std::pair<const char*, const char*> pairs[] = {
        {"data\\comp\\amber.bmp", "data\\comp\\blood.bmp"},
        {"data\\comp\\amber.bmp", "data\\comp\\water.bmp"},
        {"data\\comp\\amulet.bmp", "data\\comp\\yellorb.bmp"},
        {"data\\comp\\torment.bmp", "data\\magic_orb\\0.bmp"},
    };
    for (const auto& [first, second] : pairs) {
        const Loaded* a = find(first);
        const Loaded* b = find(second);
        ASSERT_TRUE(a && a->isWhole()) << first;
        ASSERT_TRUE(b && b->isWhole()) << second;
        const std::vector<bool> outlineA = outlineOf(a->surface()), outlineB = outlineOf(b->surface());
        int both = 0, either = 0;
        for (size_t i = 0; i < outlineA.size(); ++i) {
            both += outlineA[i] && outlineB[i];
            either += outlineA[i] || outlineB[i];
        }
        EXPECT_LE(both * 100, either * 85) << first << " and " << second << " share "
                                           << both * 100 / std::max(either, 1) << "% of their outlines";
    }
}

// The magic and the collected tile meet all over the board: in grey, as a player who tells hues apart
// poorly sees them, their patterns still differ, pixel by pixel across the tile's face.
TEST_F(GameLoaders, MagicAndCollectedTilesDifferInGrey) {
    for (const auto& [magic, collected] : {std::pair{"data\\tiles\\mana.bmp", "data\\tiles\\empty.bmp"},
                                           {"data\\tiles\\mana_hi.bmp", "data\\tiles\\empty_hi.bmp"}}) {
        const Loaded* a = find(magic);
        const Loaded* b = find(collected);
        ASSERT_TRUE(a && a->isWhole()) << magic;
        ASSERT_TRUE(b && b->isWhole()) << collected;
        const auto grey = [](const Rgba& p) { return (p.r * 299 + p.g * 587 + p.b * 114) / 1000; };
        long difference = 0;
        int pixels = 0;
        for (int y = 0; y < a->surface().h; ++y)
            for (int x = 0; x < a->surface().w; ++x) {
                if (std::fabs(x + 0.5 - 25.5) / 25.5 + std::fabs(y + 0.5 - 26.0) / 26.0 > 0.85)
                    continue;
                difference += std::abs(grey(pixelAt(a->surface(), x, y)) - grey(pixelAt(b->surface(), x, y)));
                ++pixels;
            }
        EXPECT_GE(difference, 15L * pixels) << magic << " and " << collected << " differ by "
                                            << difference / std::max(pixels, 1) << " grey levels a pixel";
    }
}

// The tick of the ticked box stays within the box's height: above it lies the dialog's line before.
TEST_F(GameLoaders, TickStaysWithinItsBox) {
    const Loaded* ticked = find("data\\frame\\GUI_checkbox_true.bmp");
    ASSERT_TRUE(ticked && ticked->isWhole());
    const Surface& surface = ticked->surface();
    // The box's top edge, found in its left quarter, where the tick never reaches.
    int top = 0;
    while (top < surface.h && pixelAt(surface, 6, top).a <= 64)
        ++top;
    const int above = pixelsWhere(
        surface, [&](const int x, const int y) { return y < top - 1 && pixelAt(surface, x, y).a > 64; });
    EXPECT_EQ(above, 0) << ticked->name() << " shows " << above << " pixels above its box's top at row "
                        << top;
}

} // namespace
