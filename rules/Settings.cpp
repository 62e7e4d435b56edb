/*
 * Changes the profile list and keeps currentProfile in step with it. The index is a plain
 * position, so each operation that adds, removes or reorders profiles sets it anew. Pointers from
 * current() must be fetched again after such a change.
 */
#include "rules/Settings.h"

#include <algorithm>
#include <cassert>
#include <cstring>

Profile* Settings::current() {
    return hasCurrent() ? &profiles[size_t(currentProfile)] : nullptr;
}

const Profile* Settings::current() const {
    return hasCurrent() ? &profiles[size_t(currentProfile)] : nullptr;
}

void addProfile(Settings& settings, const char* const name, const bool showTutorials,
                const bool pairPawsAvailable) {
    settings.profiles.push_back(makeProfile(name, showTutorials, pairPawsAvailable));
    settings.currentProfile = settings.profileCount() - 1;
}

void deleteCurrentProfile(Settings& settings) {
    assert(settings.current() && "a profile is chosen");
    if (!settings.current())
        return;
    settings.profiles.erase(settings.profiles.begin() + settings.currentProfile);
    if (settings.profiles.empty())
        freeProfiles(settings);
    else
        settings.currentProfile = 0;
}

int32_t findProfile(const Settings& settings, const char* const name) {
    // A null name is treated as too long and so is not found.
    const size_t length = name ? std::strlen(name) : size_t(ProfileNameBytes);
    if (length >= size_t(ProfileNameBytes))
        return -1;
    // length + 1 takes in the terminating zero, so "Row" does not match "Rowan".
    for (int32_t i = 0; i < settings.profileCount(); ++i)
        if (std::memcmp(settings.profiles[size_t(i)].name, name, length + 1) == 0)
            return i;
    return -1;
}

void sortProfilesByScore(Settings& settings) {
    const Profile* const chosen = settings.current();
    // The name is copied out because the sort may move another profile into the slot that chosen
    // points at.
    char name[ProfileNameBytes] = {};
    if (chosen)
        std::memcpy(name, chosen->name, sizeof name - 1);
    std::stable_sort(settings.profiles.begin(), settings.profiles.end(),
                     [](const Profile& a, const Profile& b) { return a.score > b.score; });
    settings.currentProfile = findProfile(settings, name);
}

void freeProfiles(Settings& settings) {
    settings.profiles.clear();
    settings.profiles.shrink_to_fit();
    settings.currentProfile = -1;
}
