/*
 * A rig and helpers for main-window tests: `TWindowRig` builds the program's windows in a fresh
 * temporary folder around a simulated unit, and routes every modal form through hooks a test can
 * replace. The constructor saves the global hooks, the program file name and the environment
 * variables it changes, and the destructor puts them back after freeing the windows. A test
 * constructs the rig, calls `Start`, then drives the window through the helpers below. The helpers
 * pump the event loop until a condition holds, script file and message dialogs in scoped objects,
 * and read ini values through `python3`'s `configparser`. Bootloader and GPS models are reached
 * only inside the simulator's `Access` callbacks.
 */
#include "tests/app/mainwin/MainWindowTestSupport.h"

#include "app/connect/DlgConnect.h"
#include "app/firmware/FormUpdateIns.h"
#include "app/firmware/FormUpdateInsertion.h"
#include "app/mainwin/Connection.h"
#include "app/mainwin/DlgSplash.h"
#include "app/mainwin/FormAbout.h"
#include "app/mainwin/FormMain.h"
#include "app/mainwin/ProgramWindows.h"
#include "app/pages/FormIncl.h"
#include "app/worker/MainThread.h"
#include "controls/memo/FrMemo.h"
#include "controls/splitter/FrSplitter.h"
#include "controls/splitter/FrSplitterPane.h"
#include "controls/tree/FrTreeView.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Threads.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/RadioButton.h"
#include "platform/stdctrls/StatusBar.h"
#include "platform/stdctrls/ToolBar.h"
#include "platform/stdctrls/TreeNodes.h"
#include "tests/app/support/AppTestEnvironment.h"
#include "tests/app/support/TestFirmwareImages.h"
#include "tools/unitsim/GpsReceiverModel.h"
#include "tools/unitsim/HistoryRing.h"
#include "tools/unitsim/SimBootloader.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

namespace {

// Registered once for the whole test binary; the program's modules are initialized by this
// environment, before any rig builds windows.
[[maybe_unused]] ::testing::Environment* const kApplication = ::testing::AddGlobalTestEnvironment(
    new apptest::ApplicationEnvironment("app-mainwin-fonts", [] { InitializeProgramModules(); }));

} // namespace

namespace mwtest {

// `done` is checked before each round, so a condition already true returns at once without
// pumping. Each round then runs calls queued by other threads and the window messages. A `done`
// that is always false turns this into a fixed-length pump: with 200 ms it pumps for about 200 ms
// and returns false.
bool PumpUntil(const std::function<bool()>& done, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        CheckSynchronize(5);
        Application->ProcessMessages();
    }
    return true;
}

// Whole milliseconds, truncated, so 19.9 ms counts as 19.
long long MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
}

// `mkdtemp` creates a new directory in place of the X's. The trailing slash lets callers append
// file names directly.
std::string TempFolder() {
    char tmpl[] = "/tmp/q4-mainwin-XXXXXX";
    return std::string(mkdtemp(tmpl)) + "/";
}

// The bytes as they are, with no newline translation; a file that cannot be opened gives an empty
// string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Creates or truncates the file; a write that fails is not reported.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// `optionxform=str` keeps the keys' case, and without interpolation a '%' is read literally. With
// strict off, a repeated section or key does not fail, and the later one wins. The file is decoded
// as cp1251. A missing file, section or key prints `<missing>`, and `end=''` leaves no trailing
// newline to strip.
std::string IniValue(const std::string& file, const std::string& section, const std::string& key) {
    const std::string script =
        "import configparser,sys\n"
        "c=configparser.ConfigParser(interpolation=None,strict=False)\n"
        "c.optionxform=str\n"
        "c.read(sys.argv[1],encoding='cp1251')\n"
        "print(c.get(sys.argv[2],sys.argv[3],fallback='<missing>'),end='')\n";
    // The script gets its own temporary folder, which is removed as a whole once the output is
    // read.
    const std::string scriptFile = TempFolder() + "ini.py";
    WriteFile(scriptFile, script);
    const std::string command =
        "/usr/bin/python3 '" + scriptFile + "' '" + file + "' '" + section + "' '" + key + "'";
    std::string out;
    // If the command cannot run, `out` stays empty, which is distinct from the `<missing>`
    // fallback.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        size_t n = 0;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        pclose(pipe);
    }
    std::filesystem::remove_all(std::filesystem::path(scriptFile).parent_path());
    return out;
}

// Each hook is read by swapping in an empty one and putting it straight back. This records the
// hook in force so the destructor can restore it.
TWindowRig::TWindowRig(TRigOptions options) : options_(std::move(options)), folder_(TempFolder()) {
    filesBefore_ = SetFileDialogHook({});
    SetFileDialogHook(filesBefore_);
    dialogsBefore_ = SetMessageDlgHook({});
    SetMessageDlgHook(dialogsBefore_);
    boxesBefore_ = SetMessageBoxHook({});
    SetMessageBoxHook(boxesBefore_);
    // The program's folder is the settings folder: a fresh one for every rig; the user's data
    // folder (where firmware images may be installed) is in it too.
    SetProgramFileName(folder_ + "quorvan4");
    // The previous value is remembered so the destructor can restore it, or unset the variable if
    // there was none.
    if (const char* data = std::getenv("XDG_DATA_HOME")) {
        hadDataHome_ = true;
        dataHome_ = data;
    }
    setenv("XDG_DATA_HOME", (folder_ + "data").c_str(), 1);
    TUnitSimOptions sim;
    sim.Modem = options_.Modem;
    sim.Pacing = false;
    sim_ = std::make_unique<TUnitSim>(sim);
    // The history ring is built on the unit inside the simulator's access callback.
    sim_->Access(
        [this](TSimUnit& unit, TSimModem*) { history_ = std::make_unique<THistoryRing>(unit); });
    // Only a started unit is published as COM9; without `StartUnit` this rig does not set
    // `QUORVAN_PORTS`.
    if (options_.StartUnit) {
        sim_->Start();
        sim_->SetVersion(options_.Version);
        setenv("QUORVAN_PORTS", ("COM9=" + sim_->Path()).c_str(), 1);
    }
    // Without `FastClock`, `clock_` stays null and `Start` hands the main window a null clock.
    if (options_.FastClock)
        clock_ = std::make_unique<TFastClock>();
    // The default answer to the connect dialog: COM9, with the modem or the cable chosen to match
    // the options, then OK. Tests replace it to pick other ports or to cancel.
    OnConnectDialog = [this](TdlgConnect& dialog) {
        TComboBox* ports = dialog.ComPorts();
        ports->SetItemIndex(ports->Items()->IndexOf("COM9"));
        if (options_.Modem) {
            dialog.ModemLink()->SetChecked(true);
            dialog.Phones()->SetText("+70001112233");
        } else {
            dialog.CableLink()->SetChecked(true);
        }
        dialog.SetModalResult(mrOk);
    };
    // Connect dialogs and splash screens go to their own callbacks; when that callback is empty
    // the form is left as it is. Any other form goes to `OnOtherModal`, or is closed with OK when
    // none is set.
    modalBefore_ = SetModalHook([this](TCustomForm* form) {
        if (auto* dialog = dynamic_cast<TdlgConnect*>(form)) {
            if (OnConnectDialog)
                OnConnectDialog(*dialog);
        } else if (auto* splash = dynamic_cast<TdlgSplash*>(form)) {
            if (OnSplash)
                OnSplash(*splash);
        } else if (OnOtherModal) {
            OnOtherModal(*form);
        } else {
            form->SetModalResult(mrOk);
        }
    });
    // Cleared so a test sees only the messages raised under this rig.
    apptest::Messages().clear();
}

// The windows are freed first, while this rig's hooks are still in force, because closing them may
// ask questions. The hooks are then restored, and the environment and folder are undone.
TWindowRig::~TWindowRig() {
    Quit();
    SetModalHook(modalBefore_);
    SetFileDialogHook(filesBefore_);
    SetMessageDlgHook(dialogsBefore_);
    SetMessageBoxHook(boxesBefore_);
    sim_->Stop();
    unsetenv("QUORVAN_PORTS");
    if (hadDataHome_)
        setenv("XDG_DATA_HOME", dataHome_.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    SetProgramFileName("");
    std::filesystem::remove_all(folder_);
}

// The settings text is written before the windows are created, so the program reads it as it
// starts.
void TWindowRig::Start(const std::string& iniText) {
    if (!iniText.empty())
        WriteFile(IniFile(), iniText);
    // Each start is a run of its own: a main window closed by an earlier one ended that run only.
    Application->ClearTerminate();
    // The fast clock, if any, is handed to the main window before it is shown.
    windows_ = std::make_unique<TProgramWindows>(CreateProgramWindows(*Application));
    Main()->SetWorkerClock(clock_.get());
    Main()->Show();
    Application->ProcessMessages();
}

// `windows_` is reset before the windows are freed, so `Main()` and the other accessors give null
// during and after freeing. A second call returns at once.
void TWindowRig::Quit() {
    if (!windows_)
        return;
    TProgramWindows w = *windows_;
    windows_.reset();
    FreeProgramWindows(w);
}

// `std::exchange` clears the rig's pointer, so a later `Quit` does not free the same dialog again.
void TWindowRig::FreeDialog(TDialog which) {
    if (!windows_)
        return;
    TCustomForm* dialog = nullptr;
    switch (which) {
    case TDialog::Splash:
        dialog = std::exchange(windows_->Splash, nullptr);
        break;
    case TDialog::About:
        dialog = std::exchange(windows_->About, nullptr);
        break;
    case TDialog::Update:
        dialog = std::exchange(windows_->Update, nullptr);
        break;
    }
    if (dialog != nullptr)
        dialog->Free();
}

void TWindowRig::InstallFirmware(const std::vector<int>& numbers) {
    apptest::InstallTestFirmwareImages(folder_ + "firmware", numbers);
}

// These accessors return null before `Start` and after `Quit`.
TformMain* TWindowRig::Main() const {
    return windows_ ? windows_->Main : nullptr;
}

TdlgSplash* TWindowRig::Splash() const {
    return windows_ ? windows_->Splash : nullptr;
}

TformUpdateIns* TWindowRig::Update() const {
    return windows_ ? windows_->Update : nullptr;
}

void TWindowRig::ClickConnect() {
    Main()->tbtnConnectClick(nullptr);
}

// The modal hook answers the connect dialog inside the click, then this waits for the connection
// to settle.
bool TWindowRig::Connect() {
    ClickConnect();
    return AwaitConnection();
}

bool TWindowRig::AwaitConnection() {
    // The window turns connected before the worker thread's hand-overs (the pages adapted to the
    // unit's firmware, the update offered) have run on this thread: wait for them, or for the
    // thread's end (an update took the line over), so that what they set is there to check.
    PumpUntil(
        [this] {
            const TConnection* connection = Main()->Connection();
            const TMainThread* thread = connection ? connection->Thread() : nullptr;
            // It stops waiting when there is no worker thread (no connection was made), or the
            // thread serves, or it has ended. If 10 s pass first, the result is read anyway.
            return thread == nullptr || thread->Serving() || thread->Finished();
        },
        10000);
    // Not by the tool buttons: an update offer keeps them locked.
    return Main()->Connected();
}

// The unit is restarted with no faults, and its path is published again as COM9.
void TWindowRig::PlugUnitAgain() {
    sim_->Stop();
    sim_->SetFaults({});
    sim_->Start();
    setenv("QUORVAN_PORTS", ("COM9=" + sim_->Path()).c_str(), 1);
}

// `name` must be a tool button on the main window.
void TWindowRig::ClickTool(const char* name) {
    dynamic_cast<TToolButton*>(Main()->FindComponent(name))->Click();
}

bool TWindowRig::ToolEnabled(const char* name) const {
    return dynamic_cast<TToolButton*>(Main()->FindComponent(name))->Enabled();
}

// `panel` is the zero-based index into the status bar's panels.
std::string TWindowRig::StatusText(int panel) const {
    return dynamic_cast<TStatusBar*>(Main()->FindComponent("StatusBar1"))
        ->Panels()
        ->Items(panel)
        ->Text();
}

std::vector<std::string> TWindowRig::MemoLines() const {
    return dynamic_cast<TFrMemo*>(Main()->FindComponent("Memo1"))->Lines()->ToVector();
}

// True if any log line contains `text` anywhere in it.
bool TWindowRig::LogHolds(const std::string& text) const {
    for (const std::string& line : MemoLines())
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

TformIncl* TWindowRig::Page(const char* className) const {
    return Main()->PageOf(className);
}

// Hit-tests the centre of the lower-right pane and returns the page that is, or contains, the
// widget found there. It returns null when nothing is hit. Only pages with allocated handles are
// tested, so no handle is created by the check.
TformIncl* TWindowRig::PageOnTop() const {
    auto* splitter = dynamic_cast<TFrSplitter*>(Main()->FindComponent("FrSplitter2"));
    QWidget* pane = splitter->LowerRightPane()->Handle();
    QWidget* hit = pane->childAt(pane->width() / 2, pane->height() / 2);
    for (TformIncl* page : Main()->Pages())
        if (page->HandleAllocated() && hit != nullptr &&
            (hit == page->Handle() || page->Handle()->isAncestorOf(hit)))
            return page;
    return nullptr;
}

TControl* TWindowRig::Control(TformIncl* page, const char* name) const {
    return dynamic_cast<TControl*>(page->FindComponent(name));
}

std::vector<std::string> LinesStarting(TWindowRig& rig, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& line : rig.Sim().UnitLines())
        if (line.rfind(prefix, 0) == 0)
            out.push_back(line);
    return out;
}

// Lines starting `+keyword` but not equal to it. For keyword `zone`, a bare `+zone` is left out
// and `+zone` followed by anything is kept. This includes other keywords that merely start with
// `zone`.
std::vector<std::string> UnitWrites(TWindowRig& rig, const std::string& keyword) {
    const std::string read = "+" + keyword;
    std::vector<std::string> out;
    for (const std::string& line : LinesStarting(rig, read))
        if (line != read)
            out.push_back(line);
    return out;
}

bool StartsWith(const std::string& text, const std::string& head) {
    return text.rfind(head, 0) == 0;
}

// Unlike `StartsWith`, text equal to the tail gives false, since the text must be strictly longer:
// `EndsWith("ab", "ab")` is false.
bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() > tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TModemOptions QuickModem() {
    TModemOptions quick;
    quick.DialDelayMs = 50;
    quick.GuardMs = 0;
    return quick;
}

// The two other values are set together with the zone, before it.
void SetUnitZone(TWindowRig& rig, const std::string& zone) {
    rig.Sim().SetValue("dontsleep", "0F");
    rig.Sim().SetValue("wakefr", "FF");
    rig.Sim().SetValue("zone", zone);
}

std::string ControlText(TWindowRig& rig, const char* page, const char* name) {
    return rig.Control(rig.Page(page), name)->GetText();
}

TLabel* PageLabel(TWindowRig& rig, const char* page, const char* name) {
    return dynamic_cast<TLabel*>(rig.Control(rig.Page(page), name));
}

TColor LabelColour(TWindowRig& rig, const char* page, const char* name) {
    return PageLabel(rig, page, name)->Font()->Color();
}

TFrTreeView* PageTree(TWindowRig& rig) {
    return dynamic_cast<TFrTreeView*>(rig.Main()->FindComponent("tv1"));
}

// The first node whose text matches exactly, or null; `ShowPageNode` then does nothing.
TTreeNode* PageNode(TWindowRig& rig, const std::string& text) {
    TTreeNodes* nodes = PageTree(rig)->Items();
    for (int i = 0; i < nodes->Count(); ++i)
        if (nodes->Item(i)->Text() == text)
            return nodes->Item(i);
    return nullptr;
}

void ShowPageNode(TWindowRig& rig, const std::string& text) {
    if (TTreeNode* node = PageNode(rig, text))
        PageTree(rig)->SetSelected(node);
}

// It waits up to 120 s for a first message, then for the read button to be enabled again. It
// returns the last message, or an empty string when none came.
std::string RunAll(TWindowRig& rig, const char* tool) {
    apptest::Messages().clear();
    rig.ClickTool(tool);
    EXPECT_TRUE(PumpUntil([] { return !apptest::Messages().empty(); }, 120000)) << tool;
    EXPECT_TRUE(PumpUntil([&] { return rig.ToolEnabled("tbtnRead"); }, 5000)) << tool;
    return apptest::Messages().empty() ? std::string() : apptest::Messages().back();
}

// The first wait, whose timeout is ignored, sees the run start by the read button going disabled.
// The second waits for the run to finish.
void RunPageCommand(TWindowRig& rig, const char* tool) {
    rig.ClickTool(tool);
    PumpUntil([&] { return !rig.ToolEnabled("tbtnRead"); }, 3000);
    EXPECT_TRUE(PumpUntil([&] { return rig.ToolEnabled("tbtnRead"); }, 30000)) << tool;
    PumpUntil([] { return false; }, 200); // what the run queued last is applied
}

bool EndsDisconnected(TWindowRig& rig, int ms) {
    return PumpUntil(
        [&] { return rig.ToolEnabled("tbtnConnect") && rig.Main()->Connection() == nullptr; }, ms);
}

// The fault stays set after return. True when the connect button was enabled again within 30 s;
// the extra 300 ms lets late queued calls apply.
bool ReadAllCutAt(TWindowRig& rig, const std::string& keyword) {
    TUnitFaults faults;
    faults.VanishKeyword = keyword;
    rig.Sim().SetFaults(faults);
    rig.ClickTool("tbtnReadAll");
    const bool ended = PumpUntil([&] { return rig.ToolEnabled("tbtnConnect"); }, 30000);
    PumpUntil([] { return false; }, 300);
    return ended;
}

// A fresh `TUnitFaults` replaces all earlier faults, including a vanish keyword set before.
void RefuseKeyword(TWindowRig& rig, const std::string& keyword) {
    TUnitFaults faults;
    faults.RefuseKeyword = keyword;
    rig.Sim().SetFaults(faults);
}

// Any question asked during the save is answered with `mrCancel`, as no answers are scripted.
void SaveSettings(TWindowRig& rig, const std::string& file) {
    TScriptedDialogs dialogs({file}, {});
    rig.Main()->mnuSaveClick(nullptr);
}

// Returns every question asked during the load, in order.
std::vector<std::string> LoadSettings(TWindowRig& rig, const std::string& file,
                                      std::deque<TModalResult> answers) {
    TScriptedDialogs dialogs({file}, std::move(answers));
    rig.Main()->mnuLoadClick(nullptr);
    return dialogs.Questions;
}

// Each file dialog takes the next scripted file; when none are left it returns an answer not
// accepted, as a cancel would. Each question is recorded with its type and takes the next scripted
// answer, or `mrCancel` when none are left. The destructor restores the previous hooks, so
// instances that overlap must end in reverse order.
TScriptedDialogs::TScriptedDialogs(std::deque<std::string> files, std::deque<TModalResult> answers)
    : files_(std::move(files)), answers_(std::move(answers)) {
    oldFiles_ = SetFileDialogHook([this](const TFileDialogRequest&) {
        ++FileDialogs;
        TFileDialogAnswer answer;
        if (!files_.empty()) {
            answer.Accepted = true;
            answer.Files = {files_.front()};
            files_.pop_front();
        }
        return answer;
    });
    oldDialogs_ = SetMessageDlgHook([this](const TMessageDlgRequest& request) {
        Questions.push_back(request.Text);
        Types.push_back(request.Type);
        if (answers_.empty())
            return mrCancel;
        const TModalResult answer = answers_.front();
        answers_.pop_front();
        return answer;
    });
}

TScriptedDialogs::~TScriptedDialogs() {
    SetFileDialogHook(oldFiles_);
    SetMessageDlgHook(oldDialogs_);
}

// Every question gets the same answer, and the text and type of each are recorded.
TMessageAnswers::TMessageAnswers(TModalResult answer) {
    previous_ = SetMessageDlgHook([this, answer](const TMessageDlgRequest& request) {
        Texts.push_back(request.Text);
        Types.push_back(request.Type);
        return answer;
    });
}

TMessageAnswers::~TMessageAnswers() {
    SetMessageDlgHook(previous_);
}

// The bootloader model is created, used and destroyed only inside the simulator's access
// callbacks, so it must not outlive `sim`.
TRigBootloader::TRigBootloader(TUnitSim& sim) : sim_(sim) {
    sim_.Access(
        [this](TSimUnit& unit, TSimModem*) { boot_ = std::make_unique<TSimBootloader>(unit); });
}

TRigBootloader::~TRigBootloader() {
    sim_.Access([this](TSimUnit&, TSimModem*) { boot_.reset(); });
}

void TRigBootloader::Run(const std::function<void(TSimBootloader&)>& action) {
    sim_.Access([&](TSimUnit&, TSimModem*) { action(*boot_); });
}

TRigGps::TRigGps(TUnitSim& sim) : sim_(sim) {
    sim_.Access(
        [this](TSimUnit& unit, TSimModem*) { gps_ = std::make_unique<TGpsReceiverModel>(unit); });
}

TRigGps::~TRigGps() {
    sim_.Access([this](TSimUnit&, TSimModem*) { gps_.reset(); });
}

void TRigGps::Run(const std::function<void(TGpsReceiverModel&)>& action) {
    sim_.Access([&](TSimUnit&, TSimModem*) { action(*gps_); });
}

// Counts received payloads whose first byte equals `id`; empty payloads are skipped.
int TRigGps::Received(uint8_t id) {
    int n = 0;
    Run([&](TGpsReceiverModel& gps) {
        for (const auto& payload : gps.Received())
            n += !payload.empty() && payload[0] == id;
    });
    return n;
}

// The label's colour is reset first, so that `GpsTransfer` can see the transfer mark it. `save`
// chooses Label1, etSave and btnSaveAlEp; otherwise Label2, etLoad and btnLoadAlEp are used.
void StartGpsTransfer(TWindowRig& rig, bool save, const std::string& file) {
    TformIncl* page = rig.Page("TformGPS");
    PageLabel(rig, "TformGPS", save ? "Label1" : "Label2")->Font()->SetColor(clWindowText);
    rig.Control(page, save ? "etSave" : "etLoad")->SetText(file);
    rig.Control(page, save ? "btnSaveAlEp" : "btnLoadAlEp")->Click();
}

// If the colour never changes within 60 s, the colour returned is still `clWindowText`.
TColor GpsTransfer(TWindowRig& rig, bool save, const std::string& file) {
    const char* mark = save ? "Label1" : "Label2";
    StartGpsTransfer(rig, save, file);
    PumpUntil([&] { return LabelColour(rig, "TformGPS", mark) != clWindowText; }, 60000);
    PumpUntil([&] { return rig.ToolEnabled("tbtnRead"); }, 5000);
    return LabelColour(rig, "TformGPS", mark);
}

// The search restarts one byte past each match, so overlapping matches count: "aa" is found twice
// in "aaa".
int TimesSent(TWindowRig& rig, const std::string& text) {
    const std::string sent = rig.Sim().FromPc();
    int n = 0;
    for (size_t at = sent.find(text); at != std::string::npos; at = sent.find(text, at + 1))
        ++n;
    return n;
}

void WithRealQuestion(const std::function<void()>& act, TShownQuestion& shown,
                      const std::function<void(QMessageBox&)>& onShown,
                      const std::function<bool()>& settled, int graceMs) {
    // The hook is removed so the program's real message box comes up. It is put back after `act`
    // returns.
    const TMessageDlgHook hook = SetMessageDlgHook(nullptr);
    std::chrono::steady_clock::time_point settledAt{};
    QPointer<QMessageBox> first;
    std::vector<QPointer<QMessageBox>> later; // null once gone
    // "Нет" where the box has it, else "ОК".
    const auto answer = [](QMessageBox& box) {
        QAbstractButton* button = nullptr;
        for (QAbstractButton* b : box.buttons())
            if (b->text() == QStringLiteral("&Нет") ||
                (button == nullptr && b->text() == QStringLiteral("ОК")))
                button = b;
        if (button != nullptr)
            button->click();
    };
    QTimer watch;
    watch.setInterval(20);
    // Polled every 20 ms from inside the modal loop that `act` runs. The first box is recorded and
    // passed to `onShown` once. Every other box is recorded once in `Later` and answered at once.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        if (!shown.Shown) {
            shown.Shown = true;
            shown.Text = box->text().toStdString();
            first = box;
            if (onShown)
                onShown(*box);
            return;
        }
        if (box != first) {
            if (std::find(later.begin(), later.end(), QPointer<QMessageBox>(box)) == later.end()) {
                later.emplace_back(box);
                shown.Later.push_back(box->text().toStdString());
            }
            answer(*box);
            return;
        }
        if (!settled())
            return;
        // The start of `settled` is stamped only once and never reset. The first box is answered,
        // and marked as lingering, once `graceMs` has passed since then.
        if (settledAt == std::chrono::steady_clock::time_point{})
            settledAt = std::chrono::steady_clock::now();
        if (MsSince(settledAt) < graceMs)
            return;
        shown.Lingered = true;
        answer(*box);
    });
    watch.start();
    act();
    watch.stop();
    SetMessageDlgHook(hook);
}

// Only a key press is sent, with no release. It goes to the focused widget, or to the box itself
// when nothing has focus.
void PressKeyIn(QMessageBox& box, int qtKey) {
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
    QWidget* focused = box.focusWidget();
    QApplication::sendEvent(focused != nullptr ? focused : &box, &press);
}

// Returns what `CloseQuery` returned while the real question was answered as `WithRealQuestion`
// does.
bool CloseWithRealQuestion(TWindowRig& rig, TShownQuestion& shown,
                           const std::function<void(QMessageBox&)>& onShown,
                           const std::function<bool()>& settled, int graceMs) {
    bool closes = false;
    WithRealQuestion([&] { closes = rig.Main()->CloseQuery(); }, shown, onShown, settled, graceMs);
    return closes;
}

} // namespace mwtest
