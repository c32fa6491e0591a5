/*
 * Compiles formula text into a postfix token stream. The tokenizer splits the trimmed text, and a
 * recursive-descent parser over its tokens writes each operand before its operator into out_,
 * capped by the caller's buffer size, before the bytes are copied out. Blanks before a consumed
 * token are kept in spaces_ and written as a space attribute ahead of the next token byte. Errors
 * go through ReportError, which throws unless OnFormulaError is set; with a handler, compilation
 * carries on.
 */
#include "spreadsheet/formulas/EncodeFormula.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Strings.h"
#include "spreadsheet/core/XLSGlobals.h"
#include "spreadsheet/core/XLSUtils.h"
#include "spreadsheet/formulas/FormulaError.h"
#include "spreadsheet/formulas/Ptg.h"

#include <algorithm>
#include <cstring>

namespace {

// The table is indexed by error code; entry 0 is the fallback, and 18 is the empty-formula code
// CompileFormula reports.
constexpr const char* kErrorMessages[] = {"Error in formula",
                                          "Invalid constant %s",
                                          "Invalid symbol %s",
                                          "Closing paranthese missing in function",
                                          "Invalid function name %s",
                                          "Missing quote characther in string %s",
                                          "Strings can have max 255 characthers",
                                          "Unknown name %s",
                                          "Enclosing characther %s missing",
                                          "Invalid filename %s",
                                          "To many unary operators",
                                          "Missmatching parantheses",
                                          "Illegal number",
                                          "Illegal character in string %s",
                                          "Bad filename %s",
                                          "Invalid 3D name %s",
                                          "Invalid name %s",
                                          "Wrong number of arguments for function %s",
                                          "Empty formula"};

bool IsComparison(TXLSTokenKind k) {
    return k == xtEQ || k == xtNE || k == xtLT || k == xtLE || k == xtGT || k == xtGE;
}

} // namespace

std::string FormulaErrorMessage(int code, const std::string& detail) {
    // Codes 1 to 18 pick their message and any other code picks the generic one. The detail
    // replaces the first %s, so code 7 with Foo gives Unknown name Foo.
    const std::string text = code >= 1 && code <= 18 ? kErrorMessages[code] : kErrorMessages[0];
    const size_t at = text.find("%s");
    return at == std::string::npos ? text : text.substr(0, at) + detail + text.substr(at + 2);
}

TEncodeFormula::TEncodeFormula(const TFormatSettings& settings)
    : tokenizer_(std::make_unique<TXLSTokenizer>()) {
    StrTRUE = UpperText(::StrTRUE);
    StrFALSE = UpperText(::StrFALSE);
    // Tokenizer errors take the same path as the parser's, so OnFormulaError sees both.
    tokenizer_->OnError = [this](int code, const std::u16string& detail) {
        ReportError(code, detail);
    };
    SetFormatSettings(settings);
}

void TEncodeFormula::SetFormatSettings(const TFormatSettings& settings) {
    settings_ = settings;
    tokenizer_->DecimalSeparator = static_cast<char16_t>(settings.DecimalSeparator);
    tokenizer_->ListSeparator = static_cast<char16_t>(settings.ListSeparator);
}

void TEncodeFormula::ReportError(int code, const std::u16string& detail) {
    // The message is the whole trimmed formula, a carriage return, then the specific text. With a
    // handler this returns, so callers carry on after reporting.
    const std::string message = "Error in formula " + Utf16ToUtf8(tokenizer_->OrigValue) + "\r" +
                                FormulaErrorMessage(code, Utf16ToUtf8(detail));
    if (!OnFormulaError)
        throw EXLSFormulaError(message, code);
    OnFormulaError(code, message);
}

int TEncodeFormula::CompileFormula(std::u16string_view text, uint8_t argClass, uint8_t version,
                                   int bufSize, uint8_t* buffer) {
    LastSheetIndex = -1;
    FormulaVersion = version;
    tokenizer_->FormulaVersion = version;
    // Blanks are trimmed by way of UTF-8, and the result is kept as OrigValue for error messages.
    const std::u16string trimmed = Utf8ToUtf16(Trim(Utf16ToUtf8(text)));
    tokenizer_->OrigValue = trimmed;
    if (trimmed.empty()) {
        // If a handler takes the error, 0 bytes are returned and nothing is written to buffer.
        ReportError(18, u"");
        return 0;
    }
    struct TClear {
        TXLSTokenizer& t;
        ~TClear() { t.Clear(); }
    } clear{*tokenizer_};
    if (version == 3)
        tokenizer_->TokenizeOOC(trimmed);
    else
        tokenizer_->Tokenize(trimmed);
    // A tokenizer error raises even when OnFormulaError is set.
    if (tokenizer_->Error)
        throw EXLSFormulaError("Error in formula", 0);
    out_.clear();
    spaces_.clear();
    bufSize_ = bufSize;
    pos_ = 0;
    LastPtgPos = -1;
    // Version 2 streams start with ptgWide, which the decoder takes as the switch to the wide
    // layout.
    if (version == 2)
        WriteByte(ptgWide);
    FuncArgClass = argClass;
    const int end = tokenizer_->Count();
    ParseExpression(end);
    // Tokens after a whole expression would be lost without a word.
    if (PeekKind(end) != 0)
        ReportLeftOver(SkipSpaces(pos_, end));
    // WriteByte never lets out_ grow past bufSize_, so a buffer of bufSize bytes holds the copy.
    std::memcpy(buffer, out_.data(), out_.size());
    return static_cast<int>(out_.size());
}

void TEncodeFormula::ReportLeftOver(int at) {
    const TXLSToken& token = tokenizer_->Items(at);
    if (token.Kind == xtClose)
        ReportError(11, token.Text);
    else
        ReportError(2, token.Text);
}

std::vector<uint8_t> TEncodeFormula::Compile(std::u16string_view text, uint8_t argClass,
                                             uint8_t version, int bufSize) {
    // A negative size gives an empty buffer, and the first byte written then raises.
    std::vector<uint8_t> buffer(static_cast<size_t>(std::max(bufSize, 0)));
    buffer.resize(
        static_cast<size_t>(CompileFormula(text, argClass, version, bufSize, buffer.data())));
    return buffer;
}

int TEncodeFormula::SkipSpaces(int at, int end) const {
    while (at < end && tokenizer_->Items(at).Kind == xtSpace)
        ++at;
    return at;
}

TXLSTokenKind TEncodeFormula::PeekKind(int end) {
    const int at = SkipSpaces(pos_, end);
    return at < end ? tokenizer_->Items(at).Kind : TXLSTokenKind(0);
}

const TXLSToken& TEncodeFormula::Next(int end) {
    const int at = SkipSpaces(pos_, end);
    const TXLSToken& token = tokenizer_->Items(at);
    // Each consumed token records its kind and the blanks skipped before it, capped at 255 to fit
    // one byte.
    spaces_.push_back({token.Kind, static_cast<uint8_t>(std::min(at - pos_, 255))});
    pos_ = at + 1;
    return token;
}

void TEncodeFormula::WriteByte(uint8_t b) {
    if (static_cast<int>(out_.size()) >= bufSize_)
        throw Exception("Formula buffer overflow.");
    out_.push_back(b);
}

void TEncodeFormula::WriteWord(uint16_t w) {
    WriteByte(static_cast<uint8_t>(w));
    WriteByte(static_cast<uint8_t>(w >> 8));
}

void TEncodeFormula::WriteZeros(int count) {
    for (int i = 0; i < count; ++i)
        WriteByte(0);
}

void TEncodeFormula::WriteLong(uint32_t l) {
    WriteWord(static_cast<uint16_t>(l));
    WriteWord(static_cast<uint16_t>(l >> 16));
}

// Every token byte takes the blanks that stood before the token consumed last.
void TEncodeFormula::WritePtg(uint8_t ptg) {
    // The newest entry is popped. If blanks preceded that token, a space attribute comes first:
    // type 2 before an open parenthesis, 4 before a close one, else 0, then the count.
    if (!spaces_.empty()) {
        const TSpaceEntry entry = spaces_.back();
        spaces_.pop_back();
        if (entry.Count > 0) {
            WriteByte(ptgAttr);
            WriteByte(attrSpace);
            WriteByte(entry.Kind == xtOpen ? 2 : entry.Kind == xtClose ? 4 : 0);
            WriteByte(entry.Count);
        }
    }
    LastPtgPos = static_cast<int>(out_.size());
    WriteByte(ptg);
}

void TEncodeFormula::WriteOperator(TXLSTokenKind kind) {
    static constexpr std::pair<TXLSTokenKind, uint8_t> kOperators[] = {
        {xtPlus, ptgAdd},      {xtMinus, ptgSub},      {xtMul, ptgMul}, {xtDiv, ptgDiv},
        {xtPower, ptgPower},   {xtConcat, ptgConcat},  {xtLT, ptgLT},   {xtLE, ptgLE},
        {xtEQ, ptgEQ},         {xtGE, ptgGE},          {xtGT, ptgGT},   {xtNE, ptgNE},
        {xtListSep, ptgUnion}, {xtPercent, ptgPercent}};
    for (const auto& [k, ptg] : kOperators)
        if (k == kind) {
            WritePtg(ptg);
            return;
        }
    throw Exception("Can not find ptg token " + std::to_string(kind));
}

uint8_t TEncodeFormula::ClassPtg(uint8_t base, uint8_t whenNone) const {
    // With no class set the fallback is used; otherwise the class joins the low five bits of base,
    // so class 0x40 with base 0x24 gives 0x44.
    return FuncArgClass == 0 ? whenNone : static_cast<uint8_t>(FuncArgClass | (base & 0x1F));
}

// Comparisons and the union, the loosest level.
void TEncodeFormula::ParseExpression(int end) {
    // Each level parses the tighter one for its operands and writes the operator after both. For
    // example, 1+2*3 becomes 1 2 3 * +, and 1-2-3 becomes 1 2 - 3 -.
    ParseConcat(end);
    for (TXLSTokenKind k = PeekKind(end); IsComparison(k) || k == xtListSep; k = PeekKind(end)) {
        Next(end);
        ParseConcat(end);
        WriteOperator(k);
    }
}

void TEncodeFormula::ParseConcat(int end) {
    ParseAdditive(end);
    while (PeekKind(end) == xtConcat) {
        Next(end);
        ParseAdditive(end);
        WriteOperator(xtConcat);
    }
}

void TEncodeFormula::ParseAdditive(int end) {
    ParseMultiplicative(end);
    for (TXLSTokenKind k = PeekKind(end); k == xtPlus || k == xtMinus; k = PeekKind(end)) {
        Next(end);
        ParseMultiplicative(end);
        WriteOperator(k);
    }
}

void TEncodeFormula::ParseMultiplicative(int end) {
    ParsePower(end);
    for (TXLSTokenKind k = PeekKind(end); k == xtMul || k == xtDiv; k = PeekKind(end)) {
        Next(end);
        ParsePower(end);
        WriteOperator(k);
    }
}

void TEncodeFormula::ParsePower(int end) {
    ParsePercent(end);
    // Chained powers also group left to right: 2^3^2 is written 2 3 ^ 2 ^.
    while (PeekKind(end) == xtPower) {
        Next(end);
        ParsePercent(end);
        WriteOperator(xtPower);
    }
}

void TEncodeFormula::ParsePercent(int end) {
    ParseUnary(end);
    while (PeekKind(end) == xtPercent) {
        Next(end);
        WriteOperator(xtPercent);
    }
}

// Every prefix is read, then the operand; the prefixes are written last to first.
void TEncodeFormula::ParseUnary(int end) {
    // Prefixes bind tighter than percent and power, so -2^2 becomes 2, a minus token, 2 and ^.
    std::vector<uint8_t> prefixes;
    for (TXLSTokenKind k = PeekKind(end); k == xtPlus || k == xtMinus; k = PeekKind(end)) {
        Next(end);
        prefixes.push_back(k == xtPlus ? ptgUplus : ptgUminus);
    }
    ParsePrimary(end);
    for (auto it = prefixes.rbegin(); it != prefixes.rend(); ++it)
        WritePtg(*it);
}

void TEncodeFormula::ParsePrimary(int end) {
    const TXLSTokenKind k = PeekKind(end);
    // At the end of the tokens nothing is written for the operand.
    if (k == 0)
        return;
    if (k != xtOpen) {
        ParseOperand(end);
        return;
    }
    Next(end);
    ParseExpression(end);
    if (PeekKind(end) == xtClose) {
        Next(end);
        WritePtg(ptgParen);
    } else {
        // With a handler the missing close parenthesis is only reported, and no ptgParen is
        // written.
        ReportError(11, u"");
    }
}
