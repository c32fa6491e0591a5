// Buttons without a window of their own (speed and tool buttons) reached from the keyboard through
// the windowed control that holds them, as a tool bar is: the holder is one stop of the Tab walk
// while one of its buttons can be used, the focus stands on one button (which draws a focus
// frame and whose hint the application shows), the arrows move it and Space or Enter clicks it.

#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"

#include <algorithm>

namespace {

// A button the keyboard can use: shown, enabled, and not wholly outside its holder's client area
// (a tool bar too narrow for its buttons leaves the last ones out of sight).
bool Usable(const TControl* c) {
    if (!c->IsKeyboardButton() || !c->Visible() || !c->Enabled())
        return false;
    const TWinControl* holder = c->Parent();
    TRect seen;
    return holder == nullptr ||
           IntersectRect(seen, c->BoundsRect(),
                         Rect(0, 0, holder->ClientWidth(), holder->ClientHeight()));
}

} // namespace

void DrawKeyboardFocus(const TControl& button, TCanvas& canvas) {
    if (!button.KeyboardFocused())
        return;
    TRect r = Rect(0, 0, button.Width(), button.Height());
    InflateRect(r, -3, -3);
    canvas.DrawFocusRect(r);
}

bool TControl::KeyboardFocused() const {
    const TWinControl* holder = Parent();
    return holder != nullptr && holder->Focused() && holder->KeyboardButton() == this;
}

bool TWinControl::HoldsKeyboardButtons() const {
    return std::any_of(controls_.begin(), controls_.end(),
                       [](const TControl* c) { return c->IsKeyboardButton(); });
}

std::vector<TControl*> TWinControl::KeyboardButtons() const {
    std::vector<TControl*> list;
    for (TControl* c : controls_)
        if (Usable(c))
            list.push_back(c);
    std::stable_sort(list.begin(), list.end(), [](const TControl* a, const TControl* b) {
        return a->Top() != b->Top() ? a->Top() < b->Top() : a->Left() < b->Left();
    });
    return list;
}

bool TWinControl::IsTabStop() const {
    return tabStop_ || (HoldsKeyboardButtons() && !KeyboardButtons().empty());
}

TControl* TWinControl::KeyboardButton() const {
    if (keyboardButton_ != nullptr && Usable(keyboardButton_))
        return keyboardButton_;
    const std::vector<TControl*> list = KeyboardButtons();
    return list.empty() ? nullptr : list.front();
}

void TWinControl::SetKeyboardButton(TControl* button) {
    if (button != nullptr && (button->Parent() != this || !button->IsKeyboardButton()))
        return;
    TControl* before = KeyboardButton();
    keyboardButton_ = button;
    TControl* now = KeyboardButton();
    if (before == now)
        return;
    if (before != nullptr)
        before->Invalidate();
    if (now != nullptr)
        now->Invalidate();
    if (Focused())
        KeyboardButtonsFocus(true);
}

void TWinControl::KeyboardButtonsChanged() {
    // Which button shows the focus may have changed with it: every one draws itself again.
    for (TControl* c : controls_)
        if (c->IsKeyboardButton())
            c->Invalidate();
    if (Focused() && keyboardHintShown_)
        KeyboardButtonsFocus(true);
}

void TWinControl::KeyboardButtonsFocus(bool entered) {
    TControl* button = KeyboardButton();
    if (button != nullptr)
        button->Invalidate();
    if (Application == nullptr)
        return;
    // The buttons show pictures only, often: the hint the mouse would show says what the one the
    // focus stands on does, until the button is clicked (the status line then shows what the
    // click brought, as it does for the mouse once the pointer leaves the button).
    if (entered && button != nullptr) {
        Application->SetHint(button->ShowHint() ? GetLongHint(button->Hint()) : std::string());
        keyboardHintShown_ = true;
    } else if (keyboardHintShown_) {
        Application->SetHint("");
        keyboardHintShown_ = false;
    }
}

LRESULT TWinControl::KeyboardButtonsDlgCode(WPARAM key) const {
    if (KeyboardButton() == nullptr)
        return 0;
    return DLGC_WANTARROWS | (key == VK_RETURN ? DLGC_WANTALLKEYS : 0);
}

bool TWinControl::KeyboardButtonsKeyDown(TKeyCode key, TShiftState shift) {
    if (shift.Contains(ssAlt) || shift.Contains(ssCtrl))
        return false;
    TControl* button = KeyboardButton();
    if (button == nullptr)
        return false;
    if (key == VK_SPACE || key == VK_RETURN) {
        if (keyboardHintShown_ && Application != nullptr) {
            Application->SetHint("");
            keyboardHintShown_ = false;
        }
        button->Click();
        return true;
    }
    int step = 0;
    if (key == VK_LEFT || key == VK_UP)
        step = -1;
    else if (key == VK_RIGHT || key == VK_DOWN)
        step = 1;
    else
        return false;
    const std::vector<TControl*> list = KeyboardButtons();
    const auto at = std::find(list.begin(), list.end(), button);
    const int n = static_cast<int>(list.size());
    const int index = static_cast<int>(at - list.begin());
    SetKeyboardButton(list[static_cast<size_t>((index + step + n) % n)]);
    return true;
}
