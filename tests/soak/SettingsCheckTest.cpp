/*
 * Runs the check over a table of file pairs, each derived from the same two profiles by one edit
 * or by damage to the bytes. Every case writes both files anew, or removes them, and then compares
 * the verdict, the profile count and part of the reason with what its row expects.
 */
#include "tests/soak/SettingsCheck.h"

#include "rules/Settings.h"
#include "rules/SettingsFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Settings twoProfiles() {
    Settings settings;
    addProfile(settings, "Ada", true, false);
    addProfile(settings, "Bram", false, false);
    // Bram stands in the middle of a stage, so the edits below can move him both forward and back.
    settings.profiles[1].stage = 3;
    settings.profiles[1].level = 5;
    return settings;
}

Bytes bytesOf(const Settings& settings) {
    return serialiseSettings(settings);
}

std::string folder() {
    return std::string(std::getenv("HOME")) + "/";
}

void write(const std::string& path, const Bytes* bytes) {
    // Removing first keeps the previous case's file from standing in for one that this case wants
    // missing.
    std::remove(path.c_str());
    if (!bytes)
        return;
    FILE* const file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(bytes->data(), 1, bytes->size(), file), bytes->size());
    std::fclose(file);
}

Settings edited(const std::function<void(Settings&)>& edit) {
    Settings settings = twoProfiles();
    edit(settings);
    return settings;
}

TEST(SettingsCheck, AFileAfterAnEndIsWholeAndKeepsEveryProfileOfTheCopyBeforeTheKill) {
    const Bytes two = bytesOf(twoProfiles());
    Bytes cut = two;
    cut.resize(cut.size() - 10);
    Bytes longer = two;
    longer.push_back(7);
    const Bytes oneLost = bytesOf(edited([](Settings& s) {
        s.profiles.erase(s.profiles.begin());
        // Keeps the index on the one profile left, so the file stays whole and only the loss is
        // tested.
        s.currentProfile = 0;
    }));
    const Bytes further = bytesOf(edited([](Settings& s) { s.profiles[1].level = 6; }));
    // Stage and level drop from 3-5 to 1-1, yet this counts as progress because difficulty is
    // compared first.
    const Bytes nextDifficulty = bytesOf(edited([](Settings& s) {
        s.profiles[1].difficulty = 2;
        s.profiles[1].stage = 1;
        s.profiles[1].level = 1;
    }));
    const Bytes back = bytesOf(edited([](Settings& s) { s.profiles[1].stage = 2; }));
    const Bytes renamed = bytesOf(edited([](Settings& s) {
        // snprintf returns the length written, here 5, which keeps the stored length in step with
        // the name.
        s.profiles[0].nameLength = std::snprintf(s.profiles[0].name, sizeof s.profiles[0].name, "Adele");
    }));
    // The file then holds three profiles, but its row expects 2, since the copy's profiles are the
    // ones counted.
    const Bytes third = bytesOf(edited([](Settings& s) { addProfile(s, "Cato", true, false); }));
    struct Case {
        const char* what;
        const Bytes* after; // null: no file
        const Bytes* before;
        bool copyGiven;
        bool passes;
        int profiles;
        const char* why; // a part of the reason a failing case gives
    };
    const Case cases[] = {
        {"a whole file, no copy", &two, nullptr, false, true, 2, ""},
        {"no file and none before", nullptr, nullptr, false, true, 0, ""},
        {"the file is gone after the kill", nullptr, &two, true, false, 0, "cannot be read"},
        {"the copy itself, unchanged", &two, &two, true, true, 2, ""},
        {"cut short", &cut, nullptr, false, false, 0, "not whole"},
        {"cut short after a kill", &cut, &two, true, false, 0, "data5.cnf is not whole"},
        {"a byte left over", &longer, &two, true, false, 0, "not whole"},
        {"a newer file one level further on", &further, &two, true, true, 2, ""},
        {"a newer file on the next difficulty", &nextDifficulty, &two, true, true, 2, ""},
        {"a newer file with a profile more", &third, &two, true, true, 2, ""},
        {"a profile lost", &oneLost, &two, true, false, 0, "'Ada' is lost"},
        {"a profile renamed away", &renamed, &two, true, false, 0, "'Ada' is lost"},
        {"a profile back a stage", &back, &two, true, false, 0, "'Bram' lost its progress"},
        {"a copy that was not whole", &two, &cut, true, false, 0, "before.cnf is not whole"},
    };
    // The reasons begin with the path, so the two file names let a row tell which of the files was
    // found damaged.
    const std::string after = folder() + "data5.cnf";
    const std::string before = folder() + "before.cnf";
    for (const Case& c : cases) {
        write(after, c.after);
        write(before, c.before);
        const SettingsCheck check =
            checkSettingsAfterEnd(after.c_str(), c.copyGiven ? before.c_str() : nullptr);
        EXPECT_EQ(check.passed, c.passes) << c.what << ": " << check.why;
        // A failed check can still carry a count: with Ada lost it is 2. The count is therefore
        // compared only for passing cases, and failing rows hold 0.
        EXPECT_EQ(check.passed ? check.profilesChecked : 0, c.profiles) << c.what;
        EXPECT_NE(check.why.find(c.why), std::string::npos) << c.what << ": " << check.why;
        EXPECT_EQ(check.why.empty(), c.passes) << c.what;
    }
}

} // namespace
