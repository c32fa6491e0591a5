/*
 * Implements the sheet's drawing-object items: text boxes, notes, basic shapes, auto shapes and
 * pictures, each a typed view of one shape in the sheet's drawing. Constructors ask the drawing
 * for a default shape and name the item; accessors then read and write the shape's property table,
 * its anchor or its object part, returning a neutral value and ignoring writes when the shape or
 * part is missing. Pictures also consult the drawing's picture store to turn ids into file names
 * and back. TDrawingObjects owns the five collections and publishes them, passing the font list
 * only to the text and note collections.
 */
#include "spreadsheet/drawingobjects/DrawingObjects.h"

#include "platform/classes/Component.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Files.h"
#include "spreadsheet/areas/PublishedCollection.h"
#include "spreadsheet/drawing/EscherDrawing.h"
#include "spreadsheet/drawing/TextObject.h"

#include <algorithm>
#include <cmath>

// IsText is checked before the static cast, so a shape whose object is some other kind yields null
// rather than a wrong cast.
TShapeOutsideMsoBaseText* TCustomDrwText::TextPart() const {
    TShapeClientAnchor* shape = Shape();
    return shape && shape->Object && shape->Object->IsText()
               ? static_cast<TShapeOutsideMsoBaseText*>(shape->Object.get())
               : nullptr;
}

std::u16string TCustomDrwText::Text() const {
    const TShapeOutsideMsoBaseText* part = TextPart();
    return part ? part->Text : std::u16string();
}

// Keeps the first 32767 UTF-16 code units; a value of 40000 units loses its last 7233. A shape
// without a text part ignores the call.
void TCustomDrwText::SetText(const std::u16string& value) {
    if (TShapeOutsideMsoBaseText* part = TextPart())
        part->Text = value.substr(0, 32767);
}

// Sides 0 to 3 select properties 0x0081 to 0x0084; the stored value is in 1/360000 cm, so a stored
// 180000 reads as 0.5.
double TCustomDrwText::Margin(int side) const {
    const int64_t v = Shape() ? Shape()->Opt.GetValue(static_cast<uint16_t>(0x0081 + side)) : -1;
    return static_cast<double>(v) / 360000.0;
}

void TCustomDrwText::SetMargin(int side, double cm) {
    if (!Shape())
        return;
    // Mended: the value is kept within the property's 32 bits (a negative or not-a-number margin
    // as 0): converted unchecked, a negative or very large margin gave whatever the machine makes
    // of a double beyond the 32-bit range (undefined behaviour, input handled unsafely).
    double units = std::nearbyint(cm * 360000.0);
    if (!(units >= 0))
        units = 0;
    units = std::min(units, 4294967295.0);
    // For example, 0.25 cm becomes 90000 units before it is stored.
    Shape()->Opt.SetValue(static_cast<uint16_t>(0x0081 + side), static_cast<uint32_t>(units));
}

// The name is written even when empty: a new item is named after its kind and id, which an empty
// name left out would come back as.
void TCustomDrwText::DeclareProperties(TPropertyList& p) {
    using T = TCustomDrwText;
    p.Add("Name", &T::Name).NoDefaultValue();
    p.AddFn<T>(
        "Text", [](T* t) { return t->Text(); }, [](T* t, std::u16string v) { t->SetText(v); });
    // Array order gives each side its property: side 0 is MarginLeft with 0x0081 and side 3 is
    // MarginBottom with 0x0084. Each lambda captures its side by value, so every property keeps
    // its own index.
    static const char* const kMargins[] = {"MarginLeft", "MarginTop", "MarginRight",
                                           "MarginBottom"};
    for (int side = 0; side < 4; ++side)
        p.AddFn<T>(
            kMargins[side], [side](T* t) { return t->Margin(side); },
            [side](T* t, double v) { t->SetMargin(side, v); });
}

TDrwText::TDrwText(TCollection* collection) : TCustomDrwText(collection) {
    MakeShape([](TEscherDrawing& d) { return d.NewTextShape(); }, "Text ");
}

TDrwNote::TDrwNote(TCollection* collection) : TCustomDrwText(collection) {
    MakeShape([](TEscherDrawing& d) { return d.NewNoteShape(); }, "Note ");
}

// IsNote is checked before the cast; without a note part every note getter returns 0, an empty
// author or false, and every setter does nothing.
TShapeOutsideMsoNote* TDrwNote::Note() const {
    TShapeClientAnchor* shape = Shape();
    return shape && shape->Object && shape->Object->IsNote()
               ? static_cast<TShapeOutsideMsoNote*>(shape->Object.get())
               : nullptr;
}

int32_t TDrwNote::CellCol() const {
    return Note() ? Note()->CellCol : 0;
}
int32_t TDrwNote::CellRow() const {
    return Note() ? Note()->CellRow : 0;
}
std::u16string TDrwNote::Author() const {
    return Note() ? Note()->Author : std::u16string();
}
bool TDrwNote::AlwaysVisible() const {
    // Only bit 0x0002 of the options is read; the setter below changes that bit alone and keeps
    // the others.
    return Note() && (Note()->Options & 0x0002);
}

void TDrwNote::SetCellCol(int32_t v) {
    if (Note())
        Note()->CellCol = v;
}

void TDrwNote::SetCellRow(int32_t v) {
    if (Note())
        Note()->CellRow = v;
}

void TDrwNote::SetAuthor(const std::u16string& v) {
    if (Note())
        Note()->Author = v;
}

void TDrwNote::SetAlwaysVisible(bool v) {
    if (Note())
        Note()->Options = v ? Note()->Options | 0x0002 : Note()->Options & ~0x0002;
}

void TDrwNote::DeclareProperties(TPropertyList& p) {
    using T = TDrwNote;
    p.AddFn<T>(
        "CellCol", [](T* t) { return t->CellCol(); }, [](T* t, int32_t v) { t->SetCellCol(v); });
    p.AddFn<T>(
        "CellRow", [](T* t) { return t->CellRow(); }, [](T* t, int32_t v) { t->SetCellRow(v); });
    p.AddFn<T>(
        "Author", [](T* t) { return t->Author(); },
        [](T* t, std::u16string v) { t->SetAuthor(v); });
    p.AddFn<T>(
        "AlwaysVisible", [](T* t) { return t->AlwaysVisible(); },
        [](T* t, bool v) { t->SetAlwaysVisible(v); });
}

TDrwBasic::TDrwBasic(TCollection* collection) : TDrwCustom(collection) {
    MakeShape([](TEscherDrawing& d) { return d.NewLineShape(); }, "Basic ");
}

// Maps the stored shape type back: 1 is a rectangle and 3 an ellipse, while 20 is an arrow only
// when property 0x01D1 equals 1. Every other type, and a missing shape, reads as a line.
TBasicShapeType TDrwBasic::ShapeType() const {
    const TShapeClientAnchor* shape = Shape();
    if (!shape)
        return bstLine;
    if (shape->ShapeType == 1)
        return bstRectangle;
    if (shape->ShapeType == 3)
        return bstEllipse;
    return shape->ShapeType == 20 && shape->Opt.GetValue(0x01D1) == 1 ? bstArrow : bstLine;
}

void TDrwBasic::SetShapeType(TBasicShapeType value) {
    TShapeClientAnchor* shape = Shape();
    if (!shape)
        return;
    // Line and arrow share type 20 and differ only in property 0x01D1, which ShapeType reads to
    // tell them apart.
    const uint16_t type = value == bstEllipse ? 3 : value == bstRectangle ? 1 : 20;
    TEscherDrawing::SetShapeType(*shape, type);
    TOPT& opt = shape->Opt;
    // Every earlier property of the shape is dropped, so values set before, such as colours, are
    // lost and only the fixed set below remains.
    opt.Clear();
    if (type != 20) {
        opt.AddValue(0x00BF, 0x00080008);
        opt.AddValue(0x0181, 0x0800000D);
        opt.AddValue(0x01BF, 0x00100010);
        opt.AddValue(0x01C0, 0x08000040);
    } else {
        opt.AddValue(0x00BF, 0x00080008);
        opt.AddValue(0x0144, 4);
        opt.AddValue(0x017F, 0x00010000);
        opt.AddValue(0x01BF, 0x00100000);
        opt.AddValue(0x01C0, 0x08000040);
        opt.AddValue(0x01D1, value == bstArrow ? 1 : 0);
        opt.AddValue(0x01FF, 0x00100010);
    }
    opt.UpdateCount();
}

void TDrwBasic::DeclareProperties(TPropertyList& p) {
    p.AddFn<TDrwBasic>(
        "ShapeType", [](TDrwBasic* t) { return t->ShapeType(); },
        [](TDrwBasic* t, TBasicShapeType v) { t->SetShapeType(v); });
}

namespace {

// A position in this table is a TAutoShapeType value and its entry is the shape type stored in the
// drawing, so the table and the enum must stay in the same order.
constexpr uint16_t kAutoShapeTypes[] = {183, 184, 66, 67, 68, 69, 70, 76,
                                        77,  78,  79, 80, 81, 82, 83};

} // namespace

TDrwAutoShape::TDrwAutoShape(TCollection* collection) : TDrwCustom(collection) {
    MakeShape([](TEscherDrawing& d) { return d.NewAutoShape(); }, "AutoShape ");
}

TAutoShapeType TDrwAutoShape::ShapeType() const {
    // Returns the position of the first entry equal to the shape's type. A type that is not in the
    // table, or a missing shape, also reads as astSun, position 0.
    for (size_t i = 0; i < std::size(kAutoShapeTypes); ++i)
        if (Shape() && Shape()->ShapeType == kAutoShapeTypes[i])
            return static_cast<TAutoShapeType>(i);
    return astSun;
}

void TDrwAutoShape::SetShapeType(TAutoShapeType value) {
    // Only the low seven bits choose the entry, and a position past the table's end changes
    // nothing: 0x81 selects position 1, while 20 is ignored.
    const size_t i = value & 0x7F;
    if (Shape() && i < std::size(kAutoShapeTypes))
        Shape()->ShapeType = kAutoShapeTypes[i];
}

int64_t TDrwAutoShape::LineColor() const {
    return Shape() ? Shape()->Opt.GetValue(0x01C0) : -1;
}
int64_t TDrwAutoShape::FillColor() const {
    return Shape() ? Shape()->Opt.GetValue(0x0181) : -1;
}

void TDrwAutoShape::SetLineColor(uint32_t value) {
    if (Shape())
        Shape()->Opt.SetValue(0x01C0, value);
}

void TDrwAutoShape::SetFillColor(uint32_t value) {
    if (Shape())
        Shape()->Opt.SetValue(0x0181, value);
}

void TDrwAutoShape::DeclareProperties(TPropertyList& p) {
    using T = TDrwAutoShape;
    p.AddFn<T>(
        "ShapeType", [](T* t) { return t->ShapeType(); },
        [](T* t, TAutoShapeType v) { t->SetShapeType(v); });
    // Published as 64-bit so the getter's -1 fits; a written value keeps only its low 32 bits, so
    // writing -1 stores 0xFFFFFFFF.
    p.AddFn<T>(
        "LineColor", [](T* t) { return t->LineColor(); },
        [](T* t, int64_t v) { t->SetLineColor(static_cast<uint32_t>(v)); });
    p.AddFn<T>(
        "FillColor", [](T* t) { return t->FillColor(); },
        [](T* t, int64_t v) { t->SetFillColor(static_cast<uint32_t>(v)); });
}

TDrwPicture::TDrwPicture(TCollection* collection) : TDrwCustom(collection) {
    MakeShape([](TEscherDrawing& d) { return d.NewPictureShape(); }, "Picture ");
    // A picture added by the program rather than read from a file gets SetSizeWithCells(false),
    // which sets bit 0x0002 of its anchor flags; a file picture keeps the flags it was read with.
    if (!Owner() || !Owner()->FileAdd)
        SetSizeWithCells(false);
}

int32_t TDrwPicture::PictureId() const {
    return Shape() ? static_cast<int32_t>(Shape()->Opt.GetValue(0x0104)) : 0;
}

void TDrwPicture::SetPictureId(int32_t value) {
    TShapeClientAnchor* shape = Shape();
    // The picture store is the drawing's Group; without an owner or drawing there is no store, and
    // the id is written unchecked.
    TEscherGroup* store = Owner() && Owner()->Drawing ? Owner()->Drawing->Group : nullptr;
    if (!shape)
        return;
    // Range checks and name updates happen only when the store holds pictures. Ids are one-based,
    // with 0 meaning no picture: with 3 pictures, 2 takes the file name of store item 1 without
    // its directory, 0 clears the name, and 4 raises before anything changes.
    if (store && store->Count() > 0) {
        if (value < 0 || value > store->Count())
            throw Exception("Picture Id out of range.");
        shape->Opt.SetText(
            0x0105, value > 0 ? Utf8ToUtf16(ExtractFileName(store->Items(value - 1)->Filename()))
                              : std::u16string());
    }
    // The id is written after the name whenever the check passed, and also when the store is empty
    // or missing.
    shape->Opt.SetValue(0x0104, static_cast<uint32_t>(value));
}

std::u16string TDrwPicture::PictureName() const {
    return Shape() ? Shape()->Opt.GetText(0x0105) : std::u16string();
}

namespace {

// Whether the component that holds the object (the workbook) is reading its description.
bool HolderLoading(TPersistent* object) {
    // Climbs the owner chain to the first TComponent; a chain that ends without one counts as not
    // loading.
    while (object != nullptr && dynamic_cast<TComponent*>(object) == nullptr)
        object = object->GetOwner();
    auto* holder = static_cast<TComponent*>(object);
    return holder != nullptr && holder->ComponentState().Contains(csLoading);
}

} // namespace

void TDrwPicture::SetPictureName(const std::u16string& value) {
    // Read from a description, the name is taken as written: the workbook's picture store is read
    // after its sheets, so looking the name up there would find nothing and refuse the whole
    // description.
    if (HolderLoading(this)) {
        if (TShapeClientAnchor* shape = Shape())
            shape->Opt.SetText(0x0105, value);
        return;
    }
    // Outside loading, the first store entry whose file name matches the value, case-insensitively
    // after converting it to UTF-8, supplies its StoreIndex as the id; SetPictureId then also
    // refreshes the stored name.
    TEscherGroup* store = Owner() && Owner()->Drawing ? Owner()->Drawing->Group : nullptr;
    for (int i = 0; store && i < store->Count(); ++i)
        if (AnsiSameText(store->Items(i)->Filename(), Utf16ToUtf8(value))) {
            SetPictureId(store->Items(i)->StoreIndex);
            return;
        }
    // With no match, or no store at all, this raises with the value in the message, and the shape
    // is left as it was.
    throw Exception("Can not find picture: " + Utf16ToUtf8(value));
}

// The name is written even when empty: a new picture's shape holds "[???]".
void TDrwPicture::DeclareProperties(TPropertyList& p) {
    using T = TDrwPicture;
    // Outside loading, the name's setter goes through SetPictureId, so writing PictureName also
    // changes PictureId.
    p.AddFn<T>(
        "PictureId", [](T* t) { return t->PictureId(); },
        [](T* t, int32_t v) { t->SetPictureId(v); });
    p.AddFn<T>(
         "PictureName", [](T* t) { return t->PictureName(); },
         [](T* t, std::u16string v) { t->SetPictureName(v); })
        .NoDefaultValue();
}

// Texts and notes get the workbook's font list, while the other three collections pass none. All
// five are owned here and take this object as owner.
TDrawingObjects::TDrawingObjects(TPersistent* sheet, TEscherDrawing* drawing,
                                 TFormulaHandler* handler, TXFonts* fonts)
    : sheet_(sheet), texts_(std::make_unique<TDrwTexts>(this, drawing, handler, fonts)),
      notes_(std::make_unique<TDrwNotes>(this, drawing, handler, fonts)),
      basics_(std::make_unique<TDrwBasics>(this, drawing, handler)),
      autoShapes_(std::make_unique<TDrwAutoShapes>(this, drawing, handler)),
      pictures_(std::make_unique<TDrwPictures>(this, drawing, handler)) {}

// The collections are destroyed through their unique_ptr members in reverse declaration order.
TDrawingObjects::~TDrawingObjects() = default;

void TDrawingObjects::DeclareProperties(TPropertyList& p) {
    using T = TDrawingObjects;
    PublishOwned<T, TCollection>(p, "Texts", [](T* t) { return &t->Texts(); });
    PublishOwned<T, TCollection>(p, "Notes", [](T* t) { return &t->Notes(); });
    PublishOwned<T, TCollection>(p, "Basics", [](T* t) { return &t->Basics(); });
    PublishOwned<T, TCollection>(p, "AutoShapes", [](T* t) { return &t->AutoShapes(); });
    PublishOwned<T, TCollection>(p, "Pictures", [](T* t) { return &t->Pictures(); });
}
