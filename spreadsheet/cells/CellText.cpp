// The text of a cell: plain values, and numbers through their cell's number format.

#include "spreadsheet/cells/CellStorage.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Format.h"
#include "spreadsheet/core/XLSGlobals.h"

#include <cmath>

namespace {

std::u16string Wide(const std::string& utf8) {
    return Utf8ToUtf16(utf8);
}

// The fraction nearest to x (0 <= x < 1) with a denominator up to maxDenominator, by mediants
// between 0/1 and 1/1.
void NearestFraction(double x, int maxDenominator, int& num, int& den) {
    // The search keeps a lower bound low and an upper bound high around x and tries their mediant.
    // For example, x=0.75 with a limit of 9 tries 1/2 (low), then 2/3 (low), then 3/4, which
    // matches exactly.
    int lowN = 0, lowD = 1, highN = 1, highD = 1;
    while (true) {
        const int n = lowN + highN, d = lowD + highD;
        if (d > maxDenominator)
            break;
        // Scaling by d makes the test |x - n/d| <= 0.00001.
        const double error = x * d - n, tolerance = d * 0.00001;
        if (error > tolerance) {
            lowN = n;
            lowD = d;
        } else if (error < -tolerance) {
            highN = n;
            highD = d;
        } else {
            num = n;
            den = d;
            return;
        }
    }
    // When the next denominator passes the limit, the closer bound wins, and a tie goes to the
    // upper one. For example, x=0.96 with a limit of 9 ends with 8/9 and 1/1: the errors are 0.64
    // and 0.04, so the result is 1/1.
    const bool upper =
        highD <= maxDenominator && std::fabs(x * lowD - lowN) >= std::fabs(x * highD - highN);
    num = upper ? highN : lowN;
    den = upper ? highD : lowD;
}

} // namespace

// A negative value is its sign before the form of its magnitude. A fractional part nearest to
// a whole one shows as "1/1" after the integer part.
std::u16string FractionText(double value, int maxDenominator, const TFormatSettings& settings) {
    if (value < 0)
        return u"-" + FractionText(-value, maxDenominator, settings);
    double whole = std::floor(value);
    const double fraction = value - whole;
    // A whole number shows plainly, with no fraction part.
    if (fraction == 0)
        return Wide(FloatToStr(value, settings));
    int num = 0, den = 1;
    NearestFraction(fraction, maxDenominator, num, den);
    // The whole part is left out when it is zero: 0.75 gives "3/4", while 2.75 gives "2 3/4".
    std::string text = whole > 0 ? FloatToStr(whole, settings) + " " : std::string();
    return Wide(text + Format("%d/%d", {num, den}));
}

namespace {

std::u16string NumberText(const TCell& cell, double value) {
    TCellFormats& formats = cell.Formats();
    const TFormatSettings& settings = formats.Mask().Settings();
    // Format index 0 shows the plain number. The number format indexes 11, 12, 13, 14 and 20 take
    // the fixed forms below, and any other index goes through the format's own mask text.
    if (cell.FormatIndex() == 0)
        return Wide(FloatToStr(value, settings));
    switch (cell.Format()->GetNumberFormatIndex()) {
    case 11:
        return Wide(FloatToStrF(value, ffExponent, 3, 2, settings));
    case 12:
        return FractionText(value, 9, settings);
    case 13:
        return FractionText(value, 99, settings);
    case 14:
        return Wide(DateToStr(value, settings));
    case 20:
        return Wide(FormatDateTime("t", value, settings));
    default:
        break;
    }
    const std::u16string mask = cell.Format()->GetNumberFormat();
    if (mask.empty())
        return Wide(FloatToStr(value, settings));
    // The mask object belongs to the workbook's formats and is shared by every call, so it keeps
    // the last mask set here.
    formats.Mask().SetMask(Utf16ToUtf8(mask));
    return Wide(formats.Mask().FormatNumber(value));
}

} // namespace

std::u16string TCellStorage::GetAsFormattedText(int col, int row) {
    TCell* cell = FindCell(col, row);
    if (!cell)
        return {};
    // Only the low seven bits choose the kind, so the high bit is ignored. A missing cell or an
    // unknown kind gives an empty string.
    switch (cell->CellType() & 0x7F) {
    case ckInteger:
        return NumberText(*cell, static_cast<TIntegerCell*>(cell)->Value);
    case ckFloat:
        return NumberText(*cell, static_cast<TFloatCell*>(cell)->Value);
    case ckFormulaNumber:
        return NumberText(*cell, static_cast<TFormulaNumberCell*>(cell)->Result);
    case ckFormulaNumberEx:
        return NumberText(*cell, static_cast<TFormulaNumberExCell*>(cell)->Result);
    case ckString:
        return static_cast<TStringCell*>(cell)->Text();
    case ckBoolean:
        return static_cast<TBooleanCell*>(cell)->Value ? StrTRUE : StrFALSE;
    case ckFormulaBoolean:
        return static_cast<TFormulaBooleanCell*>(cell)->Result ? StrTRUE : StrFALSE;
    case ckError:
        return CellErrorText(static_cast<TErrorCell*>(cell)->Value);
    case ckFormulaError:
        return CellErrorText(static_cast<TFormulaErrorCell*>(cell)->Result);
    case ckFormulaString:
        return static_cast<TFormulaStringCell*>(cell)->Result;
    case ckFormulaStringEx:
        return static_cast<TFormulaStringExCell*>(cell)->Result;
    default:
        return {};
    }
}
