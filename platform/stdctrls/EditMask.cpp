/*
 * Parses an edit mask into one entry per position: a literal, or a field with a character class, a
 * required flag and a case rule. The text is kept as one character per position, with 0 meaning
 * unfilled. SetMask reads the picture and its options and refits the old text. Fit places a whole
 * text into the positions and counts what does not fit. TypeChar, Backspace and Clear change
 * single positions as keys arrive. EditText shows what is typed and Text the value kept; without a
 * mask the text is held as is in plainText_.
 */
#include "platform/stdctrls/EditMask.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/FormatSettings.h"

#include <algorithm>

namespace {

std::u32string Decode(std::string_view s) {
    std::u32string out;
    size_t i = 0;
    while (i < s.size())
        out.push_back(Utf8Next(s, i));
    return out;
}

std::string Encode(std::u32string_view s) {
    std::string out;
    for (char32_t c : s)
        AppendUtf8(out, c);
    return out;
}

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

bool IsLetter(char32_t c) {
    if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'))
        return true;
    // Beyond ASCII, a character counts as a letter only if its upper and lower forms differ.
    return c >= 0x80 && UnicodeUpper(c) != UnicodeLower(c);
}

using TCharClass = TEditMask::TCharClass;

// The picture characters of fields: their class and whether they must be filled.
struct TFieldChar {
    char32_t Picture;
    TCharClass Class;
    bool Required;
};
// Upper-case pictures are required fields, their lower-case pairs optional; '0' is a required
// digit, '9' an optional one.
constexpr TFieldChar kFieldChars[] = {
    {U'L', TCharClass::Letter, true},       {U'l', TCharClass::Letter, false},
    {U'A', TCharClass::AlphaNum, true},     {U'a', TCharClass::AlphaNum, false},
    {U'C', TCharClass::AnyChar, true},      {U'c', TCharClass::AnyChar, false},
    {U'0', TCharClass::Digit, true},        {U'9', TCharClass::Digit, false},
    {U'#', TCharClass::DigitOrSign, false},
};

const TFieldChar* FindField(char32_t c) {
    for (const TFieldChar& f : kFieldChars)
        if (f.Picture == c)
            return &f;
    return nullptr;
}

// The literal a picture character stands for: '_' a blank, ':' and '/' the format settings'
// separators, any other character itself.
char32_t LiteralOf(char32_t c) {
    if (c == U'_')
        return U' ';
    if (c == U':')
        return static_cast<unsigned char>(FormatSettings().TimeSeparator);
    if (c == U'/')
        return static_cast<unsigned char>(FormatSettings().DateSeparator);
    return c;
}

} // namespace

void TEditMask::SetMask(std::string_view mask) {
    // The current text is read before the positions are cleared, so it can be refitted into the
    // new mask.
    const std::string oldText = Text();
    mask_ = std::string(mask);
    positions_.clear();
    // Options are reset to their defaults before reading, so a mask without option fields does not
    // inherit the last mask's options.
    saveLiterals_ = true;
    reversed_ = false;
    blank_ = U'_';
    const std::u32string m = Decode(mask);
    ReadOptions(m, ReadPicture(m));
    SetText(oldText);
}

size_t TEditMask::ReadPicture(const std::u32string& m) {
    TCaseConv conv = TCaseConv::None;
    size_t k = 0;
    for (; k < m.size() && m[k] != U';'; ++k) {
        const char32_t c = m[k];
        if (c == U'!') {
            reversed_ = true;
            continue;
        }
        if (c == U'>' || c == U'<') {
            // "><" ends case conversion. For example, ">LL<ll" makes the first two letters upper
            // case and the next two lower case.
            const bool ends = c == U'>' && k + 1 < m.size() && m[k + 1] == U'<';
            if (ends)
                ++k;
            conv = ends ? TCaseConv::None : c == U'>' ? TCaseConv::Upper : TCaseConv::Lower;
            continue;
        }
        TPosition p;
        p.Case = conv;
        if (c == U'\\') {
            if (k + 1 >= m.size())
                continue; // a trailing backslash escapes nothing
            p.Literal = m[++k];
        } else if (const TFieldChar* field = FindField(c)) {
            p.Class = field->Class;
            p.Required = field->Required;
        } else {
            p.Literal = LiteralOf(c);
        }
        positions_.push_back(p);
    }
    // The index of the first ';' or the end of the mask, where ReadOptions starts.
    return k;
}

// Second field: whether literals are saved; third: the blank character.
void TEditMask::ReadOptions(const std::u32string& m, size_t k) {
    if (k >= m.size())
        return;
    size_t end = m.find(U';', k + 1);
    std::u32string save =
        m.substr(k + 1, end == std::u32string::npos ? std::u32string::npos : end - k - 1);
    // For example, "99-99;0;*" keeps no literals in Text and shows unfilled places as '*'.
    if (!save.empty() && save[0] == U'0')
        saveLiterals_ = false;
    if (end != std::u32string::npos && end + 1 < m.size())
        blank_ = m[end + 1];
}

bool TEditMask::Fits(const TPosition& p, char32_t c) const {
    switch (p.Class) {
    case TCharClass::Literal:
        return false;
    case TCharClass::Letter:
        return IsLetter(c);
    case TCharClass::AlphaNum:
        return IsLetter(c) || IsDigit(c);
    case TCharClass::AnyChar:
        // Spaces, control characters and DEL are refused even by the any-character class.
        return c > U' ' && c != 0x7F;
    case TCharClass::Digit:
        return IsDigit(c);
    case TCharClass::DigitOrSign:
        return IsDigit(c) || c == U'+' || c == U'-';
    }
    return false;
}

bool TEditMask::Accepts(int i, char32_t& c) const {
    if (i < 0 || i >= Length())
        return false;
    const TPosition& p = positions_[i];
    char32_t v = c;
    if (p.Case == TCaseConv::Upper)
        v = UnicodeUpper(v);
    else if (p.Case == TCaseConv::Lower)
        v = UnicodeLower(v);
    if (!Fits(p, v))
        return false;
    // The character is changed only when it is accepted, so a refused character is passed on
    // untouched.
    c = v;
    return true;
}

size_t TEditMask::FitForward(const std::u32string& text) {
    const int n = Length();
    size_t j = 0;
    size_t left = 0;
    for (int i = 0; i < n; ++i) {
        const TPosition& p = positions_[i];
        if (p.Class == TCharClass::Literal) {
            chars_[i] = p.Literal;
            // A text character equal to the literal is consumed, so the text may include literals
            // or leave them out.
            if (j < text.size() && text[j] == p.Literal)
                ++j;
            continue;
        }
        if (j >= text.size())
            continue;
        char32_t c = text[j];
        if (Accepts(i, c)) {
            chars_[i] = c;
            ++j;
            continue;
        }
        // A character that is the next literal ends this stretch of fields early: keep it for
        // the literal.
        int next = i + 1;
        while (next < n && positions_[next].Class != TCharClass::Literal)
            ++next;
        // For example, mask "99-99" with text "1-23": '-' does not fit position 1 but is the next
        // literal, so position 1 stays empty and '-' is matched at 2, giving "1 -23" with nothing
        // left over.
        if (next < n && text[j] == positions_[next].Literal && text[j] != U' ')
            continue;
        // A blank leaves its position unfilled; anything else is left out.
        if (text[j] != U' ')
            ++left;
        ++j;
    }
    // Characters beyond the last position count as left over unless they are spaces.
    for (; j < text.size(); ++j)
        if (text[j] != U' ')
            ++left;
    return left;
}

size_t TEditMask::FitReverse(const std::u32string& text) {
    const int n = Length();
    // Walks text and positions from the end, so the text fills the rightmost positions first.
    int j = static_cast<int>(text.size()) - 1;
    size_t left = 0;
    for (int i = n - 1; i >= 0; --i) {
        const TPosition& p = positions_[i];
        if (p.Class == TCharClass::Literal) {
            chars_[i] = p.Literal;
            if (j >= 0 && text[j] == p.Literal)
                --j;
            continue;
        }
        if (j < 0)
            continue;
        char32_t c = text[j];
        if (Accepts(i, c)) {
            chars_[i] = c;
            --j;
            continue;
        }
        int prev = i - 1;
        while (prev >= 0 && positions_[prev].Class != TCharClass::Literal)
            --prev;
        // Mirrors FitForward: the character is kept for the nearest literal on the left.
        if (prev >= 0 && text[j] == positions_[prev].Literal && text[j] != U' ')
            continue;
        if (text[j] != U' ')
            ++left;
        --j;
    }
    for (; j >= 0; --j)
        if (text[j] != U' ')
            ++left;
    return left;
}

void TEditMask::SetText(std::string_view text) {
    Fit(text);
}

size_t TEditMask::Fit(std::string_view text) {
    if (!IsMasked()) {
        plainText_ = Decode(text);
        chars_.clear();
        return 0;
    }
    plainText_.clear();
    // Every position starts unfilled; literals are written during the fit.
    chars_.assign(positions_.size(), 0);
    const std::u32string t = Decode(text);
    return reversed_ ? FitReverse(t) : FitForward(t);
}

bool TEditMask::Takes(std::string_view text) const {
    // The fit runs on a copy, so this mask's text is left unchanged.
    TEditMask fitted(*this);
    return fitted.Fit(text) == 0;
}

void TEditMask::SetEditText(std::string_view text) {
    if (!IsMasked()) {
        plainText_ = Decode(text);
        return;
    }
    const std::u32string t = Decode(text);
    chars_.assign(positions_.size(), 0);
    for (int i = 0; i < Length(); ++i) {
        const TPosition& p = positions_[i];
        if (p.Class == TCharClass::Literal) {
            chars_[i] = p.Literal;
            continue;
        }
        // Text index i is matched to position i, as in EditText, where every position has one
        // character; a character that does not fit leaves its place empty.
        if (static_cast<size_t>(i) >= t.size())
            continue;
        char32_t c = t[i];
        if (Accepts(i, c))
            chars_[i] = c;
    }
}

std::string TEditMask::EditText() const {
    if (!IsMasked())
        return Encode(plainText_);
    std::u32string out = chars_;
    for (char32_t& c : out)
        if (c == 0)
            c = blank_;
    return Encode(out);
}

std::string TEditMask::Text() const {
    if (!IsMasked())
        return Encode(plainText_);
    std::u32string out;
    for (int i = 0; i < Length(); ++i) {
        if (!saveLiterals_ && positions_[i].Class == TCharClass::Literal)
            continue;
        // In Text, unfilled places are spaces.
        out.push_back(chars_[i] == 0 ? U' ' : chars_[i]);
    }
    // Without saved literals, the padding on the side the text is aligned away from is trimmed:
    // trailing spaces, or leading ones for a '!' mask.
    if (!saveLiterals_) {
        if (reversed_) {
            size_t first = out.find_first_not_of(U' ');
            out.erase(0, first == std::u32string::npos ? out.size() : first);
        } else {
            size_t last = out.find_last_not_of(U' ');
            out.erase(last == std::u32string::npos ? 0 : last + 1);
        }
    }
    return Encode(out);
}

bool TEditMask::IsComplete() const {
    for (int i = 0; i < Length(); ++i)
        if (positions_[i].Required && chars_[i] == 0)
            return false;
    return true;
}

void TEditMask::Validate() const {
    for (int i = 0; i < Length(); ++i)
        if (positions_[i].Required && chars_[i] == 0)
            throw EEditMaskError("Invalid input value at position " + std::to_string(i + 1) +
                                 ". Use escape key to abandon changes");
}

int TEditMask::NextField(int i) const {
    for (i = std::max(i, 0); i < Length(); ++i)
        if (positions_[i].Class != TCharClass::Literal)
            return i;
    // -1 when no field lies at or after i.
    return -1;
}

int TEditMask::PrevField(int i) const {
    for (i = std::min(i, Length() - 1); i >= 0; --i)
        if (positions_[i].Class != TCharClass::Literal)
            return i;
    return -1;
}

bool TEditMask::TypeChar(int& cursor, char32_t c) {
    if (!IsMasked())
        return false;
    const int start = std::max(cursor, 0);
    const int f = NextField(start);
    if (f >= 0) {
        char32_t v = c;
        // A character that fits is stored, and the cursor jumps past any literals to the next
        // field, or to the end after the last one.
        if (Accepts(f, v)) {
            chars_[f] = v;
            const int next = NextField(f + 1);
            cursor = next >= 0 ? next : Length();
            return true;
        }
    }
    // Typing a literal that lies ahead steps over it.
    const int stop = f >= 0 ? f : Length();
    // Every position from start to the next field is a literal. For example, in "99-99" with the
    // cursor at 2, typing '-' moves the cursor to 3.
    for (int i = start; i < stop; ++i)
        if (positions_[i].Literal == c) {
            cursor = i + 1;
            return true;
        }
    return false;
}

bool TEditMask::Backspace(int& cursor) {
    // The nearest field before the cursor is cleared, skipping literals. For example, in "99-99"
    // with the cursor at 3, position 1 is cleared and the cursor moves to 1.
    const int f = PrevField(cursor - 1);
    if (f < 0)
        return false;
    chars_[f] = 0;
    cursor = f;
    return true;
}

void TEditMask::Clear(int from, int count) {
    // Only fields in the range are emptied; literals keep their characters.
    for (int i = std::max(from, 0); i < Length() && i < from + count; ++i)
        if (positions_[i].Class != TCharClass::Literal)
            chars_[i] = 0;
}
