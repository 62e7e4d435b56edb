// The first-run conversion of the shipped source pictures ("input\", JPEG-2000 and JPEG) into the
// scrambled BMP files under "data\" that the game loads quickly. The marker file "unpack_res.dat" in the
// current folder says that every picture has been converted; without it the next start converts what is
// still missing. The list of pictures is game data and is handed in by the game.
#pragma once

#include <span>
#include <string>

using SourcePictureList = std::span<const char* const>;

// "input\" + entry, and "data\" + the entry with "bmp" in place of its last three characters (empty for
// an entry too short to have an extension).
std::string unpackSourcePath(const char* entry);
std::string unpackOutputPath(const char* entry);

// When the marker is missing: makes the data folders, converts every entry in list order that has no
// valid output yet, showing the progress window (or, without a display, one line per entry on standard
// error), and writes the marker only when every entry has its output. Sources that are missing, not
// regular files, unreadable or not decoded whole, outputs that cannot be written and output folders that
// are not there are named on standard error and leave the marker absent, so the next start tries again.
// decoderThreads is the JPEG-2000 decoder's worker count, 0 for one per processor. Answers whether the
// marker exists afterwards.
bool unpackAssetsIfNeeded(SourcePictureList sources, int decoderThreads = 0);

// Converts every entry again. The marker goes first (when it cannot be removed nothing else is done);
// each earlier output is replaced only by its complete successor, so an entry whose source is missing or
// does not decode keeps its earlier picture, and is named. Answers whether the marker exists afterwards.
[[nodiscard]] bool installAssets(SourcePictureList sources, int decoderThreads = 0);

// Deletes the marker, then every output of the list (missing ones are ignored). When the marker cannot be
// removed nothing else is touched. Answers false when anything that was there could not be removed.
[[nodiscard]] bool removeUnpackedFiles(SourcePictureList sources);
