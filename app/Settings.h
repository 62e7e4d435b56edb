// The player's settings and profiles: program-wide, mirrored by the settings file "data5.cnf" in the save
// folder, read once at start and written at every change of screen and after every change of a profile.
#pragma once

#include "rules/Profile.h"

#include <cstdint>
#include <string>
#include <vector>

struct Display;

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
};

// The one set of settings of the program.
inline Settings settings;

// Asks the two-mice input whether a second mouse can be used, when a profile's duel choices are
// created. While none is set, it cannot.
inline bool (*pairPawsProbe)() = nullptr;

// The save folder, made when missing.
std::string getSaveFolder();

// Writes the settings file whole, or not at all: false when it could not be written, and the file
// that was there stays as it was.
bool saveSettings();

// The defaults, then the settings file (the older "data4.cnf" when there is no "data5.cnf"). Every value
// read is brought into its range; a file that needed mending is kept beside the new one as
// "data5.cnf.bad", then the settings are written back.
void loadSettings();

// The start of the program: loads the settings, switches to full screen when they ask for it, applies
// the volumes, and in full screen waits for the display to settle.
void applyStartSettings(Display& display);
// Hands the music and effect volumes to the sound device.
void applyVolumeSettings();

// A new record with the creation defaults, appended and made current. The caller has checked that the
// name is 1..14 letters, digits or spaces and not taken.
void addProfile(const char* name, bool showTutorials);
// Removes the chosen profile; the first one left becomes current, or none.
void deleteCurrentProfile();
// The index of the profile of exactly this name, or -1.
int32_t findProfile(const char* name);
// Highest score first; the same profile stays chosen.
void sortProfilesByScore();
void freeProfiles();
