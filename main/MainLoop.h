// The game's main loop: events, the pause while the window is away, then update and draw.
#pragma once

class App;
class ScreenReport;

// With a report, each screen and dialog is told as it appears.
void runMainLoop(App& app, ScreenReport* report = nullptr);
