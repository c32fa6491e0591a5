/*
 * Registers a sheet's drawing with its group and writes it out. The drawing owns a root group
 * shape whose children are the shapes. EnsureRoot registers the drawing before its first shape and
 * later flags it changed, and the destructor removes it from the group again. SaveToStream
 * computes every container's size up front, writes the frame, then the shapes, the solver records
 * and finally each note's own records.
 */
#include "spreadsheet/drawing/EscherDrawing.h"

#include "platform/rtl/Exception.h"
#include "spreadsheet/drawing/TextObject.h"

TEscherDrawing::TEscherDrawing(TEscherGroup* group, TInternalNames* names, TXFonts* fonts)
    : Group(group), Root(std::make_unique<TShapeGroupClientAnchor>(this)), Fonts(fonts),
      Names(names) {}

TEscherDrawing::~TEscherDrawing() {
    // Only a drawing that holds an id is removed from its group. An Exception from the removal is
    // swallowed so that the destructor does not throw.
    if (DrawingId != 0 && Group) {
        try {
            Group->RemoveDrawing(DrawingId);
        } catch (const Exception&) {
        }
    }
}

int TEscherDrawing::IndexOfShape(uint32_t shapeId) const {
    // This is a linear search over the top-level shapes only; -1 means no match.
    for (int i = 0; i < ShapeCount(); ++i)
        if (Shapes(i)->ShapeId == shapeId)
            return i;
    return -1;
}

void TEscherDrawing::EnsureRoot() {
    // A drawing that is already registered only flags itself changed.
    if (Group && DrawingId != 0) {
        Group->FlagDrawingChanged(DrawingId);
        return;
    }
    // Without a group, nonzero root flags mark a root already set up, so a repeated call changes
    // nothing.
    if (!Group && Root->Flags != 0)
        return;
    if (Group)
        Group->AddDrawing(*this);
    Root->Flags = spfGroup | spfRoot;
    // The root takes the next shape id: with CurrentShapeId at 1024, the root gets 1024 and 1025
    // is left.
    Root->ShapeId = NewShapeId();
}

namespace {

void PutLong(uint8_t* b, uint32_t v) {
    // The value is stored little-endian, so 0x12345678 becomes 78 56 34 12.
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<uint8_t>(v >> (8 * i));
}

} // namespace

void TEscherDrawing::CheckWritable() const {
    for (const auto& child : Root->Children)
        child->CheckWritable();
}

bool TEscherDrawing::WritesFrameOnly() const {
    return Root->Children.empty() && RegroupItems.empty() &&
           (!Root->Other || Root->Other->Size() == 0);
}

void TEscherDrawing::SaveToStream(TBIFFStream& stream) const {
    CheckWritable();
    // The root's container keeps the records read in it beyond its group rectangle and SP.
    const int rootOther = Root->Other ? Root->Other->Size() : 0;
    // The 80 fixed bytes are the container header 8, DG 8+8, the group and shape container headers
    // 8 each, SPGR 8+16 and SP 8+8. Regroup items add an 8-byte header plus 4 bytes each.
    int fixed = 80 + rootOther;
    if (!RegroupItems.empty())
        fixed += 8 + 4 * static_cast<int>(RegroupItems.size());
    int children = 0;
    for (const auto& child : Root->Children)
        children += child->GetSize();
    const int solver = Solver ? Solver->Size() : 0;

    BeginSheetRecord(stream, recMSODRAWING);
    // A container's length excludes its own 8-byte header, so an empty drawing without solver
    // writes 72 here.
    WriteMSOHeader(stream,
                   {0x0F, 0, msoDgContainer, static_cast<uint32_t>(fixed + children - 8 + solver)});
    WriteMSOHeader(stream, {0, DrawingId, msoDg, 8});
    uint8_t dg[8];
    // The count includes the root shape; the second field is the next shape id to be issued.
    PutLong(dg, static_cast<uint32_t>(ShapeCount() + 1));
    PutLong(dg + 4, CurrentShapeId);
    stream.WriteData(dg, 8);
    if (!RegroupItems.empty()) {
        WriteMSOHeader(stream, {0, static_cast<uint16_t>(RegroupItems.size()), msoRegroupItems,
                                static_cast<uint32_t>(4 * RegroupItems.size())});
        for (uint32_t item : RegroupItems) {
            uint8_t b[4];
            PutLong(b, item);
            stream.WriteData(b, 4);
        }
    }
    WriteMSOHeader(stream,
                   {0x0F, 0, msoSpgrContainer, static_cast<uint32_t>(48 + rootOther + children)});
    WriteMSOHeader(stream, {0x0F, 0, msoSpContainer, static_cast<uint32_t>(40 + rootOther)});
    WriteMSOHeader(stream, {1, 0, msoSpgr, 16});
    uint8_t rect[16];
    for (int i = 0; i < 4; ++i)
        PutLong(rect + 4 * i, Root->Rect[static_cast<size_t>(i)]);
    stream.WriteData(rect, 16);
    WriteMSOHeader(stream, {2, 0, msoSp, 8});
    uint8_t sp[8];
    PutLong(sp, Root->ShapeId);
    PutLong(sp + 4, Root->Flags);
    stream.WriteData(sp, 8);
    if (Root->Other)
        Root->Other->Write(stream);
    // With no shapes, the drawing record is complete after the root.
    if (Root->Children.empty())
        EndSheetRecord(stream);
    // The first child fills the first drawing record; every later one writes its own.
    for (size_t i = 0; i < Root->Children.size(); ++i)
        Root->Children[i]->WriteShape(stream, i > 0);
    if (Solver) {
        // The solver records come after every shape, in a drawing record of their own.
        BeginSheetRecord(stream, recMSODRAWING);
        Solver->Write(stream);
        EndSheetRecord(stream);
    }
    for (const auto& child : Root->Children)
        if (child->Object && child->Object->IsNote()) {
            const TRawRecord* common = child->CommonSubrecord();
            static_cast<const TShapeOutsideMsoNote&>(*child->Object)
                .WriteNote(stream, common ? common->WordAt(2) : child->Object->ObjectId);
        }
}
