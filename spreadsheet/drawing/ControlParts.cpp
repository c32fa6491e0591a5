/*
 * Reads and writes the OBJ records of form controls, and builds and edits the macro formulas they
 * hold. When a drawing is read, each control's TakeObjData takes the subrecords over: the common
 * subrecord gives the object id and options, each expected subrecord's body is kept as read, and
 * an unexpected one raises. WriteObject then rebuilds the whole record through WriteObjRecord from
 * those bodies, in a fixed order per class, so a subrecord with an empty body is not written. A
 * macro formula names a defined name by its one-based index, which ShiftMacroIndex moves.
 */
#include "spreadsheet/drawing/ControlParts.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Format.h"
#include "spreadsheet/drawing/EscherDrawing.h"
#include "spreadsheet/formulas/ExternalNames.h"
#include "spreadsheet/formulas/InternalNames.h"

// Only bytes 9-10 vary, and they hold the index low byte first: for index 300 (0x12C), byte 9 is
// 0x2C and byte 10 is 0x01.
TBytes MacroFormula(int nameIndex) {
    return {7,
            0,
            0,
            0,
            0,
            0,
            0x39,
            0,
            0,
            static_cast<uint8_t>(nameIndex),
            static_cast<uint8_t>(nameIndex >> 8),
            0,
            0,
            0};
}

std::u16string MacroNameOf(const TBytes& formula, const TInternalNames* names) {
    // A formula shorter than 11 bytes, one without 0x39 at byte 6, or no name list gives the empty
    // text.
    if (formula.size() < 11 || formula[6] != 0x39 || !names)
        return {};
    const int index = formula[9] | formula[10] << 8;
    // The stored index is one-based, so 1 reads Names(0); 0 or anything past Count gives the empty
    // text.
    return index >= 1 && index <= names->Count() ? names->Names(index - 1)->NameText()
                                                 : std::u16string();
}

TBytes AddMacroName(const std::u16string& name, TInternalNames& names, TExternalNames* externals) {
    names.AddProcedureName(name);
    if (externals)
        externals->GetInternalExtSheet(0xFFFE, 1);
    // The name is looked up after it is added, so the formula holds wherever the list placed it: a
    // zero-based position of 4 becomes index 5 in the formula.
    const int index = names.IndexOfName(name);
    if (index < 0)
        throw Exception("Can not find Name " + Utf16ToUtf8(name));
    return MacroFormula(index + 1);
}

int MacroNameIndex(const TBytes& formula) {
    // Bytes 9-10 need more than 10 bytes; a shorter or empty formula reads as 0, which names
    // nothing.
    return formula.size() > 10 ? formula[9] | formula[10] << 8 : 0;
}

void ShiftMacroIndex(TBytes& formula, int delta) {
    if (formula.size() <= 10)
        return;
    // The sum is stored back as 16 bits, low byte first; for example, index 5 with delta -1
    // becomes 4.
    const int index = MacroNameIndex(formula) + delta;
    formula[9] = static_cast<uint8_t>(index);
    formula[10] = static_cast<uint8_t>(index >> 8);
}

void TShapeOutsideMsoBaseTextMacro::ShiftMacroNameIndex(int delta) {
    ShiftMacroIndex(Macro, delta);
}

void WriteObjRecord(TBIFFStream& stream, uint16_t objectType, uint16_t id, uint16_t options,
                    const std::vector<std::pair<uint16_t, const TBytes*>>& subrecords, bool end) {
    BeginSheetRecord(stream, recOBJ);
    // This is the common subrecord: id 0x15 (ftCmo), length 18, then type, id and options low byte
    // first. The last 12 bytes stay zero because the rest of the array is value-initialised.
    const uint8_t common[22] = {0x15,
                                0,
                                18,
                                0,
                                static_cast<uint8_t>(objectType),
                                static_cast<uint8_t>(objectType >> 8),
                                static_cast<uint8_t>(id),
                                static_cast<uint8_t>(id >> 8),
                                static_cast<uint8_t>(options),
                                static_cast<uint8_t>(options >> 8)};
    stream.WriteData(common, 22);
    for (const auto& [sub, body] : subrecords)
        if (body && !body->empty()) {
            WriteBodyWord(stream, sub);
            WriteBodyWord(stream, static_cast<uint16_t>(body->size()));
            stream.WriteData(body->data(), static_cast<int>(body->size()));
        }
    if (end) {
        // The end subrecord is id 0 with length 0, which is four zero bytes.
        const uint8_t zero[4] = {};
        stream.WriteData(zero, 4);
    }
    EndSheetRecord(stream);
}

std::unique_ptr<TShapeOutsideMso> TShapeControl::AssignObject() const {
    // Form controls cannot be copied through AssignObject; this call always raises.
    throw Exception("Can not assign this interface");
}

std::unique_ptr<TShapeOutsideMso> TShapeOutsideMsoBaseTextMacro::AssignObject() const {
    throw Exception("Can not assign this interface");
}

std::vector<std::pair<uint16_t, const TBytes*>> TShapeOutsideMsoBaseTextMacro::Subrecords() const {
    // The macro is the only default subrecord; check boxes and radio buttons override this with
    // longer lists.
    return {{ftMacro, &Macro}};
}

void TShapeOutsideMsoBaseTextMacro::WriteObject(TBIFFStream& stream) const {
    // The ended OBJ record is followed by the caption's text object.
    WriteObjRecord(stream, ObjectType, ObjectId, ObjectOptions, Subrecords(), true);
    WriteText(stream);
}

namespace {

TBytes Body(const TRawRecord& r) {
    return TBytes(r.Body(), r.Body() + r.Length());
}

[[noreturn]] void Unknown(uint16_t id, const char* where) {
    throw Exception(Format("Unknown record %.4X in OBJ ", {int(id)}) + where);
}

void TakeCommon(TShapeOutsideMso& part, const TRawRecord& r) {
    // Word 0 of the common subrecord holds the object type, which is not taken: the type stays the
    // one the class was built with.
    part.ObjectId = r.WordAt(2);
    part.ObjectOptions = r.WordAt(4);
}

} // namespace

void TakeLinkedCell(const TRawRecord& r, TBytes& asRead, TBytes& formula) {
    // The body is kept whole whatever its form. Only a first word of 5 with at least 12 bytes
    // yields the 6-byte formula from offsets 6 to 11; otherwise `formula` stays empty.
    asRead = Body(r);
    formula.clear();
    if (r.WordAt(0) == 5 && r.Length() >= 12)
        formula = TBytes(r.Body() + 6, r.Body() + 12);
}

namespace {

// Keeps the bodies of the listed subrecords and takes the common data; the end subrecord is
// skipped and any other raises "Unknown record %.4X in OBJ " + where.
void TakeBodies(TShapeOutsideMso& part, const TBaseRecordStorage& subrecords,
                std::initializer_list<std::pair<uint16_t, TBytes*>> bodies, const char* where) {
    // A subrecord that appears twice keeps the later body. An unknown id raises partway through,
    // and the bodies taken before it stay in place.
    for (int i = 0; i < subrecords.Count(); ++i) {
        const TRawRecord* r = subrecords.Items(i);
        if (!r || r->Id() == ftEnd)
            continue;
        if (r->Id() == ftCmo) {
            TakeCommon(part, *r);
            continue;
        }
        TBytes* body = nullptr;
        // The whole list is searched, so the last pair with a matching id wins.
        for (const auto& [id, into] : bodies)
            if (id == r->Id())
                body = into;
        if (!body)
            Unknown(r->Id(), where);
        *body = Body(*r);
    }
}

} // namespace

bool TShapeControlButton::TakeObjData(const TBaseRecordStorage& subrecords) {
    // A button accepts only a macro besides the common and end subrecords.
    TakeBodies(*this, subrecords, {{ftMacro, &Macro}}, "LBS");
    return true;
}

bool TShapeControlCheckBox::TakeObjData(const TBaseRecordStorage& subrecords) {
    TakeBodies(*this, subrecords,
               {{ftMacro, &Macro}, {ftCbLink, &CbLink}, {ftCblsFmla, &CblsFmla}, {ftCbls, &Cbls}},
               "CBLS");
    return true;
}

std::vector<std::pair<uint16_t, const TBytes*>> TShapeControlCheckBox::Subrecords() const {
    // These bodies are written in this fixed order (linked cell, macro, formula, data), whatever
    // order they were read in.
    return {{ftCbLink, &CbLink}, {ftMacro, &Macro}, {ftCblsFmla, &CblsFmla}, {ftCbls, &Cbls}};
}

bool TShapeControlRadioButton::TakeObjData(const TBaseRecordStorage& subrecords) {
    TakeBodies(*this, subrecords,
               {{ftMacro, &Macro},
                {ftCbLink, &CbLink},
                {ftRboData, &RboData},
                {ftRbo, &Rbo},
                {ftCbls, &Cbls},
                {ftCblsFmla, &CblsFmla}},
               "RBO");
    return true;
}

std::vector<std::pair<uint16_t, const TBytes*>> TShapeControlRadioButton::Subrecords() const {
    return {{ftCbLink, &CbLink},     {ftRboData, &RboData}, {ftMacro, &Macro},
            {ftCblsFmla, &CblsFmla}, {ftCbls, &Cbls},       {ftRbo, &Rbo}};
}

// A new scroll bar owns its object data and starts with a 20-byte zero SBS body, so it writes that
// subrecord before anything is read.
TShapeControlScrollBar::TShapeControlScrollBar() : ScrollBar(20, 0) {
    OwnsObjectData = true;
    ObjectOptions = 0x6011;
    ObjectKind = okScrollBar;
}

bool TShapeControlScrollBar::TakeObjData(const TBaseRecordStorage& subrecords) {
    // What was read replaces the defaults of a new scroll bar: a subrecord the record lacks
    // is not written back either.
    ScrollBar.clear();
    Macro.clear();
    LinkedCell.clear();
    LinkedCellAsRead.clear();
    for (int i = 0; i < subrecords.Count(); ++i) {
        const TRawRecord* r = subrecords.Items(i);
        if (!r || r->Id() == ftEnd)
            continue;
        switch (r->Id()) {
        case ftMacro:
            Macro = Body(*r);
            break;
        case ftSbs:
            ScrollBar = Body(*r);
            break;
        case ftSbsFmla:
            // The parsed formula holds only a plain cell reference, while the body as read is what
            // gets written back.
            TakeLinkedCell(*r, LinkedCellAsRead, LinkedCell);
            break;
        case ftCmo:
            TakeCommon(*this, *r);
            break;
        default:
            Unknown(r->Id(), "CBLS");
        }
    }
    return true;
}

void TShapeControlScrollBar::WriteObject(TBIFFStream& stream) const {
    // The record has type 17 and its subrecords go in the order scroll data, macro, linked cell.
    // The linked cell is written from the body as read.
    WriteObjRecord(stream, 17, ObjectId, ObjectOptions,
                   {{ftSbs, &ScrollBar}, {ftMacro, &Macro}, {ftSbsFmla, &LinkedCellAsRead}}, true);
}

std::unique_ptr<TShapeOutsideMso> MakeControlPart(int objectType, TEscherDrawing& drawing) {
    std::unique_ptr<TShapeOutsideMsoBaseTextMacro> text;
    // Types 7, 11 and 12 are captioned controls that get the drawing's name list, which
    // MacroNameOf needs to resolve their macro. Types 17, 18 (a plain list box) and 20 (a combo
    // box) are returned as built, and any other type gives null.
    switch (objectType) {
    case 7:
        text = std::make_unique<TShapeControlButton>();
        break;
    case 11:
        text = std::make_unique<TShapeControlCheckBox>();
        break;
    case 12:
        text = std::make_unique<TShapeControlRadioButton>();
        break;
    case 17:
        return std::make_unique<TShapeControlScrollBar>();
    case 18:
        return std::make_unique<TShapeControlListBox>(false);
    case 20:
        return std::make_unique<TShapeControlComboBox>();
    default:
        return nullptr;
    }
    text->Names = drawing.Names;
    return text;
}
