#include "platform/SaveFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {

constexpr const char* GameFolderName = "Glyph Garden";

ReplaceStep failingStep = ReplaceStep::None;
size_t bytesBeforeWriteFailure = 0;

// A failure made for a test looks to the caller as a failing disk does.
bool failsHere(const ReplaceStep step) {
    if (failingStep != step)
        return false;
    errno = EIO;
    return true;
}

// The step that failed and the system's reason, as the player reads it.
void say(std::string* const reason, const char* const step) {
    if (reason)
        *reason = std::string(step) + ": " + std::strerror(errno);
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

// Empty when the folder is there or was made; else why not.
std::string makeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return error.message();
    return std::filesystem::is_directory(folder, error) ? std::string() : "it is not a folder";
}

// A player whose saves go elsewhere than the usual place is told once where they go, and why.
void sayWhereSavesGo(const std::string& wanted, const std::string& why, const std::string& used) {
    static std::string lastSaid;
    std::string line = "Glyph Garden: the save folder " + wanted + " cannot be had (" + why +
                       "); saving in " + used + " instead";
    if (line == lastSaid)
        return;
    std::fprintf(stderr, "%s\n", line.c_str());
    lastSaid = std::move(line);
}

std::string currentFolder() {
    std::error_code error;
    std::string folder = std::filesystem::current_path(error).string();
    return error || folder.empty() ? std::string(".") : folder;
}

bool writeAll(FILE* const file, const std::span<const uint8_t> bytes) {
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

bool writeTemporary(const std::string& temporary, const std::span<const uint8_t> bytes,
                    std::string* const reason) {
    FILE* const file = failsHere(ReplaceStep::Open) ? nullptr : std::fopen(temporary.c_str(), "wb");
    if (!file) {
        say(reason, "the new file cannot be made");
        return false;
    }
    const bool written = writeAll(file, bytes) && flushAndSync(file);
    if (!written)
        say(reason, "it cannot be written whole");
    const bool closed = std::fclose(file) == 0 && !failsHere(ReplaceStep::Close);
    if (written && !closed)
        say(reason, "it cannot be closed");
    return written && closed;
}

void tell(std::string* const reason, const char* const text) {
    if (reason)
        *reason = text;
}

// Reads the opened file to its end or to maxBytes.
bool readAll(const int descriptor, const size_t maxBytes, std::vector<uint8_t>& out) {
    constexpr size_t ChunkBytes = 64 * 1024;
    while (out.size() < maxBytes) {
        const size_t start = out.size();
        const size_t wanted = std::min(ChunkBytes, maxBytes - start);
        out.resize(start + wanted);
        const ssize_t got = ::read(descriptor, out.data() + start, wanted);
        if (got < 0 && errno == EINTR) {
            out.resize(start);
            continue;
        }
        if (got < 0)
            return false;
        out.resize(start + size_t(got));
        if (got == 0)
            break;
    }
    return true;
}

// Only a plain file is read: a folder, FIFO or device under the file's name is no settings file.
bool readPlainFile(const int descriptor, const size_t maxBytes, std::vector<uint8_t>& out,
                   std::string* const reason) {
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) {
        say(reason, "it cannot be examined");
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        tell(reason, "it is a folder");
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        tell(reason, "it is not a plain file");
        return false;
    }
    if (!readAll(descriptor, maxBytes, out)) {
        say(reason, "it cannot be read");
        return false;
    }
    return true;
}

} // namespace

std::string saveFolder() {
    const std::string home = dataHome();
    if (home.empty())
        return currentFolder();
    const std::filesystem::path folder = std::filesystem::path(home) / GameFolderName;
    const std::string why = makeFolder(folder);
    if (why.empty())
        return folder.string();
    const std::string used = currentFolder();
    sayWhereSavesGo(folder.string(), why, used);
    return used;
}

ReadResult readFileBytes(const std::string& path, const size_t maxBytes, std::vector<uint8_t>& out,
                         std::string* const reason) {
    out.clear();
    // Without waiting: a FIFO or a device under the file's name must not hold up the start.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        say(reason, "it cannot be opened");
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    }
    const bool read = readPlainFile(descriptor, maxBytes, out, reason);
    ::close(descriptor);
    if (!read)
        out.clear();
    return read ? ReadResult::Read : ReadResult::Failed;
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

bool replaceFile(const std::string& path, const std::span<const uint8_t> bytes, std::string* const reason) {
    const std::string temporary = path + ".tmp";
    bool replaced = writeTemporary(temporary, bytes, reason);
    if (replaced && (failsHere(ReplaceStep::Rename) || std::rename(temporary.c_str(), path.c_str()) != 0)) {
        say(reason, "it cannot take the old file's place");
        replaced = false;
    }
    if (!replaced) {
        std::remove(temporary.c_str());
        return false;
    }
    syncFolderOf(path);
    return true;
}

void letWritesFailAtTheFileSizeLimit() {
    std::signal(SIGXFSZ, SIG_IGN);
}

void failReplaceStepForTests(const ReplaceStep step, const size_t bytesBeforeFailure) {
    failingStep = step;
    bytesBeforeWriteFailure = bytesBeforeFailure;
}

} // namespace platform
