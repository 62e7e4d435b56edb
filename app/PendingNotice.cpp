/*
 * Checks the trophy row only for TrophyEarned; other kinds pass unchecked.
 */
#include "app/PendingNotice.h"

#include "rules/Profile.h"

bool noticeIsShowable(const PendingNotice& notice) {
    return notice.kind != NoticeKind::TrophyEarned ||
           (notice.trophyIndex >= 0 && notice.trophyIndex < TrophyCount);
}
