// The one start of the video system that every window of the process shares, and what the platform does
// when the display connection goes away. Internal to the platform.
#pragma once

namespace platform {

// Starts the video system once; later calls answer the running start, so the conversion's progress window
// and the game window share one display connection and nothing can reset between them. Refuses, with a
// line on standard error, a driver that shows no window (anything but x11 and wayland) unless
// SDL_VIDEODRIVER names it.
bool startVideo();
// Ends the video system; the game window's end calls it. Nothing once the display is lost.
void stopVideo();
bool videoStarted();
// The name of the running video driver, or an empty string.
const char* videoDriver();
// True once the display connection went away; no window-system call may be made after that.
bool displayLost();

} // namespace platform
