/*
 * Implements the book of where each page setting's value came from. TPageSetting maps a keyword to
 * its controls and labels. THeldValues keeps one TEntry per declared keyword: its origin, the
 * unit's raw text, why it is not read, and the controls' states when it changed hands. Forget,
 * Take, Claim and PutBack set entries. Follow, NotRead, Untouched and Sends compare the reader's
 * current states with the stored ones, in the parts' control order, to tell whether the controls
 * still show that value. Declare must run first: the others ignore or default an undeclared
 * keyword.
 */
#include "app/pages/HeldValues.h"

#include <algorithm>

// A keyword the snapshot lacks gives the default send: Engineer, not untouched, no raw text.
TValueSend TValueSends::Of(const std::string& keyword) const {
    const auto found = sends_.find(keyword);
    return found == sends_.end() ? TValueSend{} : found->second;
}

bool TValueSends::NotRead(const std::string& keyword) const {
    return Of(keyword).Origin == TValueOrigin::NotRead;
}

// The reason is given only while the setting is also NotRead in sends_; otherwise it is empty,
// even if a reason was stored.
std::string TValueSends::NotReadWhy(const std::string& keyword) const {
    const auto found = notTaken_.find(keyword);
    return NotRead(keyword) && found != notTaken_.end() ? found->second : std::string();
}

bool TValueSends::Untouched(const std::string& keyword) const {
    return Of(keyword).Untouched;
}

// Even an untouched setting may give nullopt, when the unit's text was not known at Take.
std::optional<std::string> TValueSends::UntouchedRaw(const std::string& keyword) const {
    const TValueSend send = Of(keyword);
    if (!send.Untouched)
        return std::nullopt;
    return send.Raw;
}

std::vector<std::string> TPageSetting::Controls() const {
    std::vector<std::string> controls;
    for (const TSettingPart& part : Parts)
        controls.insert(controls.end(), part.Controls.begin(), part.Controls.end());
    return controls;
}

// Empty labels are skipped and repeats dropped. For example, parts {"lbA",[e1]}, {"",[e2]},
// {"lbA",[e3]} give just ["lbA"].
std::vector<std::string> TPageSetting::Labels() const {
    std::vector<std::string> labels;
    for (const TSettingPart& part : Parts)
        if (!part.Label.empty() &&
            std::find(labels.begin(), labels.end(), part.Label) == labels.end())
            labels.push_back(part.Label);
    return labels;
}

// The first part listing the control wins, so a control listed under two parts reports only the
// first label.
const TSettingPart* TPageSetting::PartOf(const std::string& control) const {
    for (const TSettingPart& part : Parts)
        if (std::find(part.Controls.begin(), part.Controls.end(), control) != part.Controls.end())
            return &part;
    return nullptr;
}

std::string TPageSetting::LabelOf(const std::string& control) const {
    const TSettingPart* part = PartOf(control);
    return part != nullptr ? part->Label : std::string();
}

bool TPageSetting::Shows(const std::string& control) const {
    return PartOf(control) != nullptr;
}

// Redeclaring drops every entry and starts each declared setting as the engineer's. A keyword
// declared twice shares one entry, while Find returns the first setting.
void THeldValues::Declare(std::vector<TPageSetting> settings) {
    settings_ = std::move(settings);
    entries_.clear();
    for (const TPageSetting& setting : settings_)
        entries_[setting.Keyword] = {};
}

const TPageSetting* THeldValues::Find(const std::string& keyword) const {
    for (const TPageSetting& setting : settings_)
        if (setting.Keyword == keyword)
            return &setting;
    return nullptr;
}

// When several settings share a label, only the first declared is returned; SettingsUnder tells
// whether there are more.
const TPageSetting* THeldValues::OfLabel(const std::string& label) const {
    for (const TPageSetting& setting : settings_)
        for (const TSettingPart& part : setting.Parts)
            if (part.Label == label)
                return &setting;
    return nullptr;
}

std::vector<const TPageSetting*> THeldValues::OfControl(const std::string& control) const {
    std::vector<const TPageSetting*> out;
    for (const TPageSetting& setting : settings_)
        if (setting.Shows(control))
            out.push_back(&setting);
    return out;
}

// States are flattened in the same order as Controls(), so two snapshots of one setting compare
// element by element.
std::vector<std::string> THeldValues::States(const TPageSetting& setting,
                                             const TStateReader& state) const {
    std::vector<std::string> states;
    for (const TSettingPart& part : setting.Parts)
        for (const std::string& control : part.Controls)
            states.push_back(state(control));
    return states;
}

void THeldValues::ForgetAll(const TStateReader& state) {
    for (const TPageSetting& setting : settings_)
        Forget(setting.Keyword, state);
}

// An undeclared keyword is ignored. The unit's raw text is dropped, and the current states become
// the baseline that a later edit must differ from.
void THeldValues::Forget(const std::string& keyword, const TStateReader& state,
                         const std::string& why) {
    if (const TPageSetting* setting = Find(keyword))
        entries_[keyword] = {TValueOrigin::NotRead, std::nullopt, States(*setting, state), why};
}

void THeldValues::Claim(const std::string& keyword) {
    if (Find(keyword) != nullptr)
        entries_[keyword] = {};
}

// A NotRead setting whose controls changed but that Follow has not yet claimed is left out here.
std::vector<std::string> THeldValues::NotRead(const TStateReader& state) const {
    std::vector<std::string> keywords;
    for (const TPageSetting& setting : settings_) {
        const auto found = entries_.find(setting.Keyword);
        if (found != entries_.end() && found->second.Origin == TValueOrigin::NotRead &&
            States(setting, state) == found->second.Shown)
            keywords.push_back(setting.Keyword);
    }
    return keywords;
}

// Unlike NotRead, this looks at the origin only, not at whether the controls still show the
// cleared value.
bool THeldValues::NotReadUnder(const std::string& label) const {
    for (const TPageSetting& setting : settings_) {
        const std::vector<std::string> labels = setting.Labels();
        if (Origin(setting.Keyword) == TValueOrigin::NotRead &&
            std::find(labels.begin(), labels.end(), label) != labels.end())
            return true;
    }
    return false;
}

// Labels() removes repeats, so each setting counts at most once. Two settings both under "lbTime"
// give 2.
size_t THeldValues::SettingsUnder(const std::string& label) const {
    size_t count = 0;
    for (const TPageSetting& setting : settings_) {
        const std::vector<std::string> labels = setting.Labels();
        count += static_cast<size_t>(std::count(labels.begin(), labels.end(), label));
    }
    return count;
}

void THeldValues::Take(const std::string& keyword, const std::optional<std::string>& raw,
                       const TStateReader& state) {
    const TPageSetting* setting = Find(keyword);
    if (setting == nullptr)
        return;
    entries_[keyword] = {TValueOrigin::Unit, raw, States(*setting, state), {}};
}

// A changed NotRead setting becomes the engineer's here. A changed Unit setting is only reported
// in `changed` and keeps its entry, so the caller decides what follows. The pointers stay valid
// until the next Declare.
void THeldValues::Follow(const TStateReader& state, std::vector<const TPageSetting*>& claimed,
                         std::vector<const TPageSetting*>& changed) {
    for (const TPageSetting& setting : settings_) {
        TEntry& entry = entries_[setting.Keyword];
        if (entry.Origin == TValueOrigin::Engineer || States(setting, state) == entry.Shown)
            continue;
        if (entry.Origin == TValueOrigin::NotRead) {
            entry = {};
            claimed.push_back(&setting);
        } else {
            changed.push_back(&setting);
        }
    }
}

// An undeclared keyword counts as the engineer's.
TValueOrigin THeldValues::Origin(const std::string& keyword) const {
    const auto found = entries_.find(keyword);
    return found == entries_.end() ? TValueOrigin::Engineer : found->second.Origin;
}

bool THeldValues::Untouched(const std::string& keyword, const TStateReader& state) const {
    const auto found = entries_.find(keyword);
    const TPageSetting* setting = Find(keyword);
    return found != entries_.end() && setting != nullptr &&
           found->second.Origin == TValueOrigin::Unit &&
           States(*setting, state) == found->second.Shown;
}

// The check is made against the states now, so a stale NotRead is sent as the engineer's. For
// example, Shown ["", "0"] against controls now showing ["12","0"] gives the default send, with no
// reason.
TValueSends THeldValues::Sends(const TStateReader& state) const {
    TValueSends sends;
    for (const TPageSetting& setting : settings_) {
        const auto found = entries_.find(setting.Keyword);
        if (found == entries_.end())
            continue;
        const TEntry& entry = found->second;
        TValueSend send;
        send.Origin = entry.Origin;
        send.Raw = entry.Raw;
        send.Untouched =
            entry.Origin == TValueOrigin::Unit && States(setting, state) == entry.Shown;
        if (entry.Origin == TValueOrigin::NotRead && States(setting, state) != entry.Shown)
            send = {}; // the engineer has set it since (Follow not yet run)
        else if (entry.Origin == TValueOrigin::NotRead && !entry.Why.empty())
            sends.SetNotTaken(setting.Keyword, entry.Why);
        sends.Set(setting.Keyword, send);
    }
    return sends;
}

// Only Unit entries are reset, which drops their raw text and states. NotRead entries and their
// reasons stay.
void THeldValues::Release() {
    for (auto& [keyword, entry] : entries_)
        if (entry.Origin == TValueOrigin::Unit)
            entry = {};
}

THeldValues::TEntry THeldValues::Entry(const std::string& keyword) const {
    const auto found = entries_.find(keyword);
    return found == entries_.end() ? TEntry{} : found->second;
}

// The whole entry comes back, including the Shown states from before the prepare. These must match
// the controls once their states are restored.
void THeldValues::PutBack(const std::string& keyword, const TEntry& entry) {
    if (Find(keyword) != nullptr)
        entries_[keyword] = entry;
}
