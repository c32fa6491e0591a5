/*
 * The GPS page finds its controls once its own description is read, lets the user pick the save
 * and load files, and starts almanac transfers by setting worker commands through the window that
 * owns the pages. The pointers found in Loaded are what the TGpsView accessors hand out, so they
 * are null or empty until then.
 */
#include "app/pages/gps/FormGPS.h"

#include "app/pages/PageCommands.h"
#include "app/pages/gps/GpsConnection.h"
#include "app/worker/CommandCodes.h"
#include "controls/buttons/ButtonsRegistration.h"
#include "controls/containers/ContainerControls.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/forms/Dialogs.h"
#include "platform/rtl/Exception.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/Registration.h"

TformGPS::TformGPS(TComponent* owner) : TformIncl(owner) {}

// Binds the handler names the description uses to the page's methods.
void TformGPS::DeclareMethods(TMethodTable& m) {
    m.Add("FrBitBtn1Click", &TformGPS::FrBitBtn1Click);
    m.Add("FrBitBtn2Click", &TformGPS::FrBitBtn2Click);
    m.Add("btnSaveAlEpClick", &TformGPS::btnSaveAlEpClick);
    m.Add("btnLoadAlEpClick", &TformGPS::btnLoadAlEpClick);
}

// Throws EComponentError when no component has the name or it has another type.
template <class T> T* TformGPS::Part(const char* name) const {
    T* part = dynamic_cast<T*>(FindComponent(name));
    if (part == nullptr)
        throw EComponentError(std::string("The GPS page has no ") + name);
    return part;
}

void TformGPS::Loaded() {
    TformIncl::Loaded();
    // The page base's description is read (and this runs) before the page's own.
    if (FindComponent("etSave") == nullptr)
        return;
    saveName_ = Part<TEdit>("etSave");
    loadName_ = Part<TEdit>("etLoad");
    saveMark_ = Part<TLabel>("Label1");
    loadMark_ = Part<TLabel>("Label2");
    // The transfer buttons and the two file pickers, which TransferControls hands to the
    // transfers.
    transferControls_ = {Part<TControl>("btnSaveAlEp"), Part<TControl>("btnLoadAlEp"),
                         Part<TControl>("FrBitBtn1"), Part<TControl>("FrBitBtn2")};
}

TControl* TformGPS::SaveMark() {
    return saveMark_;
}

TControl* TformGPS::LoadMark() {
    return loadMark_;
}

std::vector<TControl*> TformGPS::FileNameEdits() {
    return {saveName_, loadName_};
}

TGpsFileNames TformGPS::FileNames() {
    return TGpsFileNames{saveName_->GetText(), loadName_->GetText()};
}

void TformGPS::PickFile(const char* dialog, TEdit* edit) {
    try {
        // Any std::exception, whether from finding the dialog or from running it, empties the
        // edit.
        auto* picker = Part<TOpenDialog>(dialog);
        if (picker->Execute())
            edit->SetText(picker->FileName());
    } catch (const std::exception&) {
        edit->SetText("");
    }
}

void TformGPS::Transfer(uint8_t code, const TEdit* edit) {
    TPageCommands* commands = PageCommandsOf(*this);
    // Nothing is sent and nothing is reported when the page has no owning window, is not connected
    // or has no file named.
    if (commands != nullptr && commands->Connected() && !edit->GetText().empty())
        commands->RunPageCommand(code);
}

void TformGPS::FrBitBtn1Click(TObject*) {
    PickFile("saveTXT", saveName_);
}

void TformGPS::FrBitBtn2Click(TObject*) {
    PickFile("openTXT", loadName_);
}

void TformGPS::btnSaveAlEpClick(TObject*) {
    Transfer(cmdSaveAlmanac, saveName_);
}

void TformGPS::btnLoadAlEpClick(TObject*) {
    Transfer(cmdLoadAlmanac, loadName_);
}

void RegisterGPSPage() {
    RegisterStdControls();
    RegisterFramedButtons();
    RegisterContainerControls();
    // Registers the dialog classes the description names along with the page.
    RegisterClasses<TOpenDialog, TSaveDialog, TformGPS>();
    RegisterGpsCommands();
}

std::string TformGPS::UnlabelledFieldName(const std::string& control) const {
    // Only the two file name edits are named from the captions above them; every other control
    // goes to the page base.
    const char* caption = control == "etSave" ? "lbSave" : control == "etLoad" ? "lbLoad" : nullptr;
    if (caption == nullptr)
        return TformIncl::UnlabelledFieldName(control);
    return CaptionName(*Part<TLabel>(caption));
}
