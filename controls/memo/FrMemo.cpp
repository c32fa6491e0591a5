/*
 * A memo with the shared framing behaviour, its own colour while read-only, a caret reported as
 * 1-based line and column, and an option that turns Enter into Tab. Edits, clicks, key presses and
 * the first handle all end in LineColChange, which reports the caret to OnLineColChange and then
 * calls ClipboardChange. ClipboardChange tells OnClipboardChange whether text is selected and
 * whether the clipboard holds text. The colour setters call UpdateColors only when their change
 * can show, and StateColor chooses the colour by priority: disabled, then focused, then read-only.
 * Every message except WM_GETDLGCODE passes through FramingMessage around TMemo's own handler.
 */
#include "controls/memo/FrMemo.h"

#include "platform/forms/Clipbrd.h"
#include "platform/forms/PostedKeys.h"
#include "platform/forms/SystemMetrics.h"

#include <algorithm>
#include <cstdlib>

TFrMemo::TFrMemo(TComponent* owner) : TMemo(owner), TFrFraming(this) {
    SetMouseEnterWhileDesigning(true);
}

// ReadOnly is declared through lambdas that call TFrMemo::SetReadOnly, so setting the property
// also refreshes the colours. ReadOnlyColor defaults to clInfoBk and is stored only when
// IsReadOnlyColorStored allows it.
void TFrMemo::DeclareProperties(TPropertyList& p) {
    DeclareFramingProperties<TFrMemo>(p);
    p.AddFn<TFrMemo>(
         "ReadOnly", [](TFrMemo* m) { return m->ReadOnly(); },
         [](TFrMemo* m, bool v) { m->SetReadOnly(v); })
        .Default(false);
    p.Add("ReadOnlyColor", &TFrMemo::ReadOnlyColor, &TFrMemo::SetReadOnlyColor, TColorTypeInfo())
        .Default(clInfoBk)
        .Stored(&TFrMemo::IsReadOnlyColorStored);
    p.Add("ReadOnlyColorOnFocus", &TFrMemo::ReadOnlyColorOnFocus, &TFrMemo::SetReadOnlyColorOnFocus)
        .Default(false)
        .Stored(&TFrMemo::IsReadOnlyColorOnFocusStored);
    p.Add("TabOnEnter", &TFrMemo::TabOnEnter, &TFrMemo::SetTabOnEnter).Default(false);
    p.Add("OnLineColChange", &TFrMemo::OnLineColChange);
    p.Add("OnClipboardChange", &TFrMemo::OnClipboardChange);
}

void TFrMemo::DefineProperties(TFiler* filer) {
    TMemo::DefineProperties(filer);
    DefineLegacyFramingProperties(filer);
}

// ---- colours ------------------------------------------------------------------------------------

void TFrMemo::SetReadOnly(bool v) {
    // The base state is set first so that UpdateColors sees the new ReadOnly value.
    TMemo::SetReadOnly(v);
    UpdateColors();
}

void TFrMemo::SetReadOnlyColor(TColor v) {
    readOnlyColor_ = v;
    // The read-only colour shows only while ReadOnly is true, so no refresh is needed otherwise.
    if (ReadOnly())
        UpdateColors();
}

void TFrMemo::SetReadOnlyColorOnFocus(bool v) {
    readOnlyColorOnFocus_ = v;
    // The option matters only for a memo that is both read-only and focused.
    if (ReadOnly() && Focused())
        UpdateColors();
}

TColor TFrMemo::StateColor() const {
    if (!Enabled())
        return DisabledColor();
    // When focused, the read-only colour wins over FocusColor only if readOnlyColorOnFocus_ is
    // set.
    if (Focused())
        return ReadOnly() && readOnlyColorOnFocus_ ? readOnlyColor_ : FocusColor();
    return ReadOnly() ? readOnlyColor_ : NormalColor();
}

// ---- caret --------------------------------------------------------------------------------------

int TFrMemo::CaretLine() const {
    // CaretPos counts from 0, so one is added. Before a handle exists the caret is reported as 1.
    return HandleAllocated() ? CaretPos().Y + 1 : 1;
}

int TFrMemo::CaretColumn() const {
    return HandleAllocated() ? CaretPos().X + 1 : 1;
}

void TFrMemo::SetCaretLine(int line) {
    const int last = std::max(1, Lines()->Count());
    const int target = std::clamp(line, 1, last);
    SetCaretPos({0, target - 1});
    // The view scrolls to the target only when the requested line was in range.
    if (line >= 1 && line <= last)
        SetTopLine(target - 1);
    LineColChange();
}

int TFrMemo::SetCaretColumn(int column) {
    const TPoint caret = CaretPos();
    const int end = LineLength(caret.Y) + 1;
    // With a line seven characters long, end is 8. Asking for column 12 returns 8 and leaves the
    // caret where it was.
    if (column > end)
        return end;
    // A column of 0 or less puts the caret at the start of the line, and that column is still
    // returned.
    SetCaretPos({std::max(column, 1) - 1, caret.Y});
    LineColChange();
    return column;
}

void TFrMemo::LineColChange() {
    if (OnLineColChange)
        OnLineColChange(this, CaretLine(), CaretColumn());
    ClipboardChange();
}

void TFrMemo::ClipboardChange() {
    if (OnClipboardChange)
        OnClipboardChange(this, SelLength() > 0, Clipboard()->HasText());
}

// ---- events -------------------------------------------------------------------------------------

void TFrMemo::UpdateWidgetState() {
    TMemo::UpdateWidgetState();
    // widgetAnnounced_ makes the first report happen once, as soon as a handle exists.
    if (HandleAllocated() && !widgetAnnounced_) {
        widgetAnnounced_ = true;
        LineColChange();
    }
}

void TFrMemo::Change() {
    TMemo::Change();
    LineColChange();
}

void TFrMemo::Click() {
    TMemo::Click();
    LineColChange();
}

void TFrMemo::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TMemo::MouseUp(button, shift, x, y);
    // A drag can change the selection, so only the clipboard state is reported here.
    ClipboardChange();
}

void TFrMemo::KeyDown(TKeyCode& key, TShiftState shift) {
    if (tabOnEnter_ && key == VK_RETURN) {
        // Enter is swallowed and a Tab, with the keys held with it, is posted to the memo: it
        // moves the focus on (back with Shift), or, with WantTabs, is typed into the text.
        key = 0;
        PostKeyDown(*this, VK_TAB, shift);
        return;
    }
    // Other keys are reported after the base class has moved the caret.
    TMemo::KeyDown(key, shift);
    LineColChange();
}

void TFrMemo::KeyUp(TKeyCode& key, TShiftState shift) {
    TMemo::KeyUp(key, shift);
    LineColChange();
}

// One scroll per line (or page), until the view can go no further; partial notches add up.
bool TFrMemo::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
    // When the program handles OnMouseWheel, the base wheel handling is used instead.
    if (OnMouseWheel)
        return TMemo::DoMouseWheel(shift, wheelDelta, mousePos);
    // wheel_ gathers partial deltas and returns whole notches. A positive count scrolls up.
    const int notches = wheel_.Add(wheelDelta);
    if (HandleAllocated()) {
        const int step = notches > 0 ? -1 : 1;
        // With 2 notches and 3 lines per notch, up to six one-line scrolls are made. The loop
        // stops at the first scroll that moves nothing.
        for (int i = 0; i < std::abs(notches) * WheelScrollLines(); ++i)
            if (ScrollLines(step) == 0)
                break;
    }
    return true;
}

// ---- messages and state -------------------------------------------------------------------------

void TFrMemo::WndProc(TMessage& message) {
    // While Enter is held and TabOnEnter is on, DLGC_WANTALLKEYS keeps Enter away from the dialog,
    // so it reaches KeyDown.
    if (message.Msg == WM_GETDLGCODE) {
        TMemo::WndProc(message);
        if (tabOnEnter_ && PressingEnter())
            message.Result |= DLGC_WANTALLKEYS;
        return;
    }
    FramingMessage(message, [&] { TMemo::WndProc(message); });
}

void TFrMemo::Loaded() {
    TMemo::Loaded();
    FramingLoaded();
}

void TFrMemo::Notification(TComponent* component, TOperation operation) {
    TMemo::Notification(component, operation);
    FramingNotification(component, operation);
}
