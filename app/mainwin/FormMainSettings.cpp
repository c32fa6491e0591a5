// The main window's settings files: "current.ini" read at start and written when the program
// ends, and the files the engineer saves and loads from the "Настройки" menu. A file that cannot
// be written loses nothing: the values stay in the window, the engineer is told why in Russian
// and may choose another file (at the end too, before the window goes).

#include "app/controller/FailureText.h"
#include "app/mainwin/FormMain.h"
#include "app/pages/FormIncl.h"
#include "app/queue/LogMemoWriter.h"
#include "app/util/AppDir.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Menus.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SystemError.h"

namespace {

constexpr const char* ServiceCode = "trelvo";

std::string Quoted(const std::string& file) {
    return "«" + file + "»";
}

} // namespace

std::string TformMain::SettingsFile() const {
    return GetAppDir() + "current.ini";
}

void TformMain::LoadCurrentSettings() {
    TMemIniFile ini(SettingsFile());
    for (TformIncl* page : Pages())
        page->LoadFromIni(ini);
    serviceCode_ = ini.ReadString("Update", "UpdatePanelVersion", "") == ServiceCode;
    // The service flashing's progress bar shows only while it flashes (ShowFlashing): at rest
    // it would cover the flash type.
    if (serviceCode_) {
        Item("N4")->SetVisible(true);
        Item("mnuPanel")->SetVisible(true);
    }
}

bool TformMain::WriteSettings(const std::string& file, std::string& failure) {
    try {
        // Read whole, changed in memory, written back in one atomic replace: a program killed
        // at any moment leaves either the old file or the new one, never a part.
        TMemIniFile ini(file);
        for (TformIncl* page : Pages())
            page->SaveToIni(ini);
        ini.UpdateFile();
        return true;
    } catch (const std::exception& e) {
        failure = FailureWords(e);
        if (pageLog_ != nullptr)
            pageLog_->WriteLine("Настройки не сохранены в файл " + Quoted(file) + ": " +
                                FailureLogText(e));
        return false;
    }
}

bool TformMain::SaveSettingsAs() {
    auto* dialog = Part<TSaveDialog>("SaveDialog");
    dialog->SetInitialDir(GetAppDir());
    while (dialog->Execute()) {
        std::string failure;
        if (WriteSettings(dialog->FileName(), failure))
            return true;
        if (MessageDlg("Настройки не сохранены в файл " + Quoted(dialog->FileName()) + ": " +
                           failure + ".\nСохранить их в другой файл?",
                       mtError, {mbYes, mbNo}) != mrYes)
            return false;
    }
    return false;
}

bool TformMain::SaveSettingsAtExit() {
    std::string failure;
    if (!WriteSettings(SettingsFile(), failure)) {
        switch (MessageDlg("При выходе из программы настройки не сохранены в файл " +
                               Quoted(SettingsFile()) + ": " + failure +
                               ".\nСохранить их в другой файл?",
                           mtWarning, {mbYes, mbNo, mbCancel})) {
        case mrYes:
            // Nowhere saved: the window stays, with every value.
            if (!SaveSettingsAs())
                return false;
            break;
        case mrNo:
            break; // the engineer lets them go
        default:
            return false;
        }
    }
    exitSettingsDone_ = true;
    return true;
}

void TformMain::mnuSaveClick(TObject*) {
    SaveSettingsAs();
}

void TformMain::FollowLoadedValues() {
    // What a file changed is the engineer's now: its labels no longer say the unit holds it.
    for (TformIncl* page : Pages())
        page->FollowHeldValues();
}

void TformMain::mnuLoadClick(TObject*) {
    auto* dialog = Part<TOpenDialog>("OpenDialog");
    dialog->SetInitialDir(GetAppDir());
    if (!dialog->Execute())
        return;
    try {
        TMemIniFile ini(dialog->FileName());
        for (TformIncl* page : Pages())
            page->LoadFromIni(ini);
        FollowLoadedValues();
    } catch (const std::exception& e) {
        // A file the system would not give; anything else is the pages' own to raise.
        if (SystemFailureOf(e) == nullptr)
            throw;
        if (pageLog_ != nullptr)
            pageLog_->WriteLine("Настройки не загружены из файла " + Quoted(dialog->FileName()) +
                                ": " + FailureLogText(e));
        MessageDlg("Настройки не загружены из файла " + Quoted(dialog->FileName()) + ": " +
                       FailureWords(e) + ".",
                   mtError, {mbOK});
    }
}
