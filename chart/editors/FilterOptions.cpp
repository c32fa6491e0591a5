/*
 * Turns a filter's published properties into controls and back. TFormCreator is the builder a
 * filter's CreateEditor drives: each Place call puts one control under the previous one on the
 * container, loads it from the named property, and wires a handler that writes the property and
 * then notifies. Start must come first for each filter, since it frees the earlier controls, sets
 * the edited filter and resets the top. While a control is being loaded, updating_ is set so the
 * events its setup fires write nothing back.
 */
#include "chart/editors/FilterOptions.h"

#include "chart/editors/ButtonColor.h"
#include "chart/imaging/PlotFilter.h"
#include "platform/classes/Properties.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/ScrollBar.h"
#include "platform/stdctrls/UpDown.h"

#include <algorithm>
#include <cctype>

namespace {

bool IsUpper(char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::toupper(u) == u; // capitals, digits and other non-letters
}

bool IsLower(char c) {
    return !IsUpper(c);
}

} // namespace

// The leading lower-case prefix is dropped first. A name with nothing else, such as "abc" or an
// empty one, comes back whole.
std::string EnumNameToWords(const std::string& name) {
    std::size_t start = 0;
    while (start < name.size() && IsLower(name[start]))
        ++start;
    std::string words = name.substr(start);
    if (words.empty())
        return name;
    // The i + 1 bound keeps the last character from ever getting a blank. words grows with each
    // insert, and the extra ++i steps past the capital that just moved right: in "TopBottom" the B
    // at 3 gets a blank before it, giving "Top Bottom", and the scan goes on at 5.
    for (std::size_t i = 1; i + 1 < words.size(); ++i)
        if (IsUpper(words[i]) && words[i - 1] != ' ') {
            words.insert(i, 1, ' ');
            ++i;
        }
    return words;
}

void BuildFilterOptions(TPlotFilter* filter, IFilterOptionsBuilder& builder, TNotifyEvent changed) {
    filter->CreateEditor(builder, std::move(changed));
}

bool FilterAllowsRegion(const TPlotFilter* filter) {
    return filter->AllowsRegion();
}

std::string FilterCaption(TClass filterClass) {
    // The description belongs to an instance, so a filter of the class is added to a throwaway
    // list just to read it.
    TFilterItems probe;
    const std::string caption = probe.Add(filterClass)->Description();
    return caption.empty() ? filterClass->ClassName() : caption;
}

// ---- TFormCreator -------------------------------------------------------------------------------

TFormCreator::TFormCreator(TWinControl* container) : container_(container) {}

TFormCreator::~TFormCreator() = default;

// Frees the previous filter's controls, newest first, so one filter's options never pile up under
// another's. A null filter just clears.
void TFormCreator::Start(TPlotFilter* filter) {
    for (auto it = placed_.rbegin(); it != placed_.rend(); ++it)
        (*it)->Free();
    placed_.clear();
    edited_ = filter;
    nextTop_ = 8;
}

template <class T> T* TFormCreator::Place(int left, int width) {
    // The control is owned by the container's owner when it has one, so it goes with that form. It
    // is also kept in placed_ so Start can free it. The caller advances nextTop_.
    T* control = new T(container_->Owner() != nullptr ? container_->Owner() : container_);
    control->SetParent(container_);
    control->SetBounds(left, nextTop_, width, control->Height());
    placed_.push_back(control);
    return control;
}

void TFormCreator::Write(const std::string& prop, const std::string& value,
                         const TNotifyEvent& after, TObject* sender) {
    if (updating_ || edited_ == nullptr)
        return;
    SetPropValue(edited_, prop, value);
    Written(after, sender);
}

void TFormCreator::Written(const TNotifyEvent& after, TObject* sender) {
    if (after)
        after(sender);
    Changed();
}

void TFormCreator::Changed() {
    if (edited_ != nullptr && edited_->EditorChanged())
        edited_->EditorChanged()(edited_);
}

TCheckBox* TFormCreator::PlaceCheckBox(const std::string& prop, const std::string& caption,
                                       TNotifyEvent onClick) {
    // Set so that SetChecked below, which may fire the click, does not write the value straight
    // back.
    updating_ = true;
    auto* box = Place<TCheckBox>(4, 75);
    box->SetHeight(16);
    box->SetCaption(caption);
    // The property arrives as text: only "True" ticks the box, and writes send "True" or "False".
    box->SetChecked(GetPropValue(edited_, prop) == "True");
    box->OnClick = [this, box, prop, onClick](TObject* s) {
        Write(prop, box->Checked() ? "True" : "False", onClick, s);
    };
    updating_ = false;
    nextTop_ += box->Height() + 2;
    return box;
}

TButtonColor* TFormCreator::PlaceColorButton(const std::string& prop, const std::string& caption) {
    auto* button = Place<TButtonColor>(4, 100);
    button->SetCaption(caption);
    button->LinkProperty(edited_, prop);
    // The button is linked to the property itself, so a click only notifies the filter and there
    // is no Write here.
    button->OnClick = [this](TObject*) { Changed(); };
    nextTop_ += button->Height() + 6;
    return button;
}

TComboBox* TFormCreator::PlaceCombo(const std::string& prop) {
    updating_ = true;
    auto* combo = Place<TComboBox>(4, container_->ClientWidth() - 8);
    combo->SetStyle(csDropDownList);
    const TPropInfo* info = GetPropInfo(edited_, prop);
    // The items are listed as readable words, while a change writes the enum identifier at the
    // same position. The property's ordinal picks the item, so positions and ordinals must match.
    for (const std::string& name : info->PropType()->Names)
        combo->Items()->Add(EnumNameToWords(name));
    combo->SetItemIndex(static_cast<int>(GetOrdProp(edited_, prop)));
    combo->OnChange = [this, combo, prop, info](TObject* s) {
        Write(prop, info->PropType()->Names.at(combo->ItemIndex()), {}, s);
    };
    updating_ = false;
    nextTop_ += combo->Height() + 6;
    return combo;
}

TEdit* TFormCreator::PlaceIntegerEdit(const std::string& prop, const std::string& caption,
                                      TRange range) {
    updating_ = true;
    auto* label = Place<TLabel>(4, 40);
    std::string text = caption.empty() ? prop : caption;
    // A caption with no '&' gets one in front, so its first letter becomes the label's accelerator
    // for the edit.
    if (text.find('&') == std::string::npos)
        text = "&" + text;
    label->SetTop(nextTop_ + 4);
    label->SetCaption(text);
    auto* edit = Place<TEdit>(44, container_->ClientWidth() - 68);
    label->SetFocusControl(edit);
    edit->OnChange = [this, edit, prop](TObject* s) { Write(prop, edit->GetText(), {}, s); };
    auto* upDown = Place<TUpDown>(0, 16);
    // The up-down holds 16-bit positions, so a range of 0..100000 becomes 0..32767.
    upDown->SetMin(std::clamp(range.Min, -32768, 32767));
    upDown->SetMax(std::clamp(range.Max, -32768, 32767));
    // The property reads the text as a plain number: no thousands separators in it.
    upDown->SetThousands(false);
    // Both the position and the association happen while updating_ is set, so any text they put in
    // the edit writes nothing back.
    upDown->SetPosition(static_cast<int>(GetOrdProp(edited_, prop)));
    upDown->SetAssociate(edit);
    updating_ = false;
    nextTop_ += edit->Height() + 6;
    return edit;
}

TScrollBar* TFormCreator::PlaceScrollBar(const std::string& prop, TRange range) {
    updating_ = true;
    auto* bar = Place<TScrollBar>(4, container_->ClientWidth() - 8);
    bar->SetHeight(16);
    bar->SetMin(range.Min);
    bar->SetMax(range.Max);
    // A float property is read truncated, so 2.7 shows as 2, and it is written from the integer
    // position.
    const bool real = GetPropInfo(edited_, prop)->PropType()->Kind == tkFloat;
    bar->SetPosition(real ? static_cast<int>(GetFloatProp(edited_, prop))
                          : static_cast<int>(GetOrdProp(edited_, prop)));
    bar->OnChange = [this, bar, prop, real](TObject* s) {
        // Typed setters are used here instead of Write, so this handler repeats Write's guard
        // itself.
        if (updating_ || edited_ == nullptr)
            return;
        if (real)
            SetFloatProp(edited_, prop, bar->Position());
        else
            SetOrdProp(edited_, prop, bar->Position());
        Written({}, s);
    };
    updating_ = false;
    nextTop_ += bar->Height() + 6;
    return bar;
}
