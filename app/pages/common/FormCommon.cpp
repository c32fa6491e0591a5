#include "app/pages/common/FormCommon.h"

#include "app/pages/MaskedNumber.h"
#include "app/pages/PageCommands.h"
#include "app/pages/PagePart.h"
#include "app/pages/PageValues.h"
#include "app/pages/RangeMark.h"
#include "app/worker/CommandCodes.h"
#include "device/util/InputController.h"
#include "platform/forms/Dialogs.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Cursors.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Strings.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/RadioButton.h"
#include "platform/stdctrls/Shape.h"
#include "platform/stdctrls/SpeedButton.h"

#include <array>

namespace {

const char* const kReportingStem = "etPeriodgsm";
const char* const kFixStem = "etPeriodgps";
const std::array<const char*, 3> kModeButtons = {"btnDontsleep00", "btnDontsleep0F",
                                                 "btnDontsleepFF"};
const std::array<const char*, 2> kShapes = {"shs1", "shv1"};
const char* const kZoneGroup = "FrGroupBox3";

bool Loading(const TComponent& c) {
    return c.ComponentState().Contains(csLoading) || c.ComponentState().Contains(csDestroying);
}

} // namespace

TformCommon::TformCommon(TComponent* owner) : TformIncl(owner) {}

void TformCommon::DeclareMethods(TMethodTable& m) {
    m.Add("ModeButtonClick", &TformCommon::ModeButtonClick);
    m.Add("btnWakeFrClick", &TformCommon::btnWakeFrClick);
    m.Add("btnRSTClick", &TformCommon::btnRSTClick);
    m.Add("etObjNumKeyPress", &TformCommon::etObjNumKeyPress);
    m.Add("CoordinateExit", &TformCommon::CoordinateExit);
    m.Add("FixPeriodExit", &TformCommon::FixPeriodExit);
    m.Add("ReportingPeriodExit", &TformCommon::ReportingPeriodExit);
    m.Add("StringGrid1DrawCell", &TformCommon::StringGrid1DrawCell);
}

void TformCommon::Loaded() {
    TformIncl::Loaded();
    if (auto* power = dynamic_cast<TStringGrid*>(FindComponent("StringGrid1"))) {
        power->SetCells(0, 0, "Питание");
        DeclareSettings(CommonSettings());
        // The unit may hold a fix time limit (seconds) the list has no item for.
        DeclareListSetting("activetime", HexSecondsWords);
    }
}

void TformCommon::StringGrid1DrawCell(TObject* sender, int col, int row, TRect rect,
                                      TGridDrawState) {
    auto* grid = dynamic_cast<TStringGrid*>(sender);
    if (grid == nullptr)
        return;
    TCanvas* canvas = grid->Canvas();
    canvas->Brush()->SetColor(grid->Color());
    canvas->FillRect(rect);
    canvas->Font()->Assign(Font());
    canvas->TextOut(rect.Left + 2, rect.Top + 2, grid->Cells(col, row));
}

// ---- fields
// --------------------------------------------------------------------------------------

TCustomMaskEdit* TformCommon::Field(const std::string& name) const {
    return PagePart<TCustomMaskEdit>(*this, name);
}

void TformCommon::Rewrite(const std::string& name, const std::string& text) {
    TCustomMaskEdit* field = Field(name);
    if (field->GetText() != text)
        field->SetText(text);
    field->SetModified(false);
}

bool TformCommon::Typed(std::initializer_list<std::string> names) const {
    for (const std::string& name : names)
        if (Field(name)->Modified())
            return true;
    return false;
}

void TformCommon::Settled(const char* label, bool broughtIn, bool mark, const std::string& range) {
    if (!mark)
        return;
    auto* control = PagePart<TControl>(*this, label);
    if (broughtIn) {
        // It tells the change while the fields show what it was changed to.
        MarkRange(*control, BroughtIntoRangeWords + range);
        TieMarkToValue(label);
    } else {
        ClearRangeMark(*control);
    }
}

int TformCommon::CoordinateOf(const TObject* sender) const {
    const auto* control = dynamic_cast<const TComponent*>(sender);
    if (control == nullptr)
        return -1;
    for (size_t k = 0; k < ZoneControlNames.size(); ++k) {
        const TCoordinateNames& names = ZoneControlNames[k];
        for (const char* name : {names.Degrees, names.Minutes, names.Seconds})
            if (control->Name() == name)
                return static_cast<int>(k);
    }
    return -1;
}

TCoordinateFields TformCommon::CoordinateFields(int k) const {
    const TCoordinateNames& names = ZoneControlNames[static_cast<size_t>(k)];
    TCoordinateFields fields;
    fields.Degrees = Field(names.Degrees)->GetText();
    fields.Minutes = Field(names.Minutes)->GetText();
    fields.Seconds = Field(names.Seconds)->GetText();
    return fields;
}

bool TformCommon::SettleCoordinate(int k, bool mark) {
    const TCoordinateNames& names = ZoneControlNames[static_cast<size_t>(k)];
    const TCoordinateFields typed = CoordinateFields(k);
    const TCoordinateFields settled = NormaliseCoordinate(typed, k);
    Rewrite(names.Degrees, settled.Degrees);
    Rewrite(names.Minutes, settled.Minutes);
    Rewrite(names.Seconds, settled.Seconds);
    const bool broughtIn = settled != CoordinateInFull(typed, k);
    Settled(names.Label, broughtIn, mark, CoordinateRangeText(k));
    return broughtIn;
}

void TformCommon::CoordinateExit(TObject* sender) {
    const int k = CoordinateOf(sender);
    if (k < 0 || Loading(*this))
        return;
    const TCoordinateNames& names = ZoneControlNames[static_cast<size_t>(k)];
    if (Typed({names.Degrees, names.Minutes, names.Seconds}))
        SettleCoordinate(k, true);
}

TPeriodFields TformCommon::PeriodFields(const char* stem) const {
    const std::string name(stem);
    return {Field(name + "S")->GetText(), Field(name + "H")->GetText(),
            Field(name + "M")->GetText()};
}

const char* TformCommon::PeriodLabel(const char* stem) {
    return std::string(stem) == kFixStem ? "lbetPeriodgps" : "lbetPeriodgsm";
}

int TformCommon::MinimumOf(const char* stem) const {
    return std::string(stem) == kFixStem ? minFixMinutes_ : MinReportingMinutes;
}

bool TformCommon::NormalisePeriodFields(const char* stem, bool mark) {
    const TPeriodFields typed = PeriodFields(stem);
    const int minimum = MinimumOf(stem);
    const TPeriodFields fields = NormalisePeriod(typed, minimum);
    const std::string name(stem);
    Rewrite(name + "S", fields.Days);
    Rewrite(name + "H", fields.Hours);
    Rewrite(name + "M", fields.Minutes);
    const bool broughtIn = fields != PeriodInFull(typed);
    Settled(PeriodLabel(stem), broughtIn, mark, PeriodRangeText(minimum));
    return broughtIn;
}

void TformCommon::PeriodExit(const char* stem) {
    const std::string name(stem);
    if (!Loading(*this) && Typed({name + "S", name + "H", name + "M"}))
        NormalisePeriodFields(stem, true);
}

void TformCommon::FixPeriodExit(TObject*) {
    PeriodExit(kFixStem);
}

void TformCommon::ReportingPeriodExit(TObject*) {
    PeriodExit(kReportingStem);
}

void TformCommon::SettleTypedFields() {
    for (const char* stem : {kReportingStem, kFixStem}) {
        const std::string name(stem);
        if (Typed({name + "S", name + "H", name + "M"}))
            NormalisePeriodFields(stem, false);
    }
    for (size_t k = 0; k < ZoneControlNames.size(); ++k) {
        const TCoordinateNames& names = ZoneControlNames[k];
        if (Typed({names.Degrees, names.Minutes, names.Seconds}))
            SettleCoordinate(static_cast<int>(k), false);
    }
}

void TformCommon::MarkRanges() {
    // A mark whose value is inside its range now goes; a refusal's reason, or a value brought
    // into its range, goes with its value (TformIncl::TieMarkToValue).
    const auto mark = [this](const char* label, bool outside, const std::string& range) {
        auto* control = PagePart<TControl>(*this, label);
        if (outside)
            MarkOutOfRange(*control, range);
        else
            ClearOutOfRangeMark(*control);
    };
    // The object number's edit takes digits only as typed; a file's may hold anything, and what
    // the line carries goes (CommonExchange.h).
    const std::string object = PagePart<TCustomEdit>(*this, "etObjNum")->GetText();
    int32_t number = 0;
    MarkWholeNumber(*PagePart<TControl>(*this, "lbetObjNum"), object, TryStrToInt(object, number),
                    MinObjectNumber, MaxObjectNumber, NotReadSetting("object"));
    for (const char* stem : {kReportingStem, kFixStem}) {
        const bool fix = std::string(stem) == kFixStem;
        const std::string name(stem);
        mark(PeriodLabel(stem),
             !NotReadSetting(fix ? "periodgps" : "periodgsm") &&
                 !Typed({name + "S", name + "H", name + "M"}) &&
                 !PeriodToSend(PeriodFields(stem), MinimumOf(stem)),
             PeriodRangeText(MinimumOf(stem)));
    }
    for (size_t k = 0; k < ZoneControlNames.size(); ++k) {
        const int bound = static_cast<int>(k);
        const TCoordinateNames& names = ZoneControlNames[k];
        mark(names.Label,
             !NotReadSetting("zone") && !Typed({names.Degrees, names.Minutes, names.Seconds}) &&
                 !BoundToSend(CoordinateFields(bound), bound),
             CoordinateRangeText(bound));
    }
}

void TformCommon::etObjNumKeyPress(TObject*, char16_t& key) {
    TInputController::DecimalKeyPress(key);
}

std::string TformCommon::ReportingPeriodText() const {
    // A field still being typed in counts as it shows: its digits, blanks skipped.
    return PeriodText(PeriodInFull(PeriodFields(kReportingStem)));
}

// ---- mode
// ----------------------------------------------------------------------------------------

TModeButtons TformCommon::Mode() const {
    return {PagePart<TSpeedButton>(*this, kModeButtons[0])->Down(),
            PagePart<TSpeedButton>(*this, kModeButtons[1])->Down(),
            PagePart<TSpeedButton>(*this, kModeButtons[2])->Down()};
}

void TformCommon::SetMode(const TModeButtons& mode) {
    const size_t down = mode.Duty ? 0 : mode.SleepWithFix ? 1 : 2;
    PagePart<TSpeedButton>(*this, kModeButtons[down])->SetDown(true);
}

void TformCommon::SetModeButtonsEnabled(bool enabled) {
    for (const char* name : kModeButtons)
        PagePart<TSpeedButton>(*this, name)->SetEnabled(enabled);
}

void TformCommon::SetZoneEnabled(bool enabled) {
    PagePart<TControl>(*this, kZoneGroup)->SetEnabled(enabled);
    if (!enabled)
        PagePart<TCheckBox>(*this, "cbOhr")->SetChecked(false);
}

void TformCommon::ApplyWakeState() {
    const TModeButtons mode = Mode();
    auto* wake = PagePart<TSpeedButton>(*this, "btnWakeFr");
    const TModeLook look = ModeLook(mode, wake->Down());
    wake->SetEnabled(look.WakeEnabled);
    if (mode.SleepWithFix)
        SetZoneEnabled(look.ZoneEnabled);
}

void TformCommon::FollowReadAntiTheft() {
    if (Mode().SleepWithFix)
        PagePart<TControl>(*this, kZoneGroup)
            ->SetEnabled(!PagePart<TSpeedButton>(*this, "btnWakeFr")->Down());
}

void TformCommon::ApplyModeState(TModeFrom from) {
    FollowMode();
    FollowFixMinimum(from);
    // A fix period kept as it is tells the mode's range now.
    MarkRanges();
}

void TformCommon::FollowMode() {
    const TModeButtons mode = Mode();
    const TModeLook look = ModeLook(mode, PagePart<TSpeedButton>(*this, "btnWakeFr")->Down());
    minFixMinutes_ = look.MinFixMinutes;
    for (const char* suffix : {"S", "H", "M"})
        Field(std::string(kReportingStem) + suffix)->SetEnabled(look.ReportingEnabled);
    PagePart<TControl>(*this, "lbetPeriodgsm")->SetEnabled(look.ReportingEnabled);
    lastMode_ = mode;
    if (!mode.SleepWithFix)
        SetZoneEnabled(false);
    ApplyWakeState();
}

void TformCommon::FollowFixMinimum(TModeFrom from) {
    // A fix period not read from the unit stays not read: nothing fills it, nothing sends it.
    if (NotReadSetting("periodgps") || fixRecordedNotRead_)
        return;
    // The unit's own pair of mode and fix period stands as the unit holds it: its fix period
    // goes back as held until the engineer changes the mode.
    if (from == TModeFrom::Unit && UnitUntouched("periodgps"))
        return;
    const TPeriodFields shown = PeriodInFull(PeriodFields(kFixStem));
    // The fields as they stand; but the file's fix period its load raised to the unit's mode
    // comes back as the file gave it when the engineer takes the file's mode (SettingsFileLoaded).
    const TPeriodFields given =
        takingFileMode_ && fileFix_ && shown == fileFix_->Shown ? fileFix_->Given : shown;
    // A period shorter than the mode allows becomes the mode's shortest, and its label tells the
    // change; a period longer than seven days stays as it is, marked (MarkRanges) and refused at
    // the write.
    const std::optional<int> minutes = PeriodMinutes(given);
    const bool raise = !minutes || *minutes < minFixMinutes_;
    if (!raise && given == shown)
        return;
    const TPeriodFields now = raise ? NormalisePeriod({"00", "00", "00"}, minFixMinutes_) : given;
    const std::string name(kFixStem);
    Rewrite(name + "S", now.Days);
    Rewrite(name + "H", now.Hours);
    Rewrite(name + "M", now.Minutes);
    Settled(PeriodLabel(kFixStem), raise, true, PeriodRangeText(minFixMinutes_));
}

void TformCommon::RunCommand(uint8_t code) {
    if (TPageCommands* commands = PageCommandsOf(*this))
        commands->RunPageCommand(code);
}

void TformCommon::ModeButtonClick(TObject*) {
    const TModeButtons chosen = Mode();
    SetModeButtonsEnabled(false);
    Screen->SetCursor(crHourGlass);
    TPageCommands* commands = PageCommandsOf(*this);
    const bool connected = commands != nullptr && commands->Connected();
    TModeQuestions ask;
    ask.Confirm = [this](const std::string& text) {
        return AskWhileConnected(*this, text, mtConfirmation, {mbYes, mbNo, mbCancel});
    };
    ask.Warn = [this](const std::string& text) {
        return AskWhileConnected(*this, text, mtWarning, {mbOK, mbCancel});
    };
    switch (DecideModeChange(lastMode_, chosen, connected, ReportingPeriodText(), ask)) {
    case TModeChange::Send:
        Repaint();
        RunCommand(cmdSetSleepMode);
        Sleep(modePause_);
        break;
    case TModeChange::Restore:
        SetMode(lastMode_);
        break;
    case TModeChange::Keep:
        break;
    }
    ApplyWakeState();
    Application->ProcessMessages();
    SetModeButtonsEnabled(true);
    ApplyModeState();
    Screen->SetCursor(crDefault);
}

void TformCommon::btnWakeFrClick(TObject*) {
    TPageCommands* commands = PageCommandsOf(*this);
    if (commands == nullptr || !commands->Connected())
        return;
    if (Mode().SleepWithFix)
        SetZoneEnabled(!PagePart<TSpeedButton>(*this, "btnWakeFr")->Down());
    commands->RunPageCommand(cmdSetAntiTheft);
}

void TformCommon::btnRSTClick(TObject*) {
    TPageCommands* commands = PageCommandsOf(*this);
    if (commands == nullptr || !commands->Connected())
        return;
    commands->RunPageCommand(cmdResetFlags);
    WhiteShapes();
}

// ---- page operations ---------------------------------------------------------------------------

void TformCommon::WhiteShapes() {
    for (const char* name : kShapes)
        PagePart<TShape>(*this, name)->Brush()->SetColor(clWhite);
}

void TformCommon::PrepareRead() {
    TformIncl::PrepareRead();
    fileFix_.reset();
    for (const char* stem : {kReportingStem, kFixStem})
        for (const char* suffix : {"S", "H", "M"}) {
            TCustomMaskEdit* field = Field(std::string(stem) + suffix);
            field->SetText(field->Hint());
        }
    PagePart<TComboBox>(*this, "cbActivetime")->SetItemIndex(0);
    WhiteShapes();
}

void TformCommon::PrepareWrite() {
    TformIncl::PrepareWrite();
    // A field still being typed in goes as it would once left; the labels then show the write's
    // outcome. A value the unit gave goes back as it is.
    SettleTypedFields();
    MarkRanges();
}

void TformCommon::ClearMarks() {
    TformIncl::ClearMarks();
    MarkRanges();
}

void TformCommon::SetDefaults() {
    TformIncl::SetDefaults();
    fileFix_.reset();
    PagePart<TComboBox>(*this, "cbActivetime")->SetItemIndex(0);
    SetZoneEnabled(Mode().SleepWithFix);
}

void TformCommon::LoadFromIni(TCustomIniFile& ini) {
    // While connected the buttons show the unit's mode: a file does not move them behind the
    // engineer's back (SettingsFileLoaded offers the file's).
    const bool connected = LoadKind() == TIniLoad::File && Connected();
    const TUnitMode unit = UnitMode();
    fileFix_.reset();
    TformIncl::LoadFromIni(ini);
    const TPeriodFields fileFix = PeriodFields(kFixStem);
    fileMode_.reset();
    // A file without a mode gives none to offer (the factory mode is not the file's).
    bool holdsMode = false;
    for (const char* button : kModeButtons)
        holdsMode = holdsMode || ini.ValueExists(Name(), button);
    // The file's values first, then its mode's state: its periods and coordinates go through the
    // fields' own checks, the fix period's with the shortest the file's mode allows (the mode
    // shown, while connected, for a file that holds none). One the file records as not read
    // (made so once the load ends) stays as the file gives it.
    const TUnitMode file = UnitMode();
    const bool fileZoneOn = PagePart<TCheckBox>(*this, "cbOhr")->Checked();
    const TUnitMode checked = connected && !holdsMode ? unit : file;
    fixRecordedNotRead_ = FileRecordsNotRead(ini, "periodgps");
    minFixMinutes_ = ModeLook(checked.Buttons, checked.AntiTheft).MinFixMinutes;
    SettleLoadedFields(ini);
    const TPeriodFields settled = PeriodFields(kFixStem);
    if (connected) {
        ShowUnitMode(unit);
        if (holdsMode && !(file == unit))
            fileMode_ = TFileMode{file, fileZoneOn};
    }
    // Then the fix period follows the mode shown, which the file may not change until the
    // engineer says so (while connected it is the unit's own: a fix period the file gives as the
    // unit holds it stays the unit's). Where it shows the file's period otherwise than the file's
    // mode had it, the load tells that change, from the file's value to the one shown, and keeps
    // the file's for the question whether to take the file's mode.
    FollowMode();
    FollowFixMinimum(connected ? TModeFrom::Unit : TModeFrom::Engineer);
    if (const TPeriodFields shown = PeriodFields(kFixStem); shown != settled) {
        const std::string control = std::string(kFixStem) + "S";
        ForgetNotedChange(control);
        NoteBroughtIntoRange(control, PeriodClock(fileFix), PeriodClock(shown),
                             PeriodRangeText(minFixMinutes_));
        if (fileMode_)
            fileFix_ = TFileFix{PeriodInFull(settled), PeriodInFull(shown)};
    }
    fixRecordedNotRead_ = false;
    MarkRanges();
}

void TformCommon::SettleLoadedFields(TCustomIniFile& ini) {
    // A value the unit holds (the file gives it as it is) goes back as the unit holds it.
    const auto checked = [&](const char* keyword) {
        return !FileRecordsNotRead(ini, keyword) && !UnitUntouched(keyword);
    };
    for (const char* stem : {kReportingStem, kFixStem}) {
        const bool fix = std::string(stem) == kFixStem;
        if (!checked(fix ? "periodgps" : "periodgsm"))
            continue;
        const TPeriodFields given = PeriodFields(stem);
        if (NormalisePeriodFields(stem, false))
            NoteBroughtIntoRange(std::string(stem) + "S", PeriodClock(given),
                                 PeriodClock(PeriodFields(stem)), PeriodRangeText(MinimumOf(stem)));
    }
    if (!checked("zone"))
        return;
    for (size_t k = 0; k < ZoneControlNames.size(); ++k) {
        const int bound = static_cast<int>(k);
        const TCoordinateFields given = CoordinateFields(bound);
        if (SettleCoordinate(bound, false))
            NoteBroughtIntoRange(ZoneControlNames[k].Degrees, CoordinateText(given),
                                 CoordinateText(CoordinateFields(bound)),
                                 CoordinateRangeText(bound));
    }
}

bool TformCommon::Connected() const {
    TPageCommands* commands = PageCommandsOf(*this);
    return commands != nullptr && commands->Connected();
}

TformCommon::TUnitMode TformCommon::UnitMode() const {
    return {Mode(), PagePart<TSpeedButton>(*this, "btnWakeFr")->Down()};
}

void TformCommon::ShowUnitMode(const TUnitMode& mode) {
    SetMode(mode.Buttons);
    PagePart<TSpeedButton>(*this, "btnWakeFr")->SetDown(mode.AntiTheft);
}

void TformCommon::SettingsFileLoaded() {
    if (!fileMode_ || !Connected())
        return;
    const TUnitMode file = fileMode_->Mode;
    const bool fileZoneOn = fileMode_->ZoneOn;
    fileMode_.reset();
    const TUnitMode unit = UnitMode();
    // The anti-theft switch counts only where the page shows it (from 503.77).
    const bool antiTheftShown = PagePart<TControl>(*this, "FrGroupBox5")->Visible();
    const bool modeDiffers = !(file.Buttons == unit.Buttons);
    const bool antiTheftDiffers = antiTheftShown && file.AntiTheft != unit.AntiTheft;
    if (!modeDiffers && !antiTheftDiffers)
        return;
    if (AskWhileConnected(*this,
                          FileModeQuestion(ModeName(unit.Buttons), ModeName(file.Buttons),
                                           antiTheftDiffers, file.AntiTheft),
                          mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    // As the engineer's own clicks: the mode first (deep sleep asks its own questions), then the
    // anti-theft switch. The file's fix period the load raised to the unit's mode comes back where
    // the file's mode allows it.
    if (modeDiffers) {
        SetMode(file.Buttons);
        takingFileMode_ = true;
        ModeButtonClick(nullptr);
        takingFileMode_ = false;
        if (fileFix_ && PeriodInFull(PeriodFields(kFixStem)) == fileFix_->Given &&
            fileFix_->Given != fileFix_->Shown)
            Report("Поле \"" + FieldName(std::string(kFixStem) + "S") +
                   "\": в режиме из файла показано значение из файла " +
                   PeriodClock(fileFix_->Given));
    }
    fileFix_.reset();
    auto* wake = PagePart<TSpeedButton>(*this, "btnWakeFr");
    if (antiTheftDiffers && wake->Enabled() && wake->Down() != file.AntiTheft) {
        wake->SetDown(file.AntiTheft);
        btnWakeFrClick(wake);
    }
    // The unit's state had unticked the file's zone switch: where the state taken from the file
    // lets the zone be switched again, the switch is the file's (else the next write would turn
    // the zone off at the unit).
    if (PagePart<TControl>(*this, kZoneGroup)->Enabled())
        PagePart<TCheckBox>(*this, "cbOhr")->SetChecked(fileZoneOn);
}

TCommonValues TformCommon::Values() {
    TCommonValues v;
    v.ObjectNumber = PagePart<TCustomEdit>(*this, "etObjNum")->GetText();
    v.Reporting = PeriodFields(kReportingStem);
    v.Fix = PeriodFields(kFixStem);
    v.ActiveTime = PagePart<TComboBox>(*this, "cbActivetime")->ItemIndex();
    v.Mode = Mode();
    v.ZoneOn = PagePart<TCheckBox>(*this, "cbOhr")->Checked();
    for (size_t k = 0; k < ZoneControlNames.size(); ++k) {
        const TCoordinateNames& names = ZoneControlNames[k];
        v.Zone[k] = {Field(names.Degrees)->GetText(), Field(names.Minutes)->GetText(),
                     Field(names.Seconds)->GetText(),
                     PagePart<TComboBox>(*this, names.Hemisphere)->ItemIndex()};
    }
    v.LeaveOnce = PagePart<TRadioButton>(*this, "rbDZ1")->Checked();
    v.AntiTheft = PagePart<TSpeedButton>(*this, "btnWakeFr")->Down();
    v.HistoryTrigger = PagePart<TCheckBox>(*this, "cbHS1")->Checked();
    v.HistoryRestore = PagePart<TCheckBox>(*this, "cbHV1")->Checked();
    v.FlagTrigger = PagePart<TCheckBox>(*this, "cbFS1")->Checked();
    v.FlagRestore = PagePart<TCheckBox>(*this, "cbFV1")->Checked();
    v.Unit = UnitSends();
    return v;
}
