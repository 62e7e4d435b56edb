/*
 * Finds the folder for saves and reads, sets aside and replaces files by path. A replacement
 * passes through writeTemporary, which writes, flushes, syncs and closes a temporary file;
 * replaceFile then renames it over the target and syncs the folder. The steps up to the rename
 * also consult two variables shared by the whole file, through which failReplaceStepForTests makes
 * a chosen step fail.
 */
#include "platform/SaveFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {

constexpr const char* GameFolderName = "Glyph Garden";

ReplaceStep failingStep = ReplaceStep::None;
size_t bytesBeforeWriteFailure = 0;

bool failsHere(const ReplaceStep step) {
    return failingStep == step;
}

// An environment value that names a folder: set, not empty and absolute (a relative one would depend on
// where the game was started).
std::string absoluteFolderFromEnvironment(const char* name) {
    const char* const value = std::getenv(name);
    if (!value || value[0] != '/')
        return {};
    return value;
}

std::string dataHome() {
    std::string folder = absoluteFolderFromEnvironment("XDG_DATA_HOME");
    if (!folder.empty())
        return folder;
    // With no usable XDG_DATA_HOME, a HOME of "/home/me" gives "/home/me/.local/share"; an empty
    // answer sends saveFolder to the current folder.
    folder = absoluteFolderFromEnvironment("HOME");
    return folder.empty() ? folder : folder + "/.local/share";
}

bool makeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // create_directories answers false for a folder that already exists, so its result is not
    // used; the error code and this check decide.
    return !error && std::filesystem::is_directory(folder, error);
}

std::string currentFolder() {
    std::error_code error;
    std::string folder = std::filesystem::current_path(error).string();
    return error || folder.empty() ? std::string(".") : folder;
}

bool writeAll(FILE* file, const std::span<const uint8_t> bytes) {
    if (failsHere(ReplaceStep::Write)) {
        const size_t partial = std::min(bytesBeforeWriteFailure, bytes.size());
        std::fwrite(bytes.data(), 1, partial, file);
        return false;
    }
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

bool flushAndSync(FILE* file) {
    // The order matters: fflush hands the stdio buffer to the system, and fsync then forces it to
    // the disk. Syncing first would miss the bytes still in the buffer.
    if (failsHere(ReplaceStep::Flush) || std::fflush(file) != 0)
        return false;
    return !failsHere(ReplaceStep::Sync) && ::fsync(::fileno(file)) == 0;
}

// Makes the rename itself survive a power cut; the file is already whole either way, so a folder that
// cannot be synced is no failure of the save.
void syncFolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

bool writeTemporary(const std::string& temporary, const std::span<const uint8_t> bytes) {
    FILE* const file = failsHere(ReplaceStep::Open) ? nullptr : std::fopen(temporary.c_str(), "wb");
    if (!file)
        return false;
    const bool written = writeAll(file, bytes) && flushAndSync(file);
    // fclose stands first in the condition so that the file is closed even after a failed write or
    // when a test fails the Close step.
    const bool closed = std::fclose(file) == 0 && !failsHere(ReplaceStep::Close);
    return written && closed;
}

} // namespace

std::string saveFolder() {
    const std::string home = dataHome();
    if (!home.empty()) {
        const std::filesystem::path folder = std::filesystem::path(home) / GameFolderName;
        if (makeFolder(folder))
            return folder.string();
    }
    return currentFolder();
}

ReadResult readFileBytes(const std::string& path, const size_t maxBytes, std::vector<uint8_t>& out) {
    out.clear();
    FILE* const file = std::fopen(path.c_str(), "rb");
    if (!file)
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    constexpr size_t ChunkBytes = 64 * 1024;
    bool failed = false;
    // Ends at the bound or at the first short read. A file of 100000 bytes under a larger bound
    // takes one chunk of 65536 and a second that yields 34464.
    while (out.size() < maxBytes) {
        const size_t start = out.size();
        const size_t wanted = std::min(ChunkBytes, maxBytes - start);
        out.resize(start + wanted);
        const size_t got = std::fread(out.data() + start, 1, wanted, file);
        out.resize(start + got);
        if (got < wanted) {
            failed = std::ferror(file) != 0;
            break;
        }
    }
    std::fclose(file);
    if (failed)
        out.clear();
    return failed ? ReadResult::Failed : ReadResult::Read;
}

bool setFileAside(const std::string& path, const std::string& asidePath) {
    // link refuses a name that is already taken, so the old one has to go first.
    std::remove(asidePath.c_str());
    // Both names now lead to the same file. A later replaceFile renames a new file over the first
    // name and leaves the content under the second untouched.
    if (::link(path.c_str(), asidePath.c_str()) == 0)
        return true;
    return std::rename(path.c_str(), asidePath.c_str()) == 0;
}

bool replaceFile(const std::string& path, const std::span<const uint8_t> bytes) {
    const std::string temporary = path + ".tmp";
    // The tests run left to right and stop at the first failure, so the rename is reached only
    // with a fully written and closed temporary file.
    if (!writeTemporary(temporary, bytes) || failsHere(ReplaceStep::Rename) ||
        std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    syncFolderOf(path);
    return true;
}

void failReplaceStepForTests(const ReplaceStep step, const size_t bytesBeforeFailure) {
    failingStep = step;
    bytesBeforeWriteFailure = bytesBeforeFailure;
}

} // namespace platform
