#pragma once
// The history pages' records from the unit's command object: reads go through its record cache,
// so records already fetched during the connection cost no request.

#include "app/history/HistoryPaging.h"

class TDevQuorvan;

class TDevHistorySource : public THistorySource {
public:
    explicit TDevHistorySource(TDevQuorvan& dev) : dev_(dev) {}

    bool ReadRecords(int First, int Count, std::vector<std::string>& Lines) override;
    // The last slot's line comes damaged: it is asked again, up to kWrapSlotTries reads in all
    // (none after the engineer's stop); a slot that never comes whole is a failed read. An empty
    // last slot is dropped from the cache, so that it is asked again next time (the ring may
    // have wrapped meanwhile).
    bool ReadWrapState(bool& Wrapped) override;
    static constexpr int kWrapSlotTries = 3;
    // "point".
    bool ReadPointer(int& Pointer) override;

private:
    TDevQuorvan& dev_;
};
