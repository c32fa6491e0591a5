/*
 * Test helpers that turn a drawing or a chart tree into the bytes it writes to an in-memory record
 * stream, split such bytes into sheet records, rebuild bytes from (id, body) pairs, and feed bytes
 * back to a drawing or chart reader. Writers go through WrittenBy, which runs the write against a
 * fresh memory stream and returns what it holds. Readers copy the bytes into a memory stream,
 * rewind it and read from its start. TDrawingBook holds the group, names and fonts that every
 * drawing it makes shares.
 */
#include "tests/spreadsheet/drawing/DrawingTestSupport.h"

#include "platform/rtl/Streams.h"
#include "spreadsheet/core/XLSGlobals.h"

#include <gtest/gtest.h>

std::vector<TRecordInfo> SheetRecords(const std::vector<uint8_t>& b) {
    std::vector<TRecordInfo> out;
    // A whole 4-byte header is needed, so a shorter tail is dropped; the body is cut at the end of
    // the bytes, so a truncated last record keeps its header Length with a shorter Body, and `at`
    // then passes the end and stops the loop.
    for (size_t at = 0; at + 4 <= b.size();) {
        const uint16_t id = static_cast<uint16_t>(b[at] | b[at + 1] << 8);
        const int length = b[at + 2] | b[at + 3] << 8;
        out.push_back({id, length,
                       std::vector<uint8_t>(b.begin() + static_cast<std::ptrdiff_t>(at + 4),
                                            b.begin() + static_cast<std::ptrdiff_t>(
                                                            std::min(b.size(), at + 4 + length)))});
        at += 4 + static_cast<size_t>(length);
    }
    return out;
}

std::vector<std::pair<uint16_t, int>> RecordList(const std::vector<uint8_t>& bytes) {
    std::vector<std::pair<uint16_t, int>> list;
    for (const TRecordInfo& r : SheetRecords(bytes))
        list.emplace_back(r.Id, r.Length);
    return list;
}

namespace {

std::vector<uint8_t> Contents(TMemoryStream& memory) {
    std::vector<uint8_t> bytes(static_cast<size_t>(memory.Size()));
    memory.SetPosition(0);
    // ReadBuffer is skipped for an empty stream, so data() of an empty vector is never passed to
    // it.
    if (!bytes.empty())
        memory.ReadBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    return bytes;
}

} // namespace

std::vector<uint8_t> WrittenBy(const std::function<void(TBIFFStream&)>& write) {
    TMemoryStream memory;
    TBIFFStream stream(&memory);
    write(stream);
    return Contents(memory);
}

std::vector<uint8_t> Written(const TEscherDrawing& drawing) {
    return WrittenBy([&drawing](TBIFFStream& stream) { drawing.SaveToStream(stream); });
}

std::vector<uint8_t>
RecordBytes(const std::vector<std::pair<uint16_t, std::vector<uint8_t>>>& records) {
    std::vector<uint8_t> out;
    for (const auto& [id, body] : records) {
        // The header's length is taken from the body size, so bodies changed by a test get
        // matching lengths.
        out.insert(out.end(),
                   {static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8),
                    static_cast<uint8_t>(body.size()), static_cast<uint8_t>(body.size() >> 8)});
        out.insert(out.end(), body.begin(), body.end());
    }
    return out;
}

std::vector<uint8_t> WrittenChart(const TChartRecord& root) {
    return WrittenBy([&root](TBIFFStream& stream) { WriteChartRecords(root, stream); });
}

void ReadChartInto(TChartRecord& root, const std::vector<uint8_t>& bytes) {
    TMemoryStream memory;
    memory.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    memory.SetPosition(0);
    TBIFFStream stream(&memory);
    ReadChartRecords(root, stream);
}

void ReadInto(TEscherDrawing& drawing, const std::vector<uint8_t>& bytes) {
    TMemoryStream memory;
    memory.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    // Rewound so reading starts at the first byte written.
    memory.SetPosition(0);
    TBIFFStream stream(&memory);
    TBIFFHeader header;
    // Only the first record's header is read here; its length tells LoadFromStream how long the
    // first drawing record is, and the drawing reads the records after it from the same stream.
    stream.ReadHeader(header);
    drawing.LoadFromStream(stream, header.Length);
}

TDrawingBook::TDrawingBook() {
    InitializeRecordFormatUnit();
    InitializeUtilitiesUnit();
    // One counter per book, starting at 100, hands out text ids to every drawing the book makes,
    // so no two of them get the same id.
    group.NewTextId = [this] { return nextTextId++; };
}

std::unique_ptr<TEscherDrawing> TDrawingBook::NewDrawing() {
    return std::make_unique<TEscherDrawing>(&group, &names, &fonts);
}
