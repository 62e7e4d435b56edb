// The save folder's files as a player's machine may hold them: a FIFO, a device or a folder under the
// file's name, a file far too long, a folder that cannot be had, a file-size limit.
#include "platform/SaveFolder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class SaveFiles : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "gg-savefiles-XXXXXX").string();
        // mkdtemp writes the real name over the X's in the string's own buffer, so pattern can
        // become the root only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        const char* const dataHome = std::getenv("XDG_DATA_HOME");
        savedDataHome = dataHome ? dataHome : "";
    }
    void TearDown() override {
        setenv("XDG_DATA_HOME", savedDataHome.c_str(), 1);
        // With an error code the calls below report trouble there instead of throwing out of
        // TearDown.
        std::error_code ignored;
        fs::permissions(root, fs::perms::owner_all, ignored);
        fs::remove_all(root, ignored);
    }

    std::string path(const char* name) const { return (root / name).string(); }

    fs::path root;
    std::string savedDataHome;
};

// Opening a FIFO for reading normally waits for a writer, and /dev/zero has no end, so a reader
// that did not turn them away would hang here rather than fail. A missing file has a result of its
// own, apart from Failed.
TEST_F(SaveFiles, OnlyAPlainFileIsReadAndNothingElseHoldsUpTheReader) {
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    fs::create_directory(path("folder"));
    std::ofstream(path("plain"), std::ios::binary) << "abc";
    struct Case {
        std::string path;
        platform::ReadResult result;
        const char* reason;
    };
    const Case cases[] = {
        {path("fifo"), platform::ReadResult::Failed, "it is not a plain file"},
        {"/dev/zero", platform::ReadResult::Failed, "it is not a plain file"},
        {path("folder"), platform::ReadResult::Failed, "it is a folder"},
        {path("missing"), platform::ReadResult::Missing, "it cannot be opened: No such file or directory"},
        {path("plain"), platform::ReadResult::Read, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The vector starts with one byte in it, so a size of 0 after a failure shows that the
        // reader emptied it.
        std::vector<uint8_t> bytes{9};
        std::string reason;
        EXPECT_EQ(platform::readFileBytes(c.path, 100, bytes, &reason), c.result);
        EXPECT_EQ(reason, c.reason);
        EXPECT_EQ(bytes.size(), c.result == platform::ReadResult::Read ? 3u : 0u);
    }
}

TEST_F(SaveFiles, AFileFarTooLongIsReadOnlyToTheCap) {
    std::ofstream(path("long")).put('x');
    // resize_file needs a file that exists, hence the one byte written first. The file then claims
    // 67108864 bytes, and the read must stop at 4000000 and still count as Read.
    fs::resize_file(path("long"), 64 << 20);
    std::vector<uint8_t> bytes;
    EXPECT_EQ(platform::readFileBytes(path("long"), 4000000, bytes), platform::ReadResult::Read);
    EXPECT_EQ(bytes.size(), 4000000u);
}

TEST_F(SaveFiles, AFailedReplaceSaysWhichStepFailedAndWhy) {
    const std::vector<uint8_t> bytes{1, 2, 3};
    fs::create_directory(path("locked"));
    fs::permissions(path("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    std::string reason;
    // Root may write into a folder whatever its permission bits say, so this step would not fail
    // for root and is left out.
    if (::geteuid() != 0) {
        EXPECT_FALSE(platform::replaceFile(path("locked") + "/data5.cnf", bytes, &reason));
        EXPECT_EQ(reason, "the new file cannot be made: Permission denied");
    }
    // A folder that is not empty stands under the target's name, so the new file can be written
    // beside it but not renamed over it. The .tmp file must not stay behind after that.
    fs::create_directories(path("taken/data5.cnf/inside"));
    EXPECT_FALSE(platform::replaceFile(path("taken") + "/data5.cnf", bytes, &reason));
    EXPECT_EQ(reason, "it cannot take the old file's place: Is a directory");
    EXPECT_FALSE(fs::exists(path("taken") + "/data5.cnf.tmp"));

    platform::failReplaceStepForTests(platform::ReplaceStep::Write, 1);
    EXPECT_FALSE(platform::replaceFile(path("file"), bytes, &reason));
    // The forced failure is switched off again before anything is checked, so that it cannot reach
    // a later save.
    platform::failReplaceStepForTests(platform::ReplaceStep::None);
    EXPECT_EQ(reason, "it cannot be written whole: Input/output error");
}

// A save that meets the file-size limit fails as a full disk does; the game goes on.
TEST_F(SaveFiles, AFileSizeLimitFailsTheWriteInsteadOfEndingTheProgram) {
    // The limit holds for the whole process and the hard limit is lowered too, so a child takes
    // it. A failed expectation in the child would not reach the parent's results, so the child
    // answers with its exit code, 0 for the expected failure. _exit also keeps it from running the
    // parent's cleanup.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::letWritesFailAtTheFileSizeLimit();
        const rlimit limit{10, 10};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string reason;
        const bool saved = platform::replaceFile(path("limited"), std::vector<uint8_t>(100, 7), &reason);
        _exit(!saved && reason == "it cannot be written whole: File too large" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Going over the limit raises a signal that ends a process by default. A child that did not
    // hold it off would not have exited by itself.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(fs::exists(path("limited")));
}

TEST_F(SaveFiles, ASaveFolderThatCannotBeHadIsNamedOnceWithTheOneUsed) {
    std::ofstream(path("blocked")) << "a file, not a folder";
    setenv("XDG_DATA_HOME", path("blocked").c_str(), 1);
    testing::internal::CaptureStderr();
    const std::string used = platform::saveFolder();
    // The second call's result is not needed: it is made to show that the notice is printed once
    // and not per call.
    platform::saveFolder();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(used, fs::current_path().string());
    EXPECT_EQ(said, "Glyph Garden: the save folder " + path("blocked") + "/Glyph Garden cannot be had (" +
                        std::make_error_code(std::errc::not_a_directory).message() + "); saving in " + used +
                        " instead\n");
}

} // namespace
