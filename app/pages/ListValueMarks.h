#pragma once
// A list that shows a value the unit holds which the list does not offer (a fix time limit of
// 100 seconds, a restart time of 5 minutes where the list runs from 10, an alert channel code the
// list has no item for). The list then has no item chosen; the setting is still the unit's, and
// while the list stays so its value goes back to the unit unchanged (HeldValues.h). Its label
// says so instead of showing the value as read fine: red, with the hint
//
//   "Устройство хранит 100 секунд: такого значения нет в списке (до фиксации, 5 минут, 10 минут,
//   15 минут); оно записывается обратно без изменений, пока в списке не выбрано другое"
//
// An item the engineer chooses (or a file gives, or anything that makes the value no longer the
// unit's) takes the mark off. A label that tells another reason already (a failed request, a
// refusal, a setting not read) keeps it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

class TComponent;

// The hint of the label of a list of the engineer's with nothing chosen (a settings file's item the
// list lacks or none, the unit's value of a connection that has ended): the value is not sent.
extern const char* const NoItemChosenHint;

// The hint of such a list's label: what the unit holds (`held`) and what the list offers
// (`offered`), both in the engineer's words.
std::string NotListedText(const std::string& held, const std::string& offered);
// A value text of hexadecimal minutes in words ("05": "5 минут"); a text that is no such number
// as itself ("значение \"xyz\"").
std::string HexMinutesWords(const std::string& raw);
// A value text of hexadecimal seconds in words: whole minutes as minutes ("04B0": "20 минут"),
// else seconds ("0064": "100 секунд"); a text that is no such number as itself.
std::string HexSecondsWords(const std::string& raw);
// A value text that is no number the engineer knows: "значение \"xyz\"".
std::string RawValueWords(const std::string& raw);

// The page's lists of settings the unit may hold outside them, and their marks.
class TListValueMarks {
public:
    // What the unit holds, as the engineer knows it, from its value text.
    using THeldWords = std::function<std::string(const std::string& raw)>;
    // What the list offers, in words; by default its items, one after another.
    using TOfferedWords = std::function<std::string()>;
    // The unit's value text of a setting while its controls show it untouched, else nothing.
    using TUntouched = std::function<std::optional<std::string>(const std::string& keyword)>;

    // The setting `keyword` is shown by the list `list` under the label `label`.
    void Declare(const std::string& keyword, const std::string& list, const std::string& label,
                 THeldWords held, TOfferedWords offered = {});
    // Each list with no item chosen that shows the unit's value marked (above); a mark whose list
    // shows another value now (or whose setting is no longer the unit's) taken off.
    void Follow(TComponent& page, const TUntouched& untouched);

private:
    struct TEntry {
        std::string Keyword;
        std::string List;
        std::string Label;
        THeldWords Held;
        TOfferedWords Offered;
        std::string Shown; // the hint the label was given, while it is marked
    };
    std::vector<TEntry> entries_;
};
