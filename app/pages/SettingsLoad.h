#pragma once
// What loading a settings file did to a page: which controls it changed, which it holds no value
// for, and what it could not take, each with the data the Russian lines below are made of.
//
// A value is taken as it stands: a text whole, however long its field is (the write then refuses
// what the field cannot send, as for a typed value), a number without a check of its field (the
// object number, the port) outside its range as it is (marked on its label), a state or item that
// the control has. A value that a field checks (a period, a coordinate, the online time, the
// threshold) goes through the field's own check, as a typed value does when the engineer leaves
// the field: outside its range it is brought into it, marked and told (TLoadChange). An item index
// the list does not have leaves the list with nothing chosen, marked and told; the write then
// names it as not sent. Only what no field could hold is not taken, and told: a text with control
// characters or characters outside Windows-1251 (the line's code page), a text far longer than
// any the unit takes, a text a masked field cannot show, an item index that is no number. A value
// not taken leaves its control as it was. A check box's, radio button's or mode button's state is
// read as the ini file reads a Boolean: a number (ticked when not 0), any other text giving the
// value a missing one gives.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// Which settings file is loaded.
// A missing value gives the factory value either way, and the fields the file lacks are named in
// the load's outcome; the window tells them (at start only when the file holds any page's values).
enum class TIniLoad {
    Start, // "current.ini" as the program starts
    File,  // a file the engineer chose
};

// One value of the file that could not be taken whole.
struct TLoadProblem {
    enum class TKind {
        NotANumber, // an item index that is no number
        Characters, // a text with control characters
        CodePage,   // a text with characters outside Windows-1251
        TooLong,    // a text far longer than any the unit takes (Length; Limit, its field's)
        Unreadable, // the control refused the value
        Untypable,  // a text a masked field cannot show (Text)
    };
    TKind Kind = TKind::NotANumber;
    std::string Control; // the control's name, or the page's own key
    std::string Field;   // the field as the engineer knows it (its label)
    std::string Text;    // the file's text, at most its first QuotedLength characters
    long long Number = 0;
    int Items = 0;
    size_t Length = 0; // characters in the file
    int Limit = 0;     // characters the field holds
    // At start: the setting the control shows is held back as not read, its label marked
    // (TformIncl::HoldBackNotTaken); false for a field that is no setting of the unit.
    bool HeldBack = false;
};

// The file's text as a problem quotes it: at most this many characters, then "…".
constexpr size_t QuotedLength = 40;
std::string QuotedFileText(const std::string& text);

// The longest text a file gives a field: far beyond the longest the unit takes (35 characters).
constexpr size_t MaxFileTextLength = 255;

// A value of the file that its field shows otherwise, taken all the same: its label is marked red
// with the hint below (RangeMark.h) while the field shows it, unless its setting is not read.
struct TLoadChange {
    enum class TKind {
        BroughtIntoRange, // the field's check brought it into its range (Text, Shown, Range)
        NotInList,        // an item index the list does not have (Number, Items), or -1 (a list
                          // saved with nothing chosen): none chosen
    };
    TKind Kind = TKind::BroughtIntoRange;
    std::string Control; // the control (the first of the setting's)
    std::string Label;   // the label that carries the mark
    std::string Field;   // the field as the engineer knows it
    std::string Text;    // the file's value as the field reads it: "00:00:07", "30,00"
    std::string Shown;   // what the field shows now: "00:00:10", "25,00"
    std::string Range;   // "от 00:00:10 до 07:00:00 (сут:чч:мм)"
    long long Number = 0;
    int Items = 0;
};

// The Russian line of a change: «Поле "Период выхода устройства в GPRS (сут:чч:мм)": значение из
// файла 00:00:07 вне допустимого диапазона (от 00:00:10 до 07:00:00 (сут:чч:мм)), приведено к
// 00:00:10», «Поле "Максимальное время для GPS фиксации": в файле пункт 7, а в списке пункты от 0
// до 3; в списке ничего не выбрано, значение не передаётся».
std::string LoadChangeText(const TLoadChange& change);
// The hint of its label: «Значение приведено к допустимому диапазону: от 00:00:10 до 07:00:00
// (сут:чч:мм)», «В файле настроек пункт 7: такого значения нет в списке (пункты от 0 до 3); при
// записи значение не передаётся, пока в списке не выбран пункт».
std::string LoadChangeHint(const TLoadChange& change);

// What a field the file holds no value for takes.
enum class TMissingGives {
    Factory,  // its factory value (an edit's hint, a list's item, a mode button's state)
    Unticked, // a check box: unticked, whatever its factory value
    Kept,     // a radio button: as it was
};

// What a page's load did.
struct TLoadOutcome {
    // The controls whose value the file changed, by name (a page's own stored values by their
    // keys: the service phone rows as "EnPhone1" to "EnPhone10").
    std::vector<std::string> Changed;
    // The fields the file holds no value for, as the engineer knows them, by what they took:
    // their factory values, unticked (check boxes), kept as they were (radio buttons).
    std::vector<std::string> Missing;
    std::vector<std::string> MissingUnticked;
    std::vector<std::string> MissingKept;
    // The same by control, with what each took: the controls (or a page's own keys, "EnPhone1")
    // the file holds no value for, for the marks of "current.ini" at start
    // (TformIncl::MarkMissing).
    std::vector<std::pair<std::string, TMissingGives>> MissingControls;
    // The settings the file held for the page, whether taken or not.
    int Found = 0;
    std::vector<TLoadProblem> Problems;
    // The values taken that their fields show otherwise.
    std::vector<TLoadChange> Adjusted;
};

// The fields of `outcome` the file holds no value for that took `gives`.
const std::vector<std::string>& MissingFields(const TLoadOutcome& outcome, TMissingGives gives);
std::vector<std::string>& MissingFields(TLoadOutcome& outcome, TMissingGives gives);

// The hint of a label whose field "current.ini" at start held no value for, by what the field
// took: «В файле настроек, прочитанном при запуске программы, нет значения этого поля: взято
// заводское значение» (for a check box "… флажок снят", a radio button "… переключатель оставлен
// как был").
std::string MissingAtStartHint(TMissingGives gives);

// The Russian line of a problem: «Поле "Имя пользователя GPRS": в файле 5242880 символов, а поле
// вмещает 35; значение не взято», «Поле "Время на связи (сек.)": в файле "xyz", а такое значение
// в поле ввести нельзя; значение не взято».
std::string LoadProblemText(const TLoadProblem& problem);

// The characters of `text` (UTF-8) as an edit counts them, and its first `count` of them.
size_t EditLength(const std::string& text);
std::string FirstCharacters(const std::string& text, size_t count);
