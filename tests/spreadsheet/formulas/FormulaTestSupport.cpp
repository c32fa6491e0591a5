/*
 * Helpers shared by the formula tests: hex strings turn into bytes and back, and TTestEncoder
 * wires the encoder's name and sheet lookups to plain maps owned by the test. Errors gathers what
 * a compile reports or raises as one list of codes. A global gtest environment starts the
 * library's units before any test and finalizes them after all.
 */
#include "tests/spreadsheet/formulas/FormulaTestSupport.h"

#include "spreadsheet/core/XLSUtils.h"
#include "spreadsheet/formulas/FormulaError.h"

#include <gtest/gtest.h>

#include <cstdio>

// Spaces are dropped and the digits read in pairs, so "1E 0100" gives 1E 01 00. A trailing odd
// digit is ignored, and an empty string gives no bytes.
std::vector<uint8_t> Bytes(const std::string& hex) {
    std::vector<uint8_t> out;
    std::string digits;
    for (char c : hex)
        if (c != ' ')
            digits += c;
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return out;
}

// Upper-case pairs with no separators, so tests compare Hex of both sides and a mismatch prints
// readable text.
std::string Hex(const std::vector<uint8_t>& bytes) {
    std::string s;
    char buf[4];
    for (uint8_t b : bytes) {
        std::snprintf(buf, sizeof buf, "%02X", b);
        s += buf;
    }
    return s;
}

TTestEncoder::TTestEncoder() : encoder(TFormatSettings::Invariant()) {
    encoder.OnGetName = [this](const std::u16string& name, int& index) {
        auto it = names.find(name);
        // An unknown name gives -1, which the encoder reports as an unknown name.
        index = it == names.end() ? -1 : it->second;
    };
    encoder.OnGetExternSheet = [this](const std::u16string& file, const std::u16string& book,
                                      int& sheetIndex, int& extSheet, bool, const std::u16string&,
                                      const std::u16string& sheet) {
        sheetIndex = extSheet = -1;
        // Only sheets of this workbook resolve; any file or book leaves both at -1.
        if (!file.empty() || !book.empty())
            return;
        for (size_t i = 0; i < sheets.size(); ++i)
            if (UpperText(sheets[i]) == UpperText(sheet)) {
                sheetIndex = static_cast<int>(i);
                // 10 plus the position keeps the external entry apart from the sheet index in the
                // bytes. If two sheets match, the last one wins.
                extSheet = 10 + static_cast<int>(i);
            }
    };
}

std::vector<uint8_t> TTestEncoder::Compile(const std::u16string& text, uint8_t version,
                                           uint8_t argClass) {
    return encoder.Compile(text, argClass, version);
}

std::vector<int> TTestEncoder::Errors(const std::u16string& text, uint8_t version) {
    std::vector<int> codes;
    encoder.OnFormulaError = [&](int code, const std::string&) { codes.push_back(code); };
    try {
        encoder.Compile(text, 0, version);
    } catch (const EXLSFormulaError& e) {
        // A raised error is added after the reported codes as 100 plus its code, so a raise with
        // code 0 shows as 100.
        codes.push_back(100 + e.Code());
    }
    encoder.OnFormulaError = nullptr;
    return codes;
}

namespace {

// The library's units start once for the test program, as the program starts them.
class TUnitsEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        InitializeRecordFormatUnit();
        InitializeUtilitiesUnit();
    }
    void TearDown() override {
        // The units are finalized in the reverse of their start order.
        FinalizeUtilitiesUnit();
        FinalizeRecordFormatUnit();
    }
};

// Registered during static initialization, before main runs the tests. gtest takes ownership of
// the environment.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new TUnitsEnvironment);

} // namespace
