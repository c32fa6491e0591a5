#pragma once
// Radio buttons.

#include "platform/stdctrls/Button.h"
#include "platform/stdctrls/ControlTypes.h"

// Checking a radio button unchecks the radio buttons beside it (same parent) and fires OnClick
// (unless clicks are disabled); unchecking fires nothing. Only the checked button of a group is a
// Tab stop; the arrow keys move through the group, wrapping round: Up and Left to the previous
// radio button of the same parent in tab order, Down and Right to the next (passing over those
// that cannot take the focus), and the button they come to is checked, as a dialog's group does.
class TRadioButton : public TButtonControl {
    Q4_CLASS(TRadioButton, TButtonControl)
public:
    explicit TRadioButton(TComponent* owner);
    static void DeclareProperties(TPropertyList& p);

    bool Checked() const { return checked_; }
    void SetChecked(bool v) override;
    bool GetChecked() const override { return checked_; }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment v);

    void WndProc(TMessage& message) override;

protected:
    QWidget* CreateWidget() override;
    void UpdateWidgetState() override;
    void KeyDown(TKeyCode& key, TShiftState shift) override;

private:
    // The radio button of the same parent that the arrows come to from this one (null: none).
    TRadioButton* NeighbourInGroup(bool forward) const;

    bool checked_ = false;
    TAlignment alignment_ = taRightJustify;

protected:
    TSignalGuard guard_; // declared last: cut first
};
