// The live settings and profiles, owned by the App: mirrored by the settings file "data5.cnf" in the
// save folder, read once at start and written at every change of screen and after every change of a
// profile.
#pragma once

#include "rules/Settings.h"

#include <functional>
#include <string>

struct Display;

// The save folder, made when missing.
std::string getSaveFolder();

class SettingsStore {
  public:
    Settings& record() { return live; }
    const Settings& record() const { return live; }

    // Writes the settings file whole, or not at all: false when it could not be written, and the file
    // that was there stays as it was. A failed save is told on stderr, once for each reason while saves
    // keep failing.
    bool save();
    // The defaults, then the settings file (the older "data4.cnf" when there is no "data5.cnf"). Every
    // value read is brought into its range; a file that needed mending is kept beside the new one as
    // "data5.cnf.bad", then the settings are written back.
    void load();
    // The start of the program: loads the settings, switches to full screen when they ask for it,
    // applies the volumes, and in full screen waits for the display to settle.
    void applyStart(Display& display);
    // Hands the music and effect volumes to the sound device.
    void applyVolumes() const;
    // A new record with the creation defaults, appended and made current (see ::addProfile).
    void addProfile(const char* name, bool showTutorials);

    // Asks the two-mice input whether a second mouse can be used, when a profile's duel choices are
    // created. While none is set, it cannot.
    void setPairPawsProbe(std::function<bool()> probe) { pairPawsProbe = std::move(probe); }

  private:
    bool pairPawsAvailable() const { return pairPawsProbe && pairPawsProbe(); }
    void tellSaveOutcome(bool saved, const std::string& path, const std::string& reason);

    Settings live;
    std::function<bool()> pairPawsProbe;
    // The reason the last save failed for, while saves keep failing.
    std::string lastSaveFailure;
};
