#pragma once
// A page's values checked before the writer sends them: a number typed into an edit against the
// setting's range, a text against what the unit takes, and a setting the page does not hold from
// the unit (HeldValues.h). A value the setter cannot convert (no number where its setting needs
// one, a text with a character outside Windows-1251) ends the write (TConvertStop); any other value
// that cannot go is refused on its label with one of the Russian lines below (TPageLink::Refuse).

#include "app/pages/HeldValues.h"
#include "platform/rtl/Exception.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

class TPageLink;

// The number in `text` when it is written with decimal digits only and lies in min..max.
std::optional<int> DecimalIn(const std::string& text, int min, int max);
// True when `text` converts to a whole number at all (StrToInt's text: a sign, digits, within
// 32 bits), in its range or not.
bool ConvertsToNumber(const std::string& text);

// «Поле "<field>": <detail>; значение не передано»: the line of a value the page does not send.
std::string RefusalLine(const std::string& field, const std::string& detail);
// What a value must hold and what it holds, for RefusalLine: «нужно <wanted>, введено "<text>"»
// (an empty text is told as "поле пустое").
std::string ValueWanted(const std::string& wanted, const std::string& text);
// «нужно целое число от <min> до <max>, введено "<text>"».
std::string NumberWanted(const std::string& text, int min, int max);
// «нужен текст из символов кодировки Windows-1251».
extern const char* const CodePageWanted;

// A value of the page the setter cannot convert: no number where its setting needs one (this
// class), or a text the line's code page cannot carry (ETextNotEncoded). It ends the page's write
// where the write comes to its setting (the settings before it went, none after), and with it the
// connection. The message is the log line naming the setting (RefusalLine of its field and
// detail).
class EValueNotConverted : public EConvertError {
public:
    EValueNotConverted(std::string keyword, std::string label, std::string field,
                       std::string detail)
        : EConvertError(RefusalLine(field, detail)), keyword_(std::move(keyword)),
          label_(std::move(label)), field_(std::move(field)), detail_(std::move(detail)) {}
    const char* ClassName() const noexcept override { return "EValueNotConverted"; }
    // The unit's keyword of the setting.
    const std::string& Keyword() const noexcept { return keyword_; }
    // The name of the label the value's outcome shows on; empty for a value with none (a service
    // phone's row).
    const std::string& Label() const noexcept { return label_; }
    // The field as the engineer knows it, and what it must hold and holds (ValueWanted's words).
    const std::string& Field() const noexcept { return field_; }
    const std::string& Detail() const noexcept { return detail_; }

private:
    std::string keyword_;
    std::string label_;
    std::string field_;
    std::string detail_;
};

// A text of the page with a character outside Windows-1251, the line's code page: the setter
// cannot encode it. The message is CodePageRefusal's line.
class ETextNotEncoded : public EValueNotConverted {
public:
    using EValueNotConverted::EValueNotConverted;
    const char* ClassName() const noexcept override { return "ETextNotEncoded"; }
};

// The first value of a page's write that the setter cannot convert: noted while the writer checks
// the page, raised when the write comes to its setting.
class TConvertStop {
public:
    // Notes the setting `keyword` as no number, unless a setting checked before it was noted: its
    // field `field` under `label` (may be empty), what it must hold and holds (`detail`).
    void Note(const std::string& keyword, const std::string& label, const std::string& field,
              const std::string& detail);
    // The same for a text the line's code page cannot carry.
    void NoteText(const std::string& keyword, const std::string& label, const std::string& field);
    // Raises the noted value when it is the setting `keyword`'s.
    void Reached(const std::string& keyword) const;

private:
    struct TNoted {
        std::string Keyword;
        std::string Label;
        std::string Field;
        std::string Detail;
        bool Text;
    };
    std::optional<TNoted> first_;
};

// What becomes of a text the engineer set, on a write.
enum class TTextSend {
    Send,    // sent as it is; an empty text goes as the form the unit stores as empty
    Refused, // not sent: refused on its label, or the write ends at it (CheckPageText)
};
// Whether every character of a text is in Windows-1251, the line's code page.
bool EncodesForTheLine(const std::string& text);
// `mayBeEmpty`: the setting may be cleared; Refused when it is empty and may not be.
TTextSend TextSend(const std::string& text, bool mayBeEmpty);
// The engineer's text of the setting `keyword`, checked before the write sends anything. Refused
// on `label` (may be empty), named `field`: empty where the unit needs a value (`mayBeEmpty`
// false), longer than `length` characters (a settings file's), or holding a control character (a
// carriage return would end the command). A character outside Windows-1251 is noted in `stop`:
// the write ends when it comes to the setting.
TTextSend CheckPageText(TPageLink& link, TConvertStop& stop, const std::string& keyword,
                        const std::string& text, const std::string& label, const std::string& field,
                        bool mayBeEmpty, int length);

// How a writer treats one setting (HeldValues.h).
enum class TSettingSend {
    Page,    // the engineer's: checked and sent as the page shows it
    NotRead, // not read from the unit: refused on its label, nothing sent
    Unit,    // untouched since the unit gave it: its own text goes back (SendUnitText)
};
// Decides for the setting `keyword`; a setting not read is refused at once on `label` (may be
// empty) with NotReadRefusal, named `field`.
TSettingSend PlanSetting(TPageLink& link, const TValueSends& sends, const std::string& keyword,
                         const std::string& label, const std::string& field);
// An untouched setting goes back as the text the unit gave, exactly. An empty one goes as the form
// the unit stores as empty where the setting has one (`mayBeEmpty`: the service phones, one
// blank); where it has none, nothing is sent, as the bare keyword would be a read and the unit
// holds it empty already (its label turns blue: the unit holds what it shows). The outcome on
// `label` (a failure named `field`), and the page holds the setting still. False when the unit did
// not take it.
bool SendUnitText(TPageLink& link, const TValueSends& sends, const std::string& keyword,
                  const std::string& label, const std::string& field, bool mayBeEmpty = false);
// The outcome of a setting's request on `label` (a failure named `field` in a run's account);
// on success the page holds the setting from the unit (`raw`: the text the unit gave or holds
// now, when known).
void MarkOutcome(TPageLink& link, bool ok, const std::string& keyword, const std::string& label,
                 const std::string& field = {}, const std::optional<std::string>& raw = {});

// The log lines of a refused value, naming the field as its label reads:
// «Поле "Порт сервера для GPRS соединения": нужно целое число от 0 до 65535, введено "abc";
// значение не передано» (an empty field is told as "поле пустое").
std::string NumberRefusal(const std::string& field, const std::string& text, int min, int max);
// «Поле "Имя пользователя GPRS" не прочитано из устройства: значение не передано, устройство
// сохраняет своё».
std::string NotReadRefusal(const std::string& field);
// A setting not read from the unit, as its label's hint says it between two writes: «Поле "Имя
// пользователя GPRS" не прочитано из устройства: при записи значение не передаётся, устройство
// сохраняет своё».
std::string NotReadHint(const std::string& field);
// A setting whose value in "current.ini" no field could take, at a write: «Поле "Имя пользователя
// GPRS": значение из файла настроек не взято, заводское значение не передано, устройство
// сохраняет своё».
std::string NotTakenRefusal(const std::string& field);
// The same as its label's hint between two writes: what the file held (`why`, the load's line
// «Поле "…": в файле текст с управляющими символами; значение не взято»), then «. Поле
// показывает заводское значение; при записи оно не передаётся, устройство сохраняет своё, пока
// значение не задано или не прочитано из устройства».
std::string NotTakenHint(const std::string& why);
// How the unit answered a request that failed: refused it ("ERROR"), sent a reply that came cut
// short or damaged, or sent nothing.
enum class TFailedReply { Refused, Damaged, Silent };
// A request of a read or a write that failed: «Поле "Имя пользователя GPRS" не прочитано из
// устройства: устройство отклонило запрос» (… ответ устройства пришёл неполным или повреждённым;
// … устройство не ответило), «… не записано в устройство: устройство отклонило запрос»; a write
// the unit did not confirm went out on the line: «… передано в устройство без подтверждения:
// устройство не ответило, и записано ли значение, неизвестно» (… ответ устройства пришёл
// неполным или повреждённым, …).
std::string FailedRequestText(const std::string& field, bool write, TFailedReply how);
// «Поле "Точка доступа GPRS" не может быть пустым: значение не передано».
std::string EmptyRefusal(const std::string& field);
// A list with nothing chosen (the unit's value of a connection that has ended that the list does
// not offer): «Поле "Время до перезагрузки модема в режиме GPRS": значение не выбрано из списка;
// значение не передано».
std::string NoItemRefusal(const std::string& field);
// «Поле "Имя пользователя GPRS": нужен текст не длиннее 35 символов, введено 40 символов;
// значение не передано».
std::string LengthRefusal(const std::string& field, int limit, size_t length);
// A text the line's code page cannot carry, as the write ends at it: «Поле "Имя пользователя
// GPRS": нужен текст из символов кодировки Windows-1251; значение не передано».
std::string CodePageRefusal(const std::string& field);
// «Поле "Имя пользователя GPRS": нужен текст без управляющих символов; значение не передано».
std::string ControlCharactersRefusal(const std::string& field);
// «Поле "<field>": нужно <wanted>, введено "<text>"; значение не передано», for a value whose
// range the caller words («время от 00:00:10 до 07:00:00 (сут:чч:мм)»).
std::string ValueRefusal(const std::string& field, const std::string& wanted,
                         const std::string& text);
