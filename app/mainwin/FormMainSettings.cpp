// The main window's settings files: "current.ini" read at start and written when the program
// ends, and the files the engineer saves and loads from the "Настройки" menu. A file that cannot
// be written loses nothing: the values stay in the window, the engineer is told why in Russian
// and may choose another file (at the end too, before the window goes). A file loaded whole is
// told in the log; one that holds less than every field, values no field could hold, values its
// fields' checks brought into their ranges or items its lists lack, is told field by field in the
// log, with what each field it does not hold took, and in a box when it holds values no field
// could hold. "current.ini" at start is told in the log and a box when
// it holds values no field could hold, its fields show otherwise or it lacks fields (the box once
// the window runs).

#include "app/controller/FailureText.h"
#include "app/mainwin/FormMain.h"
#include "app/pages/FormIncl.h"
#include "app/queue/LogMemoWriter.h"
#include "app/queue/OutArray.h"
#include "app/util/AppDir.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Menus.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SystemError.h"

#include <string>
#include <vector>

namespace {

constexpr const char* ServiceCode = "trelvo";

std::string Quoted(const std::string& file) {
    return "«" + file + "»";
}

// The most lines of a load's box; the log has them all.
constexpr size_t BoxLines = 8;

// What "current.ini" could not give at start means for the fields: each shows its factory value;
// those of the unit's settings are held back (TformIncl::HoldBackNotTaken), which the box says of
// all of them or of those among them. A field of no setting (the GPS page's file names, the
// history page's pointer) gives the unit nothing from its factory value.
std::string NotTakenAtStartText(size_t told, size_t heldBack, bool adjusted) {
    std::string text = adjusted ? "Поля, значения которых не взяты, показывают заводские значения."
                                : "Эти поля показывают заводские значения.";
    if (heldBack == 0)
        return text;
    return text + (heldBack == told ? " Они" : " Поля настроек устройства среди них") +
           " отмечены красным и при записи в устройство не передаются, пока значения не заданы "
           "или не прочитаны из устройства.";
}

// What the box at start adds of the fields "current.ini" holds no value for.
constexpr const char* MissingAtStartText =
    "Поля, значений которых нет в файле, отмечены красным; при записи в устройство передаётся то, "
    "что они показывают.";

// What a field the file holds no value for took, as the report says it: the fields' kind and
// what became of them.
struct TMissingWords {
    TMissingGives Gives;
    const char* Kind; // "полей", "флажков", "переключателей"
    const char* Took; // "для них взяты заводские значения"
};
constexpr TMissingWords MissingWords[] = {
    {TMissingGives::Factory, "полей", "для них взяты заводские значения"},
    {TMissingGives::Unticked, "флажков", "флажки сняты"},
    {TMissingGives::Kept, "переключателей", "они оставлены как были"},
};

// What the loads could not take, one line each, and the fields the files do not hold: every one
// named in the log, counted in the box.
struct TLoadReport {
    std::vector<std::string> Log;
    struct TBoxLine {
        std::string Text;
        bool NotTaken; // a value the load did not take
    };
    std::vector<TBoxLine> Box;
    // The values not taken, and those whose settings are held back.
    size_t NotTaken = 0;
    size_t HeldBack = 0;
    // The values taken that their fields show otherwise: brought into their ranges, or items
    // the lists lack.
    size_t BroughtIn = 0;
    size_t NotInList = 0;
    // Whether a file lacks fields the box counts.
    bool Missing = false;

    // `shown`: the page is in the window (the GPS page only for a unit that has it); the fields
    // of a page not shown are not counted as missing.
    void Add(const std::string& title, const TLoadOutcome& outcome, bool shown) {
        for (const TLoadProblem& problem : outcome.Problems) {
            Log.push_back(Quoted(title) + ": " + LoadProblemText(problem));
            Box.push_back({Log.back(), true});
            ++NotTaken;
            HeldBack += problem.HeldBack ? 1 : 0;
        }
        for (const TLoadChange& change : outcome.Adjusted) {
            Log.push_back(Quoted(title) + ": " + LoadChangeText(change));
            Box.push_back({Log.back(), false});
            ++(change.Kind == TLoadChange::TKind::NotInList ? NotInList : BroughtIn);
        }
        if (!shown)
            return;
        for (const TMissingWords& words : MissingWords) {
            const std::vector<std::string>& missing = MissingFields(outcome, words.Gives);
            if (missing.empty())
                continue;
            std::string fields;
            for (const std::string& field : missing)
                fields += (fields.empty() ? "" : ", ") + ("\"" + field + "\"");
            const std::string head = Quoted(title) + ": в файле нет значений " + words.Kind;
            Log.push_back(head + " " + fields + "; " + words.Took);
            Box.push_back(
                {head + ": " + std::to_string(missing.size()) + "; " + words.Took, false});
            Missing = true;
        }
    }

    // Whether every value of the files was taken, if not always as the files give it.
    bool TakenWhole() const { return NotTaken == 0 && !Missing; }

    // What the values taken otherwise than the files give them mean, for the end of the box.
    std::string AdjustedText() const {
        std::string text;
        if (BroughtIn > 0)
            text = "Значения вне допустимого диапазона приведены к нему и отмечены красным; при "
                   "записи в устройство они передаются так, как показаны.";
        if (NotInList > 0)
            text += std::string(text.empty() ? "" : "\n") +
                    "Списки, в которых ничего не выбрано, отмечены красным; их значения при "
                    "записи в устройство не передаются, пока в списке не выбран пункт.";
        return text;
    }

    // The heading, the first lines of the box (only the values not taken with `notTakenOnly`),
    // what follows from them (`after`, when given) and where the rest is.
    std::string BoxText(const std::string& heading, const std::string& after = {},
                        bool notTakenOnly = false) const {
        std::vector<std::string> lines;
        for (const TBoxLine& line : Box)
            if (line.NotTaken || !notTakenOnly)
                lines.push_back(line.Text);
        std::string text = heading;
        for (size_t i = 0; i < lines.size() && i < BoxLines; ++i)
            text += "\n" + lines[i];
        if (lines.size() > BoxLines)
            text += "\n… и ещё " + std::to_string(lines.size() - BoxLines);
        if (!after.empty())
            text += "\n" + after;
        return text + "\nПодробности — в журнале.";
    }
};

} // namespace

std::string TformMain::SettingsFile() const {
    return GetAppDir() + "current.ini";
}

void TformMain::LoadCurrentSettings() {
    TMemIniFile ini(SettingsFile());
    // A file with nothing of any page (the first start) gives the factory values untold; one
    // that holds some and lacks others (cut short, its keys lost) tells and marks each field it
    // lacks, as a loaded file tells them. The GPS page is listed only once a unit that has it is
    // connected: its fields are not counted, as for a loaded file.
    bool holds = false;
    for (TformIncl* page : Pages())
        holds = holds || page->HoldsSettings(ini);
    TLoadReport report;
    for (TformIncl* page : Pages()) {
        const TLoadOutcome outcome = page->LoadSettings(ini, TIniLoad::Start);
        const bool listed = holds && page != PageOf("TformGPS");
        if (listed)
            page->MarkMissing(outcome);
        report.Add(PageTitle(page), outcome, listed);
    }
    if (!report.Log.empty() && pageLog_ != nullptr) {
        const std::string heading = "Настройки из файла " + Quoted(SettingsFile()) + " взяты " +
                                    (report.TakenWhole() ? "с изменениями:" : "не полностью:");
        pageLog_->WriteLine(heading);
        for (const std::string& line : report.Log)
            pageLog_->WriteLine(line);
        // Told as a loaded file is, once the window runs (the box comes after the log lines).
        std::string after = report.AdjustedText();
        if (report.NotTaken > 0)
            after = NotTakenAtStartText(report.NotTaken, report.HeldBack, !after.empty()) +
                    (after.empty() ? "" : "\n" + after);
        if (report.Missing)
            after += std::string(after.empty() ? "" : "\n") + MissingAtStartText;
        const std::string box = report.BoxText(heading, after);
        queue_->PutStep([box] { MessageDlg(box, mtWarning, {mbOK}); });
    }
    serviceCode_ = ini.ReadString("Update", "UpdatePanelVersion", "") == ServiceCode;
    if (serviceCode_) {
        Item("N4")->SetVisible(true);
        Item("mnuPanel")->SetVisible(true);
        Part<TControl>("FrProgressBar1")->SetVisible(true);
    }
}

void TformMain::WriteSettingsFile(const std::string& file) {
    // Read whole, changed in memory, written back in one atomic replace: a program killed at any
    // moment leaves either the old file or the new one, never a part.
    TMemIniFile ini(file);
    for (TformIncl* page : Pages())
        page->SaveToIni(ini);
    ini.UpdateFile();
}

bool TformMain::WriteSettings(const std::string& file, std::string& failure) {
    try {
        WriteSettingsFile(file);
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
    // A file that cannot be written raises to the program's error display; the pages keep
    // their values.
    auto* dialog = Part<TSaveDialog>("SaveDialog");
    dialog->SetInitialDir(GetAppDir());
    if (dialog->Execute())
        WriteSettingsFile(dialog->FileName());
}

void TformMain::mnuLoadClick(TObject*) {
    auto* dialog = Part<TOpenDialog>("OpenDialog");
    dialog->SetInitialDir(GetAppDir());
    if (!dialog->Execute())
        return;
    try {
        LoadSettingsFile(dialog->FileName());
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

void TformMain::LoadSettingsFile(const std::string& file) {
    // A name typed in the dialog that names no file is no empty settings file.
    if (!FileExists(file)) {
        const std::string text =
            (DirectoryExists(file) ? Quoted(file) + " — это папка, а не файл настроек"
                                   : "Файл " + Quoted(file) + " не найден") +
            ": ничего не загружено";
        pageLog_->WriteLine(text);
        MessageDlg(text + ".", mtError, {mbOK});
        return;
    }
    TMemIniFile ini(file);
    // A file with nothing of any page changes nothing: no field takes its factory value from it.
    bool holds = false;
    for (TformIncl* page : Pages())
        holds = holds || page->HoldsSettings(ini);
    TLoadReport report;
    int found = 0;
    for (TformIncl* page : holds ? Pages() : std::vector<TformIncl*>{}) {
        const TLoadOutcome outcome = page->LoadSettings(ini, TIniLoad::File);
        found += outcome.Found;
        report.Add(PageTitle(page), outcome, PageNode(page) != nullptr);
    }
    if (found == 0) {
        const std::string text = "В файле " + Quoted(file) + " нет настроек: ничего не загружено";
        pageLog_->WriteLine(text);
        MessageDlg(text + ".", mtError, {mbOK});
        return;
    }
    if (report.Log.empty()) {
        pageLog_->WriteLine("Настройки загружены из файла " + Quoted(file));
    } else {
        const std::string heading = "Настройки загружены из файла " + Quoted(file) +
                                    (report.TakenWhole() ? " с изменениями:" : " не полностью:");
        pageLog_->WriteLine(heading);
        for (const std::string& line : report.Log)
            pageLog_->WriteLine(line);
        // The box tells the values the load did not take: each leaves its field as it was, and
        // unsaid the page showed the field's old value as if the file had given it, which the
        // next write sent as the file's (a failure shown as success). What the file's other
        // lines tell (the factory values of fields it lacks, a list left with nothing chosen, a
        // value its field's check brought into range) is the load's own rule, shown on the page
        // and kept in the log.
        if (report.NotTaken > 0)
            MessageDlg(
                report.BoxText(
                    "Настройки загружены из файла " + Quoted(file) + " не полностью:", {}, true),
                mtWarning, {mbOK});
    }
    // What the file holds and the unit does not is offered after the engineer read the above.
    for (TformIncl* page : Pages())
        page->SettingsFileLoaded();
}
