/*
 * Saves the owning form's window state, and in the normal state also its top, left, height and
 * width, to a registry key, and puts them back once the form has been loaded. The owner is checked
 * to be a form when the storage is made. Loaded starts the restore after the description's Active,
 * RegRootKey and SubKey are in place, and the destructor starts the save. Both paths do nothing
 * when inactive, when designing or when there is no form. A restore that meets a bad value puts
 * the form back as it was.
 */
#include "i18n/state/LocFormStorage.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Properties.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/Strings.h"

namespace {

// A null owner is accepted and leaves the storage without a form, so saving and restoring do
// nothing. Any other owner that is not a form makes the constructor raise EInvalidCast.
TCustomForm* OwnerForm(TComponent* owner) {
    if (owner == nullptr)
        return nullptr;
    auto* form = dynamic_cast<TCustomForm*>(owner);
    if (form == nullptr)
        throw EInvalidCast("Invalid class typecast");
    return form;
}

// This is the text stored under "State". Any state other than minimized or maximized is stored as
// "Normal".
const char* StateName(TWindowState state) {
    switch (state) {
    case wsMinimized:
        return "Minimized";
    case wsMaximized:
        return "Maximized";
    default:
        return "Normal";
    }
}

// An integer value that must be there.
int32_t RequiredInteger(TRegistryIniFile& key, const char* name) {
    // The value is read as text and then parsed. A missing value and one that is not a whole
    // number raise the same ERegistryException naming it, which RestoreFormPlacement catches so it
    // can roll back.
    if (!key.ValueExists("", name))
        throw ERegistryException(std::string("Invalid data type for '") + name + "'");
    const std::string text = key.ReadString("", name, "");
    int32_t value = 0;
    if (!TryStrToInt(text, value))
        throw ERegistryException(std::string("Invalid data type for '") + name + "'");
    return value;
}

} // namespace

// The array follows the order of the TMyHKeyType enumerators, so an enumerator's position picks
// its root: locHKEY_LOCAL_MACHINE, the third, gives HKEY_LOCAL_MACHINE.
HKEY RegistryRootOf(TMyHKeyType type) {
    static const HKEY roots[] = {HKEY_CURRENT_USER, HKEY_CLASSES_ROOT,   HKEY_LOCAL_MACHINE,
                                 HKEY_USERS,        HKEY_CURRENT_CONFIG, HKEY_DYN_DATA};
    return roots[type];
}

TLocFormStorage::TLocFormStorage(TComponent* owner) : TComponent(owner), form_(OwnerForm(owner)) {}

TLocFormStorage::~TLocFormStorage() {
    // Freed on its own or with its form, the form is whole here: a form frees what it owns
    // before its own parts go.
    try {
        SaveFormPlacement();
    } catch (const Exception&) {
        // A destructor raises nothing: a placement that cannot be written stays unsaved.
    }
}

// The defaults of Active (true) and RegRootKey (current user) match the field initialisers in the
// header.
void TLocFormStorage::DeclareProperties(TPropertyList& p) {
    using S = TLocFormStorage;
    p.Add("Active", &S::Active, &S::SetActive).Default(true);
    p.Add("RegRootKey", &S::RegRootKey, &S::SetRegRootKey).Default(locHKEY_CURRENT_USER);
    p.Add("SubKey", &S::SubKey, &S::SetSubKey);
}

// rootKey_ is kept in step with the enumerator here, because saving and restoring read only
// rootKey_.
void TLocFormStorage::SetRegRootKey(TMyHKeyType value) {
    if (value == regRootKey_)
        return;
    regRootKey_ = value;
    rootKey_ = RegistryRootOf(value);
}

bool TLocFormStorage::Designing() const {
    return ComponentState().Contains(csDesigning);
}

// The inherited Loaded runs first, so when the restore runs, SubKey and RegRootKey from the
// description are already set.
void TLocFormStorage::Loaded() {
    TComponent::Loaded();
    RestoreFormPlacement();
}

// SubKey is opened with full access under the chosen root and created when missing. If it cannot
// be opened, the save is dropped without an error.
void TLocFormStorage::SaveFormPlacement() {
    if (!active_ || Designing() || form_ == nullptr)
        return;
    TRegistryIniFile key("", KEY_ALL_ACCESS);
    key.SetRootKey(rootKey_);
    if (!key.OpenKey(subKey_, true))
        return;
    // A store that refuses a value raises to the caller; only the destructor keeps it in.
    const TWindowState state = form_->WindowState();
    key.WriteString("", "State", StateName(state));
    // A minimized or maximized form stores only its state. Top, Left, Height and Width from an
    // earlier normal save, if any, stay under the key unchanged.
    if (state != wsNormal)
        return;
    key.WriteInteger("", "Top", form_->Top());
    key.WriteInteger("", "Left", form_->Left());
    key.WriteInteger("", "Height", form_->Height());
    key.WriteInteger("", "Width", form_->Width());
}

void TLocFormStorage::RestoreFormPlacement() {
    if (!active_ || Designing() || form_ == nullptr)
        return;
    // The current placement is captured before anything changes, so the catch below can put the
    // form back.
    const int left = form_->Left(), top = form_->Top();
    const int height = form_->Height(), width = form_->Width();
    const TWindowState state = form_->WindowState();
    try {
        TRegistryIniFile key("", KEY_READ);
        key.SetRootKey(rootKey_);
        if (!key.OpenKey(subKey_, false))
            return;
        // An empty or absent "State" means nothing has been saved yet, and the form keeps its
        // placement.
        if (key.ReadString("", "State", "").empty())
            return;
        const int newTop = RequiredInteger(key, "Top");
        const int newLeft = RequiredInteger(key, "Left");
        const int newHeight = RequiredInteger(key, "Height");
        const int newWidth = RequiredInteger(key, "Width");
        // A stored size of nothing (a damaged key) is no placement.
        if (newHeight <= 0 || newWidth <= 0)
            throw ERegistryException("Invalid window size");
        form_->SetTop(newTop);
        form_->SetLeft(newLeft);
        form_->SetHeight(newHeight);
        form_->SetWidth(newWidth);
        const std::string stored = key.ReadString("", "State", "");
        // The third letter tells the stored names apart: "Normal" gives 'r', "Minimized" 'n' and
        // "Maximized" 'x'. Any other text sets the bounds but leaves the window state as it is.
        const char third = stored.size() >= 3 ? stored[2] : '\0';
        if (third == 'n')
            form_->SetWindowState(wsMinimized);
        else if (third == 'r')
            form_->SetWindowState(wsNormal);
        else if (third == 'x')
            form_->SetWindowState(wsMaximized);
    } catch (const Exception&) {
        // Any Exception inside the try, such as a missing integer or a size of zero, puts back the
        // bounds and window state captured above.
        form_->SetBounds(left, top, width, height);
        form_->SetWindowState(state);
    }
}

void InitFormStorageClasses() {
    GroupDescendentsWith(TLocFormStorage::StaticClass(), TControl::StaticClass());
    // Checking the name first avoids the EFilerError that RegisterClass raises when a different
    // class already holds it.
    if (GetClass("TLocFormStorage") == nullptr)
        RegisterClass(TLocFormStorage::StaticClass());
}
