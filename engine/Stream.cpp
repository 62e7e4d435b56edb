/*
 * Fills a Stream with four functions over a stdio file and keeps the scramble in step with the
 * file position. Reads fetch bytes and then undo the key in the caller's buffer; writes scramble a
 * copy block by block. Both take the position from the file itself, so seeking needs no
 * bookkeeping of its own. A stream without an open file answers 0 or -1 instead of touching a null
 * FILE.
 */
#include "engine/Stream.h"

#include "engine/StreamKey.h"
#include "platform/Files.h"
#include "platform/Platform.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

namespace {

// Writes go out in blocks of this many scrambled bytes.
constexpr size_t WriteBlock = 4096;

FILE* fileOf(const Stream& stream) {
    return stream.handle ? stream.handle->file : nullptr;
}

// The key repeats from the start of the file, not of the buffer: at position 17 the first byte
// uses key index 17 % 15 = 2. XOR undoes itself, so one routine serves both directions. The
// position must not be negative, which both callers check first.
void applyKey(uint8_t* bytes, size_t length, long position) {
    size_t index = static_cast<uint64_t>(position) % streamKey.size();
    for (size_t i = 0; i < length; ++i) {
        bytes[i] ^= streamKey[index];
        index = index + 1 == streamKey.size() ? 0 : index + 1;
    }
}

// False for a zero item size, which the callers later divide by, and for a product that would
// overflow size_t.
bool totalBytes(size_t size, size_t count, size_t& total) {
    if (size == 0 || count > std::numeric_limits<size_t>::max() / size)
        return false;
    total = size * count;
    return true;
}

long streamSeek(const Stream& stream, long offset, int origin) {
    FILE* file = fileOf(stream);
    if (!file || std::fseek(file, offset, origin) != 0)
        return -1;
    return std::ftell(file);
}

size_t streamRead(const Stream& stream, void* buffer, size_t size, size_t count) {
    FILE* file = fileOf(stream);
    size_t total = 0;
    if (!file || !totalBytes(size, count, total))
        return 0;
    // Taken before fread moves the position, since the key depends on where the first byte lay.
    const long position = std::ftell(file);
    if (position < 0)
        return 0;
    const size_t got = std::fread(buffer, 1, total, file);
    if (got < total && std::feof(file))
        stream.reachedEnd = true;
    applyKey(static_cast<uint8_t*>(buffer), got, position);
    // A trailing partial item is unscrambled but not counted: 10 bytes read as items of 4 answer
    // 2, and the file position has still moved by 10.
    return got / size;
}

size_t streamWrite(const Stream& stream, const void* data, size_t size, size_t count) {
    FILE* file = fileOf(stream);
    size_t total = 0;
    if (!file || !totalBytes(size, count, total))
        return 0;
    long position = std::ftell(file);
    if (position < 0)
        return 0;
    const auto* bytes = static_cast<const uint8_t*>(data);
    std::array<uint8_t, WriteBlock> block;
    size_t written = 0;
    while (written < total) {
        const size_t length = std::min(WriteBlock, total - written);
        // The caller's data is const, so the key is applied to a copy. 10000 bytes go out as 4096,
        // 4096 and 1808.
        std::copy(bytes + written, bytes + written + length, block.begin());
        applyKey(block.data(), length, position);
        const size_t put = std::fwrite(block.data(), 1, length, file);
        written += put;
        position += static_cast<long>(put);
        if (put != length)
            break;
    }
    // A full disk may only show when the buffer is flushed: such a write counts as failed.
    if (written == total && std::ferror(file))
        return 0;
    return written / size;
}

int streamClose(Stream& stream) {
    int result = 0;
    if (stream.handle && stream.handle->file) {
        // The last buffered bytes of a written file reach the disk only here.
        result = std::fclose(stream.handle->file) == 0 ? 0 : -1;
        // Cleared so that the handle's destructor, run by the reset below, does not close the file
        // a second time.
        stream.handle->file = nullptr;
    }
    stream.handle.reset();
    return result;
}

void fillOperations(Stream& out, std::unique_ptr<FileHandle> handle) {
    out.seek = streamSeek;
    out.read = streamRead;
    out.write = streamWrite;
    out.close = streamClose;
    // Any handle the stream held before is destroyed here, which closes its file.
    out.handle = std::move(handle);
    out.path.clear();
    out.reachedEnd = false;
}

} // namespace

FileHandle::FileHandle(const char* path, bool forReading)
    : file(path ? platform::openFile(path, forReading ? "rb" : "wb") : nullptr) {}

FileHandle::FileHandle(FILE* adopted) : file(adopted) {}

FileHandle::~FileHandle() {
    if (file)
        std::fclose(file);
}

void openStream(Stream& out, const char* path, bool forReading) {
    auto handle = std::make_unique<FileHandle>(path, forReading);
    // Saved at once, because later library calls may overwrite errno before the reason is printed.
    const int error = errno;
    fillOperations(out, std::move(handle));
    out.path = platform::normalisePath(path);
    if (out.handle->file)
        return;
    const bool missing = error == ENOENT || error == ENOTDIR;
    const std::string line = "Glyph Garden: " + out.path + (missing ? " is missing" : " cannot be opened: ") +
                             (missing ? "" : std::strerror(error));
    platform::debugOutput(line.c_str());
}

void reportUnusableFile(const std::string& path, const char* const kind, const char* const what) {
    const std::string line = std::string("Glyph Garden: the ") + kind + " " + path + " " + what;
    platform::debugOutput(line.c_str());
}

void openStream(Stream& out, FILE* adopted) {
    fillOperations(out, std::make_unique<FileHandle>(adopted));
}
