/*
 * Saves and restores the owner form's window placement by taking over the form's create, show and
 * close events. Loaded installs the hooks once the form's description has been read. Each hook
 * calls the form's earlier handler after its own work, and the destructor puts those handlers
 * back. Create switches the form to poDesigned when a placement was saved. Show runs RestoreState,
 * which reads Left, Top, Right, Bottom and Maximized, and close runs SaveState, which writes them
 * with a Saved flag. All reads and writes go through regIniFile_, which a free notification clears
 * when that storage component is destroyed.
 */
#include "controls/storage/FrFormState.h"
#include "controls/storage/FrPublished.h"

#include "controls/storage/FrRegIniFile.h"
#include "platform/classes/Properties.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/WindowPlacement.h"
#include "platform/rtl/Diagnostics.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Registry.h"

namespace {

bool Sizeable(const TCustomForm* form) {
    // Only forms with a resizable border store and restore Right and Bottom; other forms keep the
    // size they have.
    return form->BorderStyle() == bsSizeable || form->BorderStyle() == bsSizeToolWin;
}

// True when the point lies on a monitor of the screen.
bool OnSomeMonitor(TPoint p) {
    // With no screen object, any point counts as on a monitor, so the position is used as read.
    if (Screen == nullptr)
        return true;
    for (int i = 0; i < Screen->MonitorCount(); ++i)
        if (PtInRect(Screen->Monitors(i).BoundsRect, p))
            return true;
    return false;
}

} // namespace

TFrFormState::TFrFormState(TComponent* owner) : TComponent(owner) {}

TFrFormState::~TFrFormState() {
    // The hooks are removed first, so the form never calls lambdas that capture a freed component;
    // the storage's free notification is dropped as well.
    RemoveHooks();
    if (regIniFile_ != nullptr)
        regIniFile_->RemoveFreeNotification(this);
}

void TFrFormState::DeclareProperties(TPropertyList& p) {
    DeclareAboutProperty<TFrFormState>(p);
    p.Add("Enabled", &TFrFormState::Enabled, &TFrFormState::SetEnabled).Default(true);
    p.Add("Section", &TFrFormState::Section, &TFrFormState::SetSection);
    p.Add("RegIniFile", &TFrFormState::RegIniFile, &TFrFormState::SetRegIniFile);
    p.Add("OnSaveState", &TFrFormState::OnSaveState);
    p.Add("OnRestoreState", &TFrFormState::OnRestoreState);
}

void TFrFormState::SetRegIniFile(TFrRegIniFile* value) {
    SetRegIniFileReference(this, regIniFile_, value);
}

void TFrFormState::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    // Once the storage is gone, later saves and restores report missing storage instead of
    // touching a freed object.
    if (operation == opRemove && component == regIniFile_)
        regIniFile_ = nullptr;
}

TCustomForm* TFrFormState::OwnerForm() const {
    return dynamic_cast<TCustomForm*>(Owner());
}

// An explicit Section wins. Otherwise the name is the form's Name plus "FormState", using the
// class name when Name is empty, so a form named Main gives "MainFormState". Without an owner form
// it is just "FormState".
std::string TFrFormState::SectionName() const {
    if (!section_.empty())
        return section_;
    const TCustomForm* form = OwnerForm();
    if (form == nullptr)
        return "FormState";
    return (form->Name().empty() ? std::string(form->ClassName()) : form->Name()) + "FormState";
}

void TFrFormState::Loaded() {
    // The flag is read before the inherited call. A component created in code, never loading,
    // installs no hooks, and neither does one being designed.
    const bool wasLoading = ComponentState().Contains(csLoading);
    TComponent::Loaded();
    if (wasLoading && !ComponentState().Contains(csDesigning))
        InstallHooks();
}

void TFrFormState::InstallHooks() {
    TCustomForm* form = OwnerForm();
    // The hooked_ check stops a second call from saving the component's own lambdas as the
    // previous handlers, which would make each hook call itself.
    if (form == nullptr || hooked_)
        return;
    previousCreate_ = form->OnCreate;
    previousShow_ = form->OnShow;
    previousClose_ = form->OnClose;
    // The lambdas capture this, which is why RemoveHooks has to run before the component is freed.
    form->OnCreate = [this](TObject* sender) { FormCreate(sender); };
    form->OnShow = [this](TObject* sender) { FormShow(sender); };
    form->OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
    hooked_ = true;
}

void TFrFormState::RemoveHooks() {
    TCustomForm* form = OwnerForm();
    if (form == nullptr || !hooked_)
        return;
    form->OnCreate = previousCreate_;
    form->OnShow = previousShow_;
    form->OnClose = previousClose_;
    hooked_ = false;
}

void TFrFormState::ShowMissingStorage(const char* what) const {
    MessageDlg(std::string("Cannot ") + what + " Form State--No TFrRegIniFile component specified",
               mtError, TMsgDlgButtons{mbOK});
}

void TFrFormState::FormCreate(TObject* sender) {
    // Switched off, it reads nothing (a form never restored keeps its own Position) and only
    // chains to the form's handler.
    if (enabled_ && regIniFile_ != nullptr) {
        // Poisition is switched to poDesigned only when a placement was saved, so the form's
        // Position rule does not move it before RestoreState places it on show.
        if (TCustomForm* form = OwnerForm();
            form != nullptr && regIniFile_->ReadBool(SectionName(), "Saved", false))
            form->SetPosition(poDesigned);
    } else if (enabled_) {
        // The form's own create handler runs all the same: it builds what the form needs.
        ShowMissingStorage("restore");
    }
    if (previousCreate_)
        previousCreate_(sender);
}

void TFrFormState::FormShow(TObject* sender) {
    // RestoreState runs before the form's own show handler, so that handler already sees the
    // restored placement.
    RestoreState();
    if (previousShow_)
        previousShow_(sender);
}

void TFrFormState::FormClose(TObject* sender, TCloseAction& action) {
    SaveState();
    if (previousClose_)
        previousClose_(sender, action);
}

void TFrFormState::RestoreState() {
    TCustomForm* form = OwnerForm();
    if (!enabled_ || form == nullptr)
        return;
    if (regIniFile_ == nullptr) {
        ShowMissingStorage("restore");
        return;
    }
    const std::string section = SectionName();
    // Each value falls back to the form's current one, so a missing key leaves that edge where it
    // is.
    const int left = regIniFile_->ReadInteger(section, "Left", form->Left());
    const int top = regIniFile_->ReadInteger(section, "Top", form->Top());
    // Right and Bottom start from the current size at the stored corner: with Left read as 100 and
    // a width of 400, Right defaults to 500.
    int right = left + form->Width(), bottom = top + form->Height();
    if (Sizeable(form)) {
        right = regIniFile_->ReadInteger(section, "Right", right);
        bottom = regIniFile_->ReadInteger(section, "Bottom", bottom);
    }
    TRect r = Rect(left, top, right, bottom);
    // Only the top-left corner is tested. Off every monitor, the rectangle keeps its size at the
    // origin, so (3000, 50)-(3400, 350) becomes (0, 0)-(400, 300).
    if (!OnSomeMonitor({left, top}))
        r = Rect(0, 0, right - left, bottom - top);
    // The placement is set before the maximised state, so the normal rectangle is the one the form
    // returns to when un-maximised.
    SetWindowPlacement(form, r);
    if (regIniFile_->ReadBool(section, "Maximized", false))
        form->SetWindowState(wsMaximized);
    // Not called when the component is disabled, has no owner form, or has no storage.
    if (OnRestoreState)
        OnRestoreState(this);
}

void TFrFormState::WritePlacement(TCustomForm* form) {
    const std::string section = SectionName();
    // The normal position is stored rather than the maximised bounds, so a maximised form comes
    // back with its un-maximised size.
    const TWindowPlacement wp = GetWindowPlacement(form);
    regIniFile_->WriteBool(section, "Maximized", wp.Zoomed);
    regIniFile_->WriteInteger(section, "Left", wp.NormalPosition.Left);
    regIniFile_->WriteInteger(section, "Top", wp.NormalPosition.Top);
    if (Sizeable(form)) {
        regIniFile_->WriteInteger(section, "Right", wp.NormalPosition.Right);
        regIniFile_->WriteInteger(section, "Bottom", wp.NormalPosition.Bottom);
    }
    // Saved is written last, so a write that raises earlier leaves it unset by this call.
    regIniFile_->WriteBool(section, "Saved", true);
}

void TFrFormState::SaveState() {
    TCustomForm* form = OwnerForm();
    if (!enabled_ || form == nullptr)
        return;
    if (regIniFile_ == nullptr) {
        ShowMissingStorage("save");
        return;
    }
    try {
        WritePlacement(form);
    } catch (const Exception& e) {
        // Storage errors are shown; anything else is not ours to swallow.
        if (dynamic_cast<const EIniFileException*>(&e) == nullptr &&
            dynamic_cast<const ERegistryException*>(&e) == nullptr)
            throw;
        DiagnosticLine("window placement not saved: " + e.Message());
        MessageDlg(e.Message(), mtError, TMsgDlgButtons{mbOK});
    }
    // Also reached after a caught storage error, which has already been shown.
    if (OnSaveState)
        OnSaveState(this);
}
