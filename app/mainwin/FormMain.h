#pragma once
// The main window (TformMain): the page tree on the left, the shown settings page on the right,
// the log with its two buttons below, the tool bar and menus that start every operator action,
// and the status bar (port, phone, firmware version, flash type) with the service progress bar
// inside its fourth panel. It owns what lives as long as the program (the output queue and the six
// pages) and the connection of the moment (see Connection.h); it never talks to a unit itself:
// every device action is a command code for the connection's worker thread, and the 50 ms drain
// timer applies what the worker queued.
//
// The window turns connected only when the connect succeeded and its connection still stands;
// the tool handlers do nothing without a connection, and a click queued by a connection that has
// ended is dropped. Cancel during a connect, and every disconnect, stops the worker thread and
// waits for it (its hang-up included) before the connection is freed and the window shows
// disconnected. A page comes to the front only
// through ShowPage, so the page shown, the selected tree node and the page the page buttons act
// on are always one page. "Отключиться" stays enabled while settings, the history or the GPS
// receiver's data are read or written: it stops the command after the page in progress (a
// receiver transfer between two frames), and the connection ends after its end was told.
//
// Closing (FormCloseQuery) is refused while the connect runs; otherwise it asks, in this order,
// whether to leave a unit a failed flashing of this session left in its bootloader, and whether
// to stop a read or write that runs (that question goes by itself when the run ends first; Esc
// answers "Нет" to both); then it writes "current.ini" in one atomic replace, and when that
// file cannot be written the engineer may save elsewhere, end without the settings, or stay.
// The connection ends only once the window goes; the drain timer stops first.

#include "app/connect/DlgConnect.h"
#include "app/firmware/FirmwareHost.h"
#include "app/pages/PageCommands.h"
#include "platform/forms/Forms.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TButton;
class TConnection;
class TController;
class TCustomImageList;
class TDevBootLink;
class TFormAbout;
class TFrMemo;
class TFrProgressBar;
class TFrSplitter;
class TFrTreeView;
class TLogMemoWriter;
class TServiceFlashing;
class TMenuItem;
class TOutArray;
class TStatusBar;
class TTimer;
class TToolButton;
class TWorkerClock;
class TTreeNode;
class TdlgSplash;
class TformIncl;
class TformUpdateIns;
struct TControllerView;
struct TFlashImage;
struct TMainControls;
struct TUnitFirmware;

class TformMain : public TForm, public TUpdateHost, public TServiceFlashHost, public TPageCommands {
    Q4_CLASS(TformMain, TForm)
public:
    explicit TformMain(TComponent* owner);
    ~TformMain() override;
    static void DeclareMethods(TMethodTable& m);

    // The windows made after the main window (the connection-progress window, About, the update
    // dialog); any may be null. The window lets go of each one as it is freed, whatever frees it
    // first: the program ending frees the dialogs before the main window.
    void AttachWindows(TdlgSplash* splash, TFormAbout* about, TformUpdateIns* update);
    TdlgSplash* SplashWindow() const { return splash_; }
    TFormAbout* AboutWindow() const { return about_; }
    TformUpdateIns* UpdateWindow() const { return update_; }

    // Brings `page` to the front the one way there is: its tree node is selected (as the
    // operator's click does), the page is shown over the others and becomes the page "Считать
    // страницу" and "Записать страницу" act on. The shown page, the selected node and the
    // current page are always one page.
    void ShowPage(TformIncl* page);
    // The page's name as its tree node shows it.
    std::string PageTitle(TformIncl* page) const;
    // Puts `page` into the window's page pane, filling it.
    void DockPage(TformIncl* page);
    // Every page, in component order (Common, GPRS, History, Phones, Power, GPS).
    std::vector<TformIncl*> Pages() const;
    TformIncl* CurrentPage() const { return currentPage_; }
    TformIncl* PageOf(const char* className) const;
    void SetConnectedState();
    // The tools of a disconnected window, and nothing shown of the last unit (ClearUnitState).
    void SetDisconnectedState();
    // The tree, the tools and menus of a connection off (on), for the update dialog.
    void DisableControls();
    void EnableControls();

    // The connection of the moment, with its controller; null when disconnected.
    TConnection* Connection() const { return connection_.get(); }
    TController* LiveController() const;
    TOutArray& Queue() const { return *queue_; }
    std::string SettingsFile() const;

    // Connects with the given choices (no dialog): opens the port, starts the connection and
    // shows the progress window. True when the window ends connected.
    bool ConnectWith(const TConnectChoice& choice);
    // The clock the connections' workers and the flashings time their waits by (the machine's
    // when null); tests hand in a faster one.
    void SetWorkerClock(TWorkerClock* clock);
    // Ends the connection (if any): stops its worker thread and waits for it, its hang-up
    // included (with `hangUp`, also for a worker that left the line to an update or a
    // bootloader), applies what it queued, frees it, and shows the disconnected state.
    void EndConnection(bool hangUp = false);
    // A read or write (of a page, of every page, of the history) that runs stops after the page
    // in progress, says what it did, and the connection ends after it. False when no such
    // command runs.
    bool StopRunningCommand();

    // Handlers named by the description.
    void FormCreate(TObject* sender);
    void FormDestroy(TObject* sender);
    void FormCloseQuery(TObject* sender, bool& canClose);
    void Timer1Timer(TObject* sender);
    void tv1Change(TObject* sender, TTreeNode* node);
    void tbtnConnectClick(TObject* sender);
    void tbtnDisconnectClick(TObject* sender);
    void tbtnReadClick(TObject* sender);
    void tbtnWriteClick(TObject* sender);
    void tbtnReadAllClick(TObject* sender);
    void tbtnWriteAllClick(TObject* sender);
    void tbtnDefaultClick(TObject* sender);
    void tbtnDefaultAllClick(TObject* sender);
    void N1Click(TObject* sender);
    void N2Click(TObject* sender);
    void N4Click(TObject* sender);
    void mnuSaveClick(TObject* sender);
    void mnuLoadClick(TObject* sender);
    void mnuExitClick(TObject* sender);
    void mnuAboutClick(TObject* sender);
    void FrBitBtn1Click(TObject* sender);
    void FrButton1Click(TObject* sender);

    // TPageCommands and TServiceFlashHost: a connection stands.
    bool Connected() override;
    // TPageCommands: a page's command, only while connected.
    bool RunPageCommand(uint8_t code) override;

    // TUpdateHost.
    std::string UnitVersionText() override;
    int UnitBuild() override;
    bool UnitVariantFlag() override;
    std::string FlashTypeText() override;
    void LockMainWindow(bool locked) override;
    void AddCaptionSuffix(const std::string& suffix) override;
    void ShowUnitVersion(const std::string& text) override;
    void StopWorker() override;
    TBootLink* BootLink() override;
    void TakeLine() override;
    void CancelRequests() override;
    void Reconnect(bool silently) override;
    void HangUp() override;
    // TUpdateHost and TServiceFlashHost: the image a unit found in its bootloader is offered.
    void KeepImageAtHand(const TFlashImage& image) override;
    void UnitLeftInBootloader(TFlashMemory memory) override;
    std::string ErrorWords(const std::exception& error) override;
    const TFlashImage& ImageAtHand() const { return *imageAtHand_; }
    // A flashing of this session left the unit in its bootloader with its memory erased, or
    // perhaps erased (UnitMemory), and no connect has found it running firmware since: closing
    // asks first (LeaveUnitInBootloaderQuestion).
    bool UnitInBootloader() const { return unitMemory_ != TFlashMemory::Untouched; }
    TFlashMemory UnitMemory() const { return unitMemory_; }

    // TServiceFlashHost (BootLink above serves both).
    bool PauseWorker() override;
    void LockForFlashing(bool locked) override;
    TFrCustomProgressBar* ProgressBar() override;
    void LogLine(const std::string& line) override;
    void Disconnect() override;
    // The service flashing of the moment (null before the first); for the close guard and tests.
    TServiceFlashing* ServiceFlashing() const { return service_.get(); }
    // How long the service flashing waits for the worker to hold off.
    static constexpr uint32_t WorkerPauseWaitMs = 5000;
    // The status panel the progress bar lies over: the flash type's.
    static constexpr int ProgressPanel = 3;
    // The question when the window is closed while a flashing of this session has left the unit
    // in its bootloader with its memory as `memory` says (erased, or perhaps erased), `image`
    // being the image the program keeps for it until it ends. Its default answer is "Нет".
    static std::string LeaveUnitInBootloaderQuestion(const std::string& image, TFlashMemory memory);

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    template <class T> T* Part(const char* name) const;
    TToolButton* Tool(const char* name) const;
    TMenuItem* Item(const char* name) const;
    TStatusBar* StatusBar() const;
    void CreatePages();
    // The tree node that selects `page`; null when the tree has none.
    TTreeNode* PageNode(const TformIncl* page) const;
    // Shows `page` over the others and makes it current (the tree's change handler).
    void PlacePage(TformIncl* page);
    void PlaceProgressBar();
    void LoadCurrentSettings();
    // Loads a settings file the engineer chose into every page and tells what it did not take.
    void LoadSettingsFile(const std::string& file);
    // Writes every page into `file`; raises when the file cannot be written.
    void WriteSettingsFile(const std::string& file);
    // The same; false with the reason in the operator's words when the file cannot be written
    // (the log gets the system's own text too).
    bool WriteSettings(const std::string& file, std::string& failure);
    // Asks for a file and writes the settings into it; a file that cannot be written is told,
    // and the engineer may choose another. True once the settings are in a file.
    bool SaveSettingsAs();
    // Writes "current.ini" as the window closes; when it cannot be written, asks whether to save
    // the settings elsewhere, end without them, or stay. False keeps the window.
    bool SaveSettingsAtExit();
    // As the window closes while a read or write runs (settings, history, the GPS receiver's
    // data): stops it after the page in progress (a receiver transfer between two frames) and
    // waits for its end to be told, so that nothing the run uses goes while it runs.
    void StopCommandBeforeClose();
    // As the window closes while a flashing of this session has left the unit in its bootloader:
    // asks whether to leave it so (false keeps the window).
    bool LeaveUnitInBootloader();
    TControllerView MakeView();
    TMainControls MainControls();
    // The end button's click, queued by the connection's worker: ends the connection of the
    // moment, if any.
    void ConnectionEndRequested();
    // Lets go of the connection and hangs it up.
    void EndAndHangUp();
    // A time-stamped line in the log, after every line queued before it.
    void LogStampedLine(const std::string& line);
    void OfferUpdate(const TUnitFirmware& unit);
    // After a connect that found the unit in its bootloader, its line still standing: offers to
    // flash it with the image at hand (or, with the service code, from a HEX file), or tells
    // why it cannot be; false when the connection is to be ended.
    bool OfferFlashingInBootloader(const std::string& found);
    // Sets a command for the connection's worker thread after preparing the pages; nothing
    // without a connection.
    void RunCommand(uint8_t code, bool write, bool allPages);
    // Nothing of the last unit left: its status panels emptied (the service flashing's state
    // stays), its values released as the unit's (the pages keep showing them) and every page's
    // marks cleared.
    void ClearUnitState();

    std::unique_ptr<TOutArray> queue_;
    std::unique_ptr<TLogMemoWriter> pageLog_;
    std::unique_ptr<TCustomImageList> toolImages_;
    TformIncl* currentPage_ = nullptr;
    std::unique_ptr<TConnection> connection_;
    // The hidden button whose queued click asks the window to end the connection.
    struct TFreeControl {
        void operator()(TButton* button) const;
    };
    std::unique_ptr<TButton, TFreeControl> endRequest_;
    std::unique_ptr<TDevBootLink> bootLink_;
    std::unique_ptr<TServiceFlashing> service_;
    std::unique_ptr<TFlashImage> imageAtHand_; // never null
    TdlgSplash* splash_ = nullptr;
    TFormAbout* about_ = nullptr;
    TformUpdateIns* update_ = nullptr;
    TWorkerClock* workerClock_ = nullptr;
    bool connecting_ = false;
    bool waitingForStop_ = false; // the close waits for a stopped command to end
    bool destroying_ = false;
    bool exitSettingsDone_ = false; // the close wrote the settings or the engineer let them go
    bool closeAccepted_ = false;    // the last close query let the window go
    TFlashMemory unitMemory_ = TFlashMemory::Untouched; // see UnitInBootloader
    bool serviceCode_ = false; // "current.ini" holds the service access code
};

// Puts the main window, its dialogs and the platform's classes its description names in the
// class registry (the libraries' classes it names are registered by StartProgramLibraries).
void RegisterMainWindowClasses();
