#pragma once
// Push buttons: the button base, the button (default, cancel, modal result) and the
// button with a standard kind. Click() runs OnClick even on a disabled button.

#include "platform/forms/Controls.h"
#include "platform/stdctrls/SignalGuard.h"

Q4_ENUM(TBitBtnKind, bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry,
        bkIgnore, bkAll);

// The caption of a standard kind ("OK", "Cancel", "&Help", "&Yes", "&No", "&Close", "Abort",
// "&Retry", "&Ignore", "&All"; empty for bkCustom): a resource string of the platform, so that a
// localiser that redirects the resource strings gives it in its language.
std::string BitBtnKindCaption(TBitBtnKind kind);
// Whether a bit button's caption is written to a description: a kind's own caption is not, any
// other one is (an empty one included), and a custom button's only when it is not empty.
bool BitBtnCaptionStored(TBitBtnKind kind, const std::string& caption);

class TButtonControl : public TWinControl {
    Q4_CLASS(TButtonControl, TWinControl)
public:
    explicit TButtonControl(TComponent* owner);
    static void DeclareProperties(TPropertyList& p);
    bool PaintsOwnWidget() const override { return false; }

    // The checked state of the buttons that have one (check box, radio button); none here.
    virtual bool GetChecked() const { return false; }
    virtual void SetChecked(bool) {}
    // While set, a change of the checked state fires no OnClick (an action pushes it).
    bool ClicksDisabled() const { return clicksDisabled_; }
    void SetClicksDisabled(bool value) { clicksDisabled_ = value; }

protected:
    // Its action also gives the button its checked state (ButtonActionLink.cpp).
    std::unique_ptr<TControlActionLink> CreateActionLink() override;
    void ActionChange(TObject* sender, bool checkDefaults) override;

private:
    bool clicksDisabled_ = false;
};

class TButton : public TButtonControl {
    Q4_CLASS(TButton, TButtonControl)
public:
    explicit TButton(TComponent* owner);
    static void DeclareProperties(TPropertyList& p);

    int ModalResult() const { return modalResult_; }
    void SetModalResult(int v) { modalResult_ = v; }
    bool Default() const { return default_; }
    void SetDefault(bool v);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool v) { cancel_ = v; }
    // Sets the form's ModalResult to the button's, then runs OnClick.
    void Click() override;
    void WndProc(TMessage& message) override;

protected:
    // Enter clicks the button the focus is on, as Space does.
    void KeyDown(TKeyCode& key, TShiftState shift) override;
    QWidget* CreateWidget() override;
    void UpdateWidgetState() override;

private:
    int modalResult_ = 0;
    bool default_ = false;
    bool cancel_ = false;

protected:
    TSignalGuard guard_; // declared last: cut first
};

class TBitBtn : public TButton {
    Q4_CLASS(TBitBtn, TButton)
public:
    explicit TBitBtn(TComponent* owner) : TButton(owner) {}
    static void DeclareProperties(TPropertyList& p);
    TBitBtnKind Kind() const { return kind_; }
    // A standard kind gives its caption and modal result (and Default or Cancel).
    void SetKind(TBitBtnKind v);
    void Loaded() override;

private:
    void ApplyKind();
    bool IsKindCaptionStored() const;
    void SetDescribedCaption(const std::string& value);
    TBitBtnKind kind_ = bkCustom;
    bool captionRead_ = false; // a description gave the caption
};
