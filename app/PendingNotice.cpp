#include "app/PendingNotice.h"

void pushPendingNotice(PendingNotice* const notice) {
    notice->next = nullptr;
    if (!pendingNoticeHead) {
        notice->previous = nullptr;
        pendingNoticeHead = notice;
        return;
    }
    PendingNotice* tail = pendingNoticeHead;
    while (tail->next)
        tail = tail->next;
    notice->previous = tail;
    tail->next = notice;
}

bool noPendingNotices() {
    return pendingNoticeHead == nullptr;
}

void unlinkPendingNotice(PendingNotice* const notice) {
    if (notice->next)
        notice->next->previous = notice->previous;
    if (notice->previous)
        notice->previous->next = notice->next;
    else
        pendingNoticeHead = notice->next;
}

GgFrame* createNoticeFrame() {
    return nullptr;
}
