// The first-run conversion of the whole input folder against the JPEG-2000 and JPEG libraries' own
// command-line decoders run file by file on the same pictures, and loading every converted BMP through
// Image against reading the same bytes with fread.
//
//   bench_unpack [--input=DIR] [benchmark flags]
//
// DIR defaults to build/game/input of the source tree (made by the content generator). The scrambled
// sources are unscrambled into a temporary folder for the reference tools before anything is timed.
#include "app/SourcePictures.h"
#include "engine/Image.h"
#include "engine/StreamKey.h"
#include "engine/Unpacker.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

// Sets up a temporary workspace, converts the pictures once so that there are BMPs to load, then
// times the unpacker against external decoders and Image against plain file reads. The order in
// main matters: prepareWorkspace fills the entry list and makes the workspace's game folder
// current, and collectDataBmps then converts and lists files by paths relative to that folder. The
// benchmarks share the one global workspace, and the folder must stay current until the last of
// them has finished.
extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Workspace {
    fs::path root;      // temporary, removed at the end
    fs::path game;      // the unpacker's current folder: input (a link to the real one) and data
    fs::path plain;     // unscrambled copies of the sources, for the reference tools
    fs::path reference; // the reference tools' BMP files
    std::vector<const char*> entries;  // the list's entries whose source exists, in list order
    std::vector<std::string> dataBmps; // every BMP under data after a conversion
};

Workspace workspace;

// List entries use backslashes, which are ordinary file name characters on POSIX: "a\b.jp2"
// becomes "a/b.jp2".
std::string onDisk(std::string path) {
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}

std::vector<char> readWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeUnscrambled(const fs::path& from, const fs::path& to) {
    std::vector<char> bytes = readWholeFile(from);
    // XOR with the repeating key, which starts over at the head of each file: byte i meets key
    // byte i modulo the key's length. The key must not be empty.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(bytes[i] ^ streamKey[i % streamKey.size()]);
    fs::create_directories(to.parent_path());
    std::ofstream(to, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool prepareWorkspace(const fs::path& input) {
    // mkdtemp needs the six X at the end and overwrites them in place, so the string holds the
    // real folder name afterwards.
    std::string pattern = (fs::temp_directory_path() / "gg-unpack-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return false;
    workspace.root = pattern;
    workspace.game = workspace.root / "game";
    workspace.plain = workspace.root / "plain";
    workspace.reference = workspace.root / "reference";
    fs::create_directories(workspace.game);
    // The target is made absolute because a relative link would be resolved from the folder that
    // holds it, not from where the program was started.
    fs::create_directory_symlink(fs::absolute(input), workspace.game / "input");
    for (const char* entry : sourcePictures) {
        const fs::path source = input / onDisk(entry);
        if (!fs::exists(source))
            continue;
        // Stores the list's own pointer without copying the text, so the strings of sourcePictures
        // must outlive the workspace.
        workspace.entries.push_back(entry);
        // The shipped data tree holds every folder of the list.
        fs::create_directories((workspace.game / onDisk(unpackOutputPath(entry))).parent_path());
        // The decoders are given full output paths, so the folders have to be there before they
        // run.
        fs::create_directories((workspace.reference / onDisk(entry)).parent_path());
        writeUnscrambled(source, workspace.plain / onDisk(entry));
    }
    // Comes after the loop, since a relative input path would no longer lead to the sources once
    // the current folder has changed.
    fs::current_path(workspace.game);
    return !workspace.entries.empty();
}

// Runs the unpacker's lines on standard error into nowhere, so the terminal does not slow it down.
class QuietStandardError {
  public:
    // Keeps a duplicate of the real standard error for the destructor to put back. The redirection
    // acts on the whole process, so lines from worker threads vanish too, as do our own messages
    // while such an object lives.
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

bool runQuietly(const std::vector<std::string>& arguments) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    // The pointers lead into the caller's strings, which stay alive until the child has been
    // waited for. The cast is there because posix_spawnp takes non-const pointers, though it does
    // not write through them.
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // Waits only for a child that was really started. A missing tool, a death by signal and a
    // non-zero exit code all count as failure.
    return spawned == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

std::vector<std::string> referenceCommand(const char* entry) {
    const std::string source = (workspace.plain / onDisk(entry)).string();
    std::string output = (workspace.reference / onDisk(entry)).string();
    // Swaps the last three characters, so "a/b.jp2" gives "a/b.bmp". This holds for three-letter
    // extensions only: "b.jpeg" would turn into "b.jbmp".
    output.replace(output.size() - 3, 3, "bmp");
    if (std::string_view(entry).ends_with(".jp2"))
        return {"opj_decompress", "-quiet", "-threads", "1", "-i", source, "-o", output};
    return {"djpeg", "-bmp", "-outfile", output, source};
}

void convertWithUnpacker(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    bool converted = true;
    for (auto _ : state) {
        state.PauseTiming();
        // The previous pass's files are deleted off the clock so that each pass has everything to
        // convert. The call stands left of &&, so it still runs after an earlier failure; the
        // conversion below does the same.
        converted = removeUnpackedFiles(workspace.entries) && converted;
        state.ResumeTiming();
        const QuietStandardError quiet;
        converted = unpackAssetsIfNeeded(workspace.entries, threads) && converted;
    }
    if (!converted)
        state.SkipWithError("some pictures did not convert");
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(workspace.entries.size()));
}

// Starts one process per picture and waits for it before the next, so process start-up is part of
// the measured time.
void convertWithReferenceTools(benchmark::State& state) {
    bool converted = true;
    for (auto _ : state)
        for (const char* entry : workspace.entries)
            converted = runQuietly(referenceCommand(entry)) && converted;
    if (!converted)
        state.SkipWithError("a reference tool failed");
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(workspace.entries.size()));
}

void collectDataBmps() {
    bool installed = false;
    {
        // The inner block ends the redirection before the message below, which would otherwise be
        // lost.
        const QuietStandardError quiet;
        installed = installAssets(workspace.entries);
    }
    if (!installed)
        std::cerr << "some pictures did not convert; only those that did are loaded\n";
    for (const auto& file : fs::recursive_directory_iterator("data"))
        if (file.is_regular_file() && file.path().extension() == ".bmp")
            workspace.dataBmps.push_back(file.path().string());
}

void loadDataBmpsThroughImage(benchmark::State& state) {
    int64_t pixels = 0;
    for (auto _ : state)
        for (const std::string& path : workspace.dataBmps) {
            const Image image(path.c_str());
            // A picture that did not load adds no pixels. The width is widened first so that the
            // product is computed in 64 bits.
            pixels += image.surface ? int64_t{image.surface->w} * image.surface->h : 0;
            benchmark::DoNotOptimize(image.surface);
        }
    // The total is divided by the iterations, so the counter shows the pixels of one pass over the
    // files.
    state.counters["pixels"] =
        benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(workspace.dataBmps.size()));
}

void readDataBmpsWithFread(benchmark::State& state) {
    // Lives outside the loop, so after growing to the largest file it is no longer reallocated and
    // the reads dominate.
    std::vector<char> buffer;
    int64_t bytes = 0;
    for (auto _ : state)
        for (const std::string& path : workspace.dataBmps) {
            FILE* file = std::fopen(path.c_str(), "rb");
            if (!file)
                continue;
            std::fseek(file, 0, SEEK_END);
            // ftell gives -1 on failure, which becomes an empty read instead of a huge size.
            buffer.resize(static_cast<size_t>(std::max(0L, std::ftell(file))));
            std::fseek(file, 0, SEEK_SET);
            bytes += static_cast<int64_t>(std::fread(buffer.data(), 1, buffer.size(), file));
            std::fclose(file);
            benchmark::DoNotOptimize(buffer.data());
        }
    state.SetBytesProcessed(bytes);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(workspace.dataBmps.size()));
}

// The first matching argument wins, and the text after the flag is taken as it stands, so
// "--input=/a" gives "/a".
fs::path inputFolder(int argc, char** argv) {
    constexpr std::string_view flag = "--input=";
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]).starts_with(flag))
            return std::string(argv[i] + flag.size());
    return fs::path(GG_SOURCE_DIR) / "build" / "game" / "input";
}

void registerBenchmarks() {
    // hardware_concurrency may return 0 when the count is unknown.
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    auto* unpacker = benchmark::RegisterBenchmark("Unpacker/decoderThreads", convertWithUnpacker);
    unpacker->Arg(1)->Arg(8);
    // Avoids registering the same thread count twice on machines with 1 or 8 cores.
    if (cores != 1 && cores != 8)
        unpacker->Arg(cores);
    // Wall time, because the work runs on other threads that the main thread's CPU time would not
    // show.
    unpacker->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
    benchmark::RegisterBenchmark("ReferenceToolsFileByFile", convertWithReferenceTools)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3);
    benchmark::RegisterBenchmark("LoadDataBmps/Image", loadDataBmpsThroughImage)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("LoadDataBmps/fread", readDataBmpsWithFread)->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv) {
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
    collectDataBmps();
    registerBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::current_path(start);
    // The current folder was moved out of the tree first. remove_all deletes the link to the
    // input, not the folder it points to.
    fs::remove_all(workspace.root);
    return 0;
}
