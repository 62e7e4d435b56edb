// The program entry: the command words, the display, the App and its loop.
#include "app/SourcePictures.h"
#include "engine/Unpacker.h"
#include "engine/Window.h"
#include "main/GameRoot.h"
#include "main/MainLoop.h"
#include "main/ScreenReport.h"
#include "platform/Platform.h"
#include "platform/SaveFolder.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

int main(const int argc, char** const argv) {
    platform::letWritesFailAtTheFileSizeLimit();
    const std::string command = platform::commandTail(argc, argv);
    if (command == "install")
        return installAssets(sourcePictures) ? 0 : 1;
    if (command == "clear")
        return removeUnpackedFiles(sourcePictures) ? 0 : 1;
    unpackAssetsIfNeeded(sourcePictures);
    Display display;
    if (!display.screen) {
        platform::debugOutput("Glyph Garden cannot open its window.");
        return 1;
    }
    {
        GameRoot root(display);
        // Set by the soak run, which watches which screens random play reaches.
        std::optional<ScreenReport> report;
        if (std::getenv("GG_REPORT_SCREENS"))
            report.emplace(stdout);
        runMainLoop(root.app(), report ? &*report : nullptr);
    }
    return 0;
}
