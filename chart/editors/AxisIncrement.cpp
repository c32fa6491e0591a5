/*
 * Edits an axis increment in a modal dialog. The value is either a plain number or, for date-time
 * axes, one of the standard date steps or a custom days-and-time text. FormShow lays the dialog
 * out from the public fields IsDateTime, ExactDateTime, Step and Increment. From then on the radio
 * group, steps combo and exact check box keep those fields and each other in step, with switching_
 * keeping handlers quiet while one control sets another. BOkClick reads the value through
 * ReadIncrement and closes with OK only if it parses.
 */
#include "chart/editors/AxisIncrement.h"

#include "chart/editors/EditorMessages.h"
#include "chart/editors/EditorRoutines.h"
#include "chart/util/ChartUtils.h"
#include "chart/util/DateSteps.h"
#include "platform/forms/Dialogs.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Format.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/RadioGroup.h"

#include <cmath>

namespace {

constexpr int StandardItem = 0;
constexpr int CustomItem = 1;
// One second as a fraction of a day, the unit date-time increments use.
constexpr double OneSecond = 1.0 / 86400.0;
constexpr int CustomTop = 40;
constexpr std::size_t MaxTimeText = 255;

} // namespace

// Shared by IncrementText and ReadIncrement, so shown text splits back at the same place; an empty
// separator turns the split off when reading.
std::string& DaysTimeSeparator() {
    static std::string separator = " ";
    return separator;
}

TAxisIncrement::TAxisIncrement(TComponent* owner) : TForm(owner) {}

void TAxisIncrement::DeclareMethods(TMethodTable& m) {
    m.Add("FormShow", &TAxisIncrement::FormShow);
    m.Add("RadioGroup1Click", &TAxisIncrement::RadioGroup1Click);
    m.Add("CBStepsChange", &TAxisIncrement::CBStepsChange);
    m.Add("CBExactClick", &TAxisIncrement::CBExactClick);
    m.Add("BOkClick", &TAxisIncrement::BOkClick);
}

void TAxisIncrement::AfterConstruction() {
    switching_ = true;
    TForm::AfterConstruction();
    kind_ = FormPart<TRadioGroup>(this, "RadioGroup1");
    steps_ = FormPart<TComboBox>(this, "CBSteps");
    custom_ = FormPart<TEdit>(this, "ECustom");
    label_ = FormPart<TLabel>(this, "LIncrement");
    exact_ = FormPart<TCheckBox>(this, "CBExact");
    SetBorderStyle(bsDialog);
    switching_ = false;
}

std::string TAxisIncrement::IncrementText() const {
    if (Increment <= 0)
        return TimeToStr(OneSecond);
    if (Increment < 1)
        return TimeToStr(Increment);
    // Example: 1.5 gives "1", the separator and half a day as a time; 2 gives just "2", since
    // there is no fraction.
    const double days = std::trunc(Increment);
    std::string text = FormatFloat("0", days);
    const double time = Increment - days;
    if (time > 0)
        text += DaysTimeSeparator() + TimeToStr(time);
    return text;
}

void TAxisIncrement::FormShow(TObject*) {
    switching_ = true;
    exact_->SetVisible(IsDateTime);
    exact_->SetChecked(ExactDateTime);
    if (IsDateTime) {
        custom_->SetHint(ChartMsg(msgIncrementHint));
        ShowIncrementText(IncrementText());
        switching_ = false;
        // The dialog opens on the standard steps only for an exact increment with a recorded step;
        // the cleared edit then shows that the step holds the value.
        if (ExactDateTime && Step != NoStep) {
            kind_->SetItemIndex(StandardItem);
            ChooseStandard();
            steps_->SetItemIndex(Step);
            ShowIncrementText("");
        } else {
            kind_->SetItemIndex(CustomItem);
            ChooseCustom();
            steps_->SetItemIndex(-1);
        }
        return;
    }
    steps_->Hide();
    kind_->Hide();
    kind_->SetItemIndex(CustomItem);
    ChooseCustom();
    custom_->SetHint("");
    ShowIncrementText(FloatToStr(Increment));
    // Example: an edit at 80 with its label at 62 moves to 40 and the label to 22, keeping the
    // 18-pixel gap in the space the hidden controls free.
    const int distance = custom_->Top() - label_->Top();
    custom_->SetTop(CustomTop);
    label_->SetTop(CustomTop - distance);
    custom_->SelectAll();
    switching_ = false;
    custom_->SetFocus();
}

void TAxisIncrement::ChooseStandard() {
    custom_->SetEnabled(false);
    exact_->SetEnabled(true);
    switching_ = true;
    exact_->SetChecked(true);
    switching_ = false;
    // ExactDateTime is written directly because the check box's handler is held off by switching_.
    ExactDateTime = true;
    steps_->SetEnabled(true);
    // With no step recorded, the first step is offered.
    steps_->SetItemIndex(Step == NoStep ? 0 : Step);
    steps_->SetFocus();
}

void TAxisIncrement::ChooseCustom() {
    custom_->SetEnabled(true);
    switching_ = true;
    exact_->SetChecked(false);
    switching_ = false;
    exact_->SetEnabled(false);
    ExactDateTime = false;
    steps_->SetEnabled(false);
    // Refills the edit, which the standard choice may have left empty.
    ShowIncrementText(IncrementText());
    custom_->SetFocus();
}

void TAxisIncrement::RadioGroup1Click(TObject*) {
    if (switching_ || !IsDateTime)
        return;
    if (kind_->ItemIndex() == StandardItem)
        ChooseStandard();
    else
        ChooseCustom();
}

void TAxisIncrement::CBStepsChange(TObject*) {
    // An index of -1, meaning no step chosen, leaves Step as it was.
    if (steps_->ItemIndex() >= 0)
        Step = static_cast<std::uint8_t>(steps_->ItemIndex());
}

void TAxisIncrement::CBExactClick(TObject*) {
    if (switching_)
        return;
    ExactDateTime = exact_->Checked();
    // Unchecking exact forces the custom choice; the radio index is set under switching_, so
    // RadioGroup1Click returns at once if it fires.
    if (!ExactDateTime) {
        switching_ = true;
        kind_->SetItemIndex(CustomItem);
        switching_ = false;
        ChooseCustom();
    }
}

void TAxisIncrement::ShowIncrementText(const std::string& text) {
    // shownText_ keeps what was put in the edit, for ReadIncrement to tell untouched text from
    // typed text.
    shownText_ = text;
    custom_->SetText(text);
}

double TAxisIncrement::ReadIncrement() const {
    if (IsDateTime && kind_->ItemIndex() == StandardItem)
        return DateStepLength(static_cast<TDateStepKind>(steps_->ItemIndex()));
    const std::string text = custom_->GetText();
    // The untouched text stands for the increment itself, except a date-time increment of 0 or
    // less, which shows one second: OK gives that second.
    if (text == shownText_ && !text.empty() && (!IsDateTime || Increment > 0))
        return Increment;
    if (!IsDateTime)
        return StrToFloat(text);
    // Example: "2 06:00:00" with the separator " " gives 2 plus the time 0.25, so 2.25.
    const std::size_t p = text.find(DaysTimeSeparator());
    if (!DaysTimeSeparator().empty() && p != std::string::npos)
        return StrToFloat(text.substr(0, p)) +
               StrToTime(text.substr(p + DaysTimeSeparator().size(), MaxTimeText));
    // Text without the separator is tried as a number of days, then as a time; if neither parses,
    // StrToFloat raises for BOkClick to report.
    double value = 0;
    if (TryStrToFloat(text, value))
        return value;
    TDateTime time = 0;
    if (TryStrToTime(text, time))
        return time;
    return StrToFloat(text);
}

void TAxisIncrement::BOkClick(TObject*) {
    try {
        // A failed conversion raises Exception; its message is shown and the dialog stays open
        // with no modal result.
        Increment = ReadIncrement();
    } catch (const Exception& e) {
        ShowMessage(Format(ChartMsg(msgIncorrectValue), {e.Message()}));
        return;
    }
    SetModalResult(mrOk);
}
