// Earned trophies waiting to be shown, first in first out; the next dialog-showing screen opens the
// oldest as a dialog when none is open.
#pragma once

#include <cstdint>

class App;
class GgFrame;

enum NoticeKind : uint8_t {
    NoticeTrophyEarned = 1,
};

struct PendingNotice {
    NoticeKind kind = NoticeTrophyEarned;
    int32_t trophyIndex = 0;
    App* app = nullptr;
    PendingNotice* next = nullptr;
    PendingNotice* previous = nullptr;
};

inline PendingNotice* pendingNoticeHead = nullptr;
// The notice whose dialog is open, or null.
inline PendingNotice* currentNotice = nullptr;

// Takes ownership of the notice.
void pushPendingNotice(PendingNotice* notice);
bool noPendingNotices();
void unlinkPendingNotice(PendingNotice* notice);
// The dialog of the current notice, or null for a kind without one.
GgFrame* createNoticeFrame();
