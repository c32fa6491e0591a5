/*
 * Provides string and integer helpers that use 1-based positions, clamp or ignore out-of-range
 * arguments instead of throwing, and change the case of ASCII letters only. The case-insensitive
 * operations upper-case both sides with the same byte mapping, which keeps lengths equal. Because
 * of that, StringReplace can search an upper-cased copy and splice from the original at the same
 * offsets. The integer readers share one parser. The throwing, defaulting and boolean forms all
 * work through the Try forms.
 */
#include "platform/rtl/Strings.h"

#include "platform/rtl/Exception.h"

#include <algorithm>
#include <limits>

namespace {

inline unsigned char U(char c) {
    return static_cast<unsigned char>(c);
}
inline bool IsBlank(char c) {
    // The comparison is unsigned, so bytes of 128 and above, as in Cyrillic text, are never
    // trimmed.
    return U(c) <= 32;
}
inline char AsciiUpper(char c) {
    // Shifts only 'a'..'z', so other bytes, including multi-byte text, are unchanged.
    return (c >= 'a' && c <= 'z') ? char(c - 32) : c;
}
inline char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
}

} // namespace

std::string Copy(std::string_view s, int index, int count) {
    if (index < 1)
        index = 1;
    // An index past the end gives "". substr clamps an oversized count, so Copy("abc", 2, 99) is
    // "bc".
    if (count <= 0 || static_cast<size_t>(index) > s.size())
        return {};
    return std::string(s.substr(index - 1, static_cast<size_t>(count)));
}

std::string Copy(std::string_view s, int index) {
    return Copy(s, index, std::numeric_limits<int>::max());
}

int Pos(std::string_view sub, std::string_view s, int offset) {
    // Searches from offset - 1 in 0-based terms. An offset past the end, or below 1, returns 0
    // rather than clamping.
    if (sub.empty() || offset < 1 || static_cast<size_t>(offset) > s.size())
        return 0;
    const size_t at = s.find(sub, offset - 1);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

void Delete(std::string& s, int index, int count) {
    if (index < 1 || count <= 0 || static_cast<size_t>(index) > s.size())
        return;
    // erase clamps the count at the end, so Delete(s = "abcd", 3, 10) leaves "ab".
    s.erase(index - 1, static_cast<size_t>(count));
}

void Insert(std::string_view source, std::string& s, int index) {
    // With s = "ab", an index of 0 inserts at the front and 9 appends.
    index = std::clamp(index, 1, static_cast<int>(s.size()) + 1);
    s.insert(static_cast<size_t>(index - 1), source);
}

int LastDelimiter(std::string_view delimiters, std::string_view s) {
    const size_t at = s.find_last_of(delimiters);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

std::string Trim(std::string_view s) {
    // Shrinks both ends toward each other. A string made only of blanks gives "" because the
    // second loop stops at b.
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    while (e > b && IsBlank(s[e - 1]))
        --e;
    return std::string(s.substr(b, e - b));
}

std::string TrimLeft(std::string_view s) {
    size_t b = 0;
    while (b < s.size() && IsBlank(s[b]))
        ++b;
    return std::string(s.substr(b));
}

std::string TrimRight(std::string_view s) {
    size_t e = s.size();
    while (e > 0 && IsBlank(s[e - 1]))
        --e;
    return std::string(s.substr(0, e));
}

std::string UpperCase(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        c = AsciiUpper(c);
    return r;
}

std::string LowerCase(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        c = AsciiLower(c);
    return r;
}

int CompareStr(std::string_view a, std::string_view b) {
    // Compares bytes as unsigned values over the common length; a string that is a prefix of the
    // other sorts first, so "ab" < "abc".
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return U(a[i]) < U(b[i]) ? -1 : 1;
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int CompareText(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Both sides are upper-cased, so '_' (95) sorts after every letter; for example,
        // CompareText("a_", "AB") is 1.
        const unsigned char x = U(AsciiUpper(a[i])), y = U(AsciiUpper(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool SameText(std::string_view a, std::string_view b) {
    // The size test first skips the byte loop when the lengths differ.
    return a.size() == b.size() && CompareText(a, b) == 0;
}

bool SameStr(std::string_view a, std::string_view b) {
    return a == b;
}

bool StartsStr(std::string_view prefix, std::string_view s) {
    return s.starts_with(prefix);
}
bool EndsStr(std::string_view suffix, std::string_view s) {
    return s.ends_with(suffix);
}

bool StartsText(std::string_view prefix, std::string_view s) {
    // The prefix is cut from `s` first, so the SameText inside compares equal lengths.
    return s.size() >= prefix.size() && SameText(s.substr(0, prefix.size()), prefix);
}

bool EndsText(std::string_view suffix, std::string_view s) {
    return s.size() >= suffix.size() && SameText(s.substr(s.size() - suffix.size()), suffix);
}

bool ContainsStr(std::string_view s, std::string_view sub) {
    return s.find(sub) != std::string_view::npos;
}

bool ContainsText(std::string_view s, std::string_view sub) {
    // Allocates two upper-cased copies per call.
    return UpperCase(s).find(UpperCase(sub)) != std::string::npos;
}

std::string StringOfChar(char c, int count) {
    return count > 0 ? std::string(static_cast<size_t>(count), c) : std::string();
}

std::string DupeString(std::string_view s, int count) {
    std::string r;
    // A count of 0 or below gives "".
    for (int i = 0; i < count; ++i)
        r += s;
    return r;
}

std::string StringReplace(std::string_view s, std::string_view oldPattern,
                          std::string_view newPattern, TReplaceFlags flags) {
    // An empty pattern would match at every offset, so the input is returned unchanged.
    if (oldPattern.empty())
        return std::string(s);
    const bool ignoreCase = flags & rfIgnoreCase;
    const std::string hay = ignoreCase ? UpperCase(s) : std::string(s);
    const std::string needle = ignoreCase ? UpperCase(oldPattern) : std::string(oldPattern);
    std::string r;
    size_t from = 0;
    while (true) {
        // Positions found in the upper-cased copy are used in `s`, which holds because ASCII case
        // mapping keeps every byte in place.
        const size_t at = hay.find(needle, from);
        if (at == std::string::npos)
            break;
        r.append(s.substr(from, at - from));
        r.append(newPattern);
        // Resumes after the match, so replaced text is never searched again: replacing "a" by "aa"
        // in "aa" gives "aaaa".
        from = at + needle.size();
        if (!(flags & rfReplaceAll))
            break;
    }
    r.append(s.substr(from));
    return r;
}

std::string AnsiQuotedStr(std::string_view s, char quote) {
    std::string r(1, quote);
    for (char c : s) {
        r += c;
        // Each quote inside the text is doubled; for example, it's becomes 'it''s'.
        if (c == quote)
            r += c;
    }
    r += quote;
    return r;
}

std::string QuotedStr(std::string_view s, char quote) {
    return AnsiQuotedStr(s, quote);
}

std::string AnsiExtractQuotedStr(std::string_view& p, char quote) {
    if (p.empty() || p.front() != quote)
        return {};
    std::string r;
    size_t i = 1;
    while (i < p.size()) {
        if (p[i] == quote) {
            // A doubled quote yields one quote; a single quote ends the string and is consumed.
            if (i + 1 < p.size() && p[i + 1] == quote) {
                r += quote;
                i += 2;
                continue;
            }
            ++i; // closing quote
            break;
        }
        r += p[i++];
    }
    // With p = "'it''s' x", the result is "it's" and p becomes " x". Without a closing quote, p is
    // consumed to its end.
    p.remove_prefix(i);
    return r;
}

std::string AnsiDequotedStr(std::string_view s, char quote) {
    if (s.empty() || s.front() != quote)
        return std::string(s);
    std::string_view p = s;
    // Works on a copy of the view; any text after the closing quote is not part of the result.
    return AnsiExtractQuotedStr(p, quote);
}

std::string IntToStr(int64_t value) {
    return std::to_string(value);
}
std::string UIntToStr(uint64_t value) {
    return std::to_string(value);
}

std::string CountWords(int64_t n, const char* one, const char* few, const char* many) {
    // Uses the last two digits of |n| without negating n itself. For n = -112, the last two digits
    // are 12, a teen, so `many`. For n = 21, the last digit is 1, so `one`. For n = 32, the last
    // digit is 2, so `few`.
    const int64_t magnitude = n < 0 ? -(n % 100) : n % 100;
    const int64_t last = magnitude % 10;
    const bool teens = magnitude / 10 == 1;
    const char* word = teens || last == 0 || last > 4 ? many : last == 1 ? one : few;
    return IntToStr(n) + " " + word;
}

std::string IntToHex(uint64_t value, int digits, int bits) {
    static const char hex[] = "0123456789ABCDEF";
    // Keeps only the low `bits` bits, so a sign-extended 32-bit value prints 8 digits. For
    // example, IntToHex(255, 4, 32) gives "00FF".
    if (bits < 64)
        value &= (uint64_t(1) << bits) - 1;
    std::string r;
    // The do-loop gives at least one digit, so 0 prints as "0".
    do {
        r.insert(r.begin(), hex[value & 15]);
        value >>= 4;
    } while (value != 0);
    if (digits > static_cast<int>(r.size()))
        r.insert(0, static_cast<size_t>(digits) - r.size(), '0');
    return r;
}

namespace {

// Shared by the 32- and 64-bit readers: `bits` is the width of the result.
bool ParseInteger(std::string_view s, int bits, int64_t& out) {
    size_t i = 0;
    // Only spaces are skipped, not tabs.
    while (i < s.size() && s[i] == ' ')
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        negative = s[i] == '-';
        ++i;
    }
    bool hex = false;
    // A single '$', 'x' or 'X' marks hex. "0x" is the two-character form. "$" with no digits fails
    // at the next check.
    if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i >= s.size())
        return false;
    // Both the hex and the decimal magnitude must fit this many unsigned bits. The later checks
    // narrow the decimal range further.
    const uint64_t widthMask = bits == 64 ? ~uint64_t(0) : (uint64_t(1) << bits) - 1;
    uint64_t magnitude = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        const unsigned base = hex ? 16 : 10;
        // Tests before multiplying so the check itself cannot overflow. With a 32-bit width,
        // "$100000000" fails at its last digit.
        if (magnitude > (widthMask - digit) / base)
            return false; // does not fit the width
        magnitude = magnitude * base + digit;
    }
    if (hex) {
        // Hex is a bit pattern of the result's width: $FFFFFFFF is -1 for a 32-bit value.
        int64_t v =
            bits == 64
                ? static_cast<int64_t>(magnitude)
                : static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(magnitude)));
        // A sign on hex negates the bit pattern: "-$1" gives -1, and "-$FFFFFFFF" gives 1 for 32
        // bits.
        out = negative ? static_cast<int64_t>(0 - static_cast<uint64_t>(v)) : v;
        if (bits == 32)
            out = static_cast<int32_t>(static_cast<uint32_t>(out));
        return true;
    }
    // Negative decimals may reach the limit itself, so "-2147483648" fits 32 bits while
    // "2147483648" does not.
    const uint64_t limit = uint64_t(1) << (bits - 1); // magnitude of the most negative value
    if (negative) {
        if (magnitude > limit)
            return false;
        out = static_cast<int64_t>(0 - magnitude);
    } else {
        if (magnitude > limit - 1)
            return false;
        out = static_cast<int64_t>(magnitude);
    }
    return true;
}

[[noreturn]] void InvalidInteger(std::string_view s) {
    throw EConvertError("'" + std::string(s) + "' is not a valid integer value");
}

} // namespace

bool TryStrToInt(std::string_view s, int32_t& value) {
    int64_t v;
    if (!ParseInteger(s, 32, v))
        return false;
    // ParseInteger already limited the value to 32 bits, so the cast keeps it whole.
    value = static_cast<int32_t>(v);
    return true;
}

bool TryStrToInt64(std::string_view s, int64_t& value) {
    return ParseInteger(s, 64, value);
}

int32_t StrToInt(std::string_view s) {
    int32_t v;
    if (!TryStrToInt(s, v))
        InvalidInteger(s);
    return v;
}

int64_t StrToInt64(std::string_view s) {
    int64_t v;
    if (!TryStrToInt64(s, v))
        InvalidInteger(s);
    return v;
}

int32_t StrToIntDef(std::string_view s, int32_t def) {
    int32_t v;
    return TryStrToInt(s, v) ? v : def;
}

int64_t StrToInt64Def(std::string_view s, int64_t def) {
    int64_t v;
    return TryStrToInt64(s, v) ? v : def;
}

bool TryStrToBool(std::string_view s, bool& value) {
    // Case is ignored, so "true" and "TRUE" are accepted.
    if (SameText(s, "True")) {
        value = true;
        return true;
    }
    if (SameText(s, "False")) {
        value = false;
        return true;
    }
    int64_t n;
    // Any integer form, hex included, counts; for example, "$0" is false and "-1" is true.
    if (!TryStrToInt64(s, n))
        return false;
    value = n != 0;
    return true;
}

bool StrToBool(std::string_view s) {
    bool v;
    if (!TryStrToBool(s, v))
        throw EConvertError("'" + std::string(s) + "' is not a valid boolean value");
    return v;
}

bool StrToBoolDef(std::string_view s, bool def) {
    bool v;
    return TryStrToBool(s, v) ? v : def;
}

std::string BoolToStr(bool value, bool useBoolStrs) {
    if (useBoolStrs)
        return value ? "True" : "False";
    // True prints as "-1".
    return value ? "-1" : "0";
}
