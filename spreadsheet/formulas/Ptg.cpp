/*
 * Maps published error codes back to error indexes 1..7 and formats token bytes as hex.
 */
#include "spreadsheet/formulas/Ptg.h"

#include "platform/rtl/Format.h"

int ErrorIndexOfCode(uint8_t code) {
    for (int i = 1; i <= 7; ++i)
        if (kErrorCodes[i] == code)
            return i;
    return -1;
}

std::string PtgHex(int v) {
    return Format("%.2X", {v});
}
