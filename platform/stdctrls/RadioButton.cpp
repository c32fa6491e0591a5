/*
 * A radio button that keeps its group exclusive itself: the group is every TRadioButton sharing
 * its parent, and Qt's auto-exclusivity is switched off so the widget never unchecks siblings on
 * its own. SetChecked is the path for checking from code, from a widget click and from the arrow
 * keys; it makes the checked button the tab stop, unchecks the siblings and fires Click.
 * UpdateWidgetState copies the caption, check state and alignment to the widget with its signals
 * blocked.
 */
#include "platform/stdctrls/RadioButton.h"

#include "platform/forms/WidgetBridge.h"
#include "platform/stdctrls/WidgetSupport_p.h"

#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>
#include <vector>

TRadioButton::TRadioButton(TComponent* owner) : TButtonControl(owner) {
    SetBounds(0, 0, 113, 17);
}

void TRadioButton::DeclareProperties(TPropertyList& p) {
    p.Add("Alignment", &TRadioButton::Alignment, &TRadioButton::SetAlignment)
        .Default(taRightJustify);
    p.Add("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked).Default(false);
}

void TRadioButton::SetChecked(bool v) {
    if (v == checked_)
        return;
    checked_ = v;
    // Only the checked button is a tab stop, so Tab enters the group at its checked button.
    SetTabStop(v);
    UpdateWidgetState();
    if (!v)
        return;
    // Each sibling's SetChecked(false) returns before reaching this loop, so unchecking does not
    // recurse.
    if (TWinControl* parent = Parent())
        for (int i = 0; i < parent->ControlCount(); ++i)
            if (auto* other = dynamic_cast<TRadioButton*>(parent->Controls(i));
                other && other != this)
                other->SetChecked(false);
    // Click fires only on becoming checked, and not while loading or while clicks are disabled.
    if (!InLoading() && !ClicksDisabled())
        Click();
}

void TRadioButton::SetAlignment(TAlignment v) {
    alignment_ = v;
    UpdateWidgetState();
}

void TRadioButton::WndProc(TMessage& message) {
    // The arrows stay with the button, which moves through its group itself.
    if (message.Msg == WM_GETDLGCODE) {
        TButtonControl::WndProc(message);
        // The base class's codes are kept and arrow wanting is added to them.
        message.Result |= DLGC_WANTARROWS;
        return;
    }
    TButtonControl::WndProc(message);
}

TRadioButton* TRadioButton::NeighbourInGroup(bool forward) const {
    TWinControl* parent = Parent();
    if (parent == nullptr)
        return nullptr;
    std::vector<TRadioButton*> group;
    for (int i = 0; i < parent->ControlCount(); ++i)
        if (auto* button = dynamic_cast<TRadioButton*>(parent->Controls(i)))
            group.push_back(button);
    // stable_sort keeps the parent's control order among buttons with equal TabOrder.
    std::stable_sort(group.begin(), group.end(), [](const TRadioButton* a, const TRadioButton* b) {
        return a->TabOrder() < b->TabOrder();
    });
    const auto at = std::find(group.begin(), group.end(), this);
    if (at == group.end())
        return nullptr;
    const size_t n = group.size();
    size_t i = static_cast<size_t>(at - group.begin());
    // Wraps around the group and skips buttons that cannot take focus; with n = 3, going back from
    // index 0 gives (0 + 3 - 1) % 3 = 2. Null when no other button can take focus.
    for (size_t step = 1; step < n; ++step) {
        i = forward ? (i + 1) % n : (i + n - 1) % n;
        if (group[i]->CanFocus())
            return group[i];
    }
    return nullptr;
}

void TRadioButton::KeyDown(TKeyCode& key, TShiftState shift) {
    TButtonControl::KeyDown(key, shift);
    const bool back = key == VK_UP || key == VK_LEFT;
    if ((!back && key != VK_DOWN && key != VK_RIGHT) || shift.Contains(ssShift) ||
        shift.Contains(ssCtrl) || shift.Contains(ssAlt))
        return;
    // The arrow is consumed even when no neighbour can take it.
    key = 0;
    TRadioButton* next = NeighbourInGroup(!back);
    if (next == nullptr)
        return;
    // Moved by the keyboard: the window shows where the focus is.
    if (next->HandleAllocated())
        next->Handle()->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    next->SetFocus();
    // Focus moves first, then the neighbour is checked, so arrows select as they move.
    next->SetChecked(true);
}

QWidget* TRadioButton::CreateWidget() {
    auto* w = new TWidgetBridge<QRadioButton>(this);
    w->setAutoExclusive(false);
    QObject::connect(w, &QRadioButton::clicked, guard_.get(), [this] {
        SafeCall(this, [&] {
            if (checked_)
                Click(); // a click on the checked button still reports
            else
                SetChecked(true);
            // Clicking a checkable Qt button toggles its own state, which would uncheck a checked
            // button; re-syncing restores the memo of checked_.
            UpdateWidgetState();
        });
    });
    return w;
}

void TRadioButton::UpdateWidgetState() {
    TButtonControl::UpdateWidgetState();
    if (!HandleAllocated())
        return;
    auto* w = static_cast<QRadioButton*>(Handle());
    // Blocks the widget's signals while its state is set from the control.
    QSignalBlocker block(w);
    w->setText(QStr(Caption()));
    w->setChecked(checked_);
    // Right-to-left layout puts the text before the indicator for taLeftJustify.
    w->setLayoutDirection(alignment_ == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}
