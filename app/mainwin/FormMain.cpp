#include "app/mainwin/FormMain.h"

#include "app/controller/Controller.h"
#include "app/controller/ControllerView.h"
#include "app/controller/FailureText.h"
#include "app/firmware/BootLink.h"
#include "app/firmware/FlashImage.h"
#include "app/firmware/FlashingCloseGuard.h"
#include "app/firmware/FormUpdateIns.h"
#include "app/firmware/ServiceFlashing.h"
#include "app/mainwin/ConnectFailureText.h"
#include "app/mainwin/Connection.h"
#include "app/mainwin/DlgSplash.h"
#include "app/mainwin/FormAbout.h"
#include "app/mainwin/ToolImages.h"
#include "app/pages/FormIncl.h"
#include "app/pages/common/FormCommon.h"
#include "app/pages/gprs/FormGPRS.h"
#include "app/pages/gps/FormGPS.h"
#include "app/pages/history/FormHistory.h"
#include "app/pages/phones/FormPhones.h"
#include "app/pages/power/FormPower.h"
#include "app/queue/Appliers.h"
#include "app/queue/LogMemoWriter.h"
#include "app/queue/OutArray.h"
#include "app/worker/CommandCodes.h"
#include "app/worker/MainThread.h"
#include "controls/memo/FrMemo.h"
#include "controls/progress/FrProgressBar.h"
#include "controls/splitter/FrSplitter.h"
#include "controls/splitter/FrSplitterPane.h"
#include "controls/tree/FrTreeView.h"
#include "device/ModemWorker.h"
#include "platform/classes/Properties.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Menus.h"
#include "platform/forms/Timer.h"
#include "platform/graphics/Cursors.h"
#include "platform/graphics/ImageList.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Threads.h"
#include "platform/rtl/Version.h"
#include "platform/stdctrls/Button.h"
#include "platform/stdctrls/StatusBar.h"
#include "platform/stdctrls/ToolBar.h"
#include "platform/stdctrls/TreeNodes.h"

namespace {

// The page selected by each state index of the page tree's nodes (the nodes come from the
// description; the GPS page's node is added while the unit's firmware has that page).
constexpr const char* PageClassOfState[] = {"TformCommon", "TformGPRS",  "TformHistory",
                                            "TformPhones", "TformPower", "TformGPS"};

// The tool buttons a connection enables, and the menu items with them.
constexpr const char* ConnectedTools[] = {"tbtnDisconnect", "tbtnRead",     "tbtnReadAll",
                                          "tbtnWrite",      "tbtnWriteAll", "tbtnDefault",
                                          "tbtnDefaultAll"};
constexpr const char* ConnectedItems[] = {"mnuDisconnect", "N1", "N2"};
// What the update dialog locks of the tool bar: the unit's commands. The factory values only
// change what the pages show, and stay as the connection left them.
constexpr const char* LockedTools[] = {"tbtnDisconnect", "tbtnRead", "tbtnReadAll", "tbtnWrite",
                                       "tbtnWriteAll"};
constexpr const char* Menus[] = {"mnuFile", "mnuConnection", "mnuSettings", "mnuHelp", "mnuPanel"};

const std::string PortOpenFailed = "Ошибка при открытии Com порта! ";

} // namespace

TformMain::TformMain(TComponent* owner)
    : TForm(owner), imageAtHand_(std::make_unique<TFlashImage>()) {}

TformMain::~TformMain() = default;

void TformMain::DeclareMethods(TMethodTable& m) {
    m.Add("FormCreate", &TformMain::FormCreate);
    m.Add("FormDestroy", &TformMain::FormDestroy);
    m.Add("FormCloseQuery", &TformMain::FormCloseQuery);
    m.Add("Timer1Timer", &TformMain::Timer1Timer);
    m.Add("tv1Change", &TformMain::tv1Change);
    m.Add("tbtnConnectClick", &TformMain::tbtnConnectClick);
    m.Add("tbtnDisconnectClick", &TformMain::tbtnDisconnectClick);
    m.Add("tbtnReadClick", &TformMain::tbtnReadClick);
    m.Add("tbtnWriteClick", &TformMain::tbtnWriteClick);
    m.Add("tbtnReadAllClick", &TformMain::tbtnReadAllClick);
    m.Add("tbtnWriteAllClick", &TformMain::tbtnWriteAllClick);
    m.Add("tbtnDefaultClick", &TformMain::tbtnDefaultClick);
    m.Add("tbtnDefaultAllClick", &TformMain::tbtnDefaultAllClick);
    m.Add("N1Click", &TformMain::N1Click);
    m.Add("N2Click", &TformMain::N2Click);
    m.Add("N4Click", &TformMain::N4Click);
    m.Add("mnuSaveClick", &TformMain::mnuSaveClick);
    m.Add("mnuLoadClick", &TformMain::mnuLoadClick);
    m.Add("mnuExitClick", &TformMain::mnuExitClick);
    m.Add("mnuAboutClick", &TformMain::mnuAboutClick);
    m.Add("FrBitBtn1Click", &TformMain::FrBitBtn1Click);
    m.Add("FrButton1Click", &TformMain::FrButton1Click);
}

template <class T> T* TformMain::Part(const char* name) const {
    T* part = dynamic_cast<T*>(FindComponent(name));
    if (part == nullptr)
        throw EComponentError(std::string("The main window has no ") + name);
    return part;
}

// The settings files' dialogs are looked up from the window's other source files.
template TSaveDialog* TformMain::Part<TSaveDialog>(const char*) const;
template TOpenDialog* TformMain::Part<TOpenDialog>(const char*) const;

TToolButton* TformMain::Tool(const char* name) const {
    return Part<TToolButton>(name);
}

TMenuItem* TformMain::Item(const char* name) const {
    return Part<TMenuItem>(name);
}

TStatusBar* TformMain::StatusBar() const {
    return Part<TStatusBar>("StatusBar1");
}

void TformMain::AttachWindows(TdlgSplash* splash, TFormAbout* about, TformUpdateIns* update) {
    splash_ = splash;
    about_ = about;
    update_ = update;
    // An owner freeing its components tells the others only of those that asked for it.
    for (TComponent* window : std::initializer_list<TComponent*>{splash, about, update})
        if (window != nullptr)
            window->FreeNotification(this);
}

void TformMain::Notification(TComponent* component, TOperation operation) {
    TForm::Notification(component, operation);
    if (operation != opRemove || component == nullptr)
        return;
    // What is queued or waited for after a dialog went must find it gone, not freed.
    if (component == splash_)
        splash_ = nullptr;
    if (component == about_)
        about_ = nullptr;
    if (component == update_)
        update_ = nullptr;
}

// ---- creation and destruction -------------------------------------------------------------------

void TformMain::FormCreate(TObject*) {
    SetCaption(Caption() + ProgramFileVersion());
    PlaceProgressBar();
    queue_ = std::make_unique<TOutArray>();
    pageLog_ = std::make_unique<TLogMemoWriter>(Part<TFrMemo>("Memo1"), *queue_);
    toolImages_ = MakeToolImages();
    Part<TToolBar>("ToolBar1")->SetImages(toolImages_.get());
    CreatePages();
    LoadCurrentSettings();
    for (TformIncl* page : Pages())
        DockPage(page);
    Part<TFrTreeView>("tv1")->ExpandAllNodes();
    ShowPage(PageOf("TformCommon"));
    // The main window is never closed under a flashing.
    RefuseCloseWhileFlashing(*this, [this] {
        return (update_ != nullptr && update_->Flashing()) ||
               (service_ != nullptr && service_->Running());
    });
}

void TformMain::PlaceProgressBar() {
    TStatusBar* bar = StatusBar();
    auto* progress = Part<TFrProgressBar>("FrProgressBar1");
    TStatusPanels* panels = bar->Panels();
    int left = 0;
    for (int i = 0; i < ProgressPanel; ++i)
        left += panels->Items(i)->Width() + 1;
    progress->SetParent(bar);
    progress->SetBounds(left, 1, panels->Items(ProgressPanel)->Width() - 4, bar->Height() - 1);
}

void TformMain::CreatePages() {
    // The creation order is the order of read all, write all, save and load.
    TCustomForm::Create<TformCommon>(this);
    TCustomForm::Create<TformGPRS>(this);
    TCustomForm::Create<TformHistory>(this);
    TCustomForm::Create<TformPhones>(this);
    TCustomForm::Create<TformPower>(this);
    TCustomForm::Create<TformGPS>(this);
    for (TformIncl* page : Pages())
        page->SetLog(pageLog_.get());
}

void TformMain::FormDestroy(TObject*) {
    destroying_ = true;
    // The drain stops first: nothing may be applied to what goes next.
    if (auto* timer = dynamic_cast<TTimer*>(FindComponent("Timer1")))
        timer->SetEnabled(false);
    if (queue_ == nullptr)
        return; // the window was never whole
    // Written when the window was closed; a window freed without closing writes them now, and
    // a folder that cannot be written must not keep the program from ending.
    if (!exitSettingsDone_) {
        std::string failure;
        WriteSettings(SettingsFile(), failure);
    }
    EndConnection();
    endRequest_.reset();
    service_.reset();
    // Pages go before the queue's elements are freed with it; nothing applies them any more.
    std::vector<TformIncl*> pages = Pages();
    for (TformIncl* page : pages)
        page->Free();
    currentPage_ = nullptr;
    queue_.reset();
    pageLog_.reset();
}

void TformMain::FormCloseQuery(TObject*, bool& canClose) {
    // The connect dialog or the connection-progress window is up: both are modal, and the
    // window under them takes no close (closed, it would free its pages and the output queue
    // while the worker thread's connect sequence writes into them). Or the window already waits
    // for a stopped command to end.
    if (connecting_ || waitingForStop_) {
        canClose = false;
        return;
    }
    // A unit a flashing left without firmware can be flashed again only while the program runs.
    if (canClose)
        canClose = LeaveUnitInBootloader();
    // A read or write that runs is stopped after the page in progress and its end told before
    // the window goes: the window's pages and queue go with it, and the run writes into them.
    if (canClose)
        StopCommandBeforeClose();
    // The settings are written before the window goes, so that a file that cannot be written
    // still leaves the engineer a choice.
    if (canClose)
        canClose = SaveSettingsAtExit();
    closeAccepted_ = canClose;
}

std::string TformMain::LeaveUnitInBootloaderQuestion(const std::string& image,
                                                     TFlashMemory memory) {
    const char* state = memory == TFlashMemory::Erased
                            ? "рабочей прошивки в нём нет."
                            : "а его память могла быть стёрта: рабочей прошивки в нём может не "
                              "быть.";
    return std::string("Перепрошивка не завершена: устройство осталось в режиме загрузчика, ") +
           state +
           "\n\nПока программа открыта, она может записать прошивку в устройство снова: "
           "образ «" +
           image +
           "» у неё есть. После закрытия программы этого образа у неё не будет: записать "
           "прошивку в устройство можно будет только из файла прошивки (HEX) и только с кодом "
           "сервисного доступа, а без него устройство придётся отправить в сервисный центр.\n\n"
           "Закрыть программу?";
}

bool TformMain::LeaveUnitInBootloader() {
    if (!UnitInBootloader() || imageAtHand_->Empty())
        return true;
    // A file by its name, as the update dialog shows it.
    const std::string& name = imageAtHand_->Name;
    const std::string shown =
        imageAtHand_->Version.empty() ? name.substr(name.find_last_of('/') + 1) : name;
    // Enter keeps the window, and with it the image.
    return MessageDlgDefault(LeaveUnitInBootloaderQuestion(shown, unitMemory_), mtWarning,
                             {mbYes, mbNo}, mbNo) == mrYes;
}

void TformMain::StopCommandBeforeClose() {
    TController* controller = LiveController();
    if (controller == nullptr || controller->Running() == TController::TRunKind::None)
        return;
    StopRunningCommand();
    // After the page in progress: the command's end (its log line, and its box if it has one)
    // comes before the window goes.
    waitingForStop_ = true;
    while (LiveController() != nullptr &&
           LiveController()->Running() != TController::TRunKind::None) {
        CheckSynchronize(10);
        Application->ProcessMessages();
    }
    waitingForStop_ = false;
    DrainOutArray(*queue_);
}

// ---- pages --------------------------------------------------------------------------------------

std::vector<TformIncl*> TformMain::Pages() const {
    std::vector<TformIncl*> pages;
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* page = dynamic_cast<TformIncl*>(Components(i)))
            pages.push_back(page);
    return pages;
}

TformIncl* TformMain::PageOf(const char* className) const {
    for (TformIncl* page : Pages())
        if (page->ClassType()->ClassNameIs(className))
            return page;
    return nullptr;
}

TTreeNode* TformMain::PageNode(const TformIncl* page) const {
    TTreeNodes* nodes = Part<TFrTreeView>("tv1")->Items();
    for (int i = 0; i < nodes->Count(); ++i) {
        TTreeNode* node = nodes->Item(i);
        const int state = node->StateIndex();
        if (state >= 0 && state < static_cast<int>(std::size(PageClassOfState)) &&
            page->ClassType()->ClassNameIs(PageClassOfState[state]))
            return node;
    }
    return nullptr;
}

std::string TformMain::PageTitle(TformIncl* page) const {
    const TTreeNode* node = page != nullptr ? PageNode(page) : nullptr;
    return node != nullptr ? node->Text() : page != nullptr ? page->Caption() : std::string();
}

void TformMain::ShowPage(TformIncl* page) {
    if (page == nullptr)
        return;
    // As the operator's click: the page's node is selected, and its change places the page. A
    // page without a node (the GPS page on a unit without it) is placed with none selected.
    auto* tree = Part<TFrTreeView>("tv1");
    TTreeNode* node = PageNode(page);
    if (tree->Selected() != node)
        tree->SetSelected(node);
    PlacePage(page);
}

void TformMain::PlacePage(TformIncl* page) {
    if (page == nullptr)
        return;
    // Every other page is hidden, not only the one shown before (the pages are docked and shown
    // one over another at start): a page out of sight takes neither the focus nor a key.
    // Mended: Tab and the keys reached pages out of sight, changing values the engineer could
    // not see, which the next write sent to the unit (corrupted data).
    for (TformIncl* other : Pages())
        if (other != page)
            other->Hide();
    TFrSplitterPane* pane = Part<TFrSplitter>("FrSplitter2")->LowerRightPane();
    page->SetBoundsRect(pane->ClientRect());
    page->Show();
    page->BringToFront();
    currentPage_ = page;
}

void TformMain::DockPage(TformIncl* page) {
    TFrSplitterPane* pane = Part<TFrSplitter>("FrSplitter2")->LowerRightPane();
    page->SetParent(pane);
    page->SetAlign(alClient);
    page->SetBoundsRect(pane->ClientRect());
    page->Show();
}

void TformMain::tv1Change(TObject*, TTreeNode* node) {
    if (node == nullptr)
        return;
    const int state = node->StateIndex();
    if (state >= 0 && state < static_cast<int>(std::size(PageClassOfState)))
        PlacePage(PageOf(PageClassOfState[state]));
}

// ---- the drain timer ----------------------------------------------------------------------------

void TformMain::Timer1Timer(TObject* sender) {
    auto* timer = dynamic_cast<TTimer*>(sender);
    if (timer == nullptr || queue_ == nullptr || destroying_)
        return;
    OutTimerTick(*timer, *queue_);
}

void TformMain::TFreeControl::operator()(TButton* button) const {
    if (button != nullptr)
        button->Free();
}

// ---- connection state ---------------------------------------------------------------------------

TController* TformMain::LiveController() const {
    return connection_ != nullptr ? connection_->Controller() : nullptr;
}

void TformMain::SetConnectedState() {
    Tool("tbtnConnect")->SetEnabled(false);
    Item("mnuConnect")->SetEnabled(false);
    for (const char* name : ConnectedTools)
        Tool(name)->SetEnabled(true);
    for (const char* name : ConnectedItems)
        Item(name)->SetEnabled(true);
}

void TformMain::SetDisconnectedState() {
    // An update offer does not outlive the connection it was made to (its lock goes first).
    if (update_ != nullptr)
        update_->WithdrawOffer();
    Tool("tbtnConnect")->SetEnabled(true);
    Item("mnuConnect")->SetEnabled(true);
    for (const char* name : ConnectedTools)
        Tool(name)->SetEnabled(false);
    for (const char* name : ConnectedItems)
        Item(name)->SetEnabled(false);
    // A command that was running when the connection went leaves its controls to the window.
    Part<TControl>("tv1")->SetEnabled(true);
    for (const char* name : Menus)
        Item(name)->SetEnabled(true);
    ClearUnitState();
}

void TformMain::ClearUnitState() {
    // Nothing of a unit that is no longer connected stays: not its port, phone, firmware and
    // flash type, nor the outcome colours of its requests, nor its values as its own: the pages
    // keep showing them, as the engineer's for the next unit.
    TStatusPanels* panels = StatusBar()->Panels();
    for (int i = 0; i < panels->Count(); ++i)
        panels->Items(i)->SetText("");
    for (TformIncl* page : Pages()) {
        page->ReleaseUnitValues();
        page->ClearMarks();
    }
}

void TformMain::DisableControls() {
    Part<TControl>("tv1")->SetEnabled(false);
    for (const char* name : LockedTools)
        Tool(name)->SetEnabled(false);
    for (const char* name : Menus)
        Item(name)->SetEnabled(false);
    Item("N4")->SetEnabled(false);
}

void TformMain::EnableControls() {
    Part<TControl>("tv1")->SetEnabled(true);
    for (const char* name : LockedTools)
        Tool(name)->SetEnabled(true);
    for (const char* name : Menus)
        Item(name)->SetEnabled(true);
    Item("N4")->SetEnabled(true);
}

TControllerView TformMain::MakeView() {
    TControllerView view;
    view.Queue = queue_.get();
    if (!endRequest_) {
        endRequest_.reset(new TButton(nullptr));
        endRequest_->OnClick = [this](TObject*) { ConnectionEndRequested(); };
    }
    view.EndRequest = endRequest_.get();
    view.Log = Part<TFrMemo>("Memo1");
    if (splash_ != nullptr) {
        view.SplashText = splash_->StepPanel();
        view.SplashDone = splash_->DoneButton();
    }
    TStatusPanels* panels = StatusBar()->Panels();
    view.VersionPanel = panels->Items(2);
    view.FlashPanel = panels->Items(3);
    view.MainControls = MainControls();
    view.Pages = Pages();
    view.Adapt.Tree = Part<TFrTreeView>("tv1");
    view.Adapt.Common = PageOf("TformCommon");
    view.Adapt.Gprs = PageOf("TformGPRS");
    view.Adapt.History = PageOf("TformHistory");
    view.Adapt.Power = PageOf("TformPower");
    view.SettingsFile = SettingsFile();
    view.ShowPage = [this](TformIncl* page) { ShowPage(page); };
    view.PageTitle = [this](TformIncl* page) { return PageTitle(page); };
    view.UpdateShowing = [this] { return update_ != nullptr && update_->HoldsLine(); };
    view.ClearUpdateState = [this] {
        if (update_ != nullptr)
            update_->ClearUpdateState();
    };
    view.OfferUpdate = [this](const TUnitFirmware& unit) { OfferUpdate(unit); };
    return view;
}

TMainControls TformMain::MainControls() {
    TMainControls controls;
    controls.Tree = Part<TControl>("tv1");
    for (const char* name : {"tbtnDisconnect", "tbtnRead", "tbtnWrite", "tbtnReadAll",
                             "tbtnWriteAll", "tbtnDefault", "tbtnDefaultAll"})
        controls.ToolButtons.push_back(Tool(name));
    for (const char* name : Menus)
        controls.Menus.push_back(Item(name));
    // A read all or a write all leaves "Отключиться" to the engineer: it stops the run.
    controls.StopTool = Tool("tbtnDisconnect");
    controls.StopMenu = Item("mnuConnection");
    return controls;
}

// ---- connect and disconnect ---------------------------------------------------------------------

void TformMain::tbtnConnectClick(TObject*) {
    if (connecting_ || connection_ != nullptr || queue_ == nullptr)
        return;
    connecting_ = true;
    struct TReset {
        bool& flag;
        ~TReset() { flag = false; }
    } reset{connecting_};
    // After a built-in image was flashed the unit is connected again with the same choices.
    const bool again = update_ != nullptr && update_->State() == 3;
    if (again) {
        Sleep(100);
        Application->ProcessMessages();
    }
    TConnectChoice choice;
    TModalResult result = mrCancel;
    {
        TIniFile ini(SettingsFile());
        result = RunConnectDialog(this, ini, choice, again);
    }
    if (result == mrOk)
        ConnectWith(choice);
}

bool TformMain::ConnectWith(const TConnectChoice& choice) {
    auto connection =
        std::make_unique<TConnection>(Part<TFrMemo>("Memo1"), *queue_, choice, workerClock_);
    try {
        connection->Open();
    } catch (const std::exception& e) {
        Application->MessageBox(PortOpenFailed + e.what(), Application->Title(),
                                MB_OK | MB_ICONERROR);
        return false;
    }
    TStatusPanels* panels = StatusBar()->Panels();
    panels->Items(0)->SetText(choice.Port);
    // The dialog's phone text, on the cable as well: the dialog keeps it for either link.
    panels->Items(1)->SetText(choice.Phone);
    bootLink_.reset();
    connection->Start(MakeView());
    connection_ = std::move(connection);
    TModalResult result = mrOk;
    if (splash_ != nullptr) {
        splash_->StepPanel()->SetCaption("");
        splash_->SetModalResult(mrNone);
        const bool wasConnecting = connecting_;
        connecting_ = true;
        result = splash_->ShowModal();
        connecting_ = wasConnecting;
    } else {
        // No progress window: wait for the connect sequence itself.
        while (connection_ != nullptr &&
               LiveController()->Outcome() == TController::TOutcome::Pending) {
            CheckSynchronize(10);
            Application->ProcessMessages();
        }
    }
    TController* controller = LiveController();
    if (result == mrOk && controller != nullptr &&
        controller->Outcome() == TController::TOutcome::Succeeded) {
        SetConnectedState();
        // The unit runs firmware.
        unitMemory_ = TFlashMemory::Untouched;
        // The update offer may have come while the progress window showed: it keeps the window
        // locked.
        if (update_ != nullptr && update_->Visible())
            LockMainWindow(true);
        return true;
    }
    // A failed connect ends with the progress window closed and the log's lines; a unit found
    // in its bootloader is offered its flashing.
    if (result == mrOk && controller != nullptr && controller->FoundUnitInBootloader()) {
        // The worker left the line standing: the unit is flashed over it, or it is hung up.
        connection_->WaitFor();
        if (!OfferFlashingInBootloader(BootloaderFoundText()))
            EndAndHangUp();
        return false;
    }
    EndConnection();
    return false;
}

void TformMain::EndConnection(bool hangUp) {
    if (connection_ != nullptr) {
        // Let go of first: what the thread still hands over while it ends sees no connection.
        std::unique_ptr<TConnection> ending = std::move(connection_);
        bootLink_.reset();
        ending->Retire();
        // The hang-up (or the cable's session end) runs on the worker thread's way out; the
        // window waits for it, running the thread's hand-overs meanwhile. A unit or modem that
        // never answers ends it by the link's own time-outs.
        ending->WaitFor();
        if (hangUp) {
            // The worker left the line as it was (an update owned it, or the unit was found in
            // its bootloader): the connection's own disconnect hangs it up.
            ending->HangUp();
            ending->WaitFor();
        }
        // What it queued is applied before it goes: its end clicks find no connection, and
        // nothing of it is shown after the window turned disconnected. A window being freed
        // applies nothing more: the queue goes with its elements.
        if (!destroying_)
            DrainOutArray(*queue_);
        ending.reset();
        if (Screen != nullptr)
            Screen->SetCursor(crDefault);
    }
    if (!destroying_)
        SetDisconnectedState();
}

void TformMain::EndAndHangUp() {
    EndConnection(true);
}

void TformMain::ConnectionEndRequested() {
    // A click queued by a connection that has already ended finds none.
    if (connection_ != nullptr)
        EndConnection();
}

void TformMain::tbtnDisconnectClick(TObject*) {
    // A service flashing holds the line (the button is disabled meanwhile; a click queued
    // before does nothing): its own end ends the connection.
    if (service_ != nullptr && service_->Running())
        return;
    // A read or write that runs is stopped after the page in progress first; the connection ends
    // after it.
    if (!StopRunningCommand())
        EndConnection();
}

bool TformMain::StopRunningCommand() {
    TController* controller = LiveController();
    if (controller == nullptr || connection_->Thread() == nullptr ||
        controller->Running() == TController::TRunKind::None)
        return false;
    if (!controller->StopAsked()) {
        connection_->Thread()->StopRun();
        // Asked once: the command's end and the disconnect follow by themselves.
        Tool("tbtnDisconnect")->SetEnabled(false);
        Item("mnuDisconnect")->SetEnabled(false);
    }
    return true;
}

void TformMain::mnuExitClick(TObject*) {
    // Asked first, as any close is: an answer that keeps the window keeps the connection as it
    // stands. The connection ends once the window goes.
    closeAccepted_ = false;
    Close();
    if (closeAccepted_)
        EndConnection();
}

// ---- commands -----------------------------------------------------------------------------------

void TformMain::RunCommand(uint8_t code, bool write, bool allPages) {
    TController* controller = LiveController();
    if (controller == nullptr || connection_->Thread() == nullptr)
        return;
    if (allPages) {
        for (TformIncl* page : Pages())
            write ? page->PrepareWrite() : page->PrepareUnitRead();
    } else {
        if (currentPage_ == nullptr)
            return;
        write ? currentPage_->PrepareWrite() : currentPage_->PrepareUnitRead();
        controller->SetPage(currentPage_);
    }
    connection_->Thread()->SetCommand(code);
}

bool TformMain::Connected() {
    TController* controller = LiveController();
    return controller != nullptr && connection_->Thread() != nullptr &&
           controller->Outcome() == TController::TOutcome::Succeeded;
}

bool TformMain::RunPageCommand(uint8_t code) {
    if (!Connected())
        return false;
    connection_->Thread()->SetCommand(code);
    return true;
}

void TformMain::tbtnReadClick(TObject*) {
    RunCommand(cmdReadPage, false, false);
}

void TformMain::tbtnWriteClick(TObject*) {
    RunCommand(cmdWritePage, true, false);
}

void TformMain::tbtnReadAllClick(TObject*) {
    RunCommand(cmdReadAll, false, true);
}

void TformMain::tbtnWriteAllClick(TObject*) {
    RunCommand(cmdWriteAll, true, true);
}

void TformMain::tbtnDefaultClick(TObject*) {
    if (currentPage_ == nullptr)
        return;
    currentPage_->SetDefaults();
    // The factory values are the engineer's: no label stays blue for a value the unit no longer
    // holds.
    currentPage_->FollowHeldValues();
}

void TformMain::tbtnDefaultAllClick(TObject*) {
    for (TformIncl* page : Pages()) {
        page->SetDefaults();
        page->FollowHeldValues();
    }
}

void TformMain::N1Click(TObject* sender) {
    tbtnDefaultClick(sender);
}

void TformMain::N2Click(TObject* sender) {
    tbtnDefaultAllClick(sender);
}

// ---- settings files, log, About -----------------------------------------------------------------

void TformMain::FrBitBtn1Click(TObject*) {
    Part<TFrMemo>("Memo1")->Lines()->Clear();
}

void TformMain::FrButton1Click(TObject*) {
    auto* dialog = Part<TSaveDialog>("SFD");
    if (!dialog->Execute())
        return;
    TStringStream text;
    Part<TFrMemo>("Memo1")->Lines()->SaveToStream(text, &TEncoding::CP1251());
    try {
        // Whole or not at all: a failed save leaves no cut log and an old file as it was.
        WriteFileAtomic(dialog->FileName(), text.DataString());
    } catch (const Exception& e) {
        Application->MessageBox("Журнал не сохранён в файл «" + dialog->FileName() +
                                    "»: " + FailureWords(e) + ".",
                                Application->Title(), MB_OK | MB_ICONERROR);
    }
}

void TformMain::mnuAboutClick(TObject*) {
    if (about_ != nullptr)
        about_->ShowModal();
}
