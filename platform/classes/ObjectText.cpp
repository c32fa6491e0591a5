/*
 * Converts component descriptions between their binary form, read through TReader and written
 * through TWriter, and a text form of nested "object Name: TClass ... end" blocks. BinaryToText
 * walks the binary stream depth first, writing each object's properties and then its children,
 * each group closed by a list end. TextToBinary is a hand-written tokenizer with one token of
 * look-ahead, feeding a recursive-descent parser that makes the writer calls in the same order.
 * Both sides limit nesting to TReader::MaxDepth and reject names and values the other side could
 * not read back. Parser errors carry the line number, and an optional TLineMap records which
 * source line produced each written position.
 */
#include "platform/classes/ObjectText.h"

#include "platform/classes/Writer.h"
#include "platform/rtl/CodePage.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// --- binary to text ------------------------------------------------------------------------------

constexpr size_t StringSegment = 64;
// Each line of a binary block holds 32 bytes, that is 64 hex digits.
constexpr int BytesPerLine = 32;

// to_chars gives the shortest text that reads back to the same double. ".0" is added when there is
// neither a point nor an exponent, because the parser reads bare digits as an integer: 3.0 comes
// out as "3" and is written "3.0". NaN and the infinities use the words the parser accepts as
// numbers.
std::string FloatToText(double value) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    if (text.find_first_of(".eE") == std::string::npos)
        text += ".0";
    return text;
}

// The names the text form can hold: ASCII letters, digits and "_", not starting with a digit.
bool IsTextName(std::string_view name) {
    if (name.empty() || (name[0] >= '0' && name[0] <= '9'))
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_';
    });
}

// Names joined by dots ("Font.Style").
bool IsTextPath(std::string_view path) {
    for (;;) {
        size_t dot = path.find('.');
        // An empty part fails IsTextName, so "a..b", ".a" and "a." are all rejected.
        if (!IsTextName(path.substr(0, dot)))
            return false;
        if (dot == std::string_view::npos)
            return true;
        path.remove_prefix(dot + 1);
    }
}

// INF and NAN, bare or with a float suffix, are numbers where a value stands.
bool IsNumberWord(std::string_view word, char* suffix = nullptr) {
    // Only three or four characters can match: "INF" or "NAN", optionally followed by one suffix
    // letter s, c or d. "INFs" gives suffix 's', and "INFX" is a name. The | 0x20 folds an
    // upper-case suffix letter to lower case.
    if (word.size() != 3 && word.size() != 4)
        return false;
    if (!SameIdent(word.substr(0, 3), "INF") && !SameIdent(word.substr(0, 3), "NAN"))
        return false;
    char s = word.size() == 4 ? static_cast<char>(word[3] | 0x20) : 0;
    if (s != 0 && s != 's' && s != 'c' && s != 'd')
        return false;
    if (suffix != nullptr)
        *suffix = s;
    return true;
}

// C0 controls, DEL and the C1 range are written as #n codes instead of inside quotes.
bool IsControl(char32_t c) {
    return c < 32 || c == 127 || (c >= 0x80 && c < 0xA0);
}

// 'text'#13#10'more', cut into segments joined by "+" and a new line.
std::string QuoteString(const std::string& text, const std::string& indent) {
    // Each character or #n code counts one towards a segment. After 64 the quote is closed and the
    // string continues after " +" on a new line at indent. "it's" followed by CR LF becomes
    // 'it''s'#13#10.
    if (text.empty())
        return "''";
    std::string out;
    size_t segment = 0;
    bool quoted = false;
    size_t i = 0;
    while (i < text.size()) {
        if (segment >= StringSegment) {
            if (quoted)
                out += '\'';
            quoted = false;
            out += " +\r\n" + indent;
            segment = 0;
        }
        size_t start = i;
        char32_t c = Utf8Next(text, i);
        // Utf8Next yields U+FFFD for bytes it cannot decode. Unless the text really holds the
        // three bytes of U+FFFD, the byte at start is written as its #n code instead.
        if (IsControl(c) || (c == 0xFFFD && text.compare(start, 3, "\xEF\xBF\xBD") != 0)) {
            if (quoted)
                out += '\'';
            quoted = false;
            char32_t code = c == 0xFFFD ? static_cast<unsigned char>(text[start]) : c;
            out += '#' + std::to_string(code);
        } else {
            if (!quoted)
                out += '\'';
            quoted = true;
            if (c == '\'')
                out += "''";
            else
                out.append(text, start, i - start);
        }
        ++segment;
    }
    if (quoted)
        out += '\'';
    return out;
}

class BinaryToText {
public:
    BinaryToText(TReader& reader, TStream& output) : reader_(reader), output_(output) {}

    // The DepthGuard limits nesting through the reader. Class and object names are checked so the
    // text can be parsed back; an empty object name is allowed. Properties run until the first
    // list end and child objects until the second.
    void Object(int level) {
        TReader::DepthGuard guard(reader_);
        std::string indent(static_cast<size_t>(level) * 2, ' ');
        uint8_t flags;
        int childPos;
        reader_.ReadPrefix(flags, childPos);
        std::string className = reader_.ReadStr();
        std::string name = reader_.ReadStr();
        if (!IsTextName(className) || (!name.empty() && !IsTextName(name)))
            reader_.Error("Invalid stream format");
        // ffInherited takes precedence over ffInline when both are set.
        const char* keyword = (flags & ffInherited) ? "inherited"
                              : (flags & ffInline)  ? "inline"
                                                    : "object";
        std::string line = indent + keyword + " ";
        if (!name.empty())
            line += name + ": ";
        line += className;
        if (flags & ffChildPos)
            line += " [" + std::to_string(childPos) + "]";
        Line(line);
        while (!reader_.EndOfList())
            Property(level + 1);
        reader_.ReadListEnd();
        while (!reader_.EndOfList())
            Object(level + 1);
        reader_.ReadListEnd();
        Line(indent + "end");
    }

private:
    void Put(std::string_view text) { output_.WriteBytes(text); }
    void Line(std::string_view text) {
        Put(text);
        Put("\r\n");
    }

    // Property names may be dotted paths such as "Font.Style", and every part must be a text name.
    void Property(int level) {
        std::string indent(static_cast<size_t>(level) * 2, ' ');
        std::string name = reader_.ReadStr();
        if (!IsTextPath(name))
            reader_.Error("Invalid stream format");
        Put(indent + name + " = ");
        Value(level);
        Put("\r\n");
    }

    void Value(int level) {
        const std::string indent(static_cast<size_t>(level) * 2, ' ');
        // Each binary value type maps to a form that TextToBinary's Value reads back. The suffixes
        // s, c and d keep single, currency and date floats apart, and every string type comes out
        // as quoted text. A type not listed raises "Invalid stream format".
        switch (reader_.NextValue()) {
        case vaList:
            return List(level, indent);
        case vaInt8:
        case vaInt16:
        case vaInt32:
        case vaInt64:
            return Put(std::to_string(reader_.ReadInt64()));
        case vaExtended:
        case vaDouble:
            return Put(FloatToText(reader_.ReadFloat()));
        case vaSingle:
            return Put(FloatToText(reader_.ReadSingle()) + "s");
        case vaCurrency:
            return Put(FloatToText(reader_.ReadCurrency()) + "c");
        case vaDate:
            return Put(FloatToText(reader_.ReadDate()) + "d");
        case vaString:
        case vaLString:
        case vaWString:
        case vaUTF8String:
            return Put(QuoteString(reader_.ReadString(), indent + "  "));
        case vaIdent:
        case vaFalse:
        case vaTrue:
        case vaNil:
        case vaNull:
            return Ident();
        case vaBinary:
            return Binary(indent);
        case vaSet:
            return Set();
        case vaCollection:
            return Collection(level, indent);
        }
        reader_.Error("Invalid stream format");
    }

    // ReadValue consumes the list marker. Items go one per line, two spaces deeper, and the list
    // end closes with ")".
    void List(int level, const std::string& indent) {
        TReader::DepthGuard guard(reader_);
        reader_.ReadValue();
        Put("(");
        while (!reader_.EndOfList()) {
            Put("\r\n" + indent + "  ");
            Value(level + 1);
        }
        reader_.ReadListEnd();
        Put(")");
    }

    void Ident() {
        // Only the part before the first dot is tested as a number word, because the parser
        // chooses number or name from the first token: "INF.X" would start a number there.
        std::string ident = reader_.ReadIdent();
        // A word that would read back as a number cannot be written as a name.
        if (!IsTextPath(ident) || IsNumberWord(ident.substr(0, ident.find('.'))))
            reader_.Error("Invalid property value");
        Put(ident);
    }

    // Digits are upper-case hex, with a new line every 32 bytes; an empty value gives "{}".
    void Binary(const std::string& indent) {
        std::string bytes = reader_.ReadBinary();
        static const char hex[] = "0123456789ABCDEF";
        std::string text = "{";
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (i % BytesPerLine == 0)
                text += "\r\n" + indent + "  ";
            unsigned char b = static_cast<unsigned char>(bytes[i]);
            text += hex[b >> 4];
            text += hex[b & 15];
        }
        Put(text + "}");
    }

    void Set() {
        std::string text = "[";
        bool first = true;
        for (const std::string& element : reader_.ReadSet()) {
            if (!IsTextName(element))
                reader_.Error("Invalid property value");
            if (!first)
                text += ", ";
            text += element;
            first = false;
        }
        Put(text + "]");
    }

    // An integer ahead of an item's properties is written in brackets after "item". Properties sit
    // two levels deeper, and each item ends with "end".
    void Collection(int level, const std::string& indent) {
        TReader::DepthGuard guard(reader_);
        reader_.ReadValue();
        Put("<");
        while (!reader_.EndOfList()) {
            Put("\r\n" + indent + "  item");
            TValueType t = reader_.NextValue();
            if (t == vaInt8 || t == vaInt16 || t == vaInt32)
                Put(" [" + std::to_string(reader_.ReadInteger()) + "]");
            Put("\r\n");
            reader_.ReadListBegin();
            while (!reader_.EndOfList())
                Property(level + 2);
            reader_.ReadListEnd();
            Put(indent + "  end");
        }
        reader_.ReadListEnd();
        Put(">");
    }

    TReader& reader_;
    TStream& output_;
};

// --- text to binary ------------------------------------------------------------------------------

enum class Tok { End, Symbol, String, Integer, Float, Char };

// pos_ always points just past the current token, which lets AtKeyword and BinaryBlock look at the
// raw text that follows it.
class TextToBinary {
public:
    TextToBinary(std::string_view text, TWriter& writer, TLineMap* lines)
        : text_(text), writer_(writer), lines_(lines) {
        // Reads the first token, so every method starts with its current token already read.
        Next();
    }

    void Description() {
        // Exactly one root object follows the signature; anything after its "end" raises "End of
        // file expected".
        writer_.WriteSignature();
        Object(0);
        if (token_ != Tok::End)
            Error("End of file expected");
    }

private:
    static constexpr int MaxDepth = TReader::MaxDepth;

    [[noreturn]] void Error(const std::string& cause) { Error(cause, tokenLine_); }
    [[noreturn]] void Error(const std::string& cause, int line) {
        // The message ends with " on line n", and the line is also passed on its own.
        throw EParserError(cause + " on line " + std::to_string(line), -1, line);
    }

    // A name as the binary form stores it: a length byte, so at most 255 bytes (the text's names
    // are ASCII words, one byte a character). line is where the name began.
    std::string Stored(std::string name, int line) {
        // A name longer than 255 bytes raises, with the line where it began, instead of being cut
        // short.
        if (name.size() > 255)
            Error("Name too long to store", line);
        return name;
    }

    bool IsSymbol(std::string_view word) const {
        return token_ == Tok::Symbol && SameIdent(tokenText_, word);
    }
    bool IsChar(char c) const { return token_ == Tok::Char && tokenChar_ == c; }
    // A keyword that opens or closes an object; the same word followed by "=" or "." is the
    // start of a property ("End = 3", "Object.Caption = 'x'").
    bool AtKeyword(std::string_view word) const {
        // Looks past spaces and tabs in the raw text after the word. "End = 3" is a property,
        // while "end" on its own closes the block.
        if (!IsSymbol(word))
            return false;
        size_t p = pos_;
        while (p < text_.size() && (text_[p] == ' ' || text_[p] == '\t'))
            ++p;
        return p >= text_.size() || (text_[p] != '=' && text_[p] != '.');
    }
    bool AtObject() const {
        return AtKeyword("object") || AtKeyword("inherited") || AtKeyword("inline");
    }
    void ExpectChar(char c) {
        if (!IsChar(c))
            Error(std::string("'") + c + "' expected");
        Next();
    }
    std::string ExpectSymbol() {
        if (token_ != Tok::Symbol)
            Error("Identifier expected");
        std::string s = tokenText_;
        Next();
        return s;
    }

    // A depth above MaxDepth raises before anything is written. The line map gets the writer
    // position of this object's prefix.
    void Object(int depth) {
        if (depth > MaxDepth)
            Error("Nesting too deep");
        if (lines_ != nullptr)
            lines_->Add(writer_.Position(), tokenLine_);
        uint8_t flags = 0;
        if (IsSymbol("inherited"))
            flags = ffInherited;
        else if (IsSymbol("inline"))
            flags = ffInline;
        else if (!IsSymbol("object"))
            Error("'object' expected");
        Next();
        const int line = tokenLine_;
        std::string name;
        // The first word is taken as the class. When a colon follows, that word was the name and
        // the class comes next, so "object Button1: TButton" and "object TButton" both parse.
        std::string className = ExpectSymbol();
        if (IsChar(':')) {
            Next();
            name = className;
            className = ExpectSymbol();
        }
        int childPos = 0;
        if (IsChar('[')) {
            Next();
            childPos = static_cast<int>(ExpectInteger());
            ExpectChar(']');
            flags |= ffChildPos;
        }
        writer_.WritePrefix(flags, childPos);
        writer_.WriteStr(Stored(className, line));
        writer_.WriteStr(Stored(name, line));
        // Properties stop at "end" or at a nested object's keyword. Both lists get their end even
        // when empty, as the binary reader expects.
        while (!AtKeyword("end") && !AtObject()) {
            if (token_ == Tok::End)
                Error("'end' expected");
            Property(depth);
        }
        writer_.WriteListEnd();
        while (!AtKeyword("end")) {
            if (token_ == Tok::End)
                Error("'end' expected");
            Object(depth + 1);
        }
        writer_.WriteListEnd();
        // Consumes the closing "end".
        Next();
    }

    // The line map records where the property's name is written.
    void Property(int depth) {
        if (lines_ != nullptr)
            lines_->Add(writer_.Position(), tokenLine_);
        const int line = tokenLine_;
        std::string name = ExpectSymbol();
        while (IsChar('.')) {
            Next();
            name += "." + ExpectSymbol();
        }
        writer_.WriteStr(Stored(name, line));
        ExpectChar('=');
        Value(depth);
    }

    // The minus is a separate Char token, so "- 5" with a space also reads as -5.
    int64_t ExpectInteger() {
        bool negative = false;
        if (IsChar('-')) {
            negative = true;
            Next();
        }
        if (token_ != Tok::Integer)
            Error("Integer expected");
        int64_t value = Signed(negative);
        Next();
        return value;
    }

    // The integer token with its sign: decimal ones from -2^63 to 2^63 - 1; hexadecimal ones
    // are the 64-bit pattern.
    int64_t Signed(bool negative) {
        // A decimal magnitude may reach 2^63 only when negative, giving -9223372036854775808
        // through unsigned negation. Hex digits are kept as the bit pattern, so
        // "$FFFFFFFFFFFFFFFF" is -1, and so is "-$1".
        constexpr uint64_t Max = std::numeric_limits<int64_t>::max();
        if (!integerHex_ && integer_ > (negative ? Max + 1 : Max))
            Error("Invalid integer");
        return static_cast<int64_t>(negative ? 0 - integer_ : integer_);
    }

    bool AtNumber() const {
        return token_ == Tok::Integer || token_ == Tok::Float ||
               (token_ == Tok::Symbol && IsNumberWord(tokenText_));
    }

    // Integers go to WriteInteger. Floats and INF/NAN words are negated as doubles and written by
    // suffix: s as single, c as currency, d as date, none as double. floatSuffix_ comes from the
    // tokenizer for floats and from IsNumberWord for words.
    void Number(bool negative) {
        if (token_ == Tok::Integer) {
            writer_.WriteInteger(Signed(negative));
            return;
        }
        if (token_ == Tok::Symbol && IsNumberWord(tokenText_, &floatSuffix_)) {
            float_ = SameIdent(tokenText_.substr(0, 3), "INF")
                         ? std::numeric_limits<double>::infinity()
                         : std::numeric_limits<double>::quiet_NaN();
        } else if (token_ != Tok::Float) {
            Error("Number expected");
        }
        double v = negative ? -float_ : float_;
        switch (floatSuffix_) {
        case 's':
            writer_.WriteSingle(static_cast<float>(v));
            break;
        case 'c':
            writer_.WriteCurrency(v);
            break;
        case 'd':
            writer_.WriteDate(v);
            break;
        default:
            writer_.WriteFloat(v);
        }
    }

    void Value(int depth) {
        if (depth > MaxDepth)
            Error("Nesting too deep");
        // A leading minus commits to a number. Number does not move past its token, so Next
        // follows here.
        if (IsChar('-') || AtNumber()) {
            bool negative = IsChar('-');
            if (negative)
                Next();
            Number(negative);
            Next();
            return;
        }
        if (token_ == Tok::String)
            return StringValue();
        if (token_ == Tok::Symbol)
            return IdentValue();
        if (IsChar('['))
            return SetValue();
        if (IsChar('('))
            return ListValue(depth);
        if (IsChar('<'))
            return CollectionValue(depth);
        // pos_ is already just past "{", so BinaryBlock reads the digits from the raw text, and
        // Next then reads the token after "}".
        if (IsChar('{')) {
            writer_.WriteBinary(BinaryBlock());
            Next();
            return;
        }
        Error("Invalid property value");
    }

    // 'text' + 'more text' + ...
    void StringValue() {
        // Pieces are joined across "+", which is how QuoteString splits long strings.
        std::string s = tokenText_;
        Next();
        while (IsChar('+')) {
            Next();
            if (token_ != Tok::String)
                Error("String expected");
            s += tokenText_;
            Next();
        }
        writer_.WriteString(s);
    }

    // A name, dotted names joined.
    void IdentValue() {
        const int line = tokenLine_;
        std::string ident = tokenText_;
        Next();
        while (IsChar('.')) {
            Next();
            ident += "." + ExpectSymbol();
        }
        writer_.WriteIdent(Stored(ident, line));
    }

    // [name, name, ...]
    void SetValue() {
        Next();
        std::vector<std::string> names;
        // "[]" gives an empty set. Otherwise names are separated by commas, and a trailing comma
        // raises "Identifier expected".
        if (!IsChar(']')) {
            for (;;) {
                const int line = tokenLine_;
                names.push_back(Stored(ExpectSymbol(), line));
                if (IsChar(']'))
                    break;
                ExpectChar(',');
            }
        }
        Next();
        writer_.WriteSetNames(names);
    }

    // (value value ...)
    void ListValue(int depth) {
        Next();
        writer_.WriteListBegin();
        while (!IsChar(')')) {
            if (token_ == Tok::End)
                Error("')' expected");
            Value(depth + 1);
        }
        Next();
        writer_.WriteListEnd();
    }

    // <item [n] properties end ...>
    void CollectionValue(int depth) {
        Next();
        // vaCollection opens the collection. Each item is an optional bracketed integer followed
        // by a property list closed by "end", and ">" ends the collection with a list end.
        writer_.WriteValue(vaCollection);
        while (!IsChar('>')) {
            if (!IsSymbol("item"))
                Error("'item' expected");
            Next();
            if (IsChar('[')) {
                Next();
                writer_.WriteInteger(ExpectInteger());
                ExpectChar(']');
            }
            writer_.WriteListBegin();
            while (!AtKeyword("end")) {
                if (token_ == Tok::End)
                    Error("'end' expected");
                Property(depth + 1);
            }
            Next();
            writer_.WriteListEnd();
        }
        Next();
        writer_.WriteListEnd();
    }

    // The hex digits up to "}", read straight from the text (white space ignored).
    std::string BinaryBlock() {
        // Digits pair into bytes, high digit first, so "1F" gives 31. Line ends are counted so
        // later errors report the right line, and an odd number of digits raises.
        std::string bytes;
        int high = -1;
        for (;;) {
            if (pos_ >= text_.size())
                Error("'}' expected");
            char c = text_[pos_++];
            if (c == '}')
                break;
            if (c == '\n')
                ++line_;
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
                continue;
            int digit = HexDigit(c);
            if (digit < 0)
                Error("Invalid binary value");
            if (high < 0) {
                high = digit;
            } else {
                bytes += static_cast<char>(high * 16 + digit);
                high = -1;
            }
        }
        if (high >= 0)
            Error("Invalid binary value");
        return bytes;
    }

    static int HexDigit(char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    static bool IsAlpha(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // Blanks are skipped first, so tokenLine_ is the line where the token starts. A letter or "_"
    // starts a word, a quote or "#" a string, "$" a hex integer and a digit a decimal number; any
    // other character is a one-character token.
    void Next() {
        SkipBlanks();
        tokenLine_ = line_;
        if (pos_ >= text_.size()) {
            token_ = Tok::End;
            return;
        }
        const char c = text_[pos_];
        if (IsAlpha(c))
            return Word();
        if (c == '\'' || c == '#')
            return String();
        if (c == '$')
            return HexInteger();
        if (IsDigit(c))
            return DecimalNumber();
        token_ = Tok::Char;
        tokenChar_ = c;
        ++pos_;
    }

    // Blanks and line ends, counting the lines.
    void SkipBlanks() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '\n')
                ++line_;
            else if (c != ' ' && c != '\t' && c != '\r' && c != '\f')
                break;
            ++pos_;
        }
    }

    void SkipDigits() {
        while (pos_ < text_.size() && IsDigit(text_[pos_]))
            ++pos_;
    }

    // A float suffix (s, c or d in either case) after a number, taken when it is there.
    char TakeFloatSuffix() {
        // Only the next character is looked at; | 0x20 maps 'S', 'C' and 'D' to lower case.
        if (pos_ < text_.size()) {
            const char s = static_cast<char>(text_[pos_] | 0x20);
            if (s == 's' || s == 'c' || s == 'd') {
                ++pos_;
                return s;
            }
        }
        return 0;
    }

    // Words hold letters, digits and "_". A dot ends a word, so the callers join dotted names.
    void Word() {
        const size_t start = pos_;
        while (pos_ < text_.size() && (IsAlpha(text_[pos_]) || IsDigit(text_[pos_])))
            ++pos_;
        tokenText_.assign(text_.substr(start, pos_ - start));
        token_ = Tok::Symbol;
    }

    // $ and hexadecimal digits: the 64-bit pattern.
    void HexInteger() {
        // from_chars fails on an empty run of digits and on values over 64 bits, and both raise
        // "Invalid integer".
        const size_t start = ++pos_;
        while (pos_ < text_.size() && HexDigit(text_[pos_]) >= 0)
            ++pos_;
        uint64_t v = 0;
        auto r = std::from_chars(text_.data() + start, text_.data() + pos_, v, 16);
        if (start == pos_ || r.ec != std::errc())
            Error("Invalid integer");
        token_ = Tok::Integer;
        integer_ = v;
        integerHex_ = true;
    }

    // Digits, with a fraction or an exponent a float (too large ones are infinite), then an
    // optional float suffix; a whole number with a suffix ("5d") is a float too.
    void DecimalNumber() {
        const size_t start = pos_;
        SkipDigits();
        bool isFloat = false;
        // A point counts only when a digit follows it, and an exponent only when digits follow its
        // sign. "1." stays the integer 1 followed by a "." token, and "2e" is 2 followed by the
        // word "e".
        if (pos_ + 1 < text_.size() && text_[pos_] == '.' && IsDigit(text_[pos_ + 1])) {
            isFloat = true;
            ++pos_;
            SkipDigits();
        }
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            size_t p = pos_ + 1;
            if (p < text_.size() && (text_[p] == '+' || text_[p] == '-'))
                ++p;
            if (p < text_.size() && IsDigit(text_[p])) {
                isFloat = true;
                pos_ = p;
                SkipDigits();
            }
        }
        const std::string_view number = text_.substr(start, pos_ - start);
        if (isFloat) {
            auto r = std::from_chars(number.data(), number.data() + number.size(), float_);
            // A value that from_chars reports out of range is stored as infinity.
            if (r.ec == std::errc::result_out_of_range)
                float_ = std::numeric_limits<double>::infinity();
            else if (r.ec != std::errc())
                Error("Invalid float");
            token_ = Tok::Float;
            floatSuffix_ = TakeFloatSuffix();
            return;
        }
        uint64_t v = 0;
        auto r = std::from_chars(number.data(), number.data() + number.size(), v);
        if (r.ec != std::errc())
            Error("Invalid integer");
        integer_ = v; // its range is checked with its sign
        integerHex_ = false;
        token_ = Tok::Integer;
        // "5d" becomes the float 5.0 with suffix 'd' and is written as a date.
        if (const char suffix = TakeFloatSuffix()) {
            token_ = Tok::Float;
            float_ = static_cast<double>(v);
            floatSuffix_ = suffix;
        }
    }

    // A run of 'quoted' and #n pieces with nothing between them.
    void String() {
        // Pieces must touch, since a blank ends the token. A quoted piece may not run past a line
        // end, and a doubled quote inside it is one quote. #n takes decimal digits and #$n hex, up
        // to 0x10FFFF, appended as UTF-8: 'A'#$42 gives "AB".
        std::string s;
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            if (c == '\'') {
                const size_t piece = ++pos_;
                for (;;) {
                    if (pos_ >= text_.size() || text_[pos_] == '\r' || text_[pos_] == '\n')
                        Error("Unterminated string");
                    char q = text_[pos_++];
                    if (q == '\'') {
                        if (pos_ < text_.size() && text_[pos_] == '\'') {
                            s += '\'';
                            ++pos_;
                            continue;
                        }
                        break;
                    }
                    s += q;
                }
                // The bytes between the quotes are UTF-8; other text (Windows-1251 saved by
                // another editor) would only come out as replacement characters.
                if (!IsValidUtf8(text_.substr(piece, pos_ - piece)))
                    Error("Invalid UTF-8 in string");
            } else if (c == '#') {
                ++pos_;
                int base = 10;
                if (pos_ < text_.size() && text_[pos_] == '$') {
                    base = 16;
                    ++pos_;
                }
                size_t start = pos_;
                while (pos_ < text_.size() &&
                       (base == 16 ? HexDigit(text_[pos_]) >= 0
                                   : (text_[pos_] >= '0' && text_[pos_] <= '9')))
                    ++pos_;
                uint32_t code = 0;
                auto r = std::from_chars(text_.data() + start, text_.data() + pos_, code, base);
                if (start == pos_ || r.ec != std::errc() || code > 0x10FFFF)
                    Error("Invalid character code");
                AppendUtf8(s, code);
            } else {
                break;
            }
        }
        token_ = Tok::String;
        tokenText_ = std::move(s);
    }

    std::string_view text_;
    TWriter& writer_;
    TLineMap* lines_;
    size_t pos_ = 0;
    int line_ = 1;
    int tokenLine_ = 1;
    Tok token_ = Tok::End;
    std::string tokenText_;
    char tokenChar_ = 0;
    uint64_t integer_ = 0; // the magnitude
    bool integerHex_ = false;
    double float_ = 0;
    char floatSuffix_ = 0;
};

} // namespace

// The signature is checked before the single root object is turned into text.
void ObjectBinaryToText(TStream& input, TStream& output) {
    TReader reader(input);
    reader.ReadSignature();
    BinaryToText(reader, output).Object(0);
}

void ObjectTextToBinary(TStream& input, TStream& output, TLineMap* lines) {
    std::string text = input.ReadToEnd();
    TWriter writer(output);
    TextToBinary(text, writer, lines).Description();
}

std::string ObjectBinaryToText(std::string_view binary) {
    TStringStream input(binary);
    TStringStream output;
    ObjectBinaryToText(input, output);
    return output.DataString();
}

// The inner block ends the writer's life before DataString is read, so whatever the writer does on
// destruction has already reached output.
std::string ObjectTextToBinary(std::string_view text, TLineMap* lines) {
    TStringStream output;
    {
        TWriter writer(output);
        TextToBinary(text, writer, lines).Description();
    }
    return output.DataString();
}

// Compares the first four bytes with FilerSignature; input shorter than four bytes is never taken
// as binary.
bool IsBinaryDescription(std::string_view bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), FilerSignature, 4) == 0;
}
