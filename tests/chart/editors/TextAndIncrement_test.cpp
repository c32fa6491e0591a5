// The text editor (OK, read-only, copy, load and save) and the axis increment dialog (its texts
// of days and times both ways, standard steps, plain numbers, and the message for a text that
// does not read).

#include "chart/editors/AxisIncrement.h"
#include "chart/editors/EditorRoutines.h"
#include "chart/editors/StringsEditor.h"
#include "chart/util/DateSteps.h"
#include "platform/forms/Clipbrd.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/stdctrls/Button.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/Memo.h"
#include "platform/stdctrls/RadioGroup.h"
#include "tests/chart/editors/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <Qt>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using edtest::Part;

// The file is read in binary mode, so the "\r\n" line ends are compared exactly as they were
// written.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(TextEditor, OkTakesTheLinesAndReadOnlyNeverDoes) {
    for (bool readOnly : {false, true}) {
        TStringList lines;
        // A non-ASCII line is included, so it must come through the memo unchanged.
        lines.Add("Заголовок");
        lines.Add("second");
        TModalHook old = SetModalHook([&](TCustomForm* f) {
            auto* memo = Part<TMemo>(f, "Memo1");
            EXPECT_EQ(memo->ReadOnly(), readOnly);
            // A line is added in both passes. OK copies the memo back only when it is not
            // read-only, which gives 3 lines against 2.
            memo->Lines()->Add("added");
            if (!readOnly)
                edtest::Shoot(f, "text-editor");
            edtest::ClickControl(Part<TButton>(f, "BOk"));
        });
        // OK returns true even in read-only mode.
        EXPECT_TRUE(RunTextEditor(nullptr, &lines, readOnly));
        SetModalHook(old);
        EXPECT_EQ(lines.Count(), readOnly ? 2 : 3) << readOnly;
    }
    TStringList lines;
    lines.Add("kept");
    TModalHook old = SetModalHook([&](TCustomForm* f) {
        // The memo is cleared and then Escape is pressed. The call returns false and the list
        // keeps its one line.
        Part<TMemo>(f, "Memo1")->Lines()->Clear();
        edtest::PressKey(Part<TMemo>(f, "Memo1"), Qt::Key_Escape);
    });
    EXPECT_FALSE(RunTextEditor(nullptr, &lines));
    SetModalHook(old);
    EXPECT_EQ(lines.Count(), 1);
}

TEST(TextEditor, CopyTakesTheSelectionOrEverythingAndFilesRoundTrip) {
    TStringsEditor* editor = TCustomForm::Create<TStringsEditor>(nullptr);
    auto* memo = editor->Memo();
    memo->Lines()->SetText("один\r\ntwo");
    editor->Show();
    // With an empty selection, Button3 copies the memo's whole text.
    memo->SetSelStart(0);
    memo->SetSelLength(0);
    edtest::ClickControl(Part<TButton>(editor, "Button3"));
    EXPECT_EQ(Clipboard()->AsText(), memo->GetText());
    // The selection counts characters: start 1 and length 2 give the second and third letters of
    // the first line.
    memo->SetSelStart(1);
    memo->SetSelLength(2);
    edtest::ClickControl(Part<TButton>(editor, "Button3"));
    EXPECT_EQ(Clipboard()->AsText(), "ди");

    const std::string dir = ::testing::TempDir() + "text-editor";
    std::filesystem::create_directories(dir);
    std::vector<TFileDialogRequest> asked;
    // The hook records each request and accepts it with a path that has no extension.
    TFileDialogHook old = SetFileDialogHook([&](const TFileDialogRequest& r) {
        asked.push_back(r);
        TFileDialogAnswer a;
        a.Accepted = true;
        a.Files = {dir + "/saved"}; // the default extension is added
        return a;
    });
    edtest::ClickControl(Part<TButton>(editor, "Button5"));
    // Button5 saved the file with ".txt" added, and every line, the last included, ends in "\r\n".
    EXPECT_EQ(ReadFile(dir + "/saved.txt"), "один\r\ntwo\r\n");
    memo->Lines()->Clear();
    // Button4 reads the saved file back into the cleared memo.
    edtest::ClickControl(Part<TButton>(editor, "Button4"));
    EXPECT_EQ(memo->Lines()->Count(), 2);
    EXPECT_EQ(memo->Lines()->Get(0), "один");
    SetFileDialogHook(old);
    // Exactly two file dialogs were asked for, the save first and the open second.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].Title, "Save as text file");
    EXPECT_EQ(asked[1].Title, "Select text file");
    ASSERT_EQ(asked[1].Filters.size(), 1u);
    EXPECT_EQ(asked[1].Filters[0].Description, "Text File");
    std::filesystem::remove_all(dir);
    editor->Free();
}

namespace {

// Times of day are written and read in the long time format "hh:nn:ss" here.
struct IncrementTest : ::testing::Test {
    // The global format settings are copied here and restored in the destructor after the dialog
    // is freed, so the time format changed here does not reach other tests.
    IncrementTest() : saved(FormatSettings()) {
        FormatSettings().LongTimeFormat = "hh:nn:ss";
        FormatSettings().TimeSeparator = ':';
        dialog = TCustomForm::Create<TAxisIncrement>(nullptr);
    }
    ~IncrementTest() override {
        dialog->Free();
        FormatSettings() = saved;
    }
    TFormatSettings saved;
    TAxisIncrement* dialog;
};

} // namespace

// A whole number of days shows alone, and a fraction adds the time after a space. Zero and
// negative increments show one second, and 1e12 shows as a plain number.
TEST_F(IncrementTest, DateTimeIncrementsShowAsDaysAndTimes) {
    struct Case {
        double increment;
        std::string text;
    } cases[] = {
        {1.5, "1 12:00:00"},     {0, "00:00:01"}, {-3, "00:00:01"},
        {0.25, "06:00:00"},      {2, "2"},        {2.75, "2 18:00:00"},
        {1e12, "1000000000000"},
    };
    dialog->IsDateTime = true;
    for (const Case& c : cases) {
        dialog->Increment = c.increment;
        EXPECT_EQ(dialog->IncrementText(), c.text) << c.increment;
    }
}

TEST_F(IncrementTest, ACustomTextOfDaysAndTimeIsRead) {
    struct Case {
        std::string typed;
        double days;
    } cases[] = {
        {"2 06:00:00", 2.25}, {"1 12:00:00", 1.5},    {"3", 3},
        {"06:00:00", 0.25},   {FloatToStr(0.5), 0.5},
    };
    for (const Case& c : cases) {
        TAxisIncrement* d = TCustomForm::Create<TAxisIncrement>(nullptr);
        d->IsDateTime = true;
        // A custom increment of one day opens on radio item 1, with the steps list disabled.
        d->Increment = 1;
        const TModalResult result = edtest::RunModal(d, [&](TCustomForm* f) {
            EXPECT_EQ(Part<TRadioGroup>(f, "RadioGroup1")->ItemIndex(), 1);
            EXPECT_FALSE(Part<TComboBox>(f, "CBSteps")->Enabled());
            // The text is set directly rather than typed, and OK reads it into Increment.
            Part<TEdit>(f, "ECustom")->SetText(c.typed);
            edtest::ClickControl(Part<TButton>(f, "BOk"));
        });
        EXPECT_EQ(result, mrOk) << c.typed;
        EXPECT_NEAR(d->Increment, c.days, 1e-9) << c.typed;
        d->Free();
    }
}

// The text shows whole seconds and fifteen digits; OK on it untouched keeps the increment as it
// was, where reading the text back would change it. An increment of 0 or less shows one second,
// and that is what OK gives.
TEST_F(IncrementTest, OkOnTheUntouchedTextKeepsTheIncrementExactly) {
    struct Case {
        bool dateTime;
        double increment;
        std::string shown;
        double result;
    } cases[] = {
        {true, 1.0 / 86400000, "00:00:00", 1.0 / 86400000}, // one millisecond
        {true, 2 + 1.0 / 86400000, "2 00:00:00", 2 + 1.0 / 86400000},
        {true, 0, "00:00:01", 1.0 / 86400},
        {true, -2, "00:00:01", 1.0 / 86400},
        {false, 0.1 + 0.2, FloatToStr(0.1 + 0.2), 0.1 + 0.2},
        {false, 0, "0", 0},
    };
    for (const Case& c : cases) {
        TAxisIncrement* d = TCustomForm::Create<TAxisIncrement>(nullptr);
        d->IsDateTime = c.dateTime;
        d->Increment = c.increment;
        const TModalResult result = edtest::RunModal(d, [&](TCustomForm* f) {
            EXPECT_EQ(Part<TEdit>(f, "ECustom")->GetText(), c.shown);
            edtest::ClickControl(Part<TButton>(f, "BOk"));
        });
        EXPECT_EQ(result, mrOk) << c.shown;
        // The doubles are compared exactly, not within a tolerance.
        EXPECT_EQ(d->Increment, c.result) << c.increment;
        d->Free();
    }
}

TEST_F(IncrementTest, ADateTimeTextThatDoesNotReadIsReportedAndKept) {
    // These texts have a bad day part, a bad time part, both, or a single bad word.
    for (const std::string typed : {"x y", "x 06:00:00", "2 x", "x"}) {
        TAxisIncrement* d = TCustomForm::Create<TAxisIncrement>(nullptr);
        d->IsDateTime = true;
        d->Increment = 1.5;
        edtest::Messages().clear();
        const TModalResult result = edtest::RunModal(d, [&](TCustomForm* f) {
            auto* custom = Part<TEdit>(f, "ECustom");
            custom->SetText(typed);
            edtest::ClickControl(Part<TButton>(f, "BOk"));
            // The modal result stays mrNone, so the form does not close on the bad text.
            EXPECT_EQ(f->ModalResult(), mrNone) << typed;
            ASSERT_EQ(edtest::Messages().size(), 1u) << typed;
            // rfind from position 0 returning 0 means the message starts with this prefix.
            EXPECT_EQ(edtest::Messages()[0].rfind("Incorrect value. Reason: ", 0), 0u) << typed;
            EXPECT_EQ(custom->GetText(), typed);
            // Cancel then closes the form, and Increment keeps its 1.5.
            edtest::ClickControl(Part<TButton>(f, "BCancel"));
        });
        EXPECT_EQ(result, mrCancel) << typed;
        EXPECT_EQ(d->Increment, 1.5) << typed;
        d->Free();
    }
}

TEST_F(IncrementTest, StandardStepsAndTheExactSwitch) {
    dialog->IsDateTime = true;
    dialog->ExactDateTime = true;
    // A six-hour step with the exact switch on opens on radio item 0, with the list at that step
    // and the custom edit disabled.
    dialog->Step = dtSixHours;
    dialog->Increment = 0.25;
    const TModalResult result = edtest::RunModal(dialog, [&](TCustomForm* f) {
        auto* steps = Part<TComboBox>(f, "CBSteps");
        EXPECT_EQ(Part<TRadioGroup>(f, "RadioGroup1")->ItemIndex(), 0);
        EXPECT_EQ(steps->ItemIndex(), dtSixHours);
        EXPECT_FALSE(Part<TEdit>(f, "ECustom")->Enabled());
        EXPECT_TRUE(Part<TCheckBox>(f, "CBExact")->Checked());
        edtest::Shoot(f, "axis-increment-date");
        // Choosing one week and pressing OK sets both Step and an increment of 7 days.
        edtest::ChooseItem(steps, dtOneWeek);
        edtest::ClickControl(Part<TButton>(f, "BOk"));
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(dialog->Step, dtOneWeek);
    EXPECT_DOUBLE_EQ(dialog->Increment, 7);
    // Unticking "Exact" goes back to a custom text; no step at all opens on the custom text.
    TAxisIncrement* d = TCustomForm::Create<TAxisIncrement>(nullptr);
    d->IsDateTime = true;
    d->ExactDateTime = true;
    d->Step = TAxisIncrement::NoStep;
    d->Increment = 1.5;
    edtest::RunModal(d, [&](TCustomForm* f) {
        EXPECT_EQ(Part<TRadioGroup>(f, "RadioGroup1")->ItemIndex(), 1);
        // Clicking the first radio button keeps Exact ticked and puts the list at entry 0 when no
        // step was set.
        edtest::ClickControl(Part<TRadioGroup>(f, "RadioGroup1")->Buttons(0));
        EXPECT_TRUE(Part<TCheckBox>(f, "CBExact")->Checked());
        EXPECT_EQ(Part<TComboBox>(f, "CBSteps")->ItemIndex(), 0);
        // Unticking Exact moves the radio back to item 1 and enables the custom edit, which shows
        // IncrementText.
        edtest::ClickControl(Part<TCheckBox>(f, "CBExact"));
        EXPECT_EQ(Part<TRadioGroup>(f, "RadioGroup1")->ItemIndex(), 1);
        EXPECT_TRUE(Part<TEdit>(f, "ECustom")->Enabled());
        EXPECT_EQ(Part<TEdit>(f, "ECustom")->GetText(), d->IncrementText());
        edtest::ClickControl(Part<TButton>(f, "BCancel"));
    });
    // Unticking Exact wrote to the dialog at once, and Cancel does not put it back.
    EXPECT_FALSE(d->ExactDateTime);
    d->Free();
}

TEST_F(IncrementTest, APlainNumberWithoutDatesAndAWrongTextReported) {
    // IsDateTime is not set on the fixture's dialog, and the step controls are hidden.
    dialog->Increment = 2.5;
    dialog->ExactDateTime = true; // choosing the custom increment turns it off
    edtest::Messages().clear();
    const TModalResult result = edtest::RunModal(dialog, [&](TCustomForm* f) {
        EXPECT_FALSE(dialog->ExactDateTime);
        EXPECT_EQ(Part<TRadioGroup>(f, "RadioGroup1")->ItemIndex(), 1);
        EXPECT_TRUE(Part<TEdit>(f, "ECustom")->Enabled());
        EXPECT_FALSE(Part<TComboBox>(f, "CBSteps")->Visible());
        EXPECT_FALSE(Part<TRadioGroup>(f, "RadioGroup1")->Visible());
        EXPECT_FALSE(Part<TCheckBox>(f, "CBExact")->Visible());
        auto* custom = Part<TEdit>(f, "ECustom");
        // Moved up to 40 with its label, both where they stood across.
        EXPECT_EQ(custom->Top(), 40);
        EXPECT_EQ(custom->Left(), 116);
        auto* label = Part<TLabel>(f, "LIncrement");
        EXPECT_EQ(label->Top(), 24);
        EXPECT_EQ(label->Left(), 116);
        EXPECT_EQ(custom->GetText(), FloatToStr(2.5)); // in the format settings' separator
        edtest::Shoot(f, "axis-increment-number");
        // A bad text is reported, keeps the form open and stays in the edit.
        edtest::TypeInto(custom, "x y");
        edtest::ClickControl(Part<TButton>(f, "BOk"));
        EXPECT_EQ(f->ModalResult(), mrNone);
        ASSERT_EQ(edtest::Messages().size(), 1u);
        EXPECT_EQ(edtest::Messages()[0].rfind("Incorrect value. Reason: ", 0), 0u);
        EXPECT_EQ(custom->GetText(), "x y");
        // A valid number then lets OK close the form with mrOk and sets 12.5.
        edtest::TypeInto(custom, FloatToStr(12.5));
        edtest::ClickControl(Part<TButton>(f, "BOk"));
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_DOUBLE_EQ(dialog->Increment, 12.5);
}
