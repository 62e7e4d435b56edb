// The player's settings and profiles as a plain record, and what is done to its profile list: the
// settings file holds it whole (rules/SettingsFile.h), the App owns the live one (app/SettingsStore.h).
#pragma once

#include "rules/Profile.h"

#include <cstdint>
#include <vector>

enum ChainHighlights : uint8_t {
    ChainHighlightsOff = 0,
    ChainHighlightsOn = 1,
    ChainHighlightsStrong = 2,
};

constexpr int32_t MaxVolume = 128;

struct Settings {
    uint8_t fullScreen = 1;
    int32_t musicVolume = MaxVolume; // 0..128
    int32_t soundVolume = MaxVolume; // 0..128
    uint8_t chainHighlights = ChainHighlightsStrong;
    uint8_t muteImp = 0;           // 1: the helper imp stays silent
    int32_t currentProfile = -1;   // index into profiles, -1 while none is chosen
    std::vector<Profile> profiles; // the profile array

    int32_t profileCount() const { return static_cast<int32_t>(profiles.size()); }
    // The chosen profile, or null while none is.
    Profile* current();
    const Profile* current() const;
    bool hasCurrent() const { return currentProfile >= 0 && currentProfile < profileCount(); }
};

// A new record with the creation defaults, appended and made current. The caller has checked that the
// name is 1..14 letters, digits or spaces and not taken.
void addProfile(Settings& settings, const char* name, bool showTutorials, bool pairPawsAvailable);
// Removes the chosen profile; the first one left becomes current, or none.
void deleteCurrentProfile(Settings& settings);
// The index of the profile of exactly this name, or -1.
int32_t findProfile(const Settings& settings, const char* name);
// Highest score first; the same profile stays chosen.
void sortProfilesByScore(Settings& settings);
void freeProfiles(Settings& settings);
