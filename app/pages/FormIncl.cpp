#include "app/pages/FormIncl.h"

#include "app/util/BoolText.h"
#include "controls/buttons/FrCheckBox.h"
#include "controls/buttons/FrRadioButton.h"
#include "device/LogWriter.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/graphics/Graphics.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Strings.h"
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

// The item index to show: an index outside the items leaves the combo box unselected.
void SelectItem(TCustomComboBox* combo, int index) {
    combo->SetItemIndex(index >= 0 && index < combo->Items()->Count() ? index : -1);
}

// A label back to the window-text colour; a range mark's hint goes with its colour (RangeMark.h).
void ResetMark(TCustomLabel* label) {
    label->Font()->SetColor(clWindowText);
    label->SetHint("");
}

void PlainFont(TControl* c) {
    c->Font()->SetStyle(TFontStyles{});
}

// A stored number, or `def` (and a report) for a text that is none.
template <class Report>
int32_t StoredInteger(TCustomIniFile& ini, const std::string& section, const std::string& key,
                      int32_t def, Report report) {
    if (!ini.ValueExists(section, key))
        return def;
    const std::string text = Trim(ini.ReadString(section, key, ""));
    int32_t value = 0;
    if (TryStrToInt(text, value))
        return value;
    report("[" + section + "] " + key + "=" + text.substr(0, 40) + ": not a number");
    return def;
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

void TformIncl::ClearMarks() {
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* label = dynamic_cast<TCustomLabel*>(Components(i)))
            ResetMark(label);
}

void TformIncl::PrepareRead() {
    Prepare(true);
}

void TformIncl::PrepareWrite() {
    Prepare(false);
}

void TformIncl::LoadFromIni(TCustomIniFile& ini) {
    const std::string section = Name();
    auto report = [this](const std::string& text) { Report(text); };
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent* c = Components(i);
        auto* control = dynamic_cast<TControl*>(c);
        const std::string key = c->Name();
        try {
            switch (SettingOf(c)) {
            case TSetting::Text:
                control->SetText(ini.ReadString(section, key, control->Hint()));
                break;
            case TSetting::Check:
                SetCheckedOf(c, StoredInteger(ini, section, key, 0, report) != 0);
                break;
            case TSetting::Radio:
                SetCheckedOf(c,
                             StoredInteger(ini, section, key, CheckedOf(c) ? 1 : 0, report) != 0);
                break;
            case TSetting::Combo: {
                auto* combo = static_cast<TCustomComboBox*>(c);
                SelectItem(combo, StoredInteger(ini, section, key,
                                                combo->Items()->IndexOf(control->Hint()), report));
                break;
            }
            case TSetting::Speed: {
                bool hint = false;
                if (!TryBoolText(control->Hint(), hint) && !ini.ValueExists(section, key))
                    throw EConvertError("the hint '" + control->Hint() + "' is no Boolean");
                static_cast<TSpeedButton*>(c)->SetDown(
                    StoredInteger(ini, section, key, hint ? 1 : 0, report) != 0);
                break;
            }
            case TSetting::None:
                break;
            }
        } catch (const std::exception& e) {
            Report("[" + section + "] " + key + ": " + e.what());
        }
    }
}

void TformIncl::SaveToIni(TCustomIniFile& ini) {
    const std::string section = Name();
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent* c = Components(i);
        auto* control = dynamic_cast<TControl*>(c);
        switch (SettingOf(c)) {
        case TSetting::Text:
            ini.WriteString(section, c->Name(), control->GetText());
            break;
        case TSetting::Check:
        case TSetting::Radio:
            ini.WriteBool(section, c->Name(), CheckedOf(c));
            break;
        case TSetting::Combo:
            ini.WriteInteger(section, c->Name(), static_cast<TCustomComboBox*>(c)->ItemIndex());
            break;
        case TSetting::Speed:
            ini.WriteBool(section, c->Name(), static_cast<TSpeedButton*>(c)->Down());
            break;
        case TSetting::None:
            break;
        }
    }
}

void TformIncl::SetDefaults() {
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent* c = Components(i);
        auto* control = dynamic_cast<TControl*>(c);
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

bool HasColour(TCustomLabel* label, TColor colour) {
    return label->Font()->Color() == colour;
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
    TComponent* c = FindComponent(name);
    switch (c != nullptr ? SettingOf(c) : TSetting::None) {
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
    return {};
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
        for (const std::string& control : setting.Controls) {
            // One grid is watched once for all its cells.
            const std::string key = control.substr(0, control.find('['));
            if (std::find(watched.begin(), watched.end(), key) != watched.end())
                continue;
            watched.push_back(key);
            WatchControl(control);
        }
}

void TformIncl::PrepareUnitRead() {
    PrepareRead();
    held_.ForgetAll([this](const std::string& name) { return ControlState(name); });
}

void TformIncl::TakeUnitValue(const std::string& keyword, const std::optional<std::string>& raw) {
    held_.Take(keyword, raw, [this](const std::string& name) { return ControlState(name); });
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
        for (const std::string& name : setting->Labels)
            if (TCustomLabel* label = labelOf(name); label != nullptr && HasColour(label, clRed))
                ResetMark(label);
    // No longer what the unit holds: no longer blue.
    for (const TPageSetting* setting : changed)
        for (const std::string& name : setting->Labels)
            if (TCustomLabel* label = labelOf(name); label != nullptr && HasColour(label, clBlue))
                ResetMark(label);
    HeldValuesFollowed();
    following_ = false;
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

std::string TformIncl::FieldName(const TControl& label) const {
    if (const TPageSetting* setting = held_.OfLabel(label.Name());
        setting != nullptr && !setting->Field.empty())
        return setting->Field;
    std::string text = label.Caption();
    while (!text.empty() && (text.back() == ':' || text.back() == ' '))
        text.pop_back();
    while (!text.empty() && text.front() == ' ')
        text.erase(text.begin());
    return text;
}
