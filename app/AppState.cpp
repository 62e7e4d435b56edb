#include "app/AppState.h"

#include "app/ScreenHost.h"
#include "engine/Window.h"

AppState::AppState(ScreenHost& host) : host(host) {}

AppState::~AppState() {
    modalFrame.reset();
    host.saveSettings();
}

void AppState::present() {
    if (const Surface* const screen = screenSurface())
        presentRect(0, 0, 800, 600, *screen);
}

namespace {

// A notice whose dialog cannot be built yet stays first in the queue and is tried again next update; one
// that can never be shown is dropped, so it holds up none behind it.
void openOldestNotice(AppState& screen) {
    std::deque<std::unique_ptr<PendingNotice>>& queue = screen.host.pendingNotices();
    while (!queue.empty() && !noticeIsShowable(*queue.front()))
        queue.pop_front();
    if (queue.empty())
        return;
    screen.modalFrame = screen.host.buildNoticeFrame(*queue.front());
    if (!screen.modalFrame)
        return;
    screen.shownNotice = std::move(queue.front());
    queue.pop_front();
}

} // namespace

bool AppState::updateModalFrame(AppState& screen, const float timeStep) {
    if (!screen.modalFrame && !screen.host.pendingNotices().empty())
        openOldestNotice(screen);
    if (!screen.modalFrame)
        return false;
    if (!screen.modalFrame->isFinished())
        screen.modalFrame->update(timeStep);
    if (!screen.modalFrame->isFinished())
        return true;
    screen.shownNotice.reset();
    screen.modalFrame.reset();
    return false;
}
