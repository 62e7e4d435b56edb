// The first-run conversion of the whole input folder against the JPEG-2000 and JPEG libraries' own
// decoders (OpenJPEG and libjpeg, called in this process on one thread) decoding the same pictures and
// writing their pixels out, and loading every converted BMP through Image against reading the same bytes
// with fread. A summary after the runs gives the ratios.
//
//   bench_unpack [--input=DIR] [benchmark flags]
//
// DIR defaults to build/game/input of the source tree (made by the content generator). The scrambled
// sources are unscrambled into a temporary folder for the reference decoders before anything is timed.
#include "app/SourcePictures.h"
#include "engine/Image.h"
#include "engine/StreamKey.h"
#include "engine/Unpacker.h"

#include "bench/RunTimes.h"

#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <openjpeg.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// prepareWorkspace fills the paths and entries, and collectDataBmps fills dataBmps. They are
// shared through one global because a benchmark function receives nothing but its State.
struct Workspace {
    fs::path root;      // temporary, removed at the end
    fs::path game;      // the unpacker's current folder: input (a link to the real one) and data
    fs::path plain;     // unscrambled copies of the sources, for the reference decoders
    fs::path reference; // the reference decoders' pixel files
    std::vector<const char*> entries;  // the list's entries whose source exists, in list order
    std::vector<std::string> dataBmps; // every BMP under data after a conversion
};

Workspace workspace;

// Entries are written with backslashes, which POSIX treats as ordinary characters of a name, so
// "a\b.jp2" has to become "a/b.jp2" before a file can be found. The argument is taken by value, so
// the entry itself stays as it was.
std::string onDisk(std::string path) {
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}

// A file that cannot be opened gives an empty vector rather than an error.
std::vector<char> readWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeUnscrambled(const fs::path& from, const fs::path& to) {
    std::vector<char> bytes = readWholeFile(from);
    // XOR with the key repeated over the file: the byte at index streamKey.size() meets key byte 0
    // again. Applying the same step twice would bring the scrambled bytes back.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(bytes[i] ^ streamKey[i % streamKey.size()]);
    fs::create_directories(to.parent_path());
    std::ofstream(to, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Returns false when the temporary folder cannot be made or when no listed picture exists under
// input. It also moves the process into the workspace, so relative paths mean something else after
// it returns.
bool prepareWorkspace(const fs::path& input) {
    std::string pattern = (fs::temp_directory_path() / "gg-unpack-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so from here on the pattern string holds the real folder
    // name.
    if (!mkdtemp(pattern.data()))
        return false;
    workspace.root = pattern;
    workspace.game = workspace.root / "game";
    workspace.plain = workspace.root / "plain";
    workspace.reference = workspace.root / "reference";
    fs::create_directories(workspace.game);
    // The link target is made absolute because a relative one would be looked up from the folder
    // holding the link, not from where the program was started.
    fs::create_directory_symlink(fs::absolute(input), workspace.game / "input");
    for (const char* entry : sourcePictures) {
        const fs::path source = input / onDisk(entry);
        if (!fs::exists(source))
            continue;
        workspace.entries.push_back(entry);
        // The shipped data tree holds every folder of the list.
        fs::create_directories((workspace.game / onDisk(unpackOutputPath(entry))).parent_path());
        fs::create_directories((workspace.reference / onDisk(entry)).parent_path());
        writeUnscrambled(source, workspace.plain / onDisk(entry));
    }
    // Changed after the loop, since input may be relative to the folder the program was started
    // in. The later conversions and the "data" scan depend on this folder.
    fs::current_path(workspace.game);
    return !workspace.entries.empty();
}

// Runs the unpacker's lines on standard error into nowhere, so the terminal does not slow it down.
class QuietStandardError {
  public:
    // The original descriptor is duplicated before number 2 is pointed at /dev/null; otherwise the
    // destructor would have nothing to restore.
    QuietStandardError() : saved_(dup(STDERR_FILENO)) {
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDERR_FILENO);
        close(nowhere);
    }
    ~QuietStandardError() {
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    // A copy would restore and close the same saved descriptor a second time.
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

  private:
    int saved_;
};

bool writePixels(const fs::path& path, const std::vector<uint8_t>& pixels) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(pixels.data(), 1, pixels.size(), file) == pixels.size();
    // fclose writes out what is still buffered, so a full disk may show only there. It stands
    // first in the expression so that the file is closed even after a short write.
    return std::fclose(file) == 0 && written;
}

// Every component's samples, one byte each, component after component.
std::vector<uint8_t> jpeg2000Pixels(const opj_image_t& image) {
    std::vector<uint8_t> pixels;
    for (OPJ_UINT32 c = 0; c < image.numcomps; ++c) {
        const opj_image_comp_t& component = image.comps[c];
        // Taken per component, since JPEG 2000 lets components differ in size. Widening to size_t
        // before multiplying keeps a large picture from overflowing 32 bits.
        const size_t count = size_t{component.w} * component.h;
        for (size_t i = 0; i < count; ++i)
            pixels.push_back(static_cast<uint8_t>(component.data[i]));
    }
    return pixels;
}

// Returns true only if every decoding step and the writing succeeded.
bool decodeJpeg2000(const fs::path& source, const fs::path& output) {
    opj_stream_t* const stream = opj_stream_create_default_file_stream(source.c_str(), OPJ_TRUE);
    opj_codec_t* const codec = opj_create_decompress(OPJ_CODEC_JP2);
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    opj_image_t* image = nullptr;
    // The chain stops at the first failure, so no step runs on a null stream or codec, and the
    // image is read only after a full decode. The thread count goes between setup and header,
    // where the library expects it.
    const bool decoded = stream && codec && opj_setup_decoder(codec, &parameters) &&
                         opj_codec_set_threads(codec, 1) && opj_read_header(stream, codec, &image) &&
                         opj_decode(codec, stream, image) && opj_end_decompress(codec, stream);
    const bool written = decoded && writePixels(output, jpeg2000Pixels(*image));
    // Reached on success and failure alike. OpenJPEG's destroy functions accept null, which covers
    // a stream, codec or image that was never made.
    opj_image_destroy(image);
    opj_destroy_codec(codec);
    opj_stream_destroy(stream);
    return written;
}

// The manager has to stay the first member: onJpegError receives a pointer to it and casts that
// back to the whole structure to reach the jump buffer.
struct JpegFailure {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

// libjpeg requires that error_exit does not return to it, so control goes back to the setjmp in
// decodeJpegFile, which then sees 1.
void onJpegError(j_common_ptr decoder) {
    std::longjmp(reinterpret_cast<JpegFailure*>(decoder->err)->back, 1);
}

// libjpeg reports an error only by a jump; nothing that needs destroying lives across it.
bool decodeJpegFile(FILE* file, std::vector<uint8_t>& pixels) {
    // Zeroed so that destroying the decoder also works if the error comes before its creation has
    // finished.
    jpeg_decompress_struct decoder{};
    JpegFailure failure{};
    // jpeg_std_error fills in the whole manager, so the own handler has to be put in after it.
    // Both precede jpeg_create_decompress, which can already report an error.
    decoder.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = onJpegError;
    if (setjmp(failure.back)) {
        jpeg_destroy_decompress(&decoder);
        return false;
    }
    jpeg_create_decompress(&decoder);
    jpeg_stdio_src(&decoder, file);
    jpeg_read_header(&decoder, TRUE);
    jpeg_start_decompress(&decoder);
    // The output size is settled by jpeg_start_decompress, so it is read after that call. A colour
    // picture 640 wide with 3 components has rows of 1920 bytes.
    const size_t rowBytes = size_t{decoder.output_width} * static_cast<size_t>(decoder.output_components);
    pixels.resize(rowBytes * decoder.output_height);
    while (decoder.output_scanline < decoder.output_height) {
        // jpeg_read_scanlines advances output_scanline, so the target is worked out anew for each
        // row: with 1920-byte rows, scanline 10 starts at byte 19200.
        JSAMPROW row = pixels.data() + rowBytes * decoder.output_scanline;
        jpeg_read_scanlines(&decoder, &row, 1);
    }
    jpeg_finish_decompress(&decoder);
    jpeg_destroy_decompress(&decoder);
    return true;
}

// The file and the vector belong to this function, outside the reach of the jump, so both are
// released whether or not decoding fails.
bool decodeJpeg(const fs::path& source, const fs::path& output) {
    FILE* const file = std::fopen(source.c_str(), "rb");
    if (!file)
        return false;
    std::vector<uint8_t> pixels;
    const bool decoded = decodeJpegFile(file, pixels);
    std::fclose(file);
    return decoded && writePixels(output, pixels);
}

bool decodeWithReference(const char* entry) {
    const fs::path source = workspace.plain / onDisk(entry);
    fs::path output = workspace.reference / onDisk(entry);
    output.replace_extension(".raw");
    // The choice rests on the exact, case-sensitive ending; an entry without ".jp2" goes to
    // libjpeg.
    return std::string_view(entry).ends_with(".jp2") ? decodeJpeg2000(source, output)
                                                     : decodeJpeg(source, output);
}

// The benchmark argument is the number of decoder threads.
void convertWithUnpacker(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    bool converted = true;
    for (auto _ : state) {
        state.PauseTiming();
        // Old output is removed with the clock stopped, so that each iteration repeats a first
        // run. The call stands left of && so that an earlier failure does not skip it; the same
        // order is used for the conversion below.
        converted = removeUnpackedFiles(workspace.entries) && converted;
        state.ResumeTiming();
        const QuietStandardError quiet;
        converted = unpackAssetsIfNeeded(workspace.entries, threads) && converted;
    }
    if (!converted)
        state.SkipWithError("some pictures did not convert");
    // Three iterations over 40 pictures count as 120 items, which gives the rate in pictures per
    // second.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(workspace.entries.size()));
}

void convertWithReferenceDecoders(benchmark::State& state) {
    bool converted = true;
    // Decodes one picture after another on the calling thread. The raw files are simply
    // overwritten in each iteration, so there is nothing to remove in between.
    for (auto _ : state)
        for (const char* entry : workspace.entries)
            converted = decodeWithReference(entry) && converted;
    if (!converted)
        state.SkipWithError("a reference decoder failed");
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(workspace.entries.size()));
}

// Appends to dataBmps, so it is meant to be called once, before the loading benchmarks run.
void collectDataBmps() {
    bool installed = false;
    {
        // The inner block ends the silence before the warning below is printed; inside it the
        // message would go to /dev/null too.
        const QuietStandardError quiet;
        installed = installAssets(workspace.entries);
    }
    if (!installed)
        std::cerr << "some pictures did not convert; only those that did are loaded\n";
    // The stored paths start with "data" and are relative, so they open only while the workspace's
    // game folder is current.
    for (const auto& file : fs::recursive_directory_iterator("data"))
        if (file.is_regular_file() && file.path().extension() == ".bmp")
            workspace.dataBmps.push_back(file.path().string());
}

void loadDataBmpsThroughImage(benchmark::State& state) {
    int64_t pixels = 0;
    for (auto _ : state)
        for (const std::string& path : workspace.dataBmps) {
            const Image image(path.c_str());
            // One side is widened first so that the product is computed in 64 bits. A picture
            // without a surface adds 0, which lowers the pixels counter.
            pixels += image.surface ? int64_t{image.surface->w} * image.surface->h : 0;
            benchmark::DoNotOptimize(image.surface);
        }
    // The sum covers every iteration; kAvgIterations divides it, so the console shows the pixels
    // of one pass over the files.
    state.counters["pixels"] =
        benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(workspace.dataBmps.size()));
}

void readDataBmpsWithFread(benchmark::State& state) {
    // Kept outside the loops so that its capacity is reused and later files seldom need a new
    // allocation.
    std::vector<char> buffer;
    int64_t bytes = 0;
    for (auto _ : state)
        for (const std::string& path : workspace.dataBmps) {
            FILE* file = std::fopen(path.c_str(), "rb");
            if (!file)
                continue;
            std::fseek(file, 0, SEEK_END);
            // ftell returns -1 on failure; without the lower bound of 0 the cast would turn that
            // into an enormous size.
            buffer.resize(static_cast<size_t>(std::max(0L, std::ftell(file))));
            std::fseek(file, 0, SEEK_SET);
            bytes += static_cast<int64_t>(std::fread(buffer.data(), 1, buffer.size(), file));
            std::fclose(file);
            benchmark::DoNotOptimize(buffer.data());
        }
    state.SetBytesProcessed(bytes);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(workspace.dataBmps.size()));
}

// The first matching argument wins. An empty value gives an empty path, which main then rejects as
// not being a folder.
fs::path inputFolder(int argc, char** argv) {
    constexpr std::string_view flag = "--input=";
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]).starts_with(flag))
            return std::string(argv[i] + flag.size());
    return fs::path(GG_SOURCE_DIR) / "build" / "game" / "input";
}

void registerBenchmarks() {
    // hardware_concurrency may return 0 when the count is unknown, hence the minimum of 1. Counts
    // of 1 and 8 are already registered and are not added twice.
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    auto* unpacker = benchmark::RegisterBenchmark("Unpacker/decoderThreads", convertWithUnpacker);
    unpacker->Arg(1)->Arg(8);
    if (cores != 1 && cores != 8)
        unpacker->Arg(cores);
    // Wall time is measured because the calling thread's CPU time would leave out work done on
    // other threads.
    unpacker->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
    benchmark::RegisterBenchmark("ReferenceDecoders", convertWithReferenceDecoders)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3);
    benchmark::RegisterBenchmark("LoadDataBmps/Image", loadDataBmpsThroughImage)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("LoadDataBmps/fread", readDataBmpsWithFread)->Unit(benchmark::kMillisecond);
}

// The console output as usual, then the conversion and the loading against their references.
class RatioReporter : public RunTimesReporter {
  public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::ostream& out = GetOutputStream();
        // The library builds these names from the registration: Arg, Iterations and UseRealTime
        // each add a part. Changing one of them in registerBenchmarks means changing the lookup
        // here, or the ratio line is no longer printed.
        const double reference = times_.milliseconds("ReferenceDecoders/iterations:3/real_time");
        const double oneThread = times_.milliseconds("Unpacker/decoderThreads/1/iterations:3/real_time");
        char line[200];
        // Both times must be positive, which also rules out a division by zero. 1500 ms against
        // 1000 ms prints 1.50x, so above 1 the unpacker is the slower.
        if (reference > 0 && oneThread > 0) {
            std::snprintf(
                line, sizeof line,
                "\nconversion on one decoder thread %.0f ms; OpenJPEG and libjpeg decoding the same "
                "files %.0f ms: %.2fx the libraries' time\n",
                oneThread, reference, oneThread / reference);
            out << line;
        }
        const double image = times_.milliseconds("LoadDataBmps/Image");
        const double fread = times_.milliseconds("LoadDataBmps/fread");
        if (image > 0 && fread > 0) {
            std::snprintf(line, sizeof line,
                          "loading the BMPs %.1f ms; fread of the same bytes %.1f ms: %.2fx\n", image, fread,
                          image / fread);
            out << line;
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    // Takes the library's own flags out of argv first, leaving --input for inputFolder to find.
    benchmark::Initialize(&argc, argv);
    const fs::path input = inputFolder(argc, argv);
    if (!fs::is_directory(input)) {
        std::cerr << "No input folder at " << input.string()
                  << ": build the content first (it is made in build/game), or pass --input=DIR\n";
        return 1;
    }
    const fs::path start = fs::current_path();
    if (!prepareWorkspace(input)) {
        std::cerr << "No source picture of the list found under " << input.string() << "\n";
        return 1;
    }
    std::cerr << workspace.entries.size() << " source pictures under " << input.string() << "\n";
    // Has to follow prepareWorkspace, which sets the entries and the current folder.
    collectDataBmps();
    registerBenchmarks();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Leaves the workspace before it is deleted, so the process is not standing in a removed
    // folder.
    fs::current_path(start);
    // remove_all deletes the "input" link itself and does not follow it, so the real input folder
    // is kept.
    fs::remove_all(workspace.root);
    return 0;
}
