// Arbitrary bytes as history records and as the unit's reply to a range read: checking and
// decoding never fail hard, a reply gives only lines of the asked range (those whose index names
// one) or lines damaged on the way that name no keyword, and only sound ones are kept.

#include "device/HistoryCache.h"
#include "device/HistoryRecord.h"
#include "device/ReplyLine.h"
#include "device/util/Helpers.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The index a ring line names in its first four characters before ">", or -1.
int IndexOfLine(const std::string& line) {
    if (line.size() < 5 || line[4] != '>') {
        return -1;
    }
    int index = 0;
    for (size_t i = 0; i < 4; ++i) {
        const int digit = HexDigitValue(line[i]);
        if (digit < 0) {
            return -1;
        }
        index = index * 16 + digit;
    }
    return index;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int index = size >= 2 ? (data[0] << 8 | data[1]) % THistoryRecord::RingSize : 0;

    // The text as one record, in both layouts.
    THistoryFields fields;
    THistoryRecord::Decode(text, 503, 69, 2026, fields);
    THistoryRecord::Decode(text, 503, 90, 2026, fields);
    if (THistoryRecord::CheckChecksum(index, text) && !THistoryRecord::IsWellFormed(text)) {
        std::abort();
    }

    // The text as a range reply.
    const int first = index;
    const int last = std::min(THistoryRecord::WrapIndex, first + (size > 2 ? data[2] % 40 : 0));
    THistoryCache cache;
    const std::vector<std::string> lines = THistoryCache::RangeRecords(text, first, last);
    cache.Store(first, last, lines);
    for (const auto& line : lines) {
        const int at = IndexOfLine(line);
        if (at < 0) {
            // A line damaged on the way (its index or its ">" lost) answers the range unless
            // its name is a keyword's.
            if (TReplyLineRule::NamesKeyword(std::string_view(line).substr(0, line.find('>')))) {
                std::abort();
            }
            THistoryRecord::Decode(line, 503, 90, 2026, fields);
            continue;
        }
        if (at < first || at > last) {
            std::abort(); // a line that names an index names one of the range
        }
        const std::string_view record = std::string_view(line).substr(5);
        THistoryRecord::Decode(record, 503, 90, 2026, fields);
        int parsed = 0;
        std::string_view whole;
        if (THistoryRecord::ParseLine(line, parsed, whole) &&
            THistoryRecord::CheckChecksum(at, record) && !cache.Contains(at)) {
            std::abort(); // a sound line of the range must be kept
        }
    }
    for (int i = first; i <= last; ++i) {
        std::string line;
        int at = 0;
        std::string_view record;
        if (cache.Find(i, line) && (!THistoryRecord::ParseLine(line, at, record) || at != i ||
                                    !THistoryRecord::CheckChecksum(at, record))) {
            std::abort(); // an unsound line was kept
        }
    }

    // A walk over the range, the unit answering every request with the same reply.
    std::vector<std::string> list;
    cache.Read(first, last - first + 1, list, [&](int f, int l, std::vector<std::string>& got) {
        got = lines;
        cache.Store(f, l, got);
        return !lines.empty();
    });
    return 0;
}
