// The picture editor: a picture without a graphic hides its size and kind and cannot be made
// transparent; browsing loads a file and clearing empties it; filtered pictures show their
// filtered look, and "Filters..." edits the filters with or without a graphic; the font editor's
// picture page edits the font's picture.

#include "chart/draw/PlotFont.h"
#include "chart/editors/BackImageEditor.h"
#include "chart/editors/EditorRoutines.h"
#include "chart/editors/FiltersEditor.h"
#include "chart/editors/FontEditor.h"
#include "chart/imaging/Filters.h"
#include "chart/imaging/PlotFilter.h"
#include "chart/panel/BackImage.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Picture.h"
#include "platform/stdctrls/Bevel.h"
#include "platform/stdctrls/Button.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/GroupBox.h"
#include "platform/stdctrls/Image.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/PageControl.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/RadioGroup.h"
#include "platform/stdctrls/UpDown.h"
#include "tests/chart/editors/EditorTestSupport.h"
#include "tests/support/TestTempPath.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using edtest::Part;

// Each test gets a tab sheet shown in the window held in host, a 40x30 bitmap written to its own
// temporary folder, and a file dialog that always accepts that one file; the destructor undoes all
// three.
struct BackImageTest : ::testing::Test {
    BackImageTest() {
        sheet = edtest::ShownTabSheet(host, 280, 230);
        sheet->SetCaption("Picture");
        dir = TestTempPath("back-image");
        std::filesystem::create_directories(dir);
        // Every test that browses or loads reads this one file, so the checks on "40x30", "bmp"
        // and a width of 40 all rest on this bitmap's size and format.
        TBitmap bitmap(40, 30, pf24bit);
        bitmap.Canvas()->Brush()->SetColor(RGB(20, 120, 220));
        bitmap.Canvas()->FillRect(Rect(0, 0, 40, 30));
        bitmap.SaveToFile(dir + "/blue.bmp");
        // Any file dialog opened during the test answers at once with the bitmap, so clicking
        // Browse loads it without input; the hook it replaces is kept in old for the destructor.
        old = SetFileDialogHook([this](const TFileDialogRequest&) {
            TFileDialogAnswer a;
            a.Accepted = true;
            a.Files = {dir + "/blue.bmp"};
            return a;
        });
    }
    ~BackImageTest() override {
        SetFileDialogHook(old);
        host->Free();
        std::filesystem::remove_all(dir);
    }
    TForm* host;
    TTabSheet* sheet;
    std::string dir;
    TFileDialogHook old;
};

} // namespace

// The form as its description gives it: 281 x 250, a bevel round the preview and a hidden
// bottom panel with OK and Cancel.
TEST(BackImageEditor, TheFormsSizeAndParts) {
    // Created with no owner and never embedded, so the test frees it itself; only the form's
    // design-time size and parts are checked.
    auto* editor = TCustomForm::Create<TBackImageEditor>(nullptr);
    EXPECT_EQ(editor->ClientWidth(), 281);
    EXPECT_EQ(editor->ClientHeight(), 250);
    EXPECT_NE(FormPart<TBevel>(editor, "Bevel1"), nullptr);
    EXPECT_FALSE(FormPart<TPanel>(editor, "PanelButtons")->Visible());
    EXPECT_EQ(FormPart<TButton>(editor, "BOK")->ModalResult(), mrOk);
    EXPECT_EQ(FormPart<TButton>(editor, "BCancel")->ModalResult(), mrCancel);
    editor->Free();
}

// The Browse button works both ways: with no graphic it loads a file and its caption becomes
// "Clea&r", and with a graphic the same button empties the picture.
TEST_F(BackImageTest, BrowsingLoadsAndClearingEmpties) {
    TPlotPicture picture;
    TBackImageEditor* editor = EmbedBackImageEditor(sheet);
    editor->LoadBackImage(&picture);
    EXPECT_FALSE(Part<TLabel>(editor, "LabelSize")->Visible());
    EXPECT_FALSE(Part<TLabel>(editor, "LabelExt")->Visible());
    // Transparency applies to a graphic, so the box stays disabled until a file is loaded.
    EXPECT_FALSE(Part<TCheckBox>(editor, "CBTransp")->Enabled());
    EXPECT_EQ(Part<TButton>(editor, "BBrowse")->Caption(), "B&rowse...");
    edtest::ClickControl(Part<TButton>(editor, "BBrowse"));
    ASSERT_NE(picture.Graphic(), nullptr);
    EXPECT_EQ(Part<TLabel>(editor, "LabelSize")->Caption(), "40x30");
    EXPECT_EQ(Part<TLabel>(editor, "LabelExt")->Caption(), "bmp");
    EXPECT_TRUE(Part<TCheckBox>(editor, "CBTransp")->Enabled());
    EXPECT_EQ(Part<TButton>(editor, "BBrowse")->Caption(), "Clea&r");
    // The click writes straight to the loaded graphic's Transparent flag.
    edtest::ClickControl(Part<TCheckBox>(editor, "CBTransp"));
    EXPECT_TRUE(picture.Graphic()->Transparent());
    edtest::Shoot(host, "picture-editor");
    // The second click on the same button now clears, which sets the graphic to null and hides the
    // size label again.
    edtest::ClickControl(Part<TButton>(editor, "BBrowse"));
    EXPECT_EQ(picture.Graphic(), nullptr);
    EXPECT_FALSE(Part<TLabel>(editor, "LabelSize")->Visible());
}

// A back image also has its drawing style and, in the custom style only, its position; other
// pictures show neither, and without a graphic the style is off.
TEST_F(BackImageTest, ABackImagesStyleAndPosition) {
    // The style radio group maps items to modes: index 2 is pbmCenter, 3 is pbmCustom and 1 is
    // pbmTile, as the checks below use them.
    TBackImage back;
    back.SetMode(pbmCenter);
    back.SetLeft(12);
    TBackImageEditor* editor = EmbedBackImageEditor(sheet);
    editor->LoadBackImage(&back);
    auto* style = Part<TRadioGroup>(editor, "RGBitmap");
    EXPECT_TRUE(style->Visible());
    EXPECT_TRUE(Part<TGroupBox>(editor, "GBPosition")->Visible());
    // The group is shown for a back image but stays disabled until it holds a graphic.
    EXPECT_FALSE(style->Enabled()) << "no graphic yet";
    EXPECT_EQ(style->ItemIndex(), 2);
    EXPECT_EQ(Part<TUpDown>(editor, "UDLeft")->Position(), 12);
    EXPECT_EQ(Part<TEdit>(editor, "ELeft")->GetText(), "12");
    EXPECT_EQ(back.Mode(), pbmCenter) << "loading writes nothing";

    back.LoadFromFile(dir + "/blue.bmp");
    // Loading again after the file is in place refreshes the controls, which now enable the style
    // while the centred mode keeps the position disabled.
    editor->LoadBackImage(&back);
    EXPECT_TRUE(style->Enabled());
    EXPECT_FALSE(Part<TEdit>(editor, "ELeft")->Enabled()) << "centred: no position";
    EXPECT_FALSE(Part<TUpDown>(editor, "UDLeft")->Enabled());
    edtest::ClickControl(style->Buttons(3));
    EXPECT_EQ(back.Mode(), pbmCustom);
    for (const char* name : {"ELeft", "UDLeft", "ETop", "UDTop"})
        EXPECT_TRUE(Part<TWinControl>(editor, name)->Enabled()) << name;
    edtest::TypeInto(Part<TEdit>(editor, "ELeft"), "30");
    edtest::TypeInto(Part<TEdit>(editor, "ETop"), "45");
    EXPECT_EQ(back.Left(), 30);
    EXPECT_EQ(back.Top(), 45);
    // The arrows stop at 100 percent.
    for (int i = 0; i < 60; ++i)
        edtest::ClickUpDown(Part<TUpDown>(editor, "UDTop"), true);
    // The up-down's range ends at 100: from 45, sixty steps would pass 100 even at a step of 1 (45
    // + 60 = 105), yet the top stops at 100.
    EXPECT_EQ(back.Top(), 100);
    edtest::Shoot(host, "picture-editor-back-image");
    edtest::ClickControl(style->Buttons(1));
    EXPECT_EQ(back.Mode(), pbmTile);
    EXPECT_FALSE(Part<TEdit>(editor, "ETop")->Enabled());
    EXPECT_FALSE(Part<TUpDown>(editor, "UDTop")->Enabled());

    // A plain picture has no mode or position, so loading one into the same editor hides both
    // groups.
    TPlotPicture plain;
    editor->LoadBackImage(&plain);
    EXPECT_FALSE(style->Visible());
    EXPECT_FALSE(Part<TGroupBox>(editor, "GBPosition")->Visible());
}

TEST_F(BackImageTest, AFilteredPictureShowsItsFilteredLook) {
    TPlotPicture picture;
    picture.LoadFromFile(dir + "/blue.bmp");
    picture.Filters()->Add<TBlurFilter>();
    TBackImageEditor* editor = EmbedBackImageEditor(sheet);
    editor->LoadBackImage(&picture);
    // The preview holds a filtered copy of the bitmap that keeps its 40-pixel width, not the
    // picture's own graphic object.
    TGraphic* shown = Part<TImage>(editor, "Image1")->Picture()->Graphic();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Width(), 40);
    EXPECT_NE(shown, picture.Graphic()) << "the filtered copy";
}

// A shape's or a wall's picture with no graphic of its own still filters what lies under it:
// "Filters..." edits those filters, and OK tells the picture.
TEST_F(BackImageTest, FiltersAreEditedAlsoForAPictureWithoutAGraphic) {
    TBackImage back;
    int changes = 0;
    // Counts the picture's change notices so the test can tell whether OK sent one.
    back.OnChange = [&](TObject*) { ++changes; };
    TBackImageEditor* editor = EmbedBackImageEditor(sheet);
    editor->LoadBackImage(&back);
    auto* filters = Part<TButton>(editor, "Button1");
    EXPECT_TRUE(filters->Enabled());
    int runs = 0;
    int beforeOk = -1;
    // The hook runs in place of the filters dialog: it checks there is no picture to filter and
    // that the filters are the back image's own, adds one filter, and records the change count
    // just before OK, so any later rise comes from OK.
    TModalHook old = SetModalHook([&](TCustomForm* f) {
        auto* run = dynamic_cast<TFiltersEditor*>(f);
        ASSERT_NE(run, nullptr);
        ++runs;
        EXPECT_EQ(run->SourceGraphic, nullptr);
        EXPECT_EQ(run->EditedFilters, back.Filters());
        run->AddFilter(TGrayScaleFilter::StaticClass());
        beforeOk = changes;
        edtest::ClickControl(Part<TButton>(f, "BOK"));
    });
    edtest::ClickControl(filters);
    SetModalHook(old);
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(back.Filters()->Count(), 1);
    EXPECT_NE(dynamic_cast<TGrayScaleFilter*>(back.Filters()->Items(0)), nullptr);
    EXPECT_GT(changes, beforeOk) << "OK repaints the picture";
    // Editing filters does not give the back image a graphic.
    EXPECT_EQ(back.Graphic(), nullptr);
}

TEST_F(BackImageTest, TheFontEditorsPicturePageEditsTheFontsPicture) {
    TPlotFont font;
    TPlotFontEditor* fontEditor = EmbedFontEditor(sheet);
    fontEditor->LoadFont(&font);
    auto* own = Part<TPageControl>(fontEditor, "PageControl1");
    // Tab 4 of the font editor's own page control is the picture page; its picture editor is
    // looked up only after the tab is clicked.
    edtest::ClickTab(own, 4);
    ASSERT_NE(fontEditor->PictureEditor(), nullptr);
    EXPECT_EQ(fontEditor->PictureEditor()->Picture(), font.Picture());
    // Browsing through the embedded picture editor loads the fixture's bitmap into the font's
    // picture, hence the width of 40.
    edtest::ClickControl(Part<TButton>(fontEditor->PictureEditor(), "BBrowse"));
    ASSERT_NE(font.Picture()->Graphic(), nullptr);
    EXPECT_EQ(font.Picture()->Width(), 40);
    edtest::Shoot(host, "font-editor-picture");
}
