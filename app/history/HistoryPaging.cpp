#include "app/history/HistoryPaging.h"

#include "device/HistoryCache.h"

#include <algorithm>

THistoryPaging::TStep THistoryPaging::Failed(THistoryFailure::TKind kind) {
    TStep step;
    step.Ok = false;
    step.Failure.Kind = kind;
    return step;
}

THistoryPaging::TStep THistoryPaging::Idle() {
    TStep step;
    step.Idle = true;
    return step;
}

THistoryPaging::TStep THistoryPaging::AtEdge(TEdge edge) {
    TStep step;
    step.Edge = edge;
    return step;
}

THistoryPaging::TStep THistoryPaging::ReadPage() {
    int pointer = -1;
    TStep failed;
    if (!Pointer(pointer, failed)) {
        return failed;
    }
    return ReadPage(pointer);
}

THistoryPaging::TStep THistoryPaging::ReadPage(int Pointer) {
    wrapped_ = -1;
    // A pointer outside the ring is a failed read: the block below it lies beyond the ring's
    // records (a plainly wrong result).
    if (Pointer < 0 || Pointer >= RingSize) {
        TStep failed = Failed(THistoryFailure::TKind::PointerOutside);
        failed.Failure.Pointer = Pointer;
        return failed;
    }
    if (Pointer >= PageSize) {
        return Show(Pointer - PageSize, PageSize);
    }
    bool wrapped = false;
    if (!Wrapped(wrapped)) {
        return Failed(THistoryFailure::TKind::LastSlot);
    }
    if (wrapped) {
        return Show(Pointer + RingSize - PageSize, PageSize);
    }
    // Not wrapped: only the records written so far, from the start of the ring.
    if (Pointer == 0) {
        Reset(); // no record exists: nothing to page through
        return TStep{};
    }
    return Show(0, Pointer);
}

THistoryPaging::TStep THistoryPaging::Back() {
    wrapped_ = -1;
    if (first_ < 0) {
        return Idle();
    }
    return BlockBefore(first_);
}

THistoryPaging::TStep THistoryPaging::Forward() {
    wrapped_ = -1;
    if (last_ < 0) {
        return Idle();
    }
    bool wrapped = false;
    if (!Wrapped(wrapped)) {
        return Failed(THistoryFailure::TKind::LastSlot);
    }
    const int next = (last_ + 1) % RingSize;
    if (wrapped) {
        // Every slot holds a record: the 32 after the last shown, round the end of the ring.
        return Show(next, PageSize);
    }
    // Not wrapped: the slots from the pointer on are not written yet.
    int pointer = -1;
    TStep failed;
    if (!Pointer(pointer, failed)) {
        return failed;
    }
    if (next >= pointer) {
        return AtEdge(TEdge::Newest);
    }
    return Show(next, std::min(PageSize, pointer - next));
}

bool THistoryPaging::Pointer(int& Pointer, TStep& Failed) {
    if (!source_.ReadPointer(Pointer)) {
        Failed = THistoryPaging::Failed(THistoryFailure::TKind::Pointer);
        return false;
    }
    if (Pointer < 0 || Pointer >= RingSize) {
        Failed = THistoryPaging::Failed(THistoryFailure::TKind::PointerOutside);
        Failed.Failure.Pointer = Pointer;
        return false;
    }
    return true;
}

bool THistoryPaging::Wrapped(bool& Wrapped) {
    if (wrapped_ < 0) {
        if (!source_.ReadWrapState(Wrapped)) {
            return false;
        }
        wrapped_ = Wrapped ? 1 : 0;
    }
    Wrapped = wrapped_ == 1;
    return true;
}

THistoryPaging::TStep THistoryPaging::BlockBefore(int End) {
    if (End >= PageSize) {
        return Show(End - PageSize, PageSize);
    }
    bool wrapped = false;
    if (!Wrapped(wrapped)) {
        return Failed(THistoryFailure::TKind::LastSlot);
    }
    if (wrapped) {
        return Show(End + RingSize - PageSize, PageSize);
    }
    if (End > 0) {
        // The oldest page: the records left below the page after it.
        return Show(0, End);
    }
    // Nothing lies before the start of a ring that has not wrapped.
    return AtEdge(TEdge::Oldest);
}

THistoryPaging::TStep THistoryPaging::Show(int First, int Count) {
    TStep step;
    step.Ok = source_.ReadRecords(First, Count, step.Lines);
    if (!step.Ok) {
        step = Failed(THistoryFailure::TKind::Records);
        step.Failure.First = First;
        step.Failure.Last = (First + Count - 1) % RingSize;
        return step;
    }
    if (!step.Lines.empty()) {
        // The block asked for, not the indexes the lines name: a line damaged on the wire must
        // not move the paging.
        first_ = First;
        last_ = (First + Count - 1) % RingSize;
        // A reply cut short on the line leaves records out: the read is not whole.
        step.Missing = THistoryCache::MissingRuns(First, Count, step.Lines);
        step.Damaged = THistoryCache::DamagedRecords(First, Count, step.Lines);
    }
    return step;
}
