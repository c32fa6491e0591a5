// The margins editor: loading shows the units and margins without changing them, each edit and
// the units choice go to the margins at once, and an embedded editor works the same.

#include "chart/draw/Margins.h"
#include "chart/editors/EditorRoutines.h"
#include "chart/editors/MarginsEditor.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/PageControl.h"
#include "platform/stdctrls/RadioGroup.h"
#include "platform/stdctrls/UpDown.h"
#include "tests/chart/editors/EditorTestSupport.h"

#include <gtest/gtest.h>

namespace {

using edtest::Part;

// Runs the editor modally: the lambda drives it and ends with mrOk. The editor is created without
// an owner and is freed by hand after the run.
TEST(MarginsEditor, LoadsWithoutChangesAndWritesEachEdit) {
    int changes = 0;
    TMargins margins([&](TObject*) { ++changes; });
    margins.SetUnits(maPercentSize);
    margins.SetLeft(3);
    margins.SetTop(-4);
    margins.SetRight(31000);
    margins.SetBottom(6);
    // The setters above also fire the callback, so zeroing the counter here leaves only
    // notifications raised by the editor.
    changes = 0;
    auto* editor = TCustomForm::Create<TMarginsEditor>(nullptr);
    editor->SetMargins(&margins);
    edtest::RunModal(editor, [&](TCustomForm* f) {
        EXPECT_EQ(f->Caption(), "MarginsEditor");
        // maPercentSize loads as radio item 1. The clicks below show that item 2 is maPixels and
        // item 0 is maPercentFont.
        EXPECT_EQ(Part<TRadioGroup>(f, "RGUnits")->ItemIndex(), 1);
        EXPECT_EQ(Part<TUpDown>(f, "UDLeft")->Position(), 3);
        EXPECT_EQ(Part<TUpDown>(f, "UDTop")->Position(), -4);
        EXPECT_EQ(Part<TUpDown>(f, "UDRight")->Position(), 31000);
        // The edit groups thousands with a non-breaking space, so 31000 reads as "31 000" while
        // the up-down holds the plain number.
        EXPECT_EQ(Part<TEdit>(f, "ERight")->GetText(), "31\u00A0000");
        EXPECT_EQ(Part<TEdit>(f, "EBottom")->GetText(), "6");
        // Control names are built from the side as L, E and UD plus "Left", "Top" and so on. Each
        // label's focus control and each up-down's associate must be that side's edit.
        for (const char* side : {"Left", "Top", "Right", "Bottom"}) {
            const std::string edit = std::string("E") + side;
            EXPECT_EQ(Part<TLabel>(f, ("L" + std::string(side)).c_str())->FocusControl(),
                      Part<TEdit>(f, edit.c_str()));
            EXPECT_EQ(Part<TUpDown>(f, ("UD" + std::string(side)).c_str())->Associate(),
                      Part<TEdit>(f, edit.c_str()));
        }
        EXPECT_EQ(changes, 0) << "loading changes nothing";
        edtest::Shoot(f, "margins-editor");

        edtest::TypeInto(Part<TEdit>(f, "ELeft"), "12");
        edtest::TypeInto(Part<TEdit>(f, "ETop"), "-7");
        edtest::TypeInto(Part<TEdit>(f, "ERight"), "0");
        edtest::TypeInto(Part<TEdit>(f, "EBottom"), "41");
        // Bottom is typed as 41 and then stepped down once, so 40 shows that the up-down's click
        // also reaches the margins.
        edtest::ClickUpDown(Part<TUpDown>(f, "UDBottom"), false);
        EXPECT_EQ(margins.Left(), 12);
        EXPECT_EQ(margins.Top(), -7);
        EXPECT_EQ(margins.Right(), 0);
        EXPECT_EQ(margins.Bottom(), 40);
        edtest::ClickControl(Part<TRadioGroup>(f, "RGUnits")->Buttons(2));
        EXPECT_EQ(margins.Units(), maPixels);
        edtest::ClickControl(Part<TRadioGroup>(f, "RGUnits")->Buttons(0));
        EXPECT_EQ(margins.Units(), maPercentFont);
        f->SetModalResult(mrOk);
    });
    EXPECT_GT(changes, 0);
    editor->Free();
}

TEST(MarginsEditor, EmbeddedInAPage) {
    TMargins margins;
    margins.SetUnits(maPixels);
    TForm* host = nullptr;
    TTabSheet* sheet = edtest::ShownTabSheet(host, 260, 280);
    sheet->SetCaption("Margins");
    // EmbedMarginsEditor parents the editor on the sheet and loads the margins it is given, with
    // no Tag involved. Freeing the host is the only cleanup.
    TMarginsEditor* editor = EmbedMarginsEditor(sheet, &margins);
    EXPECT_EQ(editor->Parent(), sheet);
    // maPixels shows as item 2, matching the mapping seen in the modal test.
    EXPECT_EQ(Part<TRadioGroup>(editor, "RGUnits")->ItemIndex(), 2);
    edtest::TypeInto(Part<TEdit>(editor, "EBottom"), "9");
    EXPECT_EQ(margins.Bottom(), 9);
    edtest::Shoot(host, "margins-editor-embedded");
    host->Free();
}

// Margins handed over in the form's Tag are loaded when the editor is shown; the edits write
// only while it is showing.
TEST(MarginsEditor, TheMarginsInTheFormsTagAndOnlyWhileShowing) {
    TMargins margins;
    margins.SetLeft(17);
    TForm* host = nullptr;
    TTabSheet* sheet = edtest::ShownTabSheet(host, 260, 280);
    auto* editor = TCustomForm::Create<TMarginsEditor>(nullptr);
    // TagOf turns the margins pointer into a Tag value. The editor takes it when EmbedFormInTab
    // shows it, which the Margins() check confirms.
    editor->SetTag(TagOf(&margins));
    EmbedFormInTab(editor, sheet);
    EXPECT_EQ(editor->Margins(), &margins);
    EXPECT_EQ(Part<TUpDown>(editor, "UDLeft")->Position(), 17);
    edtest::TypeInto(Part<TEdit>(editor, "ELeft"), "5");
    EXPECT_EQ(margins.Left(), 5);
    // Once hidden, moving the up-down from code must not reach the margins, which keep the 5 typed
    // while shown.
    editor->Hide();
    Part<TUpDown>(editor, "UDLeft")->SetPosition(9);
    EXPECT_EQ(margins.Left(), 5) << "hidden: nothing written";
    host->Free(); // and the editor on its page
}

} // namespace
