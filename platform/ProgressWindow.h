// The small window that shows the first-run conversion of the shipped pictures: a heading, the overall
// bar, the name of the file being converted, the bar within that file and a note line. It appears before
// any of the game's pictures or fonts exist, so it draws its text with a tiny font of its own. The player
// cannot close it; it lives until the conversion closes it.
#pragma once

namespace platform {

struct ProgressWindowTexts {
    const char* caption;
    const char* heading;
    const char* note;
};

// Opens and shows the window centred on the screen, the overall bar ranging over 0 .. total. Answers false
// when there is no display to show it on (no video system, or only SDL's headless drivers); the other
// calls then do nothing.
bool openProgressWindow(const ProgressWindowTexts& texts, int total);
// Leaves the video system running: the game window starts on the same display connection.
void closeProgressWindow();
bool progressWindowOpen();

void setOverallProgress(int done);
void setUnpackFileName(const char* name);
// The bar within the current file ranges over 0 .. maximum; the position starts again at 0.
void setFileProgressRange(int maximum);
void setFileProgress(int position);

// Handles the window's waiting events and brings its picture up to date.
void pumpProgressWindow();

} // namespace platform
