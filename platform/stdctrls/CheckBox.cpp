/*
 * A check box whose state_ holds one of three states and is mirrored into a QCheckBox. A user
 * click runs Toggle, which goes through SetState and so fires OnClick; code that sets State takes
 * the same path. UpdateWidgetState then writes the state back under a signal blocker.
 */
#include "platform/stdctrls/CheckBox.h"

#include "platform/forms/WidgetBridge.h"
#include "platform/stdctrls/WidgetSupport_p.h"

#include <QCheckBox>
#include <QSignalBlocker>

TCustomCheckBox::TCustomCheckBox(TComponent* owner) : TButtonControl(owner) {
    SetBounds(0, 0, 97, 17);
}

void TCustomCheckBox::DeclareProperties(TPropertyList& p) {
    p.Add("Alignment", &TCustomCheckBox::Alignment, &TCustomCheckBox::SetAlignment)
        .Default(taRightJustify);
    p.Add("AllowGrayed", &TCustomCheckBox::AllowGrayed, &TCustomCheckBox::SetAllowGrayed)
        .Default(false);
    // Checked is derived from State, so only State is written to a description.
    p.Add("Checked", &TCustomCheckBox::Checked, &TCustomCheckBox::SetChecked).Stored(false);
    p.Add("State", &TCustomCheckBox::State, &TCustomCheckBox::SetState).Default(cbUnchecked);
}

void TCustomCheckBox::SetState(TCheckBoxState v) {
    if (v == state_)
        return;
    state_ = v;
    UpdateWidgetState();
    // No OnClick while a description is being read, or while an action pushes the state.
    if (!InLoading() && !ClicksDisabled())
        Click();
}

void TCustomCheckBox::SetAlignment(TAlignment v) {
    alignment_ = v;
    UpdateWidgetState();
}

// Grayed leaves the switch and reaches the last return, so with allowGrayed the cycle is
// unchecked, grayed, checked, unchecked.
TCheckBoxState NextCheckBoxState(TCheckBoxState state, bool allowGrayed) {
    switch (state) {
    case cbUnchecked:
        return allowGrayed ? cbGrayed : cbChecked;
    case cbChecked:
        return cbUnchecked;
    case cbGrayed:
        break;
    }
    return cbChecked;
}

void TCustomCheckBox::Toggle() {
    SetState(NextCheckBoxState(state_, allowGrayed_));
}

QWidget* TCustomCheckBox::CreateWidget() {
    auto* w = new TWidgetBridge<QCheckBox>(this);
    QObject::connect(w, &QCheckBox::clicked, guard_.get(), [this] {
        SafeCall(this, [&] {
            Toggle();
            UpdateWidgetState(); // the widget shows our state, not its own idea of the next one
        });
    });
    return w;
}

void TCustomCheckBox::UpdateWidgetState() {
    TButtonControl::UpdateWidgetState();
    if (!HandleAllocated())
        return;
    auto* w = static_cast<QCheckBox*>(Handle());
    QSignalBlocker block(w);
    w->setText(QStr(Caption()));
    // The box is also tristate while grayed, so a grayed state set from code shows even when
    // AllowGrayed is off.
    w->setTristate(allowGrayed_ || state_ == cbGrayed);
    w->setCheckState(state_ == cbChecked  ? Qt::Checked
                     : state_ == cbGrayed ? Qt::PartiallyChecked
                                          : Qt::Unchecked);
    // Left-justified puts the caption to the left of the box by reversing the layout.
    w->setLayoutDirection(alignment_ == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}
