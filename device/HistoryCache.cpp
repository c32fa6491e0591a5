#include "device/HistoryCache.h"

#include "device/HistoryRecord.h"
#include "device/ReplyLine.h"

namespace {

void Append(std::vector<std::string>& List, std::vector<std::string>&& More) {
    for (auto& line : More) {
        List.push_back(std::move(line));
    }
}

} // namespace

bool THistoryCache::Find(int Index, std::string& Line) const {
    const auto it = lines_.find(Index);
    if (it == lines_.end()) {
        return false;
    }
    Line = it->second;
    return true;
}

void THistoryCache::Store(int First, int Last, const std::vector<std::string>& Lines) {
    for (const auto& line : Lines) {
        int index = 0;
        std::string_view record;
        if (SoundLine(line, First, Last) && THistoryRecord::ParseLine(line, index, record)) {
            lines_[index] = line;
        }
    }
}

bool THistoryCache::Read(int First, int Count, std::vector<std::string>& List,
                         const TRangeReader& ReadRange) {
    List.clear();
    if (First < 0 || First > THistoryRecord::WrapIndex || Count < 0) {
        return false;
    }
    // A range past the end of the ring is read as two: up to the last index, then from 0. The
    // second part may itself wrap again when more than a whole ring is asked for.
    if (static_cast<long>(First) + Count - 1 > THistoryRecord::WrapIndex) {
        const int head = THistoryRecord::RingSize - First;
        std::vector<std::string> part;
        bool ok = ReadWithinRing(First, head, part, ReadRange);
        Append(List, std::move(part));
        if (ok) {
            part.clear();
            ok = Read(0, Count - head, part, ReadRange);
            Append(List, std::move(part));
        }
        return ok;
    }
    return ReadWithinRing(First, Count, List, ReadRange);
}

bool THistoryCache::ReadWithinRing(int First, int Count, std::vector<std::string>& List,
                                   const TRangeReader& ReadRange) {
    int run = 0; // records missing from the cache just before the current index
    std::vector<std::string> fetched;
    std::string line;
    for (int index = First; index < First + Count; ++index) {
        if (!Find(index, line)) {
            ++run;
            continue;
        }
        if (run > 0) {
            fetched.clear();
            if (!ReadRange(index - run, index - 1, fetched)) {
                return false;
            }
            Append(List, std::move(fetched));
            run = 0;
        }
        List.push_back(line);
    }
    if (run > 0) {
        fetched.clear();
        const bool ok = ReadRange(First + Count - run, First + Count - 1, fetched);
        Append(List, std::move(fetched));
        return ok;
    }
    return true;
}

bool THistoryCache::SoundLine(const std::string& Line, int First, int Last) {
    int index = 0;
    std::string_view record;
    return THistoryRecord::ParseLine(Line, index, record) && index >= First && index <= Last &&
           THistoryRecord::CheckChecksum(index, record);
}

std::vector<std::string> THistoryCache::RangeRecords(const std::string& Reply, int First,
                                                     int Last) {
    // The unit ends every line it sends: text after the last line end is a line the reply broke
    // off inside.
    std::string_view ended = Reply;
    std::string_view cut;
    if (!ended.empty() && !TReplyLineRule::IsLineEnd(ended.back())) {
        const size_t end = ended.find_last_of("\r\n");
        cut = end == std::string_view::npos ? ended : ended.substr(end + 1);
        ended = end == std::string_view::npos ? std::string_view() : ended.substr(0, end + 1);
    }
    const TReplyLineRule rule = TReplyLineRule::Records(First, Last, "OK");
    std::vector<std::string> records;
    for (TReplyLine& line : rule.ReadAll(ended)) {
        if (line.Kind == TReplyLineKind::Terminator) {
            return records;
        }
        if (line.Answer) {
            records.push_back(std::move(line.Value));
        }
    }
    // A line broken off is a record that came only when all of it came, sound; a fragment ("00"
    // of record 0022) is none, and its record did not come.
    if (!cut.empty()) {
        TReplyLine line = rule.Read(cut);
        if (line.Answer && SoundLine(line.Value, First, Last)) {
            records.push_back(std::move(line.Value));
        }
    }
    return records;
}

std::vector<int> THistoryCache::LineOffsets(int First, int Count,
                                            const std::vector<std::string>& Lines) {
    constexpr int ring = THistoryRecord::RingSize;
    std::vector<int> offsets;
    offsets.reserve(Lines.size());
    int next = 0; // the offset from First of the record a damaged index stands for
    for (const std::string& line : Lines) {
        int index = 0;
        int offset = -1;
        if (THistoryRecord::IndexOfLine(line, index))
            offset = ((index - First) % ring + ring) % ring;
        if (offset < next || offset >= Count)
            offset = next; // an index damaged on the way (or out of order)
        if (offset >= Count) {
            offsets.push_back(-1);
            continue;
        }
        offsets.push_back(offset);
        next = offset + 1;
    }
    return offsets;
}

std::vector<int> THistoryCache::DamagedRecords(int First, int Count,
                                               const std::vector<std::string>& Lines) {
    constexpr int ring = THistoryRecord::RingSize;
    const std::vector<int> offsets = LineOffsets(First, Count, Lines);
    std::vector<int> damaged;
    for (size_t i = 0; i < Lines.size(); ++i) {
        if (offsets[i] < 0)
            continue;
        const int slot = (First + offsets[i]) % ring;
        int index = 0;
        std::string_view record;
        const bool parsed = THistoryRecord::ParseLine(Lines[i], index, record);
        // A slot the unit has not written is sent so, and is no damage.
        if (parsed && record.find_first_not_of('F') == std::string_view::npos)
            continue;
        if (!parsed || index != slot || !THistoryRecord::CheckChecksum(index, record))
            damaged.push_back(slot);
    }
    return damaged;
}

std::vector<std::pair<int, int>> THistoryCache::MissingRuns(int First, int Count,
                                                            const std::vector<std::string>& Lines) {
    constexpr int ring = THistoryRecord::RingSize;
    std::vector<bool> held(Count > 0 ? static_cast<size_t>(Count) : 0, false);
    for (const int offset : LineOffsets(First, Count, Lines))
        if (offset >= 0)
            held[static_cast<size_t>(offset)] = true;
    std::vector<std::pair<int, int>> runs;
    for (int offset = 0; offset < Count; ++offset) {
        if (held[static_cast<size_t>(offset)])
            continue;
        int end = offset;
        while (end + 1 < Count && !held[static_cast<size_t>(end + 1)])
            ++end;
        runs.emplace_back((First + offset) % ring, (First + end) % ring);
        offset = end;
    }
    return runs;
}
