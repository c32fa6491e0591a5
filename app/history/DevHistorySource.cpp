#include "app/history/DevHistorySource.h"

#include "device/DevQuorvan.h"
#include "platform/rtl/Classes.h"

bool TDevHistorySource::ReadRecords(int First, int Count, std::vector<std::string>& Lines) {
    TStringList list;
    const bool ok = dev_.ReadHistory(First, Count, list);
    Lines.clear();
    Lines.reserve(list.Count());
    for (int i = 0; i < list.Count(); ++i) {
        Lines.push_back(list[i]);
    }
    return ok;
}

bool TDevHistorySource::ReadWrapState(bool& Wrapped) {
    const int index = TDevQuorvan::HistoryWrapIndex;
    // A line damaged on the wire says nothing about the slot: it is asked again (it is never
    // cached), as an unanswered request is tried again, and the read fails when it never comes
    // whole.
    for (int attempt = 0; attempt < kWrapSlotTries; ++attempt) {
        if (attempt > 0 && !dev_.MayTryAgain()) {
            return false;
        }
        TStringList list;
        if (!dev_.ReadHistory(index, 1, list) || list.Count() == 0) {
            return false;
        }
        const std::string line = list[0];
        int lineIndex = 0;
        std::string_view record;
        if (THistoryRecord::ParseLine(line, lineIndex, record) && lineIndex == index) {
            Wrapped = !THistoryRecord::IsEmpty(record);
            if (!Wrapped) {
                dev_.ForgetHistoryRecord(index);
            }
            return true;
        }
    }
    return false;
}

bool TDevHistorySource::ReadPointer(int& Pointer) {
    int32_t pointer = -1;
    if (!dev_.GetPointCount(pointer)) {
        return false;
    }
    Pointer = pointer;
    return true;
}
