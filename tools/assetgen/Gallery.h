// Contact sheets of the generated set, one PNG per folder, so a person can look at everything at once.
#pragma once

#include <string>

// Answers the number of sheets written, or -1 when the game folder holds no picture to draw.
int writeGallery(const std::string& gameDir, const std::string& outDir);
