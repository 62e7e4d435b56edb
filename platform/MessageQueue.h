// The game window's message queue as the platform's own input sources see it. Internal to the platform.
#pragma once

#include "platform/Platform.h"

struct SDL_Window;

namespace platform {

// Queues a message behind the waiting ones.
void queueMessage(const Message& message);
// The last message waiting, which a source may merge its next one into; null when none waits.
Message* lastQueuedMessage();
bool gameWindowFocused();
// Null while there is no window.
SDL_Window* gameWindow();

// Reads what the raw mouse connection has received; the pump calls it before SDL's events.
void pumpRawInput();

} // namespace platform
