/*
 * Implements the shared base of drawing items and controls: TDrwAnchor ties a collection item to
 * one shape of the drawing and exposes its cell anchor, offsets and flip flags, and TDrwCollection
 * adds items for shapes read from a file. Item constructors call MakeShape, which consults the
 * collection's FileAdd flag; AddFileShape sets that flag around Add, so no default shape is made,
 * and then attaches the file's shape. TDrwCustom adds macro assignment, which rewrites the shape's
 * object subrecords, and the size-with-cells anchor flag.
 */
#include "spreadsheet/drawingobjects/DrwAnchor.h"

#include "platform/rtl/Exception.h"
#include "spreadsheet/drawing/ControlParts.h"
#include "spreadsheet/drawing/EscherDrawing.h"
#include "spreadsheet/formulas/FormulaHandler.h"

#include <cmath>

TCollectionItem* TDrwCollection::AddFileShape(TShapeClientAnchor* shape) {
    // This scope guard puts FileAdd back to 0 on every exit from the function, including when Add
    // or SetShape throws.
    struct TFlag {
        uint8_t& flag;
        ~TFlag() { flag = 0; }
    } flag{FileAdd};
    FileAdd = 1;
    TCollectionItem* item = Add();
    // The shape is attached only after Add, so the item's constructor saw FileAdd set and left the
    // item without a default shape of its own.
    static_cast<TDrwAnchor*>(item)->SetShape(shape);
    return item;
}

void TDrwAnchor::MakeShape(TShapeClientAnchor* (*make)(TEscherDrawing&), const std::string& name) {
    TDrwCollection* owner = Owner();
    // The name is set even when no shape is made; for example, "Text " with id 3 gives "Text 3".
    if (owner && !owner->FileAdd && owner->Drawing)
        SetShape(make(*owner->Drawing));
    Name = name + std::to_string(ID());
}

// Without a shape, reads give 0 and writes through Set are dropped.
int32_t TDrwAnchor::Get(int field) const {
    return shape_ ? shape_->Anchor.Values[static_cast<size_t>(field)] : 0;
}

void TDrwAnchor::Set(int field, int32_t v) {
    if (shape_)
        shape_->Anchor.Values[static_cast<size_t>(field)] = v;
}

int32_t TDrwAnchor::Col1() const {
    return Get(TMSOObjCLIENTANCHOR::Col1);
}
void TDrwAnchor::SetCol1(int32_t v) {
    Set(TMSOObjCLIENTANCHOR::Col1, v);
}
int32_t TDrwAnchor::Row1() const {
    return Get(TMSOObjCLIENTANCHOR::Row1);
}
void TDrwAnchor::SetRow1(int32_t v) {
    Set(TMSOObjCLIENTANCHOR::Row1, v);
}
int32_t TDrwAnchor::Col2() const {
    return Get(TMSOObjCLIENTANCHOR::Col2);
}
void TDrwAnchor::SetCol2(int32_t v) {
    Set(TMSOObjCLIENTANCHOR::Col2, v);
}
int32_t TDrwAnchor::Row2() const {
    return Get(TMSOObjCLIENTANCHOR::Row2);
}
void TDrwAnchor::SetRow2(int32_t v) {
    Set(TMSOObjCLIENTANCHOR::Row2, v);
}

namespace {

int32_t OffsetValue(double v, int scale) {
    if (!(v >= 0)) // below 0 and not a number
        v = 0;
    if (v > 1)
        v = 1;
    return static_cast<int32_t>(std::nearbyint(v * scale));
}

} // namespace

// Column offsets are stored in 1/1024 of a cell and row offsets in 1/256, so a stored column
// offset of 512 reads 0.5 and a stored row offset of 64 reads 0.25.
double TDrwAnchor::Col1Offset() const {
    return Get(TMSOObjCLIENTANCHOR::Col1Offset) / 1024.0;
}
void TDrwAnchor::SetCol1Offset(double v) {
    Set(TMSOObjCLIENTANCHOR::Col1Offset, OffsetValue(v, 1024));
}
double TDrwAnchor::Row1Offset() const {
    return Get(TMSOObjCLIENTANCHOR::Row1Offset) / 256.0;
}
void TDrwAnchor::SetRow1Offset(double v) {
    Set(TMSOObjCLIENTANCHOR::Row1Offset, OffsetValue(v, 256));
}
double TDrwAnchor::Col2Offset() const {
    return Get(TMSOObjCLIENTANCHOR::Col2Offset) / 1024.0;
}
void TDrwAnchor::SetCol2Offset(double v) {
    Set(TMSOObjCLIENTANCHOR::Col2Offset, OffsetValue(v, 1024));
}
double TDrwAnchor::Row2Offset() const {
    return Get(TMSOObjCLIENTANCHOR::Row2Offset) / 256.0;
}
void TDrwAnchor::SetRow2Offset(double v) {
    Set(TMSOObjCLIENTANCHOR::Row2Offset, OffsetValue(v, 256));
}

bool TDrwAnchor::FlipHorizontal() const {
    return shape_ && (shape_->Flags & spfFlipH);
}
bool TDrwAnchor::FlipVertical() const {
    return shape_ && (shape_->Flags & spfFlipV);
}

void TDrwAnchor::SetFlipHorizontal(bool v) {
    if (shape_)
        shape_->Flags = v ? shape_->Flags | spfFlipH : shape_->Flags & ~spfFlipH;
}

void TDrwAnchor::SetFlipVertical(bool v) {
    if (shape_)
        shape_->Flags = v ? shape_->Flags | spfFlipV : shape_->Flags & ~spfFlipV;
}

uint32_t TDrwAnchor::SpId() const {
    return shape_ ? shape_->ShapeId : 0;
}

void TDrwAnchor::DeclareProperties(TPropertyList& p) {
    using T = TDrwAnchor;
    p.AddFn<T>(
        "Col1", [](T* t) { return t->Col1(); }, [](T* t, int32_t v) { t->SetCol1(v); });
    p.AddFn<T>(
        "Row1", [](T* t) { return t->Row1(); }, [](T* t, int32_t v) { t->SetRow1(v); });
    p.AddFn<T>(
        "Col2", [](T* t) { return t->Col2(); }, [](T* t, int32_t v) { t->SetCol2(v); });
    p.AddFn<T>(
        "Row2", [](T* t) { return t->Row2(); }, [](T* t, int32_t v) { t->SetRow2(v); });
    p.AddFn<T>(
        "Col1Offset", [](T* t) { return t->Col1Offset(); },
        [](T* t, double v) { t->SetCol1Offset(v); });
    p.AddFn<T>(
        "Row1Offset", [](T* t) { return t->Row1Offset(); },
        [](T* t, double v) { t->SetRow1Offset(v); });
    p.AddFn<T>(
        "Col2Offset", [](T* t) { return t->Col2Offset(); },
        [](T* t, double v) { t->SetCol2Offset(v); });
    p.AddFn<T>(
        "Row2Offset", [](T* t) { return t->Row2Offset(); },
        [](T* t, double v) { t->SetRow2Offset(v); });
    p.AddFn<T>(
        "FlipHorizontal", [](T* t) { return t->FlipHorizontal(); },
        [](T* t, bool v) { t->SetFlipHorizontal(v); });
    p.AddFn<T>(
        "FlipVertical", [](T* t) { return t->FlipVertical(); },
        [](T* t, bool v) { t->SetFlipVertical(v); });
    // This property is read-only, widened to 64 bits so that every 32-bit shape id survives
    // publishing.
    p.AddFn<T>("SpId", [](T* t) { return static_cast<int64_t>(t->SpId()); });
}

void TDrwCustom::AssignMacro(const std::u16string& name) {
    TShapeClientAnchor* shape = Shape();
    TDrwCollection* owner = Owner();
    // Without a shape, owner or formula handler the call does nothing, whereas a note shape
    // raises.
    if (!shape || !owner || !owner->Handler)
        return;
    if (shape->Object && shape->Object->IsNote())
        throw Exception("Notes can not have macros assigned");
    TInternalNames& names = owner->Handler->InternalNames();
    names.AddProcedureName(name);
    owner->Handler->ExternalNames().GetInternalExtSheet(0xFFFE, 1);
    // The formula is built from the name count taken after AddProcedureName.
    const TBytes macro = MacroFormula(names.Count());
    TBaseRecordStorage& subrecords = shape->ObjRecords;
    const int at = subrecords.IndexOfId(ftMacro);
    // An existing macro subrecord has only its body replaced and keeps its place in the list.
    if (at >= 0) {
        subrecords.ReplaceBody(at, static_cast<uint16_t>(macro.size()), macro.data());
    } else {
        // The macro goes before a new end subrecord.
        std::vector<std::unique_ptr<TRawRecord>> kept;
        // Takes every subrecord except the last one, which Clear drops and the new end record
        // replaces; with zero or one subrecords nothing is kept.
        for (int i = 0; i + 1 < subrecords.Count(); ++i)
            kept.push_back(subrecords.Release(i));
        subrecords.Clear();
        for (auto& record : kept)
            if (record)
                subrecords.AddRecord(static_cast<uint32_t>(record->Id() | record->Length() << 16),
                                     record->Body());
        subrecords.AddRecord(static_cast<uint32_t>(ftMacro | macro.size() << 16), macro.data());
        // A record with id 0 and no body ends the list.
        subrecords.AddRecord(0, nullptr);
    }
    shape->Opt.AddValue(0x01BF, 0x00010001);
    shape->Opt.AddValue(0x03BF, 0x00080008);
}

void TDrwCustom::SetSizeWithCells(bool value) {
    if (TShapeClientAnchor* shape = Shape()) {
        int32_t& flags = shape->Anchor.Values[TMSOObjCLIENTANCHOR::Flags];
        // true clears bit 0x0002 and false sets it; the other flag bits stay, and without a shape
        // nothing changes.
        flags = value ? flags & ~0x0002 : flags | 0x0002;
    }
}
