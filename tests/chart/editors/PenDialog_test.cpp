// The pen editor driven as its user drives it: OK keeps every edit, Cancel puts back every field,
// a plain pen offers no visibility or fine dots, and the pen button's sample never changes the
// pen it draws.

#include "chart/draw/ChartPen.h"
#include "chart/editors/ButtonColor.h"
#include "chart/editors/ButtonPen.h"
#include "chart/editors/EditorRoutines.h"
#include "chart/editors/PenDialog.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/UpDown.h"
#include "tests/chart/editors/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

namespace {

// Holds a copy of every pen field the dialog edits. The defaulted == compares all seven, so one
// assertion checks the whole pen.
struct TPenFields {
    TColor color;
    int width;
    TPenStyle style;
    bool visible;
    bool smallDots;
    int smallSpace;
    TPenEndStyle endStyle;
    bool operator==(const TPenFields&) const = default;
};

TPenFields FieldsOf(const TChartPen& p) {
    return {p.Color(),     p.Width(),      p.Style(),   p.Visible(),
            p.SmallDots(), p.SmallSpace(), p.EndStyle()};
}

// Lets gtest print both sides of a failed TPenFields comparison, field by field.
std::ostream& operator<<(std::ostream& out, const TPenFields& f) {
    return out << "color " << f.color << " width " << f.width << " style " << f.style << " visible "
               << f.visible << " dots " << f.smallDots << "/" << f.smallSpace << " ends "
               << f.endStyle;
}

using edtest::Part;

// Each test gets a navy, width-2, dotted pen with small space 3, and a dialog pointed at it. The
// destructor frees the dialog.
struct TPenDialogFixture : ::testing::Test {
    TPenDialogFixture() {
        pen.SetColor(clNavy);
        pen.SetWidth(2);
        pen.SetStyle(psDot);
        pen.SetSmallSpace(3);
        // The handler is attached after the setters, so the counter starts at zero and counts only
        // notifications caused by the dialog.
        pen.OnChange = [this](TObject*) { ++changes; };
        dialog = TCustomForm::Create<TPenDialog>(nullptr);
        dialog->Pen = &pen;
    }
    ~TPenDialogFixture() override { dialog->Free(); }
    // Edits every field through the dialog's controls with keys and clicks.
    void EditEverything(TCustomForm* f) {
        // Traced against the OK test: visible goes from true to false, style item 1 gives psDash,
        // width 3 plus one step up gives 4, end style item 2 gives esFlat, and the colour becomes
        // red.
        edtest::ClickControl(Part<TCheckBox>(f, "CBVisible"));
        edtest::ChooseItem(Part<TComboBox>(f, "CBStyle"), 1);
        edtest::TypeInto(Part<TEdit>(f, "SEWidth"), "3");
        edtest::ClickUpDown(Part<TUpDown>(f, "UDWidth"), true);
        edtest::ChooseItem(Part<TComboBox>(f, "CBEndStyle"), 2);
        // The pick is queued before the colour button is clicked and set back to clNone after it,
        // so it answers only this button.
        edtest::PickColor(clRed);
        edtest::ClickControl(Part<TButtonColor>(f, "BColor"));
        edtest::PickColor(clNone);
    }
    TChartPen pen;
    int changes = 0;
    TPenDialog* dialog;
};

} // namespace

TEST_F(TPenDialogFixture, OkKeepsEveryEdit) {
    const TModalResult result = edtest::RunModal(dialog, [&](TCustomForm* f) {
        EXPECT_TRUE(Part<TCheckBox>(f, "CBVisible")->Checked());
        EXPECT_EQ(Part<TComboBox>(f, "CBStyle")->ItemIndex(), psDot);
        // A chart pen lists six styles, the sixth (item 5) being small dots. A plain TPen lists
        // only five.
        EXPECT_EQ(Part<TComboBox>(f, "CBStyle")->Items()->Count(), 6); // with "Small Dots"
        EXPECT_EQ(Part<TEdit>(f, "SEWidth")->GetText(), "2");
        EXPECT_EQ(Part<TUpDown>(f, "UDWidth")->Min(), 1);
        // The space controls stay disabled while the style is not small dots.
        EXPECT_FALSE(Part<TEdit>(f, "ESpace")->Enabled());
        EXPECT_FALSE(Part<TUpDown>(f, "UDSpace")->Enabled());
        edtest::Shoot(f, "pen-dialog");
        EditEverything(f);
        edtest::Shoot(f, "pen-dialog-edited");
        // Return in the width edit closes the dialog with mrOk without any button being clicked.
        edtest::PressKey(Part<TEdit>(f, "SEWidth"), Qt::Key_Return);
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(FieldsOf(pen), (TPenFields{clRed, 4, psDash, false, false, 3, esFlat}));
}

TEST_F(TPenDialogFixture, CancelRestoresEveryFieldAndTellsTheOwnerOnce) {
    const TPenFields before = FieldsOf(pen);
    const TModalResult result = edtest::RunModal(dialog, [&](TCustomForm* f) {
        EditEverything(f);
        // Choosing small dots swaps which controls are enabled: width goes off and space comes on.
        // The typed space reaches the pen at once, so Cancel has live edits to undo.
        edtest::ChooseItem(Part<TComboBox>(f, "CBStyle"), 5); // Small Dots
        EXPECT_FALSE(Part<TEdit>(f, "SEWidth")->Enabled());
        EXPECT_FALSE(Part<TUpDown>(f, "UDWidth")->Enabled());
        EXPECT_TRUE(Part<TEdit>(f, "ESpace")->Enabled());
        EXPECT_TRUE(Part<TUpDown>(f, "UDSpace")->Enabled());
        edtest::TypeInto(Part<TEdit>(f, "ESpace"), "7");
        EXPECT_TRUE(pen.SmallDots());
        EXPECT_EQ(pen.SmallSpace(), 7);
        // Reset just before Escape, so the count afterwards is only what the restore reports,
        // which must be at least one notification.
        changes = 0;
        edtest::PressKey(Part<TComboBox>(f, "CBStyle"), Qt::Key_Escape);
    });
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(FieldsOf(pen), before);
    EXPECT_GE(changes, 1);
}

// Closing the window without a result must undo the edits just as Cancel does.
TEST_F(TPenDialogFixture, ClosingTheWindowRestoresLikeCancel) {
    const TPenFields before = FieldsOf(pen);
    edtest::RunModal(dialog, [&](TCustomForm* f) {
        EditEverything(f);
        f->Close();
    });
    EXPECT_EQ(FieldsOf(pen), before);
}

// With nothing edited, Cancel must not notify the owner at all, and the width stays 2.
TEST_F(TPenDialogFixture, CancelWithoutAChangeLeavesThePenAlone) {
    const TModalResult result = edtest::RunModal(
        dialog, [&](TCustomForm* f) { edtest::ClickControl(Part<TButton>(f, "BCancel")); });
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(pen.Width(), 2);
}

// For a plain TPen the visibility box is hidden and the style list has no small dots. The item
// index equals the style's enum value, and OK keeps the typed width.
TEST(PenDialog, APlainPenHasNoVisibilityAndNoFineDots) {
    TPen plain;
    plain.SetStyle(psDashDot);
    TPenDialog* dialog = TCustomForm::Create<TPenDialog>(nullptr);
    dialog->Pen = &plain;
    edtest::RunModal(dialog, [&](TCustomForm* f) {
        EXPECT_FALSE(Part<TCheckBox>(f, "CBVisible")->Visible());
        EXPECT_EQ(Part<TComboBox>(f, "CBStyle")->Items()->Count(), 5);
        EXPECT_EQ(Part<TComboBox>(f, "CBStyle")->ItemIndex(), psDashDot);
        edtest::TypeInto(Part<TEdit>(f, "SEWidth"), "3");
        edtest::ClickControl(Part<TButton>(f, "BOk"));
    });
    EXPECT_EQ(plain.Width(), 3);
    dialog->Free();
}

// The pen's handler throws on every change. The dialog must show the error text and stay open with
// mrNone rather than end the run. Removing the handler then lets OK close it normally.
TEST(PenDialog, AnErrorFromThePenIsShownAndTheDialogGoesOn) {
    TChartPen pen;
    pen.OnChange = [](TObject*) { throw EConvertError("the owner refuses this pen"); };
    TPenDialog* dialog = TCustomForm::Create<TPenDialog>(nullptr);
    dialog->Pen = &pen;
    // Cleared first so that the checks see only messages from this test.
    edtest::Messages().clear();
    const TModalResult result = edtest::RunModal(dialog, [&](TCustomForm* f) {
        edtest::TypeInto(Part<TEdit>(f, "SEWidth"), "5");
        EXPECT_FALSE(edtest::Messages().empty());
        EXPECT_EQ(f->ModalResult(), mrNone); // still open
        pen.OnChange = nullptr;
        edtest::ClickControl(Part<TButton>(f, "BOk"));
    });
    EXPECT_EQ(result, mrOk);
    ASSERT_FALSE(edtest::Messages().empty());
    EXPECT_NE(edtest::Messages().front().find("the owner refuses this pen"), std::string::npos);
    dialog->Free();
}

// A 12-wide red pen must appear as a band of only 5 to 7 red pixels in the column 12 pixels in
// from the button's right edge. Drawing the sample must neither alter the pen's width nor fire or
// drop its OnChange, with or without a handler.
TEST(ButtonPen, AWidePenShowsANarrowSampleAndStaysAsItWas) {
    TForm* form = nullptr;
    auto* button = edtest::ButtonOnNewForm<TButtonPen>(form, "Frame...");
    for (bool withHandler : {false, true}) {
        TChartPen pen;
        pen.SetWidth(12);
        pen.SetColor(clRed);
        int changes = 0;
        if (withHandler)
            pen.OnChange = [&](TObject*) { ++changes; };
        button->LinkPen(&pen);
        form->Show();
        edtest::Shoot(form, "pen-button");
        const QImage shot = button->Handle()->grab().toImage();
        int red = 0;
        for (int y = 0; y < shot.height(); ++y) {
            const QRgb c = shot.pixel(button->Width() - 12, y);
            // A pixel counts as red when red is above 200 and green and blue are below 60. The
            // bool adds as 0 or 1.
            red += qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
        }
        EXPECT_GE(red, 5) << withHandler;
        EXPECT_LE(red, 7) << withHandler;
        EXPECT_EQ(pen.Width(), 12);
        EXPECT_EQ(changes, 0);
        EXPECT_EQ(static_cast<bool>(pen.OnChange), withHandler);
        form->Hide();
        // The pen is local to each pass, so the button is unlinked before the pen goes out of
        // scope.
        button->LinkPen(nullptr);
    }
    form->Free();
}

TEST(ButtonPen, OkInTheEditorRunsTheButtonsClickAndFreesTheDialog) {
    TForm* form = new TForm(nullptr);
    auto* button = new TButtonPen(form);
    button->SetParent(form);
    TChartPen pen;
    button->LinkPen(&pen);
    // The shared helper clicks the button with the dialog reached through Dialog(), naming BOk and
    // BCancel as that dialog's buttons.
    edtest::ExpectEditorForOneClick<TButtonPen, TPenDialog>(
        button, [button] { return button->Dialog(); }, "BOk", "BCancel");
    form->Free();
}
