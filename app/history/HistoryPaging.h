#pragma once
// Paging through the unit's history ring, 32 records at a time, newest block first.
//
// The unit writes its records into a ring of 65,504 slots and reports the index it will write
// next (the pointer P). Reading the page shows the 32 records before P; Back shows the 32 before
// the first shown record, Forward the 32 after the last shown one, wrapping round the ring: below
// index 0 the blocks go on at its end, and past its end at 0. With nothing shown a step does
// nothing. The unit writes the last slot (65503) only after going round once, so an empty last
// slot means the ring has not wrapped: then the records below 0 and from P on do not exist.
//
// On a ring that has not wrapped the paging keeps to the records written, which the arithmetic
// alone would leave: the oldest page holds the records left below the page after it (fewer than
// 32), so that every record can be shown; Forward reads P and never goes past the newest record
// (P - 1) into slots not yet written, the block that reaches it holding the records left. A step
// from a block that already holds the oldest (Back from 0) or newest (Forward to P - 1) record
// shows nothing new: the block stays shown, and the step says which end was reached.
//
// THistoryPaging is only the arithmetic and the shown block; it asks a THistorySource for the
// records, the pointer and the state of the last slot, so that it can be driven without a unit.

#include "app/history/HistoryRead.h"

#include <string>
#include <utility>
#include <vector>

class THistorySource {
public:
    virtual ~THistorySource() = default;
    // The ring lines ("IIII>record") of records First..First+Count-1 in ring order, wrapping
    // past the last slot to 0. False when a read failed.
    virtual bool ReadRecords(int First, int Count, std::vector<std::string>& Lines) = 0;
    // Reads the last slot alone. False when the read failed; otherwise Wrapped tells whether the
    // slot holds a record (it is empty until the ring has wrapped).
    virtual bool ReadWrapState(bool& Wrapped) = 0;
    // The unit's write pointer: the index it will write next. False when the read failed.
    virtual bool ReadPointer(int& Pointer) = 0;
};

class THistoryPaging {
public:
    static constexpr int PageSize = 32;
    static constexpr int RingSize = 65504;
    static constexpr int LastIndex = RingSize - 1;

    // Which end of the history a step found itself at, without moving.
    enum class TEdge { None, Oldest, Newest };

    // What a step gives: the lines to show in ring order (oldest first), empty when there is
    // nothing to show; Ok false when a read failed (then nothing is shown and the shown block
    // stays as it was); Edge set when the shown block already holds the oldest (Back) or newest
    // (Forward) record of a ring that has not wrapped (then the block stays shown as it is); Idle
    // when nothing was shown to page from (then nothing was read).
    struct TStep {
        bool Ok = true;
        bool Idle = false;
        std::vector<std::string> Lines;
        TEdge Edge = TEdge::None;
        // Why Ok is false: the request that brought nothing to show.
        THistoryFailure Failure;
        // The records of the block that did not come (Ok, a read that is not whole), as runs
        // (first, last) in ring order.
        std::vector<std::pair<int, int>> Missing;
        // The records of the block that came damaged on the line (Ok), in ring order: shown as
        // they came, and asked again by the next read.
        std::vector<int> Damaged;
    };

    explicit THistoryPaging(THistorySource& source) : source_(source) {}

    // The indexes of the first and last shown records, -1 when nothing is shown.
    int FirstShown() const { return first_; }
    int LastShown() const { return last_; }
    // Nothing shown (after the history was erased).
    void Reset() { first_ = last_ = -1; }

    // The block before the unit's pointer, read first. A pointer outside the ring is a failed
    // read.
    TStep ReadPage();
    TStep ReadPage(int Pointer);
    // The block before the first shown record; nothing (Idle) when nothing is shown.
    TStep Back();
    // The block after the last shown record; nothing (Idle) when nothing is shown.
    TStep Forward();

private:
    // The unit's pointer; false, with Failed the step to give, when it could not be read or lies
    // outside the ring.
    bool Pointer(int& Pointer, TStep& Failed);
    // Whether the ring has wrapped, read once per step.
    bool Wrapped(bool& Wrapped);
    // A step that failed for `kind`; one that found itself at `edge`; one with nothing shown.
    static TStep Failed(THistoryFailure::TKind kind);
    static TStep AtEdge(TEdge edge);
    static TStep Idle();
    // The block that ends just before index End (0 <= End < RingSize): [End - 32, End - 1]
    // when it lies within the ring, else the 32 records from End + 65472 when the ring has
    // wrapped, else (not wrapped) the records [0, End - 1], or, when End is 0, nothing: the oldest
    // record is shown already.
    TStep BlockBefore(int End);
    // Reads Count records from First; on success they become the shown block.
    TStep Show(int First, int Count);

    THistorySource& source_;
    int first_ = -1;
    int last_ = -1;
    // The wrap state read in this step, so that a step asks for it once (-1: not read).
    int wrapped_ = -1;
};
