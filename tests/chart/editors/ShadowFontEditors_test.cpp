// The shadow and font editors: sizes follow visibility, the lightness slider, smoothing, the
// embedded shadow page leaving the colour exactly as it was, a font name that is not listed kept,
// styles added one by one, lazy pages, and Cancel of the font dialog.

#include "chart/draw/Gradient.h"
#include "chart/draw/PlotFont.h"
#include "chart/draw/Shadow.h"
#include "chart/editors/BackImageEditor.h"
#include "chart/editors/ButtonColor.h"
#include "chart/editors/EditorRoutines.h"
#include "chart/editors/FontEditor.h"
#include "chart/editors/GradientEditor.h"
#include "chart/editors/ShadowEditor.h"
#include "chart/editors/ShapeEditor.h"
#include "chart/panel/PlotShape.h"
#include "platform/graphics/ColorHls.h"
#include "platform/stdctrls/Button.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/PageControl.h"
#include "platform/stdctrls/ScrollBar.h"
#include "platform/stdctrls/TrackBar.h"
#include "platform/stdctrls/UpDown.h"
#include "tests/chart/editors/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <Qt>

#include <random>

namespace {

using edtest::Part;

} // namespace

// The shadow starts hidden and unsmoothed, so the size controls and the blur slider all begin
// disabled and the test can watch each one switch on. Every change made through the form is
// checked on the shadow at once, before any button closes the form.
TEST(ShadowEditor, SizesFollowVisibilityAndSmoothingItsOptions) {
    TPlotShadow shadow;
    shadow.SetVisible(false);
    shadow.SetSmooth(false);
    shadow.SetColor(RGB(40, 80, 160));
    auto* editor = TCustomForm::Create<TPlotShadowEditor>(nullptr);
    editor->SetShadow(&shadow);
    edtest::RunModal(editor, [&](TCustomForm* f) {
        // While the shadow is hidden, all four size controls are disabled. "Edit1" is the
        // horizontal size edit: typing 7 into it below gives HorizSize 7.
        for (const char* name : {"Edit1", "UDShadowSize", "EVertSize", "UDShaVert"})
            EXPECT_FALSE(Part<TWinControl>(f, name)->Enabled()) << name;
        // With the shadow hidden and unsmoothed, the blur slider and the clip box start disabled
        // too.
        EXPECT_FALSE(Part<TTrackBar>(f, "TBBlur")->Enabled());
        EXPECT_FALSE(Part<TCheckBox>(f, "CBClip")->Enabled());
        // Ticking the box writes Visible to the shadow straight away, and the size controls switch
        // on with it.
        edtest::ClickControl(Part<TCheckBox>(f, "CBVisible"));
        EXPECT_TRUE(shadow.Visible());
        for (const char* name : {"Edit1", "UDShadowSize", "EVertSize", "UDShaVert"})
            EXPECT_TRUE(Part<TWinControl>(f, name)->Enabled()) << name;
        edtest::TypeInto(Part<TEdit>(f, "Edit1"), "7");
        edtest::TypeInto(Part<TEdit>(f, "EVertSize"), "-2");
        // One step down from the typed -2 gives the -3 checked below.
        edtest::ClickUpDown(Part<TUpDown>(f, "UDShaVert"), false);
        edtest::TypeInto(Part<TEdit>(f, "EShadowTransp"), "40");
        EXPECT_EQ(shadow.HorizSize(), 7);
        EXPECT_EQ(shadow.VertSize(), -3);
        EXPECT_EQ(shadow.Transparency(), 40);
        // Ticking smoothing also enables the blur slider.
        edtest::ClickControl(Part<TCheckBox>(f, "CBSmooth"));
        EXPECT_TRUE(shadow.Smooth());
        EXPECT_TRUE(Part<TTrackBar>(f, "TBBlur")->Enabled());
        edtest::ClickControl(Part<TCheckBox>(f, "CBClip"));
        EXPECT_TRUE(shadow.Clip());
        // Lightness 0 is black whatever the hue; a chosen colour leaves the slider alone.
        auto* lightness = Part<TTrackBar>(f, "TBColor");
        lightness->SetPosition(0);
        EXPECT_EQ(shadow.Color(), clBlack);
        // The picked colour is set before the button click, and clNone resets it afterwards. The
        // button then gives the shadow that exact colour, and the lightness slider stays at 0.
        edtest::PickColor(RGB(200, 200, 40));
        edtest::ClickControl(Part<TButtonColor>(f, "BShadowColor"));
        edtest::PickColor(clNone);
        EXPECT_EQ(shadow.Color(), RGB(200, 200, 40));
        EXPECT_EQ(lightness->Position(), 0);
        // Moving the slider keeps the hue and saturation of the picked colour and replaces only
        // its lightness. The expected colour is built through the same HLS conversion.
        lightness->SetPosition(120);
        const THlsColor hls = ColorRGBToHLS(RGB(200, 200, 40));
        EXPECT_EQ(shadow.Color(), ColorHLSToRGB(hls.Hue, 120, hls.Saturation));
        // An arrow key moves the lightness by five.
        edtest::PressKey(lightness, Qt::Key_Right);
        // 120 plus one step of five gives 125, and the colour follows with lightness 125.
        EXPECT_EQ(lightness->Position(), 125);
        EXPECT_EQ(shadow.Color(), ColorHLSToRGB(hls.Hue, 125, hls.Saturation));
        edtest::Shoot(f, "shadow-editor");
        // BOK leaves the modal result at mrCancel. Every change checked above has already reached
        // the shadow without it.
        edtest::ClickControl(Part<TButton>(f, "BOK"));
        EXPECT_EQ(f->ModalResult(), mrCancel);
    });
    // The editor was created with no owner, so the test frees it.
    editor->Free();
}

// A shadow handed over in the form's Tag is loaded and edited; with no Tag the shadow set on the
// editor stays.
TEST(ShadowEditor, TheShadowInTheFormsTagIsLoadedAndEdited) {
    TPlotShadow tagged, set;
    tagged.SetVisible(true);
    tagged.SetHorizSize(7);
    set.SetHorizSize(3);
    // The first pass sets the Tag and the second does not. `shadow` names the shadow the editor is
    // expected to show in that pass.
    for (const bool byTag : {true, false}) {
        TPlotShadow& shadow = byTag ? tagged : set;
        auto* editor = TCustomForm::Create<TPlotShadowEditor>(nullptr);
        // `set` is given to SetShadow in both passes; in the first pass the Tag takes its place.
        editor->SetShadow(&set);
        if (byTag)
            editor->SetTag(TagOf(&tagged));
        edtest::RunModal(editor, [&](TCustomForm* f) {
            // The up-down shows 7 from `tagged` in the first pass and 3 from `set` in the second.
            EXPECT_EQ(Part<TUpDown>(f, "UDShadowSize")->Position(), shadow.HorizSize()) << byTag;
            edtest::TypeInto(Part<TEdit>(f, "Edit1"), "12");
            EXPECT_EQ(shadow.HorizSize(), 12) << byTag;
            // Cancelling does not undo the typed size.
            f->SetModalResult(mrCancel);
        });
        editor->Free();
    }
    // `set` reaches 12 only in the second pass, because the first pass edited `tagged`. Its 12
    // also shows that Cancel kept the edit.
    EXPECT_EQ(set.HorizSize(), 12);
}

// Opening a shadow page, on its own or as the font's or the framed shape's "Shadow" page, shows
// the colour without building it again from the slider's coarser scale.
TEST(ShadowEditor, OpeningTheEmbeddedPageLeavesTheColourBitIdentical) {
    // A fixed seed gives the same fifty colours on every run.
    std::mt19937 random(20261211);
    for (int i = 0; i < 50; ++i) {
        // The mask keeps only the low 24 bits, so each value is a plain RGB colour with nothing in
        // the high byte.
        const TColor color = static_cast<TColor>(random() & 0xFFFFFF);
        TForm* host = nullptr;
        // ShownTabSheet fills in `host`. Freeing the host at the end of each pass also frees the
        // extra sheet, the shape's page control and the editors placed on them.
        TTabSheet* sheet = edtest::ShownTabSheet(host, 320, 280);
        TPageControl* pages = sheet->PageControl();

        TPlotShadow shadow;
        shadow.SetColor(color);
        int changes = 0;
        // The counter stays 0 only if loading the shadow never writes to it.
        shadow.OnChange = [&](TObject*) { ++changes; };
        TPlotShadowEditor* alone = EmbedShadowEditor(sheet);
        alone->LoadShadow(&shadow);
        EXPECT_EQ(shadow.Color(), color) << i;
        EXPECT_EQ(changes, 0) << i;
        // An embedded editor hides its own OK button.
        EXPECT_FALSE(Part<TButton>(alone, "BOK")->Visible());

        TPlotFont font;
        font.Shadow()->SetColor(color);
        // A second sheet on the same page control is made active before the font editor is
        // embedded on it.
        auto* fontSheet = new TTabSheet(host);
        fontSheet->SetPageControl(pages);
        pages->SetActivePage(fontSheet);
        TPlotFontEditor* fontEditor = EmbedFontEditor(fontSheet);
        fontEditor->LoadFont(&font);
        // Tab 2 of the font editor's own pages is its shadow page, as the ShadowEditor made by the
        // click shows.
        edtest::ClickTab(Part<TPageControl>(fontEditor, "PageControl1"), 2);
        ASSERT_NE(fontEditor->ShadowEditor(), nullptr);
        EXPECT_EQ(font.Shadow()->Color(), color) << "font page " << i;

        TPlotShape shape(nullptr);
        shape.Shadow()->SetColor(color);
        // The shape's pages get their own page control, sized like the sheet and brought to the
        // front of the host.
        auto* shapePages = new TPageControl(host);
        shapePages->SetParent(host);
        shapePages->SetBounds(0, 0, 320, 280);
        shapePages->BringToFront();
        TFormPlotShape* shapeEditor = EmbedShapePages(shapePages, &shape);
        // Tab 4 is "TabShadow" in the order checked in ShapeEditor_test.
        edtest::ClickTab(shapePages, 4);
        ASSERT_NE(shapeEditor->ShadowEditor(), nullptr);
        EXPECT_EQ(shape.Shadow()->Color(), color) << "shape page " << i;
        host->Free();
    }
}

// On this scale, full saturation is 240 and red sits at lightness 120. A grey has saturation 0 and
// reports hue 160. Lightness 0 gives black for any hue, and lightness 240 gives white whatever the
// saturation.
TEST(ColorHls, RoundTripsAndGreys) {
    const THlsColor red = ColorRGBToHLS(clRed);
    EXPECT_EQ(red.Hue, 0);
    EXPECT_EQ(red.Lightness, 120);
    EXPECT_EQ(red.Saturation, 240);
    EXPECT_EQ(ColorHLSToRGB(0, 120, 240), clRed);
    EXPECT_EQ(ColorRGBToHLS(clGray).Saturation, 0);
    EXPECT_EQ(ColorRGBToHLS(clGray).Hue, 160);
    for (int hue : {0, 40, 80, 160, 239})
        EXPECT_EQ(ColorHLSToRGB(hue, 0, 240), clBlack) << hue;
    EXPECT_EQ(ColorHLSToRGB(80, 240, 100), clWhite);
}

// Each font test starts from a font whose name is not in the list, size 10 and italic only.
// ShownTabSheet sets `host`, and the destructor frees it together with anything embedded on the
// sheet.
struct FontEditorTest : ::testing::Test {
    FontEditorTest() {
        font.SetName("No Such Family");
        font.SetSize(10);
        font.SetStyle({fsItalic});
        sheet = edtest::ShownTabSheet(host, 320, 300);
        sheet->SetCaption("Text");
    }
    ~FontEditorTest() override { host->Free(); }
    TPlotFont font;
    TForm* host;
    TTabSheet* sheet;
};

TEST_F(FontEditorTest, AnUnlistedNameIsKeptAndStylesAddUp) {
    TPlotFontEditor* editor = EmbedFontEditor(sheet);
    editor->LoadFont(&font);
    auto* name = Part<TComboBox>(editor, "CBName");
    EXPECT_GT(name->Items()->Count(), 0);
    // No list entry is selected, yet the font keeps its unlisted name: loading does not replace it
    // with a listed one.
    EXPECT_EQ(name->ItemIndex(), -1);
    EXPECT_EQ(font.Name(), "No Such Family");
    EXPECT_TRUE(Part<TCheckBox>(editor, "CBItalic")->Checked());
    // Each style box adds or removes its own style only. Bold joins the existing italic, and then
    // unticking italic leaves bold alone.
    edtest::ClickControl(Part<TCheckBox>(editor, "CBBold"));
    EXPECT_EQ(font.Style(), (TFontStyles{fsBold, fsItalic}));
    edtest::ClickControl(Part<TCheckBox>(editor, "CBItalic"));
    EXPECT_EQ(font.Style(), (TFontStyles{fsBold}));
    edtest::TypeInto(Part<TEdit>(editor, "ESize"), "14");
    EXPECT_EQ(font.Size(), 14);
    // One step up from the typed 14 gives 15.
    edtest::ClickUpDown(Part<TUpDown>(editor, "UDSize"), true);
    EXPECT_EQ(font.Size(), 15);
    edtest::TypeInto(Part<TEdit>(editor, "EInter"), "-2");
    EXPECT_EQ(font.InterCharSize(), -2);
    // Choosing entry 0 writes that listed name to the font.
    edtest::ChooseItem(name, 0);
    EXPECT_EQ(font.Name(), name->Items()->Get(0));
    // The outline-gradient box sets the Outline flag of the font's gradient.
    edtest::ClickControl(Part<TCheckBox>(editor, "CBOutGrad"));
    EXPECT_TRUE(font.Gradient()->Outline());
    edtest::Shoot(host, "font-editor");
}

TEST_F(FontEditorTest, ShadowAndGradientPagesAreMadeWhenFirstOpened) {
    font.Shadow()->SetColor(RGB(12, 34, 56));
    TPlotFontEditor* editor = EmbedFontEditor(sheet);
    editor->LoadFont(&font);
    auto* own = Part<TPageControl>(editor, "PageControl1");
    // Loading the font makes neither embedded editor. Each one is made on the first visit to its
    // tab, 2 for the shadow and 3 for the gradient.
    EXPECT_EQ(editor->ShadowEditor(), nullptr);
    EXPECT_EQ(editor->GradientEditor(), nullptr);
    edtest::ClickTab(own, 2);
    ASSERT_NE(editor->ShadowEditor(), nullptr);
    // The shadow page edits the font's own shadow object, not a copy; the pointers are compared.
    EXPECT_EQ(editor->ShadowEditor()->Shadow(), font.Shadow());
    EXPECT_EQ(font.Shadow()->Color(), RGB(12, 34, 56));
    edtest::Shoot(host, "font-editor-shadow");
    edtest::ClickTab(own, 3);
    ASSERT_NE(editor->GradientEditor(), nullptr);
    EXPECT_EQ(editor->GradientEditor()->Gradient, font.Gradient());
    edtest::Shoot(host, "font-editor-gradient");
    // Another font moves the embedded editors with it.
    TPlotFont other;
    editor->LoadFont(&other);
    EXPECT_EQ(editor->ShadowEditor()->Shadow(), other.Shadow());
    EXPECT_EQ(editor->GradientEditor()->Gradient, other.Gradient());
}

// The first pass closes the dialog with the Cancel button and the second with the close box. Both
// must give false and put back size 9 and navy.
TEST(FontEditor, TheDialogsCancelPutsTheFontBackAndItsEditButtonUsesTheFontDialog) {
    for (bool closeBox : {false, true}) {
        TPlotFont font;
        font.SetSize(9);
        font.SetColor(clNavy);
        TForm* owner = new TForm(nullptr);
        // The hook runs while RunFontEditor's dialog is shown, and the previous hook is put back
        // after the call.
        TModalHook old = SetModalHook([&](TCustomForm* f) {
            edtest::TypeInto(Part<TEdit>(f, "ESize"), "20");
            // The font dialog's answer is set to turn the colour red before Button3 opens that
            // dialog, and cleared once it has closed.
            edtest::PickFont([](TFont& chosen) { chosen.SetColor(clRed); });
            edtest::ClickControl(Part<TButton>(f, "Button3"));
            edtest::PickFont(nullptr);
            // The typed size and the dialog's colour reach the font while the editor is still
            // open.
            EXPECT_EQ(font.Color(), clRed);
            EXPECT_EQ(font.Size(), 20);
            if (closeBox)
                f->Close();
            else
                edtest::ClickControl(Part<TButton>(f, "BCancel"));
        });
        EXPECT_FALSE(RunFontEditor(owner, &font));
        SetModalHook(old);
        EXPECT_EQ(font.Size(), 9) << closeBox;
        EXPECT_EQ(font.Color(), clNavy) << closeBox;
        owner->Free();
    }
}

// Cancel frees the shadow, picture and sub-gradient the font had not before; their pages let go
// of them.
TEST(FontEditor, CancelLetsThePagesGoOfWhatTheFontHadNot) {
    TPlotFont font;
    // These calls report null when the font has no shadow or picture. Both start absent here.
    ASSERT_EQ(font.ShadowIfAny(), nullptr);
    ASSERT_EQ(font.PictureIfAny(), nullptr);
    TForm* owner = new TForm(nullptr);
    TModalHook old = SetModalHook([&](TCustomForm* f) {
        auto* editor = static_cast<TPlotFontEditor*>(f);
        auto* pages = Part<TPageControl>(f, "PageControl1");
        edtest::ClickTab(pages, 2);
        ASSERT_NE(editor->ShadowEditor(), nullptr);
        auto* color = Part<TButtonColor>(editor->ShadowEditor(), "BShadowColor");
        // The shadow page's colour button is linked to whatever shadow the font now holds.
        EXPECT_EQ(color->LinkedObject(), font.ShadowIfAny());
        edtest::ClickTab(pages, 3);
        ASSERT_NE(editor->GradientEditor(), nullptr);
        // Moving the transparency bar gives the font's gradient a sub-gradient, which the
        // sub-gradient button then links to.
        Part<TScrollBar>(editor->GradientEditor(), "SBTransp")->SetPosition(30);
        ASSERT_NE(font.Gradient()->SubGradientIfAny(), nullptr);
        auto* subEdit = Part<TButtonGradient>(editor->GradientEditor(), "BSubEdit");
        EXPECT_EQ(subEdit->LinkedGradient(), font.Gradient()->SubGradientIfAny());
        edtest::ClickTab(pages, 4);
        ASSERT_NE(editor->PictureEditor(), nullptr);
        // Opening the picture page gives the font a picture.
        EXPECT_NE(font.PictureIfAny(), nullptr);
        edtest::ClickControl(Part<TButton>(f, "BCancel"));
        // After Cancel, all three objects made while the dialog was open are gone from the font.
        // Every button and page that pointed to them now holds null.
        EXPECT_EQ(font.Gradient()->SubGradientIfAny(), nullptr);
        EXPECT_EQ(subEdit->LinkedGradient(), nullptr);
        EXPECT_EQ(font.ShadowIfAny(), nullptr);
        EXPECT_EQ(font.PictureIfAny(), nullptr);
        EXPECT_EQ(color->LinkedObject(), nullptr);
        EXPECT_EQ(editor->ShadowEditor()->Shadow(), nullptr);
        EXPECT_EQ(editor->PictureEditor()->Picture(), nullptr);
    });
    EXPECT_FALSE(RunFontEditor(owner, &font));
    SetModalHook(old);
    owner->Free();
}
