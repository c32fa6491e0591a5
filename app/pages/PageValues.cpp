#include "app/pages/PageValues.h"

#include "device/DeviceSettings.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Strings.h"

#include <cstdint>

std::optional<int> DecimalIn(const std::string& text, int min, int max) {
    if (text.empty())
        return std::nullopt;
    int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > max)
            return std::nullopt;
    }
    if (value < min)
        return std::nullopt;
    return static_cast<int>(value);
}

TTextSend TextSend(const std::string& text, const std::optional<std::string>& held,
                   bool mayBeEmpty) {
    if (!text.empty())
        return TTextSend::Send;
    if (held && held->empty())
        return TTextSend::Unchanged;
    return mayBeEmpty ? TTextSend::Send : TTextSend::Refused;
}

bool TextCrossesTheLine(const std::string& text) {
    std::string bytes;
    return !HasControlCharacters(text) && TryUtf8ToCp1251(text, bytes);
}

std::optional<std::string> HeldText(const THeldTexts& held, const std::string& name) {
    const auto found = held.find(name);
    if (found == held.end())
        return std::nullopt;
    return found->second;
}

std::string ValueRefusal(const std::string& field, const std::string& wanted,
                         const std::string& text) {
    const std::string typed = text.empty() ? "поле пустое" : "введено \"" + text + "\"";
    return "Поле \"" + field + "\": нужно " + wanted + ", " + typed + "; значение не передано";
}

std::string NumberRefusal(const std::string& field, const std::string& text, int min, int max) {
    return ValueRefusal(field, "целое число от " + IntToStr(min) + " до " + IntToStr(max), text);
}

std::string CharactersRefusal(const std::string& field) {
    return "Поле \"" + field +
           "\": нужен текст из символов кодировки Windows-1251 без управляющих символов; "
           "значение не передано";
}

std::string EmptyRefusal(const std::string& field) {
    return "Поле \"" + field + "\" не может быть пустым: значение не передано";
}
