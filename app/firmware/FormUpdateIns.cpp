#include "app/firmware/FormUpdateIns.h"

#include "app/firmware/FirmwareHost.h"
#include "app/firmware/FlashOutcome.h"
#include "app/firmware/FlashingCloseGuard.h"
#include "controls/buttons/ButtonsRegistration.h"
#include "controls/buttons/GlyphButtonRegistration.h"
#include "controls/containers/ContainerControls.h"
#include "controls/progress/FrProgressBar.h"
#include "controls/progress/ProgressRegistration.h"
#include "device/WorkerClock.h"
#include "device/util/Helpers.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/forms/Dialogs.h"
#include "platform/rtl/Clock.h"
#include "platform/stdctrls/Button.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/Registration.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kGap = 8;
constexpr int kButtonsTop = 116;
constexpr int kButtonsBottomMargin = 15;

const char kInBootloaderVersion[] = "нет (режим загрузчика)";
const char kNewVersionCaption[] = "Доступна следующая версия для перепрошивки:";
const char kImageCaption[] = "Образ для записи в устройство:";

} // namespace

TformUpdateIns::TformUpdateIns(TComponent* owner) : TForm(owner), clock_(&TWorkerClock::System()) {}

TformUpdateIns::~TformUpdateIns() {
    if (thread_)
        thread_->Abort();
    thread_.reset();
}

void TformUpdateIns::DeclareMethods(TMethodTable& m) {
    m.Add("FormCreate", &TformUpdateIns::FormCreate);
    m.Add("FormShow", &TformUpdateIns::FormShow);
    m.Add("FormCloseQuery", &TformUpdateIns::FormCloseQuery);
    m.Add("btnUpdateVerClick", &TformUpdateIns::btnUpdateVerClick);
    m.Add("btnExitClick", &TformUpdateIns::btnExitClick);
}

void TformUpdateIns::SetClock(TWorkerClock* clock) {
    clock_ = clock != nullptr ? clock : &TWorkerClock::System();
}

TformUpdateIns* TformUpdateIns::Create(TComponent* owner, TUpdateHost& host, TWorkerClock* clock) {
    auto* dialog = TCustomForm::Create<TformUpdateIns>(owner);
    dialog->host_ = &host;
    if (clock != nullptr)
        dialog->clock_ = clock;
    const std::string suffix = ImageCaptionSuffix(dialog->images_[0].Header());
    if (!suffix.empty())
        host.AddCaptionSuffix(suffix);
    return dialog;
}

template <class T> T* TformUpdateIns::Part(const char* name) const {
    T* part = dynamic_cast<T*>(FindComponent(name));
    if (part == nullptr)
        throw EComponentError(std::string("The update dialog has no ") + name);
    return part;
}

TLabel* TformUpdateIns::Label(const char* name) const {
    return Part<TLabel>(name);
}

TButton* TformUpdateIns::Button(const char* name) const {
    return Part<TButton>(name);
}

TFrProgressBar* TformUpdateIns::Bar() const {
    return Part<TFrProgressBar>("FrProgressBar1");
}

void TformUpdateIns::FormCreate(TObject*) {
    state_ = 0;
    images_ = LoadBuiltInImages();
}

void TformUpdateIns::ReloadImages() {
    if (!Flashing())
        images_ = LoadBuiltInImages();
}

int TformUpdateIns::ChosenImage() const {
    if (host_ == nullptr)
        return 1;
    return ChooseBuiltInImage(host_->UnitBuild(), host_->UnitVariantFlag(), host_->FlashTypeText());
}

bool TformUpdateIns::Flashing() const {
    return state_ == 1 || (thread_ && !thread_->Finished());
}

void TformUpdateIns::ShowTimeLabels(bool visible) {
    for (const char* name : {"lbTimeAfterHead", "lbTimeAfter", "lbTimeLostHead", "lbTimeLost"})
        Label(name)->SetVisible(visible);
}

void TformUpdateIns::SetStatus(const std::string& text, TColor color) {
    TLabel* status = Label("lbError");
    status->SetCaption(text);
    status->Font()->SetColor(color);
    Arrange();
}

void TformUpdateIns::SetDetails(const std::string& text) {
    TLabel* details = Label("lbDetails");
    if (details->Caption() == text)
        return;
    details->SetCaption(text);
    Arrange();
}

void TformUpdateIns::Arrange() {
    // Each text as high as its wrapped lines; the buttons below the last one shown.
    int top = Label("lbError")->Top();
    for (const char* name : {"lbError", "lbDetails"}) {
        TLabel* label = Label(name);
        label->SetVisible(!label->Caption().empty());
        if (!label->Visible())
            continue;
        int width = label->Width();
        int height = label->Height();
        label->CanAutoSize(width, height);
        label->SetBounds(label->Left(), top, label->Width(), height);
        top += height + kGap;
    }
    top = std::max(top, kButtonsTop);
    for (const char* name : {"btnUpdateVer", "btnExit"}) {
        TButton* button = Button(name);
        button->SetTop(top);
    }
    SetClientHeight(top + Button("btnExit")->Height() + kButtonsBottomMargin +
                    Part<TControl>("pnBottom")->Height());
}

void TformUpdateIns::OfferInBootloader(const TFlashImage& image, TFlashMemory known) {
    offered_ = image;
    inBootloader_ = true;
    offeredMemory_ = std::max(known, TFlashMemory::MaybeErased);
    Show();
}

void TformUpdateIns::FormShow(TObject*) {
    state_ = 0;
    leaving_ = false;
    // A unit found in its bootloader was left there by a flashing that broke off, at the erase or
    // later.
    memoryBefore_ = inBootloader_ ? offeredMemory_ : TFlashMemory::Untouched;
    if (host_ != nullptr)
        host_->LockMainWindow(true);
    std::string problem;
    if (!inBootloader_) {
        const TBuiltInImage& image = images_[ChosenImage() - 1];
        offered_ = image.Usable()
                       ? TFlashImage{image.Header(), image.Blocks(),
                                     TUpdateThread::TotalParts(image.Lines()), image.Header()}
                       : TFlashImage{image.Header(), {}, 0, image.Header()};
        problem = image.Problem();
    }
    const bool usable = !offered_.Empty();
    const bool variant = !inBootloader_ && host_ != nullptr && host_->UnitVariantFlag();
    Button("btnUpdateVer")->SetCaption(UpdateCaption);
    Button("btnUpdateVer")->SetEnabled(usable);
    Button("btnExit")->SetCaption(inBootloader_ ? DisconnectCaption : ExitCaption);
    // A unit of the variant firmware may not leave without flashing, unless there is nothing
    // that could be flashed.
    Button("btnExit")->SetEnabled(!variant || !usable);
    ShowTimeLabels(false);
    Bar()->SetPartsComplete(0);
    Label("Label1")->SetCaption(inBootloader_ ? kImageCaption : kNewVersionCaption);
    Label("Label1")->SetVisible(true);
    Label("lbNewName")->SetVisible(true);
    // A file by its name; its folder is in the log.
    Label("lbNewName")
        ->SetCaption(offered_.Version.empty()
                         ? offered_.Name.substr(offered_.Name.find_last_of('/') + 1)
                         : offered_.Name);
    Label("lbOldName")
        ->SetCaption(inBootloader_      ? kInBootloaderVersion
                     : host_ != nullptr ? host_->UnitVersionText()
                                        : std::string());
    SetDetails("");
    if (usable)
        SetStatus("", clBlack);
    else
        SetStatus(problem, clRed);
    if (usable && Button("btnUpdateVer")->CanFocus())
        Button("btnUpdateVer")->SetFocus();
}

void TformUpdateIns::btnUpdateVerClick(TObject*) {
    if (host_ == nullptr || host_->BootLink() == nullptr || state_ != 0 || offered_.Empty())
        return;
    state_ = 1;
    Button("btnUpdateVer")->SetEnabled(false);
    Button("btnExit")->SetEnabled(false);
    Button("btnExit")->SetCaption(ExitCaption);
    SetStatus("", clBlack);
    SetDetails("");
    Label("lbTimeAfter")->SetCaption("");
    Label("lbTimeLost")->SetCaption("");
    ShowTimeLabels(true);
    try {
        host_->StopWorker();
        startTicks_ = clock_->Ticks();
        thread_ = std::make_unique<TUpdateThread>(static_cast<TUpdateView&>(*this), *host_,
                                                  offered_.Blocks, offered_.TotalParts,
                                                  inBootloader_, *clock_);
        thread_->Start();
    } catch (const Exception&) {
        thread_.reset();
        Button("btnUpdateVer")->SetEnabled(false);
        Button("btnExit")->SetEnabled(true);
        state_ = 3;
    }
}

bool TformUpdateIns::Leave() {
    if (thread_) {
        if (!thread_->Finished())
            thread_->Abort();
        thread_->WaitFor();
        thread_.reset();
    }
    switch (state_) {
    case 0:
        if (host_ != nullptr)
            host_->LockMainWindow(false);
        break;
    case 2:
    case 3:
        if (state_ == 2)
            Button("btnExit")->SetEnabled(false);
        if (host_ != nullptr) {
            host_->ShowUnitVersion("");
            host_->LockMainWindow(false);
        }
        break;
    default:
        return false;
    }
    inBootloader_ = false;
    return true;
}

void TformUpdateIns::AfterLeaving(TUpdateHost* host, int state, bool inBootloader) {
    if (host == nullptr)
        return;
    // After a flashing the connection is made again: silently with the stored choices when it
    // ended well, through the connect dialog when it failed. A unit offered the flashing in its
    // bootloader and left as it is is hung up.
    if (state == 2 || state == 3)
        host->Reconnect(state == 3);
    else if (inBootloader)
        host->HangUp();
}

void TformUpdateIns::btnExitClick(TObject*) {
    // A flashing that still runs is asked to stop first (Leave); what follows goes by the state
    // it left.
    const bool inBootloader = inBootloader_;
    if (!Leave())
        return;
    leaving_ = true;
    Close();
    leaving_ = false;
    AfterLeaving(host_, state_, inBootloader);
}

void TformUpdateIns::WithdrawOffer() {
    if (!Visible() || state_ != 0 || inBootloader_ || Flashing())
        return;
    Leave();
    leaving_ = true;
    Close();
    leaving_ = false;
}

void TformUpdateIns::FormCloseQuery(TObject*, bool& canClose) {
    if (leaving_)
        return;
    // The close box leaves as the exit button does, and not while a flashing runs (which is
    // told).
    const int state = state_;
    const bool inBootloader = inBootloader_;
    if (Flashing()) {
        canClose = false;
        TellCloseRefusedWhileFlashing([this] { return Flashing(); });
        return;
    }
    if (!Leave()) {
        canClose = false;
        return;
    }
    TThread::ForceQueue(
        nullptr, [host = host_, state, inBootloader] { AfterLeaving(host, state, inBootloader); });
}

uint32_t TformUpdateIns::TimeLeftSeconds(uint32_t elapsed, uint32_t done, uint32_t total) {
    if (done == 0 || done >= total)
        return 0;
    return static_cast<uint32_t>(
        std::lround(static_cast<double>(elapsed) / done * static_cast<double>(total - done)));
}

uint32_t TformUpdateIns::ElapsedSeconds() const {
    return TicksBetween(startTicks_, clock_->Ticks()) / 1000;
}

void TformUpdateIns::ShowElapsed() {
    Label("lbTimeAfter")->SetCaption(SecondsToDurationText(ElapsedSeconds()));
}

void TformUpdateIns::ShowEstimate() {
    Label("lbTimeLost")
        ->SetCaption(SecondsToDurationText(
            TimeLeftSeconds(ElapsedSeconds(), Bar()->PartsComplete(), Bar()->TotalParts())));
}

void TformUpdateIns::Progress() {
    Bar()->SetPartsComplete(Bar()->PartsComplete() + 1);
}

void TformUpdateIns::UpdateStarted(int totalParts) {
    state_ = 2;
    Bar()->SetTotalParts(static_cast<uint32_t>(totalParts));
    ShowElapsed();
    Label("lbTimeLost")->SetCaption(Label("lbTimeAfter")->Caption());
}

void TformUpdateIns::StepStarted(TFlashStep step, int) {
    if (step == fsFinish)
        Button("btnExit")->SetEnabled(false);
    if (const char* text = FlashStepText(step))
        SetStatus(text, clBlack);
    if (step == fsErase)
        Progress();
}

void TformUpdateIns::PartDone(TFlashStep step) {
    Progress();
    // After the entry pause and each slice of the restart wait the time gone is shown too; after
    // the erase and each block only the time left.
    if (step == fsEnter || step == fsRestart)
        ShowElapsed();
    ShowEstimate();
}

void TformUpdateIns::RequestDone(TFlashStep step, bool) {
    if (step == fsEnter)
        return; // "BL": the pause that follows tells the times
    ShowElapsed();
    if (step == fsErase)
        ShowEstimate();
}

void TformUpdateIns::UpdateEnded(const TFlashResult& result) {
    lastResult_ = result;
    lastResult_.MemoryBefore = memoryBefore_;
    if (lastResult_.Ok())
        ShowSuccess();
    else
        ShowFailure(lastResult_);
}

void TformUpdateIns::ShowSuccess() {
    Bar()->SetPartsComplete(Bar()->TotalParts());
    ShowElapsed();
    ShowEstimate();
    state_ = 3;
    Button("btnUpdateVer")->SetEnabled(false);
    // The version the unit runs now, when the image says it. A file does not: the connect that
    // follows reads it, and until then the dialog says that it is not known yet.
    const std::string version = offered_.Version;
    Label("lbOldName")->SetCaption(version.empty() ? UnknownVersionText : version);
    if (host_ != nullptr) {
        host_->ShowUnitVersion(version);
        host_->KeepImageAtHand(TFlashImage());
        host_->UnitLeftInBootloader(TFlashMemory::Untouched);
    }
    Label("Label1")->SetVisible(false);
    Label("lbNewName")->SetVisible(false);
    Button("btnExit")->SetCaption(DoneCaption);
    Button("btnExit")->SetEnabled(true);
    SetStatus("Перепрошивка успешно завершена!", clGreen);
}

void TformUpdateIns::ShowFailure(const TFlashResult& result) {
    state_ = 2;
    SetStatus(FailedText, clRed);
    // A memory that may have been erased leaves the unit without working firmware: said under
    // the status line, which alone reads as though the old firmware were still there.
    TFlashErrorWords words;
    if (host_ != nullptr)
        words = [host = host_](const std::exception& e) { return host->ErrorWords(e); };
    SetDetails(result.MayBeErased() ? FlashUnitState(result, words) : std::string());
    if (host_ != nullptr) {
        // The image stays at hand for a unit the flashing left in its bootloader.
        host_->KeepImageAtHand(offered_);
        host_->UnitLeftInBootloader(result.Memory());
    }
    Button("btnUpdateVer")->SetEnabled(false);
    Button("btnExit")->SetEnabled(true);
}

void RegisterFirmwareDialogClasses() {
    RegisterStdControls();
    RegisterFramedButtons();
    RegisterGlyphButtons();
    RegisterContainerControls();
    RegisterProgressControls();
    RegisterClasses<TOpenDialog>();
}
