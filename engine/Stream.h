// The game's file object for its data files. Every picture, font picture, sound and song under "data\"
// (and every source picture under "input\") is stored scrambled with `streamKey` by absolute file
// position; a Stream's read and write undo and apply the scramble, so decoders see plain bytes at any
// position and after any seek.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

// Owns one stdio file, opened "rb" for reading or "wb" (create or truncate) for writing. `file` is null
// when the open failed; the destructor closes an open file.
struct FileHandle {
    FileHandle(const char* path, bool forReading);
    // Adopts a file that is already open (tests and fuzz targets read pictures from memory files).
    explicit FileHandle(FILE* adopted);
    ~FileHandle();
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    FILE* file = nullptr;
};

// A record of four operations over the one handle it owns. A stream can be moved but not copied, so no
// copy can outlive the handle its owner closed: loaders borrow it by reference. Each stream is closed
// exactly once, by whoever finished with it, or else when it goes.
struct Stream {
    // Origin as for fseek (SEEK_SET, SEEK_CUR, SEEK_END). Answers the position after seeking, or -1.
    // Seeking by 0 from the current position is the stream's "tell".
    long (*seek)(const Stream& stream, long offset, int origin) = nullptr;
    // Reads and unscrambles; answers the whole items read (0 at the end of the file). Only the bytes
    // really read are written into the buffer.
    size_t (*read)(const Stream& stream, void* buffer, size_t size, size_t count) = nullptr;
    // Scrambles and writes; answers the whole items really written (fewer on a full disk).
    size_t (*write)(const Stream& stream, const void* data, size_t size, size_t count) = nullptr;
    // Closes the file if open and frees the handle; answers 0, or -1 when the last written bytes could
    // not be stored. Afterwards the stream has no handle and its operations do nothing.
    int (*close)(Stream& stream) = nullptr;
    std::unique_ptr<FileHandle> handle;
    // The file's name as the player's system writes it, for the lines that name a file the game could
    // not use; empty for a file opened elsewhere.
    std::string path;
    // A read stopped at the end of the file: a decoder that failed ran out of data.
    mutable bool reachedEnd = false;
};

// Fills the operations and creates the handle. It does not fail as such: a file that does not open is
// named on the debugger output with the reason ("is missing") and leaves a stream whose read and write
// answer 0 and whose seek answers -1 (close only frees the handle).
void openStream(Stream& out, const char* path, bool forReading);
// The same over an already open file, which the stream then owns.
void openStream(Stream& out, FILE* adopted);

// Names on the debugger output, in one line, a data file the game cannot use whole: its kind ("sound"),
// its path as a stream keeps it, and what was wrong with it ("is cut short; it stays silent").
void reportUnusableFile(const std::string& path, const char* kind, const char* what);
