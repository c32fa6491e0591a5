/*
 * Tests drawing items and form controls that are kept as shapes in one Escher drawing. The fixture
 * builds a single font list, shared-string table, formula handler, Escher group and drawing, and
 * hands them to both an item set (texts, notes, basics, auto shapes, pictures) and a control set,
 * so items added through either become shapes in the same drawing. Each test adds items, sets
 * their properties and checks the shape's anchor, option table or object subrecords, or the
 * records the drawing writes when saved. Records() saves the drawing and splits the bytes into
 * (record id, length) pairs.
 */
#include "spreadsheet/drawingobjects/ControlObjects.h"
#include "spreadsheet/drawingobjects/DrawingObjects.h"

#include "platform/rtl/Streams.h"
#include "spreadsheet/core/XLSGlobals.h"
#include "spreadsheet/drawing/ControlParts.h"
#include "spreadsheet/drawing/EscherDrawing.h"
#include "spreadsheet/drawing/TextObject.h"
#include "spreadsheet/formulas/FormulaHandler.h"
#include "tests/support/ErrorMessage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

namespace {

struct Objects : ::testing::Test {
    // The two unit initializers run in the body, so after every member below is built; NewTextId
    // is replaced with a callback that always returns 5, so any text id the group hands out is
    // fixed.
    Objects() {
        InitializeRecordFormatUnit();
        InitializeUtilitiesUnit();
        group.NewTextId = [] { return 5u; };
    }
    // Members are built in declaration order and each takes those above it: the table takes the
    // fonts, the handler takes the table, the drawing takes the group, the handler's names and the
    // fonts, and both sets take the drawing and the handler, so moving a line up would pass an
    // unbuilt member.
    TXFonts fonts;
    TSST2 sst{fonts};
    TFormulaHandler handler{sst, TFormatSettings::Invariant()};
    TEscherGroup group;
    TEscherDrawing drawing{&group, &handler.InternalNames(), &fonts};
    TDrawingObjects objects{nullptr, &drawing, &handler, &fonts};
    TControlObjects controls{nullptr, &drawing, &handler};

    // Each saved record is a 2-byte little-endian id, a 2-byte little-endian length and that many
    // body bytes; the loop reads the header and jumps over the body, so bytes 3C 00 10 00 give
    // (0x003C, 16) and the next header is 20 bytes on. The loop ends once fewer than 4 bytes
    // remain.
    std::vector<std::pair<uint16_t, int>> Records() {
        TMemoryStream memory;
        TBIFFStream stream(&memory);
        drawing.SaveToStream(stream);
        std::vector<uint8_t> b(static_cast<size_t>(memory.Size()));
        memory.SetPosition(0);
        memory.ReadBuffer(b.data(), static_cast<int64_t>(b.size()));
        std::vector<std::pair<uint16_t, int>> list;
        for (size_t at = 0; at + 4 <= b.size();) {
            const int length = b[at + 2] | b[at + 3] << 8;
            list.emplace_back(static_cast<uint16_t>(b[at] | b[at + 1] << 8), length);
            at += 4 + static_cast<size_t>(length);
        }
        return list;
    }
};

// Each kind of item has its collection class; the texts and notes carry the font list.
TEST_F(Objects, CollectionsByKind) {
    EXPECT_EQ(objects.Texts().ClassName(), "TDrwTexts");
    EXPECT_EQ(objects.Notes().ClassName(), "TDrwNotes");
    EXPECT_EQ(objects.Basics().ClassName(), "TDrwBasics");
    EXPECT_EQ(objects.AutoShapes().ClassName(), "TDrwAutoShapes");
    EXPECT_EQ(objects.Pictures().ClassName(), "TDrwPictures");
    EXPECT_EQ(objects.Texts().Fonts, &fonts);
    EXPECT_EQ(objects.Notes().Fonts, &fonts);
    EXPECT_EQ(objects.Pictures().Fonts, nullptr);
    EXPECT_TRUE(objects.Texts().InheritsFrom(TDrwCollection::StaticClass()));
    // The same for the form controls, under the controls' collection base.
    const std::pair<const TCollection*, const char*> controlCollections[] = {
        {&controls.ListBoxes(), "TControlListBoxes"},
        {&controls.ComboBoxes(), "TControlComboBoxes"},
        {&controls.Buttons(), "TControlButtons"},
        {&controls.CheckBoxes(), "TControlCheckBoxes"},
        {&controls.RadioButtons(), "TControlRadioButtons"},
    };
    for (const auto& [collection, name] : controlCollections) {
        EXPECT_EQ(collection->ClassName(), name);
        EXPECT_TRUE(collection->InheritsFrom(TControlObjList::StaticClass())) << name;
    }
}

TEST_F(Objects, Anchors) {
    TDrwText& text = *objects.Texts().Add();
    // A new text item is named "Text " followed by its own ID.
    EXPECT_EQ(text.Name, "Text " + std::to_string(text.ID()));
    // As the drawing's first shape, the text's shape sits at index 0.
    EXPECT_EQ(text.SpId(), drawing.Shapes(0)->ShapeId);
    // Column offsets are kept in 1024ths and row offsets in 256ths of a cell, with inputs held to
    // 0..1: 0.5 gives 512, 1.7 is held to 1 and gives 256, and -0.2 and NaN both give 0.
    text.SetCol1Offset(0.5);
    text.SetRow2Offset(1.7);
    text.SetRow1Offset(-0.2);
    text.SetCol2Offset(std::nan(""));
    const TMSOObjCLIENTANCHOR& a = text.Shape()->Anchor;
    EXPECT_EQ(a[TMSOObjCLIENTANCHOR::Col1Offset], 512);
    EXPECT_EQ(a[TMSOObjCLIENTANCHOR::Row2Offset], 256);
    EXPECT_EQ(a[TMSOObjCLIENTANCHOR::Row1Offset], 0);
    EXPECT_EQ(a[TMSOObjCLIENTANCHOR::Col2Offset], 0);
    // Halves go to the even neighbour: 0.0625 x 1024 = 64 exactly; 1/2048 x 1024 = 0.5 -> 0.
    text.SetCol1Offset(1.0 / 2048);
    EXPECT_EQ(a[TMSOObjCLIENTANCHOR::Col1Offset], 0);
    text.SetCol1(7);
    EXPECT_EQ(a[TMSOObjCLIENTANCHOR::Col1], 7);
    // Setting and then clearing the horizontal flip must leave bit 0x40 clear, while the vertical
    // flip sets bit 0x80.
    text.SetFlipHorizontal(true);
    text.SetFlipHorizontal(false);
    EXPECT_EQ(text.Shape()->Flags & 0x40, 0u);
    text.SetFlipVertical(true);
    EXPECT_EQ(text.Shape()->Flags & 0x80, 0x80u);
}

TEST_F(Objects, TextsAndMargins) {
    TDrwText& text = *objects.Texts().Add();
    // The text is cut to 32767 characters, the most it keeps.
    text.SetText(std::u16string(40000, u'x'));
    EXPECT_EQ(text.Text().size(), 32767u);
    int textRecords = 0, longest = 0;
    // CONTINUE records (0x003C) of length 16 are skipped, and the others carry the text: 32767
    // characters take 8 of them, the longest 8223 bytes.
    for (auto [id, length] : Records())
        if (id == 0x003C && length != 16) {
            ++textRecords;
            longest = std::max(longest, length);
        }
    EXPECT_EQ(textRecords, 8);
    EXPECT_EQ(longest, 8223);
    // With no property 0x0081 in the option table, Margin(0) reads -1/360000 and SetMargin does
    // not change it; it takes effect only once that property is present.
    EXPECT_DOUBLE_EQ(text.Margin(0), -1.0 / 360000);
    text.SetMargin(0, 2.5);
    EXPECT_DOUBLE_EQ(text.Margin(0), -1.0 / 360000);
    text.Shape()->Opt.AddValue(0x0081, 0);
    text.SetMargin(0, 2.5);
    EXPECT_DOUBLE_EQ(text.Margin(0), 2.5);
    // Margins beyond the property's 32 bits end at its ends.
    const struct {
        double cm, expected;
    } beyond[] = {{-0.5, 0.0}, {1e12, 4294967295.0 / 360000}, {std::nan(""), 0.0}};
    // Margins are kept as 32-bit unsigned counts of 1/360000 cm, so a negative value or NaN reads
    // back as 0 and 1e12 cm reads back as the largest count.
    for (const auto& c : beyond) {
        text.SetMargin(0, c.cm);
        EXPECT_DOUBLE_EQ(text.Margin(0), c.expected) << c.cm;
    }
}

TEST_F(Objects, BasicAndAutoShapes) {
    TDrwBasic& basic = *objects.Basics().Add();
    // Each basic type reads back as it was set; the checks after the loop see the last one set, a
    // rectangle.
    for (TBasicShapeType t : {bstArrow, bstLine, bstEllipse, bstRectangle}) {
        basic.SetShapeType(t);
        EXPECT_EQ(basic.ShapeType(), t);
    }
    EXPECT_EQ(basic.Shape()->ShapeType, 1);
    EXPECT_EQ(basic.Shape()->ObjectType(), 2);
    // The shape's object type follows the basic type: 2 for the rectangle, 3 for the ellipse.
    basic.SetShapeType(bstEllipse);
    EXPECT_EQ(basic.Shape()->ObjectType(), 3);
    TDrwAutoShape& autoShape = *objects.AutoShapes().Add();
    autoShape.SetShapeType(astQuadArrowCallout);
    EXPECT_EQ(autoShape.Shape()->ShapeType, 83);
    EXPECT_EQ(autoShape.ShapeType(), astQuadArrowCallout);
    // ShapeType() reads the shape itself, so writing 5 straight into the shape reads back as
    // astSun.
    autoShape.Shape()->ShapeType = 5;
    EXPECT_EQ(autoShape.ShapeType(), astSun);
    EXPECT_EQ(autoShape.LineColor(), 0x08000040);
    autoShape.SetLineColor(0x123);
    EXPECT_EQ(autoShape.LineColor(), 0x123);
    // With the option table emptied, SetFillColor(7) does not take and FillColor() reads -1.
    autoShape.Shape()->Opt.Clear();
    autoShape.SetFillColor(7);
    EXPECT_EQ(autoShape.FillColor(), -1);
}

TEST_F(Objects, NotesAndMacros) {
    TDrwNote& note = *objects.Notes().Add();
    note.SetCellCol(2);
    note.SetAlwaysVisible(true);
    EXPECT_TRUE(note.AlwaysVisible());
    // A note refuses a macro and raises, unlike a text.
    EXPECT_EQ(ErrorMessage([&] { note.AssignMacro(u"Run"); }),
              "Notes can not have macros assigned");
    // A note without an author writes an 11-byte NOTE record.
    const auto records = Records();
    // A NOTE record (0x001C) is written last.
    EXPECT_EQ(records.back(), (std::pair<uint16_t, int>{0x001C, 11}));
    TDrwText& text = *objects.Texts().Add();
    text.AssignMacro(u"Run");
    const TBaseRecordStorage& subrecords = text.Shape()->ObjRecords;
    // After AssignMacro the object's subrecords are three, with the 14-byte macro record second
    // and the end record last; MacroNameOf reads that body back through the defined names to the
    // macro's text.
    ASSERT_EQ(subrecords.Count(), 3);
    EXPECT_EQ(subrecords.Items(1)->Id(), ftMacro);
    EXPECT_EQ(subrecords.Items(1)->Length(), 14);
    EXPECT_EQ(subrecords.Items(2)->Id(), ftEnd);
    EXPECT_EQ(MacroNameOf(TBytes(subrecords.Items(1)->Body(), subrecords.Items(1)->Body() + 14),
                          &handler.InternalNames()),
              u"Run");
    // Assigning a macro also sets property 0x01BF to 0x00010001.
    EXPECT_EQ(text.Shape()->Opt.GetValue(0x01BF), 0x00010001);
    // A second macro replaces the first's formula.
    text.AssignMacro(u"Again");
    // The second macro overwrites the macro subrecord instead of adding one, so the count stays 3.
    EXPECT_EQ(subrecords.Count(), 3);
    // A line has fill flags of its own: the macro's take their place, so the table still names
    // each property once.
    TDrwBasic& line = *objects.Basics().Add();
    const TOPT& opt = line.Shape()->Opt;
    ASSERT_EQ(opt.GetValue(0x01BF), 0x00100000);
    const int before = opt.Count();
    line.AssignMacro(u"Run");
    EXPECT_EQ(opt.GetValue(0x01BF), 0x00010001);
    EXPECT_EQ(opt.GetValue(0x03BF), 0x00080008);
    EXPECT_EQ(opt.Count(), before + 1);
    // Counts the table entries numbered 0x01BF, which must come to one.
    int fillFlags = 0;
    for (int i = 0; i < opt.Count(); ++i)
        fillFlags += opt.Items(i).Number() == 0x01BF;
    EXPECT_EQ(fillFlags, 1);
}

TEST_F(Objects, Pictures) {
    TDrwPicture& picture = *objects.Pictures().Add();
    // A new picture's anchor has bit 2 of its flags set.
    EXPECT_EQ(picture.Shape()->Anchor[TMSOObjCLIENTANCHOR::Flags] & 2, 2);
    picture.SetPictureId(0);
    EXPECT_EQ(picture.PictureId(), 0);
    EXPECT_EQ(picture.PictureName(), u"[???]");
    TMSOPicture& stored = *group.Add();
    TMemoryStream bytes;
    bytes.WriteBuffer("GIF89a", 6);
    bytes.SetPosition(0);
    stored.LoadFromStream(bytes, "/pictures/logo.png", ptPNG);
    stored.StoreIndex = 1;
    // Only one picture is stored, so id 2 is out of range.
    EXPECT_EQ(ErrorMessage([&] { picture.SetPictureId(2); }), "Picture Id out of range.");
    // The lookup by name ignores case and the path, and PictureName() gives only the file part of
    // the stored name.
    picture.SetPictureName(u"/PICTURES/LOGO.PNG");
    EXPECT_EQ(picture.PictureId(), 1);
    EXPECT_EQ(picture.PictureName(), u"logo.png");
    EXPECT_EQ(ErrorMessage([&] { picture.SetPictureName(u"other.png"); }),
              "Can not find picture: other.png");
}

TEST_F(Objects, Controls) {
    TControlListBox& list = *controls.ListBoxes().Add();
    auto& part = static_cast<TShapeControlListBox&>(*list.Shape()->Object);
    // Changed is cleared first; SetDestCell(B2) leaves it false while C2 sets it, and both cells
    // read back as absolute references.
    part.Changed = false;
    list.SetDestCell(u"B2");
    EXPECT_FALSE(part.Changed);
    list.SetDestCell(u"C2");
    EXPECT_TRUE(part.Changed);
    EXPECT_EQ(list.DestCell(), u"$C$2");
    list.SetSourceArea(u"A1:A5");
    EXPECT_EQ(list.SourceArea(), u"$A$1:$A$5");
    TControlButton& button = *controls.Buttons().Add();
    // A new button's text is "Button", as the check box's and radio button's defaults are their
    // kind names.
    EXPECT_EQ(button.Text(), u"Button");
    TInternalNames& names = handler.InternalNames();
    names.AddName()->SetName(u"First");
    // The macro name goes into the defined names, behind "First".
    button.SetMacroName(u"Click_Me");
    EXPECT_EQ(button.MacroName(), u"Click_Me");
    // Deleting a name in front of the macro's moves its index down with the name; a name
    // behind it changes nothing; deleting its own name removes the macro.
    names.AddName()->SetName(u"Last");
    names.DeleteName(2);
    // The controls hear of a deletion only through NameDeleted, called with the same index right
    // after DeleteName.
    controls.NameDeleted(2);
    EXPECT_EQ(button.MacroName(), u"Click_Me");
    names.DeleteName(0);
    controls.NameDeleted(0);
    EXPECT_EQ(button.MacroName(), u"Click_Me");
    names.DeleteName(0);
    controls.NameDeleted(0);
    EXPECT_EQ(button.MacroName(), u"");
    EXPECT_EQ(controls.CheckBoxes().Add()->Text(), u"CheckBox");
    EXPECT_EQ(controls.RadioButtons().Add()->Text(), u"RadioButton");
}

// A macro name the workbook refuses (an empty one) raises and leaves no entry without a name among
// the defined names, whether a shape or a control takes it.
TEST_F(Objects, RefusedMacroNamesLeaveTheNamesAsTheyWere) {
    TInternalNames& names = handler.InternalNames();
    names.AddName()->SetName(u"Taken");
    TDrwText& text = *objects.Texts().Add();
    TControlButton& button = *controls.Buttons().Add();
    const std::pair<const char*, std::function<void(const std::u16string&)>> takers[] = {
        {"shape", [&](const std::u16string& n) { text.AssignMacro(n); }},
        {"control", [&](const std::u16string& n) { button.SetMacroName(n); }},
    };
    for (const auto& [who, take] : takers) {
        SCOPED_TRACE(who);
        // The empty name raises before any name is added.
        EXPECT_EQ(ErrorMessage([&] { take(u""); }), "Name is empty");
        ASSERT_EQ(names.Count(), 1);
        EXPECT_EQ(names.Names(0)->NameText(), u"Taken");
    }
    // The refused name leaves the button with no macro.
    EXPECT_EQ(button.MacroName(), u"");
}

TEST_F(Objects, AutoFilterDropDowns) {
    TControlComboBoxes& combos = controls.ComboBoxes();
    TControlComboBox& plain = *combos.Add();
    EXPECT_EQ(plain.Name, "ComboBox " + std::to_string(plain.ID()));
    // With AutoFilter set, Add makes drop-downs named "ComboBox Autofilter" plus the ID, and their
    // DestCell raises.
    combos.AutoFilter = 1;
    TControlComboBox& dropDown = *combos.Add();
    EXPECT_EQ(dropDown.Name, "ComboBox Autofilter " + std::to_string(dropDown.ID()));
    EXPECT_EQ(ErrorMessage([&] { dropDown.DestCell(); }), "Unknown SBS formula.");
    const int shapes = drawing.ShapeCount();
    // Clearing the filters takes out the drop-down named by the filter, both from the combo boxes
    // and as a shape, and leaves the plain combo box.
    TAutoFilters filters(&combos, &handler.InternalNames(), [] { return 0; });
    filters.Add(std::make_unique<TAutoFilter>(TAutoFilter{0, dropDown.ID()}));
    filters.Clear();
    EXPECT_EQ(combos.Count(), 1);
    EXPECT_EQ(drawing.ShapeCount(), shapes - 1);

    // A drop-down read from a file shows the shape read: no second drop-down joins the drawing.
    TShapeClientAnchor* read = drawing.NewAutoFilterComboShape();
    const int withRead = drawing.ShapeCount();
    // AddFileShape wraps the shape it is given and makes no new shape.
    auto* fromFile = static_cast<TControlComboBox*>(combos.AddFileShape(read));
    EXPECT_EQ(fromFile->Shape(), read);
    EXPECT_EQ(fromFile->Name, "ComboBox Autofilter " + std::to_string(fromFile->ID()));
    EXPECT_EQ(drawing.ShapeCount(), withRead);
}

TEST_F(Objects, ItemsForShapesReadFromAFile) {
    TShapeClientAnchor* shape = drawing.NewTextShape();
    const int shapes = drawing.ShapeCount();
    // An item for a shape read from a file keeps that shape, adds none to the drawing and leaves
    // FileAdd at 0.
    auto* item = static_cast<TDrwText*>(objects.Texts().AddFileShape(shape));
    EXPECT_EQ(item->Shape(), shape);
    EXPECT_EQ(drawing.ShapeCount(), shapes);
    EXPECT_EQ(objects.Texts().FileAdd, 0);
}

} // namespace
