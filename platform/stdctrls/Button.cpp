#include "platform/stdctrls/Button.h"

#include "platform/forms/ControlActionLinks.h"
#include "platform/forms/Forms.h"
#include "platform/forms/WidgetBridge.h"
#include "platform/rtl/ResStrings.h"
#include "platform/stdctrls/WidgetSupport_p.h"

#include <QPainter>
#include <QPushButton>

#include <iterator>
#include <string>

// ---- TButtonControl and TButton -----------------------------------------------------------------

TButtonControl::TButtonControl(TComponent* owner) : TWinControl(owner) {
    SetTabStop(true);
    // The widget's own clicked signal is the click (mouse, Space, Enter); a mouse release must
    // not click a second time.
    SetControlStyle(ControlStyle() - TControlStyle{csClickEvents});
}

// A button takes the focus by Tab unless told otherwise.
void TButtonControl::DeclareProperties(TPropertyList& p) {
    p.Redeclare("TabStop").Default(true);
}

TButton::TButton(TComponent* owner) : TButtonControl(owner) {
    SetBounds(0, 0, 75, 25);
}

void TButton::DeclareProperties(TPropertyList& p) {
    p.Add("Cancel", &TButton::Cancel, &TButton::SetCancel).Default(false);
    p.Add("Default", &TButton::Default, &TButton::SetDefault).Default(false);
    p.Add("ModalResult", &TButton::ModalResult, &TButton::SetModalResult).Default(0);
}

void TButton::SetDefault(bool v) {
    default_ = v;
    UpdateWidgetState();
}

void TButton::Click() {
    if (TCustomForm* form = GetParentForm())
        form->SetModalResult(modalResult_);
    TButtonControl::Click();
}

void TButton::WndProc(TMessage& message) {
    // The button the focus is on takes Enter itself (clicked in KeyDown), before the form's
    // default button could.
    if (message.Msg == WM_GETDLGCODE && message.WParam == VK_RETURN) {
        message.Result = DLGC_WANTALLKEYS;
        return;
    }
    if (message.Msg == CM_DIALOGKEY && Enabled() && Visible()) {
        const auto key = static_cast<TKeyCode>(message.WParam);
        if ((key == VK_RETURN && default_) || (key == VK_ESCAPE && cancel_)) {
            Click();
            message.Result = 1;
            return;
        }
    }
    TButtonControl::WndProc(message);
}

void TButton::KeyDown(TKeyCode& key, TShiftState shift) {
    TButtonControl::KeyDown(key, shift);
    if (key != VK_RETURN || shift.Contains(ssAlt) || shift.Contains(ssCtrl))
        return;
    key = 0;
    Click();
}

namespace {

// The push button of the style, with a dotted box four pixels in while it has the focus: the
// style alone marks a focused button as it marks the default one (or not at all), so that the
// keyboard's place would not show.
class TButtonWidget : public TWidgetBridge<QPushButton> {
public:
    using TWidgetBridge<QPushButton>::TWidgetBridge;

protected:
    void paintEvent(QPaintEvent* event) override {
        QPushButton::paintEvent(event);
        if (!hasFocus())
            return;
        const QRect box = rect().adjusted(4, 4, -4, -4);
        if (box.width() < 2 || box.height() < 2)
            return;
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::ButtonText));
        for (int x = box.left() + 1; x <= box.right(); x += 2) {
            painter.drawPoint(x, box.top());
            painter.drawPoint(x, box.bottom());
        }
        for (int y = box.top() + 1; y <= box.bottom(); y += 2) {
            painter.drawPoint(box.left(), y);
            painter.drawPoint(box.right(), y);
        }
    }
};

} // namespace

QWidget* TButton::CreateWidget() {
    auto* w = new TButtonWidget(this);
    w->setAutoDefault(false);
    QObject::connect(w, &QPushButton::clicked, guard_.get(),
                     [this] { SafeCall(this, [&] { Click(); }); });
    return w;
}

void TButton::UpdateWidgetState() {
    TButtonControl::UpdateWidgetState();
    if (!HandleAllocated())
        return;
    auto* w = static_cast<QPushButton*>(Handle());
    w->setText(QStr(Caption()));
    w->setDefault(default_);
}

// ---- TBitBtn ------------------------------------------------------------------------------------

void TBitBtn::DeclareProperties(TPropertyList& p) {
    // Stored when it differs from the kind's, an empty one included.
    p.Add("Caption", &TBitBtn::Caption, &TBitBtn::SetDescribedCaption)
        .NoDefaultValue()
        .Stored(&TBitBtn::IsKindCaptionStored);
    p.Add("Kind", &TBitBtn::Kind, &TBitBtn::SetKind).Default(bkCustom);
}

void TBitBtn::SetKind(TBitBtnKind v) {
    kind_ = v;
    if (!InLoading())
        ApplyKind();
}

// Unless an action gives it; so that a kind button whose caption was emptied comes back empty.
bool TBitBtn::IsKindCaptionStored() const {
    return !ActionSupplies(ActionLink(), &TActionLink::IsCaptionLinked) &&
           BitBtnCaptionStored(kind_, Caption());
}

void TBitBtn::SetDescribedCaption(const std::string& value) {
    if (InLoading())
        captionRead_ = true;
    SetCaption(value);
}

void TBitBtn::Loaded() {
    TButton::Loaded();
    // A description names the kind; its caption and result come from it unless a caption is
    // given (an empty one too).
    if (kind_ != bkCustom && Caption().empty() && !captionRead_)
        ApplyKind();
    captionRead_ = false;
}

std::string BitBtnKindCaption(TBitBtnKind kind) {
    static const TResStringRec captions[] = {
        {0, ""},       {0, "OK"},    {0, "Cancel"}, {0, "&Help"},   {0, "&Yes"}, {0, "&No"},
        {0, "&Close"}, {0, "Abort"}, {0, "&Retry"}, {0, "&Ignore"}, {0, "&All"},
    };
    static_assert(std::size(captions) == bkAll + 1);
    const auto i = static_cast<std::size_t>(kind);
    return i < std::size(captions) ? LoadResString(&captions[i]) : std::string();
}

bool BitBtnCaptionStored(TBitBtnKind kind, const std::string& caption) {
    return kind == bkCustom ? !caption.empty() : caption != BitBtnKindCaption(kind);
}

void TBitBtn::ApplyKind() {
    if (kind_ == bkCustom)
        return;
    static const int results[] = {0, mrOk,    mrCancel, 0,        mrYes, mrNo,
                                  0, mrAbort, mrRetry,  mrIgnore, mrAll};
    SetCaption(BitBtnKindCaption(kind_));
    SetModalResult(results[kind_]);
    if (kind_ == bkOK || kind_ == bkYes)
        SetDefault(true);
    if (kind_ == bkCancel || kind_ == bkNo)
        SetCancel(true);
}
