/*
 * Holds one set of colour and frame settings and copies them into every registered control by
 * writing each setting into the control's published property of the same name. Controls attach
 * through ChangeFrameController, which calls AddControl for an immediate full push. Each later
 * setter pushes only its own setting to all controls, unless BeginUpdate holds pushes back; in
 * that case the closing EndUpdate pushes everything. Free notifications are asked for in both
 * directions, so Notification can drop a destroyed control or registry file. Controls that
 * implement IFramingNotification are only told of a change and are never written to.
 */
#include "controls/common/FrFrameController.h"

#include "controls/common/FrSystem.h"
#include "controls/storage/FrPublished.h"
#include "controls/storage/FrRegIniFile.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Properties.h"
#include "platform/classes/Reader.h"
#include "platform/forms/Controls.h"
#include "platform/graphics/Graphics.h"

#include <algorithm>

namespace {

// PushOne finds a property name by its fcp index, so the order here has to follow the order of the
// fcp values.
const char* const kPropertyNames[16] = {"Color",
                                        "FocusColor",
                                        "DisabledColor",
                                        "ReadOnlyColor",
                                        "ReadOnlyColorOnFocus",
                                        "ParentColor",
                                        "FlatButtonColor",
                                        "FlatButtons",
                                        "FrameColor",
                                        "FrameHotColor",
                                        "FrameHotTrack",
                                        "FrameHotStyle",
                                        "FrameSides",
                                        "FrameStyle",
                                        "FrameVisible",
                                        "FramingPreference"};

// The order of a push of everything: ParentColor first, so that a control that follows its
// parent's colour does not take the controller's.
constexpr int kAllOrder[16] = {
    fcpParentColor,          fcpColor,         fcpDisabledColor,   fcpReadOnlyColor,
    fcpReadOnlyColorOnFocus, fcpFocusColor,    fcpFlatButtonColor, fcpFlatButtons,
    fcpFrameColor,           fcpFrameHotColor, fcpFrameHotTrack,   fcpFrameHotStyle,
    fcpFrameSides,           fcpFrameStyle,    fcpFrameVisible,    fcpFramingPreference};

} // namespace

// These colours equal the defaults declared in DeclareProperties, so a new controller writes none
// of them to a form description.
TFrFrameController::TFrFrameController(TComponent* owner)
    : TComponent(owner), color_(clWindow), focusColor_(clWindow), disabledColor_(clBtnFace),
      readOnlyColor_(clInfoBk), flatButtonColor_(clBtnFace), frameColor_(clBtnShadow),
      frameHotColor_(clBtnShadow) {}

// Withdraws the notifications asked of each listed control and of the registry file, so none of
// them reports its removal to a destroyed controller.
TFrFrameController::~TFrFrameController() {
    for (TControl* c : controls_)
        c->RemoveFreeNotification(this);
    if (regIniFile_ != nullptr)
        regIniFile_->RemoveFreeNotification(this);
}

void TFrFrameController::DeclareProperties(TPropertyList& p) {
    using C = TFrFrameController;
    DeclareAboutProperty<C>(p);
    // Besides the default, StoreColor decides whether Color is written.
    p.Add("Color", &C::Color, &C::SetColor, TColorTypeInfo())
        .Default(clWindow)
        .Stored(&C::StoreColor);
    p.Add("FocusColor", &C::FocusColor, &C::SetFocusColor, TColorTypeInfo()).Default(clWindow);
    p.Add("DisabledColor", &C::DisabledColor, &C::SetDisabledColor, TColorTypeInfo())
        .Default(clBtnFace);
    p.Add("ReadOnlyColor", &C::ReadOnlyColor, &C::SetReadOnlyColor, TColorTypeInfo())
        .Default(clInfoBk);
    p.Add("ReadOnlyColorOnFocus", &C::ReadOnlyColorOnFocus, &C::SetReadOnlyColorOnFocus)
        .Default(false);
    p.Add("ParentColor", &C::ParentColor, &C::SetParentColor).Default(false);
    p.Add("FlatButtonColor", &C::FlatButtonColor, &C::SetFlatButtonColor, TColorTypeInfo())
        .Default(clBtnFace);
    p.Add("FlatButtons", &C::FlatButtons, &C::SetFlatButtons).Default(true);
    p.Add("FrameColor", &C::FrameColor, &C::SetFrameColor, TColorTypeInfo()).Default(clBtnShadow);
    p.Add("FrameHotColor", &C::FrameHotColor, &C::SetFrameHotColor, TColorTypeInfo())
        .Default(clBtnShadow);
    p.Add("FrameHotTrack", &C::FrameHotTrack, &C::SetFrameHotTrack).Default(false);
    p.Add("FrameHotStyle", &C::FrameHotStyle, &C::SetFrameHotStyle, FrameStyleTypeInfo())
        .Default(fsFlatBold);
    p.Add("FrameSides", &C::FrameSides, &C::SetFrameSides).Default(AllSides);
    p.Add("FrameStyle", &C::FrameStyle, &C::SetFrameStyle, FrameStyleTypeInfo()).Default(fsFlat);
    p.Add("FrameVisible", &C::FrameVisible, &C::SetFrameVisible).Default(false);
    p.Add("FramingPreference", &C::FramingPreference, &C::SetFramingPreference).Default(fpXPThemes);
    p.Add("RegIniFile", &C::RegIniFile, &C::SetRegIniFile);
}

void TFrFrameController::DefineProperties(TFiler* filer) {
    TComponent::DefineProperties(filer);
    DefineLegacyFramingProperties(
        filer, [this](bool v) { SetFrameHotTrack(v); }, [this](TFrameStyle v) { SetFrameStyle(v); },
        [this](TFrameStyle v) { SetFrameHotStyle(v); });
}

// Reads three properties of older form descriptions; each is defined with a nullptr writer, so
// none is ever written back. FrameFlat true turns hot tracking on and sets the style to fsStatus
// and the hot style to fsLowered; false only turns hot tracking off. An unknown FrameFocusStyle
// name (GetEnumValue below 0) changes nothing, and FrameFlatStyle is read and dropped.
void DefineLegacyFramingProperties(TFiler* filer, const std::function<void(bool)>& setHotTrack,
                                   const std::function<void(TFrameStyle)>& setStyle,
                                   const std::function<void(TFrameStyle)>& setHotStyle) {
    filer->DefineProperty(
        "FrameFlat",
        [=](TReader* reader) {
            const bool flat = reader->ReadBoolean();
            setHotTrack(flat);
            if (flat) {
                setStyle(fsStatus);
                setHotStyle(fsLowered);
            }
        },
        nullptr, false);
    filer->DefineProperty(
        "FrameFocusStyle",
        [=](TReader* reader) {
            const int style = GetEnumValue(FrameStyleTypeInfo(), reader->ReadIdent());
            if (style >= 0)
                setHotStyle(static_cast<TFrameStyle>(style));
        },
        nullptr, false);
    filer->DefineProperty(
        "FrameFlatStyle", [](TReader* reader) { SkipIdentProperty(*reader); }, nullptr, false);
}

// Null and already-listed controls are ignored. The push calls UpdateControl directly, so a newly
// added control gets every setting even while BeginUpdate is open.
void TFrFrameController::AddControl(TControl* control) {
    if (control == nullptr ||
        std::find(controls_.begin(), controls_.end(), control) != controls_.end())
        return;
    controls_.push_back(control);
    control->FreeNotification(this);
    UpdateControl(control, fcpAll);
}

// An unlisted control is left alone, so a free notification is withdrawn only where AddControl
// asked for one.
void TFrFrameController::RemoveControl(TControl* control) {
    auto it = std::find(controls_.begin(), controls_.end(), control);
    if (it == controls_.end())
        return;
    controls_.erase(it);
    control->RemoveFreeNotification(this);
}

void TFrFrameController::BeginUpdate() {
    ++updateCount_;
}

// An extra EndUpdate clamps the count at 0 and pushes everything again rather than leaving the
// count negative.
void TFrFrameController::EndUpdate() {
    if (--updateCount_ <= 0) {
        updateCount_ = 0;
        UpdateControls(fcpAll);
    }
}

void TFrFrameController::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TFrFrameController*>(source);
    if (other == nullptr) {
        TComponent::Assign(source);
        return;
    }
    // The copy runs inside BeginUpdate, so controls get one full push at EndUpdate instead of one
    // push per setter.
    BeginUpdate();
    SetColor(other->color_); // clears ParentColor, which is copied after it
    // SetColor may have moved focusColor_ along with the colour; copying the focus colour next
    // puts back the source's value.
    SetFocusColor(other->focusColor_);
    SetDisabledColor(other->disabledColor_);
    SetReadOnlyColor(other->readOnlyColor_);
    SetReadOnlyColorOnFocus(other->readOnlyColorOnFocus_);
    SetParentColor(other->parentColor_);
    SetFlatButtonColor(other->flatButtonColor_);
    SetFlatButtons(other->flatButtons_);
    SetFrameColor(other->frameColor_);
    SetFrameHotColor(other->frameHotColor_);
    // Hot tracking is copied before sides and visibility. Turning it on forces the frame visible
    // and, outside loading, sets all sides; the two setters after it then put back the source's
    // own values.
    SetFrameHotTrack(other->frameHotTrack_);
    SetFrameHotStyle(other->frameHotStyle_);
    SetFrameSides(other->frameSides_);
    SetFrameStyle(other->frameStyle_);
    SetFrameVisible(other->frameVisible_);
    SetFramingPreference(other->framingPreference_);
    EndUpdate();
}

void TFrFrameController::Loaded() {
    TComponent::Loaded();
    UpdateControls(fcpAll);
}

void TFrFrameController::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation != opRemove)
        return;
    // Only removals matter here. A destroyed registry file is forgotten, and a destroyed control
    // is dropped from the list without withdrawing its notification.
    if (component == regIniFile_)
        regIniFile_ = nullptr;
    controls_.erase(std::remove(controls_.begin(), controls_.end(), component), controls_.end());
}

void TFrFrameController::PushOne(TControl* control, int index) {
    const char* name = kPropertyNames[index];
    const TPropInfo* info = GetPropInfo(control, name);
    // A control that lacks the property, or publishes it read-only, is skipped, so a control can
    // take just part of the settings.
    if (info == nullptr || !info->IsWritable())
        return;
    std::int64_t value = 0;
    switch (index) {
    case fcpColor:
        value = color_;
        break;
    case fcpFocusColor:
        value = focusColor_;
        break;
    case fcpDisabledColor:
        value = disabledColor_;
        break;
    case fcpReadOnlyColor:
        value = readOnlyColor_;
        break;
    case fcpReadOnlyColorOnFocus:
        value = readOnlyColorOnFocus_;
        break;
    case fcpParentColor:
        value = parentColor_;
        break;
    case fcpFlatButtonColor:
        value = flatButtonColor_;
        break;
    case fcpFlatButtons:
        value = flatButtons_;
        break;
    case fcpFrameColor:
        value = frameColor_;
        break;
    case fcpFrameHotColor:
        value = frameHotColor_;
        break;
    case fcpFrameHotTrack:
        value = frameHotTrack_;
        break;
    case fcpFrameHotStyle:
        value = frameHotStyle_;
        break;
    case fcpFrameSides:
        // Sides are written as their bit set.
        value = static_cast<std::int64_t>(frameSides_.Bits());
        break;
    case fcpFrameStyle:
        value = frameStyle_;
        break;
    case fcpFrameVisible:
        value = frameVisible_;
        break;
    default:
        value = framingPreference_;
        break;
    }
    SetOrdProp(control, name, value);
}

void TFrFrameController::UpdateControl(TControl* control, int index) {
    if (control == nullptr)
        return;
    // A control that implements the notification interface is only told of the change, whatever
    // index was asked; nothing is written into it.
    if (auto* notified = dynamic_cast<IFramingNotification*>(control)) {
        notified->FramingChanged();
        return;
    }
    // Bit i of the mask enables setting i, and without a published FrameControllerNotifications
    // every setting is enabled. For example, a mask with bit fcpColor clear leaves the control's
    // colour alone on every push.
    std::uint64_t mask = AllFrameControllerNotifications;
    if (GetPropInfo(control, "FrameControllerNotifications") != nullptr)
        mask = static_cast<std::uint64_t>(GetOrdProp(control, "FrameControllerNotifications"));
    auto enabled = [mask](int i) { return (mask >> i) & 1u; };
    // A single index pushes that one setting if it is enabled; fcpAll walks kAllOrder instead.
    if (index < fcpAll) {
        if (enabled(index))
            PushOne(control, index);
        return;
    }
    for (int i : kAllOrder)
        if (enabled(i) && (i != fcpColor || !parentColor_))
            PushOne(control, i);
}

void TFrFrameController::UpdateControls(int index) {
    // While an update is open nothing is pushed; EndUpdate makes up for it with a full push.
    if (updateCount_ > 0)
        return;
    // A push may make a control leave: walk a copy.
    const std::vector<TControl*> controls = controls_;
    for (TControl* c : controls)
        UpdateControl(c, index);
}

template <class T> bool TFrFrameController::Store(T& field, const T& value, int index) {
    // Returns whether the field changed; an equal value changes and pushes nothing.
    if (field == value)
        return false;
    field = value;
    UpdateControls(index);
    return true;
}

void TFrFrameController::SetColor(TColor value) {
    if (value == color_)
        return;
    if (focusColor_ == color_)
        focusColor_ = value; // the focus colour follows while it was the same
    color_ = value;
    // Any new colour turns ParentColor off in the controller, yet only the Color setting is
    // pushed.
    parentColor_ = false;
    UpdateControls(fcpColor);
}

void TFrFrameController::SetParentColor(bool value) {
    // Turning ParentColor off also pushes Color, so controls take the controller's colour back;
    // turning it on pushes only ParentColor.
    if (Store(parentColor_, value, fcpParentColor) && !value)
        UpdateControls(fcpColor);
}

void TFrFrameController::SetFrameHotTrack(bool value) {
    if (value == frameHotTrack_)
        return;
    frameHotTrack_ = value;
    if (value) {
        frameVisible_ = true;
        // While a form description is loading, the sides keep whatever the description stored.
        if (!ComponentState().Contains(csLoading))
            frameSides_ = AllSides;
    }
    UpdateControls(fcpFrameHotTrack);
}

void TFrFrameController::SetFocusColor(TColor v) {
    Store(focusColor_, v, fcpFocusColor);
}
void TFrFrameController::SetDisabledColor(TColor v) {
    Store(disabledColor_, v, fcpDisabledColor);
}
void TFrFrameController::SetReadOnlyColor(TColor v) {
    Store(readOnlyColor_, v, fcpReadOnlyColor);
}
void TFrFrameController::SetReadOnlyColorOnFocus(bool v) {
    Store(readOnlyColorOnFocus_, v, fcpReadOnlyColorOnFocus);
}
void TFrFrameController::SetFlatButtonColor(TColor v) {
    Store(flatButtonColor_, v, fcpFlatButtonColor);
}
void TFrFrameController::SetFlatButtons(bool v) {
    Store(flatButtons_, v, fcpFlatButtons);
}
void TFrFrameController::SetFrameColor(TColor v) {
    Store(frameColor_, v, fcpFrameColor);
}
void TFrFrameController::SetFrameHotColor(TColor v) {
    Store(frameHotColor_, v, fcpFrameHotColor);
}
void TFrFrameController::SetFrameHotStyle(TFrameStyle v) {
    Store(frameHotStyle_, CheckedFrameStyle(v), fcpFrameHotStyle);
}
void TFrFrameController::SetFrameSides(TSides v) {
    Store(frameSides_, v, fcpFrameSides);
}
void TFrFrameController::SetFrameStyle(TFrameStyle v) {
    Store(frameStyle_, CheckedFrameStyle(v), fcpFrameStyle);
}
void TFrFrameController::SetFrameVisible(bool v) {
    Store(frameVisible_, v, fcpFrameVisible);
}
void TFrFrameController::SetFramingPreference(TFramingPreference v) {
    Store(framingPreference_, v, fcpFramingPreference);
}

void TFrFrameController::SetRegIniFile(TFrRegIniFile* value) {
    SetRegIniFileReference(this, regIniFile_, value);
}

void ChangeFrameController(TControl* control, TFrFrameController*& field,
                           TFrFrameController* value) {
    // Setting the same controller again returns without a push. The control leaves the old
    // controller before it joins the new one, and it asks the new one for a free notification so
    // that it hears when that controller is destroyed.
    if (value == field)
        return;
    if (field != nullptr)
        field->RemoveControl(control);
    field = value;
    if (value != nullptr) {
        value->FreeNotification(control);
        value->AddControl(control);
    }
}
