// Opening files by the names the game spells: desktop-style separators and any letter case.
#pragma once

#include <cstdio>
#include <string>

namespace platform {

// '\' and runs of separators ("//") become a single '/'.
std::string normalisePath(const char* path);

// fopen with the game's spelling of a name. The separators are normalised first. When a file is opened
// for reading ("r..." modes) and the exact name does not exist, each path component is matched without
// regard to letter case, as the game's data names are written. Files opened for
// writing ("w...", "a...") keep exactly the name given. Null when the file cannot be opened.
FILE* openFile(const char* path, const char* mode);

// The existing path whose components equal the given ones without regard to case (the exact spelling
// wins where it exists); empty when there is none. The path must already be normalised.
std::string findPathIgnoringCase(const std::string& path);

} // namespace platform
