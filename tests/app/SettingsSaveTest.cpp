/*
 * Saves and loads settings in real temporary folders and checks which files are there afterwards.
 * The first tests cover where the save folder is, loading, upgrading an older file and setting a
 * damaged one aside as ".bad". The later ones make saves fail through injected faults, a file size
 * limit and a kill, and expect the settings file to hold one complete save each time. All share a
 * fixture that points XDG_DATA_HOME into its own folder and puts the environment back at the end.
 */
#include "../rules/SettingsTestBytes.h"

#include "app/SettingsStore.h"
#include "platform/SaveFolder.h"
#include "rules/SettingsFile.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace settings_bytes;

// A missing file reads as an empty vector, so a comparison with expected bytes fails instead of
// throwing.
std::vector<uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The folder must exist already. The stream closes on return, so the bytes can be read back
// straight away.
void writeBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Copies the value, because the pointer from getenv may no longer hold after a later setenv. An
// unset variable gives an empty string, which restoreEnvironment takes as the sign to unset it.
std::string environmentValue(const char* name) {
    const char* const value = std::getenv(name);
    return value ? value : "";
}

void restoreEnvironment(const char* name, const std::string& value) {
    if (value.empty())
        unsetenv(name);
    else
        setenv(name, value.c_str(), 1);
}

// Each test keeps its saves in a data folder of its own, with the defaults in memory.
class SaveFolderFixture : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "gg-settings-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // Only the root exists at this point; the data folder is left for the code under test to
        // make.
        setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
        folder = root_ / "data" / "Glyph Garden";
        file = folder / "data5.cnf";
    }
    void TearDown() override {
        // The injected fault applies to the whole process and would otherwise make saves fail in
        // the next test.
        platform::failReplaceStepForTests(platform::ReplaceStep::None);
        restoreEnvironment("XDG_DATA_HOME", xdgDataHome_);
        restoreEnvironment("HOME", home_);
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    fs::path root() const { return root_; }

    // Two profiles saved as the file that is already there.
    std::vector<uint8_t> saveTwoProfiles() {
        store.addProfile("Keeper", true);
        store.addProfile("Other", false);
        EXPECT_TRUE(store.save());
        return readBytes(file);
    }

    SettingsStore store;
    Settings& settings = store.record();
    fs::path folder;
    fs::path file;

  private:
    fs::path root_;
    // Read while the fixture is constructed, before SetUp changes the variables.
    const std::string xdgDataHome_ = environmentValue("XDG_DATA_HOME");
    const std::string home_ = environmentValue("HOME");
};

using SaveFolder = SaveFolderFixture;
using SettingsOnDisk = SaveFolderFixture;
using SavingUnderFaults = SaveFolderFixture;

TEST_F(SaveFolder, IsTheGameFolderInTheDataHomeMadeWhenMissing) {
    EXPECT_FALSE(fs::exists(folder));
    // Asking for the folder also creates it, together with the missing data folder above it.
    EXPECT_EQ(getSaveFolder(), folder.string());
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(SaveFolder, FallsBackToTheHomeFolderThenToTheCurrentFolder) {
    setenv("HOME", root().c_str(), 1);
    // An empty or relative data home is passed over just like an unset one, and the folder under
    // HOME is used.
    for (const char* dataHome : {"", "relative/path"}) {
        SCOPED_TRACE(dataHome);
        setenv("XDG_DATA_HOME", dataHome, 1);
        EXPECT_EQ(getSaveFolder(), (root() / ".local/share/Glyph Garden").string());
    }
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(getSaveFolder(), (root() / ".local/share/Glyph Garden").string());

    unsetenv("HOME");
    EXPECT_EQ(getSaveFolder(), fs::current_path().string());
    // A data home that cannot be made (a file stands in its way) also leaves the current folder.
    writeBytes(root() / "blocked", {1});
    // "blocked" is a plain file, so no folder can be made inside it.
    setenv("XDG_DATA_HOME", (root() / "blocked").c_str(), 1);
    EXPECT_EQ(getSaveFolder(), fs::current_path().string());
}

TEST_F(SettingsOnDisk, NoFileKeepsTheDefaultsAndWritesNothing) {
    store.load();
    EXPECT_EQ(settings.fullScreen, 1);
    EXPECT_EQ(settings.musicVolume, 128);
    EXPECT_EQ(settings.soundVolume, 128);
    EXPECT_EQ(settings.chainHighlights, ChainHighlightsStrong);
    EXPECT_EQ(settings.muteImp, 0);
    EXPECT_EQ(settings.currentProfile, -1);
    EXPECT_EQ(settings.profileCount(), 0);
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(SettingsOnDisk, SavedSettingsLoadAgain) {
    const std::vector<uint8_t> saved = saveTwoProfiles();
    settings.musicVolume = 3;
    settings.currentProfile = 0;
    ASSERT_TRUE(store.save());
    // Overwrites the store's own record through the reference, so the values checked below can
    // only come from the file.
    settings = Settings{};
    store.load();
    EXPECT_EQ(settings.musicVolume, 3);
    EXPECT_EQ(settings.currentProfile, 0);
    ASSERT_EQ(settings.profileCount(), 2);
    EXPECT_STREQ(settings.profiles[1].name, "Other");
    // The file is a fixed header followed by one record of equal size for each profile.
    EXPECT_EQ(readBytes(file).size(), Header + 2 * Record);
    EXPECT_FALSE(fs::exists(file.string() + ".bad"));
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

TEST_F(SettingsOnDisk, AnOlderFileIsUpgradedAndLeftAlone) {
    fs::create_directories(folder);
    std::vector<uint8_t> old = header(0, 1);
    appendPlainRecord(old, "Veteran", 12345, OldRecord);
    writeBytes(folder / "data4.cnf", old);
    store.load();
    ASSERT_EQ(settings.profileCount(), 1);
    EXPECT_EQ(settings.current()->score, 12345);
    // Loading the older file writes the current one at once, while data4.cnf keeps its bytes.
    EXPECT_EQ(readBytes(file), serialiseSettings(settings));
    EXPECT_EQ(readBytes(folder / "data4.cnf"), old);

    // Once there is a current file, the older one is not read again.
    settings.current()->score = 1;
    // The two files now disagree, 1 against 12345, so the score after loading tells which one was
    // read.
    ASSERT_TRUE(store.save());
    store.load();
    EXPECT_EQ(settings.current()->score, 1);
}

TEST_F(SettingsOnDisk, AMendedFileIsKeptBesideTheNewOne) {
    fs::create_directories(folder);
    std::vector<uint8_t> damaged = header(0, 2);
    appendPlainRecord(damaged, "Ann", 100);
    appendPlainRecord(damaged, "Ben", 200);
    put32(damaged, 1, 129); // a volume the game never writes
    writeBytes(file, damaged);

    store.load();
    EXPECT_EQ(settings.profileCount(), 2);
    // The value over the top is brought back to 128, and the profiles are kept.
    EXPECT_EQ(settings.musicVolume, 128);
    EXPECT_EQ(readBytes(file.string() + ".bad"), damaged);
    EXPECT_EQ(readBytes(file), serialiseSettings(settings));

    // The mended file is sound: the next start sets nothing aside.
    fs::remove(file.string() + ".bad");
    store.load();
    EXPECT_FALSE(fs::exists(file.string() + ".bad"));
}

TEST_F(SettingsOnDisk, AFileThatCannotBeReadIsSetAsideNotReplaced) {
    // Something that opens but cannot be read: a folder under the file's name.
    fs::create_directories(file);
    writeBytes(file / "inside", {42});
    store.load();
    EXPECT_EQ(settings.profileCount(), 0);
    // The whole folder was moved with its content. That frees the name, so the save below can put
    // a plain file there.
    EXPECT_EQ(readBytes(file.string() + ".bad/inside"), std::vector<uint8_t>{42});
    store.addProfile("After", true);
    EXPECT_TRUE(store.save());
    EXPECT_EQ(readBytes(file), serialiseSettings(settings));
}

// What is set aside is named, with the reason, in one line; a sound start says nothing.
TEST_F(SettingsOnDisk, AFileSetAsideIsNamedWithWhy) {
    fs::create_directories(folder);
    const std::string aside = file.string() + ".bad";
    std::vector<uint8_t> cut = header(0, 3);
    for (const char* name : {"Ann", "Ben", "Cy"})
        appendPlainRecord(cut, name, 0);
    // Takes 10 bytes off the third record; the message counts records from 1.
    cut.resize(cut.size() - 10);
    // Opening a FIFO for reading in the ordinary way waits for a writer, and there is none here,
    // so a load that did so would hang.
    const auto mkfifoAt = [](const fs::path& where) { ASSERT_EQ(::mkfifo(where.c_str(), 0600), 0); };
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string said;
    };
    const Case cases[] = {
        {"a record cut short", [&] { writeBytes(file, cut); },
         "Glyph Garden: the settings file as it was is kept as " + aside + ": record 3 was cut short\n"},
        {"a FIFO", [&] { mkfifoAt(file); },
         "Glyph Garden: the settings file as it was is kept as " + aside + ": it is not a plain file\n"},
        {"a folder", [&] { fs::create_directories(file / "inside"); },
         "Glyph Garden: the settings file as it was is kept as " + aside + ": it is a folder\n"},
        {"64 MB of a file far too long",
         [&] {
             writeBytes(file, {1});
             // Only the first byte is written; the rest comes from extending the file to 64 << 20
             // = 67108864 bytes.
             fs::resize_file(file, 64 << 20);
         },
         "Glyph Garden: the settings file as it was is kept as " + aside +
             ": it is longer than any settings file can be\n"},
        {"a sound file", [&] { writeBytes(file, serialiseSettings(Settings{})); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Either name may hold a folder from the case before, which a plain remove would refuse if
        // it is not empty.
        fs::remove_all(file);
        fs::remove_all(aside);
        c.make();
        testing::internal::CaptureStderr();
        store.load();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said);
        // A message and a ".bad" file go together: neither may appear without the other.
        EXPECT_EQ(fs::exists(aside), !c.said.empty());
        EXPECT_TRUE(store.save());
        EXPECT_TRUE(fs::is_regular_file(file));
    }
}

// A save folder that turned read-only: every save fails, the player is told once, the game goes on;
// once saves work again, a new failure is told again.
TEST_F(SavingUnderFaults, FailedSavesAreToldOncePerReason) {
    saveTwoProfiles();
    using platform::ReplaceStep;
    // Five saves fail but only three lines are expected. The repeated Open and Rename failures
    // stay quiet, a change of reason is told, and the successful save in between makes the last
    // Rename failure news again.
    const std::string told = "Glyph Garden: the settings cannot be saved to " + file.string() + ": ";
    testing::internal::CaptureStderr();
    platform::failReplaceStepForTests(ReplaceStep::Open);
    EXPECT_FALSE(store.save());
    EXPECT_FALSE(store.save());
    platform::failReplaceStepForTests(ReplaceStep::Rename);
    EXPECT_FALSE(store.save());
    EXPECT_FALSE(store.save());
    platform::failReplaceStepForTests(ReplaceStep::None);
    EXPECT_TRUE(store.save());
    platform::failReplaceStepForTests(ReplaceStep::Rename);
    EXPECT_FALSE(store.save());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              told + "the new file cannot be made: Input/output error\n" + told +
                  "it cannot take the old file's place: Input/output error\n" + told +
                  "it cannot take the old file's place: Input/output error\n");
}

// Every step of a save that can fail, and every length a failing write can stop at.
TEST_F(SavingUnderFaults, AFailedSaveAnswersFalseAndKeepsTheOldFile) {
    const std::vector<uint8_t> old = saveTwoProfiles();
    // Makes the new content differ from the old, so that comparing the bytes shows which save the
    // file holds.
    store.addProfile("Newcomer", true);
    const size_t newSize = serialiseSettings(settings).size();

    using platform::ReplaceStep;
    std::vector<std::pair<ReplaceStep, size_t>> faults;
    for (const ReplaceStep step :
         {ReplaceStep::Open, ReplaceStep::Flush, ReplaceStep::Sync, ReplaceStep::Close, ReplaceStep::Rename})
        faults.emplace_back(step, 0);
    // Includes newSize itself: a write that fails after the last byte must still count as a failed
    // save.
    for (size_t written = 0; written <= newSize; ++written)
        faults.emplace_back(ReplaceStep::Write, written);

    for (const auto& [step, written] : faults) {
        SCOPED_TRACE(testing::Message() << "step " << int(step) << " after " << written << " bytes");
        platform::failReplaceStepForTests(step, written);
        EXPECT_FALSE(store.save());
        EXPECT_EQ(readBytes(file), old);
        // A failed save also has to clear away its own temporary file.
        EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
    }
    platform::failReplaceStepForTests(ReplaceStep::None);
    // Shows that the failures came from the injected faults alone, and that none of them keeps a
    // later save from working.
    EXPECT_TRUE(store.save());
    EXPECT_EQ(readBytes(file).size(), newSize);
}

// A disk that fills up after any number of bytes, as the kernel reports it.
TEST_F(SavingUnderFaults, ADiskThatFillsUpNeverCostsTheOldFile) {
    const std::vector<uint8_t> old = saveTwoProfiles();
    store.addProfile("Newcomer", true);
    const std::vector<uint8_t> updated = serialiseSettings(settings);

    // The two sides of the edge: one byte too few must fail, the exact size must succeed. The loop
    // adds every seventh limit below, since each one costs a process.
    std::vector<size_t> limits = {updated.size() - 1, updated.size()};
    for (size_t limit = 0; limit < updated.size(); limit += 7)
        limits.push_back(limit);
    for (const size_t limit : limits) {
        SCOPED_TRACE(limit);
        // The limit cannot be put on the test's own process without hitting its later writes, so a
        // child with a copy of the store does the save.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // By default this signal ends the process. When it is ignored, the write fails with an
            // error instead, which is what save has to deal with.
            signal(SIGXFSZ, SIG_IGN);
            const rlimit fileSize{limit, limit};
            setrlimit(RLIMIT_FSIZE, &fileSize);
            // _exit skips the exit handlers and stream flushing that the child inherited from the
            // test program; the save's answer travels in the exit code.
            _exit(store.save() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        const bool fits = limit >= updated.size();
        EXPECT_EQ(WEXITSTATUS(status), fits ? 0 : 1);
        EXPECT_EQ(readBytes(file), fits ? updated : old);
        EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
        if (fits) {
            // Puts the old file back after a save that fitted, so the limits still to come start
            // from the same state.
            ASSERT_TRUE(platform::replaceFile(file.string(), old));
        }
    }
}

// A game killed in the middle of a save: the file is always one whole save, old or new.
TEST_F(SavingUnderFaults, AKilledSaveLeavesAWholeFile) {
    const std::vector<uint8_t> first = saveTwoProfiles();
    const Settings before = settings;
    store.addProfile("Newcomer", true);
    const Settings after = settings;
    const std::vector<uint8_t> second = serialiseSettings(after);

    for (int round = 0; round < 120; ++round) {
        SCOPED_TRACE(round);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Never ends by itself: the child saves three profiles and two in turn until it is
            // killed. It changes only its own copy of settings.
            for (int i = 0;; ++i) {
                settings = i % 2 == 0 ? after : before;
                store.save();
            }
        }
        // Spreads the kills over 50 to 4049 microseconds: round 1 waits 447, round 11 waits 417.
        // No two of the 120 rounds wait equally long.
        std::this_thread::sleep_for(std::chrono::microseconds(50 + (round * 397) % 4000));
        kill(child, SIGKILL);
        int status = 0;
        // Once the child has been waited for, nothing writes to the file any more and it can be
        // read.
        ASSERT_EQ(waitpid(child, &status, 0), child);

        const std::vector<uint8_t> found = readBytes(file);
        // The file need not be the one the round began with, as the child may have finished any
        // number of saves first. A mixture or a shortened file would match neither.
        EXPECT_TRUE(found == first || found == second) << "a file of " << found.size() << " bytes";
        EXPECT_FALSE(parseSettings(found, RecordFormat::Current, false).mended);
    }
}

} // namespace
