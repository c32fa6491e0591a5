#pragma once
// What loading a settings file did to a page: which controls it changed, which it holds no value
// for, and what it could not take, each with the data the Russian lines below are made of.
//
// A value is taken as typing would give it: a text no longer than its field (the rest is cut and
// told), without control characters (none can be typed) and of characters the field takes (its
// mask's, or those its key filter lets through), a state or item that the control has. A value
// that cannot be taken leaves its control as it was. A value outside its setting's range is
// brought into the range as leaving the field does after typing it, and told.

#include <cstddef>
#include <string>
#include <vector>

// Which settings file is loaded.
enum class TIniLoad {
    Start, // "current.ini" as the program starts: a missing value gives the factory value
    File,  // a file the engineer chose: a missing value keeps the field as it is
};

// One value of the file that could not be taken whole.
struct TLoadProblem {
    enum class TKind {
        NotANumber, // a state or item index that is no number: not taken
        NoItem,     // an item index outside the list (Number, Items): not taken
        Characters, // a text with control characters: not taken
        Cut,        // a text longer than its field (Length, Limit): its first Limit characters
        Unreadable, // the control refused the value: not taken
        Untypable,  // a text typing cannot give the field (Text): not taken
        BroughtIntoRange, // a value (Text) outside its range (Range), brought into it (Taken)
        OutOfRange,       // a value (Text) outside its range (Range) with no nearest: not taken
    };
    TKind Kind = TKind::NotANumber;
    std::string Control; // the control's name, or the page's own key
    std::string Field;   // the field as the engineer knows it (its label)
    std::string Text;    // the file's text, at most its first QuotedLength characters
    std::string Taken;   // the value the field shows instead (BroughtIntoRange)
    std::string Range;   // the setting's range in words ("от 10,00 до 25,00 (В)")
    long long Number = 0;
    int Items = 0;
    size_t Length = 0; // characters in the file
    int Limit = 0;     // characters the field holds
};

// The file's text as a problem quotes it: at most this many characters, then "…".
constexpr size_t QuotedLength = 40;
std::string QuotedFileText(const std::string& text);

// A value brought into its range by a page as it loads, to be told like the file's other problems.
TLoadProblem BroughtIntoRangeProblem(const std::string& control, const std::string& field,
                                     const std::string& was, const std::string& taken,
                                     const std::string& range);

// What a page's load did.
struct TLoadOutcome {
    // The controls whose value the file changed, by name (a page's own stored values by their
    // keys: the service phone rows as "EnPhone1" to "EnPhone10").
    std::vector<std::string> Changed;
    // The fields the file holds no value for (kept as they were), as the engineer knows them.
    std::vector<std::string> Missing;
    // The settings the file held for the page, whether taken or not.
    int Found = 0;
    std::vector<TLoadProblem> Problems;
};

// The Russian line of a problem: «Поле "Имя пользователя GPRS": в файле 5242880 символов, а поле
// вмещает 35; взяты первые 35», «Поле "Номер объекта": в файле "12ab", а такое значение в поле
// ввести нельзя; значение не взято», «Поле "Порог зажигания (В)": значение 99,99 вне допустимого
// диапазона: от 10,00 до 25,00 (В); приведено к 25,00».
std::string LoadProblemText(const TLoadProblem& problem);

// The characters of `text` (UTF-8) as an edit counts them, and its first `count` of them.
size_t EditLength(const std::string& text);
std::string FirstCharacters(const std::string& text, size_t count);
