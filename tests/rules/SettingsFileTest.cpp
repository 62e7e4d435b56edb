/*
 * Checks that settings files built byte by byte are read into the right fields, mended where they
 * are damaged and written back in the current layout. Most tests take bytes from the shared
 * builders, change them at fixed offsets, parse them and then inspect both the settings and the
 * mended flag. The damage cases sit in a table, and one loop applies each of them to a new
 * two-profile file. Written output is compared with the input bytes or parsed again, which holds
 * reader and writer to each other as well as to the offsets.
 */
#include "SettingsTestBytes.h"

#include "rules/SettingsFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace settings_bytes;

// A record in which every field holds a value of its own, all in range.
void fillEveryField(std::vector<uint8_t>& b, const size_t r) {
    // `r` is the offset of the record in the file, and the whole record must already be there,
    // because the put helpers use at(), which throws past the end. Neighbouring fields mostly
    // differ in value, so a field read from the wrong offset shows up as a mismatch.
    put32(b, r + 0, 123456);
    put32(b, r + 4, 789);
    put8(b, r + 8, 3);
    put8(b, r + 9, 5);
    put8(b, r + 10, 2);
    // Fourteen characters, the longest name that is kept whole. This also writes the length at r +
    // 12 and fills the 20 name bytes up to r + 35.
    putName(b, r, "Alice Smith 42");
    put8(b, r + 36, 17);
    put32(b, r + 40, 4321);
    put32(b, r + 44, 55);
    put32(b, r + 48, 9876);
    put32(b, r + 52, 210);
    for (size_t i = 0; i < 9; ++i)
        put8(b, r + 56 + i, i % 2 == 0 ? 1 : 0);
    put8(b, r + 65, 1);
    put8(b, r + 66, 2);
    put8(b, r + 67, 3);
    put8(b, r + 68, 0);
    put8(b, r + 69, 2);
    put32(b, r + 72, 4);
    // Two bytes of one little-endian field: 0x5A is the low byte and 0x81 the high one, so the
    // reader must give 0x815A.
    put8(b, r + 76, 0x5A);
    put8(b, r + 77, 0x81);
    put8(b, r + 78, 6);
    // Values run 1, 4, 7 up to 115. The last of the 39 words starts at r + 232, directly before
    // the trophy bytes at r + 236.
    for (size_t i = 0; i < 39; ++i)
        put32(b, r + 80 + 4 * i, static_cast<int32_t>(3 * i + 1));
    for (size_t i = 0; i < 10; ++i)
        put8(b, r + 236 + i, i % 3 == 0 ? 1 : 0);
    // `t` counts from 1, so the seven bytes lie at r + 246 to r + 252, directly after the ten
    // trophies. The reader's array counts from 0, hence `t - 1` where the values are checked.
    for (size_t t = 1; t <= 7; ++t)
        put8(b, r + 245 + t, t % 2);
    put32(b, r + 256, 321);
    put32(b, r + 260, 654);
    put8(b, r + 264, 1);
    put8(b, r + 265, 1);
    put8(b, r + 266, 0);
    put8(b, r + 267, 1);
    // Three arrays of six words follow one another. White counts rise from 5 to 30 and black
    // counts fall from 300 to 175, so the two cannot be mistaken for each other. 300 and 38 are
    // the highest count and kind that pass without mending.
    for (size_t i = 0; i < 6; ++i) {
        put32(b, r + 268 + 4 * i, static_cast<int32_t>(5 * (i + 1)));
        put32(b, r + 292 + 4 * i, static_cast<int32_t>(300 - 25 * i));
        put32(b, r + 316 + 4 * i, static_cast<int32_t>(i == 5 ? 38 : 7 + i));
    }
    put32(b, r + 340, 3);
    put8(b, r + 344, 1);
    put32(b, r + 348, 1);
    put32(b, r + 352, 0);
    put32(b, r + 356, 1);
    put32(b, r + 360, 0);
    put32(b, r + 364, 600);
    put32(b, r + 368, 25);
    // The last word starts at r + 392 and ends the 396-byte record.
    for (size_t i = 0; i < 6; ++i)
        put32(b, r + 372 + 4 * i, static_cast<int32_t>(i + 1));
}

std::vector<uint8_t> fileWithEveryField() {
    std::vector<uint8_t> bytes = header(1, 2);
    appendPlainRecord(bytes, "Bob", 10);
    // Room for the second record has to exist before it is filled. The new bytes are zero, so
    // whatever fillEveryField leaves out, such as the padding, stays 0.
    bytes.resize(Header + 2 * Record);
    fillEveryField(bytes, Header + Record);
    return bytes;
}

ParsedSettings parse(const std::vector<uint8_t>& bytes, const RecordFormat format = RecordFormat::Current) {
    return parseSettings(bytes, format, false);
}

TEST(SettingsFile, ReadsEveryFieldWhereTheLayoutPutsIt) {
    const ParsedSettings parsed = parse(fileWithEveryField());
    // Every value lies in range, so a mend here would mean that the reader's limits are too tight
    // or that it read from a wrong offset.
    EXPECT_FALSE(parsed.mended);
    const Settings& s = parsed.settings;
    EXPECT_EQ(s.fullScreen, 0);
    EXPECT_EQ(s.musicVolume, 100);
    EXPECT_EQ(s.soundVolume, 64);
    EXPECT_EQ(s.chainHighlights, ChainHighlightsOn);
    EXPECT_EQ(s.muteImp, 1);
    EXPECT_EQ(s.currentProfile, 1);
    // An assertion, because the lines below index the profiles and a wrong count must stop the
    // test first.
    ASSERT_EQ(s.profileCount(), 2);
    EXPECT_STREQ(s.profiles[0].name, "Bob");

    const Profile& p = s.profiles[1];
    EXPECT_EQ(p.score, 123456);
    EXPECT_EQ(p.magicPoints, 789);
    EXPECT_EQ(p.stage, 3);
    EXPECT_EQ(p.level, 5);
    EXPECT_EQ(p.difficulty, 2);
    EXPECT_EQ(p.nameLength, 14);
    EXPECT_STREQ(p.name, "Alice Smith 42");
    EXPECT_EQ(p.longestCluster, 17);
    EXPECT_EQ(p.bestClusterScore, 4321);
    EXPECT_EQ(p.spellsCast, 55);
    EXPECT_EQ(p.bestLevelScore, 9876);
    EXPECT_EQ(p.mostMagicGathered, 210);
    for (size_t i = 0; i < 9; ++i)
        EXPECT_EQ(p.noticeFlags[i], i % 2 == 0 ? 1 : 0) << "notice " << i;
    EXPECT_EQ(p.swapCostLevel, 1);
    EXPECT_EQ(p.swapSpeedLevel, 2);
    EXPECT_EQ(p.reshuffleCostLevel, 3);
    EXPECT_EQ(p.reshuffleSpeedLevel, 0);
    EXPECT_EQ(p.magicOrbs, 2);
    EXPECT_EQ(p.highestCutScene, 4);
    EXPECT_EQ(p.tipFlags, 0x815A);
    EXPECT_EQ(p.reserved78, 6);
    for (size_t i = 0; i < 39; ++i)
        EXPECT_EQ(p.componentsGathered[i], int32_t(3 * i + 1)) << "component " << i;
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(p.trophies[i], i % 3 == 0 ? 1 : 0) << "trophy " << i;
    for (size_t t = 1; t <= 7; ++t)
        EXPECT_EQ(p.mazesCleared[t - 1], t % 2) << "maze " << t;
    EXPECT_EQ(p.bonusCoins, 321);
    EXPECT_EQ(p.shieldsDestroyed, 654);
    EXPECT_EQ(p.noPotionWarning, 1);
    EXPECT_EQ(p.duelIntroShown, 1);
    EXPECT_EQ(p.tutorialOff, 0);
    EXPECT_EQ(p.muteAsked, 1);
    const DuelSetup& d = p.duelSetup;
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(d.whiteCounts[i], int32_t(5 * (i + 1))) << "row " << i;
        EXPECT_EQ(d.blackCounts[i], int32_t(300 - 25 * i)) << "row " << i;
        EXPECT_EQ(d.componentKinds[i], int32_t(i == 5 ? 38 : 7 + i)) << "row " << i;
    }
    EXPECT_EQ(d.moveSpeedIndex, 3);
    EXPECT_EQ(d.pairPawsOn, 1);
    EXPECT_EQ(d.whiteKind, 1);
    EXPECT_EQ(d.blackKind, 0);
    EXPECT_EQ(d.whiteIntelligence, 1);
    EXPECT_EQ(d.blackIntelligence, 0);
    EXPECT_EQ(d.whiteMagicPoints, 600);
    EXPECT_EQ(d.blackMagicPoints, 25);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(p.duelStats[i], int32_t(i + 1)) << "duel stat " << i;
}

TEST(SettingsFile, WritesBackExactlyTheBytesOfASoundFile) {
    std::vector<uint8_t> bytes = fileWithEveryField();
    // Reserved bytes are carried through unchanged.
    put8(bytes, Header + Record + 11, 0xEE);
    // Offsets 11, 79 and 345 belong to no field that the tests name; each follows a single-byte
    // field and precedes the next four-byte one.
    put8(bytes, Header + Record + 79, 0x11);
    put8(bytes, Header + Record + 345, 0x22);
    const ParsedSettings parsed = parse(bytes);
    EXPECT_FALSE(parsed.mended);
    // Compares length as well as content, so a writer that added or dropped a byte would fail too.
    EXPECT_EQ(serialiseSettings(parsed.settings), bytes);
}

TEST(SettingsFile, OlderRecordsKeepTheirBytesAndGetTheNewDuelSetUp) {
    std::vector<uint8_t> bytes = header(0, 2);
    // At 268 bytes a record ends before the duel set-up, and appendPlainRecord returns without
    // writing one.
    appendPlainRecord(bytes, "Old One", 7000, OldRecord);
    appendPlainRecord(bytes, "Old Two", 8000, OldRecord);
    put32(bytes, Header + OldRecord + 256, 99); // bonus coins
    put8(bytes, Header + OldRecord + 267, 1);   // mute asked, the record's last byte

    // The last argument is true here, and the duel set-up expected below is made with the same
    // value.
    const ParsedSettings parsed = parseSettings(bytes, RecordFormat::Old, true);
    EXPECT_FALSE(parsed.mended);
    ASSERT_EQ(parsed.settings.profileCount(), 2);
    const Profile& second = parsed.settings.profiles[1];
    EXPECT_STREQ(second.name, "Old Two");
    EXPECT_EQ(second.score, 8000);
    EXPECT_EQ(second.bonusCoins, 99);
    EXPECT_EQ(second.muteAsked, 1);
    const DuelSetup expected = makeDuelSetup(true);
    // memcmp compares the whole object, including any padding between its fields, so a field added
    // to the set-up is covered without a change here.
    EXPECT_EQ(std::memcmp(&second.duelSetup, &expected, sizeof expected), 0);
    for (const int32_t stat : second.duelStats)
        EXPECT_EQ(stat, 0);

    const std::vector<uint8_t> written = serialiseSettings(parsed.settings);
    // Old records are written back at the current size: two of them grow the file from 555 to 811
    // bytes.
    ASSERT_EQ(written.size(), Header + 2 * Record);
    // The second record is the last in the old file, so the range up to end() is its 268 bytes.
    // They must reappear unchanged at the start of the second current record, which begins at 19 +
    // 396 rather than 19 + 268.
    EXPECT_TRUE(
        std::equal(bytes.begin() + Header + OldRecord, bytes.end(), written.begin() + Header + Record));
}

// `damage` edits the bytes of a sound two-profile file in place, and `check` looks at the settings
// parsed from them.
struct MendCase {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
    std::function<void(const Settings&)> check;
};

// Two plain profiles, "Ann" (current) and "Ben".
std::vector<uint8_t> twoProfiles() {
    std::vector<uint8_t> bytes = header(0, 2);
    appendPlainRecord(bytes, "Ann", 100);
    appendPlainRecord(bytes, "Ben", 200);
    return bytes;
}

// File offsets of the two records, 19 and 415. Field offsets are added to them.
constexpr size_t Ann = Header;
constexpr size_t Ben = Header + Record;

// Gives the first profile whatever its name, so once Ann's record is dropped this is Ben. at()
// throws if no profile was kept, instead of reading past the end.
const Profile& ann(const Settings& s) {
    return s.profiles.at(0);
}

// Most values lie just outside their limit, such as 129 for a volume that ends at 128, so a limit
// that is off by one shows.
const MendCase mendCases[] = {
    {"a loud music volume is turned down, the profiles stay", [](auto& b) { put32(b, 1, 129); },
     [](const Settings& s) {
         EXPECT_EQ(s.musicVolume, 128);
         // The neighbouring field keeps its value: one bad volume does not reset the other.
         EXPECT_EQ(s.soundVolume, 64);
         EXPECT_EQ(s.profileCount(), 2);
     }},
    {"a negative sound volume is silence", [](auto& b) { put32(b, 5, -1); },
     [](const Settings& s) { EXPECT_EQ(s.soundVolume, 0); }},
    {"unknown highlights become strong", [](auto& b) { put8(b, 9, 3); },
     [](const Settings& s) { EXPECT_EQ(s.chainHighlights, ChainHighlightsStrong); }},
    {"the full-screen and mute bytes are yes or no",
     [](auto& b) {
         put8(b, 0, 7);
         put8(b, 10, 200);
     },
     [](const Settings& s) {
         EXPECT_EQ(s.fullScreen, 1);
         EXPECT_EQ(s.muteImp, 1);
     }},
    {"a current index below -1 chooses the first profile", [](auto& b) { put32(b, 11, -2); },
     [](const Settings& s) { EXPECT_EQ(s.currentProfile, 0); }},
    {"a current index past the profiles chooses the first", [](auto& b) { put32(b, 11, 2); },
     [](const Settings& s) {
         // Index 2 is one past the two profiles. The choice falls back to the first profile and is
         // not clamped to the last.
         EXPECT_EQ(s.currentProfile, 0);
         EXPECT_EQ(s.profileCount(), 2);
     }},
    {"a negative count holds no profiles and chooses none", [](auto& b) { put32(b, 15, -3); },
     [](const Settings& s) {
         EXPECT_EQ(s.profileCount(), 0);
         // The header still says 0, but with no profiles that index points at nothing, so it
         // becomes -1, none chosen.
         EXPECT_EQ(s.currentProfile, -1);
     }},
    {"a huge count reads only the records that are there", [](auto& b) { put32(b, 15, 0x7fffffff); },
     [](const Settings& s) { EXPECT_EQ(s.profileCount(), 2); }},
    {"a record cut short is left out, the whole ones stay", [](auto& b) { b.resize(Ben + 100); },
     [](const Settings& s) {
         ASSERT_EQ(s.profileCount(), 1);
         EXPECT_STREQ(ann(s).name, "Ann");
     }},
    {"bytes after the last record are left out", [](auto& b) { b.resize(b.size() + 5, 0xAB); },
     [](const Settings& s) { EXPECT_EQ(s.profileCount(), 2); }},
    {"a header cut short keeps the defaults after the cut", [](auto& b) { b.resize(7); },
     [](const Settings& s) {
         EXPECT_EQ(s.musicVolume, 100);
         // The cut after seven bytes leaves the music volume whole, but just two of the four sound
         // bytes. Those two would still read as 64, so getting MaxVolume shows that a field cut in
         // half is not used.
         EXPECT_EQ(s.soundVolume, MaxVolume);
         EXPECT_EQ(s.chainHighlights, ChainHighlightsStrong);
         EXPECT_EQ(s.currentProfile, -1);
         EXPECT_EQ(s.profileCount(), 0);
     }},
    {"a name without its terminator ends at 14 characters",
     [](auto& b) {
         // Fills the whole 20-byte name field, leaving no zero byte to end the string.
         for (size_t i = 0; i < 20; ++i)
             put8(b, Ann + 16 + i, 'A');
         put32(b, Ann + 12, 20);
     },
     [](const Settings& s) {
         EXPECT_STREQ(ann(s).name, "AAAAAAAAAAAAAA");
         EXPECT_EQ(ann(s).nameLength, 14);
         // The last byte of the field must be zero as well, not just the one after the fourteenth
         // character.
         EXPECT_EQ(ann(s).name[19], '\0');
     }},
    {"a name keeps only letters, digits and spaces", [](auto& b) { putName(b, Ann, "A%s%n\x01-b 7"); },
     [](const Settings& s) {
         // The percent signs, the control byte and the hyphen go. The letters after the percent
         // signs stay, which leaves six characters.
         EXPECT_STREQ(ann(s).name, "Asnb 7");
         EXPECT_EQ(ann(s).nameLength, 6);
     }},
    {"a wrong name length is set right", [](auto& b) { put32(b, Ann + 12, -40); },
     [](const Settings& s) { EXPECT_EQ(ann(s).nameLength, 3); }},
    {"a record without a name is left out, the chosen one follows its record",
     [](auto& b) {
         // Neither character may stand in a name, so nothing is left of it and the record goes.
         // The index is set to 1, Ben's place before the removal, and must become 0.
         putName(b, Ann, "\x01%");
         put32(b, 11, 1);
     },
     [](const Settings& s) {
         ASSERT_EQ(s.profileCount(), 1);
         EXPECT_STREQ(ann(s).name, "Ben");
         EXPECT_EQ(s.currentProfile, 0);
     }},
    {"a repeated name gets a number", [](auto& b) { putName(b, Ben, "Ann"); },
     [](const Settings& s) { EXPECT_STREQ(s.profiles.at(1).name, "Ann 2"); }},
    {"the position is brought onto the journey",
     [](auto& b) {
         put8(b, Ann + 8, 0);
         put8(b, Ann + 9, 9);
         put8(b, Ann + 10, 4);
     },
     [](const Settings& s) {
         EXPECT_EQ(ann(s).stage, 1);
         EXPECT_EQ(ann(s).level, 8);
         EXPECT_EQ(ann(s).difficulty, 3);
     }},
    {"negative scores and records become 0",
     [](auto& b) {
         put32(b, Ann + 0, -5);
         put32(b, Ann + 4, -6);
         put32(b, Ann + 40, -1);
         // Index 38 is the last component count and index 5 below is the last duel stat, so
         // mending has to reach the end of both arrays.
         put32(b, Ann + 80 + 4 * 38, -1);
         put32(b, Ann + 372 + 4 * 5, -9);
     },
     [](const Settings& s) {
         EXPECT_EQ(ann(s).score, 0);
         EXPECT_EQ(ann(s).magicPoints, 0);
         EXPECT_EQ(ann(s).bestClusterScore, 0);
         EXPECT_EQ(ann(s).componentsGathered[38], 0);
         EXPECT_EQ(ann(s).duelStats[5], 0);
     }},
    {"spell levels, orbs and cut-scenes stay in their tables",
     [](auto& b) {
         put8(b, Ann + 65, 4);
         // 255 must be read as an unsigned byte and come down to the top of the range; read as
         // signed it would be -1 and end at 0.
         put8(b, Ann + 68, 255);
         put8(b, Ann + 69, 255);
         put32(b, Ann + 72, 7);
         // The lower limit is -1 and not 0, because -1 stands for no cut-scene seen.
         put32(b, Ben + 72, -9);
     },
     [](const Settings& s) {
         EXPECT_EQ(ann(s).swapCostLevel, 3);
         EXPECT_EQ(ann(s).reshuffleSpeedLevel, 3);
         EXPECT_EQ(ann(s).magicOrbs, 18);
         EXPECT_EQ(ann(s).highestCutScene, 6);
         EXPECT_EQ(s.profiles.at(1).highestCutScene, -1);
     }},
    {"duel choices stay in their tables",
     [](auto& b) {
         // One step past a limit in each field, at both ends of the range: 301 comes down to 300,
         // and -1 comes up to 0.
         put32(b, Ann + 268, 301);
         put32(b, Ann + 292 + 4 * 5, -1);
         put32(b, Ann + 316, 39);
         put32(b, Ann + 316 + 4, -1);
         put32(b, Ann + 340, 5);
         put32(b, Ann + 348, 2);
         put32(b, Ann + 360, -1);
         put32(b, Ann + 364, 601);
     },
     [](const Settings& s) {
         const DuelSetup& d = ann(s).duelSetup;
         EXPECT_EQ(d.whiteCounts[0], 300);
         EXPECT_EQ(d.blackCounts[5], 0);
         EXPECT_EQ(d.componentKinds[0], 38);
         EXPECT_EQ(d.componentKinds[1], 0);
         EXPECT_EQ(d.moveSpeedIndex, 4);
         EXPECT_EQ(d.whiteKind, 1);
         EXPECT_EQ(d.blackIntelligence, 0);
         EXPECT_EQ(d.whiteMagicPoints, 600);
     }},
};

TEST(SettingsFile, DamagedFieldsAreMendedAndTheReadableProfilesKept) {
    for (const MendCase& mendCase : mendCases) {
        SCOPED_TRACE(mendCase.what);
        // Built anew for each case, so damage from one never reaches the next.
        std::vector<uint8_t> bytes = twoProfiles();
        mendCase.damage(bytes);
        const ParsedSettings parsed = parse(bytes);
        EXPECT_TRUE(parsed.mended);
        mendCase.check(parsed.settings);
        // What is written back reads again without mending.
        EXPECT_FALSE(parse(serialiseSettings(parsed.settings)).mended);
    }
}

TEST(SettingsFile, SoundFilesNeedNoMending) {
    // -1 is a valid choice of no profile even when profiles exist, unlike -2, which is mended.
    std::vector<uint8_t> noneChosen = header(-1, 3);
    for (const char* name : {"One", "Two", "Three"})
        appendPlainRecord(noneChosen, name, 0);
    const ParsedSettings parsed = parse(noneChosen);
    EXPECT_FALSE(parsed.mended);
    EXPECT_EQ(parsed.settings.currentProfile, -1);
    EXPECT_EQ(parsed.settings.profileCount(), 3);
    // A header alone, claiming no records, is a complete file.
    EXPECT_FALSE(parse(header(-1, 0)).mended);

    // Settings the game makes itself must meet the reader's rules too: the defaults, the names and
    // what makeProfile fills in have to survive writing and reading without a mend.
    Settings created;
    created.profiles = {makeProfile("New", true, false), makeProfile(CompletedProfileName, false, true),
                        makeProfile("Quick", false, false)};
    EXPECT_FALSE(parse(serialiseSettings(created)).mended);
}

} // namespace
