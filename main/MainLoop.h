// The game's main loop: events, the pause while the window is away, then update and draw.
#pragma once

class App;

void runMainLoop(App& app);
