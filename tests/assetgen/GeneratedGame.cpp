/*
 * Builds the manifest, empties its temporary folder, generates the recipes into it and keeps the
 * report; the destructor's cleanup ignores file errors instead of throwing.
 */
#include "GeneratedGame.h"

#include <system_error>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

GeneratedGame::GeneratedGame(const std::string& name)
    : recipes(buildManifest()), dir(fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    fs::remove_all(dir);
    report = generate(recipes, {dir.string(), std::thread::hardware_concurrency(), false});
}

GeneratedGame::~GeneratedGame() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}
