#pragma once
// What a settings page's reader and writer need of the connection, on the worker thread: the
// unit's command object, the firmware gates, and the output queue addressed by the page's own
// control names. The controller implements it for a page; tests hand in a recording double.
//
// Readers queue a value only when its request succeeded and mark the setting's label blue or red;
// writers take the page's values first, on the user-interface thread (OnUserInterface), and never
// touch a control themselves. A writer checks every value before it sends anything: a value the
// setter cannot convert (no number where its setting needs one, a text with a character outside
// Windows-1251) raises EValueNotConverted when the write comes to it (the settings before it went,
// none after; the connection then ends); any other value that cannot be sent is refused on its
// label (Refuse) and the rest of the page still goes.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class TDevQuorvan;

class TPageLink {
public:
    virtual ~TPageLink() = default;

    virtual TDevQuorvan& Device() = 0;
    // The unit's firmware is newer than 503.build.
    virtual bool NewerThan(int build) const = 0;

    // Queues a value for the page's control `name` (as the output queue's value element applies
    // it: an edit's text, a check box's or speed button's state, a combo box's item index, a
    // shape's colour name).
    virtual void Show(const std::string& name, const std::string& text) = 0;
    // Queues the outcome colour of the label `name`: blue when the unit accepted or returned the
    // value, red when the request failed.
    void Mark(const std::string& name, bool ok) { MarkValue(name, ok, {}); }
    // As Mark, naming the value in a run's account as `field` where the label does not say it (a
    // label two settings share) or there is no label: an empty `label` only counts the request
    // (every request of a run that failed is counted, shown on a label or not).
    virtual void MarkValue(const std::string& label, bool ok, const std::string& field) = 0;
    // A value the page refuses to send (empty where the unit needs a value, no number, out of
    // its range, not read from the unit): `reason` is a whole Russian line that names the field
    // and what it must hold; it becomes the label's hint and is logged once the page's requests
    // are done (so that it is in view when the exchange ends); the label is marked red through
    // MarkValue, so that a run counts it.
    void Refuse(const std::string& name, const std::string& reason) {
        RefuseValue(name, reason, {});
    }
    virtual void RefuseValue(const std::string& label, const std::string& reason,
                             const std::string& field) = 0;
    // The unit holds what the page shows for a setting under `label` and a write sends nothing
    // for it (an empty text the unit holds empty): the label turns blue as an accepted value's
    // does, no request counted.
    virtual void ShowHeld(const std::string& label) = 0;
    // The page holds the setting `keyword` from the unit now: a read gave it (after its value was
    // queued for the page) or a write left it; `raw` is the value text the unit holds, when
    // known (HeldValues.h).
    virtual void Hold(const std::string& keyword, const std::optional<std::string>& raw) = 0;
    // A read does not ask the unit for the setting `keyword` (the unit's mode or firmware keeps
    // it out): the setting keeps the state and value it had before the read's prepare.
    virtual void Keep(const std::string& keyword) = 0;
    // Queues the text of cell (col, row) of the page's grid `name`.
    virtual void ShowCell(const std::string& name, int col, int row, const std::string& text) = 0;

    // Runs `step` on the user-interface thread, after everything queued before it has been
    // applied, and waits for it.
    virtual void OnUserInterface(const std::function<void()>& step) = 0;

    // The unit's mode and anti-theft switch, read as at connect (the common page shows them).
    virtual bool ReadSleepMode() = 0;
    virtual bool ReadAntiTheft() = 0;
};
