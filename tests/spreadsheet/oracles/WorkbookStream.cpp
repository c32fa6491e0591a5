/*
 * Builds a one-sheet workbook stream in memory and saves it to a file. WriteGlobals writes the
 * global records: fonts from `formats`, custom number formats, the format bodies, a sheet entry,
 * whatever the caller's `globals` adds, and EOF. WriteTestWorkbook then adds the sheet's records
 * around what `sheet` writes. The sheet entry has to hold the byte offset of the sheet's BOF, so
 * the globals are written twice: once to measure their size, then again with that offset. Put is
 * the one step that turns a TBytes body into a record.
 */
#include "tests/spreadsheet/oracles/WorkbookStream.h"

#include "platform/rtl/Streams.h"
#include "spreadsheet/formats/NumberFormats.h"

void Put(TBIFFStream& out, uint16_t id, const TBytes& body) {
    out.WriteRecord(id, body.b.data(), static_cast<int>(body.b.size()));
}

namespace {

// Maps the font's style bits: bit 1 gives weight 700 instead of 400, bit 2 sets 0x02 and bit 4
// sets 0x08 in the option word. Underline is 0 for none, 1 for single and 2 for any other kind.
TBytes FontBody(const TXFont& f) {
    TBytes body;
    body.W(static_cast<uint16_t>(f.Size20()))
        .W(static_cast<uint16_t>(((f.Style() & 2) ? 0x02 : 0) | ((f.Style() & 4) ? 0x08 : 0)))
        .W(f.Color())
        .W((f.Style() & 1) ? 700 : 400)
        .W(f.SubSuperscript())
        .B(f.Underline() == xulNone     ? 0
           : f.Underline() == xulSingle ? 1
                                        : 2)
        .B(f.Family())
        .B(f.Charset())
        .B(0)
        .Text8(f.Name, false);
    return body;
}

void WriteGlobals(TBIFFStream& out, TCellFormats& formats, uint32_t sheetAt,
                  const std::function<void(TBIFFStream&)>& globals) {
    Put(out, 0x0809, TBytes().W(0x0600).W(0x0005).W(0x1002).W(1997).L(0x80C9).L(0x0106));
    Put(out, 0x0042, TBytes().W(1200));
    Put(out, 0x003D, TBytes().W(100).W(100).W(10000).W(7000).W(0x38).W(0).W(0).W(1).W(600));
    TXFonts& fonts = formats.Fonts();
    for (int i = 0; i < fonts.Count(); ++i)
        if (i != 4) // the record format has no font 4: the fifth record is font 5
            Put(out, 0x0031, FontBody(*fonts.Fonts(i)));
    TNumberFormats& numbers = formats.NumberFormats();
    // Only ids at or above kBuiltinNumberFormats get a record; formats below that are left out.
    for (int i = 0; i < numbers.Count(); ++i)
        if (numbers.Items(i)->Id >= kBuiltinNumberFormats)
            Put(out, 0x041E,
                TBytes()
                    .W(static_cast<uint16_t>(numbers.Items(i)->Id))
                    .Text8(numbers.Items(i)->Value, true));
    for (int i = 0; i < formats.Count(); ++i) {
        const TCellFormat::TData& d = formats.Formats(i)->Data();
        // Each format's stored body goes out unchanged, in list order.
        out.WriteRecord(0x00E0, d.data(), static_cast<int>(d.size()));
    }
    Put(out, 0x0293, TBytes().W(0x8000).B(0).B(0xFF));
    Put(out, 0x0085, TBytes().L(sheetAt).B(0).B(0).Text8(u"Sheet1", false));
    // The caller's records land after the sheet entry and before the globals' EOF.
    if (globals)
        globals(out);
    Put(out, 0x000A, TBytes());
}

} // namespace

void WriteTestWorkbook(const char* path, TCellFormats& formats, uint32_t rows,
                       const std::function<void(TBIFFStream&)>& sheet,
                       const std::function<void(TBIFFStream&)>& globals) {
    TMemoryStream stream;
    TBIFFStream g(&stream);
    WriteGlobals(g, formats, 0, globals);
    // This size is where the sheet's BOF will start. The second pass must produce exactly as many
    // bytes, so `globals` is called twice and has to write the same records both times.
    const uint32_t sheetAt = static_cast<uint32_t>(stream.Size());
    // The stream is emptied and rewound so the second pass replaces the first.
    stream.SetSize(0);
    stream.Seek(0, soBeginning);
    WriteGlobals(g, formats, sheetAt, globals); // now with the sheet's place
    // This second writer starts at the end of the globals, on the same memory stream.
    TBIFFStream s(&stream);
    Put(s, 0x0809, TBytes().W(0x0600).W(0x0010).W(0x18AF).W(1997).L(0x80C9).L(0x0106));
    // Gives rows 0 to `rows` and columns 0 to 1.
    Put(s, 0x0200, TBytes().L(0).L(rows).W(0).W(1).W(0));
    sheet(s);
    Put(s, 0x023E, TBytes().W(0x06B6).W(0).W(0).L(64).W(0).W(0).L(0));
    Put(s, 0x000A, TBytes());
    stream.SaveToFile(path);
}
