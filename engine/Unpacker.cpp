#include "engine/Unpacker.h"

#include "engine/ImageLoaders.h"
#include "engine/Stream.h"
#include "platform/Files.h"
#include "platform/ProgressWindow.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <thread>

namespace {

constexpr const char* markerPath = "unpack_res.dat";
constexpr const char* markerText = "DONE";
// A picture is written under this extra suffix and renamed when complete, so an interrupted run never
// leaves a truncated picture under the name the game loads.
constexpr std::string_view partialSuffix = ".part";

// Made before converting; the other folders of the list ship with the data tree.
constexpr std::array<const char*, 20> dataFolders = {
    "data",
    "input",
    "data\\stat",
    "data\\addframes",
    "data\\bonus",
    "data\\buttons",
    "data\\duel",
    "data\\flash_anim",
    "data\\frame",
    "data\\frozen_tile",
    "data\\ice_chunks",
    "data\\helpframe",
    "data\\ice_tower",
    "data\\magic_orb",
    "data\\mainmenu",
    "data\\mouse",
    "data\\powstar_anim",
    "data\\puff_anim",
    "data\\sparkle_anim",
    "data\\tres_anim",
};

constexpr platform::ProgressWindowTexts windowTexts = {
    "Setup is unpacking sounds and graphics",
    "Total Progress:",
    "This may take some time, but it is done only once.",
};

enum class Outcome {
    Converted,
    AlreadyDone,
    SourceMissing,
    SourceUndecodable,
    OutputUnwritable,
    NoExtension
};

struct OutcomeReport {
    bool done;
    bool namesOutput; // the message is about the output path rather than the source path
    const char* problem;
};

constexpr std::array<OutcomeReport, 6> outcomeReports = {{
    {true, false, nullptr},
    {true, false, nullptr},
    {false, false, "is missing"},
    {false, false, "cannot be decoded"},
    {false, true, "cannot be written"},
    {false, false, "has no picture extension"},
}};

static_assert(outcomeReports.size() == static_cast<size_t>(Outcome::NoExtension) + 1);

const OutcomeReport& reportOf(Outcome outcome) {
    return outcomeReports[static_cast<size_t>(outcome)];
}

constexpr size_t bmpHeaderSize = 54;
constexpr long threadedSourceBytes = 64 * 1024;

uint32_t le32(const uint8_t* bytes) {
    return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}

uint16_t le16(const uint8_t* bytes) {
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

// The header of a BMP as the unpacker writes it, checked against the file's real length: a file cut
// short by a full disk or a killed run does not pass.
bool headerMatchesLength(const std::array<uint8_t, bmpHeaderSize>& header, long length) {
    const uint8_t* h = header.data();
    const uint32_t fileSize = le32(h + 2);
    const uint32_t dataOffset = le32(h + 10);
    const auto width = static_cast<int32_t>(le32(h + 18));
    const auto height = static_cast<int32_t>(le32(h + 22));
    const uint16_t bits = le16(h + 28);
    if (h[0] != 'B' || h[1] != 'M' || le32(h + 14) != 40 || le32(h + 30) != 0)
        return false;
    if (width <= 0 || height <= 0 || (bits != 8 && bits != 24) || dataOffset < bmpHeaderSize)
        return false;
    const uint64_t pitch = (uint64_t(width) * (bits / 8) + 3) / 4 * 4;
    return length >= 0 && fileSize == uint64_t(length) && dataOffset + pitch * uint64_t(height) == fileSize;
}

bool isCompleteBmp(const std::string& path) {
    FILE* file = platform::openFile(path.c_str(), "rb");
    if (!file)
        return false;
    Stream stream;
    openStream(stream, file);
    std::array<uint8_t, bmpHeaderSize> header{};
    const bool read = stream.read(stream, header.data(), header.size(), 1) == 1;
    const long length = stream.seek(stream, 0, SEEK_END);
    stream.close(stream);
    return read && headerMatchesLength(header, length);
}

bool isJpeg2000Entry(std::string_view entry) {
    return entry.ends_with('2');
}

long sizeOf(FILE* file) {
    const long size = std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : -1;
    std::rewind(file);
    return size;
}

// Starting the decoder's workers costs more than they save on a small picture, so only large sources
// get them.
int decoderThreadsFor(FILE* source, int decoderThreads) {
    return sizeOf(source) >= threadedSourceBytes ? decoderThreads : 1;
}

Surface* decodeSource(FILE* source, std::string_view entry, int decoderThreads) {
    const bool jpeg2000 = isJpeg2000Entry(entry);
    if (jpeg2000)
        setJpeg2000Threads(decoderThreadsFor(source, decoderThreads));
    Stream stream;
    openStream(stream, source);
    return jpeg2000 ? loadJpeg2000(stream) : loadImage(stream);
}

void removeFile(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(platform::normalisePath(path.c_str()), ignored);
}

bool writeOutput(Surface* picture, const std::string& outputPath) {
    const std::string partialPath = outputPath + std::string(partialSuffix);
    FILE* file = platform::openFile(partialPath.c_str(), "wb");
    if (!file)
        return false;
    Stream stream;
    openStream(stream, file);
    const bool saved = saveBmp(stream, picture) == 0;
    const bool closed = stream.close(stream) == 0;
    std::error_code renameError;
    if (saved && closed)
        std::filesystem::rename(platform::normalisePath(partialPath.c_str()),
                                platform::normalisePath(outputPath.c_str()), renameError);
    if (saved && closed && !renameError)
        return true;
    removeFile(partialPath);
    return false;
}

Outcome unpackEntry(const char* entry, int decoderThreads) {
    const std::string outputPath = unpackOutputPath(entry);
    if (outputPath.empty())
        return Outcome::NoExtension;
    if (isCompleteBmp(outputPath))
        return Outcome::AlreadyDone;
    FILE* source = platform::openFile(unpackSourcePath(entry).c_str(), "rb");
    if (!source)
        return Outcome::SourceMissing;
    SurfacePtr picture(decodeSource(source, entry, decoderThreads));
    removeJpegTempFiles();
    if (!picture)
        return Outcome::SourceUndecodable;
    return writeOutput(picture.get(), outputPath) ? Outcome::Converted : Outcome::OutputUnwritable;
}

void report(Outcome outcome, const char* entry) {
    const OutcomeReport& r = reportOf(outcome);
    if (r.done)
        return;
    const std::string path = r.namesOutput ? unpackOutputPath(entry) : unpackSourcePath(entry);
    std::fprintf(stderr, "%s %s\n", path.c_str(), r.problem);
}

void showEntry(size_t index, size_t total, const char* entry, bool windowShown) {
    const std::string sourcePath = unpackSourcePath(entry);
    if (windowShown)
        platform::setUnpackFileName(sourcePath.c_str());
    else
        std::fprintf(stderr, "Unpacking %zu/%zu %s\n", index + 1, total, sourcePath.c_str());
}

bool markerExists() {
    FILE* file = platform::openFile(markerPath, "r");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

bool writeMarker() {
    FILE* file = platform::openFile(markerPath, "w");
    if (!file)
        return false;
    const bool written = std::fputs(markerText, file) >= 0;
    const bool closed = std::fclose(file) == 0;
    if (written && closed)
        return true;
    removeFile(markerPath);
    return false;
}

void makeDataFolders() {
    for (const char* folder : dataFolders) {
        std::error_code ignored;
        std::filesystem::create_directory(platform::normalisePath(folder), ignored);
    }
}

int processorCount() {
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Converts every entry in list order and answers how many still have no output.
size_t convertAll(SourcePictureList sources, bool windowShown, int decoderThreads) {
    size_t notDone = 0;
    for (size_t i = 0; i < sources.size(); ++i) {
        showEntry(i, sources.size(), sources[i], windowShown);
        const Outcome outcome = unpackEntry(sources[i], decoderThreads);
        report(outcome, sources[i]);
        notDone += reportOf(outcome).done ? 0 : 1;
        platform::setOverallProgress(static_cast<int>(i + 1));
        platform::pumpProgressWindow();
    }
    return notDone;
}

} // namespace

std::string unpackSourcePath(const char* entry) {
    return std::string("input\\") + entry;
}

std::string unpackOutputPath(const char* entry) {
    const std::string_view name(entry);
    if (name.size() < 4)
        return {};
    return std::string("data\\").append(name.substr(0, name.size() - 3)).append("bmp");
}

bool unpackAssetsIfNeeded(SourcePictureList sources, int decoderThreads) {
    if (markerExists())
        return true;
    makeDataFolders();
    const bool windowShown = platform::openProgressWindow(windowTexts, static_cast<int>(sources.size()));
    if (windowShown)
        setDecodeProgress({platform::setFileProgressRange, platform::setFileProgress});
    const size_t notDone =
        convertAll(sources, windowShown, decoderThreads > 0 ? decoderThreads : processorCount());
    setJpeg2000Threads(1);
    setDecodeProgress({});
    platform::closeProgressWindow();
    if (notDone > 0) {
        std::fprintf(stderr, "%zu of %zu pictures could not be unpacked; the next start tries again\n",
                     notDone, sources.size());
        return false;
    }
    if (writeMarker())
        return true;
    std::fprintf(stderr, "%s cannot be written; the next start unpacks again\n", markerPath);
    return false;
}

void removeUnpackedFiles(SourcePictureList sources) {
    for (const char* entry : sources) {
        const std::string outputPath = unpackOutputPath(entry);
        if (outputPath.empty())
            continue;
        removeFile(outputPath);
        removeFile(outputPath + std::string(partialSuffix));
    }
    removeFile(markerPath);
}
