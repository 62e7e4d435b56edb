/*
 * The tests write and read files through Stream and compare them with the raw bytes on disk, which
 * are combined with a repeating 15-byte key. A stream is opened by openStream and then used
 * through its own read, write, seek and close, each of which takes the stream again as its
 * argument. The rest covers moved streams, short reads, missing files and a full disk.
 */
#include "TestPictures.h"

#include "engine/Stream.h"
#include "engine/StreamKey.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>
#include <type_traits>
#include <utility>

using testpictures::Bytes;

namespace {

class StreamTest : public testing::Test {
  protected:
    void SetUp() override {
        // The process number in the name keeps test runs at the same time out of each other's
        // folder.
        folder_ = std::filesystem::temp_directory_path() / ("gg-stream-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::string path(const char* name) const { return (folder_ / name).string(); }

    Bytes plain(size_t size) const {
        Bytes bytes(size);
        // The bytes count up from 7 and wrap from 255 to 0, so neighbours always differ and a read
        // from a wrong position shows.
        std::iota(bytes.begin(), bytes.end(), uint8_t{7});
        return bytes;
    }

  private:
    std::filesystem::path folder_;
};

TEST_F(StreamTest, WrittenBytesReadBackPlainAndAreScrambledOnDisk) {
    const Bytes bytes = plain(40);
    Stream out;
    openStream(out, path("data.bin").c_str(), false);
    // Sizes follow fwrite: the answer counts whole items, here 10 of 4 bytes, and not the 40
    // bytes.
    EXPECT_EQ(out.write(out, bytes.data(), 4, 10), 10u);
    EXPECT_EQ(out.close(out), 0);

    const Bytes onDisk = testpictures::readFile(path("data.bin"));
    ASSERT_EQ(onDisk.size(), bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i)
        EXPECT_EQ(onDisk[i], bytes[i] ^ streamKey[i % 15]) << i;

    Stream in;
    openStream(in, path("data.bin").c_str(), true);
    Bytes back(40);
    EXPECT_EQ(in.read(in, back.data(), 1, back.size()), back.size());
    EXPECT_EQ(back, bytes);
    in.close(in);
}

static_assert(!std::is_copy_constructible_v<Stream> && !std::is_copy_assignable_v<Stream>,
              "a copy of a stream could outlive the file its owner closed");

TEST_F(StreamTest, AMovedStreamTakesItsFileAlongAndClosesItWhenItGoes) {
    const Bytes bytes = plain(20);
    {
        Stream first;
        openStream(first, path("moved.bin").c_str(), false);
        Stream second = std::move(first);
        // The stream moved from can still be called but has no file any more, so it writes
        // nothing.
        EXPECT_EQ(first.write(first, bytes.data(), 1, bytes.size()), 0u);
        EXPECT_EQ(second.write(second, bytes.data(), 1, bytes.size()), bytes.size());
    }
    // Never closed by hand: the buffered bytes reach the file when the stream goes.
    EXPECT_EQ(testpictures::readFile(path("moved.bin")).size(), bytes.size());
}

TEST_F(StreamTest, ReadsPlainBytesFromAnyPosition) {
    const Bytes bytes = plain(64);
    Stream stream = testpictures::streamOf(bytes);
    // Position 14 takes the key's last entry and the next byte its first; 30 starts the key again.
    for (const long position : {14L, 30L, 0L, 44L, 63L}) {
        EXPECT_EQ(stream.seek(stream, position, SEEK_SET), position);
        uint8_t two[2] = {};
        // Position 63 is the last of the 64 bytes, so only one of the two requested can be read.
        const size_t wanted = position == 63 ? 1 : 2;
        EXPECT_EQ(stream.read(stream, two, 1, 2), wanted);
        EXPECT_EQ(two[0], bytes[position]) << position;
        if (wanted == 2) {
            EXPECT_EQ(two[1], bytes[position + 1]) << position;
        }
    }
    // Seek answers the new position counted from the start: 64 - 3 = 61.
    EXPECT_EQ(stream.seek(stream, -3, SEEK_END), 61);
    EXPECT_EQ(stream.seek(stream, 0, SEEK_CUR), 61);
    stream.close(stream);
}

TEST_F(StreamTest, ShortReadAnswersWholeItemsAndNothingAtTheEnd) {
    Stream stream = testpictures::streamOf(plain(10));
    uint32_t items[3] = {};
    // Ten bytes hold two whole items of 4. The 2 bytes left over are used up by this read too, so
    // the next one finds nothing.
    EXPECT_EQ(stream.read(stream, items, 4, 3), 2u);
    EXPECT_EQ(stream.read(stream, items, 1, 1), 0u);
    stream.close(stream);
}

TEST_F(StreamTest, MissingFileIsNamedAndItsStreamDoesNothing) {
    const std::string missing = path("no_such_picture.bmp");
    // Capturing starts before the open, because that is when the missing file is reported.
    testing::internal::CaptureStderr();
    Stream stream;
    openStream(stream, missing.c_str(), true);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(missing), std::string::npos);

    uint8_t buffer[4] = {1, 2, 3, 4};
    // A failed read leaves the buffer as it was, so the caller must go by the returned count.
    EXPECT_EQ(stream.read(stream, buffer, 1, 4), 0u);
    EXPECT_EQ(buffer[0], 1);
    EXPECT_EQ(stream.seek(stream, 0, SEEK_CUR), -1);
    EXPECT_EQ(stream.write(stream, buffer, 1, 4), 0u);
    EXPECT_EQ(stream.close(stream), 0);
}

TEST_F(StreamTest, FullDiskIsReportedByWriteOrClose) {
    Stream big;
    // On Linux, /dev/full opens normally but refuses written data as a full disk would.
    openStream(big, "/dev/full", false);
    const Bytes bytes = plain(100000);
    // This much data doesn't fit in the stream's buffer, so the failure already shows in the
    // write's count.
    EXPECT_LT(big.write(big, bytes.data(), 1, bytes.size()), bytes.size());
    big.close(big);

    // A small write only reaches the disk when the file is closed.
    Stream small;
    openStream(small, "/dev/full", false);
    EXPECT_EQ(small.write(small, bytes.data(), 1, 10), 10u);
    EXPECT_EQ(small.close(small), -1);
}

} // namespace
