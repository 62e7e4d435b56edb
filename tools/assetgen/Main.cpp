// assetgen: writes the game's pictures, font pictures, sounds and songs into a game folder.
//   assetgen [--out GAMEDIR] [--threads N] [--force]   generate what is not current
//   assetgen --gallery DIR [--out GAMEDIR]             contact sheets of the generated set
//   assetgen --bench                                    time the whole set on all cores and on one
//   assetgen --list                                     print the manifest
// GAMEDIR is the build's game folder unless named, wherever the tool is run from.
#include "tools/assetgen/Gallery.h"
#include "tools/assetgen/Generator.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

// Holds the defaults that stand when a switch is not given. An empty galleryDir means no gallery
// was asked for, so main tests that string rather than a flag of its own.
struct Arguments {
    std::string gameDir = ASSETGEN_GAME_DIR;
    std::string galleryDir;
    // hardware_concurrency may return 0 when the count is unknown, so the floor of 1 keeps at
    // least one worker.
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    bool force = false;
    bool bench = false;
    bool list = false;
};

// Walks the words once and returns false at the first one it can't place, which main turns into
// the usage text. A later repeat of a switch overwrites the earlier value. The ++i inside a branch
// consumes the value, so it isn't read again as a switch. For --threads, atoi gives 0 for "abc"
// and the clamp makes that 1, as it does for "-3".
bool parse(int argc, char** argv, Arguments& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        // An option that needs a value but comes last fails its own test and falls through to the
        // final else, so a bare "--out" is rejected.
        const bool hasValue = i + 1 < argc;
        if (word == "--out" && hasValue)
            out.gameDir = argv[++i];
        else if (word == "--gallery" && hasValue)
            out.galleryDir = argv[++i];
        else if (word == "--threads" && hasValue)
            out.threads = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
        else if (word == "--force")
            out.force = true;
        else if (word == "--bench")
            out.bench = true;
        else if (word == "--list")
            out.list = true;
        else
            return false;
    }
    return true;
}

// The table is indexed by the enumerator's value, so its order must follow Kind exactly: Kind::Ogg
// is 7 and picks the eighth name. A new kind needs its name added at the same position, or the
// index points to a wrong entry or past the end.
const char* kindName(Kind kind) {
    constexpr const char* names[] = {"jp2",       "jpg",      "png rgba", "png rgb",
                                     "png keyed", "font png", "text",     "ogg"};
    return names[static_cast<int>(kind)];
}

// Turns a run into the exit code: 1 as soon as one file failed, else 0. Failures go to stderr, so
// the summary on stdout stays a single line.
int report(const RunReport& result) {
    for (const std::string& failure : result.failures)
        std::fprintf(stderr, "assetgen: %s\n", failure.c_str());
    std::printf("assetgen: %d written, %d current, %zu failed\n", result.written, result.current,
                result.failures.size());
    return result.failures.empty() ? 0 : 1;
}

// Deletes dir with all it holds, then generates into it with the force flag set, so an earlier run
// can't shorten this one. Failures are only noted; the elapsed seconds are returned either way.
double timedRun(const std::vector<Recipe>& recipes, const std::string& dir, unsigned threads) {
    std::filesystem::remove_all(dir);
    // Started after the deletion, so clearing the folder isn't counted.
    const auto start = std::chrono::steady_clock::now();
    const RunReport result = generate(recipes, {dir, threads, true});
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (!result.failures.empty())
        std::printf("  (%zu files failed)\n", result.failures.size());
    return elapsed.count();
}

// A negative count means no pictures were found to draw, and 0 means that no sheet could be
// written; each gets its own message and exit code 1.
int gallery(const std::string& gameDir, const std::string& galleryDir) {
    const int sheets = writeGallery(gameDir, galleryDir);
    if (sheets < 0) {
        std::fprintf(stderr, "assetgen: nothing to draw: %s holds no pictures under input/ or data/\n",
                     gameDir.c_str());
        return 1;
    }
    if (sheets == 0) {
        std::fprintf(stderr, "assetgen: no contact sheet could be written in %s\n", galleryDir.c_str());
        return 1;
    }
    std::printf("assetgen: %d contact sheets in %s\n", sheets, galleryDir.c_str());
    return 0;
}

// Works in a folder of its own under the system's temp directory, so the game folder is left
// alone. Both runs use the same folder, since timedRun empties it first, and it is removed at the
// end. The exit code is 0 even when files failed.
int bench(const std::vector<Recipe>& recipes, unsigned threads) {
    const std::string dir = (std::filesystem::temp_directory_path() / "assetgen-bench").string();
    const double all = timedRun(recipes, dir, threads);
    std::printf("assetgen: %zu files on %u threads: %.2f s\n", recipes.size(), threads, all);
    const double one = timedRun(recipes, dir, 1);
    std::printf("assetgen: %zu files on 1 thread: %.2f s\n", recipes.size(), one);
    std::filesystem::remove_all(dir);
    return 0;
}

} // namespace

// Exit code 2 marks a bad command line, 1 a failed job. If several modes are given, the order of
// the tests decides: --list wins over --bench, which wins over --gallery.
int main(int argc, char** argv) {
    Arguments arguments;
    if (!parse(argc, argv, arguments)) {
        std::fprintf(stderr, "usage: assetgen [--out GAMEDIR] [--threads N] [--force] [--gallery DIR] "
                             "[--bench] [--list]\n");
        return 2;
    }
    const std::vector<Recipe> recipes = buildManifest();
    if (arguments.list) {
        // Text and sound recipes show up here as 0x0 with one frame, as Family::text and
        // Family::sound store them.
        for (const Recipe& recipe : recipes)
            std::printf("%-48s %-9s %4dx%-4d %3d  %s\n", recipe.path.c_str(), kindName(recipe.kind),
                        recipe.width, recipe.height, recipe.frames, recipe.role.c_str());
        return 0;
    }
    if (arguments.bench)
        return bench(recipes, arguments.threads);
    // The gallery takes only the two folders, so --threads and --force have no effect in this
    // mode.
    if (!arguments.galleryDir.empty())
        return gallery(arguments.gameDir, arguments.galleryDir);
    return report(generate(recipes, {arguments.gameDir, arguments.threads, arguments.force}));
}
