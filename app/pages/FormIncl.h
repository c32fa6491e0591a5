#pragma once
// The settings page base. A page's controls are the settings: the page walks its own components
// by class to clear them before a device read, to reset the outcome colours before a write, to
// load them from and save them to a settings file (section: the page's name, key: the control's
// name), and to set them to their factory values (each control's hint).
//
//   class                       saved as       missing key gives         factory value
//   edit, spin edit, mask edit  text           the hint                  the hint
//   check box (both kinds)      "1"/"0"        unchecked                 the hint as a Boolean
//   radio button (both kinds)   "1"/"0"        as it is                  the hint as a Boolean
//   combo box (both kinds)      item index     the hint's index          the hint's index
//   speed button                "1"/"0"        the hint as a Boolean     not touched
//
// Loading takes each control on its own: a value or hint that does not fit its control leaves
// that control as it was and is reported to the page's log; the walk goes on.

#include "app/pages/HeldValues.h"
#include "platform/forms/Forms.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class TCustomIniFile;
class TLogWriter;
class TScrollBox;

class TformIncl : public TForm {
    Q4_CLASS(TformIncl, TForm)
public:
    explicit TformIncl(TComponent* owner);

    // Clears the page before a device read: labels to the window-text colour (a range mark's hint
    // goes with it, RangeMark.h), plain fonts, edits emptied, check boxes unchecked, "!" captions
    // of check and radio buttons emptied.
    virtual void PrepareRead();
    // The same without touching values.
    virtual void PrepareWrite();
    // Every label back to the window-text colour, with no range hint (the connection whose
    // outcomes they showed has ended); values stay. A page that keeps a value outside its range
    // marks it again.
    virtual void ClearMarks();
    virtual void LoadFromIni(TCustomIniFile& ini);
    virtual void SaveToIni(TCustomIniFile& ini);
    virtual void SetDefaults();

    // Where loading reports what it could not take; may be null.
    void SetLog(TLogWriter* log) { log_ = log; }
    TScrollBox* ScrollBox1() const;

    // ---- what the page holds from the unit (HeldValues.h) --------------------------------------
    // The page's settings by keyword; empty for a page that has none.
    const THeldValues& Held() const { return held_; }
    // Before a read of the unit: PrepareRead, then no setting of the page counts as the unit's
    // until the read gives it.
    void PrepareUnitRead();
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
    // A control's state as the settings book compares it: an edit's text, "1"/"0" for a check or
    // radio button or a speed button, a combo box's item index, a grid cell ("SG1[1,4]").
    std::string ControlState(const std::string& name) const;
    // Runs `show`, the page showing a value the unit gave (its label already marked), without
    // following what it changes: the page holds the value once the reader says so.
    void ShowingUnitValue(const std::function<void()>& show);
    // A value's name in a run's account: the setting the label shows the outcome of, else the
    // label's caption without its closing colon.
    std::string FieldName(const TControl& label) const;

protected:
    void Loaded() override;
    // Reports one problem of loading to the log.
    void Report(const std::string& text);
    // Declares the page's settings (once its controls exist): the controls that show them are
    // watched, so that an edit follows what the page holds (FollowHeldValues).
    void DeclareSettings(std::vector<TPageSetting> settings);
    // After FollowHeldValues: what else of the page shows which settings are not read (the phone
    // grid's rows).
    virtual void HeldValuesFollowed() {}

private:
    void Prepare(bool clearValues);
    void WatchControl(const std::string& name);
    TLogWriter* log_ = nullptr;
    THeldValues held_;
    bool following_ = false;
};
