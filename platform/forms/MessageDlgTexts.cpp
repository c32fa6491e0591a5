/*
 * Looks up the message dialogs' captions and button texts in two tables, one row per dialog type
 * or button enum value, each row holding the English and the Russian text. The language is either
 * given by the caller or taken from DialogLanguage().
 */
#include "platform/forms/MessageDlgTexts_p.h"

#include <iterator>

namespace {

struct TTexts {
    const char* English;
    const char* Russian;
};

// By TMsgDlgType.
constexpr TTexts kCaptions[] = {
    {"Warning", "Предупреждение"},
    {"Error", "Ошибка"},
    {"Information", "Информация"},
    {"Confirmation", "Подтверждение"},
    {"", ""},
};

// By TMsgDlgBtn.
constexpr TTexts kButtons[] = {
    {"&Yes", "&Да"},
    {"&No", "&Нет"},
    {"OK", "ОК"},
    {"Cancel", "Отмена"},
    {"&Abort", "&Прервать"},
    {"&Retry", "&Повторить"},
    {"&Ignore", "Пр&опустить"},
    {"&All", "&Все"},
    {"N&o to All", "Н&ет для всех"},
    {"Yes to &All", "Д&а для всех"},
    {"&Help", "&Справка"},
    {"&Close", "&Закрыть"},
};

// These asserts tie each table's length to its enum's last value, so adding a type or button
// without a row stops the build; the rows must stay in enum order.
static_assert(std::size(kCaptions) == mtCustom + 1);
static_assert(std::size(kButtons) == mbClose + 1);

// Any language other than dlEnglish gives the Russian text.
const char* InLanguage(const TTexts& texts, TDialogLanguage language) {
    return language == dlEnglish ? texts.English : texts.Russian;
}

} // namespace

std::string MessageDlgCaption(TMsgDlgType type, TDialogLanguage language) {
    return InLanguage(kCaptions[type], language);
}

std::string MessageDlgButtonCaption(TMsgDlgBtn button, TDialogLanguage language) {
    return InLanguage(kButtons[button], language);
}

std::string MsgDlgCaptionText(TMsgDlgType type) {
    return MessageDlgCaption(type, DialogLanguage());
}

std::string MsgDlgButtonText(TMsgDlgBtn button) {
    return MessageDlgButtonCaption(button, DialogLanguage());
}
