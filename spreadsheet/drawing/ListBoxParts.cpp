// List and combo boxes: their list data, linked cell, source range and OBJ record.

#include "spreadsheet/drawing/ControlParts.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/Format.h"
#include "spreadsheet/core/CellRef.h"

#include <algorithm>

namespace {

// Little-endian 16-bit read, with no bounds check of its own.
uint16_t Word(const uint8_t* b, int at) {
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

// Throws when `size` bytes starting at `at` would pass `length`.
void Need(int at, int size, int length) {
    if (at + size > length)
        throw Exception("Error while reading Shape. Length <> 0");
}

void WriteWords(TBIFFStream& stream, std::initializer_list<uint16_t> words) {
    for (uint16_t w : words)
        WriteBodyWord(stream, w);
}

} // namespace

int TObjLBS::Size(bool asRead) const {
    if (asRead)
        return static_cast<int>(BodyAsRead.size());
    // 10 covers the first word plus four words, and a formula adds its length word, 4 reserved
    // bytes and a trailing byte. A 9-byte formula with a combo's 6-byte tail gives 10 + 16 + 6 =
    // 32.
    return 10 + (Formula.empty() ? 0 : static_cast<int>(Formula.size()) + 7) + TailSize();
}

int TObjLBS::Read(const uint8_t* bytes, int length) {
    Need(0, 2, length);
    int at = 2;
    Formula.clear();
    // A nonzero first word marks a formula block; the formula's own length comes from the next
    // word.
    if (Word(bytes, 0) != 0) {
        Need(at, 6, length);
        const int n = Word(bytes, at);
        // Two words are joined, low word first.
        Reserved = static_cast<uint32_t>(Word(bytes, at + 2) | Word(bytes, at + 4) << 16);
        at += 6;
        Need(at, n + 1, length);
        Formula.assign(bytes + at, bytes + at + n);
        Trailing = bytes[at + n];
        at += n + 1;
    }
    Need(at, 8, length);
    Entries = Word(bytes, at);
    Selected = Word(bytes, at + 2);
    Flags = Word(bytes, at + 4);
    EditId = Word(bytes, at + 6);
    at = ReadTail(bytes, at + 8, length);
    // The whole body is kept so that it can be written back unchanged.
    BodyAsRead.assign(bytes, bytes + length);
    return at;
}

void TObjLBS::Write(TBIFFStream& stream, bool asRead) const {
    if (asRead) {
        if (!BodyAsRead.empty())
            stream.WriteData(BodyAsRead.data(), static_cast<int>(BodyAsRead.size()));
        return;
    }
    // The first word is the size of the formula block that follows: 2 + 4 + n + 1.
    WriteBodyWord(stream, static_cast<uint16_t>(Formula.empty() ? 0 : Formula.size() + 7));
    if (!Formula.empty()) {
        WriteBodyWord(stream, static_cast<uint16_t>(Formula.size()));
        WriteBodyLong(stream, Reserved);
        stream.WriteData(Formula.data(), static_cast<int>(Formula.size()));
        WriteBodyByte(stream, Trailing);
    }
    WriteWords(stream, {Entries, Selected, Flags, EditId});
    WriteTail(stream);
}

int TObjLBSListBox::TailSize() const {
    // There is one selection byte per entry, and only when HasSelection is true.
    return HasSelection() ? Entries : 0;
}

int TObjLBSListBox::ReadTail(const uint8_t* bytes, int at, int length) {
    Selection.clear();
    if (!HasSelection())
        return at;
    Need(at, Entries, length);
    Selection.assign(bytes + at, bytes + at + Entries);
    return at + Entries;
}

void TObjLBSListBox::WriteTail(TBIFFStream& stream) const {
    if (!HasSelection())
        return;
    // The copy is padded or cut to Entries, so the bytes written match TailSize.
    TBytes selection = Selection;
    selection.resize(Entries);
    if (!selection.empty())
        stream.WriteData(selection.data(), static_cast<int>(selection.size()));
}

int TObjLBSComboBox::ReadTail(const uint8_t* bytes, int at, int length) {
    // A combo's tail is three words: drop flags, drop lines and minimum width.
    Need(at, 6, length);
    DropFlags = Word(bytes, at);
    DropLines = Word(bytes, at + 2);
    MinWidth = Word(bytes, at + 4);
    return at + 6;
}

void TObjLBSComboBox::WriteTail(TBIFFStream& stream) const {
    WriteWords(stream, {DropFlags, DropLines, MinWidth});
}

TShapeControlListBox::TShapeControlListBox(bool combo) : Combo(combo) {
    // A new box owns its data and writes it itself.
    OwnsObjectData = true;
    ObjectOptions = 0x2011;
    ObjectKind = combo ? okComboBox : okListBox;
    // The words are stored little-endian from byte 4 onward; the first 4 bytes of the 20-byte
    // block keep their initial value.
    const uint16_t scroll[] = {0, 0, 4, 1, 5, 0, 16, 1};
    for (int i = 0; i < 8; ++i) {
        ScrollBar[static_cast<size_t>(4 + 2 * i)] = static_cast<uint8_t>(scroll[i]);
        ScrollBar[static_cast<size_t>(5 + 2 * i)] = static_cast<uint8_t>(scroll[i] >> 8);
    }
    LinkedCell = {0x24, 1, 0, 1, 0, 0};
    if (combo) {
        auto list = std::make_unique<TObjLBSComboBox>();
        list->DropLines = 10;
        List = std::move(list);
    } else {
        List = std::make_unique<TObjLBSListBox>();
        List->Entries = 10;
        List->Selected = 1;
        List->Flags = 0x0008;
    }
}

std::unique_ptr<TShapeOutsideMso> TShapeControlListBox::AssignObject() const {
    throw Exception("TShapeControlListBox: Assign not implemented");
}

// Fills the box from the subrecords split by the loader. Returning true lets the loader hand these
// subrecords over and clear its raw copy.
bool TShapeControlListBox::TakeObjData(const TBaseRecordStorage& subrecords) {
    // Defaults from Combo until the common data names the type.
    int objectType = Combo ? 20 : 18;
    bool listData = false;
    // A box read links the cell its record names, and none when it names none.
    LinkedCell.clear();
    LinkedCellAsRead.clear();
    for (int i = 0; i < subrecords.Count(); ++i) {
        const TRawRecord* r = subrecords.Items(i);
        // Entries without a record, and the end record, are skipped.
        if (!r || r->Id() == ftEnd)
            continue;
        const TBytes body(r->Body(), r->Body() + r->Length());
        switch (r->Id()) {
        case ftMacro:
            Macro = body;
            break;
        case ftSbs:
            std::copy_n(body.begin(), std::min<size_t>(body.size(), 20), ScrollBar.begin());
            break;
        case ftSbsFmla:
            TakeLinkedCell(*r, LinkedCellAsRead, LinkedCell);
            break;
        case ftCmo:
            objectType = r->WordAt(0);
            ObjectId = r->WordAt(2);
            ObjectOptions = r->WordAt(4);
            // Bit 0x0100 of the options drops the linked cell.
            if (ObjectOptions & 0x0100)
                LinkedCell.clear();
            break;
        case ftLbsData:
            List->Read(body.data(), static_cast<int>(body.size()));
            listData = true;
            // Type 18 stops after the list data, as the loader does.
            if (objectType == 18)
                i = subrecords.Count();
            break;
        default:
            throw Exception(Format("Unknown record %.4X in OBJ LBS", {int(r->Id())}));
        }
    }
    // Without list data there is nothing to write back as read: the control writes its own.
    Changed = !listData;
    return true;
}

// Writes the common data, 12 zero bytes, the scroll bar block, an optional macro, the linked cell,
// then the list data.
void TShapeControlListBox::WriteObject(TBIFFStream& stream) const {
    BeginSheetRecord(stream, recOBJ);
    // The size of 18 counts the three words of type, id and options plus the 12 zero bytes written
    // next.
    WriteWords(stream,
               {ftCmo, 18, static_cast<uint16_t>(Combo ? 20 : 18), ObjectId, ObjectOptions});
    const uint8_t zero[12] = {};
    stream.WriteData(zero, 12);
    WriteWords(stream, {ftSbs, 20});
    stream.WriteData(ScrollBar.data(), 20);
    if (!Macro.empty()) {
        WriteWords(stream, {ftMacro, static_cast<uint16_t>(Macro.size())});
        stream.WriteData(Macro.data(), static_cast<int>(Macro.size()));
    }
    if (Changed && !LinkedCell.empty()) {
        // A 6-byte cell gives size 12 and a formula length of 5, followed by two zero words.
        WriteWords(stream, {ftSbsFmla, static_cast<uint16_t>(LinkedCell.size() + 6),
                            static_cast<uint16_t>(LinkedCell.size() - 1), 0, 0});
        stream.WriteData(LinkedCell.data(), static_cast<int>(LinkedCell.size()));
    } else if (!Changed && !LinkedCellAsRead.empty()) {
        // Unchanged cell data is written back exactly as read, with its own size.
        WriteWords(stream, {ftSbsFmla, static_cast<uint16_t>(LinkedCellAsRead.size())});
        stream.WriteData(LinkedCellAsRead.data(), static_cast<int>(LinkedCellAsRead.size()));
    }
    // The list data's length word is fixed, whatever its size; readers take the rest of the
    // record.
    WriteWords(stream, {ftLbsData, 0x1FDE});
    // The list is written as read only when nothing has changed.
    List->Write(stream, !Changed);
    if (Combo)
        stream.WriteData(zero, 4);
    EndSheetRecord(stream);
}

bool TShapeControlListBox::HasDestCell() const {
    // Needs at least 5 bytes and a cell token in the low 5 bits of the first byte.
    return LinkedCell.size() >= 5 && (LinkedCell[0] & 0x1F) == 0x04;
}

std::u16string TShapeControlListBox::DestCell() const {
    if (!HasDestCell())
        throw Exception("Unknown SBS formula.");
    // The row word sits at byte 1, and only the low byte of the word at byte 3 is used as the
    // column.
    return CellRefText(Word(LinkedCell.data(), 3) & 0xFF, Word(LinkedCell.data(), 1), true, true);
}

void TShapeControlListBox::SetDestCell(const std::u16string& text) {
    int col, row;
    bool absCol, absRow;
    if (!ParseCellRef(text, col, row, absCol, absRow))
        throw Exception("Invalid cell reference");
    if (LinkedCell.size() < 6 || (LinkedCell[0] & 0x1F) != 0x04)
        LinkedCell = {0x24, 0xFF, 0xFF, 0xFF, 0xFF, 0};
    // Setting the same cell again leaves Changed as it was.
    if (Word(LinkedCell.data(), 1) == row && Word(LinkedCell.data(), 3) == col)
        return;
    LinkedCell[1] = static_cast<uint8_t>(row);
    LinkedCell[2] = static_cast<uint8_t>(row >> 8);
    LinkedCell[3] = static_cast<uint8_t>(col);
    LinkedCell[4] = static_cast<uint8_t>(col >> 8);
    Changed = true;
}

// Where the four values of a source range start: after the token of a plain area, or after the
// token and the sheet reference of an area on a sheet (a file may hold either); 0 for any other
// formula.
int TShapeControlListBox::SourceAreaAt() const {
    // A plain area is 9 bytes and an area on a sheet is 11; any other formula gives 0.
    const TBytes& f = List->Formula;
    if (f.size() == 9 && (f[0] & 0x1F) == 0x05)
        return 1;
    if (f.size() == 11 && (f[0] & 0x1F) == 0x1B)
        return 3;
    return 0;
}

std::u16string TShapeControlListBox::SourceArea() const {
    const TBytes& f = List->Formula;
    if (f.empty())
        throw Exception("No source area assigned");
    const int at = SourceAreaAt();
    if (at == 0)
        throw Exception("Unknown LBS formula.");
    // The four words are row 1, row 2, column 1, column 2, and only the low byte of each column is
    // used.
    return AreaRefText(Word(f.data(), at + 4) & 0xFF, Word(f.data(), at),
                       Word(f.data(), at + 6) & 0xFF, Word(f.data(), at + 2), true, true, true,
                       true);
}

void TShapeControlListBox::SetSourceArea(const std::u16string& text) {
    int c1, r1, c2, r2;
    if (!ParseAreaRef(text, c1, r1, c2, r2))
        throw Exception("Invalid area reference");
    TBytes& f = List->Formula;
    // Always writes the plain-area form, so an area-on-sheet formula is replaced.
    if (f.size() != 9 || (f[0] & 0x1F) != 0x05)
        f = {0x25, 0, 0, 0, 0, 0, 0, 0, 0};
    // Rows come first, then columns, matching the order SourceArea reads.
    const uint16_t values[] = {static_cast<uint16_t>(r1), static_cast<uint16_t>(r2),
                               static_cast<uint16_t>(c1), static_cast<uint16_t>(c2)};
    for (int i = 0; i < 4; ++i) {
        f[static_cast<size_t>(1 + 2 * i)] = static_cast<uint8_t>(values[i]);
        f[static_cast<size_t>(2 + 2 * i)] = static_cast<uint8_t>(values[i] >> 8);
    }
    Changed = true;
}

void TShapeControlListBox::SetAutoFilter(bool value) {
    // The switch is one-way: false is accepted only while the box is not already an autofilter.
    if (!value) {
        if (autoFilter_)
            throw Exception("An autofilter combo box can not be changed to a normal.");
        return;
    }
    autoFilter_ = true;
    ObjectOptions = 0x2101;
    List->Flags = 0x0301;
    if (auto* combo = dynamic_cast<TObjLBSComboBox*>(List.get())) {
        combo->DropFlags = 10;
        combo->DropLines = 8;
    }
    // The cell link is dropped and Changed is set, so the control writes its own data.
    LinkedCell.clear();
    Changed = true;
}
