/*
 * Implements the sheet's form-control items and their collections on top of shapes in the sheet's
 * drawing. Each item constructor asks the drawing for a default control shape, unless the
 * collection is adding a shape read from a file, and names the item after its kind and id.
 * Accessors go through the shape's object part: list and combo boxes read and write their source
 * range and linked cell there, text controls their caption, and macro controls a macro built
 * against the formula handler's names. TControlObjects owns the five collections and, when a
 * defined name is deleted, walks every shape of the drawing to adjust macros.
 */
#include "spreadsheet/drawingobjects/ControlObjects.h"

#include "platform/rtl/Exception.h"
#include "spreadsheet/areas/PublishedCollection.h"
#include "spreadsheet/drawing/ControlParts.h"
#include "spreadsheet/drawing/EscherDrawing.h"
#include "spreadsheet/formulas/FormulaHandler.h"

// The shape is removed from the drawing while the item still points to it, and the item is deleted
// afterwards; an item without a shape, or a collection without a drawing, has only the item
// removed.
void TControlObjList::DeleteControl(int index) {
    auto* item = static_cast<TDrwAnchor*>(Items(index));
    if (Drawing && item->Shape())
        Drawing->DeleteShape(item->Shape()->ShapeId);
    delete item;
}

// An id that is not in the collection does nothing.
void TControlObjList::DeleteControlById(int id) {
    if (TCollectionItem* item = FindItemID(id))
        DeleteControl(item->Index());
}

TControlListBox::TControlListBox(TCollection* collection) : TDrwAnchor(collection) {
    // A combo box runs this constructor first with its own collection; skipping the list-box shape
    // there leaves TControlComboBox to make the only shape.
    if (!dynamic_cast<TControlComboBoxes*>(collection))
        MakeShape([](TEscherDrawing& d) { return d.NewListBoxShape(); }, "ListBox ");
}

// Null when there is no shape or its object is not a list-box part; the Stored checks use this
// form so they never raise.
TShapeControlListBox* TControlListBox::FindPart() const {
    return Shape() ? dynamic_cast<TShapeControlListBox*>(Shape()->Object.get()) : nullptr;
}

// This throwing form backs the four accessors, so getting or setting the source range or linked
// cell of a box without a list-box part raises instead of doing nothing.
TShapeControlListBox& TControlListBox::Part() const {
    TShapeControlListBox* part = FindPart();
    if (!part)
        throw Exception("Unknown LBS formula.");
    return *part;
}

std::u16string TControlListBox::SourceArea() const {
    return Part().SourceArea();
}
void TControlListBox::SetSourceArea(const std::u16string& v) {
    Part().SetSourceArea(v);
}
std::u16string TControlListBox::DestCell() const {
    return Part().DestCell();
}
void TControlListBox::SetDestCell(const std::u16string& v) {
    Part().SetDestCell(v);
}

bool TControlListBox::SourceAreaStored() const {
    const TShapeControlListBox* part = FindPart();
    return part != nullptr && part->HasSourceArea();
}

bool TControlListBox::DestCellStored() const {
    const TShapeControlListBox* part = FindPart();
    return part != nullptr && part->HasDestCell();
}

// The source range and the linked cell are written only where the box holds one: their getters
// raise without, and the description of the whole workbook would not be written at all.
void TControlListBox::DeclareProperties(TPropertyList& p) {
    using T = TControlListBox;
    p.AddFn<T>(
         "SourceArea", [](T* t) { return t->SourceArea(); },
         [](T* t, std::u16string v) { t->SetSourceArea(v); })
        .Stored(&T::SourceAreaStored);
    p.AddFn<T>(
         "DestCell", [](T* t) { return t->DestCell(); },
         [](T* t, std::u16string v) { t->SetDestCell(v); })
        .Stored(&T::DestCellStored);
}

TControlComboBox::TControlComboBox(TCollection* collection) : TControlListBox(collection) {
    auto* combos = dynamic_cast<TControlComboBoxes*>(collection);
    // AutoFilter is read from the collection while the item is constructed, so it must be set
    // before Add; the filter branch replaces both the normal combo shape and the "ComboBox "
    // naming, so id 4 gives "ComboBox Autofilter 4".
    if (combos && combos->AutoFilter) {
        // A drop-down read from a file keeps its own shape (no second one is made for it).
        if (combos->Drawing && !combos->FileAdd)
            SetShape(combos->Drawing->NewAutoFilterComboShape());
        Name = "ComboBox Autofilter " + std::to_string(ID());
        return;
    }
    // MakeShape itself skips making a shape while FileAdd is set, so a combo box read from a file
    // also keeps its own shape on this path.
    MakeShape([](TEscherDrawing& d) { return d.NewComboBoxShape(); }, "ComboBox ");
}

// Null when the shape is missing or its object is not a text-and-macro part; Text and the macro
// getters then read empty, and SetText and SetMacroName ignore the write.
TShapeOutsideMsoBaseTextMacro* TControlText::Part() const {
    return Shape() ? dynamic_cast<TShapeOutsideMsoBaseTextMacro*>(Shape()->Object.get()) : nullptr;
}

std::u16string TControlText::Text() const {
    return Part() ? Part()->Text : std::u16string();
}

void TControlText::SetText(const std::u16string& v) {
    if (Part())
        Part()->Text = v;
}

// The text is written even when empty: a new button, check box or radio button is captioned
// after its kind, which an empty text left out would come back as.
void TControlText::DeclareProperties(TPropertyList& p) {
    p.AddFn<TControlText>(
         "Text", [](TControlText* t) { return t->Text(); },
         [](TControlText* t, std::u16string v) { t->SetText(v); })
        .NoDefaultValue();
}

std::u16string TControlTextMacro::MacroName() const {
    // The macro is stored as a reference into the handler's internal names, so a part, an owning
    // collection and its formula handler are all needed; missing any of them reads as an empty
    // name.
    TDrwCollection* owner = Owner();
    return Part() && owner && owner->Handler
               ? MacroNameOf(Part()->Macro, &owner->Handler->InternalNames())
               : std::u16string();
}

void TControlTextMacro::SetMacroName(const std::u16string& v) {
    TDrwCollection* owner = Owner();
    // Without a part, owner or handler the new name is dropped silently rather than raised.
    if (!Part() || !owner || !owner->Handler)
        return;
    Part()->Macro =
        AddMacroName(v, owner->Handler->InternalNames(), &owner->Handler->ExternalNames());
}

void TControlTextMacro::DeclareProperties(TPropertyList& p) {
    p.AddFn<TControlTextMacro>(
        "MacroName", [](TControlTextMacro* t) { return t->MacroName(); },
        [](TControlTextMacro* t, std::u16string v) { t->SetMacroName(v); });
}

TControlButton::TControlButton(TCollection* collection) : TControlTextMacro(collection) {
    MakeShape([](TEscherDrawing& d) { return d.NewButtonShape(); }, "Button ");
}

TControlCheckBox::TControlCheckBox(TCollection* collection) : TControlTextMacro(collection) {
    MakeShape([](TEscherDrawing& d) { return d.NewCheckBoxShape(); }, "CheckBox ");
}

TControlRadioButton::TControlRadioButton(TCollection* collection) : TControlTextMacro(collection) {
    MakeShape([](TEscherDrawing& d) { return d.NewRadioButtonShape(); }, "RadioButton ");
}

// All five collections share the same drawing and formula handler, and each takes this object as
// owner, so GetOwner leads from an item up to the sheet.
TControlObjects::TControlObjects(TPersistent* sheet, TEscherDrawing* drawing,
                                 TFormulaHandler* handler)
    : sheet_(sheet), drawing_(drawing),
      listBoxes_(std::make_unique<TControlListBoxes>(this, drawing, handler)),
      comboBoxes_(std::make_unique<TControlComboBoxes>(this, drawing, handler)),
      buttons_(std::make_unique<TControlButtons>(this, drawing, handler)),
      checkBoxes_(std::make_unique<TControlCheckBoxes>(this, drawing, handler)),
      radioButtons_(std::make_unique<TControlRadioButtons>(this, drawing, handler)) {}

// Releases the collections in the reverse of their creation order, the same order member
// destruction would use.
TControlObjects::~TControlObjects() {
    radioButtons_.reset();
    checkBoxes_.reset();
    buttons_.reset();
    comboBoxes_.reset();
    listBoxes_.reset();
}

void TControlObjects::NameDeleted(int index) {
    // Without a drawing there are no shapes whose macros could refer to the name.
    if (!drawing_)
        return;
    // Visits every shape of the drawing, not only the items of these collections; a shape whose
    // part is neither a list-box part nor a button part is left as it is.
    for (int i = 0; i < drawing_->ShapeCount(); ++i) {
        TShapeOutsideMso* part = drawing_->Shapes(i)->Object.get();
        if (auto* box = dynamic_cast<TShapeControlListBox*>(part))
            NameDeletedFromMacro(*box, index);
        else if (auto* button = dynamic_cast<TShapeControlButton*>(part))
            NameDeletedFromMacro(*button, index);
    }
}

// Publishes the five collections as owned sub-objects under fixed property names, so renaming one
// changes the written description.
void TControlObjects::DeclareProperties(TPropertyList& p) {
    using T = TControlObjects;
    PublishOwned<T, TCollection>(p, "ListBoxes", [](T* t) { return &t->ListBoxes(); });
    PublishOwned<T, TCollection>(p, "ComboBoxes", [](T* t) { return &t->ComboBoxes(); });
    PublishOwned<T, TCollection>(p, "Buttons", [](T* t) { return &t->Buttons(); });
    PublishOwned<T, TCollection>(p, "CheckBoxes", [](T* t) { return &t->CheckBoxes(); });
    PublishOwned<T, TCollection>(p, "RadioButtons", [](T* t) { return &t->RadioButtons(); });
}
