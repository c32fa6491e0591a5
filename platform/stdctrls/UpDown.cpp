/*
 * Implements an up-down control that paints its two arrow halves itself and steps an integer
 * position within Min..Max, optionally showing it in an associated control's text. The position is
 * kept in position_, but Position() first reads back a number typed into the associate, so
 * stepping continues from what the user typed. Mouse presses on a half, and the Up and Down keys
 * caught by KeyFilter on the associate's widget, both go through Step. Step wraps or stops at the
 * ends, asks OnChanging, sets the position and then fires OnClick. While loading, setters keep raw
 * values, and Loaded clamps the position and attaches to the associate.
 */
#include "platform/stdctrls/UpDown.h"

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Strings.h"
#include "platform/stdctrls/BevelFrame.h"

#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <vector>

// Takes the Up and Down keys of the associated edit's widget to the up-down, ahead of the edit.
class TUpDown::KeyFilter : public QObject {
public:
    explicit KeyFilter(TUpDown& owner) : owner_(owner) {}
    ~KeyFilter() override { Watch(nullptr); }

    // watched_ is a QPointer, so it becomes null once its widget is destroyed, and
    // removeEventFilter is never called on a freed widget.
    void Watch(QWidget* widget) {
        if (watched_ == widget)
            return;
        if (watched_ != nullptr)
            watched_->removeEventFilter(this);
        watched_ = widget;
        if (widget != nullptr)
            widget->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Events of any other object, and events other than key presses, pass through untouched.
        if (watched != watched_ || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool arrow = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
        // Alt or Ctrl with an arrow is left to the edit, as are all arrows while ArrowKeys is off
        // or the up-down is disabled.
        if (!arrow || (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) ||
            !owner_.arrowKeys_ || !owner_.Enabled())
            return false;
        SafeCall(&owner_, [&] { owner_.Step(key->key() == Qt::Key_Up ? btNext : btPrev); });
        // Returning true consumes the key, so the edit never sees it.
        return true;
    }

private:
    TUpDown& owner_;
    QPointer<QWidget> watched_;
};

namespace {

// The digits of v with the separator between each group of three, from the right.
std::string GroupThousands(int v, const std::string& separator) {
    // The absolute value is taken as long long, so INT_MIN does not overflow: -2147483648 gives
    // the digits 2147483648.
    const std::string digits = std::to_string(std::abs(static_cast<long long>(v)));
    std::string text = v < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // A separator goes before each digit that has a multiple of three digits after it: with
        // ',', 1234567 has 7 digits, separators come before indexes 1 and 4, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += separator;
        text += digits[i];
    }
    return text;
}

// The number an edit's text holds, thousands separators and surrounding blanks left out.
bool ParsePosition(std::string text, const std::string& separator, int& value) {
    // An empty separator is skipped because find would match it at the same place forever.
    if (!separator.empty())
        for (size_t at = text.find(separator); at != std::string::npos;
             at = text.find(separator, at))
            text.erase(at, separator.size());
    // With '.' as separator, the text " 1.234 " becomes "1234" before parsing.
    return TryStrToInt(Trim(text), value);
}

} // namespace

TUpDown::TUpDown(TComponent* owner)
    : TCustomControl(owner), keyFilter_(std::make_unique<KeyFilter>(*this)) {
    SetControlStyle(ControlStyle() - TControlStyle{csClickEvents, csDoubleClicks, csSetCaption} +
                    TControlStyle{csOpaque});
    SetBounds(0, 0, 16, 21);
    SetColor(clBtnFace);
}

TUpDown::~TUpDown() = default;

void TUpDown::DeclareProperties(TPropertyList& p) {
    p.Add("Associate", &TUpDown::Associate, &TUpDown::SetAssociate);
    p.Add("ArrowKeys", &TUpDown::ArrowKeys, &TUpDown::SetArrowKeys).Default(true);
    p.Add("Increment", &TUpDown::Increment, &TUpDown::SetIncrement).Default(1);
    p.Add("Min", &TUpDown::Min, &TUpDown::SetMin).Default(0);
    p.Add("Max", &TUpDown::Max, &TUpDown::SetMax).Default(100);
    p.Add("Orientation", &TUpDown::Orientation, &TUpDown::SetOrientation).Default(udVertical);
    p.Add("Position", &TUpDown::Position, &TUpDown::SetPosition).Default(0);
    p.Add("Thousands", &TUpDown::Thousands, &TUpDown::SetThousands).Default(true);
    p.Add("Wrap", &TUpDown::Wrap, &TUpDown::SetWrap).Default(false);
    p.Add("OnChanging", &TUpDown::OnChanging);
    p.Add("OnClick", &TUpDown::OnClick);
}

int TUpDown::Low() const {
    // Low and High order the range, so Min may be greater than Max.
    return std::min(min_, max_);
}

int TUpDown::High() const {
    return std::max(min_, max_);
}

void TUpDown::SetAssociate(TWinControl* control) {
    // An up-down cannot be its own associate.
    if (control == this)
        control = nullptr;
    if (control == associate_)
        return;
    if (associate_ != nullptr)
        associate_->RemoveFreeNotification(this);
    // The key filter leaves the old widget first; FollowAssociate hooks the new one.
    keyFilter_->Watch(nullptr);
    associate_ = control;
    if (control == nullptr)
        return;
    control->FreeNotification(this);
    // While loading, Loaded attaches to the associate once every property has been read.
    if (!InLoading())
        FollowAssociate();
}

void TUpDown::SetMin(int v) {
    min_ = v;
    if (!InLoading())
        position_ = std::clamp(position_, Low(), High());
}

void TUpDown::SetMax(int v) {
    max_ = v;
    if (!InLoading())
        position_ = std::clamp(position_, Low(), High());
}

int TUpDown::Position() const {
    int typed = 0;
    // Text that parses wins and is clamped: with Min 0 and Max 100, a typed "250" makes the
    // position 100; text that does not parse leaves the last position.
    if (associate_ != nullptr && !InLoading() &&
        ParsePosition(associate_->GetText(), FormatSettings().ThousandSeparator, typed))
        position_ = std::clamp(typed, Low(), High());
    return position_;
}

void TUpDown::SetPosition(int v) {
    if (InLoading()) {
        position_ = v; // the range may not be read yet: Loaded keeps it within
        return;
    }
    position_ = std::clamp(v, Low(), High());
    ShowPosition();
}

void TUpDown::SetThousands(bool v) {
    if (v == thousands_)
        return;
    thousands_ = v;
    if (!InLoading())
        ShowPosition();
}

void TUpDown::SetOrientation(TUDOrientation v) {
    orientation_ = v;
    Invalidate();
}

std::string TUpDown::PositionText(int v) const {
    // Only values of four digits or more are grouped, so 999 shows as 999 either way.
    if (thousands_ && std::abs(static_cast<long long>(v)) >= 1000)
        return GroupThousands(v, FormatSettings().ThousandSeparator);
    return std::to_string(v);
}

void TUpDown::ShowPosition() {
    if (associate_ != nullptr)
        associate_->SetText(PositionText(position_));
}

void TUpDown::FollowAssociate() {
    // Taking the associate's parent puts both in the same coordinates; the up-down then sits at
    // the associate's right edge, as tall as the associate.
    if (associate_->Parent() != nullptr && associate_->Parent() != Parent())
        SetParent(associate_->Parent());
    SetBounds(associate_->Left() + associate_->Width(), associate_->Top(), Width(),
              associate_->Height());
    ShowPosition();
    HookAssociateKeys();
}

void TUpDown::HookAssociateKeys() {
    // The edit's widget is made here only once the up-down has one (both stand in a window).
    if (associate_ != nullptr &&
        (associate_->HandleAllocated() || (HandleAllocated() && associate_->Parent() != nullptr)))
        keyFilter_->Watch(associate_->Handle());
}

void TUpDown::InitializeWidget(QWidget* widget) {
    TCustomControl::InitializeWidget(widget);
    // Once the up-down's own widget exists, the associate's widget can be hooked, covering an
    // associate set before any widget existed.
    HookAssociateKeys();
}

void TUpDown::Loaded() {
    TCustomControl::Loaded();
    // Loading stored the position unchecked, so it is kept within the range only now that Min and
    // Max are both read.
    position_ = std::clamp(position_, Low(), High());
    if (associate_ != nullptr)
        FollowAssociate();
}

void TUpDown::Notification(TComponent* component, TOperation operation) {
    TCustomControl::Notification(component, operation);
    if (operation == opRemove && component == associate_) {
        // The filter is detached before the associate pointer is dropped, so it never refers to a
        // freed widget.
        keyFilter_->Watch(nullptr);
        associate_ = nullptr;
    }
}

void TUpDown::Step(TUDBtnType button) {
    const int current = Position();
    // btNext steps toward Max: with Min 10 and Max 0, up is false and btNext subtracts the
    // increment.
    const bool up = (button == btNext) == (max_ >= min_);
    // The sum is taken as long long, so stepping past INT_MAX cannot overflow before the range
    // check.
    long long next = static_cast<long long>(current) + (up ? increment_ : -increment_);
    // With Min 0, Max 100 and increment 1, btNext at 100 gives 101, which becomes 0 with Wrap and
    // 100 without; OnChanging and OnClick still fire for the step that stays at 100.
    if (next > High())
        next = wrap_ ? Low() : High();
    else if (next < Low())
        next = wrap_ ? High() : Low();
    bool allow = true;
    if (OnChanging)
        OnChanging(this, allow);
    if (!allow)
        return;
    // lifeToken_ ends with the control, so if setting the position leads to the up-down being
    // destroyed, OnClick is skipped.
    std::weak_ptr<int> alive = lifeToken_;
    SetPosition(static_cast<int>(next));
    if (!alive.expired() && OnClick)
        OnClick(this, button);
}

TUDBtnType TUpDown::ButtonAt(int x, int y) const {
    if (orientation_ == udHorizontal)
        return x < Width() / 2 ? btPrev : btNext;
    // Vertically, the top half is btNext, the arrow toward higher positions when Min is below Max.
    return y < Height() / 2 ? btNext : btPrev;
}

void TUpDown::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomControl::MouseDown(button, shift, x, y);
    if (button != mbLeft || !Enabled())
        return;
    pressed_ = true;
    // The pressed half is remembered for painting; each press steps once.
    pressedButton_ = ButtonAt(x, y);
    Invalidate();
    Step(pressedButton_);
}

void TUpDown::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomControl::MouseUp(button, shift, x, y);
    if (button == mbLeft && pressed_) {
        pressed_ = false;
        Invalidate();
    }
}

void TUpDown::Paint() {
    const int w = ClientWidth();
    const int h = ClientHeight();
    const bool across = orientation_ == udHorizontal;
    const TRect first = across ? Rect(0, 0, w / 2, h) : Rect(0, 0, w, h / 2);
    const TRect second = across ? Rect(w / 2, 0, w, h) : Rect(0, h / 2, w, h);
    // Horizontally, the left half is btPrev; vertically, the top half is btNext, matching
    // ButtonAt.
    PaintArrow(across ? btPrev : btNext, first);
    PaintArrow(across ? btNext : btPrev, second);
}

void TUpDown::PaintArrow(TUDBtnType button, TRect r) {
    TCanvas* c = Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color());
    c->FillRect(r);
    const bool down = pressed_ && pressedButton_ == button;
    ButtonFrame(c, r, down, false);
    // A small triangle in the middle, pointing the way the arrow moves; shifted while held.
    const int size = std::max(1, std::min((r.Width() - 2) / 4, (r.Height() - 1) / 2));
    // While held, the centre moves one pixel right and down, so the arrow looks pressed in.
    const int cx = (r.Left + r.Right - 1) / 2 + (down ? 1 : 0);
    const int cy = (r.Top + r.Bottom - 1) / 2 + (down ? 1 : 0);
    const int half = size / 2;
    std::vector<TPoint> points;
    if (orientation_ == udHorizontal) {
        // The tip sits half a size plus one pixel past the centre toward the arrow's direction,
        // and the base lies size pixels back from it.
        const int tip = button == btNext ? cx + half + 1 : cx - half - 1;
        const int base = button == btNext ? tip - size : tip + size;
        points = {{tip, cy}, {base, cy - size}, {base, cy + size}};
    } else {
        const int tip = button == btNext ? cy - half - 1 : cy + half + 1;
        const int base = button == btNext ? tip + size : tip - size;
        points = {{cx, tip}, {cx - size, base}, {cx + size, base}};
    }
    // A disabled up-down draws grey arrows.
    const TColor ink = Enabled() ? clBtnText : clGrayText;
    c->Pen()->SetColor(ink);
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetWidth(1);
    c->Brush()->SetColor(ink);
    c->Polygon(points);
}
