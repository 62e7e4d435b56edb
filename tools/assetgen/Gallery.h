// Contact sheets of the generated set, one PNG per folder, so a person can look at everything at once.
#pragma once

#include <string>

// Answers the number of sheets written.
int writeGallery(const std::string& gameDir, const std::string& outDir);
