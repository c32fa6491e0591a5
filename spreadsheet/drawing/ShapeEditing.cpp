// Copying, moving and deleting shapes, alone and with the cells they are anchored to.

#include "spreadsheet/drawing/EscherDrawing.h"

#include "platform/rtl/Exception.h"
#include "spreadsheet/drawing/TextObject.h"

// Copies everything but the shape id, which callers set. Records are replaced, not merged. The
// object part is rebuilt through AssignObject, so a part that cannot be copied raises. Its kind
// comes from the new part's constructor, while the id, options and ownership flag are copied over.
void TEscherDrawing::AssignShape(const TShape& source, TShape& target) {
    target.ShapeType = source.ShapeType;
    target.Flags = source.Flags;
    source.Opt.AssignTo(target.Opt);
    target.Other.reset();
    if (source.Other)
        target.Other = std::make_unique<TMSORecords>(*source.Other);
    target.ObjRecords.Clear();
    source.ObjRecords.CopyTo(target.ObjRecords);
    target.Object.reset();
    if (source.Object) {
        // Notes copy into notes, other text objects into text boxes; nothing else copies.
        target.Object = source.Object->AssignObject();
        target.Object->OwnsObjectData = source.Object->OwnsObjectData;
        target.Object->ObjectId = source.Object->ObjectId;
        target.Object->ObjectOptions = source.Object->ObjectOptions;
        // When the copied property table holds 0x0080, that property gets a fresh value from
        // NewTextId instead of the source's.
        if (target.Opt.IndexOf(0x0080) >= 0)
            target.Opt.SetValue(0x0080, NewTextId());
    }
    // An anchor copies only between shapes that both hold that kind; otherwise the target keeps
    // its own. The const_cast is needed because the anchor accessors are non-const, and the source
    // is only read.
    if (auto* anchor = const_cast<TShape&>(source).ClientAnchor(); anchor && target.ClientAnchor())
        *target.ClientAnchor() = *anchor;
    if (auto* anchor = const_cast<TShape&>(source).ChildAnchor(); anchor && target.ChildAnchor())
        *target.ChildAnchor() = *anchor;
    if (!source.IsGroup())
        return;
    const auto& from = static_cast<const TShapeGroup&>(source);
    auto& to = static_cast<TShapeGroup&>(target);
    to.Rect = from.Rect;
    // The target's old children are dropped before the copies go in.
    to.Children.clear();
    for (const auto& child : from.Children) {
        TShape& c = *child;
        // Only groups and child-anchored shapes may sit in a group; any other child stops the copy
        // with an exception, and the children copied before it stay in the target.
        if (!c.IsGroup() && c.ClientAnchor())
            throw Exception("ClientAnchor in ShapeGroup");
        if (!c.IsGroup() && !c.ChildAnchor())
            throw Exception("Dont know how to Copy this shape");
        std::unique_ptr<TShape> copy = c.NewOfSameClass(this);
        AssignShape(c, *copy);
        // Each copied child gets a new shape id, while its object id stays as in the source.
        copy->ShapeId = NewShapeId();
        to.Children.push_back(std::move(copy));
    }
}

std::unique_ptr<TShape> TEscherDrawing::CopyOf(const TShape& source) {
    // A copy gets new shape and object ids. The object id goes both into the common subrecord (at
    // position 2) and into the object part, so the two agree.
    std::unique_ptr<TShape> copy = source.NewOfSameClass(this);
    AssignShape(source, *copy);
    copy->ShapeId = NewShapeId();
    const int objectId = NewObjectId();
    if (TRawRecord* common = copy->CommonSubrecord())
        common->SetWordAt(2, static_cast<uint16_t>(objectId));
    if (copy->Object)
        copy->Object->ObjectId = static_cast<uint16_t>(objectId);
    return copy;
}

void TEscherDrawing::DeleteShape(uint32_t shapeId) {
    const int index = IndexOfShape(shapeId);
    // An unknown id is ignored.
    if (index < 0)
        return;
    // The index is used as a position among Root's children, and erasing it destroys the shape.
    Root->Children.erase(Root->Children.begin() + index);
    if (!Group)
        return;
    // A drawing that still has shapes is flagged as changed. One left empty is removed from its
    // group and its DrawingId set to 0, so a later emptying skips the removal.
    if (ShapeCount() > 0) {
        Group->FlagDrawingChanged(DrawingId);
    } else if (DrawingId != 0) {
        Group->RemoveDrawing(DrawingId);
        DrawingId = 0;
    }
}

void TEscherDrawing::MoveClientShape(TShape& shape, int col, int row) {
    TMSOObjCLIENTANCHOR* anchor = shape.ClientAnchor();
    if (!anchor) {
        if (shape.ChildAnchor())
            throw Exception("Not implemented: Move shape child anchor");
        throw Exception("Dont know how to Move this shape");
    }
    TMSOObjCLIENTANCHOR& a = *anchor;
    // Shifts the whole anchor: moving Col1 2, Row1 3, Col2 5, Row2 7 to (10, 4) gives dCol 8 and
    // dRow 1, so Col2 becomes 13 and Row2 becomes 8. Other anchor entries are untouched.
    const int dCol = col - a[TMSOObjCLIENTANCHOR::Col1];
    const int dRow = row - a[TMSOObjCLIENTANCHOR::Row1];
    a[TMSOObjCLIENTANCHOR::Col1] = col;
    a[TMSOObjCLIENTANCHOR::Row1] = row;
    a[TMSOObjCLIENTANCHOR::Col2] += dCol;
    a[TMSOObjCLIENTANCHOR::Row2] += dRow;
    // A note's cell moves by the same amount as its anchor.
    if (shape.Object && shape.Object->IsNote()) {
        auto& note = static_cast<TShapeOutsideMsoNote&>(*shape.Object);
        note.CellCol += dCol;
        note.CellRow += dRow;
    }
}

void TEscherDrawing::MoveShape(int index, int col, int row) {
    MoveClientShape(*Shapes(index), col, row);
}

void TEscherDrawing::CopyShape(int index, int col, int row) {
    std::unique_ptr<TShape> copy = CopyOf(*Shapes(index));
    // The reference stays valid after the move into Root's children, because the shape itself
    // stays where it is on the heap.
    TShape& placed = *copy;
    Root->Children.push_back(std::move(copy));
    // A shape added to a registered drawing flags its group entry as changed.
    EnsureRoot();
    // A child-anchored copy keeps the source's anchor; the rest move to (col, row).
    if (!placed.ChildAnchor())
        MoveClientShape(placed, col, row);
}

bool TEscherDrawing::InArea(TShape& shape, const TShapeArea& area) const {
    const TMSOObjCLIENTANCHOR* anchor = shape.ClientAnchor();
    // Shapes without a client anchor are never in an area.
    if (!anchor)
        return false;
    int col = (*anchor)[TMSOObjCLIENTANCHOR::Col1], row = (*anchor)[TMSOObjCLIENTANCHOR::Row1];
    // A note counts by its cell, not by its anchor.
    if (shape.Object && shape.Object->IsNote()) {
        const auto& note = static_cast<const TShapeOutsideMsoNote&>(*shape.Object);
        col = note.CellCol;
        row = note.CellRow;
    }
    // Bounds are inclusive on all four sides.
    return col >= area.Col1 && col <= area.Col2 && row >= area.Row1 && row <= area.Row2;
}

void TEscherDrawing::CollectShapesInArea(std::vector<TShape*>& list, const TShapeArea& area) const {
    // Only Root's direct children are tested, and list is appended to, not cleared.
    for (const auto& child : Root->Children)
        if (InArea(*child, area))
            list.push_back(child.get());
}

void TEscherDrawing::CopyShapesInArea(const TShapeArea& area, int destCol, int destRow) {
    std::vector<TShape*> list;
    // Shapes are collected first, so the copies that CopyShape appends are not visited again.
    CollectShapesInArea(list, area);
    for (TShape* shape : list) {
        const TMSOObjCLIENTANCHOR& a = *shape->ClientAnchor();
        // The offset from the area's corner is kept: a shape at column 4 of an area starting at
        // column 2, copied to column 10, lands at column 12. This uses the anchor's top-left even
        // for a note, whose area test used its cell.
        CopyShape(IndexOfShape(shape->ShapeId), destCol + a[TMSOObjCLIENTANCHOR::Col1] - area.Col1,
                  destRow + a[TMSOObjCLIENTANCHOR::Row1] - area.Row1);
    }
}

void TEscherDrawing::MoveShapesInArea(const TShapeArea& area, int destCol, int destRow) {
    std::vector<TShape*> list;
    CollectShapesInArea(list, area);
    for (TShape* shape : list) {
        const TMSOObjCLIENTANCHOR& a = *shape->ClientAnchor();
        MoveClientShape(*shape, destCol + a[TMSOObjCLIENTANCHOR::Col1] - area.Col1,
                        destRow + a[TMSOObjCLIENTANCHOR::Row1] - area.Row1);
    }
}

void TEscherDrawing::InsertShapes(const std::vector<TShape*>& list) {
    for (TShape* source : list) {
        // Registers an empty drawing, and flags a registered one's group entry as changed.
        EnsureRoot();
        // Each insert is a fresh copy with new shape and object ids; the source shapes are not
        // taken over.
        std::unique_ptr<TShape> copy = CopyOf(*source);
        TShape& placed = *copy;
        Root->Children.push_back(std::move(copy));
        // The callback runs once per shape, after that shape is in Root's children.
        if (OnShapeAdded)
            OnShapeAdded(*this, placed);
    }
}

void TEscherDrawing::DeleteShapes(const std::vector<TShape*>& list) {
    std::vector<uint32_t> ids;
    // Ids are taken before any deletion, because DeleteShape destroys shapes and a later pointer
    // in list could then point at a destroyed one.
    for (TShape* shape : list)
        ids.push_back(shape->ShapeId);
    for (uint32_t id : ids)
        DeleteShape(id);
}
