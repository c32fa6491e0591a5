#pragma once
// The records of the unit's history ring fetched during a connection, and the walk that reads a
// range of records through them.
//
// Paging back and forth through the history must not fetch a record twice: every sound record is
// kept, keyed by its index, until the history is erased or the connection ends. A range read
// walks the wanted indexes, serves the kept records and fetches each run of missing records with
// one request; a range that runs past the end of the ring continues at index 0.

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class THistoryCache {
public:
    // Fetches records First..Last (inclusive, never across the end of the ring) from the unit
    // into Lines, one ring line per record; false when the unit did not answer.
    using TRangeReader = std::function<bool(int First, int Last, std::vector<std::string>& Lines)>;

    // The kept line of a record ("IIII>record"), or false.
    bool Find(int Index, std::string& Line) const;
    bool Contains(int Index) const { return lines_.count(Index) != 0; }
    void Forget(int Index) { lines_.erase(Index); }
    void Clear() { lines_.clear(); }
    size_t Count() const { return lines_.size(); }

    // Keeps the lines of the reply to a request for First..Last that are sound: a ring line whose
    // index lies in that range and whose record passes its checksum. Anything else (a record
    // damaged by line noise, an index that was not asked for) is left out, so that the record is
    // fetched again.
    void Store(int First, int Last, const std::vector<std::string>& Lines);

    // Fills List with the lines of records First..First+Count-1 in ring order, wrapping past the
    // last index to 0. Kept records cost nothing; each run of missing ones is one ReadRange call.
    // A failed fetch stops the walk with false; what was read before it stays in List. False,
    // with nothing read, for a start outside the ring or a negative count.
    bool Read(int First, int Count, std::vector<std::string>& List, const TRangeReader& ReadRange);

    // The records of the range First..Last that a range reply holds before its "OK" line, in
    // reply order, each as its ring line ("IIII>record", trimmed, noise before the index left
    // out): every line whose index lies in the range (TReplyLineRule::Records), its record as it
    // came, damaged on the way or not. A line that names no index of the range is none (a late
    // reply to an earlier request, a record of another range, text), and so is a reply's last
    // line that did not end (the reply broke off inside it) unless it is a sound record whole.
    static std::vector<std::string> RangeRecords(const std::string& Reply, int First, int Last);
    // A ring line of the range First..Last whose record passes its checksum.
    static bool SoundLine(const std::string& Line, int First, int Last);

    // The records of First..First+Count-1 (in ring order, on from index 0 past the last) that
    // Lines, a read's lines in ring order, hold nothing of, as runs (first, last) in ring order.
    // A line whose index came damaged stands for the record after the line before it, since the
    // unit sends a range in order; so a read that lost no line misses nothing, while one cut
    // short misses the records after its last line.
    static std::vector<std::pair<int, int>> MissingRuns(int First, int Count,
                                                        const std::vector<std::string>& Lines);
    // The slots of First..First+Count-1 whose line in Lines (a read's lines in ring order, the
    // record a line stands for as MissingRuns takes it) came damaged on the line: its index or
    // its record not as the unit keeps them, or its checksum wrong. A slot not yet written (its
    // record all "F") is none. Such records are not cached: the next read asks them again.
    static std::vector<int> DamagedRecords(int First, int Count,
                                           const std::vector<std::string>& Lines);

private:
    // The offset from First of the record each line stands for, -1 for none.
    static std::vector<int> LineOffsets(int First, int Count,
                                        const std::vector<std::string>& Lines);
    bool ReadWithinRing(int First, int Count, std::vector<std::string>& List,
                        const TRangeReader& ReadRange);

    std::unordered_map<int, std::string> lines_;
};
