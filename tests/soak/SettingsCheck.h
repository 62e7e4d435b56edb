// The soak's look at the settings file after the game ended: it must be whole (the game's own reader finds
// nothing to mend, and writing it again gives the same bytes); when a copy taken just before a kill is
// given, every profile of the copy must still be there, at least as far on. A missing file is whole only
// when there was none before.
#pragma once

#include <string>

struct SettingsCheck {
    bool passed = false;
    int profilesChecked = 0; // the copy's profiles, or the file's when there is no copy
    std::string why;         // what failed, in words
};

// Without a copy, beforePath is null.
SettingsCheck checkSettingsAfterEnd(const char* afterPath, const char* beforePath);
