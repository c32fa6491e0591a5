#include "controls/popup/FrPopupPanel.h"

#include "controls/common/FrSystem.h"
#include "controls/paint/FrThemeElements.h"
#include "platform/forms/Forms.h"
#include "platform/forms/PopupWindow.h"
#include "platform/graphics/Themes.h"

#include <vector>

TFrCustomPopup::TFrCustomPopup(TComponent* owner) : TFrCustomPanel(owner) {
    SetBorderWidth(2);
    SetBorderOuter(fsPopup);
    SetFlatColorAdjustment(0);
    SetVisible(false);
}

void TFrCustomPopup::Paint() {
    if (ThemeServicesEnabled())
        PaintThemedDisabledEditText(Canvas(), ClientRect());
    else
        TFrCustomPanel::Paint();
}

QWidget* TFrPopup::CreateWidget() {
    return CreatePopupWidget(this);
}

TFrPopupPanel::TFrPopupPanel(TComponent* owner) : TFrCustomPopup(owner) {
    SetAlignment(taRightJustify);
    SetBounds(Left(), Top(), 100, 100);
    SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
    SetColor(clBtnFace);
    SetParentColor(false);
    SetAutoSize(true); // as large as its controls (and its frame) need
}

TFrPopupPanel::~TFrPopupPanel() {
    if (popup_ != nullptr)
        EndPopupLoop(popup_.get());
}

void TFrPopupPanel::DeclareProperties(TPropertyList& p) {
    using C = TFrPopupPanel;
    p.Add("Alignment", &C::Alignment, &C::SetAlignment).Default(taRightJustify);
    // A popup starts hidden, in its popup frame two pixels wide, at the flat colour itself: the
    // values a description leaves out.
    p.Add("BorderWidth", &C::BorderWidth, &C::SetBorderWidth).Default(2);
    p.Add("BorderOuter", &C::BorderOuter, &C::SetBorderOuter).Default(fsPopup);
    p.Add("FlatColorAdjustment", &C::FlatColorAdjustment, &C::SetFlatColorAdjustment).Default(0);
    p.Add("Visible", &C::Visible, &C::SetVisible).Default(false);
    p.Add("AutoSize", &C::AutoSize, &C::SetAutoSize).Default(true);
    p.Add("OnPopup", &C::OnPopup);
    p.Add("OnClose", &C::OnClose);
}

TPoint TFrPopupPanel::PlaceUnder(const TRect& anchor, int w, int h) const {
    int x = anchor.Left;
    if (Alignment() == taRightJustify)
        x = anchor.Right - w;
    else if (Alignment() == taCenter)
        x = (anchor.Left + anchor.Right - w) / 2;
    int y = anchor.Bottom;
    const std::optional<TMonitorInfo> monitor = MonitorNearestPoint(TPoint{x, y});
    const TRect work = monitor ? monitor->WorkareaRect : Screen->WorkAreaRect();
    if (x + w > work.Right)
        x = work.Right - w;
    if (y + h > work.Bottom)
        y = anchor.Top - h; // no room below: open upwards
    if (x < work.Left)
        x = work.Left;
    if (y < work.Top)
        y = work.Top;
    return TPoint{x, y};
}

bool TFrPopupPanel::Popup(TControl* control) {
    if (popup_ != nullptr || control == nullptr)
        return false;
    popupControl_ = control;
    closedByPanel_ = false;
    TCustomForm* form = GetParentForm();
    TWinControl* active = form != nullptr ? form->ActiveControl() : nullptr;
    if (OnPopup)
        OnPopup(this);

    popup_ = std::make_unique<TFrPopup>(nullptr);
    popup_->SetBorderOuter(BorderOuter());
    popup_->SetFlatColor(FlatColor());
    popup_->SetColor(Color());
    popup_->SetFont(Font());
    popup_->SetHint(Hint());
    popup_->SetShowHint(ShowHint());

    const TPoint origin = control->Parent() != nullptr
                              ? control->Parent()->ClientToScreen({control->Left(), control->Top()})
                              : TPoint{control->Left(), control->Top()};
    const TRect anchor = Bounds(origin.X, origin.Y, control->Width(), control->Height());

    // The controls move into the popup for as long as it is open, and back afterwards.
    struct Moved {
        TControl* control;
        TRect bounds;
    };
    // The panel's size as its controls make it, before they leave it.
    const int width = Width(), height = Height();
    std::vector<Moved> moved;
    for (int i = 0; i < ControlCount(); ++i)
        moved.push_back({Controls(i), Controls(i)->BoundsRect()});
    TWinControl* target = nullptr;
    for (const Moved& m : moved) {
        m.control->SetParent(popup_.get());
        auto* wc = dynamic_cast<TWinControl*>(m.control);
        if (target == nullptr && wc != nullptr && wc->Enabled() && wc->Visible())
            target = wc;
    }
    const TPoint at = PlaceUnder(anchor, width, height);
    popup_->SetBounds(at.X, at.Y, width, height);
    popup_->SetVisible(true);

    // The popup stays (hidden, its controls back in the panel) until OnClose has run, so a
    // Popup called from OnClose finds it still open; it goes in the end, also on a failure.
    // A handler inside the popup may free the panel (or its form): its destructor ends the loop
    // and takes the popup and the controls in it along, and nothing here may touch it after.
    std::weak_ptr<int> alive = lifeToken_;
    struct Clear {
        TFrPopupPanel* panel;
        const std::weak_ptr<int>& alive;
        ~Clear() {
            if (alive.expired())
                return;
            panel->popup_.reset();
            panel->popupControl_ = nullptr;
        }
    } clear{this, alive};
    struct Restore {
        TFrPopupPanel* panel;
        std::vector<Moved>& moved;
        const std::weak_ptr<int>& alive;
        ~Restore() {
            if (alive.expired())
                return;
            panel->popup_->SetVisible(false);
            for (const Moved& m : moved) {
                m.control->SetParent(panel);
                m.control->SetBoundsRect(m.bounds);
            }
        }
    };
    {
        Restore restore{this, moved, alive};
        RunPopupLoop(popup_.get(), target);
    }
    if (alive.expired())
        return true; // the panel went while open: it closed the popup itself
    if (OnClose)
        OnClose(this);
    if (active != nullptr && Application != nullptr && Application->Active() && active->CanFocus())
        active->SetFocus();
    return closedByPanel_;
}

void TFrPopupPanel::ClosePopup() {
    if (popup_ == nullptr)
        return;
    closedByPanel_ = true;
    EndPopupLoop(popup_.get());
}
