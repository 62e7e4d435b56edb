#include "app/AppState.h"

#include "app/PendingNotice.h"
#include "app/Settings.h"
#include "engine/Window.h"
#include "ui/GgFrame.h"

AppState::~AppState() {
    delete modalFrame;
    saveSettings();
}

void AppState::present() {
    presentRect(0, 0, 800, 600, *screenSurface());
}

bool AppState::updateModalFrame(AppState& screen, const float timeStep) {
    if (!screen.modalFrame && !noPendingNotices() && !currentNotice) {
        currentNotice = pendingNoticeHead;
        screen.modalFrame = createNoticeFrame();
    }
    if (!screen.modalFrame)
        return false;
    if (!screen.modalFrame->isFinished())
        screen.modalFrame->update(timeStep);
    if (!screen.modalFrame->isFinished())
        return true;
    if (currentNotice) {
        unlinkPendingNotice(currentNotice);
        delete currentNotice;
        currentNotice = nullptr;
    }
    delete screen.modalFrame;
    screen.modalFrame = nullptr;
    return false;
}
