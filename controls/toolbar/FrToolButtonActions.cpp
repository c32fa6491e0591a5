// A tool button's action: its link, what the action gives the button and what the button gives
// an action assigned from it.

#include "controls/toolbar/FrToolButton.h"

bool TFrToolButtonActionLink::IsCheckedLinked() const {
    return TControlActionLink::IsCheckedLinked() && CustomAction()->Checked() == client_->Down();
}

bool TFrToolButtonActionLink::IsImageIndexLinked() const {
    return TControlActionLink::IsImageIndexLinked() &&
           CustomAction()->ImageIndex() == client_->ImageIndex();
}

void TFrToolButtonActionLink::SetChecked(bool value) {
    if (IsCheckedLinked())
        client_->SetDown(value);
}

void TFrToolButtonActionLink::SetImageIndex(int value) {
    if (IsImageIndexLinked())
        client_->SetImageIndex(value);
}

std::unique_ptr<TControlActionLink> TFrToolButton::CreateActionLink() {
    return std::make_unique<TFrToolButtonActionLink>(this);
}

void TFrToolButton::ActionChange(TObject* sender, bool checkDefaults) {
    TGraphicControl::ActionChange(sender, checkDefaults);
    auto* action = dynamic_cast<TCustomAction*>(sender);
    if (action == nullptr)
        return;
    if (!checkDefaults || !down_)
        SetDown(action->Checked());
    if (!checkDefaults || imageIndex_ == -1)
        SetImageIndex(action->ImageIndex());
}

void TFrToolButton::AssignTo(TPersistent* dest) {
    TGraphicControl::AssignTo(dest);
    if (auto* action = dynamic_cast<TCustomAction*>(dest)) {
        action->SetChecked(down_);
        action->SetImageIndex(imageIndex_);
    }
}

bool TFrToolButton::IsDownStored() const {
    return !ActionSupplies(ActionLink(), &TActionLink::IsCheckedLinked);
}

bool TFrToolButton::IsImageIndexStored() const {
    return !ActionSupplies(ActionLink(), &TActionLink::IsImageIndexLinked);
}

// The platform stores a caption only for controls whose style sets captions from their names,
// which a tool button's does not; its caption is stored all the same, unless its action gives it.
bool TFrToolButton::IsToolCaptionStored() const {
    return !ActionSupplies(ActionLink(), &TActionLink::IsCaptionLinked);
}
