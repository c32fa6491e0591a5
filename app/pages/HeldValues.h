#pragma once
// What a settings page holds from the unit, setting by setting. A setting (a keyword of the unit)
// is shown by some of the page's controls; its value in them comes from one of three places:
//
//   Engineer  typed, cleared, loaded from a settings file or "current.ini", set to its factory
//             value, or the unit's of a connection that has ended: checked as a typed value is
//             and sent as it stands, or refused.
//   NotRead   a read's prepare cleared it and no read has filled it since (the request failed,
//             was refused or unanswered, or the run never reached the page), or "current.ini"
//             held a value for it that no field could take (the field shows its factory value,
//             which is nobody's choice; `Why` says what the file held). It is never sent: the
//             unit keeps its own value, and the write names it. This lasts across a disconnect
//             and a reconnect, until a read gives the value or the engineer sets one.
//   Unit      the unit gave it (a read) or took it (a write) on the connection that stands, with
//             the value text the unit holds when known. While the controls still show what they
//             showed then, the setting is untouched and goes back as that text, exactly (never
//             re-rounded, never refused for a range of the page); once they show something else
//             it is the engineer's. When the connection ends it is the engineer's too (Release):
//             the next unit on the port gets what the controls show, and no text of the unit
//             before (flag bits the page does not show, finer digits) is kept.
//
// The page tells its controls' states (text, check, item, cell) through a reader; the book keeps
// what they showed when each setting changed hands, and compares.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A label of a setting and the controls it stands for.
struct TSettingPart {
    std::string Label; // "" for controls with no label of their own
    // A grid cell as "SG1[1,4]".
    std::vector<std::string> Controls;
};

// One setting of a page: the page's one table of which controls show it, which label each stands
// under, and how the engineer knows it.
struct TPageSetting {
    std::string Keyword; // the unit's keyword ("object", "zone", "ing3")
    // Its controls by label; the first label carries the setting's marks.
    std::vector<TSettingPart> Parts;
    // Its name as the engineer knows it, for a run's account, the log and a loaded file's report.
    std::string Field;

    // The controls that show it, in the parts' order.
    std::vector<std::string> Controls() const;
    // The labels that show its outcome, in order; none for a setting with no label of its own.
    std::vector<std::string> Labels() const;
    // The label `control` stands under; "" for none.
    std::string LabelOf(const std::string& control) const;
    bool Shows(const std::string& control) const;

private:
    const TSettingPart* PartOf(const std::string& control) const;
};

enum class TValueOrigin { Engineer, NotRead, Unit };

// What a writer is to do with a setting, taken on the user-interface thread.
struct TValueSend {
    TValueOrigin Origin = TValueOrigin::Engineer;
    // Unit: the controls show what the unit holds (untouched).
    bool Untouched = false;
    // The value text the unit holds, when known (also for a setting the engineer has changed
    // since, so that a writer may keep what the page does not show).
    std::optional<std::string> Raw;
};

// By keyword; a setting the map does not hold is the engineer's.
class TValueSends {
public:
    void Set(const std::string& keyword, TValueSend send) { sends_[keyword] = std::move(send); }
    // A setting not read because "current.ini" held a value for it that no field could take:
    // `why`, the load's Russian line.
    void SetNotTaken(const std::string& keyword, std::string why) {
        notTaken_[keyword] = std::move(why);
    }
    TValueSend Of(const std::string& keyword) const;
    bool NotRead(const std::string& keyword) const;
    // For a setting not read: why, when it is not a read that failed (SetNotTaken); empty else.
    std::string NotReadWhy(const std::string& keyword) const;
    // The unit's text for an untouched setting, when known.
    std::optional<std::string> UntouchedRaw(const std::string& keyword) const;
    bool Untouched(const std::string& keyword) const;

private:
    std::map<std::string, TValueSend> sends_;
    std::map<std::string, std::string> notTaken_;
};

class THeldValues {
public:
    // What the book holds of one setting.
    struct TEntry {
        TValueOrigin Origin = TValueOrigin::Engineer;
        std::optional<std::string> Raw;
        std::vector<std::string> Shown; // the controls' states when the setting changed hands
        // NotRead: why, when it is a value "current.ini" held that no field could take (the
        // load's Russian line); empty for a setting no read has given.
        std::string Why;
    };
    // A control's state as its page reads it ("" for a control the page does not hold).
    using TStateReader = std::function<std::string(const std::string& control)>;

    // The page's settings, once, when its controls exist. Every setting starts as the
    // engineer's (the values "current.ini" gave).
    void Declare(std::vector<TPageSetting> settings);
    const std::vector<TPageSetting>& Settings() const { return settings_; }
    const TPageSetting* Find(const std::string& keyword) const;
    // The setting a label shows the outcome of (the first declared), or null.
    const TPageSetting* OfLabel(const std::string& label) const;
    // The settings a control shows.
    std::vector<const TPageSetting*> OfControl(const std::string& control) const;

    // A read's prepare has cleared the page: no setting is held from the unit until the read
    // gives it.
    void ForgetAll(const TStateReader& state);
    // The setting is not read from the unit as its controls stand now (a settings file records
    // it so; `why`: "current.ini" held a value for it that no field could take).
    void Forget(const std::string& keyword, const TStateReader& state, const std::string& why = {});
    // The engineer has set the setting (to what its controls already show): his from now on.
    void Claim(const std::string& keyword);
    // The settings not read whose controls still show what they showed then, in declared order.
    std::vector<std::string> NotRead(const TStateReader& state) const;
    // Whether a setting the label stands for is not read.
    bool NotReadUnder(const std::string& label) const;
    // How many settings stand under the label.
    size_t SettingsUnder(const std::string& label) const;
    // The unit gave `raw` for the setting (or took it, raw when the writer knows the text the
    // unit holds now); its controls show it now.
    void Take(const std::string& keyword, const std::optional<std::string>& raw,
              const TStateReader& state);

    // What changed since the settings changed hands, once the controls may have changed (an
    // edit, a settings file, the factory values): a NotRead setting whose controls show
    // something else is the engineer's now (returned in `claimed`); a Unit setting whose controls
    // no longer show the unit's value is returned in `changed`.
    void Follow(const TStateReader& state, std::vector<const TPageSetting*>& claimed,
                std::vector<const TPageSetting*>& changed);
    TValueOrigin Origin(const std::string& keyword) const;
    // Whether the setting's controls show what the unit holds (a Unit setting, untouched).
    bool Untouched(const std::string& keyword, const TStateReader& state) const;
    TValueSends Sends(const TStateReader& state) const;
    // The connection the unit's values came on has ended: every setting held from the unit is the
    // engineer's, as its controls show it; the unit's texts are dropped. Not read stays not read.
    void Release();

    // The setting's entry as it stands, and put back as it stood (a read that does not ask for
    // it).
    TEntry Entry(const std::string& keyword) const;
    void PutBack(const std::string& keyword, const TEntry& entry);

private:
    std::vector<std::string> States(const TPageSetting& setting, const TStateReader& state) const;

    std::vector<TPageSetting> settings_;
    std::map<std::string, TEntry> entries_;
};
