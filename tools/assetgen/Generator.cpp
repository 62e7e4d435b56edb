/*
 * Brings the files under the game folder up to date with a list of recipes. Worker threads take
 * recipe numbers from one shared counter and skip a file whose stored stamp still matches.
 * Otherwise they make the bytes, scramble all but text, write the file, drop the converted copy of
 * a source picture and store the new stamp last. A recipe that fails therefore gets no new stamp,
 * and its reason goes into the report, which the threads share under a lock.
 */
#include "tools/assetgen/Generator.h"

#include "tools/assetgen/Style.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Bump when the encoders change what they write.
constexpr int encoderVersion = 1;

// A 64-bit FNV-1a style hash: mix in a byte, then multiply, letting the product wrap. Reading
// bytes as unsigned keeps those above 127 from being sign-extended over the upper bits. Changing
// either constant makes all stored stamps stale.
uint64_t fnv1a(const std::string& text) {
    uint64_t hash = 1469598103934665603ull;
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// The bars keep neighbouring numbers apart, so versions 1 and 12 do not read like 11 and 2. The
// drawing code itself is not part of the key: after changing how a picture looks, a version has to
// be raised or the old file counts as current.
std::string stampOf(const Recipe& recipe) {
    std::ostringstream key;
    key << recipe.path << '|' << static_cast<int>(recipe.kind) << '|' << recipe.family << '|'
        << recipe.version << '|' << style::version << '|' << encoderVersion << '|' << recipe.width << 'x'
        << recipe.height;
    char text[32];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(fnv1a(key.str())));
    return text;
}

fs::path stampPath(const RunOptions& options, const Recipe& recipe) {
    return fs::path(options.gameDir) / ".assetgen" / (diskPath(recipe) + ".stamp");
}

std::string readText(const fs::path& path) {
    // A file that cannot be opened gives an empty text. That equals no 16-digit stamp, so a
    // missing stamp means the recipe is made again.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool writeFile(const fs::path& path, const Bytes& data) {
    // A failure here needs no report of its own, because the file then cannot be opened and the
    // check after writing returns false.
    std::error_code ignored;
    fs::create_directories(path.parent_path(), ignored);
    const fs::path temporary = path.string() + ".part";
    {
        // The data goes to a ".part" file first, and the inner block closes it before the rename,
        // so a half-written file does not appear under the real name.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        if (!out)
            return false;
    }
    std::error_code error;
    fs::rename(temporary, path, error);
    return !error;
}

bool isCurrent(const RunOptions& options, const Recipe& recipe) {
    const fs::path target = fs::path(options.gameDir) / diskPath(recipe);
    return fs::exists(target) && readText(stampPath(options, recipe)) == stampOf(recipe);
}

Bytes encodePicture(const Recipe& recipe, const Bitmap& picture) {
    switch (recipe.kind) {
    case Kind::SourceJp2:
        return encodeJp2(picture);
    case Kind::SourceJpeg:
        return encodeJpeg(picture, 94);
    case Kind::PngRgba:
    case Kind::FontPng:
        return encodePng(picture, PngLayout::Rgba);
    case Kind::PngRgb:
        return encodePng(picture, PngLayout::Rgb);
    case Kind::PngKeyed:
        return encodePng(picture, PngLayout::RgbKeyed);
    case Kind::Text:
    case Kind::Ogg:
        break;
    }
    // Text and sound have no picture form. The empty result makes encodeRecipe() report that the
    // recipe could not be encoded.
    return {};
}

// The game converts a source picture only while its BMP and the marker are missing: a rewritten source
// takes both away, so the next start converts it again.
void forgetConversion(const RunOptions& options, const Recipe& recipe) {
    std::error_code ignored;
    fs::remove(fs::path(options.gameDir) / convertedPath(recipe), ignored);
    fs::remove(fs::path(options.gameDir) / "unpack_res.dat", ignored);
}

// The game's unpacker makes only some of the folders it converts into; the others ship with the tree.
void makeConversionFolder(const RunOptions& options, const Recipe& recipe) {
    std::error_code ignored;
    fs::create_directories((fs::path(options.gameDir) / convertedPath(recipe)).parent_path(), ignored);
}

} // namespace

bool isScrambled(const Recipe& recipe) {
    return recipe.kind != Kind::Text;
}

// The problem is set only on failure, so the caller has to pass an empty text. A recipe with its
// own bytes skips drawing and the size check.
Bytes encodeRecipe(const Recipe& recipe, std::string& problem) {
    if (recipe.bytes) {
        Bytes data = recipe.bytes();
        if (data.empty())
            problem = "made no bytes";
        return data;
    }
    const Bitmap picture = recipe.draw();
    if (picture.width != recipe.width || picture.height != recipe.height) {
        problem = "drawn " + std::to_string(picture.width) + "x" + std::to_string(picture.height) +
                  ", the game needs " + std::to_string(recipe.width) + "x" + std::to_string(recipe.height);
        return {};
    }
    Bytes data = encodePicture(recipe, picture);
    if (data.empty())
        problem = "could not be encoded";
    return data;
}

RunReport generate(const std::vector<Recipe>& recipes, const RunOptions& options) {
    RunReport report;
    std::mutex reportLock;
    std::atomic<size_t> next{0};
    auto work = [&] {
        // Taking a number and raising the counter is one atomic step, so no two threads work on
        // the same recipe. Drawing functions do run side by side and must not change shared state
        // unguarded.
        for (size_t i = next++; i < recipes.size(); i = next++) {
            const Recipe& recipe = recipes[i];
            // Done before the check for current files, so the folder is made even when the picture
            // needs no work.
            if (recipe.isSource())
                makeConversionFolder(options, recipe);
            if (!options.force && isCurrent(options, recipe)) {
                std::lock_guard lock(reportLock);
                ++report.current;
                continue;
            }
            std::string problem;
            Bytes data = encodeRecipe(recipe, problem);
            if (problem.empty() && isScrambled(recipe))
                data = scrambled(std::move(data));
            if (problem.empty() && !writeFile(fs::path(options.gameDir) / diskPath(recipe), data))
                problem = "could not be written";
            if (problem.empty() && recipe.isSource())
                forgetConversion(options, recipe);
            if (problem.empty()) {
                const std::string stamp = stampOf(recipe);
                writeFile(stampPath(options, recipe), Bytes(stamp.begin(), stamp.end()));
            }
            std::lock_guard lock(reportLock);
            if (problem.empty())
                ++report.written;
            else
                report.failures.push_back(recipe.path + ": " + problem);
        }
    };
    std::vector<std::thread> pool;
    // A thread count of 0 still starts one worker.
    for (unsigned t = 0; t < std::max(1u, options.threads); ++t)
        pool.emplace_back(work);
    for (std::thread& thread : pool)
        thread.join();
    return report;
}
