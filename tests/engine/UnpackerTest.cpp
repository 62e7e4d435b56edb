// The first-run conversion over a small input folder of its own: pictures made with the JPEG-2000 and
// JPEG libraries' encoders and scrambled like the shipped ones.
#include "engine/Unpacker.h"
#include "TestPictures.h"
#include "engine/ImageLoaders.h"
#include "engine/Stream.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using testpictures::Bytes;
using testpictures::readFile;

namespace {

struct Rgb {
    uint8_t r, g, b;
};

constexpr int pictureWidth = 24;
constexpr int pictureHeight = 16;

// A different gradient for every seed, so each converted picture can be told apart.
Rgb patternPixel(int x, int y, int seed) {
    // The casts wrap at 256, which does no harm because the expected pixel comes from this same
    // function. At x = 23, seed 3 gives red 251, while seed 9 gives 293, stored as 37.
    return {static_cast<uint8_t>(x * 10 + seed * 7), static_cast<uint8_t>(y * 15 + seed),
            static_cast<uint8_t>(200 - seed * 3)};
}

// JPEG is lossy, so its pictures are one flat colour.
Rgb flatColour(int seed) {
    // Only red depends on the seed. Neighbouring seeds lie 20 apart, well beyond the tolerance of
    // 4 in expectConvertedFlat, so one picture cannot pass for another.
    return {static_cast<uint8_t>(40 + seed * 20), 120, 200};
}

// Asks the given function for each pixel and stores the results row by row as interleaved red,
// green and blue, the layout both encoders' helpers take.
Bytes samplesOf(Rgb (*colour)(int x, int y, int seed), int seed) {
    Bytes samples;
    for (int y = 0; y < pictureHeight; ++y)
        for (int x = 0; x < pictureWidth; ++x) {
            const Rgb p = colour(x, y, seed);
            samples.insert(samples.end(), {p.r, p.g, p.b});
        }
    return samples;
}

// Gives flatColour the signature samplesOf expects; the position is ignored.
Rgb flatPixel(int, int, int seed) {
    return flatColour(seed);
}

// The lossless format gets the gradient, which can be compared exactly, and the lossy one gets the
// flat colour.
Bytes sourceBytes(bool jpeg2000, int seed) {
    if (jpeg2000)
        return testpictures::encodeJpeg2000(
            pictureWidth, pictureHeight,
            testpictures::planesOf(pictureWidth, pictureHeight, 3, samplesOf(patternPixel, seed)), true);
    return testpictures::encodeJpeg(pictureWidth, pictureHeight, 3, samplesOf(flatPixel, seed));
}

// Creates the missing folders above the file and replaces earlier contents. A bare name such as
// "data" has no parent, so that step is skipped.
void writeFile(const fs::path& path, const Bytes& bytes) {
    if (path.has_parent_path())
        fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Game paths use backslashes, which are ordinary characters in a POSIX file name.
// "data\stat\record.bmp" becomes "data/stat/record.bmp" for the std::filesystem calls.
fs::path onDisk(const std::string& gamePath) {
    std::string path = gamePath;
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}

// Goes through the surface's own format, so the comparisons do not depend on how the loader
// arranges its channels. Alpha is dropped.
Rgb pixelAt(const Surface& surface, int x, int y) {
    const uint32_t value = testpictures::pixelAt(surface, x, y);
    Rgb rgb;
    uint8_t alpha;
    surface.format.getRgba(value, rgb.r, rgb.g, rgb.b, alpha);
    return rgb;
}

// The converted picture read back the way the game reads it: through a scrambled stream.
SurfacePtr loadConverted(const char* entry) {
    Stream stream;
    openStream(stream, unpackOutputPath(entry).c_str(), true);
    return SurfacePtr(loadImage(stream));
}

// Gives each test an empty temporary folder as its current directory, because input, data and the
// marker are all named by relative paths. The current directory belongs to the whole process, so
// these tests cannot share a process in parallel. Tests put sources in place, run one of the
// captured operations, then look at the files and at the report.
class Unpacking : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "gg-unpack-XXXXXX").string();
        // mkdtemp replaces the X characters in the string itself, so the folder's real name can be
        // read from pattern only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        previous_ = fs::current_path();
        fs::current_path(folder_);
    }
    void TearDown() override {
        // Leaves the folder before deleting it, so the process is not left in a directory that no
        // longer exists.
        fs::current_path(previous_);
        fs::remove_all(folder_);
    }

    // Puts the scrambled source of an entry under input/; the seed picks its picture.
    void addSource(const char* entry, int seed) {
        // The entry's extension decides which encoder makes the source.
        writeFile(onDisk(unpackSourcePath(entry)),
                  testpictures::scrambled(sourceBytes(std::string(entry).ends_with(".jp2"), seed)));
    }

    // The seed is the entry's index, so a test that expects entry 3 of the list must check it with
    // seed 3.
    void addSources(const std::vector<const char*>& entries) {
        for (size_t i = 0; i < entries.size(); ++i)
            addSource(entries[i], static_cast<int>(i));
    }

    static bool markerWritten() { return fs::exists("unpack_res.dat"); }

    // Runs the work as a start-up without a display would, keeping what it wrote on standard error.
    bool captured(const std::function<bool()>& work) {
        // Each run replaces report_, so checks on the report concern the latest operation only.
        testing::internal::CaptureStderr();
        const bool done = work();
        report_ = testing::internal::GetCapturedStderr();
        return done;
    }
    bool unpack(const std::vector<const char*>& entries) {
        return captured([&] { return unpackAssetsIfNeeded(entries, 2); });
    }
    // Unlike unpack, this is expected to convert even when the marker is present.
    bool install(const std::vector<const char*>& entries) {
        return captured([&] { return installAssets(entries, 2); });
    }
    bool clear(const std::vector<const char*>& entries) {
        return captured([&] { return removeUnpackedFiles(entries); });
    }

    bool reported(const std::string& line) const { return timesReported(line) > 0; }
    // Counts whole lines only: a match must end at a line break and start at the beginning of the
    // report or just after a break. In "ab\nb\n" the line "b" counts once, since the first match
    // follows an "a".
    size_t timesReported(const std::string& line) const {
        size_t times = 0;
        for (size_t at = report_.find(line + "\n"); at != std::string::npos;
             at = report_.find(line + "\n", at + 1))
            times += at == 0 || report_[at - 1] == '\n' ? 1 : 0;
        return times;
    }
    // Every converted picture's bytes, to show what a run left alone.
    static std::vector<Bytes> outputsOf(const std::vector<const char*>& entries) {
        // Keeps the order of the entries, so two snapshots taken with the same list can be
        // compared directly.
        std::vector<Bytes> outputs;
        for (const char* entry : entries)
            outputs.push_back(readFile(onDisk(unpackOutputPath(entry))));
        return outputs;
    }

    fs::path folder_;
    fs::path previous_;
    std::string report_;
};

// A mix of both source formats over several folders. The order matters: the index is the seed
// addSources uses, and the progress lines are expected in this order.
const std::vector<const char*> someEntries = {"stat\\record.jp2", "stat\\record_a.jp2", "duel\\play.jpg",
                                              "mouse\\1.jp2"};

// Compares every pixel exactly, which the lossless source allows. The size is asserted first so
// that the loops stay inside the surface. A failed ASSERT leaves this helper but not the test that
// called it.
void expectConvertedPattern(const char* entry, int seed) {
    const SurfacePtr picture = loadConverted(entry);
    ASSERT_NE(picture, nullptr) << entry;
    ASSERT_EQ(picture->w, pictureWidth);
    ASSERT_EQ(picture->h, pictureHeight);
    for (int y = 0; y < pictureHeight; ++y)
        for (int x = 0; x < pictureWidth; ++x) {
            const Rgb want = patternPixel(x, y, seed);
            const Rgb got = pixelAt(*picture, x, y);
            ASSERT_EQ(got.r, want.r) << entry << " at " << x << "," << y;
            ASSERT_EQ(got.g, want.g) << entry << " at " << x << "," << y;
            ASSERT_EQ(got.b, want.b) << entry << " at " << x << "," << y;
        }
}

// JPEG may shift the colour slightly, so each channel may differ by up to 4. One pixel in the
// middle is enough for a flat picture.
void expectConvertedFlat(const char* entry, int seed) {
    const SurfacePtr picture = loadConverted(entry);
    ASSERT_NE(picture, nullptr) << entry;
    ASSERT_EQ(picture->w, pictureWidth);
    const Rgb want = flatColour(seed);
    const Rgb got = pixelAt(*picture, pictureWidth / 2, pictureHeight / 2);
    EXPECT_NEAR(got.r, want.r, 4);
    EXPECT_NEAR(got.g, want.g, 4);
    EXPECT_NEAR(got.b, want.b, 4);
}

// The source keeps its extension while the output swaps it for .bmp, so two entries that differ
// only in extension would share one output.
TEST(UnpackPaths, OutputIsTheDataBmpOfTheSource) {
    EXPECT_EQ(unpackSourcePath("frame\\frame_back.jp2"), "input\\frame\\frame_back.jp2");
    EXPECT_EQ(unpackOutputPath("frame\\frame_back.jp2"), "data\\frame\\frame_back.bmp");
    EXPECT_EQ(unpackOutputPath("studio_creed.jpg"), "data\\studio_creed.bmp");
    EXPECT_EQ(unpackOutputPath("a.jp2"), "data\\a.bmp");
    EXPECT_EQ(unpackOutputPath("jp2"), "");
}

TEST_F(Unpacking, ConvertsEveryPictureToAScrambledBmpAndWritesTheMarker) {
    addSources(someEntries);
    EXPECT_TRUE(unpack(someEntries));
    expectConvertedPattern("stat\\record.jp2", 0);
    expectConvertedPattern("stat\\record_a.jp2", 1);
    expectConvertedFlat("duel\\play.jpg", 2);
    expectConvertedPattern("mouse\\1.jp2", 3);
    // Stored scrambled: the plain file does not start with the BMP signature.
    const Bytes raw = readFile("data/stat/record.bmp");
    // Guards the read of the first byte below.
    ASSERT_GE(raw.size(), 2u);
    EXPECT_NE(raw[0], 'B');
    std::ifstream marker("unpack_res.dat", std::ios::binary);
    // The whole file is compared, so a trailing line break would fail as well.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(marker), {}), "DONE");
    EXPECT_FALSE(fs::exists("data/stat/record.bmp.part"));
}

// The sources are all there, so only the marker can be the reason that no data folder appears.
TEST_F(Unpacking, WithTheMarkerPresentNothingIsConverted) {
    addSources(someEntries);
    // The temporary stream is closed at the end of the statement, so the marker is complete on
    // disk before the run starts.
    std::ofstream("unpack_res.dat") << "DONE";
    EXPECT_TRUE(unpack(someEntries));
    EXPECT_FALSE(fs::exists("data"));
}

TEST_F(Unpacking, AnEntryListedTwiceIsConvertedOnceAndCountsAsDone) {
    const std::vector<const char*> entries = {"arrows\\dir_3_a.jp2", "arrows\\dir_3_a.jp2"};
    // The test makes this output folder itself, as a missing one may make its pictures fail; see
    // AMissingOutputFolderIsNamedOnceAndLeavesNoMarker.
    fs::create_directories("data/arrows");
    addSource(entries[0], 5);
    // Success here means that the second mention must not be counted as a failed picture.
    EXPECT_TRUE(unpack(entries));
    expectConvertedPattern(entries[0], 5);
}

TEST_F(Unpacking, WithoutADisplayEachEntryGetsOneProgressLine) {
    addSources(someEntries);
    EXPECT_TRUE(unpack(someEntries));
    // The entire report is compared, so an extra line, a repeated one or a changed order fails the
    // test.
    EXPECT_EQ(report_, "Unpacking 1/4 input/stat/record.jp2\n"
                       "Unpacking 2/4 input/stat/record_a.jp2\n"
                       "Unpacking 3/4 input/duel/play.jpg\n"
                       "Unpacking 4/4 input/mouse/1.jp2\n");
}

// A JPEG large enough to be damaged half-way through its scan data.
Bytes largeJpeg() {
    Bytes samples;
    // The index is split into column and row: 130 is column 2 of row 2 and gives (6, 6, 90). The
    // largest value is 189, so nothing wraps.
    for (int i = 0; i < 64 * 64; ++i)
        samples.insert(samples.end(), {uint8_t(i % 64 * 3), uint8_t(i / 64 * 3), 90});
    return testpictures::encodeJpeg(64, 64, 3, samples);
}

void writeScrambled(const fs::path& path, const Bytes& plain) {
    writeFile(path, testpictures::scrambled(plain));
}

// A FIFO at the path that is opened for writing now and then while it lives, so that a reader that
// opened it is let go with an empty read instead of waiting for good, and is counted.
class FifoWithAWriter {
  public:
    explicit FifoWithAWriter(fs::path path) : path_(std::move(path)) {
        fs::create_directories(path_.parent_path());
        made_ = mkfifo(path_.c_str(), 0600) == 0;
        // Started last, when the path is set and the FIFO has been made, because the thread uses
        // both at once.
        writer_ = std::thread([this] {
            while (!stop_) {
                // Without a reader waiting the open fails at once. Once the picture has replaced the
                // FIFO the open finds a plain file, which lets no reader go.
                const int fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    struct stat opened {};
                    // Asks the open descriptor rather than the path, since the path may come to
                    // name another file between the two calls.
                    if (fstat(fd, &opened) == 0 && S_ISFIFO(opened.st_mode))
                        ++readersLetGo_;
                    // Closing the only writing end gives the waiting reader an end of file.
                    close(fd);
                }
                // A blocked reader is therefore let go after roughly 10 ms, and the test fails on
                // the count instead of hanging.
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    }
    ~FifoWithAWriter() {
        // The thread must have ended before the members it uses are destroyed, and before the FIFO
        // is removed.
        stop_ = true;
        writer_.join();
        // A picture that has taken the FIFO's place is left for the test to examine.
        if (fs::is_fifo(path_))
            fs::remove(path_);
    }
    // The thread holds a pointer to this object, so it must not be copied.
    FifoWithAWriter(const FifoWithAWriter&) = delete;
    FifoWithAWriter& operator=(const FifoWithAWriter&) = delete;
    bool made() const { return made_; }
    int readersLetGo() const { return readersLetGo_; }

  private:
    fs::path path_;
    bool made_ = false;
    // Shared between the test's thread and the writer, hence atomic, like the counter below.
    std::atomic<bool> stop_ = false;
    std::atomic<int> readersLetGo_ = 0;
    std::thread writer_;
};

// One way in which a source can be unusable. The name becomes part of the test's name, so it may
// hold only letters and digits; report is the text expected after the source's path.
struct BadSource {
    const char* name;
    const char* entry;
    void (*make)(const fs::path& source); // null: nothing at the source's place
    const char* report;
    bool fifo = false;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the structure.
void PrintTo(const BadSource& source, std::ostream* out) {
    *out << source.name;
}

class UnpackingWithABadSource : public Unpacking, public testing::WithParamInterface<BadSource> {};

// The bad entry stands between two good ones, so a run that stops at the first failure would leave
// the last picture unconverted and be noticed.
TEST_P(UnpackingWithABadSource, ConvertsTheRestWithoutTheMarkerAndRetriesAtTheNextStart) {
    const BadSource& bad = GetParam();
    const std::vector<const char*> entries = {"stat\\mirror.jp2", bad.entry, "duel\\play.jpg"};
    const fs::path source = onDisk(unpackSourcePath(bad.entry));
    addSource(entries[0], 0);
    addSource(entries[2], 2);
    if (bad.make)
        bad.make(source);
    {
        // The scope ends the FIFO and its thread before a proper source is written to the same
        // path further down.
        std::optional<FifoWithAWriter> fifo;
        if (bad.fifo) {
            ASSERT_TRUE(fifo.emplace(source).made());
        }
        EXPECT_FALSE(unpack(entries));
        // Zero shows that the source was turned down without being opened for reading; a reader
        // would have been let go and counted.
        EXPECT_EQ(fifo ? fifo->readersLetGo() : 0, 0);
    }
    EXPECT_TRUE(reported(platform::normalisePath(unpackSourcePath(bad.entry).c_str()) + " " + bad.report))
        << report_;
    EXPECT_TRUE(reported("1 of 3 pictures could not be unpacked; the next start tries again")) << report_;
    EXPECT_FALSE(markerWritten());
    EXPECT_FALSE(fs::exists(onDisk(unpackOutputPath(bad.entry))));
    expectConvertedPattern(entries[0], 0);
    expectConvertedFlat(entries[2], 2);

    // Works for whatever stood there, be it a file, a folder, a link or nothing. A link itself is
    // removed and not followed.
    fs::remove_all(source);
    addSource(entries[1], 1);
    // The first run left no marker, so this one looks at the entries again and now finds all three
    // usable.
    EXPECT_TRUE(unpack(entries));
    EXPECT_TRUE(markerWritten());
    if (std::string(bad.entry).ends_with(".jp2"))
        expectConvertedPattern(entries[1], 1);
    else
        expectConvertedFlat(entries[1], 1);
}

constexpr const char* jp2Entry = "stat\\record.jp2";
constexpr const char* jpegEntry = "duel\\score.jpg";

// The cases cover sources that are absent, that open but do not decode, that are no regular files,
// and that cannot be opened. The JPEG with the bad code matters because its decoder merely warns
// and carries on, yet the picture must still be refused.
INSTANTIATE_TEST_SUITE_P(
    Sources, UnpackingWithABadSource,
    testing::Values(
        BadSource{"Missing", jp2Entry, nullptr, "is missing"},
        BadSource{"Garbage", jp2Entry, [](const fs::path& p) { writeScrambled(p, Bytes(300, 0x41)); },
                  "cannot be decoded"},
        BadSource{"Empty", jp2Entry, [](const fs::path& p) { writeFile(p, {}); }, "cannot be decoded"},
        BadSource{"CutShortJp2", jp2Entry,
                  [](const fs::path& p) {
                      writeScrambled(p, {0x00, 0x00, 0x00, 0x0C, 'j', 'P', ' ', ' '});
                  },
                  "cannot be decoded"},
        BadSource{"TruncatedJpeg", jpegEntry,
                  [](const fs::path& p) { writeScrambled(p, testpictures::jpegCutInScan(largeJpeg())); },
                  "cannot be decoded"},
        BadSource{
            "JpegWithABadHuffmanCode", jpegEntry,
            [](const fs::path& p) { writeScrambled(p, testpictures::jpegWithBadHuffmanCode(largeJpeg())); },
            "cannot be decoded"},
        BadSource{"AFolder", jp2Entry, [](const fs::path& p) { fs::create_directories(p); },
                  "is not a regular file"},
        BadSource{"AFifo", jpegEntry, nullptr, "is not a regular file", true},
        // A link to itself exists but cannot be opened, whoever runs the test.
        BadSource{"ALinkToItself", jp2Entry,
                  [](const fs::path& p) {
                      // No file is written in this case, so the parent folder has to be made here.
                      fs::create_directories(p.parent_path());
                      // A relative target is resolved from the link's own folder, so the bare file
                      // name leads back to the link.
                      fs::create_symlink(p.filename(), p);
                  },
                  "cannot be read"}),
    [](const testing::TestParamInfo<BadSource>& info) { return info.param.name; });

// Damage an interrupted or full-disk run can leave behind in a converted picture.
struct Damage {
    const char* name;
    void (*apply)(const fs::path& output);
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

class UnpackingAfterAnInterruptedRun : public Unpacking, public testing::WithParamInterface<Damage> {};

// A full run provides the reference bytes, then one output is damaged. The marker has to go as
// well, or the second run would stop at it without looking at the pictures.
TEST_P(UnpackingAfterAnInterruptedRun, RedoesTheDamagedPicture) {
    addSources(someEntries);
    ASSERT_TRUE(unpack(someEntries));
    const fs::path output = "data/stat/record_a.bmp";
    const Bytes whole = readFile(output);
    GetParam().apply(output);
    fs::remove("unpack_res.dat");

    EXPECT_TRUE(unpack(someEntries));
    // Equal bytes also require that converting the same source twice gives the same file.
    EXPECT_EQ(readFile(output), whole);
    EXPECT_FALSE(fs::exists("data/stat/record_a.bmp.part"));
    expectConvertedPattern("stat\\record_a.jp2", 1);
}

// The cases range from an empty file to one a single byte short, so a check that a file exists or
// has a plausible start is not enough to pass.
INSTANTIATE_TEST_SUITE_P(
    Damages, UnpackingAfterAnInterruptedRun,
    testing::Values(Damage{"CutInHalf", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) / 2); }},
                    Damage{"Empty", [](const fs::path& p) { fs::resize_file(p, 0); }},
                    Damage{"LastByteMissing",
                           [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) - 1); }},
                    Damage{"OnlyThePartialFileWritten",
                           [](const fs::path& p) {
                               // After the rename nothing is left under the final name, only a
                               // partial file of 100 bytes.
                               fs::rename(p, p.string() + ".part");
                               fs::resize_file(p.string() + ".part", 100);
                           }}),
    [](const testing::TestParamInfo<Damage>& info) { return info.param.name; });

TEST_F(Unpacking, AWholePictureFromAnEarlierRunIsKept) {
    addSources(someEntries);
    ASSERT_TRUE(unpack(someEntries));
    // Another complete picture in place of the converted one: a later start must not redo it.
    const Bytes other = readFile("data/mouse/1.bmp");
    // These bytes come from seed 3 while the source of this entry has seed 0, so a repeated
    // conversion would show in the comparison.
    writeFile("data/stat/record.bmp", other);
    fs::remove("unpack_res.dat");
    EXPECT_TRUE(unpack(someEntries));
    EXPECT_EQ(readFile("data/stat/record.bmp"), other);
}

TEST_F(Unpacking, AMissingOutputFolderIsNamedOnceAndLeavesNoMarker) {
    std::vector<const char*> entries = someEntries;
    // Both additions share a folder that the start does not make, so they must fail together and
    // be named in one line.
    entries.insert(entries.end(), {"comp\\eye.jpg", "comp\\eye_a.jp2"});
    addSources(entries);
    // A regular file where the data folder belongs: nothing under it can be created, not even by root.
    writeFile("data", {'x'});
    EXPECT_FALSE(unpack(entries));
    // Six pictures are affected, but the folder is to be reported once, without a line for each
    // picture.
    EXPECT_EQ(timesReported("data is missing or not a folder; no picture in it can be written"), 1u)
        << report_;
    EXPECT_FALSE(reported("data/stat/record.bmp cannot be written")) << report_;
    EXPECT_FALSE(markerWritten());

    // The folders the start makes are there now; the component folder ships with the data tree.
    fs::remove("data");
    // With the plain file gone the four other pictures succeed, leaving the two in data/comp: 2 of
    // 6.
    EXPECT_FALSE(unpack(entries));
    EXPECT_EQ(timesReported("data/comp is missing or not a folder; no picture in it can be written"), 1u)
        << report_;
    EXPECT_TRUE(reported("2 of 6 pictures could not be unpacked; the next start tries again")) << report_;
    expectConvertedPattern("stat\\record.jp2", 0);
}

TEST_F(Unpacking, AFullDiskLeavesNeitherThePictureNorTheMarker) {
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full to stand for a full disk";
    const std::vector<const char*> entries = {"stat\\record.jp2"};
    addSources(entries);
    // The link below needs its folder to exist.
    fs::create_directories("data/stat");
    // Every write to the picture being made lands on a device that is always full.
    fs::create_symlink("/dev/full", "data/stat/record.bmp.part");
    // Opening the partial file follows the link, and writes to /dev/full fail with "no space
    // left".
    EXPECT_FALSE(unpack(entries));
    EXPECT_TRUE(reported("data/stat/record.bmp cannot be written")) << report_;
    EXPECT_FALSE(fs::exists("data/stat/record.bmp"));
    EXPECT_FALSE(markerWritten());
}

// A folder with something in it cannot be removed, not even by root.
void makeUnremovable(const fs::path& path) {
    // The path may hold a file from an earlier run, which must go before a folder can take its
    // name.
    fs::remove(path);
    fs::create_directories(path);
    writeFile(path / "keep", {'x'});
}

TEST_F(Unpacking, ClearRemovesTheConvertedPicturesAndTheMarkerOnly) {
    addSources(someEntries);
    ASSERT_TRUE(unpack(someEntries));
    // The first of these two files is a leftover that clearing must take away, the second belongs
    // to no entry and must stay.
    writeFile("data/stat/record.bmp.part", {1, 2, 3});
    writeFile("data/icon.png", {1, 2, 3});
    std::vector<const char*> withAbsent = someEntries;
    // An entry that has no output must not turn the result into a failure.
    withAbsent.push_back("stat\\never_made.jp2");

    EXPECT_TRUE(clear(withAbsent)) << report_;
    for (const char* entry : someEntries)
        EXPECT_FALSE(fs::exists(onDisk(unpackOutputPath(entry)))) << entry;
    EXPECT_FALSE(fs::exists("data/stat/record.bmp.part"));
    EXPECT_FALSE(markerWritten());
    EXPECT_TRUE(fs::exists("data/icon.png"));
    EXPECT_TRUE(fs::exists(onDisk(unpackSourcePath(someEntries[0]))));
}

// The marker has to go first: if the pictures were removed while it stayed, the next start would
// take the work as done and convert nothing.
TEST_F(Unpacking, ClearWithAMarkerThatCannotBeRemovedTouchesNoPicture) {
    addSources(someEntries);
    ASSERT_TRUE(unpack(someEntries));
    const std::vector<Bytes> before = outputsOf(someEntries);
    makeUnremovable("unpack_res.dat");

    EXPECT_FALSE(clear(someEntries));
    EXPECT_TRUE(reported("unpack_res.dat cannot be removed")) << report_;
    EXPECT_EQ(outputsOf(someEntries), before);
}

TEST_F(Unpacking, ClearThatCannotRemoveAPictureFailsButRemovesTheRest) {
    addSources(someEntries);
    ASSERT_TRUE(unpack(someEntries));
    makeUnremovable("data/stat/record_a.bmp");

    EXPECT_FALSE(clear(someEntries));
    EXPECT_TRUE(reported("data/stat/record_a.bmp cannot be removed")) << report_;
    // With the marker gone, the next start can make the removed pictures again.
    EXPECT_FALSE(markerWritten());
    EXPECT_FALSE(fs::exists("data/stat/record.bmp"));
    EXPECT_FALSE(fs::exists("data/mouse/1.bmp"));
}

TEST_F(Unpacking, InstallConvertsEverythingAgain) {
    addSources(someEntries);
    ASSERT_TRUE(unpack(someEntries));
    // A newer source picture, as after an update of the content.
    addSource("stat\\record.jp2", 9);
    EXPECT_TRUE(install(someEntries)) << report_;
    EXPECT_TRUE(markerWritten());
    expectConvertedPattern("stat\\record.jp2", 9);
    expectConvertedPattern("mouse\\1.jp2", 3);
}

TEST_F(Unpacking, InstallWithoutTheSourcesKeepsEveryPictureAndSaysSo) {
    addSources(someEntries);
    ASSERT_TRUE(unpack(someEntries));
    const std::vector<Bytes> before = outputsOf(someEntries);
    // Only the sources go; the converted pictures under data remain.
    fs::remove_all("input");

    EXPECT_FALSE(install(someEntries));
    EXPECT_TRUE(reported("input/stat/record.jp2 is missing; the earlier picture is kept")) << report_;
    EXPECT_TRUE(reported("4 of 4 pictures could not be unpacked; the next start tries again")) << report_;
    // Although every old picture is kept, the marker is gone, so the failed installation is not
    // taken for a finished one.
    EXPECT_FALSE(markerWritten());
    EXPECT_EQ(outputsOf(someEntries), before);
    // The kept pictures are whole, so the next start only writes the marker.
    EXPECT_TRUE(unpack(someEntries));
    EXPECT_EQ(outputsOf(someEntries), before);
}

TEST_F(Unpacking, InstallKeepsThePictureOfASourceThatNoLongerDecodes) {
    addSources(someEntries);
    ASSERT_TRUE(unpack(someEntries));
    const Bytes earlier = readFile("data/duel/play.bmp");
    writeScrambled("input/duel/play.jpg", testpictures::jpegWithBadHuffmanCode(largeJpeg()));
    // A second source changes too, to show that the broken one does not keep the others from being
    // updated.
    addSource("stat\\record.jp2", 9);

    EXPECT_FALSE(install(someEntries));
    EXPECT_TRUE(reported("input/duel/play.jpg cannot be decoded; the earlier picture is kept")) << report_;
    EXPECT_EQ(readFile("data/duel/play.bmp"), earlier);
    expectConvertedPattern("stat\\record.jp2", 9);
}

TEST_F(Unpacking, InstallWithAMarkerThatCannotBeRemovedConvertsNothing) {
    addSources(someEntries);
    ASSERT_TRUE(unpack(someEntries));
    const std::vector<Bytes> before = outputsOf(someEntries);
    // Makes a wrongly repeated conversion visible, since it would change the bytes of this output.
    addSource("stat\\record.jp2", 9);
    makeUnremovable("unpack_res.dat");

    EXPECT_FALSE(install(someEntries));
    EXPECT_TRUE(reported("unpack_res.dat cannot be removed")) << report_;
    EXPECT_EQ(outputsOf(someEntries), before);
}

// Checking whether an earlier picture is whole could mean opening it, and opening a FIFO for
// reading blocks until a writer comes. The count of zero shows that no such open took place.
TEST_F(Unpacking, AFifoInPlaceOfAPictureIsReplacedNotWaitedOn) {
    const std::vector<const char*> entries = {"stat\\record.jp2"};
    addSources(entries);
    {
        FifoWithAWriter fifo("data/stat/record.bmp");
        ASSERT_TRUE(fifo.made());
        EXPECT_TRUE(unpack(entries)) << report_;
        EXPECT_EQ(fifo.readersLetGo(), 0);
    }
    // Read after the scope has ended: the writer has stopped, and its destructor has left the path
    // alone because it no longer names a FIFO.
    expectConvertedPattern("stat\\record.jp2", 0);
}

} // namespace
