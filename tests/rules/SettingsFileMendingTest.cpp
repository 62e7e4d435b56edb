// Settings files as damage and noise leave them: what is kept, what is mended and the words that say why.
#include "tests/rules/SettingsTestBytes.h"

#include "rules/SettingsFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace settings_bytes;

// The header's count comes from the list, so it agrees with the records until a test alters one of
// them. Names go in unchecked, which lets a test plant repeats and control characters, but c_str()
// ends a name at its first zero byte.
std::vector<uint8_t> fileOfNames(const std::vector<std::string>& names) {
    std::vector<uint8_t> bytes = header(0, static_cast<int32_t>(names.size()));
    for (const std::string& name : names)
        appendPlainRecord(bytes, name.c_str(), 0);
    return bytes;
}

ParsedSettings parse(const std::vector<uint8_t>& bytes) {
    return parseSettings(bytes, RecordFormat::Current, false);
}

std::vector<std::string> namesOf(const Settings& settings) {
    std::vector<std::string> names;
    for (const Profile& profile : settings.profiles)
        names.emplace_back(profile.name);
    return names;
}

// Bytes of no meaning, the same on every run.
std::vector<uint8_t> noise(const size_t size) {
    std::vector<uint8_t> bytes(size);
    uint32_t state = 12345;
    for (uint8_t& byte : bytes) {
        // Unsigned arithmetic wraps at 32 bits, which keeps the sequence the same on every
        // platform. The byte is taken from bits 16 to 23 because the lowest bits of such a
        // generator repeat after a few steps.
        state = state * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(state >> 16);
    }
    return bytes;
}

TEST(SettingsFileMending, RepeatedNamesAreNumberedFromTheirOwnNameWithinFourteenCharacters) {
    struct Case {
        const char* what;
        std::vector<std::string> names, kept;
    };
    // The limit of fourteen includes the space and the number: " 2" takes two characters, so
    // "Abcdefghijklmn" keeps twelve letters. Cutting "Abcdefghijk mn" to twelve leaves a space at
    // the end, which has to go before " 2" is added, giving thirteen characters. In the third case
    // the second record must skip 2 because a later record already holds that name, so numbering
    // has to know the names still to come.
    const Case cases[] = {
        {"each repeat the next number", {"Rowan", "Rowan", "Rowan"}, {"Rowan", "Rowan 2", "Rowan 3"}},
        {"a number already held is skipped", {"Rowan 2", "Rowan", "Rowan"}, {"Rowan 2", "Rowan", "Rowan 3"}},
        {"a name held once keeps it, wherever it stands",
         {"Rowan", "Rowan", "Rowan 2"},
         {"Rowan", "Rowan 3", "Rowan 2"}},
        {"a long name is shortened for its number",
         {"Abcdefghijklmn", "Abcdefghijklmn"},
         {"Abcdefghijklmn", "Abcdefghijkl 2"}},
        {"no space is left doubled by the cut",
         {"Abcdefghijk mn", "Abcdefghijk mn"},
         {"Abcdefghijk mn", "Abcdefghijk 2"}},
        {"different names are left alone", {"Ann", "Ben", "ann"}, {"Ann", "Ben", "ann"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ParsedSettings parsed = parse(fileOfNames(c.names));
        EXPECT_EQ(namesOf(parsed.settings), c.kept);
        // An untouched list must also report no mending, which the last case checks.
        EXPECT_EQ(parsed.mended, c.names != c.kept);
    }
    // The reason counts records from 1, so the repeat at index 2 is called record 3.
    const ParsedSettings repeated = parse(fileOfNames({"Rowan", "Ann", "Rowan"}));
    EXPECT_EQ(repeated.why, "record 3 repeated the name Rowan and is now Rowan 2");
}

// Ten thousand records of one long name: every one numbered, which a rescan of every earlier name for
// every number tried would take minutes to do.
TEST(SettingsFileMending, TenThousandRecordsOfOneNameAllGetANameOfTheirOwn) {
    const std::vector<std::string> names(MaxProfiles, "Abcdefghijklmn");
    const ParsedSettings parsed = parse(fileOfNames(names));
    const std::vector<std::string> kept = namesOf(parsed.settings);
    ASSERT_EQ(kept.size(), names.size());
    EXPECT_EQ(std::set<std::string>(kept.begin(), kept.end()).size(), kept.size());
    // The first record keeps its name, so index n carries the number n + 1. Longer numbers leave
    // fewer letters: " 10" leaves eleven of the fourteen characters and " 10000" leaves eight.
    EXPECT_EQ(kept[1], "Abcdefghijkl 2");
    EXPECT_EQ(kept[9], "Abcdefghijk 10");
    EXPECT_EQ(kept.back(), "Abcdefgh 10000");
}

// One damaged file and what must come of it. A null `why` accepts any reason that is not empty.
struct BadInput {
    const char* what;
    std::function<std::vector<uint8_t>()> bytes;
    std::function<void(const Settings&)> check;
    const char* why;
};

const BadInput badInputs[] = {
    {"a record cut short is left out",
     [] {
         std::vector<uint8_t> bytes = fileOfNames({"Ann", "Ben", "Cy"});
         // The header still claims three records, but the last has 386 of its 396 bytes.
         bytes.resize(bytes.size() - 10);
         return bytes;
     },
     [](const Settings& s) { EXPECT_EQ(s.profileCount(), 2); }, "record 3 was cut short"},
    {"stage 99 keeps the furthest progress a file can hold, and says so",
     [] {
         std::vector<uint8_t> bytes = fileOfNames({"Ann", "Ben"});
         // Offsets 8 and 9 of the second record are its stage and level. Both need mending, and
         // the reason names the stage because it is mended first.
         put8(bytes, Header + Record + 8, 99);
         put8(bytes, Header + Record + 9, 99);
         return bytes;
     },
     [](const Settings& s) {
         EXPECT_EQ(s.profiles.at(1).stage, 6);
         EXPECT_EQ(s.profiles.at(1).level, 8);
     },
     "record 2: stage 99 became 6"},
    {"a name loses its control characters", [] { return fileOfNames({"Ro\x01wan\n\x7f"}); },
     [](const Settings& s) { EXPECT_STREQ(s.profiles.at(0).name, "Rowan"); },
     "record 1: its name held characters a name cannot have"},
    {"a record whose name keeps nothing is left out, and the chosen one follows its record",
     [] {
         std::vector<uint8_t> bytes = fileOfNames({"Ann", "\x01\x02\x03", "Cy"});
         // Offset 11 of the header is the current index. It chooses "Cy" at index 2, which moves
         // to index 1 once the nameless record before it is gone.
         put32(bytes, 11, 2);
         return bytes;
     },
     [](const Settings& s) {
         EXPECT_EQ(s.profileCount(), 2);
         EXPECT_EQ(s.currentProfile, 1);
         EXPECT_STREQ(s.profiles.at(1).name, "Cy");
     },
     "record 2 has no name and was left out"},
    {"10,001 profiles keep 10,000",
     [] { return fileOfNames(std::vector<std::string>(MaxProfiles + 1, "Rowan")); },
     [](const Settings& s) { EXPECT_EQ(s.profileCount(), MaxProfiles); },
     "it is longer than any settings file can be"},
    {"a file read to the cap is too long for a settings file", [] { return noise(MaxSettingsFileBytes + 1); },
     [](const Settings& s) { EXPECT_LE(s.profileCount(), MaxProfiles); },
     "it is longer than any settings file can be"},
    {"five kilobytes of noise that claim their twelve records make profiles, each with a name",
     [] {
         std::vector<uint8_t> bytes = noise(5 * 1024);
         // Offset 15 is the profile count, which noise could make negative. Twelve records need 19
         // + 12 * 396 = 4771 bytes, so the 5120 here hold them whole.
         put32(bytes, 15, 12);
         return bytes;
     },
     [](const Settings& s) {
         EXPECT_GT(s.profileCount(), 0);
         for (const Profile& profile : s.profiles)
             EXPECT_GT(profile.nameLength, 0);
     },
     nullptr},
    {"a header cut short", [] { return std::vector<uint8_t>(7, 0); },
     [](const Settings& s) { EXPECT_EQ(s.profileCount(), 0); }, "its header was cut short"},
};

TEST(SettingsFileMending, BadInputIsMendedAndTheFirstMendIsNamed) {
    for (const BadInput& input : badInputs) {
        SCOPED_TRACE(input.what);
        const ParsedSettings parsed = parse(input.bytes());
        EXPECT_TRUE(parsed.mended);
        if (input.why)
            EXPECT_EQ(parsed.why, input.why);
        else
            EXPECT_FALSE(parsed.why.empty());
        input.check(parsed.settings);
        // Mending has to finish in one pass: the mended settings, written out and read again, must
        // give nothing more to mend.
        const ParsedSettings again = parse(serialiseSettings(parsed.settings));
        EXPECT_FALSE(again.mended) << again.why;
        EXPECT_EQ(again.why, "");
    }
}

} // namespace
