/*
 * Turns a format text into the mask's sections. SetMask checks the length, splits the text at
 * unquoted semicolons into at most four parts and runs one TSectionParser per non-empty part. The
 * parser walks its part once, left to right. It appends elements and sets the section's flags,
 * decimals, scale and colour as it goes. Some steps rewrite earlier elements: a month becomes a
 * minute before seconds, and an hour becomes a 12-hour field before AM/PM. Finish then marks where
 * the number's digits begin, and MaskPower supplies the power of ten that RenderNumber divides by
 * for scaling.
 */
#include "spreadsheet/formats/ExcelMask.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exception.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace {

// Every kind from mekYear2 to mekAP, so elapsed tags and AM/PM markers also count as date elements
// for LastDateKind and SetLastDateKind.
bool IsDateKind(int kind) {
    return kind >= mekYear2 && kind <= mekAP;
}

bool IsPlaceholder(int kind) {
    return kind == mekOptDigit || kind == mekSpaceDigit || kind == mekZeroDigit;
}

// The length in bytes of the UTF-8 character that starts at `i`.
size_t CharLength(std::string_view s, size_t i) {
    size_t end = i;
    Utf8Next(s, end);
    // At least one byte, so a loop over the text always moves forward even where Utf8Next advances
    // nothing.
    return std::max<size_t>(end - i, 1);
}

// Counts characters, not bytes, so the 255 limit in SetMask lets a mask of multi-byte symbols be
// as long as one of ASCII.
size_t CharCount(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++n)
        i += CharLength(s, i);
    return n;
}

// Used by Bracket to compare tags case-insensitively.
std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Splits at ";" outside double quotes; at most four sections.
std::vector<std::string_view> SplitSections(std::string_view text) {
    std::vector<std::string_view> parts;
    bool quoted = false;
    size_t start = 0;
    // Once four parts are collected the scan stops, so "a;b;c;d;e" gives a, b, c and d. A ';'
    // inside double quotes stays in its part.
    for (size_t i = 0; i < text.size() && parts.size() < 4; ++i) {
        if (text[i] == '"')
            quoted = !quoted;
        else if (text[i] == ';' && !quoted) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    // The text after the last ';' is the final part: "0;" gives "0" and an empty part, which
    // SetMask leaves null.
    if (parts.size() < 4)
        parts.push_back(text.substr(start));
    return parts;
}

class TSectionParser {
public:
    TSectionParser(std::string_view text, TMaskSection& section) : s_(text), out_(section) {}
    void Run();

private:
    void Add(TMaskElementKind kind, std::string text = {}) {
        out_.Elements.push_back({kind, std::move(text)});
    }
    int LastDateKind() const;
    void SetLastDateKind(int kind);
    size_t RunLength(char letter) const;
    void DateRun(char letter);
    void Bracket();
    bool AmPm();
    void Placeholder(TMaskElementKind kind);
    void Literal();
    void Finish();

    std::string_view s_;
    TMaskSection& out_;
    size_t i_ = 0;
};

int TSectionParser::LastDateKind() const {
    for (auto it = out_.Elements.rbegin(); it != out_.Elements.rend(); ++it)
        if (IsDateKind(it->Kind))
            return it->Kind;
    return -1;
}

void TSectionParser::SetLastDateKind(int kind) {
    for (auto it = out_.Elements.rbegin(); it != out_.Elements.rend(); ++it)
        if (IsDateKind(it->Kind)) {
            it->Kind = static_cast<TMaskElementKind>(kind);
            return;
        }
}

// Compares case-insensitively, so "YYYY" and "yyyy" form one run; `letter` must already be lower
// case.
size_t TSectionParser::RunLength(char letter) const {
    size_t n = 0;
    while (i_ + n < s_.size() && std::tolower(static_cast<unsigned char>(s_[i_ + n])) == letter)
        ++n;
    return n;
}

void TSectionParser::DateRun(char letter) {
    const size_t n = RunLength(letter);
    i_ += n;
    out_.Flags |= msfDateTime;
    // Taken before the new element is added, so it is the date element that precedes this run.
    const int last = LastDateKind();
    switch (letter) {
    case 'y':
        Add(n <= 2 ? mekYear2 : mekYear4);
        break;
    case 'm':
        // After an elapsed-hours tag as after an hour: "[h]:mm" shows minutes, not the month.
        if (last == mekHour || last == mekHour2 || last == mekElapsedHours)
            Add(n == 1 ? mekMinute : mekMinute2);
        else
            Add(static_cast<TMaskElementKind>(mekMonth + std::min<size_t>(n, 5) - 1));
        break;
    case 'd':
        // d, dd, ddd and dddd or more give day, two-digit day, short and long weekday name.
        Add(static_cast<TMaskElementKind>(mekDay + std::min<size_t>(n, 4) - 1));
        break;
    case 'h':
        Add(n == 1 ? mekHour : mekHour2);
        break;
    default: // 's'
        // In "mm:ss" the mm is first parsed as a month and rewritten to minutes here; a name-form
        // month such as "mmm" stays.
        if (last == mekMonth || last == mekMonth2)
            SetLastDateKind(last == mekMonth ? mekMinute : mekMinute2);
        Add(n == 1 ? mekSecond : mekSecond2);
        break;
    }
}

void TSectionParser::Bracket() {
    // An unclosed bracket takes the rest of the section as its tag.
    const size_t close = s_.find(']', i_ + 1);
    const size_t end = close == std::string_view::npos ? s_.size() : close;
    const std::string_view raw = s_.substr(i_ + 1, end - i_ - 1);
    i_ = close == std::string_view::npos ? s_.size() : close + 1;
    const std::string tag = Upper(raw);
    if (!tag.empty() && tag[0] == '$') {
        // The symbol as written, after the "$" and up to a "-" (the locale part) if any:
        // "[$€]" shows "€", "[$kr-414]" shows "kr".
        const std::string_view symbol = raw.substr(1);
        Add(mekText, std::string(symbol.substr(0, symbol.find('-'))));
        return;
    }
    static const struct {
        const char* Name;
        uint32_t Color;
    } colors[] = {{"BLACK", 0},        {"CYAN", 0xFFFF00}, {"MAGENTA", 0x800080},
                  {"WHITE", 0xFFFFFF}, {"BLUE", 0xFF0000}, {"GREEN", 0x8000},
                  {"RED", 0xFF},       {"YELLOW", 0xFFFF}};
    // Elapsed tags such as [h] or [mm] also mark the section as a date, so that FormatNumber
    // renders it through RenderDate.
    if (tag == "H" || tag == "HH" || tag == "M" || tag == "MM" || tag == "S" || tag == "SS") {
        Add(tag[0] == 'H'   ? mekElapsedHours
            : tag[0] == 'M' ? mekElapsedMinutes
                            : mekElapsedSeconds);
        out_.Flags |= msfDateTime;
        return;
    }
    // Named colours set the section's Color; any other tag, such as a condition, adds nothing.
    for (const auto& c : colors)
        if (tag == c.Name)
            out_.Color = c.Color;
}

bool TSectionParser::AmPm() {
    static const struct {
        std::string_view Text;
        TMaskElementKind Kind;
    } forms[] = {{"AM/PM", mekAMPM}, {"am/pm", mekAmPmLower}, {"a/p", mekAP}};
    for (const auto& f : forms) {
        // Matching is exact and case-sensitive: "Am/Pm" is none of the forms and ends up as single
        // literals.
        if (s_.substr(i_, f.Text.size()) != f.Text)
            continue;
        // Only the latest hour before the marker becomes a 12-hour field, so "h:mm AM/PM" shows
        // 15:30 as 3:30 PM. A marker before any hour converts nothing.
        for (auto it = out_.Elements.rbegin(); it != out_.Elements.rend(); ++it)
            if (it->Kind == mekHour || it->Kind == mekHour2) {
                it->Kind = it->Kind == mekHour ? mekHour12 : mekHour12Two;
                break;
            }
        Add(f.Kind);
        out_.Flags |= msfDateTime;
        i_ += f.Text.size();
        return true;
    }
    return false;
}

void TSectionParser::Placeholder(TMaskElementKind kind) {
    Add(kind);
    // "?" after the point counts as a decimal too: left out, "0.0?" would show 1.25 as "1.3 "
    // and "?.??" 1.5 as "2.  ", the value rounded to fewer places than the mask shows.
    if (out_.Flags & msfPoint)
        ++out_.Decimals;
    // A placeholder cancels the scaling of the commas before it. In "#,##0" the comma only groups
    // thousands, while the trailing ones in "0,," divide by 10^6.
    out_.Scale = 0;
    ++i_;
}

void TSectionParser::Literal() {
    const size_t n = CharLength(s_, i_);
    Add(mekLiteral, std::string(s_.substr(i_, n)));
    i_ += n;
}

void TSectionParser::Run() {
    while (i_ < s_.size()) {
        const char c = s_[i_];
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (c == '"') {
            const size_t close = s_.find('"', i_ + 1);
            if (close == std::string_view::npos)
                break; // an unclosed quote adds nothing
            Add(mekText, std::string(s_.substr(i_ + 1, close - i_ - 1)));
            i_ = close + 1;
        } else if (c == '#' || c == '0' || c == '?') {
            Placeholder(c == '#' ? mekOptDigit : c == '0' ? mekZeroDigit : mekSpaceDigit);
        } else if (c == ',') {
            // In a date the comma is text ("mmmm d, yyyy"); in a number it only scales.
            if (out_.Flags & msfDateTime)
                Add(mekLiteral, ",");
            out_.Flags |= msfThousands;
            // Scale counts the trailing commas, each dividing by 1000, capped at 4.
            out_.Scale = std::min(out_.Scale + 1, 4);
            ++i_;
        } else if (c == '%') {
            Add(mekPercent);
            out_.Flags |= msfPercent;
            ++i_;
        } else if (c == '.') {
            out_.Flags |= msfPoint;
            // The point's index before Finish inserts the number start; Finish shifts it.
            out_.DecimalPos = static_cast<int>(out_.Elements.size());
            Add(mekPoint);
            ++i_;
        } else if (c == '@') {
            Add(mekText0, "@");
            // Assigned, not or-ed: '@' clears every other flag, including the msfZero of a zero
            // section.
            out_.Flags = msfText;
            ++i_;
        } else if (lower == 'e' && i_ + 1 < s_.size() && (s_[i_ + 1] == '+' || s_[i_ + 1] == '-')) {
            Add(mekText0, std::string(s_.substr(i_, 2)));
            out_.Flags |= msfScientific;
            i_ += 2;
        } else if (lower == 'y' || lower == 'm' || lower == 'd' || lower == 'h' || lower == 's') {
            DateRun(lower);
        } else if (c == '[') {
            Bracket();
        } else if (c == '\\' || c == '*') {
            // The next character is copied as one literal (for '*' it is shown once). A trailing
            // '\' or '*' adds nothing.
            if (++i_ < s_.size())
                Literal();
        } else if (c == '_') {
            // Skips the '_' and the whole UTF-8 character after it and adds no element; a '_' at
            // the end stops the scan.
            i_ = i_ + 1 < s_.size() ? i_ + 1 + CharLength(s_, i_ + 1) : s_.size();
        } else if (!AmPm()) {
            Literal();
        }
    }
    // Also runs after an unclosed quote has broken the loop.
    Finish();
}

void TSectionParser::Finish() {
    auto& e = out_.Elements;
    auto first = std::find_if(e.begin(), e.end(), [](const TMaskElement& m) {
        return IsPlaceholder(m.Kind) || m.Kind == mekPoint;
    });
    // A section with no placeholder and no point, such as a pure date or quoted text, gets no
    // number start.
    if (first == e.end())
        return;
    const bool placeholder = IsPlaceholder(first->Kind);
    const int at = static_cast<int>(first - e.begin());
    e.insert(first, {mekNumberStart, {}});
    // A DecimalPos of -1 stays; a point at or after the insertion moves one right, e.g. in "0.00"
    // from 1 to 2.
    if (out_.DecimalPos >= at)
        ++out_.DecimalPos;
    // A digit placeholder before any point makes the section a number, so "0 d" is not a date. A
    // point first, as in "ss.000", keeps the date flag for the millisecond digits.
    if (placeholder)
        out_.Flags &= static_cast<uint8_t>(~msfDateTime);
}

} // namespace

void TExcelMask::SetMask(std::string_view text) {
    // The check comes before anything is reset, so a rejected text leaves the previous mask and
    // sections in place.
    if (CharCount(text) >= 256)
        throw Exception("Format string more than 255 characthers");
    for (auto& s : sections_)
        s.reset();
    // Only the exact upper-case "GENERAL" becomes "@".
    mask_ = text == "GENERAL" ? std::string("@") : std::string(text);
    // The parts are views into mask_, so mask_ must be assigned first and stay unchanged until the
    // loop ends.
    const std::vector<std::string_view> parts = SplitSections(mask_);
    for (size_t k = 0; k < parts.size(); ++k) {
        // An empty part leaves its section null, which FormatNumber treats as a missing section.
        if (parts[k].empty())
            continue;
        auto section = std::make_unique<TMaskSection>();
        // A zero section starts with msfZero, so RenderNumber prints none of the value's digits,
        // only the mask's fills and text.
        if (k == 2)
            section->Flags = msfZero;
        TSectionParser(parts[k], *section).Run();
        sections_[k] = std::move(section);
    }
}

double MaskPower(double base, double exponent) {
    if (exponent == 0)
        return 1;
    if (base == 0)
        return 0;
    // Within 32 bits the loop runs at most 31 rounds. For 10^6, n=6: the first round only squares
    // to 100, the second gives result 100 and square 10^4, and the third gives 10^6.
    if (std::floor(exponent) == exponent &&
        std::fabs(exponent) <= std::numeric_limits<int32_t>::max()) {
        int64_t n = static_cast<int64_t>(std::fabs(exponent));
        double result = 1, square = base;
        while (n > 0) {
            if (n & 1)
                result *= square;
            square *= square;
            n >>= 1;
        }
        return exponent < 0 ? 1 / result : result;
    }
    // Fractional exponents and those beyond 32 bits go through exp and log.
    return std::exp(exponent * std::log(base));
}
