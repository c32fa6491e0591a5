/*
 * Implements the edit's text, case, length limit, read-only state and selection over a one-line
 * widget. Text the program sets goes through DoSetText, which applies the case, clears Modified
 * and fires OnChange. Text the user types comes in by the widget's textEdited signal, through
 * LineEdited and UserChangedText, which set Modified and fire OnChange. The selection and limits
 * use the widget when there is one and stored fields otherwise.
 */
#include "platform/stdctrls/Edit.h"

#include "platform/forms/WidgetBridge.h"
#include "platform/rtl/CodePage.h"
#include "platform/stdctrls/StdCtrlsBridge.h"
#include "platform/stdctrls/WidgetSupport_p.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>

// ---- TCustomEdit --------------------------------------------------------------------------------

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 121, 21);
    SetTabStop(true);
    SetColor(clWindow);
    // The edit keeps its own text, so setting the name does not set the text.
    SetControlStyle(ControlStyle() - TControlStyle{csSetCaption});
}

std::string TCustomEdit::ApplyCase(const std::string& s, TEditCharCase c) {
    if (c == ecUpperCase)
        return AnsiUpperCase(s);
    if (c == ecLowerCase)
        return AnsiLowerCase(s);
    return s;
}

void TCustomEdit::DeclareProperties(TPropertyList& p) {
    // Constructed with the focus by Tab and a window colour of its own.
    p.Redeclare("ParentColor").Default(false);
    p.Redeclare("TabStop").Default(true);
    p.Add("CharCase", &TCustomEdit::CharCase, &TCustomEdit::SetCharCase).Default(ecNormal);
    p.Add("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength).Default(0);
    p.Add("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly).Default(false);
    p.AddFn<TCustomEdit>(
        "Text", [](TCustomEdit* e) { return e->GetText(); },
        [](TCustomEdit* e, std::string v) { e->SetText(v); });
    p.Add("OnChange", &TCustomEdit::OnChange);
}

void TCustomEdit::SetMaxLength(int v) {
    // A negative limit is stored as 0, which means no limit.
    maxLength_ = std::max(v, 0);
    UpdateWidgetState();
}

void TCustomEdit::SetReadOnly(bool v) {
    readOnly_ = v;
    UpdateWidgetState();
}

void TCustomEdit::SetCharCase(TEditCharCase v) {
    charCase_ = v;
    // Switching to upper or lower case recases the text at once. That goes through SetText, so
    // OnChange fires and Modified is cleared. Going back to ecNormal leaves the text as it is.
    if (v != ecNormal)
        SetText(ApplyCase(GetText(), v));
}

int TCustomEdit::SelStart() const {
    // The start of the selection, whichever end the cursor stands at; else the cursor.
    const QLineEdit* w = LineEditOf(this);
    if (w == nullptr)
        return selStart_;
    // With a selection, the lower end is returned even when the cursor stands at the upper end.
    return w->hasSelectedText() ? static_cast<int>(w->selectionStart()) : w->cursorPosition();
}

void TCustomEdit::SetSelStart(int v) {
    // The stored value is what SelStart returns when no one-line widget exists.
    selStart_ = std::max(v, 0);
    if (QLineEdit* w = LineEditOf(this))
        w->setCursorPosition(v);
}

int TCustomEdit::SelLength() const {
    const QLineEdit* w = LineEditOf(this);
    return w ? static_cast<int>(w->selectedText().size()) : selLength_;
}

void TCustomEdit::SetSelLength(int v) {
    selLength_ = std::max(v, 0);
    // The selection runs from the current start; SetSelStart must come first, as SelectAll does.
    if (QLineEdit* w = LineEditOf(this))
        w->setSelection(SelStart(), v);
}

void TCustomEdit::SelectAll() {
    SetSelStart(0);
    // The length is counted in UTF-16 units, not UTF-8 bytes; for example, "é" is two bytes but
    // one unit.
    SetSelLength(static_cast<int>(Utf8ToUtf16(GetText()).size()));
}

void TCustomEdit::Change() {
    if (OnChange)
        OnChange(this);
}

void TCustomEdit::DoSetText(const std::string& value) {
    // Text set by the program has the case rule applied and counts as unmodified.
    TWinControl::DoSetText(ApplyCase(value, charCase_));
    modified_ = false;
    ShowText();
    Change();
}

void TCustomEdit::UserChangedText(const std::string& text) {
    // The widget already shows this text, so nothing is written back to it.
    TWinControl::DoSetText(text);
    modified_ = true;
    Change();
}

QWidget* TCustomEdit::CreateWidget() {
    auto* w = new TWidgetBridge<QLineEdit>(this);
    // textEdited comes only from the user's edits, not from setText. The guard object as context
    // drops the connection when the guard goes.
    QObject::connect(w, &QLineEdit::textEdited, guard_.get(), [this, w](const QString& text) {
        FitLineLimit(w, WidgetMaxLength(), text.size());
        SafeCall(this, [&] { LineEdited(StdStr(text)); });
    });
    return w;
}

void TCustomEdit::ShowText() {
    ShowLineText(GetText(), false);
}

void TCustomEdit::ShowLineText(const std::string& value, bool keepCursor) {
    QLineEdit* w = LineEditOf(this);
    const QString text = QStr(value);
    // Identical text is not rewritten, so the cursor and selection stay put.
    if (!w || w->text() == text)
        return;
    const int pos = w->cursorPosition();
    QSignalBlocker block(w);
    FitLineLimit(w, WidgetMaxLength(), text.size());
    w->setText(text);
    if (keepCursor)
        w->setCursorPosition(std::min(pos, static_cast<int>(text.size())));
}

int TCustomEdit::WidgetMaxLength() const {
    return LineLimitFor(maxLength_);
}

void TCustomEdit::UpdateWidgetState() {
    TWinControl::UpdateWidgetState();
    if (QLineEdit* w = LineEditOf(this)) {
        // The limit and the read-only state are pushed to the widget; the text is then shown
        // again.
        FitLineLimit(w, WidgetMaxLength(), w->text().size());
        w->setReadOnly(readOnly_);
        ShowText();
    }
}

void TCustomEdit::KeyPress(char16_t& key) {
    // The base runs first, so OnKeyPress sees the key even when it is then refused.
    TWinControl::KeyPress(key);
    if (const QLineEdit* w = LineEditOf(this);
        w != nullptr && !TypedKeyFits(*w, TypingLimit(), key))
        key = 0;
}

void TCustomEdit::WndProc(TMessage& message) {
    if (KeepArrowKeys(message)) {
        // Tells dialog navigation that the edit keeps the arrow keys.
        message.Result |= DLGC_HASSETSEL;
        return;
    }
    if (message.Msg == EM_SETSEL) {
        const int start = static_cast<int>(message.WParam);
        const int end = static_cast<int>(message.LParam);
        // (0, -1) is the select-all request.
        if (start == 0 && end == -1) {
            SelectAll();
        } else {
            SetSelStart(start);
            // An end before the start gives length 0; for example, (5, 2) puts the cursor at 5
            // with nothing selected.
            SetSelLength(std::max(end - start, 0));
        }
        return;
    }
    TWinControl::WndProc(message);
}

// ---- TEdit --------------------------------------------------------------------------------------

void TEdit::LineEdited(const std::string& text) {
    const std::string t = ApplyCase(text, charCase_);
    if (t != text)
        ShowText();
    // The recased text is what is stored and reported by OnChange, and Modified becomes true.
    UserChangedText(t);
}
