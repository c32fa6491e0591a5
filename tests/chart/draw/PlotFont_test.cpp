// Chart fonts and the property button.

#include "tests/chart/support/ChartTestSupport.h"

#include "chart/draw/ChartPen.h"
#include "chart/draw/DrawLibrary.h"
#include "chart/draw/Gradient.h"
#include "chart/draw/PlotButton.h"
#include "chart/draw/PlotFont.h"
#include "chart/draw/Shadow.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Component.h"
#include "platform/classes/Streaming.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace {

// A component named "Holder" that publishes its font as the property "Font" for writing and
// reading. The setter copies through Assign into the font kept by value.
class TFontHolder : public TComponent {
    Q4_CLASS(TFontHolder, TComponent)
public:
    explicit TFontHolder(TComponent* owner = nullptr) : TComponent(owner) { SetName("Holder"); }
    static void DeclareProperties(TPropertyList& p) {
        p.Add("Font", &TFontHolder::GetFont, &TFontHolder::SetFont);
    }
    TPlotFont* GetFont() { return &font; }
    void SetFont(TPlotFont* f) { font.Assign(f); }
    TPlotFont font;
};

// A new font has the chart defaults and writes no "Font." entry at all. Once five properties
// change, each appears, with the size written as Font.Height. SetDefaultColor(clRed) then makes
// red the default, so Color is no longer written.
TEST(PlotFont, NewFontHasTheDefaultsAndStoresNone) {
    TFontHolder holder;
    EXPECT_EQ(holder.font.Name(), DefaultChartFontName());
    EXPECT_EQ(holder.font.Size(), DefaultChartFontSize());
    EXPECT_EQ(holder.font.Color(), clBlack);
    const std::string text = ComponentToText(&holder);
    EXPECT_EQ(text.find("Font."), std::string::npos) << text;
    holder.font.SetSize(12);
    holder.font.SetName("Courier New");
    holder.font.SetColor(clRed);
    holder.font.SetStyle({fsBold});
    holder.font.SetInterCharSize(2);
    const std::string changed = ComponentToText(&holder);
    for (const char* name :
         {"Font.Height", "Font.Name", "Font.Color", "Font.Style", "Font.InterCharSize"})
        EXPECT_NE(changed.find(name), std::string::npos) << name;
    holder.font.SetDefaultColor(clRed);
    EXPECT_EQ(ComponentToText(&holder).find("Font.Color"), std::string::npos);
}

// A pixel height between two whole point sizes has the default size, yet is not the default
// size's height: it is written, and reads back as it was set.
TEST(PlotFont, AHeightThatRoundsToTheDefaultSizeReadsBack) {
    TFontHolder holder;
    // Heights are negative pixel sizes. Adding 1 gives a smaller height that still rounds to the
    // default point size, and reading back must restore it rather than the default's height.
    const int height = holder.font.Height() + 1; // -10 beside the default -11 at 8 points
    holder.font.SetHeight(height);
    ASSERT_EQ(holder.font.Size(), DefaultChartFontSize());
    const std::string text = ComponentToText(&holder);
    TFontHolder read;
    ReadComponentDescription(text, &read);
    EXPECT_EQ(read.font.Height(), height) << text;
}

// Effects are made on first read: ShadowIfAny stays null until Shadow is called. A new shadow is
// visible with both sizes 0. SetShadow(nullptr) frees it, and the next Shadow call makes a fresh
// one.
TEST(PlotFont, EffectsAreMadeOnFirstReadAndFreedByNull) {
    TPlotFont font;
    EXPECT_EQ(font.ShadowIfAny(), nullptr);
    TPlotShadow* shadow = font.Shadow();
    EXPECT_TRUE(shadow->Visible());
    EXPECT_EQ(shadow->HorizSize(), 0);
    EXPECT_EQ(shadow->VertSize(), 0);
    EXPECT_FALSE(font.OutLine()->Visible());
    font.SetShadow(nullptr);
    EXPECT_EQ(font.ShadowIfAny(), nullptr);
    EXPECT_NE(font.Shadow(), nullptr);
}

// Assign makes the target's effects match the source's. The outline and gradient the source lacks
// are freed, while the shadow (HorizSize 2) and InterCharSize 3 are copied.
TEST(PlotFont, AssignCopiesAndFreesTheEffects) {
    TPlotFont target;
    target.OutLine()->Show();
    target.Gradient()->SetVisible(true);
    TPlotFont source;
    source.SetInterCharSize(3);
    source.Shadow()->SetHorizSize(2);
    target.Assign(&source);
    EXPECT_EQ(target.OutLineIfAny(), nullptr);
    EXPECT_EQ(target.GradientIfAny(), nullptr);
    ASSERT_NE(target.ShadowIfAny(), nullptr);
    EXPECT_EQ(target.ShadowIfAny()->HorizSize(), 2);
    EXPECT_EQ(target.InterCharSize(), 3);
}

// The font's picture is a picture with filters: they are written with it, under no path of
// the font's, and read back.
TEST(PlotFont, PictureKeepsItsFiltersInTheDescription) {
    // The holder and filter classes are both registered so that reading can create them by name.
    RegisterClasses({TFontHolder::StaticClass(), TPlotFilter::StaticClass()});
    TFontHolder holder;
    TBitmap bitmap(4, 4, pf24bit);
    holder.font.Picture()->SetGraphic(&bitmap);
    // Add takes the filter class and returns the new item. A disabled filter with region Left 2
    // gives non-default values that must come back.
    TPlotFilter* filter = holder.font.Picture()->Filters()->Add(TPlotFilter::StaticClass());
    filter->SetEnabled(false);
    filter->Region()->Left = 2;
    const std::string text = ComponentToText(&holder);
    // "FilterItems" in the text shows the filters were written with the picture.
    EXPECT_NE(text.find("FilterItems"), std::string::npos) << text;

    TFontHolder read;
    ReadComponentDescription(text, &read);
    ASSERT_NE(read.font.PictureIfAny(), nullptr) << text;
    ASSERT_EQ(read.font.PictureIfAny()->Filters()->Count(), 1) << text;
    TPlotFilter* back = read.font.PictureIfAny()->Filters()->Items(0);
    EXPECT_FALSE(back->Enabled());
    EXPECT_EQ(back->Region()->Left, 2);
    // Assigning a font copies the filters too.
    TPlotFont copy;
    copy.Assign(&read.font);
    ASSERT_NE(copy.PictureIfAny(), nullptr);
    EXPECT_EQ(copy.PictureIfAny()->Filters()->Count(), 1);
}

TEST(PlotFont, ChangesReachTheOwner) {
    int changes = 0;
    TPlotFont font([&](TObject*) { ++changes; });
    // Setting InterCharSize to 0, its current value, notifies nothing. The next four changes
    // notify once each, including those made in the shadow and outline created on first read: 4 in
    // all.
    font.SetInterCharSize(0);
    EXPECT_EQ(changes, 0);
    font.SetInterCharSize(1);
    font.Shadow()->SetVertSize(3);
    font.OutLine()->SetWidth(2);
    font.SetSize(20);
    EXPECT_EQ(changes, 4);
}

// A button whose symbol is a red swatch, counting its repaints.
class TSwatchButton : public TPlotButton {
    Q4_CLASS(TSwatchButton, TPlotButton)
public:
    explicit TSwatchButton(TComponent* owner) : TPlotButton(owner) {}
    // The symbol is SymbolRect filled red with a black outline; Invalidate counts its calls and
    // then forwards them.
    void DrawSymbol(TPlotCanvas3D& canvas) override {
        canvas.Brush()->SetColor(clRed);
        canvas.Pen()->SetColor(clBlack);
        canvas.Rectangle(SymbolRect());
    }
    void Invalidate() override {
        ++invalidations;
        TPlotButton::Invalidate();
    }
    int invalidations = 0;
};

TEST(PlotButton, SymbolRectangleFollowsTheSize) {
    TSwatchButton button(nullptr);
    button.SetBounds(0, 0, 75, 23);
    // On a 75 x 23 button the symbol rectangle is (56,8,69,18): 13 wide and 10 high, near the
    // right edge.
    EXPECT_EQ(button.SymbolRect(), Rect(56, 8, 69, 18));
}

// Binding the font's "Color" invalidates the button exactly once and records the object and the
// property. Binding "" clears the property link. In the grabbed widget image, (62,13) lies inside
// the red symbol and (56,8) is its black outline corner.
TEST(PlotButton, BindingRepaintsAndTheSymbolIsDrawnOverTheButton) {
    TForm* form = TCustomForm::Create<TForm>(nullptr);
    form->SetBounds(0, 0, 200, 100);
    auto* button = new TSwatchButton(form);
    button->SetParent(form);
    button->SetBounds(10, 10, 75, 23);
    button->SetCaption("Colour");
    form->Show();
    TPlotFont font;
    const int before = button->invalidations;
    button->BindProperty(&font, "Color");
    EXPECT_EQ(button->invalidations, before + 1);
    ASSERT_NE(button->LinkedProperty(), nullptr);
    EXPECT_EQ(button->LinkedObject(), &font);
    button->BindProperty(&font, "");
    EXPECT_EQ(button->LinkedProperty(), nullptr);

    QWidget* widget = button->Handle();
    ASSERT_NE(widget, nullptr);
    const QImage image = widget->grab().toImage();
    charttest::SavePicture(image, "plot-button");
    EXPECT_EQ(charttest::PixelAt(image, 62, 13), clRed);
    EXPECT_EQ(charttest::PixelAt(image, 56, 8), clBlack);
    // The button was created with the form as its owner, and the form is freed here.
    form->Free();
}

} // namespace
