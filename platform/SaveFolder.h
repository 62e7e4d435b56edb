// The player's save folder and the files in it: found the way the desktop's application-data folder is,
// read whole with a bound, and replaced so that a crash or a full disk never leaves half a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

// "$XDG_DATA_HOME/Glyph Garden", else "$HOME/.local/share/Glyph Garden" (only absolute values count),
// created with its parents when missing. When neither can be had or made: the current folder, or "."
// when even that cannot be named; a folder that could not be made is named on stderr with the one used
// instead, once while the two stay the same. Built anew on every call.
std::string saveFolder();

enum class ReadResult { Read, Missing, Failed };

// Reads at most maxBytes of the file into out (what lies beyond is not read). Missing when there is no
// such file; Failed when it is there but cannot be opened or read, or is no plain file (a folder, a
// FIFO, a device: opened without waiting and never read). Out is empty unless Read. The reason, when
// given, says in words why the file was not read.
ReadResult readFileBytes(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out,
                         std::string* reason = nullptr);

// Keeps the file's present content under the other name, replacing what had that name: the same file
// under a second name where the file system allows it, else the file is moved there.
bool setFileAside(const std::string& path, const std::string& asidePath);

// Replaces the file with the bytes, so that the file, old or new, is always whole: the bytes go to
// path + ".tmp" in the same folder, every write is checked, the file is flushed, synced and closed, and
// only then renamed over the old one. On any failure the temporary file is removed, the old file stays
// as it was, the answer is false and the reason, when given, says which step failed and why.
bool replaceFile(const std::string& path, std::span<const uint8_t> bytes, std::string* reason = nullptr);

// A write past the process's file-size limit then fails as a full disk does, and is reported as one,
// instead of ending the game. Called once at the start.
void letWritesFailAtTheFileSizeLimit();

// The steps of replaceFile that can fail.
enum class ReplaceStep { None, Open, Write, Flush, Sync, Close, Rename };

// Tests: makes the step fail in every following replaceFile until reset with ReplaceStep::None. A failing
// Write still writes its first bytesBeforeFailure bytes, as a disk that fills up does.
void failReplaceStepForTests(ReplaceStep step, size_t bytesBeforeFailure = 0);

} // namespace platform
