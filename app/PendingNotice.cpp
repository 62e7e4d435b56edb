#include "app/PendingNotice.h"

#include "dialogs/GgOptionsDialogs.h"

bool noticeIsShowable(const PendingNotice& notice) {
    return notice.kind != NoticeKind::TrophyEarned ||
           (notice.trophyIndex >= 0 && notice.trophyIndex < TrophyRowCount);
}

std::unique_ptr<GgFrame> createNoticeFrame(ScreenHost& host, const PendingNotice& notice) {
    if (notice.kind != NoticeKind::TrophyEarned || !noticeIsShowable(notice))
        return nullptr;
    return std::make_unique<GgFrameTrophy>(host, notice.trophyIndex);
}
