#pragma once
// What loading a settings file did to a page: which controls it changed, which it holds no value
// for, and what it could not take, each with the data the Russian lines below are made of.
//
// A value is taken as typing would give it: a text no longer than its field (the rest is cut and
// told), without control characters (none can be typed), a state or item that the control has.
// A value that cannot be taken leaves its control as it was.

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
    };
    TKind Kind = TKind::NotANumber;
    std::string Control; // the control's name, or the page's own key
    std::string Field;   // the field as the engineer knows it (its label)
    std::string Text;    // the file's text, at most its first QuotedLength characters
    long long Number = 0;
    int Items = 0;
    size_t Length = 0; // characters in the file
    int Limit = 0;     // characters the field holds
};

// The file's text as a problem quotes it: at most this many characters, then "…".
constexpr size_t QuotedLength = 40;
std::string QuotedFileText(const std::string& text);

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
// вмещает 35; взяты первые 35».
std::string LoadProblemText(const TLoadProblem& problem);

// The characters of `text` (UTF-8) as an edit counts them, and its first `count` of them.
size_t EditLength(const std::string& text);
std::string FirstCharacters(const std::string& text, size_t count);
