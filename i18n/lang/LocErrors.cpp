/*
 * Checks a language count, raising ELanguageError with the refused value and the bound it broke
 * when it is below 1 or above MaxLanguages.
 */
#include "i18n/lang/LocErrors.h"

#include "platform/rtl/Strings.h"

void CheckNumOfLanguages(int value) {
    const std::string prefix = IntToStr(value) + " - is not a valid property value !\r";
    if (value < 1)
        throw ELanguageError(prefix + "Value must be more than ZERO !");
    if (value > MaxLanguages)
        throw ELanguageError(prefix + "Value must not be more than " + IntToStr(MaxLanguages) +
                             " !");
}
