#pragma once
// The settings page base. A page's controls are the settings: the page walks its own components
// by class to clear them before a device read, to reset the outcome colours before a write, to
// load them from and save them to a settings file (section: the page's name, key: the control's
// name), and to set them to their factory values (each control's hint). These operations are the
// page's three settings interfaces (SettingsInterfaces.h).
//
//   class                       saved as       missing key gives         factory value
//   edit, spin edit, mask edit  text           the hint                  the hint
//   check box (both kinds)      "1"/"0"        unchecked                 the hint as a Boolean
//   radio button (both kinds)   "1"/"0"        as it is                  the hint as a Boolean
//   combo box (both kinds)      item index     the hint's index          the hint's index
//   speed button                "1"/"0"        the hint as a Boolean     not touched
//
// Loading takes each control on its own, its value as it stands (SettingsLoad.h): a text whole,
// however long its field; an item index the list lacks leaves it with nothing chosen, marked and
// told (a page runs its fields' own checks on what it loaded, NoteBroughtIntoRange); a value no
// field could hold is told in Russian and the walk goes on. In
// a file the engineer loads it leaves that control as it was; in "current.ini" as the program
// starts the control takes its factory value, and the setting it shows is not sent until the
// engineer sets it or a read gives it (HeldValues.h, NotRead with a reason). A missing key gives
// the table's value, in "current.ini" and in a file the engineer loads (which tells the fields it
// does not hold and what each took).
//
// A control that shows a reading of the unit (the supply voltage) is no setting: the walk leaves
// it out of the file, the load and the factory values.

#include "app/pages/HeldValues.h"
#include "app/pages/ListValueMarks.h"
#include "app/pages/SettingsLoad.h"
#include "app/util/SettingsInterfaces.h"
#include "platform/forms/Forms.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class TCustomIniFile;
class TCustomLabel;
class TLogWriter;
class TScrollBox;

class TformIncl : public TForm,
                  public ISettingsDefaults,
                  public ISettingsStorage,
                  public ISettingsExchange {
    Q4_CLASS(TformIncl, TForm)
public:
    explicit TformIncl(TComponent* owner);

    // Clears the page before a device read: labels to the window-text colour (every mark's hint
    // goes with it), plain fonts, edits emptied, check boxes unchecked, "!" captions of check and
    // radio buttons emptied.
    void PrepareRead() override;
    // The same without touching values; a setting not read keeps its mark (it is not sent).
    void PrepareWrite() override;
    // Every label back to the window-text colour, with no range hint (the connection whose
    // outcomes they showed has ended); values stay. A page marks a value outside its range again,
    // and a setting not read from the unit keeps its mark (ShowNotReadMarks).
    virtual void ClearMarks();
    // The connection the unit's values came on has ended: every value held from the unit is the
    // engineer's now, as the page shows it (HeldValues.h); a page drops what it kept of the unit
    // beside its fields.
    virtual void ReleaseUnitValues();
    // Loads every control from the file (as "current.ini" at start unless LoadSettings runs it);
    // what it could not take goes to LoadSettings' outcome, else to the page's log.
    void LoadFromIni(TCustomIniFile& ini) override;
    // Saves every control, and records the settings not read from the unit (NotReadRecord.h).
    // Nothing of what the unit holds is recorded: a record of the unit's values that an older
    // program left ("[Unit.<page>]") is dropped from the file, and ignored when loading.
    void SaveToIni(TCustomIniFile& ini) override;
    // Every control to its factory value; a setting "current.ini" gave no value for that a field
    // could take is the engineer's from now on (he chose the factory values). The marks of the
    // values shown before go with them (a value brought into its range, a unit's value outside
    // it, a refusal); the factory values are marked as the page's ranges ask.
    void SetDefaults() override;

    // Loads the page from a settings file as `how` asks (LoadFromIni with the page's own
    // additions) and tells what the file changed and what it could not take. The settings the
    // file records as not read from the unit are not read once more, as the fields now show them
    // (never sent, marked), whatever the page held before. What a file the
    // engineer chose changed is his (FollowHeldValues): a label stays blue only while its field
    // holds what the unit holds, so a file giving the unit's own value keeps the blue.
    TLoadOutcome LoadSettings(TCustomIniFile& ini, TIniLoad how);
    // Whether the file holds anything of the page (a key of its section; a page adds its own).
    virtual bool HoldsSettings(TCustomIniFile& ini) const;
    // After "current.ini" at start: each field the file held no value for (`outcome`, of
    // LoadSettings) has its label marked red, its hint saying what the field took, while the
    // field shows it (a page marks its own keys' fields). A label that tells another reason
    // keeps it.
    virtual void MarkMissing(const TLoadOutcome& outcome);
    // Run after a file the engineer chose was loaded into every page: a page may offer what the
    // file holds and the unit does not (the common page offers the file's mode).
    virtual void SettingsFileLoaded() {}
    // The value every stored control holds, as the file stores it, by control name (a page adds
    // its own keys).
    virtual void StoredValues(std::map<std::string, std::string>& values) const;
    // The field a control (or a page's own key) shows, as the engineer knows it, in a loaded
    // file's report: its declared setting's name (by its own label where the setting's controls
    // stand under several), else its label's (LabelName), else a button's caption, else
    // UnlabelledFieldName.
    std::string FieldName(const std::string& control) const;

    // Where loading reports what it could not take when no LoadSettings collects it; may be null.
    void SetLog(TLogWriter* log) { log_ = log; }
    TScrollBox* ScrollBox1() const;

    // ---- what the page holds from the unit (HeldValues.h) --------------------------------------
    // The page's settings by keyword; empty for a page that has none.
    const THeldValues& Held() const { return held_; }
    // Before a read of the unit: PrepareRead, then no setting of the page counts as the unit's
    // until the read gives it (each setting as it stood is kept for KeepUnasked).
    void PrepareUnitRead();
    // The read does not ask the unit for the setting `keyword` (the unit's mode or firmware keeps
    // it out): it gets back the value, the state and the mark it had before the prepare.
    void KeepUnasked(const std::string& keyword);
    // The unit gave (or took) the setting `keyword`, which the page's controls show now; `raw` is
    // the value text the unit holds, when known.
    void TakeUnitValue(const std::string& keyword, const std::optional<std::string>& raw);
    // After the controls may have changed (an edit, a settings file, the factory values): a label
    // is blue only while its setting shows what the unit holds, and a setting not read from the
    // unit that the engineer has set since loses its red mark (it will be sent).
    void FollowHeldValues();
    // What a writer is to do with each setting (FollowHeldValues first).
    TValueSends UnitSends();
    // Whether the setting's controls show what the unit holds (given by the unit, untouched).
    bool UnitUntouched(const std::string& keyword) const;
    // The value text the unit holds for the setting, while its controls show it untouched and the
    // text is known.
    std::optional<std::string> UntouchedUnitText(const std::string& keyword) const;
    // A control's state as the settings book compares it: an edit's text, "1"/"0" for a check or
    // radio button or a speed button, a combo box's item index, a grid cell ("SG1[1,4]").
    std::string ControlState(const std::string& name) const;
    // Runs `show`, the page showing a value the unit gave (its label already marked), without
    // following what it changes: the page holds the value once the reader says so.
    void ShowingUnitValue(const std::function<void()>& show);
    // A value's name in a run's account: the setting the label shows the outcome of, else the
    // label's own name (LabelName).
    std::string FieldName(const TControl& label) const;
    // The outcome of a request on `label` (a reader's or writer's mark): red for a failure; blue
    // for a success, except on a label several settings share while one of them is not read or
    // failed since the page was prepared (that label shows every one of its settings), and where
    // the page tells something else of the value shown (TellsOutcome). Blue carries no hint: one
    // of the label's state before (not read, a failure) goes with its colour.
    void ShowOutcome(TControl& label, bool ok);
    // Marks every setting not read from the unit: its labels red with the reason as their hint (a
    // label that tells a reason already, a failed request's, keeps it). A list showing a value
    // the unit holds that it does not offer is marked so first (ListValueMarks.h).
    virtual void ShowNotReadMarks();
    // A page's read or write with the unit has ended (its marks applied): the settings not read
    // are marked, and every red mark that tells why a value did not go (a refusal, a failed
    // request) goes with that value (TieMarkToValue).
    void ExchangeEnded();
    // The mark now on `label` describes the value its settings' controls show: once they show
    // another (typed, loaded, set to the factory values), the mark goes, and the page marks the
    // new value as its ranges ask (ShowRangeMarks) and the settings not read as such
    // (ShowNotReadMarks). A label of no declared setting is not followed.
    void TieMarkToValue(const std::string& label);
    // The mark now on `label` says why its value ended a write (a value that cannot be sent): it
    // stays while the setting's controls show that value, through the connection's end and the
    // prepares, and goes once they show another, as the mark of a list with nothing chosen does.
    void KeepValueMark(const std::string& label);

protected:
    void Loaded() override;
    // Reports one problem of loading to the log.
    void Report(const std::string& text);
    // Declares the page's settings (once its controls exist): the controls that show them are
    // watched, so that an edit follows what the page holds (FollowHeldValues).
    void DeclareSettings(std::vector<TPageSetting> settings);
    // The declared setting `keyword` is shown by a list (its first control, under its first
    // label) that may lack the value the unit holds: the label then says what the unit holds
    // (ListValueMarks.h), in `held`'s words, and what the list offers (by default its items).
    void DeclareListSetting(const std::string& keyword, TListValueMarks::THeldWords held,
                            TListValueMarks::TOfferedWords offered = {});
    // After FollowHeldValues: what else of the page shows which settings are not read (the phone
    // grid's rows).
    virtual void HeldValuesFollowed() {}
    // After a mark tied to its value went: the page marks the values outside their ranges again.
    virtual void ShowRangeMarks() {}
    // The same for a mark the page shows elsewhere than on a label (a grid's row), `mark` naming
    // it (a cell's name, "SG1[1,4]", which no label has): it describes the value `controls` show
    // now, and once they show another, `takeOff` runs. A prepare or the connection's end
    // (ClearMarks) forgets it; the page takes such a mark off itself then.
    void TieMarkToValue(const std::string& mark, std::vector<std::string> controls,
                        std::function<void()> takeOff);
    // Whether a request's outcome on `label` is shown; false where the page shows another value
    // than the one the request was for (the power page's threshold while the engineer's is shown).
    virtual bool TellsOutcome(const TControl& label, bool ok) const;
    // Whether the setting is not read from the unit (its marks are the not-read ones).
    bool NotReadSetting(const std::string& keyword) const;

    // The name of a field with neither label nor caption; by default the control's name.
    virtual std::string UnlabelledFieldName(const std::string& control) const;
    // A label's caption as a field's name: without the colon it may end with.
    static std::string CaptionName(const TControl& label);
    // A label as a field's name: its caption, after its group's caption when another label of
    // the page reads the same ("События для флагов: Срабатывание") or the caption holds no
    // letter.
    std::string LabelName(const TControl& label) const;
    // A control that shows a reading of the unit, not a setting (see above).
    virtual bool IsReading(const TComponent& c) const;
    // The characters an edit holds as typing gives them, for a loaded file's report: its
    // MaxLength, else what a line edit holds.
    virtual int FieldLength(const TControl& edit) const;
    // Whether `edit` can show `text` as it stands: a masked edit's text must fit its mask whole.
    virtual bool FieldTakes(TControl& edit, const std::string& text) const;

    // For a page's own keys while it loads. Which file is loaded (Start outside LoadSettings).
    TIniLoad LoadKind() const;
    // Whether the file holds `key` of `section`; counts it found, or else tells `field` missing,
    // having taken `gives`.
    bool Holds(TCustomIniFile& ini, const std::string& section, const std::string& key,
               const std::string& field, TMissingGives gives = TMissingGives::Factory);
    // A value that could not be taken whole: kept for LoadSettings, else told to the log.
    void NoteProblem(TLoadProblem problem);
    // The text of a page's own key `key` as it stands (`limit`: the characters its field holds, for
    // the report); an empty text, the factory value, for a missing key; nothing when the field
    // keeps what it holds (a text a file the engineer chose gives that no field could hold).
    std::optional<std::string> StoredOwnText(TCustomIniFile& ini, const std::string& section,
                                             const std::string& key, const std::string& field,
                                             int limit);
    // While a file loads: the field's own check brought the file's value of the setting `control`
    // shows (`text`, as the field read it) into its range (`shown` now, `range` as its label's
    // hint names it). The label is marked once the load ends, and the load tells it.
    void NoteBroughtIntoRange(const std::string& control, const std::string& text,
                              const std::string& shown, const std::string& range);
    // While a file loads: the change noted for `control` (NoteBroughtIntoRange) is not so any more,
    // the page having shown the file's value otherwise since: it is neither told nor marked.
    void ForgetNotedChange(const std::string& control);
    // While a file loads: the list `control` has no item `item` of the file (`items` items), and
    // shows none chosen. The label is marked once the load ends, and the load tells it.
    void NoteNotInList(const std::string& control, long long item, int items);
    // Whether the file records the page's setting `keyword` as not read from the unit (its
    // fields are not checked: the setting is not sent).
    bool FileRecordsNotRead(TCustomIniFile& ini, const std::string& keyword) const;
    // While a file loads: the file gave the control `control` (of a page's own key) its value.
    void TakenFromFile(const std::string& control);

private:
    void Prepare(bool clearValues);
    void LoadControl(TCustomIniFile& ini, TComponent* c);
    // The file's text of the control `c` that the field cannot take as it is, told as `kind`.
    void NoteRefusedText(TLoadProblem::TKind kind, const TComponent& c, const std::string& text);
    // A value taken that its field shows otherwise: kept for LoadSettings (its label marked when
    // the load ends), else marked now and told to the log.
    void NoteChange(TLoadChange change);
    // Marks the label of a change with its hint while its fields show what they show now.
    void ShowLoadChange(const TLoadChange& change);
    // Marks `label` red with `hint` while `controls` show what they show now.
    void MarkWhileShown(TCustomLabel& label, std::vector<std::string> controls,
                        const std::string& hint);
    // A stored item index of the list `c`; nothing (and a problem) for a text that is none.
    std::optional<int32_t> StoredNumber(TCustomIniFile& ini, TComponent* c);
    // A text from the file into `edit`, whole; one no field could hold or a masked edit cannot
    // show is not taken (false).
    bool TakeText(TControl* edit, const std::string& text);
    // A file's `text` whole, for a field of `limit` characters; nothing (and a problem) for a
    // text no field could hold (control characters, characters outside Windows-1251, far longer
    // than any the unit takes).
    std::optional<std::string> FileText(const std::string& text, const std::string& control,
                                        const std::string& field, int limit);
    // The file's value of `c`; false when it is not taken (told as a problem).
    bool TakeStoredValue(TCustomIniFile& ini, TComponent* c);
    // The value a control takes at start when the file gives none (the table above).
    void TakeStartValue(TComponent* c);
    // The declared setting `control` shows, or null.
    const TPageSetting* DeclaredSetting(const std::string& control) const;
    // The label that shows the outcome of `control`: its setting's, or else "lb" + its name;
    // null when there is none.
    const TControl* LabelOf(const std::string& control) const;
    void WatchControl(const std::string& name);
    // Puts a control back in a state ControlState gave.
    void SetControlState(const std::string& name, const std::string& state);

    TLogWriter* log_ = nullptr;
    TLoadOutcome* outcome_ = nullptr; // while LoadSettings runs
    TIniLoad loadKind_ = TIniLoad::Start;
    // Restores the settings `ini` records as not read (NotReadRecord.h).
    void RestoreNotRead(TCustomIniFile& ini);
    // "current.ini" at start: each setting whose value no field could take is not sent until the
    // engineer sets it (its field shows the factory value), marked with what the file held; its
    // problem says so (HeldBack). A field of no setting (a file name) is left alone.
    void HoldBackNotTaken(TLoadOutcome& outcome);
    // A file the engineer chose gave these controls their values: settings "current.ini" could
    // not give (HoldBackNotTaken) are his now, even where the file gives the factory value.
    void ClaimNotTaken(const std::vector<std::string>& controls);
    // The controls of every setting under `label`; empty for a label of none.
    std::vector<std::string> LabelControls(const std::string& label) const;
    std::vector<std::string> States(const std::vector<std::string>& controls) const;
    // Marks tied to their values whose controls show another value now go (FollowHeldValues).
    void FollowTiedMarks();
    // Every mark tied to its value goes, whatever the controls show.
    void DropTiedMarks();
    // The lists that show a value the unit holds they do not offer marked, the others' marks off.
    void MarkListValues();
    THeldValues::TStateReader StateReader() const;

    THeldValues held_;
    TListValueMarks listMarks_;
    // Each setting as it stood before the read's prepare, with its controls' states.
    struct TUnasked {
        THeldValues::TEntry Entry;
        std::vector<std::pair<std::string, std::string>> States;
    };
    std::map<std::string, TUnasked> unasked_;
    bool following_ = false;
    // Labels of several settings marked red since the page was prepared.
    std::vector<std::string> failedShared_;
    // A mark that goes with its value: the controls that show the value, their states when it
    // was put, and what takes it off.
    struct TTiedMark {
        std::vector<std::string> Controls;
        std::vector<std::string> States;
        std::function<void()> TakeOff;
    };
    // By the label's name (or the name a page gives a mark of its own).
    std::map<std::string, TTiedMark> tiedMarks_;
    // Marks kept while their values are shown (KeepValueMark), by the label's name: the hint,
    // the controls that show the value and their states when it was put.
    struct TKeptMark {
        std::string Hint;
        std::vector<std::string> Controls;
        std::vector<std::string> States;
    };
    std::map<std::string, TKeptMark> keptMarks_;
    // Shows the kept marks whose values are still shown, each tied to its value; forgets the
    // others.
    void ShowKeptMarks();
    // The controls a file the engineer chose gave their values, while LoadSettings runs.
    std::vector<std::string> taken_;
};

// Whether the file's section `section` holds a key.
bool SectionHoldsKeys(TCustomIniFile& ini, const std::string& section);
