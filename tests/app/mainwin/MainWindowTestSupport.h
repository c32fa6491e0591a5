#pragma once
// What the main window's tests share: the program's windows made as the program makes them, in a
// fresh settings folder, a simulated unit on a pseudo-terminal named COM9 through the platform's
// port-name override, the connect dialog answered by the test, and a wait that keeps the windows
// and the worker's hand-overs running.

#include "device/WorkerClock.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Color.h"
#include "tests/app/support/FastClock.h"
#include "tools/unitsim/UnitSim.h"

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMessageBox;
class TCustomForm;
class TControl;
class TFrTreeView;
class TLabel;
class TTreeNode;
class TdlgConnect;
class TformIncl;
class TformMain;
class TdlgSplash;
class TformUpdateIns;
class TSimBootloader;
class TGpsReceiverModel;
class THistoryRing;
struct TProgramWindows;

namespace mwtest {

// Ten milliseconds of its own for each one of the wall clock: the connect sequence's pauses pass
// quickly while a reply still gets real time to come.
using TFastClock = apptest::TFastClock<10>;

// Runs the windows and the hand-overs until `done` holds or `ms` of wall time pass.
bool PumpUntil(const std::function<bool()>& done, int ms);
// Milliseconds since `start`.
long long MsSince(std::chrono::steady_clock::time_point start);

std::string TempFolder();
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
// A key of an ini file as Python's configparser reads it (Windows-1251), "<missing>" when absent.
std::string IniValue(const std::string& file, const std::string& section, const std::string& key);

struct TRigOptions {
    bool Modem = false;
    bool FastClock = true;
    bool StartUnit = true;
    std::string Version = "REV 07.503.090";
};

// The program's windows in a fresh settings folder, with a simulated unit as COM9. The folder is
// the program's folder and holds the user's data folder too: no firmware image is installed
// unless the test installs one.
class TWindowRig {
public:
    explicit TWindowRig(TRigOptions options = {});
    ~TWindowRig();

    // Creates the windows (as the program starts); `iniText` is written to "current.ini" first
    // when not empty.
    void Start(const std::string& iniText = "");
    // Frees the windows as the program ends.
    void Quit();
    // Frees one of the dialogs now, as ending the program does before the main window goes.
    enum class TDialog { Splash, About, Update };
    void FreeDialog(TDialog which);

    TformMain* Main() const;
    TdlgSplash* Splash() const;
    TformUpdateIns* Update() const;
    TUnitSim& Sim() { return *sim_; }
    const std::string& Folder() const { return folder_; }
    std::string IniFile() const { return folder_ + "current.ini"; }
    // Installs the test firmware images `numbers` beside the program (see TestFirmwareImages.h).
    void InstallFirmware(const std::vector<int>& numbers = {1, 2, 3});

    // What the connect dialog does when it shows: by default COM9, the rig's link, OK.
    std::function<void(TdlgConnect&)> OnConnectDialog;
    // What the test does while the connection-progress window shows (nothing by default).
    std::function<void(TdlgSplash&)> OnSplash;
    // What any other modal window does (by default it closes with OK).
    std::function<void(TCustomForm&)> OnOtherModal;
    // Clicks "Подключиться" and returns when the click handler has returned.
    void ClickConnect();
    // Connects and checks that the window ended connected.
    bool Connect();
    // The cable plugged into the unit again after it was pulled (TUnitFaults::VanishKeyword):
    // the simulator serves a new line as COM9, its settings as they were, no fault set.
    void PlugUnitAgain();
    // After a connect click: waits for the connection's hand-overs and checks that the window
    // ended connected.
    bool AwaitConnection();
    void ClickTool(const char* name);
    bool ToolEnabled(const char* name) const;
    std::string StatusText(int panel) const;
    std::vector<std::string> MemoLines() const;
    // True when a line of the log holds `text`.
    bool LogHolds(const std::string& text) const;
    // The page of that class.
    TformIncl* Page(const char* className) const;
    // The page the operator sees: the one on top in the middle of the pages' pane (null when
    // none is there).
    TformIncl* PageOnTop() const;
    TControl* Control(TformIncl* page, const char* name) const;

private:
    TRigOptions options_;
    std::string folder_;
    std::unique_ptr<TUnitSim> sim_;
    // The unit's history, empty, as every unit has one (a test may plug in a ring of its own).
    std::unique_ptr<THistoryRing> history_;
    std::unique_ptr<TFastClock> clock_;
    std::unique_ptr<TProgramWindows> windows_;
    std::string dataHome_; // XDG_DATA_HOME before the rig, restored after it
    bool hadDataHome_ = false;
    // The platform's hooks as they stood before the rig, put back after it: a test that sets
    // one and ends early leaves none behind for the tests after it.
    TFileDialogHook filesBefore_;
    TMessageDlgHook dialogsBefore_;
    TMessageBoxHook boxesBefore_;
    TModalHook modalBefore_;
};

// The lines the simulated unit took in that begin with `prefix`, in order.
std::vector<std::string> LinesStarting(TWindowRig& rig, const std::string& prefix);
// The lines that wrote the setting `keyword` ("+keyword" and a value), in order; the bare
// "+keyword" is a read (the idle poll reads the threshold whenever the worker is free).
std::vector<std::string> UnitWrites(TWindowRig& rig, const std::string& keyword);
bool StartsWith(const std::string& text, const std::string& head);
// True when `text` is longer than `tail` and ends with it.
bool EndsWith(const std::string& text, const std::string& tail);

// A modem that dials and leaves its data state at once.
TModemOptions QuickModem();
// The simulated unit in the sleep with fixes, the mode whose zone is read and written, holding
// `zone`.
void SetUnitZone(TWindowRig& rig, const std::string& zone);

// The text of the control `name` of the page of class `page`.
std::string ControlText(TWindowRig& rig, const char* page, const char* name);
TLabel* PageLabel(TWindowRig& rig, const char* page, const char* name);
TColor LabelColour(TWindowRig& rig, const char* page, const char* name);
// The pages' tree, and its node of that text (null when there is none).
TFrTreeView* PageTree(TWindowRig& rig);
TTreeNode* PageNode(TWindowRig& rig, const std::string& text);
// Shows the page of that tree node, as the engineer's click does.
void ShowPageNode(TWindowRig& rig, const std::string& text);

// Clicks "Прочитать все" or "Записать все" (`tool`) and waits for the run's closing message
// and the main controls to come back; returns the message (empty when none came).
std::string RunAll(TWindowRig& rig, const char* tool);
// Clicks a page's button and waits until the worker has taken the command, the main controls
// are back and what the run queued last is applied.
void RunPageCommand(TWindowRig& rig, const char* tool);
// Waits until the window has let the connection go and its hang-up has ended.
bool EndsDisconnected(TWindowRig& rig, int ms = 30000);
// "Прочитать все" with the cable pulled at the request `keyword` (TUnitFaults::VanishKeyword):
// true once the window has let the connection go and applied what the loss queued.
bool ReadAllCutAt(TWindowRig& rig, const std::string& keyword);
// The simulated unit refuses the request `keyword` from now on (TUnitFaults::RefuseKeyword).
void RefuseKeyword(TWindowRig& rig, const std::string& keyword);

// The GPS page's transfer (`save`: reading the receiver into `file`, else loading `file`), as
// the engineer starts it: names the file in the page's field and clicks its button. The page must
// be shown and the window connected.
void StartGpsTransfer(TWindowRig& rig, bool save, const std::string& file);
// The same, then waits for the transfer's outcome label and the main controls; the label's
// colour.
TColor GpsTransfer(TWindowRig& rig, bool save, const std::string& file);
// How often the PC sent `text` to the unit since the simulator's records were cleared (what the
// pass-through carries is in no unit line).
int TimesSent(TWindowRig& rig, const std::string& text);

// Saves the window's settings into `file` through "Настройки" > "Сохранить".
void SaveSettings(TWindowRig& rig, const std::string& file);
// Loads `file` through "Настройки" > "Загрузить", answering the boxes with `answers`; returns
// what the boxes said.
std::vector<std::string> LoadSettings(TWindowRig& rig, const std::string& file,
                                      std::deque<TModalResult> answers = {mrOk});

// The file dialogs answer with the files given, one per dialog, and the message dialogs with the
// answers given (Cancel once they run out), recording what they asked; both hooks are put back
// afterwards.
class TScriptedDialogs {
public:
    TScriptedDialogs(std::deque<std::string> files, std::deque<TModalResult> answers);
    ~TScriptedDialogs();

    int FileDialogs = 0;
    std::vector<std::string> Questions;
    std::vector<TMsgDlgType> Types;

private:
    std::deque<std::string> files_;
    std::deque<TModalResult> answers_;
    TFileDialogHook oldFiles_;
    TMessageDlgHook oldDialogs_;
};

// The message dialogs answer `answer`, every one, recording what they said; the hook is put back
// afterwards.
class TMessageAnswers {
public:
    explicit TMessageAnswers(TModalResult answer = mrOk);
    ~TMessageAnswers();

    std::vector<std::string> Texts;
    std::vector<TMsgDlgType> Types;

private:
    TMessageDlgHook previous_;
};

// What became of a question shown for real (no hook answering it) while the window asked it.
struct TShownQuestion {
    std::string Text;
    bool Shown = false;
    // Still up `graceMs` after its point was gone (WithRealQuestion): the test answered it
    // ("Нет", else "ОК") so as to go on.
    bool Lingered = false;
    // The message dialogs shown after it (also one asked again in its place), in order, each
    // answered at once ("Нет", else "ОК").
    std::vector<std::string> Later;
};

// Runs `act` with the message dialogs shown for real: `onShown` acts on the first one once it is
// up (null: nothing); once `settled` holds, that one has `graceMs` to go by itself or be
// answered. The boxes the program puts up through Application->MessageBox are still answered by
// the test environment.
void WithRealQuestion(const std::function<void()>& act, TShownQuestion& shown,
                      const std::function<void(QMessageBox&)>& onShown,
                      const std::function<bool()>& settled, int graceMs);
// A key pressed in a message box shown for real, where the keyboard gives it: to the button the
// box's focus is on (the box itself when none has it).
void PressKeyIn(QMessageBox& box, int qtKey);
// The same for the main window's close query; true when the window would close.
bool CloseWithRealQuestion(TWindowRig& rig, TShownQuestion& shown,
                           const std::function<void(QMessageBox&)>& onShown,
                           const std::function<bool()>& settled, int graceMs);

// The simulated unit's bootloader for the length of a test, made and freed under the simulator's
// lock.
class TRigBootloader {
public:
    explicit TRigBootloader(TUnitSim& sim);
    ~TRigBootloader();
    // Runs `action` on the bootloader with the simulator's state locked.
    void Run(const std::function<void(TSimBootloader&)>& action);

private:
    TUnitSim& sim_;
    std::unique_ptr<TSimBootloader> boot_;
};

// The simulated unit's GPS receiver for the length of a test, made and freed under the
// simulator's lock.
class TRigGps {
public:
    explicit TRigGps(TUnitSim& sim);
    ~TRigGps();
    // Runs `action` on the receiver with the simulator's state locked.
    void Run(const std::function<void(TGpsReceiverModel&)>& action);
    // The well-formed frames of message `id` the receiver took in since its records were cleared.
    int Received(uint8_t id);

private:
    TUnitSim& sim_;
    std::unique_ptr<TGpsReceiverModel> gps_;
};

} // namespace mwtest
