/*
 * Turns a settings load's records into the Russian log lines and label hints that report them, and
 * measures and cuts file texts as an edit counts characters. EditLength, FirstCharacters and
 * QuotedFileText count in UTF-16 units, so a character outside the basic plane counts as two.
 * MissingFields picks one of the outcome's three missing-field lists by what the field took, with
 * a non-const overload built on the const one. A change that was brought into its range gets a
 * hint starting with BroughtIntoRangeWords, so RangeMark treats it as a range hint but not as an
 * out-of-range one.
 */
#include "app/pages/SettingsLoad.h"

#include "app/pages/RangeMark.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Strings.h"

namespace {

std::string Number(long long value) {
    return std::to_string(value);
}

std::string FieldWords(const std::string& field) {
    return "Поле \"" + field + "\": ";
}

std::string FieldWords(const TLoadProblem& problem) {
    return FieldWords(problem.Field);
}

// "пункты от 0 до 3", "список пуст".
std::string ListItems(int items) {
    // For example, 4 items gives "пункты от 0 до 3"; 0 or fewer gives "список пуст".
    return items > 0 ? "пункты от 0 до " + Number(items - 1) : "список пуст";
}

} // namespace

size_t EditLength(const std::string& text) {
    return Utf8ToUtf16(text).size();
}

std::string FirstCharacters(const std::string& text, size_t count) {
    std::u16string wide = Utf8ToUtf16(text);
    // A text within the count comes back byte for byte, without a round trip through UTF-16.
    if (wide.size() <= count)
        return text;
    // A character outside the basic plane is two units: it goes whole or not at all.
    if (count > 0 && wide[count - 1] >= 0xD800 && wide[count - 1] <= 0xDBFF)
        --count;
    // A count of 0 gives an empty text.
    wide.resize(count);
    return Utf16ToUtf8(wide);
}

std::string QuotedFileText(const std::string& text) {
    // A 40-character text is quoted whole; a 41-character one becomes its first 40 characters
    // followed by "…".
    if (EditLength(text) <= QuotedLength)
        return text;
    return FirstCharacters(text, QuotedLength) + "…";
}

const std::vector<std::string>& MissingFields(const TLoadOutcome& outcome, TMissingGives gives) {
    switch (gives) {
    case TMissingGives::Unticked:
        return outcome.MissingUnticked;
    case TMissingGives::Kept:
        return outcome.MissingKept;
    case TMissingGives::Factory:
        break;
    }
    // Factory, and any value outside the listed ones, falls back to the plain Missing list.
    return outcome.Missing;
}

std::vector<std::string>& MissingFields(TLoadOutcome& outcome, TMissingGives gives) {
    // Binding to a const reference calls the const overload instead of recursing; the cast only
    // gives back the mutability of the caller's non-const outcome.
    const TLoadOutcome& read = outcome;
    return const_cast<std::vector<std::string>&>(MissingFields(read, gives));
}

std::string MissingAtStartHint(TMissingGives gives) {
    const std::string head = "В файле настроек, прочитанном при запуске программы, нет значения "
                             "этого поля: ";
    switch (gives) {
    case TMissingGives::Unticked:
        return head + "флажок снят";
    case TMissingGives::Kept:
        return head + "переключатель оставлен как был";
    case TMissingGives::Factory:
        break;
    }
    return head + "взято заводское значение";
}

std::string LoadProblemText(const TLoadProblem& problem) {
    const std::string notTaken = "; значение не взято";
    switch (problem.Kind) {
    case TLoadProblem::TKind::NotANumber:
        return FieldWords(problem) + "в файле \"" + problem.Text + "\" вместо числа" + notTaken;
    case TLoadProblem::TKind::Characters:
        return FieldWords(problem) + "в файле текст с управляющими символами" + notTaken;
    case TLoadProblem::TKind::CodePage:
        return FieldWords(problem) + "в файле текст с символами вне кодировки Windows-1251" +
               notTaken;
    case TLoadProblem::TKind::TooLong:
        return FieldWords(problem) + "в файле " +
               CountWords(static_cast<int64_t>(problem.Length), "символ", "символа", "символов") +
               ", а поле вмещает " + Number(problem.Limit) + notTaken;
    case TLoadProblem::TKind::Unreadable:
        return FieldWords(problem) + "значение не подходит полю" + notTaken;
    case TLoadProblem::TKind::Untypable:
        return FieldWords(problem) + "в файле \"" + problem.Text +
               "\", а такое значение в поле ввести нельзя" + notTaken;
    }
    // This line is reached only for a kind outside the switch.
    return FieldWords(problem) + "значение не взято";
}

std::string LoadChangeText(const TLoadChange& change) {
    switch (change.Kind) {
    case TLoadChange::TKind::BroughtIntoRange:
        return FieldWords(change.Field) + "значение из файла " + change.Text +
               " вне допустимого диапазона (" + change.Range + "), приведено к " + change.Shown;
    case TLoadChange::TKind::NotInList:
        break;
    }
    // -1: the file was saved with nothing chosen in the list.
    if (change.Number == -1)
        return FieldWords(change.Field) +
               "в файле в списке ничего не выбрано (пункт -1); значение не передаётся";
    // For example, Number 7 with Items 4 reads "пункт 7, а в списке пункты от 0 до 3", and with
    // Items 0 it reads "пункт 7, а список пуст".
    return FieldWords(change.Field) + "в файле пункт " + Number(change.Number) +
           (change.Items > 0 ? ", а в списке " : ", а ") + ListItems(change.Items) +
           "; в списке ничего не выбрано, значение не передаётся";
}

std::string LoadChangeHint(const TLoadChange& change) {
    switch (change.Kind) {
    case TLoadChange::TKind::BroughtIntoRange:
        // This prefix keeps the mark under ClearOutOfRangeMark, which removes only out-of-range
        // hints.
        return BroughtIntoRangeWords + change.Range;
    case TLoadChange::TKind::NotInList:
        break;
    }
    if (change.Number == -1)
        return "В файле настроек в списке ничего не выбрано (пункт -1); при записи значение не "
               "передаётся, пока в списке не выбран пункт";
    return "В файле настроек пункт " + Number(change.Number) + ": такого значения нет в списке (" +
           ListItems(change.Items) +
           "); при записи значение не передаётся, пока в списке не выбран пункт";
}
