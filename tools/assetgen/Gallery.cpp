/*
 * Builds contact sheets of a game folder's pictures so they can be looked over together. Folders
 * under the two trees that hold pictures are gathered first, then each becomes one PNG grid, its
 * pictures decoded, joined with their masks where one is found, and drawn over a checkerboard so
 * transparency shows. Pictures 400 pixels wide or more are also written out at full size. A folder
 * called "fonts" gets a second sheet, where sample text is cut out of the font pictures glyph by
 * glyph. Files that don't decode are left out without stopping the run, and the caller gets the
 * number of sheets written.
 */
#include "tools/assetgen/Gallery.h"

#include "tools/assetgen/Encode.h"
#include "tools/assetgen/Style.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

namespace fs = std::filesystem;

namespace {

// Pixel size of the square a picture is centred in. The label strip lies below it, so grid rows
// are 150 + 14 = 164 apart and a sheet is 8 * 150 = 1200 wide.
constexpr int cell = 150;
constexpr int labelHeight = 14;
constexpr int columns = 8;

struct SharedMask {
    const char* picture; // stem, relative to the folder
    const char* mask;
};

// Masks lent to pictures of another name.
constexpr std::array<SharedMask, 13> sharedMasks = {{
    {"GUI_dot", "GUI_dot_a"},
    {"GUI_dot_action", "GUI_dot_a"},
    {"dot_w", "dot_a"},
    {"dot_b", "dot_a"},
    {"1", "a"},
    {"2", "a"},
    {"but_main_map", "but_alpha"},
    {"water", "blood_a"},
    {"yellorb", "redorb_a"},
    {"exotic_beetle", "beetle_a"},
    {"ft", "a_fin"},
    {"0", "a"},
    {"9", "a"},
}};

// A file that cannot be opened yields empty bytes rather than an error, which leaves it to the
// decoder to reject.
Bytes readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The comparison is case-sensitive, so ".PNG" is not picked up.
bool isPicture(const fs::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".png" || ext == ".jpg" || ext == ".jp2" || ext == ".bmp";
}

// File bytes go through scrambled() before decoding, for pictures and masks alike. Callers must
// test the result, since an undecodable file comes back as nullopt.
std::optional<Bitmap> load(const fs::path& path) {
    return decodeAny(scrambled(readFile(path)));
}

// Works out the mask's stem in steps, later rules overriding earlier ones, then looks for that
// file beside the picture. Stems ending in "_a" are taken as masks themselves and get none, so a
// mask is shown on the sheet as a plain picture.
std::optional<fs::path> maskFor(const fs::path& path) {
    const std::string stem = path.stem().string();
    if (stem.ends_with("_a") || path.parent_path().filename() == "frozen_tile")
        return std::nullopt;
    std::string maskStem = stem + "_a";
    // Here the last character is dropped before the suffix, so pictures differing only in it share
    // one mask: a stem "magicstar_012" looks for "magicstar_01_a".
    if (stem.starts_with("magicstar") && stem.size() == 13)
        maskStem = stem.substr(0, 12) + "_a";
    // The lent mask is used only if its .jp2 exists in the same folder; otherwise the picture's
    // own "_a" name stands. This matters because short stems such as "1" can occur in several
    // folders.
    for (const SharedMask& shared : sharedMasks)
        if (stem == shared.picture && fs::exists(path.parent_path() / (std::string(shared.mask) + ".jp2")))
            maskStem = shared.mask;
    if (path.parent_path().filename() == "magic_orb")
        maskStem = "a";
    for (const char* ext : {".jp2", ".bmp"}) {
        const fs::path candidate = path.parent_path() / (maskStem + ext);
        // A mask must have its picture's extension, except that a .jpg accepts either kind, .jp2
        // being tried first. A .png therefore gets no mask.
        if (fs::exists(candidate) && (ext == path.extension().string() || path.extension() == ".jpg"))
            return candidate;
    }
    return std::nullopt;
}

// Overwrites the picture's alpha with the third byte of each mask pixel; in a grey mask the colour
// bytes are equal, so one is enough. A mask of another size leaves the picture untouched, because
// the loop uses one index for both buffers.
void applyMask(Bitmap& picture, const Bitmap& mask) {
    if (mask.width != picture.width || mask.height != picture.height)
        return;
    for (size_t i = 0; i < picture.rgba.size(); i += 4)
        picture.rgba[i + 3] = mask.rgba[i + 2];
}

void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    for (int row = 0; row * 8 < h; ++row)
        for (int col = 0; col * 8 < w; ++col) {
            const double shade = (row + col) % 2 ? 0.36 : 0.28;
            cairo_set_source_rgb(cr, shade, shade, shade + 0.04);
            // Squares on the right and bottom edges are cut to fit: a width of 20 gives columns of
            // 8, 8 and 4.
            cairo_rectangle(cr, x + col * 8, y + row * 8, std::min(8.0, w - col * 8),
                            std::min(8.0, h - row * 8));
            cairo_fill(cr);
        }
}

// The index counts from 0 along the rows, so entry 9 lands in column 1 of row 1. The picture is
// centred in its cell, with its file name and true size beneath.
void drawEntry(cairo_t* cr, const Bitmap& picture, const std::string& label, int index) {
    const double x = (index % columns) * cell;
    const double y = (index / columns) * (cell + labelHeight);
    const double fit = std::min(1.0 * (cell - 8) / picture.width, 1.0 * (cell - 8) / picture.height);
    // Enlargement is by whole steps, at most 4, so that pixels stay even; larger pictures shrink
    // to fit 142 pixels. A 32x32 picture fits 4.4 times and is drawn at 4, 50x50 fits 2.84 times
    // and is drawn at 2, 100x100 stays at 1, and 600x300 shrinks to about 0.24.
    const double scale = fit >= 4 ? 4 : fit >= 2 ? std::floor(fit) : std::min(1.0, fit);
    // Strips a pixel or two wide (the scenes' backdrop colours) are widened so their colours show.
    const double widen = std::max(1.0, 24.0 / (picture.width * scale));
    const double w = picture.width * scale * widen;
    const double h = picture.height * scale;
    const double px = x + (cell - w) / 2;
    const double py = y + (cell - h) / 2;
    checkerboard(cr, px, py, w, h);
    cairo_surface_t* image = surfaceFromBitmap(picture);
    cairo_save(cr);
    // Translation and scale must be set before the source, since cairo fixes a source pattern to
    // the transformation in force when it is set.
    cairo_translate(cr, px, py);
    cairo_scale(cr, scale * widen, scale);
    cairo_set_source_surface(cr, image, 0, 0);
    // The filter belongs to the pattern that the previous call created, so it has to be set after
    // it. Nearest keeps enlarged pixels sharp, while shrunken pictures are smoothed.
    cairo_pattern_set_filter(cairo_get_source(cr),
                             scale >= 1 || widen > 1 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(image);
    style::useFace(cr, style::Face::Sans, 10);
    cairo_set_source_rgb(cr, 0.85, 0.9, 0.85);
    const std::string text =
        label + " " + std::to_string(picture.width) + "x" + std::to_string(picture.height);
    cairo_move_to(cr, x + 4, y + cell + 10);
    cairo_show_text(cr, text.c_str());
}

// The pictures directly in the folder, by name.
std::vector<fs::path> picturesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && isPicture(entry.path()))
            files.push_back(entry.path());
    // Directory iteration has no defined order; sorting keeps the sheet's layout the same from run
    // to run.
    std::sort(files.begin(), files.end());
    return files;
}

// The result reflects the sheet's own stream only; a full-size copy that fails to write does not
// change it.
bool writeSheet(const std::vector<fs::path>& files, const fs::path& sheet) {
    std::vector<std::pair<std::string, Bitmap>> pictures;
    for (const fs::path& file : files) {
        std::optional<Bitmap> picture = load(file);
        if (!picture)
            continue;
        if (const std::optional<fs::path> mask = maskFor(file))
            if (const std::optional<Bitmap> grey = load(*mask))
                applyMask(*picture, *grey);
        // This copy has to be made before the bitmap is moved into the list below. Its name joins
        // the sheet's stem and the picture's stem with "__".
        if (picture->width >= 400) {
            const Bytes png = encodePng(*picture, PngLayout::Rgb);
            std::ofstream full(sheet.parent_path() /
                                   (sheet.stem().string() + "__" + file.stem().string() + ".png"),
                               std::ios::binary | std::ios::trunc);
            full.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        }
        pictures.emplace_back(file.filename().string(), std::move(*picture));
    }
    // Rounds up, so 9 pictures need (9 + 7) / 8 = 2 rows. If nothing decoded, the canvas still
    // gets one empty row rather than zero height.
    const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
    Canvas canvas(columns * cell, std::max(1, rows) * (cell + labelHeight));
    cairo_set_source_rgb(canvas.cr(), 0.12, 0.13, 0.16);
    cairo_paint(canvas.cr());
    for (size_t i = 0; i < pictures.size(); ++i)
        drawEntry(canvas.cr(), pictures[i].second, pictures[i].first, static_cast<int>(i));
    const Bytes png = encodePng(canvas.bitmap(), PngLayout::Rgb);
    std::ofstream out(sheet, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

// Text set with a font picture the way the game cuts it: runs of row 0 are the glyphs from '!' on.
struct GlyphRun {
    int x = 0;
    int w = 0;
};

// The pixel at (0, 0) sets the marker colour, and unbroken stretches of other colours in row 0
// become the runs. With M for marker, a row "MggMgggM" gives {1, 2} and {4, 3}. All four bytes
// must match, so alpha counts too.
std::vector<GlyphRun> glyphRuns(const Bitmap& font) {
    std::vector<GlyphRun> runs;
    const uint8_t* marker = font.at(0, 0);
    auto isMarker = [&](int x) { return std::equal(marker, marker + 4, font.at(x, 0)); };
    for (int x = 0; x < font.width - 1;) {
        if (isMarker(x)) {
            ++x;
            continue;
        }
        const int start = x;
        while (x < font.width && !isMarker(x))
            ++x;
        runs.push_back({start, x - start});
    }
    return runs;
}

// Here y is the top of the line, not a baseline.
void setText(cairo_t* cr, const Bitmap& font, const std::string& text, double x, double y) {
    const std::vector<GlyphRun> runs = glyphRuns(font);
    if (runs.empty())
        return;
    cairo_surface_t* image = surfaceFromBitmap(font);
    // Unsigned, so bytes above 127 stay positive and take the range check below instead of giving
    // a negative index.
    for (const unsigned char c : text) {
        // Characters without a glyph, spaces included, advance by the width of the first run, that
        // of '!'.
        if (c == ' ' || c < 33 || c - 33 >= static_cast<int>(runs.size())) {
            x += runs[0].w;
            continue;
        }
        // Runs start at character 33, so 'A' (65) is run 32.
        const GlyphRun& run = runs[c - 33];
        cairo_save(cr);
        cairo_rectangle(cr, x, y, run.w, font.height - 1);
        cairo_clip(cr);
        // Shifts the whole font picture so that this run lies under the clip. The extra -1 puts
        // marker row 0 just above it, which is why the clip is one row shorter than the font.
        cairo_set_source_surface(cr, image, x - run.x, y - 1);
        cairo_paint(cr);
        // Also lifts the clip; without this, the next glyph's clip would be intersected with this
        // one and nothing more would show.
        cairo_restore(cr);
        x += run.w;
    }
    cairo_surface_destroy(image);
}

// Each font on the colour it is drawn on in the game.
struct FontShow {
    const char* name;
    const char* where;
    double red, green, blue;
};

constexpr FontShow fontShows[] = {
    {"font", "dialogs and the pause screen", 0.04, 0.19, 0.25},
    {"score_font", "the board screen's score panel", 0.06, 0.12, 0.2},
    {"bubble_font", "the imp's parchment bubble", 0.94, 0.88, 0.72},
    {"kara_font", "the sung scenes' lyric box", 0.05, 0.05, 0.14},
};

// Fonts that are absent or don't decode are skipped, and with none left no file is written.
bool writeFontSpecimens(const fs::path& folder, const fs::path& sheet) {
    const std::array<std::string, 3> lines = {"Glyph Garden - Level 3: collect 5 Phoenix Feathers!",
                                              "0123456789 ,.;:!? ()[]{} @#$%&*+-=/<>^~'\"|_",
                                              "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz"};
    std::vector<std::pair<const FontShow*, Bitmap>> fonts;
    for (const FontShow& show : fontShows)
        if (std::optional<Bitmap> font = load(folder / (std::string(show.name) + ".png")))
            fonts.emplace_back(&show, std::move(*font));
    if (fonts.empty())
        return false;
    const int block = 3 * 30 + 24;
    Canvas canvas(1000, static_cast<int>(fonts.size()) * block);
    cairo_t* cr = canvas.cr();
    for (size_t i = 0; i < fonts.size(); ++i) {
        const FontShow& show = *fonts[i].first;
        const double top = static_cast<double>(i) * block;
        cairo_set_source_rgb(cr, show.red, show.green, show.blue);
        cairo_rectangle(cr, 0, top, canvas.width(), block);
        cairo_fill(cr);
        style::useFace(cr, style::Face::Sans, 11);
        cairo_set_source_rgb(cr, 0.9, 0.6, 0.9);
        cairo_move_to(cr, 6, top + 14);
        cairo_show_text(cr, (std::string(show.name) + " on " + show.where).c_str());
        for (size_t l = 0; l < lines.size(); ++l)
            setText(cr, fonts[i].second, lines[l], 10, top + 20 + l * 30);
    }
    const Bytes png = encodePng(canvas.bitmap(), PngLayout::Rgb);
    std::ofstream out(sheet, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

struct PictureFolder {
    fs::path path;
    std::vector<fs::path> pictures;
};

// Every folder of the game folder's two trees that holds pictures, each tree's root first.
std::vector<PictureFolder> pictureFolders(const fs::path& gameDir) {
    std::vector<PictureFolder> found;
    for (const char* tree : {"input", "data"}) {
        const fs::path root = gameDir / tree;
        if (!fs::is_directory(root))
            continue;
        // The root is added by hand because the recursive iterator visits only what lies beneath
        // it.
        std::vector<fs::path> folders{root};
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.is_directory())
                folders.push_back(entry.path());
        for (const fs::path& folder : folders)
            if (std::vector<fs::path> pictures = picturesIn(folder); !pictures.empty())
                found.push_back({folder, std::move(pictures)});
    }
    return found;
}

} // namespace

// Returns -1 when no folder holds pictures, otherwise the count of sheets written. Specimen sheets
// are counted too, so the total can exceed the number of folders.
int writeGallery(const std::string& gameDir, const std::string& outDir) {
    const std::vector<PictureFolder> folders = pictureFolders(gameDir);
    if (folders.empty())
        return -1;
    std::error_code ignored; // a folder that cannot be made shows as sheets not written
    fs::create_directories(outDir, ignored);
    int sheets = 0;
    for (const PictureFolder& folder : folders) {
        // The path relative to the game folder becomes a flat file name: "data/fonts" gives
        // "data_fonts.png" and "data_fonts_specimen.png".
        std::string name = fs::relative(folder.path, gameDir).string();
        std::replace(name.begin(), name.end(), '/', '_');
        sheets += writeSheet(folder.pictures, fs::path(outDir) / (name + ".png")) ? 1 : 0;
        if (folder.path.filename() == "fonts")
            sheets += writeFontSpecimens(folder.path, fs::path(outDir) / (name + "_specimen.png")) ? 1 : 0;
    }
    return sheets;
}
