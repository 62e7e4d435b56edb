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
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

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

// How a run treats pictures converted before: a start keeps every whole one and converts what is
// missing; install converts every entry again, each new picture replacing its earlier one only once it
// is complete.
enum class Mode { Resume, Replace };

enum class Outcome {
    Converted,
    AlreadyDone,
    NoExtension,
    FolderMissing,
    SourceMissing,
    SourceNotAFile,
    SourceUnreadable,
    SourceUndecodable,
    OutputUnwritable
};

struct OutcomeReport {
    bool done;
    bool namesOutput; // the message is about the output path rather than the source path
    const char* problem;
};

// A missing output folder is named once for all its pictures, by the run.
constexpr std::array<OutcomeReport, 9> outcomeReports = {{
    {true, false, nullptr},
    {true, false, nullptr},
    {false, false, "has no picture extension"},
    {false, true, nullptr},
    {false, false, "is missing"},
    {false, false, "is not a regular file"},
    {false, false, "cannot be read"},
    {false, false, "cannot be decoded"},
    {false, true, "cannot be written"},
}};

static_assert(outcomeReports.size() == static_cast<size_t>(Outcome::OutputUnwritable) + 1);

const OutcomeReport& reportOf(Outcome outcome) {
    return outcomeReports[static_cast<size_t>(outcome)];
}

struct EntryResult {
    Outcome outcome;
    std::string folder = {}; // the folder that is not there, for FolderMissing
};

struct UnpackRun {
    Mode mode;
    int decoderThreads;
    std::set<std::string> made = {}; // outputs written by this run: an entry listed twice is made once
    std::set<std::string> missingFolders = {}; // already named
    size_t notDone = 0;
};

enum class FileState { Missing, Regular, NotAFile, Unreadable };

// What is at a path of the game's spelling, found as the game's file open finds it.
FileState fileState(const std::string& path) {
    const std::string exact = platform::normalisePath(path.c_str());
    std::error_code error;
    fs::file_status status = fs::status(exact, error);
    if (status.type() == fs::file_type::not_found) {
        const std::string found = platform::findPathIgnoringCase(exact);
        if (found.empty())
            return FileState::Missing;
        status = fs::status(found, error);
    }
    switch (status.type()) {
    case fs::file_type::regular:
        return FileState::Regular;
    case fs::file_type::not_found:
        return FileState::Missing;
    case fs::file_type::none:
    case fs::file_type::unknown:
        return FileState::Unreadable;
    default:
        return FileState::NotAFile;
    }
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

// Only regular files are opened: opening a FIFO would wait for a writer for good.
bool isCompleteBmp(const std::string& path) {
    if (fileState(path) != FileState::Regular)
        return false;
    FILE* file = platform::openFile(path.c_str(), "rb");
    if (!file)
        return false;
    Stream stream;
    openStream(stream, file);
    std::array<uint8_t, bmpHeaderSize> header{};
    const bool read = stream.read(stream, header.data(), header.size(), 1) == 1;
    const long length = stream.seek(stream, 0, SEEK_END);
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

// Only a picture decoded whole is converted: a damaged source would otherwise be stored, patched up by
// the decoder, as if it were good.
SurfacePtr decodeSource(FILE* source, std::string_view entry, int decoderThreads) {
    const bool jpeg2000 = isJpeg2000Entry(entry);
    if (jpeg2000)
        setJpeg2000Threads(decoderThreadsFor(source, decoderThreads));
    Stream stream;
    openStream(stream, source);
    bool whole = true;
    SurfacePtr picture(jpeg2000 ? loadJpeg2000(stream) : loadImage(stream, &whole));
    return whole ? std::move(picture) : nullptr;
}

// True when the file is gone afterwards, or never was there.
bool removeFile(const std::string& path) {
    std::error_code error;
    fs::remove(platform::normalisePath(path.c_str()), error);
    return !error || error == std::errc::not_a_directory;
}

std::string partialPathOf(const std::string& outputPath) {
    return outputPath + std::string(partialSuffix);
}

// The earlier picture under the output's name is replaced only by the rename of a complete new one.
bool writeOutput(Surface* picture, const std::string& outputPath) {
    const std::string partialPath = partialPathOf(outputPath);
    FILE* file = platform::openFile(partialPath.c_str(), "wb");
    if (!file)
        return false;
    Stream stream;
    openStream(stream, file);
    const bool saved = saveBmp(stream, picture) == 0;
    const bool closed = stream.close(stream) == 0;
    std::error_code renameError;
    if (saved && closed)
        fs::rename(platform::normalisePath(partialPath.c_str()), platform::normalisePath(outputPath.c_str()),
                   renameError);
    if (saved && closed && !renameError)
        return true;
    removeFile(partialPath);
    return false;
}

// The outermost folder on the output's path that is not there as a folder; empty when all are.
std::string missingFolderOf(const std::string& outputPath) {
    for (size_t at = outputPath.find('\\'); at != std::string::npos; at = outputPath.find('\\', at + 1)) {
        const std::string folder = outputPath.substr(0, at);
        std::error_code ignored;
        if (!fs::is_directory(platform::normalisePath(folder.c_str()), ignored))
            return folder;
    }
    return {};
}

// Refuses what is not a regular file before it is opened.
std::optional<Outcome> sourceProblem(const std::string& sourcePath) {
    switch (fileState(sourcePath)) {
    case FileState::Regular:
        return std::nullopt;
    case FileState::Missing:
        return Outcome::SourceMissing;
    case FileState::NotAFile:
        return Outcome::SourceNotAFile;
    case FileState::Unreadable:
        break;
    }
    return Outcome::SourceUnreadable;
}

bool isDoneBefore(const UnpackRun& run, const std::string& outputPath) {
    return run.made.contains(outputPath) || (run.mode == Mode::Resume && isCompleteBmp(outputPath));
}

EntryResult unpackEntry(UnpackRun& run, const char* entry) {
    const std::string outputPath = unpackOutputPath(entry);
    if (outputPath.empty())
        return {Outcome::NoExtension};
    if (isDoneBefore(run, outputPath))
        return {Outcome::AlreadyDone};
    std::string folder = missingFolderOf(outputPath);
    if (!folder.empty())
        return {Outcome::FolderMissing, std::move(folder)};
    const std::string sourcePath = unpackSourcePath(entry);
    if (const std::optional<Outcome> problem = sourceProblem(sourcePath))
        return {*problem};
    FILE* source = platform::openFile(sourcePath.c_str(), "rb");
    if (!source)
        return {Outcome::SourceUnreadable};
    const SurfacePtr picture = decodeSource(source, entry, run.decoderThreads);
    removeJpegTempFiles();
    if (!picture)
        return {Outcome::SourceUndecodable};
    if (!writeOutput(picture.get(), outputPath))
        return {Outcome::OutputUnwritable};
    run.made.insert(outputPath);
    return {Outcome::Converted};
}

// A path as the player's system writes it.
std::string shownPath(const std::string& path) {
    return platform::normalisePath(path.c_str());
}

void reportMissingFolder(UnpackRun& run, const std::string& folder) {
    if (run.missingFolders.insert(folder).second)
        std::fprintf(stderr, "%s is missing or not a folder; no picture in it can be written\n",
                     shownPath(folder).c_str());
}

void report(UnpackRun& run, const EntryResult& result, const char* entry) {
    const OutcomeReport& r = reportOf(result.outcome);
    if (r.done)
        return;
    if (result.outcome == Outcome::FolderMissing) {
        reportMissingFolder(run, result.folder);
        return;
    }
    const std::string outputPath = unpackOutputPath(entry);
    const std::string path = r.namesOutput ? outputPath : unpackSourcePath(entry);
    const bool kept = run.mode == Mode::Replace && !outputPath.empty() && isCompleteBmp(outputPath);
    std::fprintf(stderr, "%s %s%s\n", shownPath(path).c_str(), r.problem,
                 kept ? "; the earlier picture is kept" : "");
}

void showEntry(size_t index, size_t total, const char* entry, bool windowShown) {
    const std::string sourcePath = unpackSourcePath(entry);
    if (windowShown)
        platform::setUnpackFileName(sourcePath.c_str());
    else
        std::fprintf(stderr, "Unpacking %zu/%zu %s\n", index + 1, total, shownPath(sourcePath).c_str());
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

// The marker goes before any picture: a run stopped part-way must not leave it saying that every
// picture is there.
bool removeMarker() {
    if (removeFile(markerPath))
        return true;
    std::fprintf(stderr, "%s cannot be removed\n", markerPath);
    return false;
}

void makeDataFolders() {
    for (const char* folder : dataFolders) {
        std::error_code ignored;
        fs::create_directory(platform::normalisePath(folder), ignored);
    }
}

int processorCount() {
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Converts every entry in list order, counting those that still have no output of this run's making.
void convertAll(UnpackRun& run, SourcePictureList sources, bool windowShown) {
    for (size_t i = 0; i < sources.size(); ++i) {
        showEntry(i, sources.size(), sources[i], windowShown);
        const EntryResult result = unpackEntry(run, sources[i]);
        report(run, result, sources[i]);
        run.notDone += reportOf(result.outcome).done ? 0 : 1;
        platform::setOverallProgress(static_cast<int>(i + 1));
        platform::pumpProgressWindow();
    }
}

bool unpackAll(SourcePictureList sources, Mode mode, int decoderThreads) {
    makeDataFolders();
    const bool windowShown = platform::openProgressWindow(windowTexts, static_cast<int>(sources.size()));
    if (windowShown)
        setDecodeProgress({platform::setFileProgressRange, platform::setFileProgress});
    UnpackRun run{mode, decoderThreads > 0 ? decoderThreads : processorCount()};
    convertAll(run, sources, windowShown);
    setJpeg2000Threads(1);
    setDecodeProgress({});
    platform::closeProgressWindow();
    if (run.notDone > 0) {
        std::fprintf(stderr, "%zu of %zu pictures could not be unpacked; the next start tries again\n",
                     run.notDone, sources.size());
        return false;
    }
    if (writeMarker())
        return true;
    std::fprintf(stderr, "%s cannot be written; the next start unpacks again\n", markerPath);
    return false;
}

bool removeOutput(const std::string& path) {
    if (removeFile(path))
        return true;
    std::fprintf(stderr, "%s cannot be removed\n", shownPath(path).c_str());
    return false;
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
    return markerExists() || unpackAll(sources, Mode::Resume, decoderThreads);
}

bool installAssets(SourcePictureList sources, int decoderThreads) {
    return removeMarker() && unpackAll(sources, Mode::Replace, decoderThreads);
}

bool removeUnpackedFiles(SourcePictureList sources) {
    if (!removeMarker())
        return false;
    bool removed = true;
    for (const char* entry : sources) {
        const std::string outputPath = unpackOutputPath(entry);
        if (outputPath.empty())
            continue;
        // Both are looked at even when the first fails, so everything that can go does.
        const bool output = removeOutput(outputPath);
        const bool partial = removeOutput(partialPathOf(outputPath));
        removed = removed && output && partial;
    }
    return removed;
}
