#pragma once
// TformCommon, the common settings page ("Общие"): the object number, the GPRS and fix periods, the
// unit's mode, the guard zone and what leaving it does, the anti-theft mode, the event flags and
// which events go to the history and to the flags.
// The page is read from its description (after the page base's); its controls are its settings,
// which the page base loads, saves and sets to their factory values (their hints).
//
// The mode buttons, the anti-theft button and the zone group keep one state (ModeState.h); the
// mode and the anti-theft switch go to the unit at once, through commands of the window that owns
// the page (PageCommands.h). The coordinate and period fields are brought into their ranges when
// the operator leaves them or the page is written, never while a value is half typed
// (CommonFields.h); a settings file's go through the same checks as they load, marked when they
// had to change. A value the unit gave outside the page's range stays as it is, marked, until the
// operator types into it, but for a fix period shorter than the mode allows, which every mode
// change raises to the mode's shortest.

#include "app/pages/FormIncl.h"
#include "app/pages/common/CommonExchange.h"
#include "platform/stdctrls/Grids.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

class TCustomMaskEdit;

class TformCommon : public TformIncl {
    Q4_CLASS(TformCommon, TformIncl)
public:
    explicit TformCommon(TComponent* owner);
    static void DeclareMethods(TMethodTable& m);

    // Besides the base: the period fields to their hints, the fix time limit to its first item,
    // the flag shapes white.
    void PrepareRead() override;
    // Besides the base: the periods and coordinates still being typed in brought into their
    // ranges; the values the unit holds outside the page's range marked.
    void PrepareWrite() override;
    // Besides the base: the values outside the page's range stay marked.
    void ClearMarks() override;
    // Besides the base: the fix time limit to its first item and the zone group as the mode asks.
    void SetDefaults() override;
    // Besides the base: the periods and coordinates through their fields' checks (those brought
    // into their ranges marked and told), the mode state of the loaded buttons. A file the engineer
    // loads while connected leaves the mode buttons and the anti-theft switch at the unit's state;
    // SettingsFileLoaded offers the file's when it holds a mode.
    void LoadFromIni(TCustomIniFile& ini) override;
    // When the file just loaded holds another mode or anti-theft state than the unit's, asks the
    // engineer whether to send it; Yes sends it as clicks on the buttons do (deep sleep asks its
    // own questions), No keeps the unit's shown.
    void SettingsFileLoaded() override;

    // Who set the mode buttons that ApplyModeState follows: the engineer (a mode button, a
    // settings file, "current.ini"), or the unit (its mode read at the connect or by a read).
    enum class TModeFrom { Engineer, Unit };
    // Follows the mode buttons: the shortest fix period, the reporting period's fields, the zone
    // group, the anti-theft button; remembers the mode. The fix period's check runs on the fields
    // as they stand (FollowFixMinimum): one shorter than the mode allows is raised to the mode's
    // shortest, its label marked, and stays so under the next mode; one the unit holds goes back
    // as held, unless the engineer changes the mode (`from`), which raises it too. One not read is
    // left alone.
    void ApplyModeState(TModeFrom from = TModeFrom::Engineer);
    // The anti-theft button and the zone group in the mode shown.
    void ApplyWakeState();
    // After a read: the zone group follows the anti-theft switch read from the unit, keeping the
    // guard zone's switch as the unit gave it.
    void FollowReadAntiTheft();
    // The reporting period in words (PeriodText of CommonFields.h).
    std::string ReportingPeriodText() const;
    TModeButtons Mode() const;
    // The mode at the last ApplyModeState.
    TModeButtons LastMode() const { return lastMode_; }
    int MinFixMinutes() const { return minFixMinutes_; }
    // The page's values as the writers send them, with what the page holds from the unit.
    TCommonValues Values();
    // The object number, periods and zone coordinates outside the page's range, whoever gave
    // them (the unit; a settings file, whose periods and coordinates are brought into their
    // ranges as it loads): their labels red with the range as hint (RangeMark.h). A
    // setting not read keeps its own mark. The unit's go back as the unit gave them while its
    // connection lasts; any other is refused at the write.
    void MarkRanges();
    // The pause after the mode command is set, which paces the unit's mode changes (1 s).
    void SetModePause(uint32_t ms) { modePause_ = ms; }

    // Handlers named by the description.
    void ModeButtonClick(TObject* sender);
    void btnWakeFrClick(TObject* sender);
    void btnRSTClick(TObject* sender);
    void etObjNumKeyPress(TObject* sender, char16_t& key);
    // The operator left a field of a coordinate or period: when any of its fields was typed in,
    // the whole is brought into its range and written in full, its label marked when the value
    // had to change (RangeMark.h).
    void CoordinateExit(TObject* sender);
    void FixPeriodExit(TObject* sender);
    void ReportingPeriodExit(TObject* sender);
    // The event's name cell: the grid's colour, the page's font, the text 2, 2 in.
    void StringGrid1DrawCell(TObject* sender, int col, int row, TRect rect, TGridDrawState state);

protected:
    void Loaded() override;
    void ShowRangeMarks() override { MarkRanges(); }

private:
    // The unit's mode as the page shows it: the mode buttons and the anti-theft switch.
    struct TUnitMode {
        TModeButtons Buttons;
        bool AntiTheft = false;
        bool operator==(const TUnitMode&) const = default;
    };
    // A file's mode as it was loaded, with the guard zone's switch it gave (the unit's mode may
    // have unticked it).
    struct TFileMode {
        TUnitMode Mode;
        bool ZoneOn = false;
    };
    TUnitMode UnitMode() const;
    void ShowUnitMode(const TUnitMode& mode);
    bool Connected() const;

    TCustomMaskEdit* Field(const std::string& name) const;
    // Writes `text` into the field when it differs; the field then holds no typing of its own.
    void Rewrite(const std::string& name, const std::string& text);
    // Whether the operator typed into any of the fields since the page last set them.
    bool Typed(std::initializer_list<std::string> names) const;
    // After a group was settled: with `mark`, its label marked when the value was brought into
    // `range` (the mark going once the fields show another value), else its mark taken off.
    void Settled(const char* label, bool broughtIn, bool mark, const std::string& range);
    // The coordinate (0 to 3) whose field `sender` is.
    int CoordinateOf(const TObject* sender) const;
    TCoordinateFields CoordinateFields(int k) const;
    // The coordinate `k` (a period) brought into its range and written in full; true when the
    // value had to change. With `mark`, its label shows whether it had to (Settled).
    bool SettleCoordinate(int k, bool mark);
    int MinimumOf(const char* stem) const;
    static const char* PeriodLabel(const char* stem);
    bool NormalisePeriodFields(const char* stem, bool mark);
    // The fix period as the mode in force allows it: the fields as they stand, raised to the
    // mode's shortest when shorter, the label marked with the mode's range; the unit's untouched
    // one only when the engineer changes the mode (`from`). While the engineer takes a loaded
    // file's mode, the file's fix period the load raised comes back where that mode allows it.
    void FollowFixMinimum(TModeFrom from);
    // ApplyModeState but for the fix period's raise.
    void FollowMode();
    // A loaded file's periods and coordinates through the checks the operator's leaving them
    // runs; what had to change is noted for the load's report and marks (those the file records
    // as not read, and the unit's own, stay as they are).
    void SettleLoadedFields(TCustomIniFile& ini);
    void PeriodExit(const char* stem);
    // The periods and coordinates the operator typed into, as leaving them does, unmarked.
    void SettleTypedFields();
    TPeriodFields PeriodFields(const char* stem) const;
    void SetMode(const TModeButtons& mode);
    void SetModeButtonsEnabled(bool enabled);
    void SetZoneEnabled(bool enabled);
    void WhiteShapes();
    void RunCommand(uint8_t code);

    TModeButtons lastMode_;
    // The mode of the file last loaded while connected, when it differs from the unit's.
    std::optional<TFileMode> fileMode_;
    int minFixMinutes_ = MinFixMinutesAwake;
    // While a load runs: the file records the fix period as not read (it is not raised).
    bool fixRecordedNotRead_ = false;
    // A file loaded while connected whose fix period the unit's mode raised (Given as the file's
    // mode had it, Shown as the unit's mode made it), until the engineer answers whether to take
    // the file's mode: taken, the fields show the file's again (takingFileMode_ while it is).
    struct TFileFix {
        TPeriodFields Given;
        TPeriodFields Shown;
    };
    std::optional<TFileFix> fileFix_;
    bool takingFileMode_ = false;
    uint32_t modePause_ = 1000;
};

// Puts the page and the classes its description names in the class registry, and the page's
// reader, writer and commands with the controller's.
void RegisterCommonPage();
