/*
 * The history page shows the unit's records in a list and sets worker commands through the window
 * that owns the pages: paging back and forward, erasing, and sending the unsent-record pointer.
 * Each command is sent only while connected. The pointer edit and its button are shown or hidden
 * by a switch in the settings file, and the list can be exported to an XLS file.
 */
#include "app/pages/history/FormHistory.h"

#include "app/history/HistoryPaging.h"
#include "app/history/XlsExport.h"
#include "app/pages/PageCommands.h"
#include "app/pages/history/HistoryConnection.h"
#include "app/worker/CommandCodes.h"
#include "controls/containers/ContainerControls.h"
#include "controls/listview/FrListView.h"
#include "controls/listview/ListViewControls.h"
#include "controls/toolbar/ToolbarRegistration.h"
#include "device/util/InputController.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/forms/Dialogs.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Strings.h"
#include "platform/stdctrls/Button.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/Registration.h"

namespace {

// Section and key of the switch that shows the pointer edit and its button; the value is stored as
// "1" or "0".
constexpr const char* PointerSwitchSection = "FormHistory";
constexpr const char* PointerSwitchKey = "showNSPoint";

} // namespace

const char* const TformHistory::EraseQuestion = "Вы уверены, что хотите стереть историю?";
const char* const TformHistory::EraseWarning = "Её невозможно будет восстановить!";
const char* const TformHistory::EraseConfirmation = "Точно?";
const char* const TformHistory::FormatCaption = "Формат координат XX ° XX ' XX.XX \" X";

TformHistory::TformHistory(TComponent* owner) : TformIncl(owner) {}

void TformHistory::DeclareMethods(TMethodTable& m) {
    m.Add("FrToolButton1Click", &TformHistory::FrToolButton1Click);
    m.Add("FrToolButton2Click", &TformHistory::FrToolButton2Click);
    m.Add("FrToolButton3Click", &TformHistory::FrToolButton3Click);
    m.Add("btNspointClick", &TformHistory::btNspointClick);
    m.Add("etNspointKeyPress", &TformHistory::etNspointKeyPress);
    m.Add("etNspointChange", &TformHistory::etNspointChange);
    m.Add("Button1Click", &TformHistory::Button1Click);
}

template <class T> T* TformHistory::Part(const char* name) const {
    T* part = dynamic_cast<T*>(FindComponent(name));
    if (part == nullptr)
        throw EComponentError(std::string("The history page has no ") + name);
    return part;
}

void TformHistory::Loaded() {
    TformIncl::Loaded();
    // The page base's description is read (and this runs) before the page's own.
    if (FindComponent("lv1") == nullptr)
        return;
    list_ = Part<TCustomListView>("lv1");
    pointerEdit_ = Part<TEdit>("etNspoint");
    readMark_ = Part<TLabel>("lbHistory");
    format_ = Part<TCheckBox>("cbFormat");
    format_->SetCaption(FormatCaption);
}

// A read starts with an empty list.
void TformHistory::PrepareRead() {
    ClearList();
}

void TformHistory::LoadFromIni(TCustomIniFile& ini) {
    TformIncl::LoadFromIni(ini);
    // Every load reads the switch, a file the engineer loads as "current.ini" at start.
    bool show = false;
    // A missing key reads as "0", and any exception hides the controls. Only the exact value "1"
    // shows them.
    try {
        show = ini.ReadString(PointerSwitchSection, PointerSwitchKey, "0") == "1";
    } catch (const std::exception&) {
        show = false;
    }
    pointerEdit_->SetVisible(show);
    Part<TButton>("btNspoint")->SetVisible(show);
}

void TformHistory::SaveToIni(TCustomIniFile& ini) {
    TformIncl::SaveToIni(ini);
    // Saves the edit's current visibility, so a load followed by a save keeps the switch as it
    // was.
    ini.WriteString(PointerSwitchSection, PointerSwitchKey, pointerEdit_->Visible() ? "1" : "0");
}

TControl* TformHistory::PointerEdit() {
    return pointerEdit_;
}

TControl* TformHistory::ReadMark() {
    return readMark_;
}

// Taken from the controls on the user-interface thread: the list's column count, the coordinate
// format box and the pointer text.
THistoryViewState TformHistory::State() {
    THistoryViewState state;
    state.Columns = list_->Columns()->Count();
    state.DegreesFormat = format_->Checked();
    state.PointerText = pointerEdit_->GetText();
    return state;
}

void TformHistory::ClearList() {
    list_->Clear();
}

void TformHistory::Page(uint8_t code) {
    TPageCommands* commands = PageCommandsOf(*this);
    if (commands == nullptr || !commands->Connected())
        return;
    // The command clears the list when it shows another block: at the oldest or newest record
    // the block shown stays.
    commands->RunPageCommand(code);
}

void TformHistory::FrToolButton1Click(TObject*) {
    Page(cmdHistoryBack);
}

void TformHistory::FrToolButton2Click(TObject*) {
    Page(cmdHistoryForward);
}

void TformHistory::FrToolButton3Click(TObject*) {
    TPageCommands* commands = PageCommandsOf(*this);
    if (commands == nullptr || !commands->Connected())
        return;
    // Three questions in turn. Any answer other than Yes, OK, Yes stops at that question, and the
    // later questions are not shown.
    if (AskWhileConnected(*this, EraseQuestion, mtConfirmation, {mbYes, mbNo, mbCancel}) != mrYes ||
        AskWhileConnected(*this, EraseWarning, mtWarning, {mbOK, mbCancel}) != mrOk ||
        AskWhileConnected(*this, EraseConfirmation, mtConfirmation, {mbYes, mbNo, mbCancel}) !=
            mrYes)
        return;
    commands->RunPageCommand(cmdEraseHistory);
}

void TformHistory::btNspointClick(TObject*) {
    TPageCommands* commands = PageCommandsOf(*this);
    if (commands != nullptr && commands->Connected())
        commands->RunPageCommand(cmdHistoryPointer);
}

// The key is filtered as a hex digit.
void TformHistory::etNspointKeyPress(TObject*, char16_t& key) {
    TInputController::HexKeyPress(key);
}

void TformHistory::etNspointChange(TObject*) {
    int32_t value = 0;
    // A text that is no number is left alone; a pointer beyond the ring empties the edit.
    if (TryStrToInt("$" + pointerEdit_->GetText(), value) && value > THistoryPaging::LastIndex)
        pointerEdit_->SetText("");
}

void TformHistory::Button1Click(TObject*) {
    // Throws EComponentError when the page has no SaveDialog1; a cancelled dialog exports nothing.
    auto* dialog = Part<TSaveDialog>("SaveDialog1");
    if (!dialog->Execute())
        return;
    // A file that cannot be written raises to the program's error display, which names the file
    // and why; nothing was written over, as the file is replaced only whole.
    ExportHistoryToXls(HistorySheetOf(*list_), dialog->FileName());
}

void RegisterHistoryPage() {
    RegisterStdControls();
    RegisterContainerControls();
    RegisterToolbarControls();
    RegisterListViewControls();
    // Registers the save dialog class the description names along with the page.
    RegisterClasses<TSaveDialog, TformHistory>();
    RegisterHistoryCommands();
}

std::string TformHistory::UnlabelledFieldName(const std::string& control) const {
    // Only the pointer edit gets a fixed name; every other control is named by the page base.
    return control == "etNspoint" ? "Указатель неотправленных записей"
                                  : TformIncl::UnlabelledFieldName(control);
}
