#include "app/pages/FormIncl.h"

#include "app/pages/NotReadRecord.h"
#include "app/pages/PageValues.h"
#include "app/pages/RangeMark.h"
#include "app/util/BoolText.h"
#include "controls/buttons/FrCheckBox.h"
#include "controls/buttons/FrRadioButton.h"
#include "device/DeviceSettings.h"
#include "device/LogWriter.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/graphics/Graphics.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SystemError.h"
#include "platform/stdctrls/Button.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Grids.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/RadioButton.h"
#include "platform/stdctrls/ScrollBox.h"
#include "platform/stdctrls/SpeedButton.h"
#include "platform/stdctrls/SpinEdit.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

// How the walk treats a control, by its class (first match in this order).
enum class TSetting { None, Text, Check, Radio, Combo, Speed };

TSetting SettingOf(TComponent* c) {
    if (dynamic_cast<TEdit*>(c) || dynamic_cast<TSpinEdit*>(c) || dynamic_cast<TCustomMaskEdit*>(c))
        return TSetting::Text;
    if (dynamic_cast<TCustomCheckBox*>(c) || dynamic_cast<TFrCheckBox*>(c))
        return TSetting::Check;
    if (dynamic_cast<TRadioButton*>(c) || dynamic_cast<TFrRadioButton*>(c))
        return TSetting::Radio;
    if (dynamic_cast<TCustomComboBox*>(c))
        return TSetting::Combo;
    if (dynamic_cast<TSpeedButton*>(c))
        return TSetting::Speed;
    return TSetting::None;
}

bool CheckedOf(TComponent* c) {
    if (auto* b = dynamic_cast<TCustomCheckBox*>(c))
        return b->Checked();
    if (auto* b = dynamic_cast<TFrCheckBox*>(c))
        return b->GetChecked();
    if (auto* b = dynamic_cast<TRadioButton*>(c))
        return b->Checked();
    if (auto* b = dynamic_cast<TFrRadioButton*>(c))
        return b->GetChecked();
    return false;
}

void SetCheckedOf(TComponent* c, bool value) {
    if (auto* b = dynamic_cast<TCustomCheckBox*>(c))
        b->SetChecked(value);
    else if (auto* b = dynamic_cast<TFrCheckBox*>(c))
        b->SetChecked(value);
    else if (auto* b = dynamic_cast<TRadioButton*>(c))
        b->SetChecked(value);
    else if (auto* b = dynamic_cast<TFrRadioButton*>(c))
        b->SetChecked(value);
}

// A speed button's factory state: its hint read as a Boolean; a hint that is none raises.
bool HintBoolean(const TControl& control) {
    bool hint = false;
    if (!TryBoolText(control.Hint(), hint))
        throw EConvertError("the hint '" + control.Hint() + "' is no Boolean");
    return hint;
}

// The item index to show: an index outside the items leaves the combo box unselected.
void SelectItem(TCustomComboBox* combo, int index) {
    combo->SetItemIndex(index >= 0 && index < combo->Items()->Count() ? index : -1);
}

bool HasColour(TCustomLabel* label, TColor colour) {
    return label->Font()->Color() == colour;
}

// A label back to the window-text colour; a range mark's hint goes with its colour (RangeMark.h).
void ResetMark(TCustomLabel* label) {
    label->Font()->SetColor(clWindowText);
    label->SetHint("");
}

void PlainFont(TControl* c) {
    c->Font()->SetStyle(TFontStyles{});
}

// The text a control's value is stored as.
std::string StoredText(TComponent* c) {
    switch (SettingOf(c)) {
    case TSetting::Text:
        return static_cast<TControl*>(c)->GetText();
    case TSetting::Check:
    case TSetting::Radio:
        return CheckedOf(c) ? "1" : "0";
    case TSetting::Combo:
        return IntToStr(static_cast<TCustomComboBox*>(c)->ItemIndex());
    case TSetting::Speed:
        return static_cast<TSpeedButton*>(c)->Down() ? "1" : "0";
    case TSetting::None:
        break;
    }
    return "";
}

// An edit takes no more characters than this when it sets no length of its own (as typing).
constexpr int EditLengthLimit = 32767;

int LengthLimitOf(const TControl* edit) {
    const auto* e = dynamic_cast<const TCustomEdit*>(edit);
    return e != nullptr && e->MaxLength() > 0 ? e->MaxLength() : EditLengthLimit;
}

} // namespace

TformIncl::TformIncl(TComponent* owner) : TForm(owner) {}

void TformIncl::Loaded() {
    TForm::Loaded();
    // The base page's own description names the form "formIncl"; a derived page takes the name
    // its description gives (the reader names a form only while it has no name).
    if (ClassType() != TformIncl::StaticClass() && Name() == "formIncl")
        SetName("");
}

TScrollBox* TformIncl::ScrollBox1() const {
    return dynamic_cast<TScrollBox*>(FindComponent("ScrollBox1"));
}

void TformIncl::Report(const std::string& text) {
    if (log_ != nullptr)
        log_->WriteLine(text);
}

void TformIncl::Prepare(bool clearValues) {
    failedShared_.clear();
    tiedMarks_.clear();
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent* c = Components(i);
        if (auto* label = dynamic_cast<TCustomLabel*>(c)) {
            ResetMark(label);
            PlainFont(label);
        } else if (auto* edit = dynamic_cast<TEdit*>(c)) {
            if (clearValues)
                edit->SetText("");
            PlainFont(edit);
        } else if (auto* spin = dynamic_cast<TSpinEdit*>(c)) {
            PlainFont(spin);
        } else if (SettingOf(c) == TSetting::Check || SettingOf(c) == TSetting::Radio) {
            auto* control = static_cast<TControl*>(c);
            PlainFont(control);
            if (clearValues && SettingOf(c) == TSetting::Check)
                SetCheckedOf(c, false);
            if (control->Caption() == "!")
                control->SetCaption("");
        }
    }
}

void TformIncl::ReleaseUnitValues() {
    held_.Release();
}

bool TformIncl::NotReadSetting(const std::string& keyword) const {
    return held_.Origin(keyword) == TValueOrigin::NotRead;
}

void TformIncl::ClearMarks() {
    tiedMarks_.clear();
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* label = dynamic_cast<TCustomLabel*>(Components(i)))
            ResetMark(label);
    ShowNotReadMarks();
}

void TformIncl::PrepareRead() {
    Prepare(true);
}

void TformIncl::PrepareWrite() {
    Prepare(false);
    ShowNotReadMarks();
}

bool TformIncl::IsReading(const TComponent&) const {
    return false;
}

int TformIncl::FieldLength(const TControl& edit) const {
    return LengthLimitOf(&edit);
}

TIniLoad TformIncl::LoadKind() const {
    return outcome_ != nullptr ? loadKind_ : TIniLoad::Start;
}

bool TformIncl::Holds(TCustomIniFile& ini, const std::string& section, const std::string& key,
                      const std::string& field, TMissingGives gives) {
    const bool held = ini.ValueExists(section, key);
    if (outcome_ == nullptr)
        return held;
    std::vector<std::string>& missing = MissingFields(*outcome_, gives);
    if (held) {
        ++outcome_->Found;
    } else {
        if (std::find(missing.begin(), missing.end(), field) == missing.end())
            missing.push_back(field);
        outcome_->MissingControls.emplace_back(key, gives);
    }
    return held;
}

void TformIncl::NoteProblem(TLoadProblem problem) {
    if (outcome_ != nullptr)
        outcome_->Problems.push_back(std::move(problem));
    else
        Report(LoadProblemText(problem));
}

std::optional<int32_t> TformIncl::StoredNumber(TCustomIniFile& ini, TComponent* c) {
    const std::string text = Trim(ini.ReadString(Name(), c->Name(), ""));
    int32_t value = 0;
    if (TryStrToInt(text, value))
        return value;
    NoteRefusedText(TLoadProblem::TKind::NotANumber, *c, text);
    return std::nullopt;
}

void TformIncl::NoteBroughtIntoRange(const std::string& control, const std::string& text,
                                     const std::string& shown, const std::string& range) {
    TLoadChange change;
    change.Kind = TLoadChange::TKind::BroughtIntoRange;
    change.Control = control;
    change.Text = text;
    change.Shown = shown;
    change.Range = range;
    NoteChange(std::move(change));
}

void TformIncl::ForgetNotedChange(const std::string& control) {
    if (outcome_ != nullptr)
        std::erase_if(outcome_->Adjusted,
                      [&control](const TLoadChange& change) { return change.Control == control; });
}

void TformIncl::NoteNotInList(const std::string& control, long long item, int items) {
    TLoadChange change;
    change.Kind = TLoadChange::TKind::NotInList;
    change.Control = control;
    change.Number = item;
    change.Items = items;
    NoteChange(std::move(change));
}

void TformIncl::NoteChange(TLoadChange change) {
    change.Field = FieldName(change.Control);
    if (const TControl* label = LabelOf(change.Control))
        change.Label = label->Name();
    if (outcome_ != nullptr) {
        outcome_->Adjusted.push_back(std::move(change));
        return;
    }
    ShowLoadChange(change);
    Report(LoadChangeText(change));
}

void TformIncl::ShowLoadChange(const TLoadChange& change) {
    auto* label = dynamic_cast<TCustomLabel*>(FindComponent(change.Label));
    if (label == nullptr)
        return;
    // A setting not read keeps its own mark: its value is not sent.
    const TPageSetting* setting = DeclaredSetting(change.Control);
    if (setting != nullptr && NotReadSetting(setting->Keyword))
        return;
    // The mark tells the change while the fields show what it was changed to: a value brought
    // into its range by the setting's fields, an empty list by the list itself.
    std::vector<std::string> controls = LabelControls(label->Name());
    if (change.Kind == TLoadChange::TKind::NotInList || controls.empty())
        controls = {change.Control};
    MarkWhileShown(*label, std::move(controls), LoadChangeHint(change));
}

void TformIncl::MarkWhileShown(TCustomLabel& label, std::vector<std::string> controls,
                               const std::string& hint) {
    MarkRange(label, hint);
    TieMarkToValue(label.Name(), std::move(controls), [this, name = label.Name(), hint] {
        // Unless another mark took its place meanwhile (a request's outcome).
        if (auto* marked = dynamic_cast<TCustomLabel*>(FindComponent(name));
            marked != nullptr && marked->Hint() == hint)
            ResetMark(marked);
    });
}

void TformIncl::MarkMissing(const TLoadOutcome& outcome) {
    std::vector<std::string> marked;
    for (const auto& [control, gives] : outcome.MissingControls) {
        const TControl* shown = LabelOf(control);
        auto* label =
            shown != nullptr ? dynamic_cast<TCustomLabel*>(FindComponent(shown->Name())) : nullptr;
        if (label == nullptr ||
            std::find(marked.begin(), marked.end(), label->Name()) != marked.end())
            continue;
        marked.push_back(label->Name());
        // A label that tells another reason (a value not read, one not taken) keeps it.
        if (HasColour(label, clRed))
            continue;
        std::vector<std::string> controls = LabelControls(label->Name());
        if (controls.empty())
            controls = {control};
        MarkWhileShown(*label, std::move(controls), MissingAtStartHint(gives));
    }
}

bool TformIncl::FileRecordsNotRead(TCustomIniFile& ini, const std::string& keyword) const {
    const std::vector<std::string> keywords = LoadNotReadRecord(ini, Name());
    return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

void TformIncl::NoteRefusedText(TLoadProblem::TKind kind, const TComponent& c,
                                const std::string& text) {
    TLoadProblem problem;
    problem.Kind = kind;
    problem.Control = c.Name();
    problem.Field = FieldName(c.Name());
    problem.Text = QuotedFileText(text);
    NoteProblem(std::move(problem));
}

std::optional<std::string> TformIncl::FileText(const std::string& text, const std::string& control,
                                               const std::string& field, int limit) {
    TLoadProblem problem;
    problem.Control = control;
    problem.Field = field;
    std::string bytes;
    if (HasControlCharacters(text)) {
        problem.Kind = TLoadProblem::TKind::Characters;
    } else if (!TryUtf8ToCp1251(text, bytes)) {
        problem.Kind = TLoadProblem::TKind::CodePage;
    } else if (const size_t length = EditLength(text); length > MaxFileTextLength) {
        // Nothing of it reaches the field, nor the unit, nor the log.
        problem.Kind = TLoadProblem::TKind::TooLong;
        problem.Length = length;
        problem.Limit = limit;
    } else {
        return text; // whole: a text longer than its field is refused at the write
    }
    NoteProblem(std::move(problem));
    return std::nullopt;
}

bool TformIncl::FieldTakes(TControl& edit, const std::string& text) const {
    const auto* masked = dynamic_cast<const TCustomMaskEdit*>(&edit);
    return masked == nullptr || !masked->IsMasked() || TEditMask(masked->EditMask()).Takes(text);
}

bool TformIncl::TakeText(TControl* edit, const std::string& text) {
    const std::optional<std::string> taken =
        FileText(text, edit->Name(), FieldName(edit->Name()), FieldLength(*edit));
    if (!taken)
        return false;
    // A masked field shows only what fits its mask: another text is no value of the field.
    if (!FieldTakes(*edit, *taken)) {
        NoteRefusedText(TLoadProblem::TKind::Untypable, *edit, *taken);
        return false;
    }
    edit->SetText(*taken);
    return true;
}

std::optional<std::string> TformIncl::StoredOwnText(TCustomIniFile& ini, const std::string& section,
                                                    const std::string& key,
                                                    const std::string& field, int limit) {
    if (!Holds(ini, section, key, field))
        return std::string(); // the factory value: an empty text
    const std::optional<std::string> text =
        FileText(ini.ReadString(section, key, ""), key, field, limit);
    if (!text && LoadKind() == TIniLoad::Start)
        return std::string();
    return text;
}

void TformIncl::TakenFromFile(const std::string& control) {
    if (outcome_ != nullptr)
        taken_.push_back(control);
}

void TformIncl::TakeStartValue(TComponent* c) {
    auto* control = static_cast<TControl*>(c);
    switch (SettingOf(c)) {
    case TSetting::Text:
        control->SetText(control->Hint());
        break;
    case TSetting::Check:
        SetCheckedOf(c, false);
        break;
    case TSetting::Combo: {
        auto* combo = static_cast<TCustomComboBox*>(c);
        SelectItem(combo, combo->Items()->IndexOf(control->Hint()));
        break;
    }
    case TSetting::Speed:
        static_cast<TSpeedButton*>(c)->SetDown(HintBoolean(*control));
        break;
    case TSetting::Radio: // as it is
    case TSetting::None:
        break;
    }
}

bool TformIncl::TakeStoredValue(TCustomIniFile& ini, TComponent* c) {
    const TSetting setting = SettingOf(c);
    if (setting == TSetting::Text)
        return TakeText(static_cast<TControl*>(c), ini.ReadString(Name(), c->Name(), ""));
    // A state is read as the ini file reads a Boolean: a number, ticked when not 0; any other
    // text ("true" as well) gives the value of the table above, as a missing one does.
    if (setting == TSetting::Check || setting == TSetting::Radio) {
        const bool fallback = setting == TSetting::Radio && CheckedOf(c);
        SetCheckedOf(c, ini.ReadBool(Name(), c->Name(), fallback));
        return true;
    }
    if (setting == TSetting::Speed) {
        const bool hint = HintBoolean(*static_cast<TControl*>(c));
        static_cast<TSpeedButton*>(c)->SetDown(ini.ReadBool(Name(), c->Name(), hint));
        return true;
    }
    const std::optional<int32_t> value = StoredNumber(ini, c);
    if (!value)
        return false;
    switch (setting) {
    case TSetting::Combo: {
        auto* combo = static_cast<TCustomComboBox*>(c);
        const int items = combo->Items()->Count();
        // An item the list does not have leaves nothing chosen, marked and told (the write names
        // it as not sent), and so does -1, a list saved with nothing chosen.
        const bool listed = *value >= 0 && *value < items;
        combo->SetItemIndex(listed ? *value : -1);
        if (!listed)
            NoteNotInList(c->Name(), *value, items);
        return true;
    }
    case TSetting::Check:
    case TSetting::Radio:
    case TSetting::Speed:
    case TSetting::Text:
    case TSetting::None:
        break;
    }
    return false;
}

void TformIncl::LoadControl(TCustomIniFile& ini, TComponent* c) {
    if (SettingOf(c) == TSetting::None || IsReading(*c))
        return;
    // A value the file lacks gives the value of the table above; one that cannot be taken
    // gives the factory value at start (HoldBackNotTaken), and leaves the field as it is in a
    // file the engineer chose.
    const TSetting setting = SettingOf(c);
    const TMissingGives gives = setting == TSetting::Check   ? TMissingGives::Unticked
                                : setting == TSetting::Radio ? TMissingGives::Kept
                                                             : TMissingGives::Factory;
    const bool held = Holds(ini, Name(), c->Name(), FieldName(c->Name()), gives);
    const bool taken = held && TakeStoredValue(ini, c);
    if (taken)
        TakenFromFile(c->Name());
    if (!held || (!taken && LoadKind() == TIniLoad::Start))
        TakeStartValue(c);
}

void TformIncl::LoadFromIni(TCustomIniFile& ini) {
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent* c = Components(i);
        try {
            LoadControl(ini, c);
        } catch (const std::exception& e) {
            // A file the system would not give ends the load; a control that refuses its value
            // keeps what it had.
            if (SystemFailureOf(e) != nullptr)
                throw;
            TLoadProblem problem;
            problem.Kind = TLoadProblem::TKind::Unreadable;
            problem.Control = c->Name();
            problem.Field = FieldName(c->Name());
            NoteProblem(std::move(problem));
        }
    }
}

void TformIncl::SaveToIni(TCustomIniFile& ini) {
    const std::string section = Name();
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent* c = Components(i);
        if (SettingOf(c) == TSetting::None)
            continue;
        if (!IsReading(*c))
            ini.WriteString(section, c->Name(), StoredText(c));
        else if (ini.ValueExists(section, c->Name()))
            ini.DeleteKey(section, c->Name()); // left by an older program
    }
    SaveNotReadRecord(ini, section, held_.NotRead(StateReader()));
    // An older program recorded what the unit held beside the page: never the page's values.
    if (const std::string unitRecord = "Unit." + section; ini.SectionExists(unitRecord))
        ini.EraseSection(unitRecord);
}

bool TformIncl::HoldsSettings(TCustomIniFile& ini) const {
    return SectionHoldsKeys(ini, Name());
}

bool SectionHoldsKeys(TCustomIniFile& ini, const std::string& section) {
    TStringList keys;
    ini.ReadSection(section, keys);
    return keys.Count() > 0;
}

void TformIncl::StoredValues(std::map<std::string, std::string>& values) const {
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent* c = Components(i);
        if (SettingOf(c) != TSetting::None && !IsReading(*c))
            values[c->Name()] = StoredText(c);
    }
}

TLoadOutcome TformIncl::LoadSettings(TCustomIniFile& ini, TIniLoad how) {
    std::map<std::string, std::string> before;
    StoredValues(before);
    TLoadOutcome outcome;
    struct TLoading {
        TformIncl& page;
        bool following;
        ~TLoading() {
            page.outcome_ = nullptr;
            page.following_ = following;
        }
    } loading{*this, following_};
    outcome_ = &outcome;
    loadKind_ = how;
    taken_.clear();
    // A file's values are followed once the page has taken them all (below): a value a control
    // shows on its way in and the page then refuses is not the engineer's.
    if (how == TIniLoad::File)
        following_ = true;
    LoadFromIni(ini);
    outcome_ = nullptr;
    following_ = loading.following;
    std::map<std::string, std::string> after;
    StoredValues(after);
    for (const auto& [name, value] : after) {
        const auto was = before.find(name);
        if (was == before.end() || was->second != value)
            outcome.Changed.push_back(name);
    }
    // What the file changed is the engineer's now: a label stays blue only while its field holds
    // what the unit holds, and a field not read that the file filled will be sent.
    if (how == TIniLoad::File) {
        // A value the control took and the page then refused (a threshold it cannot read) was
        // not given by the file.
        std::erase_if(taken_, [&outcome](const std::string& control) {
            return std::any_of(outcome.Problems.begin(), outcome.Problems.end(),
                               [&control](const TLoadProblem& p) { return p.Control == control; });
        });
        ClaimNotTaken(taken_);
        FollowHeldValues();
    }
    taken_.clear();
    RestoreNotRead(ini);
    if (how == TIniLoad::Start)
        HoldBackNotTaken(outcome);
    // A list the page itself chose an item in after the file's (the GPRS page's short restart
    // list starts at its first item for "Five=1") is no list left empty; nor is one the file leaves
    // showing what the unit holds, a value the list lacks, which goes back to the unit as it holds
    // it.
    std::erase_if(outcome.Adjusted, [this](const TLoadChange& change) {
        if (change.Kind != TLoadChange::TKind::NotInList)
            return false;
        const auto* combo = dynamic_cast<const TCustomComboBox*>(FindComponent(change.Control));
        const TPageSetting* setting = DeclaredSetting(change.Control);
        return (combo != nullptr && combo->ItemIndex() >= 0) ||
               (setting != nullptr && UnitUntouched(setting->Keyword));
    });
    for (const TLoadChange& change : outcome.Adjusted)
        ShowLoadChange(change);
    // The lists as the load left them (an item index set by the load runs no change handler):
    // one with nothing chosen says so, one with an item chosen no longer.
    MarkListValues();
    return outcome;
}

void TformIncl::HoldBackNotTaken(TLoadOutcome& outcome) {
    bool held = false;
    for (TLoadProblem& problem : outcome.Problems) {
        // A control of a setting, or a page's own key named as its setting (a service phone).
        std::vector<const TPageSetting*> settings = held_.OfControl(problem.Control);
        if (settings.empty())
            for (const TPageSetting& setting : held_.Settings())
                if (setting.Field == problem.Field)
                    settings.push_back(&setting);
        for (const TPageSetting* setting : settings) {
            held_.Forget(setting->Keyword, StateReader(), LoadProblemText(problem));
            problem.HeldBack = true;
            held = true;
        }
    }
    if (held)
        ShowNotReadMarks();
}

void TformIncl::ClaimNotTaken(const std::vector<std::string>& controls) {
    bool claimed = false;
    for (const std::string& control : controls)
        for (const TPageSetting* setting : held_.OfControl(control)) {
            const THeldValues::TEntry entry = held_.Entry(setting->Keyword);
            if (entry.Origin != TValueOrigin::NotRead || entry.Why.empty())
                continue;
            held_.Claim(setting->Keyword);
            claimed = true;
            for (const std::string& name : setting->Labels())
                if (auto* label = dynamic_cast<TCustomLabel*>(FindComponent(name)))
                    ResetMark(label);
        }
    // A label another setting shares tells that one still.
    if (claimed)
        ShowNotReadMarks();
}

void TformIncl::RestoreNotRead(TCustomIniFile& ini) {
    const std::vector<std::string> keywords = LoadNotReadRecord(ini, Name());
    if (keywords.empty())
        return;
    for (const std::string& keyword : keywords)
        held_.Forget(keyword, StateReader());
    ShowNotReadMarks();
}

const TPageSetting* TformIncl::DeclaredSetting(const std::string& control) const {
    const std::vector<const TPageSetting*> settings = held_.OfControl(control);
    return settings.empty() ? nullptr : settings.front();
}

const TControl* TformIncl::LabelOf(const std::string& control) const {
    const TPageSetting* setting = DeclaredSetting(control);
    const std::string name = setting != nullptr ? setting->LabelOf(control) : "lb" + control;
    return name.empty() ? nullptr : dynamic_cast<const TCustomLabel*>(FindComponent(name));
}

std::string TformIncl::FieldName(const std::string& control) const {
    const TControl* label = LabelOf(control);
    // A setting whose controls stand under labels of their own (the zone's bounds, the actions on
    // leaving it) names each control by its label.
    if (const TPageSetting* setting = DeclaredSetting(control);
        setting != nullptr && (label == nullptr || setting->Labels().size() == 1))
        return setting->Field;
    if (label != nullptr)
        return LabelName(*label);
    const auto* c = dynamic_cast<const TControl*>(FindComponent(control));
    if (c != nullptr &&
        (dynamic_cast<const TSpeedButton*>(c) != nullptr ||
         dynamic_cast<const TButtonControl*>(c) != nullptr) &&
        !c->Caption().empty() && c->Caption() != "!")
        return c->Caption();
    return UnlabelledFieldName(control);
}

std::string TformIncl::FieldName(const TControl& label) const {
    if (const TPageSetting* setting = held_.OfLabel(label.Name());
        setting != nullptr && !setting->Field.empty())
        return setting->Field;
    return LabelName(label);
}

std::string TformIncl::LabelName(const TControl& label) const {
    const std::string caption = CaptionName(label);
    if (caption.empty())
        return caption; // a separator names no field
    // A caption that names nothing alone ("1") or that another label reads too
    // ("Срабатывание") goes after its group's.
    const TControl* group = label.Parent();
    const bool named = std::any_of(caption.begin(), caption.end(), [](char ch) {
        return static_cast<unsigned char>(ch) >= 0x80 ||
               std::isalpha(static_cast<unsigned char>(ch));
    });
    bool shared = false;
    for (int i = 0; i < ComponentCount() && !shared; ++i) {
        const auto* other = dynamic_cast<const TCustomLabel*>(Components(i));
        shared = other != nullptr && other != &label && other->Caption() == label.Caption();
    }
    if ((!named || shared) && group != nullptr && !group->Caption().empty())
        return group->Caption() + (named ? ": " : " ") + caption;
    return caption;
}

std::string TformIncl::UnlabelledFieldName(const std::string& control) const {
    return control;
}

std::string TformIncl::CaptionName(const TControl& label) {
    std::string caption = Trim(label.Caption());
    while (!caption.empty() && (caption.back() == ':' || caption.back() == ' '))
        caption.pop_back();
    return caption;
}

void TformIncl::SetDefaults() {
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent* c = Components(i);
        auto* control = dynamic_cast<TControl*>(c);
        if (IsReading(*c))
            continue; // a reading has no factory value
        try {
            switch (SettingOf(c)) {
            case TSetting::Text:
                control->SetText(control->Hint());
                break;
            case TSetting::Check:
            case TSetting::Radio: {
                bool value = false;
                if (TryBoolText(UpperCase(control->Hint()), value))
                    SetCheckedOf(c, value);
                break;
            }
            case TSetting::Combo: {
                auto* combo = static_cast<TCustomComboBox*>(c);
                SelectItem(combo, combo->Items()->IndexOf(control->Hint()));
                break;
            }
            case TSetting::Speed:
            case TSetting::None:
                break;
            }
        } catch (const std::exception&) {
            // A factory value that does not fit leaves its control as it is.
        }
    }
    // The engineer chose the factory values: a setting "current.ini" could not give is his now.
    std::vector<std::string> controls;
    for (const TPageSetting& setting : held_.Settings())
        for (const std::string& control : setting.Controls())
            controls.push_back(control);
    ClaimNotTaken(controls);
    // Every mark told of the value shown before, even where the factory value reads the same (a
    // fix period brought to 00:00:10 is not the factory 00:00:10): the page marks the factory
    // values as its ranges ask.
    DropTiedMarks();
    ShowRangeMarks();
    ShowNotReadMarks();
}

void TformIncl::DropTiedMarks() {
    std::vector<std::function<void()>> gone;
    for (auto& [name, mark] : tiedMarks_)
        gone.push_back(std::move(mark.TakeOff));
    tiedMarks_.clear();
    for (const std::function<void()>& takeOff : gone)
        takeOff();
}

// ---- what the page holds from the unit ----------------------------------------------------------

namespace {

// "SG1[1,4]": the grid's name and the cell; false for a plain control name.
bool GridCellName(const std::string& name, std::string& grid, int& col, int& row) {
    const size_t open = name.find('[');
    const size_t comma = name.find(',', open);
    if (open == std::string::npos || comma == std::string::npos || name.back() != ']')
        return false;
    grid = name.substr(0, open);
    return TryStrToInt(name.substr(open + 1, comma - open - 1), col) &&
           TryStrToInt(name.substr(comma + 1, name.size() - comma - 2), row);
}

} // namespace

std::string TformIncl::ControlState(const std::string& name) const {
    std::string gridName;
    int col = 0;
    int row = 0;
    if (GridCellName(name, gridName, col, row)) {
        auto* grid = dynamic_cast<TStringGrid*>(FindComponent(gridName));
        return grid != nullptr ? grid->Cells(col, row) : std::string();
    }
    // As the control would be stored in a settings file.
    TComponent* c = FindComponent(name);
    return c != nullptr ? StoredText(c) : std::string();
}

void TformIncl::WatchControl(const std::string& name) {
    std::string gridName;
    int col = 0;
    int row = 0;
    if (GridCellName(name, gridName, col, row)) {
        auto* grid = dynamic_cast<TStringGrid*>(FindComponent(gridName));
        if (grid == nullptr)
            return;
        TSetEditEvent before = grid->OnSetEditText;
        grid->OnSetEditText = [this, before](TObject* sender, int c, int r,
                                             const std::string& value) {
            if (before)
                before(sender, c, r, value);
            FollowHeldValues();
        };
        return;
    }
    auto* control = dynamic_cast<TControl*>(FindComponent(name));
    if (control == nullptr)
        return;
    const auto chain = [this](TNotifyEvent& event) {
        TNotifyEvent before = event;
        event = [this, before](TObject* sender) {
            if (before)
                before(sender);
            FollowHeldValues();
        };
    };
    if (auto* edit = dynamic_cast<TCustomEdit*>(control))
        chain(edit->OnChange);
    else if (auto* combo = dynamic_cast<TCustomComboBox*>(control))
        chain(combo->OnChange);
    else
        chain(control->OnClick);
}

void TformIncl::DeclareSettings(std::vector<TPageSetting> settings) {
    if (!held_.Settings().empty())
        return; // declared once, when the page's own description was read
    held_.Declare(std::move(settings));
    std::vector<std::string> watched;
    for (const TPageSetting& setting : held_.Settings())
        for (const std::string& control : setting.Controls()) {
            // One grid is watched once for all its cells.
            const std::string key = control.substr(0, control.find('['));
            if (std::find(watched.begin(), watched.end(), key) != watched.end())
                continue;
            watched.push_back(key);
            WatchControl(control);
        }
}

void TformIncl::DeclareListSetting(const std::string& keyword, TListValueMarks::THeldWords held,
                                   TListValueMarks::TOfferedWords offered) {
    const TPageSetting* setting = held_.Find(keyword);
    if (setting == nullptr || setting->Controls().empty() || setting->Labels().empty())
        return;
    listMarks_.Declare(keyword, setting->Controls().front(), setting->Labels().front(),
                       std::move(held), std::move(offered));
}

void TformIncl::KeepValueMark(const std::string& label) {
    const auto* control = dynamic_cast<const TCustomLabel*>(FindComponent(label));
    std::vector<std::string> controls = LabelControls(label);
    if (control == nullptr || control->Hint().empty() || controls.empty())
        return;
    std::vector<std::string> states = States(controls);
    keptMarks_[label] = {control->Hint(), std::move(controls), std::move(states)};
    ShowKeptMarks();
}

void TformIncl::ShowKeptMarks() {
    for (auto it = keptMarks_.begin(); it != keptMarks_.end();) {
        auto* label = dynamic_cast<TCustomLabel*>(FindComponent(it->first));
        if (label == nullptr || States(it->second.Controls) != it->second.States) {
            // The value it told of is no longer shown.
            if (label != nullptr && label->Hint() == it->second.Hint)
                ResetMark(label);
            it = keptMarks_.erase(it);
            continue;
        }
        MarkRange(*label, it->second.Hint);
        TieMarkToValue(it->first, it->second.Controls, [this, name = it->first] {
            const auto kept = keptMarks_.find(name);
            if (kept == keptMarks_.end())
                return;
            const std::string hint = kept->second.Hint;
            keptMarks_.erase(kept);
            if (auto* marked = dynamic_cast<TCustomLabel*>(FindComponent(name));
                marked != nullptr && marked->Hint() == hint)
                ResetMark(marked);
        });
        ++it;
    }
}

void TformIncl::MarkListValues() {
    listMarks_.Follow(*this,
                      [this](const std::string& keyword) { return UntouchedUnitText(keyword); });
    // A list of the engineer's with nothing chosen is not sent, whoever left it so (a settings
    // file, "current.ini", the unit's value of a connection that has ended): its label says so
    // until an item is chosen, unless it tells another reason already.
    for (const TPageSetting& setting : held_.Settings()) {
        const bool engineers = held_.Origin(setting.Keyword) != TValueOrigin::NotRead &&
                               !UnitUntouched(setting.Keyword);
        for (const std::string& control : setting.Controls()) {
            const auto* list = dynamic_cast<const TCustomComboBox*>(FindComponent(control));
            auto* label = dynamic_cast<TCustomLabel*>(FindComponent(setting.LabelOf(control)));
            if (list == nullptr || label == nullptr)
                continue;
            const bool ours = label->Hint() == NoItemChosenHint;
            if (engineers && list->ItemIndex() < 0) {
                if (label->Hint().empty() || ours)
                    MarkRange(*label, NoItemChosenHint);
            } else if (ours) {
                ClearRangeMark(*label);
            }
        }
    }
    // So does a value that ended a write, until the engineer changes it.
    ShowKeptMarks();
}

THeldValues::TStateReader TformIncl::StateReader() const {
    return [this](const std::string& name) { return ControlState(name); };
}

void TformIncl::PrepareUnitRead() {
    unasked_.clear();
    for (const TPageSetting& setting : held_.Settings()) {
        TUnasked& kept = unasked_[setting.Keyword];
        kept.Entry = held_.Entry(setting.Keyword);
        for (const std::string& control : setting.Controls())
            kept.States.emplace_back(control, ControlState(control));
    }
    PrepareRead();
    held_.ForgetAll(StateReader());
}

void TformIncl::KeepUnasked(const std::string& keyword) {
    const auto found = unasked_.find(keyword);
    const TPageSetting* setting = held_.Find(keyword);
    if (found == unasked_.end() || setting == nullptr)
        return;
    const TUnasked& kept = found->second;
    ShowingUnitValue([&] {
        for (const auto& [control, state] : kept.States)
            SetControlState(control, state);
    });
    held_.PutBack(keyword, kept.Entry);
    // Its mark as it stood: not read (ShowNotReadMarks), the unit's (blue), or none.
    if (kept.Entry.Origin == TValueOrigin::Unit)
        for (const std::string& name : setting->Labels())
            if (auto* label = dynamic_cast<TCustomLabel*>(FindComponent(name)))
                label->Font()->SetColor(clBlue);
    ShowNotReadMarks();
}

void TformIncl::SetControlState(const std::string& name, const std::string& state) {
    std::string gridName;
    int col = 0;
    int row = 0;
    if (GridCellName(name, gridName, col, row)) {
        if (auto* grid = dynamic_cast<TStringGrid*>(FindComponent(gridName)))
            grid->SetCells(col, row, state);
        return;
    }
    TComponent* c = FindComponent(name);
    if (c == nullptr)
        return;
    switch (SettingOf(c)) {
    case TSetting::Text:
        static_cast<TControl*>(c)->SetText(state);
        break;
    case TSetting::Check:
    case TSetting::Radio:
        SetCheckedOf(c, state == "1");
        break;
    case TSetting::Combo:
        SelectItem(static_cast<TCustomComboBox*>(c), StrToIntDef(state, -1));
        break;
    case TSetting::Speed:
        static_cast<TSpeedButton*>(c)->SetDown(state == "1");
        break;
    case TSetting::None:
        break;
    }
}

void TformIncl::TakeUnitValue(const std::string& keyword, const std::optional<std::string>& raw) {
    held_.Take(keyword, raw, StateReader());
}

bool TformIncl::TellsOutcome(const TControl&, bool) const {
    return true;
}

void TformIncl::ShowOutcome(TControl& label, bool ok) {
    if (!TellsOutcome(label, ok))
        return;
    const std::string& name = label.Name();
    if (held_.SettingsUnder(name) > 1) {
        const bool failed =
            std::find(failedShared_.begin(), failedShared_.end(), name) != failedShared_.end();
        if (!ok && !failed)
            failedShared_.push_back(name);
        // Blue says the unit holds what every setting of the label shows.
        if (ok && (failed || held_.NotReadUnder(name)))
            return;
    }
    label.Font()->SetColor(ok ? clBlue : clRed);
    // Blue tells nothing more: a hint of the state before (a value not read, a failure) goes.
    if (ok)
        label.SetHint("");
}

void TformIncl::ShowNotReadMarks() {
    MarkListValues();
    for (const std::string& keyword : held_.NotRead(StateReader())) {
        const TPageSetting* setting = held_.Find(keyword);
        for (const std::string& name : setting->Labels())
            if (auto* label = dynamic_cast<TCustomLabel*>(FindComponent(name))) {
                // A failed request's or a refusal's reason says it already.
                if (HasColour(label, clRed) && !label->Hint().empty() && !HasRangeHint(*label))
                    continue;
                const std::string why = held_.Entry(keyword).Why;
                label->Font()->SetColor(clRed);
                label->SetHint(why.empty() ? NotReadHint(setting->Field) : NotTakenHint(why));
                label->SetShowHint(true);
            }
    }
}

void TformIncl::FollowHeldValues() {
    if (following_ || ComponentState().Contains(csLoading) ||
        ComponentState().Contains(csDestroying))
        return;
    following_ = true;
    std::vector<const TPageSetting*> claimed;
    std::vector<const TPageSetting*> changed;
    held_.Follow([this](const std::string& name) { return ControlState(name); }, claimed, changed);
    const auto labelOf = [this](const std::string& name) {
        return dynamic_cast<TCustomLabel*>(FindComponent(name));
    };
    // The engineer set a value that was not read: it will be sent, its red mark goes.
    for (const TPageSetting* setting : claimed)
        for (const std::string& name : setting->Labels())
            if (TCustomLabel* label = labelOf(name); label != nullptr && HasColour(label, clRed))
                ResetMark(label);
    // No longer what the unit holds: no longer blue.
    for (const TPageSetting* setting : changed)
        for (const std::string& name : setting->Labels())
            if (TCustomLabel* label = labelOf(name); label != nullptr && HasColour(label, clBlue))
                ResetMark(label);
    HeldValuesFollowed();
    MarkListValues();
    FollowTiedMarks();
    following_ = false;
}

void TformIncl::ExchangeEnded() {
    ShowNotReadMarks();
    // A red label that says why its value did not go (a refusal, a failed request, a value not
    // read) says it of the value shown now; a range's mark follows the ranges (ShowRangeMarks).
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* label = dynamic_cast<TCustomLabel*>(Components(i));
            label != nullptr && HasColour(label, clRed) && !label->Hint().empty() &&
            !HasRangeHint(*label))
            TieMarkToValue(label->Name());
}

std::vector<std::string> TformIncl::LabelControls(const std::string& label) const {
    std::vector<std::string> controls;
    for (const TPageSetting& setting : held_.Settings()) {
        const std::vector<std::string> labels = setting.Labels();
        if (std::find(labels.begin(), labels.end(), label) == labels.end())
            continue;
        for (const std::string& control : setting.Controls())
            controls.push_back(control);
    }
    return controls;
}

std::vector<std::string> TformIncl::States(const std::vector<std::string>& controls) const {
    std::vector<std::string> states;
    states.reserve(controls.size());
    for (const std::string& control : controls)
        states.push_back(ControlState(control));
    return states;
}

void TformIncl::TieMarkToValue(const std::string& label) {
    TieMarkToValue(label, LabelControls(label), [this, label] {
        if (auto* control = dynamic_cast<TCustomLabel*>(FindComponent(label)))
            ResetMark(control);
    });
}

void TformIncl::TieMarkToValue(const std::string& mark, std::vector<std::string> controls,
                               std::function<void()> takeOff) {
    if (controls.empty())
        return;
    std::vector<std::string> states = States(controls);
    tiedMarks_[mark] = {std::move(controls), std::move(states), std::move(takeOff)};
}

void TformIncl::FollowTiedMarks() {
    // Taken off once out of the book: taking one off may show marks again.
    std::vector<std::function<void()>> gone;
    for (auto it = tiedMarks_.begin(); it != tiedMarks_.end();) {
        if (States(it->second.Controls) == it->second.States) {
            ++it;
            continue;
        }
        gone.push_back(std::move(it->second.TakeOff));
        it = tiedMarks_.erase(it);
    }
    for (const std::function<void()>& takeOff : gone)
        takeOff();
    // The value shown now may be outside its range, or not read.
    if (!gone.empty()) {
        ShowRangeMarks();
        ShowNotReadMarks();
    }
}

void TformIncl::ShowingUnitValue(const std::function<void()>& show) {
    const bool before = following_;
    following_ = true;
    try {
        show();
    } catch (...) {
        following_ = before;
        throw;
    }
    following_ = before;
}

TValueSends TformIncl::UnitSends() {
    FollowHeldValues();
    return held_.Sends([this](const std::string& name) { return ControlState(name); });
}

bool TformIncl::UnitUntouched(const std::string& keyword) const {
    return held_.Untouched(keyword, [this](const std::string& name) { return ControlState(name); });
}

std::optional<std::string> TformIncl::UntouchedUnitText(const std::string& keyword) const {
    return held_.Sends([this](const std::string& name) { return ControlState(name); })
        .UntouchedRaw(keyword);
}
