// What the outside checks of drawings compare with.
//
//   spreadsheet_drawing_dump write FILE       writes a workbook stream of one sheet with a
//                                             drawing of every default shape (a note on B2 by
//                                             the author "Tester"), and prints the drawing's
//                                             records as "id length" (hexadecimal id)
//   spreadsheet_drawing_dump roundtrip IN OUT reads the drawing whose records IN holds (from
//                                             its first drawing record on), writes it to OUT,
//                                             and prints the shapes read
//   spreadsheet_drawing_dump runs N FILE       writes a workbook stream of one sheet with a
//                                             text box and a note on B2 of N characters each
//                                             with a formatting run at each character (plain
//                                             and bold in turn, the last run ending the text),
//                                             then a text box "Second box" and a note on D4
//                                             "Second note"; prints the drawing's records
//                                             (N at most 1028: a text object's runs fit one
//                                             record)

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Streams.h"
#include "spreadsheet/core/XLSGlobals.h"
#include "spreadsheet/drawing/EscherDrawing.h"
#include "spreadsheet/drawing/TextObject.h"
#include "spreadsheet/formulas/InternalNames.h"
#include "tests/spreadsheet/oracles/WorkbookStream.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct TBook {
    TBook() {
        InitializeRecordFormatUnit();
        InitializeUtilitiesUnit();
        uint32_t next = 1;
        group.NewTextId = [next]() mutable { return next++; };
    }
    TEscherGroup group;
    TInternalNames names;
    TXFonts fonts;
    TCellFormats formats{fonts, true};
};

std::vector<uint8_t> Bytes(TMemoryStream& memory) {
    std::vector<uint8_t> bytes(static_cast<size_t>(memory.Size()));
    memory.SetPosition(0);
    if (!bytes.empty())
        memory.ReadBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    return bytes;
}

void PrintRecords(const std::vector<uint8_t>& b) {
    for (size_t at = 0; at + 4 <= b.size();) {
        const int length = b[at + 2] | b[at + 3] << 8;
        std::printf("%04x %d\n", b[at] | b[at + 1] << 8, length);
        at += 4 + static_cast<size_t>(length);
    }
}

int Write(const char* path) {
    TBook book;
    TEscherDrawing drawing(&book.group, &book.names, &book.fonts);
    static_cast<TShapeOutsideMsoBaseText&>(*drawing.NewTextShape()->Object).Text = u"Text box";
    drawing.NewLineShape();
    TShapeClientAnchor* noteShape = drawing.NewNoteShape();
    auto& note = static_cast<TShapeOutsideMsoNote&>(*noteShape->Object);
    note.Text = u"A note on B2";
    note.Author = u"Tester";
    note.CellCol = 1;
    note.CellRow = 1;
    noteShape->Anchor.SetArea(2, 0, 4, 4);
    drawing.NewAutoShape();
    drawing.NewPictureShape();
    drawing.NewListBoxShape();
    drawing.NewComboBoxShape();
    drawing.NewButtonShape();
    drawing.NewCheckBoxShape();
    drawing.NewRadioButtonShape();
    TMemoryStream memory;
    TBIFFStream records(&memory);
    drawing.SaveToStream(records);
    const std::vector<uint8_t> bytes = Bytes(memory);
    WriteTestWorkbook(path, book.formats, 2, [&](TBIFFStream& s) {
        // A number in B2, the note's cell.
        Put(s, 0x0203, TBytes().W(1).W(1).W(15).L(0).L(0x40000000));
        s.WriteRaw(bytes.data(), static_cast<int>(bytes.size()));
    });
    PrintRecords(bytes);
    return 0;
}

// The drawing-group record of a workbook whose one drawing is `d`: a container with the group
// record naming the drawing's cluster of shape ids.
void WriteDrawingGroup(TBIFFStream& s, const TEscherDrawing& d) {
    const uint32_t used = d.CurrentShapeId % 1024;
    Put(s, 0x00EB,
        TBytes()
            .W(0x000F)
            .W(0xF000)
            .L(8 + 16 + 8)
            .W(0x0000)
            .W(0xF006)
            .L(16 + 8)
            .L(d.CurrentShapeId)
            .L(2)
            .L(used)
            .L(1)
            .L(d.DrawingId)
            .L(used));
}

// `count` characters with a formatting run at each, plain and bold in turn.
void FormatEveryCharacter(TShapeOutsideMsoBaseText& text, int count, uint16_t boldFont) {
    text.Text.clear();
    text.Runs.clear();
    for (int i = 0; i < count; ++i) {
        text.Text += static_cast<char16_t>(u'a' + i % 26);
        text.Runs.push_back(
            {static_cast<uint16_t>(i), static_cast<uint16_t>(i % 2 ? boldFont : 0)});
    }
}

TShapeOutsideMsoNote& AddNote(TEscherDrawing& drawing, int col, int row) {
    TShapeClientAnchor* shape = drawing.NewNoteShape();
    shape->Anchor.SetArea(col + 1, row, col + 6, row + 10);
    auto& note = static_cast<TShapeOutsideMsoNote&>(*shape->Object);
    note.CellCol = col;
    note.CellRow = row;
    note.Author = u"Tester";
    return note;
}

int Runs(int count, const char* path) {
    TBook book;
    TXFont bold;
    bold.SetStyle(1 << xfsBold);
    const uint16_t boldFont = static_cast<uint16_t>(book.fonts.FindOrAddFont(bold)->Index);
    TEscherDrawing drawing(&book.group, &book.names, &book.fonts);
    // A text box and a note on B2 with the runs; a text box and a note on D4 behind them.
    TShapeClientAnchor* first = drawing.NewTextShape();
    first->Anchor.SetArea(8, 1, 20, 30);
    FormatEveryCharacter(static_cast<TShapeOutsideMsoBaseText&>(*first->Object), count, boldFont);
    FormatEveryCharacter(AddNote(drawing, 1, 1), count, boldFont);
    TShapeClientAnchor* box = drawing.NewTextShape();
    box->Anchor.SetArea(8, 32, 12, 36);
    static_cast<TShapeOutsideMsoBaseText&>(*box->Object).Text = u"Second box";
    AddNote(drawing, 3, 3).Text = u"Second note";
    TMemoryStream memory;
    TBIFFStream records(&memory);
    drawing.SaveToStream(records);
    const std::vector<uint8_t> bytes = Bytes(memory);
    WriteTestWorkbook(
        path, book.formats, 40,
        [&](TBIFFStream& s) {
            // Numbers in B2 and D4, the notes' cells.
            Put(s, 0x0203, TBytes().W(1).W(1).W(15).L(0).L(0x40000000));
            Put(s, 0x0203, TBytes().W(3).W(3).W(15).L(0).L(0x40000000));
            s.WriteRaw(bytes.data(), static_cast<int>(bytes.size()));
        },
        [&](TBIFFStream& s) { WriteDrawingGroup(s, drawing); });
    PrintRecords(bytes);
    return 0;
}

int RoundTrip(const char* in, const char* out) {
    TBook book;
    TEscherDrawing drawing(&book.group, &book.names, &book.fonts);
    TMemoryStream source;
    source.LoadFromFile(in);
    source.SetPosition(0);
    TBIFFStream stream(&source);
    TBIFFHeader header;
    stream.ReadHeader(header);
    drawing.LoadFromStream(stream, header.Length);
    TMemoryStream memory;
    TBIFFStream records(&memory);
    drawing.SaveToStream(records);
    memory.SaveToFile(out);
    for (int i = 0; i < drawing.ShapeCount(); ++i) {
        TShape& shape = *drawing.Shapes(i);
        std::printf("shape %u type %d object %d", shape.ShapeId, shape.ShapeType,
                    shape.ObjectType());
        if (shape.Object && shape.Object->IsText())
            std::printf(
                " text %s",
                Utf16ToUtf8(static_cast<TShapeOutsideMsoBaseText&>(*shape.Object).Text).c_str());
        std::printf("\n");
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "write") == 0)
        return Write(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "runs") == 0)
        return Runs(std::atoi(argv[2]), argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "roundtrip") == 0)
        return RoundTrip(argv[2], argv[3]);
    std::fprintf(stderr, "usage: %s write FILE | roundtrip IN OUT | runs N FILE\n", argv[0]);
    return 2;
}
