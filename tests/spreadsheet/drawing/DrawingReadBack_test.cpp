// Drawings read back what they write; broken drawing records raise the reader's errors.

#include "spreadsheet/drawing/EscherDrawing.h"

#include "platform/rtl/Streams.h"
#include "spreadsheet/drawing/ChartPart.h"
#include "spreadsheet/drawing/ControlParts.h"
#include "spreadsheet/drawing/TextObject.h"
#include "spreadsheet/drawing/TextObjectTooLong.h"
#include "tests/spreadsheet/drawing/DrawingTestSupport.h"
#include "tests/support/ErrorMessage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Fixture combining gtest's Test with TDrawingBook, so each test gets a fresh drawing group, names
// and fonts, and every drawing made through NewDrawing in one test shares that group and its
// text-id counter.
struct ReadBack : ::testing::Test, TDrawingBook {
    // Every shape the drawing makes by default, with some text.
    std::unique_ptr<TEscherDrawing> Full() {
        // Shapes are appended in this order, which the tests index by: 0 text box, 1 line, 2 note,
        // 3 auto shape, 4 picture, 5 list box, 6 combo box, 7 auto-filter combo, 8 button, 9 radio
        // button, 10 check box, 11 chart, 12 a second line.
        auto d = NewDrawing();
        static_cast<TShapeOutsideMsoBaseText&>(*d->NewTextShape()->Object).Text = u"Text box";
        d->NewLineShape();
        auto& note = static_cast<TShapeOutsideMsoNote&>(*d->NewNoteShape()->Object);
        note.Text = u"A note";
        note.Author = u"Me";
        d->NewAutoShape();
        d->NewPictureShape();
        d->NewListBoxShape();
        d->NewComboBoxShape();
        d->NewAutoFilterComboShape();
        d->NewButtonShape();
        d->NewRadioButtonShape();
        d->NewCheckBoxShape();
        d->NewChartShape();
        // The second line comes after the chart so reading has to carry on past the chart's
        // records to reach it.
        d->NewLineShape();
        return d;
    }
    // The records without the NOTE records, which the sheet reader reads.
    static std::vector<uint8_t> WithoutNotes(const std::vector<uint8_t>& bytes) {
        // Each kept record is rebuilt with a 4-byte little-endian header: id, then the length the
        // header carried (not the body size), then the body, so two streams compare record by
        // record apart from their NOTE records.
        std::vector<uint8_t> out;
        for (const TRecordInfo& r : SheetRecords(bytes)) {
            if (r.Id == recNOTE)
                continue;
            out.insert(out.end(),
                       {static_cast<uint8_t>(r.Id), static_cast<uint8_t>(r.Id >> 8),
                        static_cast<uint8_t>(r.Length), static_cast<uint8_t>(r.Length >> 8)});
            out.insert(out.end(), r.Body.begin(), r.Body.end());
        }
        return out;
    }
};

TEST_F(ReadBack, EveryDefaultShapeReadsBackAsWritten) {
    auto drawing = Full();
    const std::vector<uint8_t> bytes = Written(*drawing);
    auto back = NewDrawing();
    std::vector<uint16_t> added;
    // The callback logs each shape type as the reader adds it, which checks the order too: 202,
    // 20, 202, 183, 75, seven times 201, then 20, one per shape Full made.
    back->OnShapeAdded = [&](TEscherDrawing&, TShape& s) { added.push_back(s.ShapeType); };
    ReadInto(*back, bytes);
    EXPECT_EQ(added, (std::vector<uint16_t>{202, 20, 202, 183, 75, 201, 201, 201, 201, 201, 201,
                                            201, 20}));
    // Full makes 13 shapes, and the root is not among those counted.
    ASSERT_EQ(back->ShapeCount(), 13);
    EXPECT_EQ(back->DrawingId, drawing->DrawingId);
    EXPECT_EQ(back->HighestObjectId, drawing->HighestObjectId);
    EXPECT_EQ(static_cast<TShapeOutsideMsoBaseText&>(*back->Shapes(0)->Object).Text, u"Text box");
    EXPECT_TRUE(back->Shapes(2)->Object->IsNote());
    EXPECT_EQ(static_cast<TShapeOutsideMsoBaseText&>(*back->Shapes(2)->Object).Text, u"A note");
    // The line reads back with no object part, unlike the text box and the note.
    EXPECT_EQ(back->Shapes(1)->Object, nullptr);
    EXPECT_EQ(back->Shapes(4)->Opt.GetText(0x0105), u"[???]");
    // For every shape the id, the property table and the anchor values must equal the written
    // drawing's exactly.
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(back->Shapes(i)->ShapeId, drawing->Shapes(i)->ShapeId);
        EXPECT_EQ(back->Shapes(i)->Opt.WriteToBuffer(true),
                  drawing->Shapes(i)->Opt.WriteToBuffer(true));
        EXPECT_EQ(back->Shapes(i)->ClientAnchor()->Values,
                  drawing->Shapes(i)->ClientAnchor()->Values);
    }
    // Controls come back with their object parts.
    EXPECT_NE(dynamic_cast<TShapeControlListBox*>(back->Shapes(5)->Object.get()), nullptr);
    // Index 6 is the shape made by NewComboBoxShape; it comes back as a list box part with Combo
    // set.
    EXPECT_TRUE(static_cast<TShapeControlListBox&>(*back->Shapes(6)->Object).Combo);
    // The button and the check box come back with their default captions.
    EXPECT_EQ(static_cast<TShapeControlButton&>(*back->Shapes(8)->Object).Text, u"Button");
    EXPECT_NE(dynamic_cast<TShapeControlRadioButton*>(back->Shapes(9)->Object.get()), nullptr);
    EXPECT_EQ(static_cast<TShapeControlCheckBox&>(*back->Shapes(10)->Object).Text, u"CheckBox");
    // The chart comes back with its records, and the shape after it reads on.
    const auto* chart = dynamic_cast<TShapeOutsideMsoChart*>(back->Shapes(11)->Object.get());
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->ObjectKind, okChart);
    EXPECT_EQ(
        WrittenChart(*chart->Root),
        WrittenChart(*static_cast<TShapeOutsideMsoChart&>(*drawing->Shapes(11)->Object).Root));
    EXPECT_EQ(back->Shapes(11)->ObjectType(), 5);
    // Rewriting what was read gives the original stream byte for byte once NOTE records are
    // dropped from both sides.
    EXPECT_EQ(WithoutNotes(Written(*back)), WithoutNotes(bytes));
}

TEST_F(ReadBack, TextsOfAnyLength) {
    // Lengths around the 8222-byte record capacity: 8222 characters fill exactly two records, 8223
    // need a third; 0 and 32767 are the smallest and largest tried.
    for (int length : {0, 1, 8222, 8223, 12334, 16445, 28780, 32767}) {
        auto drawing = NewDrawing();
        auto& text = static_cast<TShapeOutsideMsoBaseText&>(*drawing->NewTextShape()->Object);
        for (int i = 0; i < length; ++i)
            text.Text += static_cast<char16_t>(u'a' + i % 26 + (i % 7 == 0 ? 0x400 : 0));
        const std::vector<uint8_t> bytes = Written(*drawing);
        // Each text record holds the flag byte and at most 8222 text bytes.
        int textRecords = 0;
        for (const TRecordInfo& r : SheetRecords(bytes))
            textRecords += r.Id == 0x003C && r.Length > 0 && r.Body[0] == 1;
        // Ceiling of 2 × length / 8222: 8222 characters are 16444 bytes, (16444 + 8221) / 8222 =
        // 2; 8223 are 16446 bytes, giving 3; length 0 gives 0.
        EXPECT_EQ(textRecords, (2 * length + 8221) / 8222) << length;
        auto back = NewDrawing();
        ReadInto(*back, bytes);
        ASSERT_EQ(back->ShapeCount(), 1);
        EXPECT_EQ(static_cast<TShapeOutsideMsoBaseText&>(*back->Shapes(0)->Object).Text, text.Text)
            << length;
        // Writing what was read gives the same bytes, the split into records included.
        EXPECT_EQ(Written(*back), bytes) << length;
    }
}

// Formatting runs at the first `count` characters, fonts 0 and 5 in turn.
std::vector<TTXORun> AlternatingRuns(size_t count) {
    // Run i starts at character i, so callers give the text at least `count` characters and each
    // run starts inside it; fonts go 0, 5, 0, 5 and so on.
    std::vector<TTXORun> runs;
    for (size_t i = 0; i < count; ++i)
        runs.push_back({static_cast<uint16_t>(i), static_cast<uint16_t>(i % 2 ? 5 : 0)});
    return runs;
}

TEST_F(ReadBack, TextObjectsPastTheirCountsAreRefusedBeforeTheFirstByte) {
    // A text object counts its text and a note's author in 16-bit characters, and its runs go
    // in one continuation record (1,028 runs of 8 bytes; other readers take no more): the
    // longest read back whole; a longer one is refused before the drawing writes anything, so
    // the stream ends where it ended before.
    struct Case {
        // Lengths in 16-bit characters of the note's text and author, and the number of formatting
        // runs; `part` and `limit` are only checked for refused cases.
        size_t text, author, runs;
        bool refused;
        ETextObjectTooLong::TPart part;
        size_t limit;
    } cases[] = {
        {65535, 3, 2, false, ETextObjectTooLong::tpText, 0},
        {65536, 3, 2, true, ETextObjectTooLong::tpText, 65535},
        {70000, 3, 2, true, ETextObjectTooLong::tpText, 65535},
        {5, 65535, 2, false, ETextObjectTooLong::tpAuthor, 0},
        {5, 65536, 2, true, ETextObjectTooLong::tpAuthor, 65535},
        {1028, 3, 1028, false, ETextObjectTooLong::tpRuns, 0},
        {1029, 3, 1029, true, ETextObjectTooLong::tpRuns, 1028},
        {2002, 3, 2002, true, ETextObjectTooLong::tpRuns, 1028},
        {9002, 3, 9002, true, ETextObjectTooLong::tpRuns, 1028},
    };
    // Each limit is tried at the largest accepted value and past it: 65535 against 65536
    // characters, 1028 against 1029 runs (1028 × 8 = 8224 bytes).
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.text << " characters, author " << c.author << ", " << c.runs << " runs");
        // A text box in front of the note and one behind it.
        auto drawing = NewDrawing();
        static_cast<TShapeOutsideMsoBaseText&>(*drawing->NewTextShape()->Object).Text = u"Front";
        auto& note = static_cast<TShapeOutsideMsoNote&>(*drawing->NewNoteShape()->Object);
        note.Text = std::u16string(c.text, u'ж');
        note.Author = std::u16string(c.author, u'a');
        note.Runs = AlternatingRuns(c.runs);
        static_cast<TShapeOutsideMsoBaseText&>(*drawing->NewTextShape()->Object).Text = u"Behind";
        // Accepted cases must read back the note whole and then the text box behind it, so the
        // reader has to stop exactly at the end of the note's records.
        if (!c.refused) {
            auto back = NewDrawing();
            ReadInto(*back, Written(*drawing));
            ASSERT_EQ(back->ShapeCount(), 3);
            const auto& read = static_cast<TShapeOutsideMsoBaseText&>(*back->Shapes(1)->Object);
            EXPECT_EQ(read.Text, note.Text);
            EXPECT_EQ(read.Runs.size(), c.runs);
            EXPECT_EQ(static_cast<TShapeOutsideMsoBaseText&>(*back->Shapes(2)->Object).Text,
                      u"Behind");
            continue;
        }
        TMemoryStream memory;
        TBIFFStream stream(&memory);
        // A 14-byte record with id 0x0200 goes in first: 4-byte header plus 14 bytes is the 18
        // bytes the stream must still hold after the refusal.
        stream.WriteRecord(0x0200, std::vector<uint8_t>(14, 7).data(), 14);
        try {
            drawing->SaveToStream(stream);
            // Reaching this line means SaveToStream returned without throwing, which fails the
            // case.
            ADD_FAILURE() << "written";
        } catch (const ETextObjectTooLong& e) {
            EXPECT_EQ(e.Part(), c.part);
            // The length reported is the oversized part's own count; e.g. {9002, 3, 9002} has its
            // text under 65535 characters, so the runs are reported, 9002 against the limit 1028.
            EXPECT_EQ(e.Length(), c.part == ETextObjectTooLong::tpText     ? c.text
                                  : c.part == ETextObjectTooLong::tpAuthor ? c.author
                                                                           : c.runs);
            EXPECT_EQ(e.Limit(), c.limit);
        }
        // Still 18 bytes means not even the drawing's first record was written, so the stream ends
        // on the last whole record it had.
        EXPECT_EQ(memory.Size(), 18) << "the stream holds only the record written before";
    }
}

TEST_F(ReadBack, FormattingRunsOverSeveralRecordsReadWholeWithTheShapeBehind) {
    // Another writer may spread the runs over several continuation records (8,224 bytes, 1,028
    // runs, to each but the last); they read whole, and the text box behind reads on.
    for (size_t count : {1028u, 1029u, 2002u, 8191u}) {
        SCOPED_TRACE(count);
        auto drawing = NewDrawing();
        auto& first = static_cast<TShapeOutsideMsoBaseText&>(*drawing->NewTextShape()->Object);
        // The text has `count` characters, so every run starts inside it.
        first.Text = std::u16string(count, u'x');
        static_cast<TShapeOutsideMsoBaseText&>(*drawing->NewTextShape()->Object).Text = u"Behind";
        // The first box's two runs replaced by `count` runs, fonts 0 and 5 in turn.
        std::vector<uint8_t> runs;
        // Each run is 8 bytes: first character as a little-endian word, the font's low byte (0 or
        // 5 fit in it), then five zero bytes.
        for (const TTXORun& r : AlternatingRuns(count))
            runs.insert(runs.end(),
                        {static_cast<uint8_t>(r.FirstChar), static_cast<uint8_t>(r.FirstChar >> 8),
                         static_cast<uint8_t>(r.Font), 0, 0, 0, 0, 0});
        std::vector<std::pair<uint16_t, std::vector<uint8_t>>> list;
        bool replaced = false;
        // Records are copied one by one; only the first TXO, the first text box's, is patched and
        // followed by the new run records.
        const std::vector<TRecordInfo> records = SheetRecords(Written(*drawing));
        for (size_t r = 0; r < records.size(); ++r) {
            list.emplace_back(records[r].Id, records[r].Body);
            if (records[r].Id != recTXO || replaced)
                continue;
            // TXO body bytes 12 and 13 take 8 × count as a little-endian word, the run bytes that
            // now follow; 1029 runs give 8232 = 0x2028, and 8191 runs give 65528, which still fits
            // 16 bits.
            list.back().second[12] = static_cast<uint8_t>(8 * count);
            list.back().second[13] = static_cast<uint8_t>(8 * count >> 8);
            // Text records copied unchanged after the TXO, reckoned at two bytes per character:
            // for 8191 characters (16382 + 8221) / 8222 = 2.
            const size_t textRecords = (2 * count + 8221) / 8222;
            for (size_t k = 1; k <= textRecords; ++k)
                list.emplace_back(records[r + k].Id, records[r + k].Body);
            // Slices of at most 8224 bytes, 1028 runs each: 2002 runs are 16016 bytes and go in as
            // 8224 and 7792.
            for (size_t at = 0; at < runs.size(); at += 8224)
                list.emplace_back(0x003C, std::vector<uint8_t>(
                                              runs.begin() + static_cast<std::ptrdiff_t>(at),
                                              runs.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                                 runs.size(), at + 8224))));
            // With the loop's ++r this moves past the text records and the one original run
            // record, which the new run records replace.
            r += textRecords + 1; // past the text and the two runs written
            replaced = true;
        }
        auto back = NewDrawing();
        ReadInto(*back, RecordBytes(list));
        ASSERT_EQ(back->ShapeCount(), 2);
        const auto& read = static_cast<TShapeOutsideMsoBaseText&>(*back->Shapes(0)->Object);
        // Every run must come back and the last keeps its start and font: for 1029 runs, run 1028
        // starts at 1028 with font 0, since 1028 is even.
        ASSERT_EQ(read.Runs.size(), count);
        EXPECT_EQ(read.Runs[count - 1].FirstChar, count - 1);
        EXPECT_EQ(read.Runs[count - 1].Font, (count - 1) % 2 ? 5 : 0);
        EXPECT_EQ(static_cast<TShapeOutsideMsoBaseText&>(*back->Shapes(1)->Object).Text, u"Behind");
        // Written again, the most runs a record holds go back in one record; more are refused.
        if (count <= 1028) {
            std::vector<int> runRecords;
            const std::vector<TRecordInfo> again = SheetRecords(Written(*back));
            for (size_t r = 0; r < again.size(); ++r)
                if (again[r].Id == recTXO) {
                    // Run records start two after the TXO, past its single text record (1028
                    // characters fit in one), and collecting stops at the first record that is not
                    // 0x003C.
                    for (size_t k = r + 2; k < again.size() && again[k].Id == 0x003C; ++k)
                        runRecords.push_back(again[k].Length);
                    break;
                }
            EXPECT_EQ(runRecords, std::vector<int>{8224}) << "after the one text record";
        } else {
            EXPECT_THROW(Written(*back), ETextObjectTooLong);
        }
    }
}

// 16-bit words as bytes.
std::vector<uint8_t> Bytes16(std::initializer_list<uint16_t> words) {
    // Low byte first: Bytes16({0x0015, 0x0100}) gives the bytes 15 00 00 01.
    std::vector<uint8_t> out;
    for (uint16_t w : words)
        out.insert(out.end(), {static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 8)});
    return out;
}

TEST_F(ReadBack, BrokenRecordsRaiseTheirErrors) {
    auto drawing = Full();
    const std::vector<uint8_t> good = Written(*drawing);
    // Parsed once; every case below rebuilds its stream from these records.
    const std::vector<TRecordInfo> records = SheetRecords(good);
    // Changes to the good records, each with the error it brings.
    struct TCase {
        std::function<void(std::vector<uint8_t>& first)> Change;
        const char* Message;
    } cases[] = {
        {[](std::vector<uint8_t>& b) { b[2] = 0x03; }, "Expected record missing: DGCONTAINER"},
        {[](std::vector<uint8_t>& b) { b[10] = 0x09; },
         "Error on reading shape #0\rExpected record missing: DG"},
        {[](std::vector<uint8_t>& b) { b[26] = 0x04; },
         "Error on reading shape #0\rExpected record missing: SPGRCONTAINER"},
        {[](std::vector<uint8_t>& b) { b[34] = 0x03; },
         "Error on reading shape #0\rExpected record missing: SPCONTAINER"},
        {[](std::vector<uint8_t>& b) { b[42] = 0x0A; },
         "Error on reading shape #0\rExpected record missing: SPGR"},
        {[](std::vector<uint8_t>& b) { b[66] = 0x0B; },
         "Error on reading shape #0\rExpected record missing: SP"},
        {[](std::vector<uint8_t>& b) { b[76] = 0; }, "Error on reading shape #0\rSP is not root"},
        {[](std::vector<uint8_t>& b) { b[82] = 0x05; },
         "Error on reading shape #1\rExpected record missing: SPCONTAINER"},
    };
    // Offsets follow the 8-byte drawing header (version/instance word, type word, 32-bit length):
    // a type's low byte is at 2 for DGCONTAINER, 10 for DG, 26 for SPGRCONTAINER, 34 for the
    // root's SPCONTAINER, 42 for SPGR, 66 for SP and 82 for the next shape's SPCONTAINER; 76 is
    // the start of the SP's flags, zeroed so the root is no longer marked as root. Shape #0 is the
    // root, #1 the text box.
    for (const TCase& c : cases) {
        std::vector<uint8_t> first = records[0].Body;
        c.Change(first);
        // The changed first record gets a header built from its body size, then everything after
        // the good first record follows: past its 4-byte header and records[0].Length bytes.
        std::vector<uint8_t> bytes = RecordBytes({{0x00EC, first}});
        bytes.insert(bytes.end(), good.begin() + 4 + static_cast<std::ptrdiff_t>(records[0].Length),
                     good.end());
        auto back = NewDrawing();
        EXPECT_EQ(ErrorMessage([&] { ReadInto(*back, bytes); }), c.Message);
    }
    // The OBJ record after the first shape, and what may stand in it.
    const auto withObj = [&](std::vector<uint8_t> obj) {
        std::vector<std::pair<uint16_t, std::vector<uint8_t>>> list;
        for (const TRecordInfo& r : records)
            list.emplace_back(r.Id, r.Id == 0x005D && list.size() == 1 ? obj : r.Body);
        return RecordBytes(list);
    };
    auto back = NewDrawing();
    EXPECT_EQ(ErrorMessage([&] {
                  // A subrecord with id 3 and length 0, an id the reader does not know.
                  ReadInto(*back, withObj(Bytes16({0x0003, 0})));
              }),
              "Error on reading shape #1\rUnknown OBJ record 03");
    EXPECT_EQ(ErrorMessage([&] {
                  // Subrecord 0x0015 claims 0x0100 = 256 bytes of data but nothing follows it.
                  ReadInto(*back, withObj(Bytes16({0x0015, 0x0100})));
              }),
              "Error on reading shape #1\rError while reading Shape. Length <> 0");
    // An empty OBJ body has no common data subrecord at all.
    EXPECT_EQ(ErrorMessage([&] { ReadInto(*back, withObj({})); }),
              "Error on reading shape #1\rOBJ record without common data");
    // A record other than OBJ after the client data.
    std::vector<std::pair<uint16_t, std::vector<uint8_t>>> list;
    for (const TRecordInfo& r : records)
        list.emplace_back(r.Id == 0x005D && list.size() == 1 ? 0x0006 : r.Id, r.Body);
    EXPECT_EQ(ErrorMessage([&] { ReadInto(*back, RecordBytes(list)); }),
              "Error on reading shape #1\rExpected record missing: OBJ");
    // A text object without its TXO record.
    list.clear();
    for (const TRecordInfo& r : records)
        list.emplace_back(r.Id == recTXO && list.size() == 3 ? 0x0006 : r.Id, r.Body);
    EXPECT_EQ(ErrorMessage([&] { ReadInto(*back, RecordBytes(list)); }),
              "Error on reading shape #1\rExcpected record missing: TXO");
    // Records that end early.
    const std::vector<uint8_t> cut(good.begin(), good.begin() + 150);
    EXPECT_NE(ErrorMessage([&] { ReadInto(*back, cut); }), "<no error>");
}

// Groups are read by nested calls: a drawing whose groups nest 32 levels deep (the root's
// included) is refused rather than followed down until the stack runs out.
TEST_F(ReadBack, GroupsNestAtMost32LevelsDeep) {
    // Builds a drawing whose line sits under `groups` nested groups, each the only child of the
    // next, with ids 3000, 3001 and so on, and returns what it writes.
    const auto nested = [&](int groups) {
        auto d = NewDrawing();
        d->NewLineShape();
        // The line is taken out of the root to become the innermost shape.
        std::unique_ptr<TShape> inner = std::move(d->Root->Children.back());
        d->Root->Children.pop_back();
        for (int i = 0; i < groups; ++i) {
            auto g = std::make_unique<TShapeGroupClientAnchor>(d.get());
            g->ShapeId = static_cast<uint32_t>(3000 + i);
            g->Flags = spfGroup | spfHaveAnchor;
            inner->ObjRecords.CopyTo(g->ObjRecords);
            g->Children.push_back(std::move(inner));
            inner = std::move(g);
        }
        d->Root->Children.push_back(std::move(inner));
        return Written(*d);
    };
    auto back = NewDrawing();
    // 31 groups under the root is the deepest nesting accepted: 32 levels counting the root.
    ReadInto(*back, nested(31));
    const TShape* shape = back->Shapes(0);
    // Walks down one child per level; after 31 groups the line must be reached.
    for (int level = 0; level < 31; ++level) {
        ASSERT_TRUE(shape->IsGroup()) << level;
        const auto& group = static_cast<const TShapeGroup&>(*shape);
        ASSERT_EQ(group.Children.size(), 1u);
        shape = group.Children[0].get();
    }
    EXPECT_FALSE(shape->IsGroup());
    // 32 and 200 groups fail naming the same shape, so reading stops at a fixed depth whatever
    // lies below it.
    for (int groups : {32, 200}) {
        auto refused = NewDrawing();
        EXPECT_EQ(ErrorMessage([&] { ReadInto(*refused, nested(groups)); }),
                  "Error on reading shape #32\rDrawing groups nest too deep");
    }
}

TEST_F(ReadBack, PictureDataBetweenShapesIsSkipped) {
    auto drawing = NewDrawing();
    drawing->NewLineShape();
    drawing->NewAutoShape();
    const std::vector<uint8_t> bytes = Written(*drawing);
    std::vector<std::pair<uint16_t, std::vector<uint8_t>>> list;
    for (const TRecordInfo& r : SheetRecords(bytes)) {
        // Before every drawing record but the first, an IMDATA record of 20 bytes and a 0x003C
        // record of 5 bytes are inserted.
        if (r.Id == 0x00EC && !list.empty()) {
            list.emplace_back(recIMDATA, std::vector<uint8_t>(20, 7));
            list.emplace_back(0x003C, std::vector<uint8_t>(5, 7));
        }
        list.emplace_back(r.Id, r.Body);
    }
    auto back = NewDrawing();
    ReadInto(*back, RecordBytes(list));
    EXPECT_EQ(back->ShapeCount(), 2);
    // Writing back gives the original stream, so the inserted records are skipped and not kept.
    EXPECT_EQ(Written(*back), bytes);
}

// A drawn shape with a text but no text id (other writers leave it out) reads back with its
// text, a text box with an empty text reads back its two runs, and the shape behind them reads.
TEST_F(ReadBack, TextsWithoutTextIdOrCharactersReadBackWithTheShapeBehind) {
    auto drawing = NewDrawing();
    TShapeClientAnchor* drawn = drawing->NewAutoShape();
    // A text part of kind okDrawnText is attached by hand, so the auto shape has text while its
    // property table still holds text id 0, as the ASSERT checks.
    auto part = std::make_unique<TShapeOutsideMsoBaseText>(okDrawnText);
    part->SetDefaultFormat();
    part->Text = u"Drawn";
    drawn->Object = std::move(part);
    ASSERT_EQ(drawn->Opt.TextId(), 0u);
    // A default text box whose text stays empty.
    drawing->NewTextShape();
    drawing->NewLineShape();
    const std::vector<uint8_t> bytes = Written(*drawing);
    auto back = NewDrawing();
    ReadInto(*back, bytes);
    ASSERT_EQ(back->ShapeCount(), 3);
    const auto* text = dynamic_cast<TShapeOutsideMsoBaseText*>(back->Shapes(0)->Object.get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text, u"Drawn");
    const auto* empty = dynamic_cast<TShapeOutsideMsoBaseText*>(back->Shapes(1)->Object.get());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Text, u"");
    EXPECT_EQ(empty->Runs.size(), 2u);
    // Reading went on past both texts to the line, type 20.
    EXPECT_EQ(back->Shapes(2)->ShapeType, 20);
    EXPECT_EQ(Written(*back), bytes);
}

TEST_F(ReadBack, ScrollBarWritesWhatItRead) {
    auto drawing = NewDrawing();
    drawing->NewListBoxShape();
    const std::vector<TRecordInfo> records = SheetRecords(Written(*drawing));
    // The list box's OBJ record replaced by a scroll bar's without its scroll bar subrecord:
    // common data (type 17, id 1, options 0x6011) and the end.
    const std::vector<uint8_t> obj =
        Bytes16({0x0015, 0x0012, 17, 1, 0x6011, 0, 0, 0, 0, 0, 0, 0, 0});
    std::vector<std::pair<uint16_t, std::vector<uint8_t>>> list;
    for (const TRecordInfo& r : records)
        list.emplace_back(r.Id, r.Id == 0x005D ? obj : r.Body);
    auto back = NewDrawing();
    ReadInto(*back, RecordBytes(list));
    ASSERT_EQ(back->ShapeCount(), 1);
    // The part read back is a scroll bar, following the OBJ's type 17 rather than the list box
    // that was written.
    EXPECT_EQ(back->Shapes(0)->Object->ObjectKind, okScrollBar);
    // Written back without a scroll bar subrecord, and read again the same.
    const std::vector<uint8_t> first = Written(*back);
    for (const TRecordInfo& r : SheetRecords(first)) {
        if (r.Id == 0x005D) {
            // The rewritten OBJ equals the one read, with no scroll bar subrecord added.
            EXPECT_EQ(r.Body, obj);
        }
    }
    auto again = NewDrawing();
    ReadInto(*again, first);
    // A second read and write changes nothing.
    EXPECT_EQ(Written(*again), first);
}

TEST_F(ReadBack, RecordsInTheRootsContainerAreWrittenBack) {
    // An atom (type 0xF122, 6 bytes) and an empty container inside the root's SPCONTAINER,
    // after its SP: the lengths of the drawing record, DGCONTAINER, SPGRCONTAINER and the
    // root's SPCONTAINER grow by the 22 bytes.
    const std::vector<uint8_t> extra = {0x03, 0x00, 0x22, 0xF1, 6,    0,    0,    0, 1, 2, 3,
                                        4,    5,    6,    0x0F, 0x00, 0x05, 0xF0, 0, 0, 0, 0};
    const auto grow = [](std::vector<uint8_t>& b, size_t at, uint32_t by) {
        uint32_t v =
            b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
        v += by;
        for (int i = 0; i < 4; ++i)
            b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    };
    for (bool withShape : {false, true}) {
        SCOPED_TRACE(withShape ? "a line" : "no shapes");
        auto drawing = NewDrawing();
        drawing->EnsureRoot();
        if (withShape)
            drawing->NewLineShape();
        std::vector<TRecordInfo> records = SheetRecords(Written(*drawing));
        std::vector<uint8_t>& first = records[0].Body;
        // Offset 80 is just after the root's SP, whose body runs from 72 to 80: inside the root's
        // SPCONTAINER and before any child shape.
        first.insert(first.begin() + 80, extra.begin(), extra.end());
        // The 32-bit lengths of DGCONTAINER (4), SPGRCONTAINER (28) and the root's SPCONTAINER
        // (36) grow by 22; the drawing record's own length is rebuilt from the body size by
        // RecordBytes.
        for (size_t at : {size_t(4), size_t(28), size_t(36)})
            grow(first, at, static_cast<uint32_t>(extra.size()));
        std::vector<std::pair<uint16_t, std::vector<uint8_t>>> list;
        for (const TRecordInfo& r : records)
            list.emplace_back(r.Id, r.Body);
        const std::vector<uint8_t> bytes = RecordBytes(list);

        auto back = NewDrawing();
        ReadInto(*back, bytes);
        ASSERT_NE(back->Root->Other, nullptr);
        // Both inserted records are kept in the root's Other list, whether or not a shape follows
        // them.
        EXPECT_EQ(back->Root->Other->Count(), 2);
        EXPECT_EQ(back->ShapeCount(), withShape ? 1 : 0);
        EXPECT_EQ(Written(*back), bytes);
    }
}

} // namespace
