/*
 * Checks that path separators are normalised, that reading ignores letter case and that writing
 * keeps the exact name. The fixture builds a small folder tree before each of its tests and
 * removes it afterwards, and file contents are read back through the same open call under test.
 * The write test needs a case-sensitive file system, where names differing only in case can
 * coexist.
 */
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

class GameFolder : public testing::Test {
  protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() / ("gg-files-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "data" / "frame");
        // The temporary stream closes at the end of the statement, so the text is written out
        // before a test reads it.
        std::ofstream(root_ / "data" / "frame" / "GUI_dot.bmp") << "dot";
        std::ofstream(root_ / "data" / "frame" / "FrameCorner0.bmp") << "corner";
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // Joins plain text so backslashes and doubled slashes reach openFile unchanged; rest must
    // start with its own separator.
    std::string under(const std::string& rest) const { return root_.string() + rest; }

    std::string contents(const std::string& path) const {
        FILE* file = platform::openFile(path.c_str(), "rb");
        if (!file)
            return "(none)";
        char text[16] = {};
        // Reads at most 15 bytes, so longer contents would come back cut short.
        const size_t got = std::fread(text, 1, sizeof text - 1, file);
        std::fclose(file);
        return std::string(text, got);
    }

    std::filesystem::path root_;
};

TEST(PathSpelling, BackslashesAndDoubledSeparatorsBecomeOneSlash) {
    EXPECT_EQ(platform::normalisePath("data\\frame\\frame_back.bmp"), "data/frame/frame_back.bmp");
    EXPECT_EQ(platform::normalisePath("data//duel//black.bmp"), "data/duel/black.bmp");
    EXPECT_EQ(platform::normalisePath("data\\/x"), "data/x");
    EXPECT_EQ(platform::normalisePath("/tmp//a"), "/tmp/a");
}

TEST_F(GameFolder, ReadingFindsANameInAnyLetterCase) {
    EXPECT_EQ(contents(under("\\data\\frame\\GUI_dot.bmp")), "dot");
    EXPECT_EQ(contents(under("/data//frame//gui_dot.bmp")), "dot");
    EXPECT_EQ(contents(under("\\DATA\\Frame\\framecorner0.BMP")), "corner");
    EXPECT_EQ(contents(under("/data/frame/framecorner1.bmp")), "(none)");
    EXPECT_EQ(contents(under("/data/frames/GUI_dot.bmp")), "(none)");
}

TEST_F(GameFolder, WrittenFilesKeepTheNameGiven) {
    FILE* file = platform::openFile(under("\\data\\frame\\gui_DOT.bmp").c_str(), "wb");
    ASSERT_TRUE(file);
    std::fputs("new", file);
    std::fclose(file);
    EXPECT_TRUE(std::filesystem::exists(root_ / "data" / "frame" / "gui_DOT.bmp"));
    // Both spellings now exist, and the exact match must win: "dot", not "new".
    EXPECT_EQ(contents(under("/data/frame/GUI_dot.bmp")), "dot");
    // A folder spelled in another case is not looked up for writing.
    EXPECT_FALSE(platform::openFile(under("/Data/frame/x.bmp").c_str(), "wb"));
}

} // namespace
