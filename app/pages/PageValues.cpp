/*
 * Checks page values before a write and builds the refusal, hint and failure texts. CheckPageText
 * and PlanSetting refuse a value on its label through the link. A text the line encoding cannot
 * carry is noted in TConvertStop instead, which keeps only the first such note and throws when the
 * write reaches that keyword. SendUnitText sends back the unit's own untouched value, and
 * MarkOutcome records the held value before colouring the label.
 */
#include "app/pages/PageValues.h"

#include "app/pages/PageLink.h"
#include "app/pages/SettingsLoad.h"
#include "device/DevQuorvan.h"
#include "device/DeviceSettings.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Strings.h"

#include <cstdint>

// Accepts digits only, with no sign or blanks, and stops as soon as the running value passes max.
// For example, "0150" with 0..100 goes 0, 1, 15, 150 and fails.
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

// Accepts whatever TryStrToInt accepts into a 32-bit int; unlike DecimalIn, it applies no range.
bool ConvertsToNumber(const std::string& text) {
    int32_t number = 0;
    return TryStrToInt(text, number);
}

void TConvertStop::Note(const std::string& keyword, const std::string& label,
                        const std::string& field, const std::string& detail) {
    // Only the first note is kept, so the stop falls at the earliest failing setting in the order
    // the checks ran.
    if (!first_)
        first_ = TNoted{keyword, label, field, detail, false};
}

void TConvertStop::NoteText(const std::string& keyword, const std::string& label,
                            const std::string& field) {
    if (!first_)
        first_ = TNoted{keyword, label, field, CodePageWanted, true};
}

// Does nothing unless `keyword` is the one noted first; there it throws, so whatever precedes this
// call in the write has already happened.
void TConvertStop::Reached(const std::string& keyword) const {
    if (!first_ || first_->Keyword != keyword)
        return;
    if (first_->Text)
        throw ETextNotEncoded(first_->Keyword, first_->Label, first_->Field, first_->Detail);
    throw EValueNotConverted(first_->Keyword, first_->Label, first_->Field, first_->Detail);
}

TTextSend TextSend(const std::string& text, bool mayBeEmpty) {
    // An empty text is refused unless mayBeEmpty is set; any other text is sent.
    return !text.empty() || mayBeEmpty ? TTextSend::Send : TTextSend::Refused;
}

TTextSend CheckPageText(TPageLink& link, TConvertStop& stop, const std::string& keyword,
                        const std::string& text, const std::string& label, const std::string& field,
                        bool mayBeEmpty, int length) {
    // The checks run in this order, and the first that fails decides the outcome and the single
    // refusal given.
    if (TextSend(text, mayBeEmpty) == TTextSend::Refused) {
        link.RefuseValue(label, EmptyRefusal(field), field);
        return TTextSend::Refused;
    }
    // The length is measured by EditLength rather than byte count, and that same count is named in
    // the refusal.
    if (EditLength(text) > static_cast<size_t>(length)) {
        link.RefuseValue(label, LengthRefusal(field, length, EditLength(text)), field);
        return TTextSend::Refused;
    }
    // The setter cannot encode it, control characters or not: the write ends there.
    if (!EncodesForTheLine(text)) {
        // Unlike the other checks, this one puts no refusal on the label; the failure surfaces
        // through TConvertStop::Reached.
        stop.NoteText(keyword, label, field);
        return TTextSend::Refused;
    }
    if (HasControlCharacters(text)) {
        link.RefuseValue(label, ControlCharactersRefusal(field), field);
        return TTextSend::Refused;
    }
    return TTextSend::Send;
}

TSettingSend PlanSetting(TPageLink& link, const TValueSends& sends, const std::string& keyword,
                         const std::string& label, const std::string& field) {
    // A non-empty NotReadWhy means a settings file's value was not taken, which gets the not-taken
    // wording instead of the not-read one.
    if (sends.NotRead(keyword)) {
        const bool notTaken = !sends.NotReadWhy(keyword).empty();
        link.RefuseValue(label, notTaken ? NotTakenRefusal(field) : NotReadRefusal(field), field);
        return TSettingSend::NotRead;
    }
    // Unit means the unit's own untouched raw value goes back; Page means the page's value goes.
    return sends.UntouchedRaw(keyword) ? TSettingSend::Unit : TSettingSend::Page;
}

bool SendUnitText(TPageLink& link, const TValueSends& sends, const std::string& keyword,
                  const std::string& label, const std::string& field, bool mayBeEmpty) {
    const std::optional<std::string> raw = sends.UntouchedRaw(keyword);
    // With no untouched raw value there is nothing of the unit's to send, and this counts as
    // success.
    if (!raw)
        return true;
    // A clearable text passes through ClearableTextValue first, so a raw value it maps to empty
    // counts as held empty.
    const std::string text = mayBeEmpty ? ClearableTextValue(*raw) : *raw;
    if (text.empty()) {
        // Held empty, shown empty: nothing to send, and the label says the unit holds it.
        link.ShowHeld(label);
        return true;
    }
    const bool ok = link.Device().SetParam(keyword, text, field);
    // The raw value is passed on so that Hold records the text the unit holds.
    MarkOutcome(link, ok, keyword, label, field, raw);
    return ok;
}

void MarkOutcome(TPageLink& link, bool ok, const std::string& keyword, const std::string& label,
                 const std::string& field, const std::optional<std::string>& raw) {
    // Held first: the outcome's colour then belongs to what the unit holds.
    if (ok)
        link.Hold(keyword, raw);
    link.MarkValue(label, ok, field);
}

bool EncodesForTheLine(const std::string& text) {
    std::string bytes;
    // The converted bytes are discarded; only whether the conversion succeeds matters.
    return TryUtf8ToCp1251(text, bytes);
}

std::string NotReadRefusal(const std::string& field) {
    return "Поле \"" + field +
           "\" не прочитано из устройства: значение не передано, устройство сохраняет своё";
}

// This hint form is for a label before any write, whereas NotReadRefusal reports a write that left
// the value out.
std::string NotReadHint(const std::string& field) {
    return "Поле \"" + field +
           "\" не прочитано из устройства: при записи значение не передаётся, устройство "
           "сохраняет своё";
}

std::string NotTakenRefusal(const std::string& field) {
    return "Поле \"" + field +
           "\": значение из файла настроек не взято, заводское значение не передано, устройство "
           "сохраняет своё";
}

// `why` is a whole reason sentence without its final full stop, to which the rest is appended.
std::string NotTakenHint(const std::string& why) {
    return why + ". Поле показывает заводское значение; при записи оно не передаётся, устройство "
                 "сохраняет своё, пока значение не задано или не прочитано из устройства";
}

std::string FailedRequestText(const std::string& field, bool write, TFailedReply how) {
    const std::string name = "Поле \"" + field + "\" ";
    // Anything other than Refused or Damaged counts as no reply.
    const std::string why = how == TFailedReply::Refused ? "устройство отклонило запрос"
                            : how == TFailedReply::Damaged
                                ? "ответ устройства пришёл неполным или повреждённым"
                                : "устройство не ответило";
    if (!write)
        return name + "не прочитано из устройства: " + why;
    // Of the write outcomes, only a refusal says that the value was not written.
    if (how == TFailedReply::Refused)
        return name + "не записано в устройство: " + why;
    // The value went out on the line: only its confirmation is missing.
    return name + "передано в устройство без подтверждения: " + why +
           ", и записано ли значение, неизвестно";
}

const char* const CodePageWanted = "нужен текст из символов кодировки Windows-1251";

// For example, NumberRefusal for field X, text "abc" and range 1..10 gives: Поле "X": нужно целое
// число от 1 до 10, введено "abc"; значение не передано.
std::string RefusalLine(const std::string& field, const std::string& detail) {
    return "Поле \"" + field + "\": " + detail + "; значение не передано";
}

std::string ValueWanted(const std::string& wanted, const std::string& text) {
    // An empty text gets the empty-field phrase instead of an empty quoted value.
    const std::string typed = text.empty() ? "поле пустое" : "введено \"" + text + "\"";
    return "нужно " + wanted + ", " + typed;
}

std::string NumberWanted(const std::string& text, int min, int max) {
    return ValueWanted("целое число от " + IntToStr(min) + " до " + IntToStr(max), text);
}

std::string ValueRefusal(const std::string& field, const std::string& wanted,
                         const std::string& text) {
    return RefusalLine(field, ValueWanted(wanted, text));
}

std::string NumberRefusal(const std::string& field, const std::string& text, int min, int max) {
    return RefusalLine(field, NumberWanted(text, min, max));
}

std::string CodePageRefusal(const std::string& field) {
    return RefusalLine(field, CodePageWanted);
}

std::string ControlCharactersRefusal(const std::string& field) {
    return "Поле \"" + field + "\": нужен текст без управляющих символов; значение не передано";
}

std::string EmptyRefusal(const std::string& field) {
    return "Поле \"" + field + "\" не может быть пустым: значение не передано";
}

std::string LengthRefusal(const std::string& field, int limit, size_t length) {
    // CountWords gets three word forms to choose from by count, and the length is widened to
    // int64_t for it.
    return "Поле \"" + field + "\": нужен текст не длиннее " +
           CountWords(limit, "символа", "символов", "символов") + ", введено " +
           CountWords(static_cast<int64_t>(length), "символ", "символа", "символов") +
           "; значение не передано";
}

std::string NoItemRefusal(const std::string& field) {
    // Used where a list has no item chosen, so the value is refused rather than sent.
    return "Поле \"" + field + "\": значение не выбрано из списка; значение не передано";
}
