#include "app/PendingNotice.h"

#include "ui/GgFrame.h"

std::unique_ptr<GgFrame> createNoticeFrame(App&, const PendingNotice&) {
    return nullptr;
}
