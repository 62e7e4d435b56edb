// Earned trophies waiting to be shown. The App queues them oldest first; the next dialog-showing screen
// with no dialog open shows the oldest (AppState::updateModalFrame) in the dialog the entry's notice
// builder makes for it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class ModalFrame;
class ScreenHost;

enum class NoticeKind : uint8_t {
    TrophyEarned = 1,
};

struct PendingNotice {
    NoticeKind kind = NoticeKind::TrophyEarned;
    // Row of the trophy table.
    int32_t trophyIndex = 0;
};

// The dialog of a notice, or null while its kind has none or it names no trophy row.
using NoticeFrameBuilder = std::function<std::unique_ptr<ModalFrame>(ScreenHost&, const PendingNotice&)>;

// False for a notice no dialog can ever show: a trophy row outside the table.
bool noticeIsShowable(const PendingNotice& notice);
