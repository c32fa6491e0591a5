/*
 * Implements the settings storage component. The property setters only mark the storage for
 * reopening. Each read or write first calls OpenStorage, which, when marked, drops the old ini or
 * registry object, builds a new one from the properties and writes the resolved path back to Path.
 * At most one of iniFile_ and regIniFile_ is set, and Storage returns whichever it is. Reads give
 * the caller's default for missing storage, an unreadable file or a non-numeric value. A write
 * with no storage raises EIniFileException, carrying any system failure recorded when the file
 * could not be opened.
 */
#include "controls/storage/FrRegIniFile.h"
#include "controls/storage/FrPublished.h"

#include "platform/classes/Properties.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Diagnostics.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/SettingsFolder.h"
#include "platform/rtl/SpecialFolders.h"
#include "platform/rtl/Strings.h"

namespace {

// Indexed by the position of a TFrRegAccessKey; RegAccessMask ORs together the entries for the
// keys in a set.
constexpr std::uint32_t kAccessBits[] = {0x1,  0x2,     0x4,     0x8,     0x10,
                                         0x20, 0x20019, 0x20006, 0x20019, 0xF003F};
// Indexed by TFrSpecialFolder; the sfNone slot is never read, because ResolveIniPath checks for
// sfNone first.
constexpr int kSpecialFolders[] = {0, CSIDL_APPDATA, CSIDL_LOCAL_APPDATA, CSIDL_PERSONAL,
                                   CSIDL_COMMON_APPDATA};

bool IsNumber(const std::string& text) {
    int32_t v;
    // Surrounding blanks are trimmed, so " 42 " counts as a number; text such as "4x" does not.
    return TryStrToInt(Trim(text), v);
}

} // namespace

// Assigning the current value does nothing. Otherwise the old storage stops notifying holder and
// the new one starts, so assigning null only unregisters.
void SetRegIniFileReference(TComponent* holder, TFrRegIniFile*& field, TFrRegIniFile* value) {
    if (value == field)
        return;
    if (field != nullptr)
        field->RemoveFreeNotification(holder);
    field = value;
    if (field != nullptr)
        field->FreeNotification(holder);
}

std::uint32_t RegAccessMask(TFrRegAccess access) {
    std::uint32_t mask = 0;
    // Each key in the set adds its table entry: keyNotify and keyRead give kAccessBits[4] |
    // kAccessBits[6].
    for (int i = keyQueryValue; i <= keyAllAccess; ++i)
        if (access.Contains(static_cast<TFrRegAccessKey>(i)))
            mask |= kAccessBits[i];
    return mask;
}

TFrRegIniFile::TFrRegIniFile(TComponent* owner) : TComponent(owner) {}

TFrRegIniFile::~TFrRegIniFile() = default;

void TFrRegIniFile::DeclareProperties(TPropertyList& p) {
    DeclareAboutProperty<TFrRegIniFile>(p);
    p.Add("Path", &TFrRegIniFile::Path, &TFrRegIniFile::SetPath);
    p.Add("PathType", &TFrRegIniFile::PathType, &TFrRegIniFile::SetPathType).Default(ptIniFile);
    p.Add("RegKey", &TFrRegIniFile::RegKey, &TFrRegIniFile::SetRegKey).Default(hkeyCurrentUser);
    p.Add("RegAccess", &TFrRegIniFile::RegAccess, &TFrRegIniFile::SetRegAccess)
        .Default(TFrRegAccess{keyAllAccess});
    p.Add("SpecialFolder", &TFrRegIniFile::SpecialFolder, &TFrRegIniFile::SetSpecialFolder)
        .Default(sfNone);
}

template <class T> void TFrRegIniFile::Changed(T& field, const T& value) {
    // Only a real change marks the storage for reopening, so setting a property to its current
    // value keeps the open object.
    if (field == value)
        return;
    field = value;
    refreshNeeded_ = true;
}

void TFrRegIniFile::SetPath(const std::string& value) {
    Changed(path_, value);
}
void TFrRegIniFile::SetPathType(TFrPathType value) {
    Changed(pathType_, value);
}
void TFrRegIniFile::SetRegKey(TFrRegKey value) {
    Changed(regKey_, value);
}
void TFrRegIniFile::SetRegAccess(TFrRegAccess value) {
    Changed(regAccess_, value);
}
void TFrRegIniFile::SetSpecialFolder(TFrSpecialFolder value) {
    Changed(specialFolder_, value);
}

TCustomIniFile* TFrRegIniFile::Storage() const {
    // Falls back to the registry object, which is also null before the first read or write and
    // after an ini file failed to open.
    if (iniFile_)
        return iniFile_.get();
    return regIniFile_.get();
}

std::string TFrRegIniFile::ResolveIniPath(std::string p) const {
    if (specialFolder_ != sfNone) {
        std::string folder = GetSpecialFolderPath(kSpecialFolders[specialFolder_]);
        // When the special folder's path is empty, the rules below apply as if no special folder
        // were chosen.
        if (!folder.empty()) {
            // The name's own folder part goes beneath the special folder and the file always takes
            // .ini. With "app\cfg", the result is "<special folder>\app\cfg.ini".
            folder = IncludeTrailingPathDelimiter(IncludeTrailingPathDelimiter(folder) +
                                                  ExtractFilePath(NormalizePath(p)));
            // A folder that cannot be created is only logged; opening the file then decides what
            // happens.
            if (!ForceDirectories(folder))
                DiagnosticLine("settings folder " + folder + " cannot be created");
            return folder + ChangeFileExt(ExtractFileName(p), ".ini");
        }
    }
    // An empty path uses the program's file name, and a bare name stays as given; both go to the
    // settings folder with .ini. Any name with a folder part is left to ResolveSettingsPath.
    if (p.empty())
        return SettingsFolder() + ChangeFileExt(ExtractFileName(ProgramFileName()), ".ini");
    if (ExtractFilePath(p).empty())
        return SettingsFolder() + ChangeFileExt(p, ".ini");
    return ResolveSettingsPath(p);
}

void TFrRegIniFile::OpenIniFile(const std::string& p) {
    try {
        // A failed open leaves iniFile_ null, keeps any system failure for later writes to report,
        // and is logged instead of raised.
        iniFile_ = std::make_unique<TIniFile>(p);
    } catch (const Exception& e) {
        if (const TSystemFailure* failure = SystemFailureOf(e))
            openFailure_.emplace(*failure);
        DiagnosticLine("settings file " + p + " cannot be read (" + e.Message() +
                       "); defaults are used");
        return;
    }
    ReportStrayLines();
}

// Lines that are neither sections, keys, comments nor blank are kept as they are, but a person
// editing the file should hear about them.
void TFrRegIniFile::ReportStrayLines() {
    TStringList lines;
    iniFile_->GetStrings(lines);
    int stray = 0, first = 0;
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string t = Trim(lines[i]);
        if (t.empty() || t[0] == ';' || t[0] == '#' || t[0] == '[' ||
            t.find('=') != std::string::npos)
            continue;
        if (stray++ == 0)
            first = i + 1;
    }
    if (stray > 0)
        DiagnosticLine("settings file " + iniFile_->FileName() + ": " + std::to_string(stray) +
                       " line(s) that are neither sections nor keys are ignored (first: line " +
                       std::to_string(first) + ")");
}

void TFrRegIniFile::OpenStorage() {
    // Nothing is reopened until a property changes, so repeated reads and writes share one open
    // object.
    if (!refreshNeeded_)
        return;
    iniFile_.reset();
    regIniFile_.reset();
    // Cleared so a failure from an earlier open is not reported for the new path.
    openFailure_.reset();
    std::string p = path_;
    if (pathType_ == ptIniFile) {
        p = ResolveIniPath(p);
        OpenIniFile(p);
    } else if (pathType_ == ptRegistry) {
        if (p.empty()) {
            std::string title = Application != nullptr ? Application->Title() : std::string();
            if (title.empty())
                title = ChangeFileExt(ExtractFileName(ProgramFileName()), "");
            p = "\\Software\\Temp\\" + title;
        }
        regIniFile_ = std::make_unique<TRegistryIniFile>("", RegAccessMask(regAccess_));
        // The root is HKEY_CLASSES_ROOT offset by the position of RegKey in TFrRegKey, so that
        // enum must list the roots in the order of their handles.
        regIniFile_->SetRootKey(HKEY_CLASSES_ROOT + static_cast<HKEY>(regKey_));
        regIniFile_->OpenKey(p, true);
    }
    // Path is replaced directly, without marking a change, so the resolved path does not cause
    // another reopen.
    path_ = p;
    refreshNeeded_ = false;
}

int TFrRegIniFile::ReadInteger(const std::string& section, const std::string& name, int def) {
    OpenStorage();
    TCustomIniFile* storage = Storage();
    if (storage == nullptr)
        return def;
    std::string text;
    try {
        // The value is first read as text. A missing or empty entry gives def without a word, a
        // non-number gives def with a diagnostic, and only a valid number reaches the storage's
        // integer read.
        text = storage->ReadString(section, name, "");
    } catch (const EStreamError& e) {
        DiagnosticLine("settings file " + path_ + " cannot be read (" + e.Message() +
                       "); defaults are used");
        return def;
    }
    if (text.empty())
        return def;
    if (!IsNumber(text)) {
        DiagnosticLine("settings file " + path_ + ": [" + section + "] " + name + "=" + text +
                       " is not a number; " + std::to_string(def) + " is used");
        return def;
    }
    return storage->ReadInteger(section, name, def);
}

bool TFrRegIniFile::ReadBool(const std::string& section, const std::string& name, bool def) {
    // Stored as 0 or 1, and any nonzero number reads as true, so 2 gives true.
    return ReadInteger(section, name, def ? 1 : 0) != 0;
}

void TFrRegIniFile::WriteInteger(const std::string& section, const std::string& name, int value) {
    OpenStorage();
    TCustomIniFile* storage = Storage();
    if (storage == nullptr) {
        // path_ holds the resolved path here, because OpenStorage has just written it back.
        std::string message = "Unable to write to " + path_ + " (it could not be read)";
        // When the open failed with a system error, that failure travels with the exception.
        if (openFailure_)
            throw ESystemFailed<EIniFileException>(*openFailure_, std::move(message));
        throw EIniFileException(std::move(message));
    }
    storage->WriteInteger(section, name, value);
}

void TFrRegIniFile::WriteBool(const std::string& section, const std::string& name, bool value) {
    WriteInteger(section, name, value ? 1 : 0);
}
