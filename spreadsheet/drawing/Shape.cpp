/*
 * Writes a shape as drawing records and its worksheet object as the sheet records that follow
 * them. Sizes are summed bottom-up (own records, then a group's children) and go into the
 * container headers before any body byte, so GetSize must agree byte for byte with what WriteBody,
 * WriteAnchor and the object part emit. WriteShape closes the drawing record with EndSheetRecord
 * before the OBJ record and the object records go out. A group then writes each child in a drawing
 * record of its own.
 */
#include "spreadsheet/drawing/Shape.h"

#include "platform/rtl/Exception.h"

void BeginSheetRecord(TBIFFStream& stream, uint16_t id) {
    // The header goes out with length 0 and its position is kept; EndSheetRecord writes the real
    // length of the last part.
    stream.HeaderPos = stream.Position();
    stream.WriteHeader(id, 0);
    stream.PartWritten = 0;
    stream.PartLimit = kRecordPartSize;
}

void EndSheetRecord(TBIFFStream& stream) {
    stream.FinishRecord();
    // Clears the part state so that writes after this record do not count toward it.
    stream.PartLimit = 0;
    stream.PartWritten = 0;
}

void WriteBodyWord(TBIFFStream& stream, uint16_t value) {
    // Little-endian: 0x1234 goes out as 34 12.
    const uint8_t b[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    stream.WriteData(b, 2);
}

void WriteBodyLong(TBIFFStream& stream, uint32_t value) {
    // Low word first, so 0x12345678 goes out as 78 56 34 12.
    WriteBodyWord(stream, static_cast<uint16_t>(value));
    WriteBodyWord(stream, static_cast<uint16_t>(value >> 16));
}

void WriteBodyByte(TBIFFStream& stream, uint8_t value) {
    stream.WriteData(&value, 1);
}

std::unique_ptr<TShapeOutsideMso> TShapeOutsideMso::AssignObject() const {
    // An object part without its own copy raises here, so copying a shape that holds such a part
    // fails.
    throw Exception("Can not assign this interface");
}

TShape::~TShape() = default;

TRawRecord* TShape::CommonSubrecord() const {
    // A negative index means the OBJ subrecords have no common subrecord.
    const int at = ObjRecords.IndexOfId(0x0015);
    return at < 0 ? nullptr : ObjRecords.Items(at);
}

int TShape::ObjectType() const {
    const TRawRecord* common = CommonSubrecord();
    // -1 stands for a shape without a common subrecord; otherwise the type is the subrecord's
    // first word.
    return common ? common->WordAt(0) : -1;
}

void TShape::SetObjectType(int type) {
    // Does nothing without a common subrecord; the type is cut to 16 bits.
    if (TRawRecord* common = CommonSubrecord())
        common->SetWordAt(0, static_cast<uint16_t>(type));
}

void TShape::CheckWritable() const {
    if (Object)
        Object->CheckWritable();
    // A group passes the check to every child, and through child groups to all descendants.
    if (IsGroup())
        for (const auto& child : static_cast<const TShapeGroup&>(*this).Children)
            child->CheckWritable();
}

int TShape::OwnRecordsSize() const {
    // The extra 8 for a text object is the client text box header, which WriteText puts in a
    // drawing record of its own. Example: a cell-anchored plain shape with a 30-byte property
    // table and no other records is 30 + 40 + 0 + 26 = 96 bytes.
    return Opt.GetSize() + (IsTextObject() ? 48 : 40) + (Other ? Other->Size() : 0) + AnchorSize();
}

int TShape::GetSize() const {
    return OwnRecordsSize();
}

void TShape::WriteBody(TBIFFStream& stream) const {
    // The SP record has 8 body bytes: the shape id, then the flags, each as four little-endian
    // bytes.
    WriteMSOHeader(stream, {2, ShapeType, msoSp, 8});
    uint8_t sp[8];
    for (int i = 0; i < 4; ++i) {
        sp[i] = static_cast<uint8_t>(ShapeId >> (8 * i));
        sp[4 + i] = static_cast<uint8_t>(Flags >> (8 * i));
    }
    stream.WriteData(sp, 8);
    Opt.WriteToStream(stream);
    if (Other)
        Other->Write(stream);
    WriteAnchor(stream);
    // CLIENTDATA has no body; only its 8-byte header is written.
    WriteMSOHeader(stream, {0, 0, msoClientData, 0});
}

void TShape::WriteObjectRecords(TBIFFStream& stream) const {
    // An object part that took the subrecords over writes all of its records itself, and no OBJ
    // record is built from ObjRecords.
    if (Object && Object->OwnsObjectData) {
        Object->WriteObject(stream);
        return;
    }
    BeginSheetRecord(stream, recOBJ);
    for (int i = 0; i < ObjRecords.Count(); ++i)
        if (ObjRecords.Items(i))
            ObjRecords.WriteRecord(i, stream);
    EndSheetRecord(stream);
    if (Object)
        Object->WriteObject(stream);
}

void TShape::WriteShape(TBIFFStream& stream, bool drawingHeader) const {
    // The container header below takes GetSize() - 8, because GetSize counts the 8-byte header
    // itself; for the 96-byte shape above that is 88.
    if (drawingHeader)
        BeginSheetRecord(stream, recMSODRAWING);
    // The client text box of a text object goes into a drawing record of its own, but counts
    // in the container.
    WriteMSOHeader(stream, {0x0F, 0, msoSpContainer, static_cast<uint32_t>(GetSize() - 8)});
    WriteBody(stream);
    // Closes the drawing record, whether this call or the caller began it, before the OBJ record,
    // which is a sheet record of its own.
    EndSheetRecord(stream);
    WriteObjectRecords(stream);
}

namespace {

void WriteChildAnchor(TBIFFStream& stream, const TChildAnchor& a) {
    // Four 32-bit values (left, top, right, bottom), each little-endian: 16 bytes, or 24 with the
    // header, as AnchorSize gives.
    WriteMSOHeader(stream, {0, 0, msoChildAnchor, 16});
    uint8_t b[16];
    for (int i = 0; i < 16; ++i)
        b[i] = static_cast<uint8_t>(a[static_cast<size_t>(i / 4)] >> (8 * (i % 4)));
    stream.WriteData(b, 16);
}

void WriteClientAnchor(TBIFFStream& stream, const TMSOObjCLIENTANCHOR& a) {
    // The 18 body bytes plus the 8-byte header make the 26 that AnchorSize gives.
    WriteMSOHeader(stream, {0, 0, msoClientAnchor, 18});
    a.Write(stream);
}

} // namespace

void TShapeClientAnchor::WriteAnchor(TBIFFStream& stream) const {
    WriteClientAnchor(stream, Anchor);
}

void TShapeChildAnchor::WriteAnchor(TBIFFStream& stream) const {
    WriteChildAnchor(stream, Anchor);
}

void TShapeGroupClientAnchor::WriteAnchor(TBIFFStream& stream) const {
    WriteClientAnchor(stream, Anchor);
}

void TShapeGroupChildAnchor::WriteAnchor(TBIFFStream& stream) const {
    WriteChildAnchor(stream, Anchor);
}

// A group whose own records come to 96 bytes has an own size of 128.
int TShapeGroup::GetOwnSize() const {
    // The group container's header 8 and SPGR 24 besides the shape's own records.
    return OwnRecordsSize() + 32;
}

int TShapeGroup::GetSize() const {
    // Recursive: a child group adds its own children.
    int size = GetOwnSize();
    for (const auto& child : Children)
        size += child->GetSize();
    return size;
}

void TShapeGroup::WriteShape(TBIFFStream& stream, bool drawingHeader) const {
    if (drawingHeader)
        BeginSheetRecord(stream, recMSODRAWING);
    // Spans the whole group, children included, even though the children follow in later drawing
    // records.
    WriteMSOHeader(stream, {0x0F, 0, msoSpgrContainer, static_cast<uint32_t>(GetSize() - 8)});
    // The own size less the group container's header and this header: with own records of 96
    // bytes, 128 - 16 = 112, which is the SPGR's 24 plus the body's 88.
    WriteMSOHeader(stream, {0x0F, 0, msoSpContainer, static_cast<uint32_t>(GetOwnSize() - 16)});
    WriteMSOHeader(stream, {1, 0, msoSpgr, 16});
    uint8_t r[16];
    // The group rectangle, as four 32-bit little-endian values.
    for (int i = 0; i < 16; ++i)
        r[i] = static_cast<uint8_t>(Rect[static_cast<size_t>(i / 4)] >> (8 * (i % 4)));
    stream.WriteData(r, 16);
    WriteBody(stream);
    EndSheetRecord(stream);
    WriteObjectRecords(stream);
    // Each child begins a drawing record of its own after the group's OBJ records.
    for (const auto& child : Children)
        child->WriteShape(stream, true);
}
