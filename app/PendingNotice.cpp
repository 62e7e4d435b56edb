#include "app/PendingNotice.h"

#include "dialogs/GgOptionsDialogs.h"

bool noticeIsShowable(const PendingNotice& notice) {
    return notice.kind != NoticeKind::TrophyEarned ||
           (notice.trophyIndex >= 0 && notice.trophyIndex < TrophyRowCount);
}

std::unique_ptr<GgFrame> createNoticeFrame(App& app, const PendingNotice& notice) {
    if (notice.kind != NoticeKind::TrophyEarned || !noticeIsShowable(notice))
        return nullptr;
    return std::make_unique<GgFrameTrophy>(app, notice.trophyIndex);
}
