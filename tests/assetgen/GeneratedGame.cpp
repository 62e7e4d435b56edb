/*
 * Clears a temporary folder, copies the shared set in when there is one, and lets generate()
 * complete it.
 */
#include "GeneratedGame.h"

#include <system_error>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A copy that fails part-way is finished by the generator.
void copySharedSet(const fs::path& to) {
#ifdef GG_TEST_GAME_DIR
    std::error_code ignored;
    fs::copy(GG_TEST_GAME_DIR, to, fs::copy_options::recursive, ignored);
#else
    (void)to;
#endif
}

} // namespace

GeneratedGame::GeneratedGame(const std::string& name)
    : recipes(buildManifest()), dir(fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    // Leftovers under a reused process id would stop the copy, which refuses to overwrite files.
    fs::remove_all(dir);
    copySharedSet(dir);
    report = generate(recipes, {dir.string(), std::thread::hardware_concurrency(), false});
}

GeneratedGame::~GeneratedGame() {
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing.
    fs::remove_all(dir, ignored);
}
