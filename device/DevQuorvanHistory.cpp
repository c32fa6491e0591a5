/*
 * Reads the unit's history records by index range and keeps them in cache_. ReadRangeLines sends
 * one read command for a range and stores what comes back, and ReadHistory lets the cache fetch
 * the ranges it lacks through it. Erasing the history also empties the cache, and the checksum and
 * decode calls hand records to THistoryRecord. Both list-returning reads give '>' as the
 * name-value separator.
 */
#include "device/DevQuorvan.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <vector>

namespace {

// The read timeout grows by 1000 ms per record with a floor of 2500 ms: records 0 to 1 get 2500,
// records 0 to 9 get 10000.
constexpr int kRangeMinimumMs = 2500;
constexpr int kRangeMsPerRecord = 1000;
constexpr int kEraseTimeoutMs = 25000;
constexpr int kEraseTries = 3;
constexpr int kRangeTries = 3;

// Called even when the read failed, so List ends up holding exactly the lines obtained, possibly
// none.
void Fill(TStrings& List, const std::vector<std::string>& Lines) {
    List.Clear();
    List.SetNameValueSeparator('>');
    List.AddStrings(Lines);
}

} // namespace

bool TDevQuorvan::ReadRangeLines(int First, int Last, std::vector<std::string>& Lines) {
    Lines.clear();
    // Rejects a negative start, a reversed range or an end past HistoryWrapIndex without touching
    // the link.
    if (First < 0 || Last < First || Last > HistoryWrapIndex) {
        return false;
    }
    const int timeout = std::max(kRangeMinimumMs, (Last - First + 1) * kRangeMsPerRecord);
    // Both indices go as four hex digits, so First 16 and Last 31 give "read0010001F". The reply
    // must end in OK, and the same timeout holds on both links.
    TRequest request{BuildCommand("read" + IntToHex(First, 4) + IntToHex(Last, 4)),
                     "",
                     "OK",
                     kRangeTries,
                     timeout,
                     timeout,
                     rrValueLine,
                     true};
    request.First = First;
    request.Last = Last;
    std::string reply;
    if (!Send(request, reply)) {
        return false;
    }
    // The cable may have taken a last try's reply without "OK": it must still hold a line of the
    // range. A damaged one is listed as it came; only sound records are kept.
    Lines = THistoryCache::RangeRecords(reply, First, Last);
    // Nothing usable came back, so the call fails and the cache is left as it was.
    if (Lines.empty()) {
        return false;
    }
    cache_.Store(First, Last, Lines);
    return true;
}

bool TDevQuorvan::ReadHistoryRange(int First, int Last, TStrings& List) {
    std::vector<std::string> lines;
    const bool ok = ReadRangeLines(First, Last, lines);
    Fill(List, lines);
    return ok;
}

bool TDevQuorvan::ReadHistory(int First, int Count, TStrings& List) {
    std::vector<std::string> lines;
    // The cache decides which parts it lacks and fetches them through ReadRangeLines, which also
    // stores what it reads.
    const bool ok = cache_.Read(First, Count, lines,
                                [this](int first, int last, std::vector<std::string>& got) {
                                    return ReadRangeLines(first, last, got);
                                });
    Fill(List, lines);
    return ok;
}

bool TDevQuorvan::FindCachedRecord(int Index, std::string& Line) {
    return cache_.Find(Index, Line);
}

void TDevQuorvan::ForgetHistoryRecord(int Index) {
    cache_.Forget(Index);
}

bool TDevQuorvan::EraseHistory() {
    if (!Command("erase", "erase", kEraseTries, kEraseTimeoutMs, kEraseTimeoutMs)) {
        return false;
    }
    // Only a confirmed erase empties the cache; after a failed one the cached records remain.
    cache_.Clear();
    return true;
}

bool TDevQuorvan::CheckHistoryChecksum(int Index, const std::string& Record) {
    return THistoryRecord::CheckChecksum(Index, Record);
}

bool TDevQuorvan::DecodeHistoryRecord(const std::string& Record, int Shell, int Build,
                                      THistoryFields& Fields) {
    // Decoding needs the current year besides the shell and build numbers.
    return THistoryRecord::Decode(Record, Shell, Build, CurrentYear(), Fields);
}
