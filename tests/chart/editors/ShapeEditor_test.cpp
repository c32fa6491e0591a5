// The framed shape editor: loading writes nothing, each control goes to the shape at once, the
// bevel width and round size follow their switches, the text, gradient, shadow and picture pages
// are made when first opened, and a page control that takes the pages over gets them too.

#include "chart/draw/ChartBrush.h"
#include "chart/draw/ChartPen.h"
#include "chart/draw/PlotFont.h"
#include "chart/editors/BackImageEditor.h"
#include "chart/editors/ButtonColor.h"
#include "chart/editors/EditorRoutines.h"
#include "chart/editors/FontEditor.h"
#include "chart/editors/GradientEditor.h"
#include "chart/editors/ShadowEditor.h"
#include "chart/editors/ShapeEditor.h"
#include "chart/panel/PlotShape.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/PageControl.h"
#include "platform/stdctrls/UpDown.h"
#include "tests/chart/editors/EditorTestSupport.h"

#include <gtest/gtest.h>

namespace {

using edtest::Part;

TEST(ShapeEditor, EachControlGoesToTheShapeAndLoadingWritesNothing) {
    TPlotShape shape(nullptr);
    // The bevel is None, so its width controls should open disabled. The round size is 12 while
    // the frame style is left as the shape has it.
    shape.SetBevel(bvNone);
    shape.SetBevelWidth(3);
    shape.SetRoundSize(12);
    shape.SetTransparency(25);
    shape.SetColor(RGB(200, 220, 240));
    // `before` is a copy used to show that loading changed nothing.
    TPlotShape before(nullptr);
    before.Assign(&shape);
    // The editor is created with no owner and is freed by the test after the modal run.
    auto* editor = CreateShapeEditor(nullptr, &shape);
    edtest::RunModal(editor, [&](TCustomForm* f) {
        EXPECT_EQ(Part<TPageControl>(f, "PC1")->ActivePage()->Name(), "TabFormat");
        // This edit shows the shape's transparency of 25.
        EXPECT_EQ(Part<TEdit>(f, "EShadowTransp")->GetText(), "25");
        EXPECT_FALSE(Part<TCheckBox>(f, "CBRound")->Checked());
        // Only the round frame's box switches its size edit; loading leaves the edit as it is.
        EXPECT_TRUE(Part<TEdit>(f, "ERoundSize")->Enabled());
        EXPECT_TRUE(Part<TUpDown>(f, "UDRoundSize")->Enabled());
        // With bevel None, the width edit and its up-down are disabled.
        EXPECT_FALSE(Part<TEdit>(f, "EBevWidth")->Enabled()) << "bevel None";
        EXPECT_FALSE(Part<TUpDown>(f, "UDBevW")->Enabled()) << "bevel None";
        EXPECT_EQ(shape.BevelWidth(), before.BevelWidth()) << "loading writes nothing";
        EXPECT_EQ(shape.RoundSize(), before.RoundSize());
        edtest::Shoot(f, "shape-editor");

        edtest::TypeInto(Part<TEdit>(f, "EShadowTransp"), "60");
        EXPECT_EQ(shape.Transparency(), 60);
        edtest::ClickControl(Part<TCheckBox>(f, "CBTransparent"));
        EXPECT_TRUE(shape.Transparent());
        // The colour is picked before the click and reset with clNone afterwards.
        edtest::PickColor(RGB(10, 20, 30));
        edtest::ClickControl(Part<TButtonColor>(f, "BBackColor"));
        edtest::PickColor(clNone);
        EXPECT_EQ(shape.Color(), RGB(10, 20, 30));
        EXPECT_TRUE(shape.Transparent()) << "the colour button alone leaves it";
        // An embedding editor wires the colour button to untick "Transparent".
        static_cast<TFormPlotShape*>(f)->BColorClick(nullptr);
        EXPECT_FALSE(Part<TCheckBox>(f, "CBTransparent")->Checked());
        EXPECT_FALSE(shape.Transparent());

        edtest::ClickTab(Part<TPageControl>(f, "PC1"), 1);
        // Entry 2 of the bevel list is bvRaised, and any bevel other than None enables the width
        // controls.
        edtest::ChooseItem(Part<TComboBox>(f, "CBBevel"), 2);
        EXPECT_EQ(shape.Bevel(), bvRaised);
        EXPECT_TRUE(Part<TEdit>(f, "EBevWidth")->Enabled());
        EXPECT_TRUE(Part<TUpDown>(f, "UDBevW")->Enabled());
        edtest::TypeInto(Part<TEdit>(f, "EBevWidth"), "5");
        EXPECT_EQ(shape.BevelWidth(), 5);
        // One step up from the typed 5 gives 6.
        edtest::ClickUpDown(Part<TUpDown>(f, "UDBevW"), true);
        EXPECT_EQ(shape.BevelWidth(), 6);
        // Ticking the box sets a round rectangle and unticking it sets a plain rectangle; the size
        // controls follow the box each time.
        edtest::ClickControl(Part<TCheckBox>(f, "CBRound"));
        EXPECT_EQ(shape.ShapeStyle(), fosRoundRectangle);
        EXPECT_TRUE(Part<TEdit>(f, "ERoundSize")->Enabled());
        edtest::TypeInto(Part<TEdit>(f, "ERoundSize"), "30");
        EXPECT_EQ(shape.RoundSize(), 30);
        edtest::Shoot(f, "shape-editor-border");
        edtest::ClickControl(Part<TCheckBox>(f, "CBRound"));
        EXPECT_EQ(shape.ShapeStyle(), fosRectangle);
        EXPECT_FALSE(Part<TEdit>(f, "ERoundSize")->Enabled()) << "square corners";
        EXPECT_FALSE(Part<TUpDown>(f, "UDRoundSize")->Enabled()) << "square corners";
        // Loading a round-framed shape ticks the box and so enables its size again.
        TPlotShape round(nullptr);
        round.SetShapeStyle(fosRoundRectangle);
        round.SetRoundSize(9);
        // LoadShape points the open editor at another shape, so the typed 14 goes to `round` only.
        static_cast<TFormPlotShape*>(f)->LoadShape(&round);
        EXPECT_TRUE(Part<TCheckBox>(f, "CBRound")->Checked());
        EXPECT_TRUE(Part<TEdit>(f, "ERoundSize")->Enabled()) << "round corners loaded";
        EXPECT_TRUE(Part<TUpDown>(f, "UDRoundSize")->Enabled()) << "round corners loaded";
        EXPECT_EQ(round.RoundSize(), 9);
        edtest::TypeInto(Part<TEdit>(f, "ERoundSize"), "14");
        EXPECT_EQ(round.RoundSize(), 14);
        // The original shape is loaded again before closing, because `round` is a local that ends
        // with this callback while the editor lives on until it is freed.
        static_cast<TFormPlotShape*>(f)->LoadShape(&shape);
        f->SetModalResult(mrOk);
    });
    editor->Free();
}

TEST(ShapeEditor, PagesAreMadeWhenFirstOpened) {
    TPlotShape shape(nullptr);
    shape.Font()->SetSize(17);
    auto* editor = CreateShapeEditor(nullptr, &shape);
    auto* form = static_cast<TFormPlotShape*>(editor);
    edtest::RunModal(editor, [&](TCustomForm* f) {
        EXPECT_EQ(form->FontEditor(), nullptr);
        EXPECT_EQ(form->GradientEditor(), nullptr);
        // The shape has no gradient until its page is opened.
        EXPECT_EQ(shape.GradientIfAny(), nullptr) << "no gradient made before its page";
        auto* pages = Part<TPageControl>(f, "PC1");
        edtest::ClickTab(pages, 2);
        ASSERT_NE(form->FontEditor(), nullptr);
        // The text page is made on tab 2 and shows the shape's font size of 17.
        EXPECT_EQ(Part<TEdit>(form->FontEditor(), "ESize")->GetText(), "17");
        TPlotFontEditor* first = form->FontEditor();
        edtest::ClickTab(pages, 3);
        ASSERT_NE(form->GradientEditor(), nullptr);
        // Opening the gradient page creates the shape's gradient, and the page edits that object.
        EXPECT_EQ(form->GradientEditor()->Gradient, shape.GradientIfAny());
        edtest::ClickTab(pages, 4);
        ASSERT_NE(form->ShadowEditor(), nullptr);
        EXPECT_EQ(form->ShadowEditor()->Shadow(), shape.Shadow());
        edtest::ClickTab(pages, 5);
        ASSERT_NE(form->PictureEditor(), nullptr);
        edtest::Shoot(f, "shape-editor-picture");
        edtest::ClickTab(pages, 2);
        // Returning to tab 2 gives the same font editor object, so each page is made only once.
        EXPECT_EQ(form->FontEditor(), first) << "made once";
        f->SetModalResult(mrOk);
    });
    editor->Free();
}

TEST(ShapeEditor, PagesTakenOverByAnotherPageControl) {
    TPlotShape shape(nullptr);
    shape.SetTransparency(40);
    auto* host = new TForm(nullptr);
    host->SetBounds(0, 0, 320, 260);
    auto* pages = new TPageControl(host);
    pages->SetParent(host);
    pages->SetAlign(alClient);
    int ownChanges = 0;
    // This counts calls of the page control's own OnChange handler.
    pages->OnChange = [&](TObject*) { ++ownChanges; };
    host->Show();
    // The editor's six pages move onto `pages` in the order checked next, and the first one stays
    // active.
    TFormPlotShape* editor = EmbedShapePages(pages, &shape);
    const char* const order[] = {"TabFormat",   "TabBorder", "TabText",
                                 "TabGradient", "TabShadow", "TabImage"};
    ASSERT_EQ(pages->PageCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(pages->Pages(i)->Name(), order[i]);
    EXPECT_EQ(pages->ActivePageIndex(), 0);
    EXPECT_EQ(Part<TEdit>(editor, "EShadowTransp")->GetText(), "40");
    edtest::TypeInto(Part<TEdit>(editor, "EShadowTransp"), "70");
    EXPECT_EQ(shape.Transparency(), 70);
    // Clicking tab 4 makes the shadow editor and runs the own handler exactly once.
    edtest::ClickTab(pages, 4);
    ASSERT_NE(editor->ShadowEditor(), nullptr) << "the taken-over page control serves the pages";
    EXPECT_EQ(ownChanges, 1) << "and still tells its own handler";
    edtest::Shoot(host, "shape-pages-embedded");
    // Freeing the host also frees the page control and the pages on it.
    host->Free();
}

} // namespace
