// Reading a drawing from the sheet's records: the drawing's fixed records, then each shape
// with its OBJ record and its object part's records, then the solver records.

#include "spreadsheet/drawing/EscherDrawing.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/Format.h"
#include "spreadsheet/drawing/ChartPart.h"
#include "spreadsheet/drawing/TextObject.h"

namespace {

// Parses a sheet's drawing from its records into a TEscherDrawing using TDrawingLoader, a one-pass
// helper bound to the drawing and the reader. Load checks the DGCONTAINER and DG head, reads an
// optional regroup list, then reads the root group's SPGR and SP. It then calls ReadShape until
// the outer group's byte budget is spent. ReadShape recurses into nested groups and passes each
// SPCONTAINER to ReadContainer. At CLIENTDATA, ReadContainer pulls the following OBJ record
// through ReadObj, and the object part then reads its own records. Budgets fall by 8 per header
// plus each atom's length, and any mismatch throws. Load rethrows every error with the shape count
// prefixed.
uint32_t Long(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// Marked noreturn so that checks calling it need no return path after the call.
[[noreturn]] void Fail(const char* message) {
    throw Exception(message);
}

} // namespace

// Lives for a single Load call on one drawing and one reader; nothing of it is kept afterwards.
class TDrawingLoader {
public:
    TDrawingLoader(TEscherDrawing& drawing, TDrawingReader& reader) : d_(drawing), r_(reader) {}

    void Load();

private:
    // Returns the header so that callers can still check its length or instance.
    TMSOHeader Expect(uint16_t type, const char* message);
    // One shape (or group) and its records; `left` is what its parent container has left.
    void ReadShape(TShapeGroup& parent, int64_t& left, int depth);
    // The records of one SPCONTAINER of `length` bytes; a group's children are read apart.
    std::unique_ptr<TShape> ReadContainer(int64_t length);
    // The OBJ record and the object part's records; returns the drawing bytes the part took.
    // `left` is what the shape's container has left after its client data.
    int ReadObj(TShape& shape, int64_t left);
    // May return null when the shape is no known object and carries no text.
    std::unique_ptr<TShapeOutsideMso> MakeObjectPart(TShape& shape, bool textFollows);

    TEscherDrawing& d_;
    TDrawingReader& r_;
    // Raised at the start of each shape, so Load's error message names the shape being read when a
    // failure happens.
    int shapeCounter_ = 0;
};

TMSOHeader TDrawingLoader::Expect(uint16_t type, const char* message) {
    const TMSOHeader h = r_.ReadHeader();
    if (h.Type != type)
        Fail(message);
    return h;
}

// Expects the reader to stand at the DGCONTAINER header.
void TDrawingLoader::Load() {
    Expect(msoDgContainer, "Expected record missing: DGCONTAINER");
    // Reset here because ReadObj raises it to the largest object id found among the shapes.
    d_.HighestObjectId = 0;
    try {
        TMSOHeader h = Expect(msoDg, "Expected record missing: DG");
        if (h.Length != 8)
            Fail("Error while reading Shape. Length <> 0");
        // The DG body is two 32-bit values: the shape count, then the current shape id.
        const std::vector<uint8_t> dg = r_.ReadBytes(8);
        d_.DGShapeCount = Long(dg, 0);
        d_.CurrentShapeId = Long(dg, 4);
        // The DG header's instance field carries the drawing id.
        d_.DrawingId = h.Instance;
        // Registration comes after DrawingId and CurrentShapeId are set, because the group reads
        // both.
        if (d_.Group)
            d_.Group->RegisterDrawing(d_);
        h = r_.ReadHeader();
        // The regroup list is optional; its instance is the item count at 4 bytes each, so
        // instance 3 needs length 12.
        if (h.Type == msoRegroupItems) {
            if (h.Length != 4u * h.Instance)
                Fail("Error while reading Shape. Length <> 0");
            const std::vector<uint8_t> items = r_.ReadBytes(static_cast<int>(h.Length));
            d_.RegroupItems.clear();
            for (size_t at = 0; at < items.size(); at += 4)
                d_.RegroupItems.push_back(Long(items, at));
            h = r_.ReadHeader();
        }
        if (h.Type != msoSpgrContainer)
            Fail("Expected record missing: SPGRCONTAINER");
        // Counts the outer group's bytes not yet read; the root container and its 8-byte header
        // are taken off first.
        int64_t left = h.Length;
        const TMSOHeader root = Expect(msoSpContainer, "Expected record missing: SPCONTAINER");
        // 40 is the least the root can hold: SPGR (8+16) plus SP (8+8).
        if (root.Length < 40 || root.Length + 8 > left)
            Fail("Error while reading Shape. Length <> 0");
        left -= 8 + root.Length;
        if (Expect(msoSpgr, "Expected record missing: SPGR").Length != 16)
            Fail("Error while reading Shape. Length <> 0");
        const std::vector<uint8_t> rect = r_.ReadBytes(16);
        for (size_t i = 0; i < 4; ++i)
            d_.Root->Rect[i] = Long(rect, 4 * i);
        const TMSOHeader sp = Expect(msoSp, "Expected record missing: SP");
        if (sp.Length != 8)
            Fail("Error while reading Shape. Length <> 0");
        const std::vector<uint8_t> spBody = r_.ReadBytes(8);
        d_.Root->ShapeId = Long(spBody, 0);
        d_.Root->Flags = Long(spBody, 4);
        // The first shape of the drawing must carry the root flag.
        if (!(d_.Root->Flags & spfRoot))
            Fail("SP is not root");
        // Whatever else the root's container holds is kept as it is.
        for (int64_t rest = root.Length - 40; rest > 0;) {
            const TMSOHeader other = r_.ReadHeader();
            // A container header costs only its 8 bytes here; the container's contents come up as
            // further records in this same loop.
            rest -= 8;
            if (!other.IsContainer() && other.Length > rest)
                Fail("Error while reading Shape. Length <> 0");
            std::vector<uint8_t> body;
            if (!other.IsContainer()) {
                body = r_.ReadBytes(static_cast<int>(other.Length));
                rest -= other.Length;
            }
            // Created on first use, so a root with nothing extra has no Other.
            if (!d_.Root->Other)
                d_.Root->Other = std::make_unique<TMSORecords>();
            d_.Root->Other->Add(other, std::move(body));
        }
        // ReadShape throws when a shape overruns `left`, so this loop can only end with `left` at
        // exactly 0.
        while (left > 0)
            ReadShape(*d_.Root, left, 0);
        // The solver records sit in a separate MSODRAWING record and are read only when that
        // record comes next.
        if (r_.PeekRecord() == recMSODRAWING) {
            const TBIFFHeader h2 = r_.NextRecord();
            d_.Solver = std::make_unique<TMSORecords>();
            const std::vector<uint8_t> body = r_.RecordBody(h2.Length);
            // Walks the body one header at a time; a tail shorter than 8 bytes is dropped.
            for (size_t at = 0; at + 8 <= body.size();) {
                // The first word is split into its low nibble and its upper 12 bits, so bytes 0x23
                // 0x01 give 3 and 0x012; the type word and the 32-bit length follow.
                TMSOHeader s{static_cast<uint16_t>(body[at] & 0x0F),
                             static_cast<uint16_t>((body[at] | body[at + 1] << 8) >> 4),
                             static_cast<uint16_t>(body[at + 2] | body[at + 3] << 8),
                             Long(body, at + 4)};
                at += 8;
                std::vector<uint8_t> atom;
                if (!s.IsContainer()) {
                    // Cannot underflow, because at + 8 <= size held before `at` moved past the
                    // header.
                    if (s.Length > body.size() - at)
                        Fail("Error while reading Shape. Length <> 0");
                    atom.assign(body.begin() + static_cast<std::ptrdiff_t>(at),
                                body.begin() + static_cast<std::ptrdiff_t>(at + s.Length));
                    at += s.Length;
                }
                d_.Solver->Add(s, std::move(atom));
            }
        }
    } catch (const Exception& e) {
        // Shape #0 in this message means the failure came before any shape was begun.
        throw Exception(Format("Error on reading shape #%d\r", {shapeCounter_}) + e.Message());
    }
}

// Charges this shape's header and whole body to the caller's budget up front, so `left` already
// excludes the shape when the call returns.
void TDrawingLoader::ReadShape(TShapeGroup& parent, int64_t& left, int depth) {
    // Each level of a group is a nested call: a damaged drawing nesting groups without end
    // would run the stack out.
    if (depth >= kMaxShapeGroupDepth)
        Fail("Drawing groups nest too deep");
    // Counted before anything is read, so an error inside the shape reports this shape's number.
    ++shapeCounter_;
    r_.DrawingHeadersSkipped = 0;
    const TMSOHeader h = r_.ReadHeader();
    // For example, left 100 with a 60-byte container leaves 32.
    left -= 8;
    if (h.Length > left)
        Fail("Error while reading Shape. Length <> 0");
    left -= h.Length;
    std::unique_ptr<TShape> shape;
    // A group container holds its own SPCONTAINER first, then its children, all within groupLeft.
    if (h.Type == msoSpgrContainer) {
        int64_t groupLeft = h.Length;
        const TMSOHeader own = Expect(msoSpContainer, "Expected record missing: SPCONTAINER");
        groupLeft -= 8;
        if (own.Length > groupLeft)
            Fail("Error while reading Shape. Group Length <> 0");
        groupLeft -= own.Length;
        // ReadContainer builds a group class only when the SP flags carry spfGroup; any other
        // class fails the cast below.
        shape = ReadContainer(own.Length);
        auto* group = dynamic_cast<TShapeGroup*>(shape.get());
        if (!group)
            Fail("Error while reading Shape. Group Length <> 0");
        // Each child lowers groupLeft and goes one level deeper.
        while (groupLeft > 0)
            ReadShape(*group, groupLeft, depth + 1);
        if (groupLeft != 0)
            Fail("Error while reading Shape. Group Length <> 0");
    } else if (h.Type == msoSpContainer) {
        shape = ReadContainer(h.Length);
    } else {
        Fail("Expected record missing: SPCONTAINER");
    }
    // Taken before the move, so the callback gets the shape that the parent now owns.
    TShape& added = *shape;
    parent.Children.push_back(std::move(shape));
    // Runs after the shape is placed in its parent; a group's children are reported before the
    // group itself.
    if (d_.OnShapeAdded)
        d_.OnShapeAdded(d_, added);
}

// Reads records until `length` bytes are used, builds the shape at SP and handles the known
// records. Unknown records are kept in order and moved into shape->Other at the end.
std::unique_ptr<TShape> TDrawingLoader::ReadContainer(int64_t length) {
    std::unique_ptr<TShape> shape;
    std::array<uint32_t, 4> rect{};
    TMSORecords pending;
    bool clientData = false;
    // Container headers cost 8 bytes here, and their contents are read as later records.
    int64_t left = length;
    // Exact-length check for fixed-size atoms.
    const auto need = [&](uint32_t size, const TMSOHeader& h) {
        if (h.Length != size)
            Fail("Error while reading Shape. Length <> 0");
    };
    while (left > 0) {
        const TMSOHeader h = r_.ReadHeader();
        left -= 8;
        if (!h.IsContainer() && h.Length > left)
            Fail("Error while reading Shape. Length <> 0");
        left -= h.IsContainer() ? 0 : h.Length;
        switch (h.Type) {
        // SPGR can come before SP, so the rectangle is held here and handed to the group when SP
        // builds it; a shape that is not a group drops it.
        case msoSpgr: {
            need(16, h);
            const std::vector<uint8_t> b = r_.ReadBytes(16);
            for (size_t i = 0; i < 4; ++i)
                rect[i] = Long(b, 4 * i);
            break;
        }
        case msoSp: {
            need(8, h);
            // A second SP in the same container is refused.
            if (shape)
                Fail("Error while reading Shape. Length <> 0");
            const std::vector<uint8_t> b = r_.ReadBytes(8);
            const uint32_t flags = Long(b, 4);
            // The flags choose the class: a group with a child anchor, a group with a client
            // anchor, a shape with a child anchor, or otherwise a shape with a client anchor.
            if (flags & spfGroup) {
                std::unique_ptr<TShapeGroup> group;
                if (flags & spfChild)
                    group = std::make_unique<TShapeGroupChildAnchor>(&d_);
                else
                    group = std::make_unique<TShapeGroupClientAnchor>(&d_);
                group->Rect = rect;
                shape = std::move(group);
            } else if (flags & spfChild) {
                shape = std::make_unique<TShapeChildAnchor>();
            } else {
                shape = std::make_unique<TShapeClientAnchor>();
            }
            shape->ShapeId = Long(b, 0);
            shape->Flags = flags;
            shape->ShapeType = h.Instance;
            break;
        }
        case msoOpt:
            // OPT needs a shape to fill, so it must follow SP.
            if (!shape)
                Fail("Expected record missing: SP");
            shape->Opt.ReadFromStream(r_, static_cast<int>(h.Length), h.Instance);
            break;
        case msoChildAnchor: {
            // Only a class that has a child anchor accepts this record; the rectangle's four
            // values are read as signed 32-bit numbers.
            if (!shape || !shape->ChildAnchor())
                Fail("CHILDANCHOR when shape not is ChildAnchor");
            need(16, h);
            const std::vector<uint8_t> b = r_.ReadBytes(16);
            for (size_t i = 0; i < 4; ++i)
                (*shape->ChildAnchor())[i] = static_cast<int32_t>(Long(b, 4 * i));
            break;
        }
        case msoClientAnchor:
            if (!shape || !shape->ClientAnchor())
                Fail("CLIENTANCHOR when shape not is ClientAnchor");
            // The anchor reads its 18 bytes itself.
            need(18, h);
            shape->ClientAnchor()->Read(r_);
            break;
        case msoClientData:
            // CLIENTDATA is an empty atom; the shape's worksheet object is in the OBJ record that
            // follows.
            if (h.Length > 0)
                Fail("Size of CLIENTDATA > 0");
            if (!shape)
                Fail("Expected record missing: SP");
            if (clientData)
                Fail("Error while reading Shape. Length <> 0");
            // Only one CLIENTDATA is accepted per container.
            clientData = true;
            // Drawing records read by the object part belong to this container. For example, 8
            // bytes left that the text part reads bring `left` to 0 and end the loop.
            left -= ReadObj(*shape, left);
            break;
        default: {
            std::vector<uint8_t> body;
            // A container is stored as its header only, because its contents follow as separate
            // records.
            if (!h.IsContainer())
                body = r_.ReadBytes(static_cast<int>(h.Length));
            pending.Add(h, std::move(body));
        }
        }
    }
    // Both ReadObj and container headers can push `left` below zero; only an exact fit is
    // accepted.
    if (left != 0)
        Fail("Error while reading Shape. Length <> 0");
    if (!shape)
        Fail("Expected record missing: SP");
    // Every shape of a sheet's drawing has its worksheet object.
    if (!clientData)
        Fail("Expected record missing: CLIENTDATA");
    // Copied only when something was kept, so a plain shape gets no Other.
    if (pending.Count() > 0) {
        shape->Other = std::make_unique<TMSORecords>();
        for (int i = 0; i < pending.Count(); ++i)
            shape->Other->Add(pending.Items(i).Header, pending.Items(i).Body);
    }
    return shape;
}

// Reads the BIFF OBJ record after CLIENTDATA and splits it into raw subrecords in
// shape.ObjRecords. It then builds the object part and lets that part read its own drawing
// records.
int TDrawingLoader::ReadObj(TShape& shape, int64_t left) {
    const TBIFFHeader h = r_.NextRecord();
    if (h.RecId != recOBJ)
        Fail("Expected record missing: OBJ");
    const std::vector<uint8_t> body = r_.RecordBody(h.Length);
    const int length = static_cast<int>(body.size());
    // A little-endian 16-bit read that yields 0 past the end of the body.
    const auto word = [&](int at) {
        return at + 1 < length ? static_cast<uint16_t>(body[static_cast<size_t>(at)] |
                                                       body[static_cast<size_t>(at) + 1] << 8)
                               : uint16_t(0);
    };
    int objectType = -1, options = 0, objectId = 0;
    // Each subrecord is an id word, a size word, then the body. The loop stops at the id-0 end
    // record, after a type-18 object's list data, or when fewer than 4 bytes remain.
    for (int at = 0; at + 4 <= length;) {
        const uint16_t id = word(at);
        int size = word(at + 2);
        // Only ids 0 and 4 through 21 are accepted.
        if (id != 0 && (id < 4 || id > 21))
            throw Exception(Format("Unknown OBJ record %.2X", {int(id)}));
        // The list data runs to the record's end (for a list box) or to its last 4 bytes.
        if (id == 0x0013)
            size = length - at - (objectType == 18 ? 4 : 8);
        if (size < 0 || at + 4 + size > length)
            Fail("Error while reading Shape. Length <> 0");
        // The key packs the id into the low word and the size into the high word, so id 0x15 with
        // size 18 gives 0x00120015.
        shape.ObjRecords.AddRecord(static_cast<uint32_t>(id | size << 16), body.data() + at + 4);
        // The common data holds the object type, the object id and the options, in that order.
        if (id == 0x0015 && size >= 6) {
            objectType = word(at + 4);
            objectId = word(at + 6);
            options = word(at + 8);
            d_.HighestObjectId = std::max(d_.HighestObjectId, objectId);
        }
        at += 4 + size;
        if (id == 0)
            break;
        // For type 18, reading ends after the list data, and an empty record is added in place of
        // the end subrecord.
        if (id == 0x0013 && objectType == 18) {
            shape.ObjRecords.AddRecord(0, nullptr);
            break;
        }
    }
    if (objectType < 0)
        Fail("OBJ record without common data");
    // A container with the 8 bytes of a client text box left holds a text.
    std::unique_ptr<TShapeOutsideMso> part = MakeObjectPart(shape, left == 8);
    // No part means no drawing records were taken.
    if (!part)
        return 0;
    part->ObjectId = static_cast<uint16_t>(objectId);
    part->ObjectOptions = static_cast<uint16_t>(options);
    // When the part takes the subrecords, it owns them and the shape's raw list is cleared.
    if (part->TakeObjData(shape.ObjRecords)) {
        part->OwnsObjectData = true;
        shape.ObjRecords.Clear();
    }
    // The reference is taken before the move; ReadObject returns the number of drawing bytes it
    // consumed.
    TShapeOutsideMso& placed = *part;
    shape.Object = std::move(part);
    return placed.ReadObject(r_);
}

std::unique_ptr<TShapeOutsideMso> TDrawingLoader::MakeObjectPart(TShape& shape, bool textFollows) {
    // The OBJ type picks the part: 5 gives a chart, 6 a text box, 25 a note; any other type is
    // tried as a control first.
    const int type = shape.ObjectType();
    switch (type) {
    case 5:
        return std::make_unique<TShapeOutsideMsoChart>(d_.Group, d_.Fonts);
    case 6:
        return std::make_unique<TShapeOutsideMsoBaseText>(okTextBox);
    case 25:
        return std::make_unique<TShapeOutsideMsoNote>();
    default:
        if (std::unique_ptr<TShapeOutsideMso> control = MakeControlPart(type, d_))
            return control;
        // Any remaining type gets a text part only when OPT has a nonzero text id or a client text
        // box follows; types 14, 19 and 30 get their own kinds.
        if (shape.Opt.TextId() == 0 && !textFollows)
            return nullptr;
        return std::make_unique<TShapeOutsideMsoBaseText>(type == 14   ? okLabel
                                                          : type == 19 ? okGroupBox
                                                          : type == 30 ? okDrawnText
                                                                       : okOtherText);
    }
}

void TEscherDrawing::LoadFromStream(TBIFFStream& stream, int partLength) {
    // The reader wraps the stream with partLength; a fresh loader reads this drawing once.
    TDrawingReader reader(stream, partLength);
    TDrawingLoader(*this, reader).Load();
}
