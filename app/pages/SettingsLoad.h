#pragma once
// What loading a settings file did to a page: which controls it changed, which it holds no value
// for, and what it could not take, each with the data the Russian lines below are made of.
//
// A value is taken as it stands: a text whole, however long its field is (the write then refuses
// what the field cannot send, as for a typed value), a number or a period outside its setting's
// range as it is (marked on its label), a state or item that the control has. Only what no field
// could hold is not taken, and told: a text with control characters or characters outside
// Windows-1251 (the line's code page), a text far longer than any the unit takes, a text a masked
// field cannot show, an item the list does not have, a state that is no number. A value not
// taken leaves its control as it was.

#include <cstddef>
#include <string>
#include <vector>

// Which settings file is loaded.
// A missing value gives the factory value either way; a file the engineer chose has its missing
// fields told.
enum class TIniLoad {
    Start, // "current.ini" as the program starts
    File,  // a file the engineer chose
};

// One value of the file that could not be taken whole.
struct TLoadProblem {
    enum class TKind {
        NotANumber, // a state or item index that is no number
        NoItem,     // an item index outside the list (Number, Items)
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
    // The settings the file held for the page, whether taken or not.
    int Found = 0;
    std::vector<TLoadProblem> Problems;
};

// The fields of `outcome` the file holds no value for that took `gives`.
const std::vector<std::string>& MissingFields(const TLoadOutcome& outcome, TMissingGives gives);
std::vector<std::string>& MissingFields(TLoadOutcome& outcome, TMissingGives gives);

// The Russian line of a problem: «Поле "Имя пользователя GPRS": в файле 5242880 символов, а поле
// вмещает 35; значение не взято», «Поле "Время на связи (сек.)": в файле "xyz", а такое значение
// в поле ввести нельзя; значение не взято».
std::string LoadProblemText(const TLoadProblem& problem);

// The characters of `text` (UTF-8) as an edit counts them, and its first `count` of them.
size_t EditLength(const std::string& text);
std::string FirstCharacters(const std::string& text, size_t count);
